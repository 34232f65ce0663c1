/*
 * Builds shapes as a type tag plus a list of vertex lists, so that points, lines and areas share
 * one storage and can be walked alike.
 */
#include "platform/webmap/MapGeometry.h"

#include <algorithm>
#include <cmath>

MapGeometry MapGeometry::point(const QPointF &point)
{
    MapGeometry g;
    g.m_type = Point;
    g.m_parts = {{point}};
    return g;
}

MapGeometry MapGeometry::polyline(const QList<QList<QPointF>> &paths)
{
    MapGeometry g;
    g.m_type = Polyline;
    g.m_parts = paths;
    return g;
}

MapGeometry MapGeometry::polygon(const QList<QList<QPointF>> &rings)
{
    MapGeometry g;
    g.m_type = Polygon;
    g.m_parts = rings;
    return g;
}

MapGeometry MapGeometry::extent(const MapExtent &e)
{
    MapGeometry g;
    g.m_type = Extent;
    // The first corner is repeated at the end, so code that walks the ring as a line also gets its
    // fourth side.
    g.m_parts = {{{e.xmin, e.ymin}, {e.xmin, e.ymax}, {e.xmax, e.ymax}, {e.xmax, e.ymin}, {e.xmin, e.ymin}}};
    return g;
}

void MapGeometry::addPath(const QList<QPointF> &path)
{
    m_parts.append(path);
}

void MapGeometry::removePath(int index)
{
    if (index >= 0 && index < m_parts.size())
        m_parts.removeAt(index);
}

MapExtent MapGeometry::bounds() const
{
    // Starts inside out so that the first vertex sets all four sides; with no vertices the
    // infinities remain and isValid is false.
    MapExtent e(INFINITY, INFINITY, -INFINITY, -INFINITY);
    for (const auto &part : m_parts)
        for (const QPointF &p : part) {
            e.xmin = std::min(e.xmin, p.x());
            e.ymin = std::min(e.ymin, p.y());
            e.xmax = std::max(e.xmax, p.x());
            e.ymax = std::max(e.ymax, p.y());
        }
    return e;
}

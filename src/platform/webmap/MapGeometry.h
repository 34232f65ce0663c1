#pragma once

#include <QList>
#include <QMetaType>
#include <QPointF>

#include "platform/webmap/MapExtent.h"

// The shape of a graphic in map units: a point, a polyline of one or more
// paths, a polygon of rings, or an extent (kept as its closed ring).
class MapGeometry
{
    Q_GADGET
    Q_PROPERTY(Type type READ type)
    Q_PROPERTY(int pathCount READ pathCount)
public:
    enum Type { Empty, Point, Polyline, Polygon, Extent };
    Q_ENUM(Type)

    MapGeometry() = default;
    static MapGeometry point(const QPointF &point);
    static MapGeometry polyline(const QList<QList<QPointF>> &paths = {});
    static MapGeometry polygon(const QList<QList<QPointF>> &rings);
    static MapGeometry extent(const MapExtent &extent);

    Type type() const { return m_type; }
    bool isEmpty() const { return m_type == Empty; }
    // The point of a point geometry.
    QPointF pointValue() const { return m_parts.isEmpty() || m_parts[0].isEmpty() ? QPointF() : m_parts[0][0]; }
    const QList<QList<QPointF>> &parts() const { return m_parts; }
    int pathCount() const { return int(m_parts.size()); }
    Q_INVOKABLE void addPath(const QList<QPointF> &path);
    // removePath(0) drops the oldest path, as a track tail does.
    Q_INVOKABLE void removePath(int index);
    // Bounding extent of every vertex.
    MapExtent bounds() const;

    bool operator==(const MapGeometry &other) const = default;

private:
    Type m_type = Empty;
    QList<QList<QPointF>> m_parts;
};

Q_DECLARE_METATYPE(MapGeometry)

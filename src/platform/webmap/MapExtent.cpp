/*
 * Answers geometric questions about an axis-aligned rectangle in map units, with its edges counted
 * as inside.
 */
#include "platform/webmap/MapExtent.h"

#include <algorithm>
#include <cmath>

MapExtent::MapExtent(double xMin, double yMin, double xMax, double yMax)
    : xmin(xMin)
    , ymin(yMin)
    , xmax(xMax)
    , ymax(yMax)
{
}

QPointF MapExtent::center() const
{
    return {(xmin + xmax) / 2, (ymin + ymax) / 2};
}

bool MapExtent::isValid() const
{
    // NaN and infinite sides fail here, while a rectangle of zero width or height passes.
    return std::isfinite(xmin) && std::isfinite(ymin) && std::isfinite(xmax) && std::isfinite(ymax) && xmax >= xmin
        && ymax >= ymin;
}

bool MapExtent::contains(const QPointF &point) const
{
    return point.x() >= xmin && point.x() <= xmax && point.y() >= ymin && point.y() <= ymax;
}

bool MapExtent::intersects(const MapExtent &other) const
{
    // Extents that merely touch count as intersecting: x ranges 0 to 10 and 10 to 20 meet at 10.
    return other.xmin <= xmax && other.xmax >= xmin && other.ymin <= ymax && other.ymax >= ymin;
}

MapExtent MapExtent::fromCorners(const QPointF &a, const QPointF &b)
{
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

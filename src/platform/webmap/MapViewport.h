#pragma once

#include <QPointF>
#include <QSizeF>

#include "platform/webmap/MapExtent.h"

// What the map shows at one moment: the centre, the level whose tiles are
// wanted, and the resolution at which they are drawn (which differs from the
// level's own while a pinch is under way).
struct MapViewport {
    QSizeF size; // item size in pixels
    QPointF center; // map units
    double resolution = 1; // map units per pixel as drawn
    int level = 0;

    QPointF toScreen(const QPointF &map) const
    {
        return {size.width() / 2 + (map.x() - center.x()) / resolution,
                size.height() / 2 - (map.y() - center.y()) / resolution};
    }
    QPointF toMap(const QPointF &screen) const
    {
        return {center.x() + (screen.x() - size.width() / 2) * resolution,
                center.y() - (screen.y() - size.height() / 2) * resolution};
    }
    MapExtent extent() const
    {
        const double halfW = size.width() / 2 * resolution;
        const double halfH = size.height() / 2 * resolution;
        return {center.x() - halfW, center.y() - halfH, center.x() + halfW, center.y() + halfH};
    }
};

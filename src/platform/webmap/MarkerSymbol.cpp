#include "platform/webmap/MarkerSymbol.h"

void MarkerSymbol::draw(QPainter *painter, const MapGeometry &geometry, const MapViewport &viewport) const
{
    if (geometry.type() != MapGeometry::Point)
        return;
    drawAt(painter, viewport.toScreen(geometry.pointValue()));
}

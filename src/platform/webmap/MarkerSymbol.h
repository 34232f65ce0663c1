#pragma once

#include "platform/webmap/Symbol.h"

// A symbol drawn at a point: every vertex of a point geometry.
class MarkerSymbol : public Symbol
{
    Q_OBJECT
public:
    using Symbol::Symbol;

    void draw(QPainter *painter, const MapGeometry &geometry, const MapViewport &viewport) const override;
    // Draws centred at a screen point.
    virtual void drawAt(QPainter *painter, const QPointF &screenPoint) const = 0;
};

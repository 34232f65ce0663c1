#pragma once

#include "platform/webmap/Symbol.h"

// A symbol drawn at a point: every vertex of a point geometry.
class MarkerSymbol : public Symbol
{
    Q_OBJECT
public:
    using Symbol::Symbol;

    void appendNodes(QSGNode *parent, const MapGeometry &geometry, const MapNodeContext &context) const override;
    // Adds the marker centred at a local point.
    virtual void appendMarker(QSGNode *parent, const QPointF &localPoint, const MapNodeContext &context) const = 0;

protected:
    // A picture centred at the point (shifted by offset), as a textured quad.
    static void appendPicture(QSGNode *parent, const QImage &picture, const QPointF &localPoint,
                              const MapNodeContext &context, const QPointF &offset = {});
};

/*
 * Places one marker for a point geometry and centres pictures on it as textured quads; other
 * geometry types add nothing.
 */
#include "platform/webmap/MarkerSymbol.h"

#include "platform/webmap/PictureNode.h"

void MarkerSymbol::appendNodes(QSGNode *parent, const MapGeometry &geometry, const MapNodeContext &context) const
{
    if (geometry.type() != MapGeometry::Point)
        return;
    appendMarker(parent, context.local(geometry.pointValue()), context);
}

void MarkerSymbol::appendPicture(QSGNode *parent, const QImage &picture, const QPointF &localPoint,
                                 const MapNodeContext &context, const QPointF &offset)
{
    auto *node = new PictureNode(context);
    const QSizeF size = picture.deviceIndependentSize();
    node->setRect(QRectF(localPoint + offset - QPointF(size.width() / 2, size.height() / 2), size));
    // The node has no parent yet, so a picture that gives no texture means deleting it here.
    if (!node->setPicture(picture)) {
        delete node;
        return;
    }
    parent->appendChildNode(node);
}

#include "platform/webmap/MarkerSymbol.h"

#include <QQuickWindow>
#include <QSGImageNode>

#include "platform/webmap/TextureCache.h"

void MarkerSymbol::appendNodes(QSGNode *parent, const MapGeometry &geometry, const MapNodeContext &context) const
{
    if (geometry.type() != MapGeometry::Point)
        return;
    appendMarker(parent, context.local(geometry.pointValue()), context);
}

void MarkerSymbol::appendPicture(QSGNode *parent, const QImage &picture, const QPointF &localPoint,
                                 const MapNodeContext &context, const QPointF &offset)
{
    QSGTexture *texture = context.textures->picture(picture);
    if (!texture)
        return;
    QSGImageNode *node = context.window->createImageNode();
    node->setTexture(texture);
    node->setOwnsTexture(false);
    node->setFiltering(QSGTexture::Linear);
    const QSizeF size = picture.deviceIndependentSize();
    node->setRect(QRectF(localPoint + offset - QPointF(size.width() / 2, size.height() / 2), size));
    parent->appendChildNode(node);
}

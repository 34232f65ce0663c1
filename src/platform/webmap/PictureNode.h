#pragma once

#include <QImage>
#include <QRectF>
#include <QSGTexture>
#include <QSGTransformNode>

#include "platform/webmap/MapNodeContext.h"

class QSGImageNode;
class QQuickWindow;

// A picture as a textured quad whose texture the map's texture cache shares
// among every node that shows the same picture; the node holds its texture
// until it goes or shows another. A group as an identity transform, as the
// map's groups are (WebMap.cpp).
class PictureNode : public QSGTransformNode
{
public:
    explicit PictureNode(const MapNodeContext &context);
    ~PictureNode() override;
    PictureNode(const PictureNode &) = delete;
    PictureNode &operator=(const PictureNode &) = delete;

    // False when the picture is null: the node then shows nothing.
    bool setPicture(const QImage &picture);
    void setRect(const QRectF &rect);
    void setFiltering(QSGTexture::Filtering filtering);

private:
    QQuickWindow *m_window;
    TextureCache *m_textures;
    QSGImageNode *m_image = nullptr;
    qint64 m_picture = 0;
    QRectF m_rect;
    QSGTexture::Filtering m_filtering = QSGTexture::Linear;
};

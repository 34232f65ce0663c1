/*
 * Shows a picture through a child image node with a texture borrowed from the cache. Each texture
 * acquired is released once, when another picture replaces it or the node is destroyed. The rect
 * and filtering are remembered, so they can be set before there is an image node.
 */
#include "platform/webmap/PictureNode.h"

#include <QQuickWindow>
#include <QSGImageNode>

#include "platform/webmap/TextureCache.h"

PictureNode::PictureNode(const MapNodeContext &context)
    : m_window(context.window)
    , m_textures(context.textures)
{
}

PictureNode::~PictureNode()
{
    if (m_picture)
        m_textures->release(m_picture);
}

bool PictureNode::setPicture(const QImage &picture)
{
    if (!picture.isNull() && picture.cacheKey() == m_picture)
        return true;
    QSGTexture *texture = m_textures->acquire(picture);
    if (m_picture)
        m_textures->release(m_picture);
    // Zero means no texture is held, and then nothing is released later.
    m_picture = texture ? picture.cacheKey() : 0;
    if (!texture) {
        delete m_image;
        m_image = nullptr;
        return false;
    }
    if (m_image) {
        m_image->setTexture(texture);
        return true;
    }
    m_image = m_window->createImageNode();
    // The texture belongs to the cache and other nodes may show it, so the image node must not
    // delete it.
    m_image->setOwnsTexture(false);
    m_image->setTexture(texture);
    m_image->setFiltering(m_filtering);
    m_image->setRect(m_rect);
    // Linked once whole: the software renderer reads a node as it joins.
    appendChildNode(m_image);
    return true;
}

void PictureNode::setRect(const QRectF &rect)
{
    m_rect = rect;
    if (m_image && m_image->rect() != rect)
        m_image->setRect(rect);
}

void PictureNode::setFiltering(QSGTexture::Filtering filtering)
{
    m_filtering = filtering;
    if (m_image && m_image->filtering() != filtering)
        m_image->setFiltering(filtering);
}

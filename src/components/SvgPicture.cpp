/*
 * Changes of source, fill mode, size, scene, pixel ratio or visibility ask for a polish. There
 * updatePolish() works out the pixels needed, takes the raster from the cache and flags it, and
 * updatePaintNode() makes a texture of it. The two share m_image and m_imageChanged without a
 * lock, because the GUI thread is blocked while the scene graph calls updatePaintNode().
 */
#include "components/SvgPicture.h"

#include <QQmlFile>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <cmath>

#include "components/SvgRasterCache.h"

SvgPicture::SvgPicture(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode().
    setFlag(ItemHasContents);
}

void SvgPicture::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    emit sourceChanged();
    polish();
}

void SvgPicture::setFillMode(FillMode mode)
{
    if (mode == m_fillMode)
        return;
    m_fillMode = mode;
    emit fillModeChanged();
    polish();
}

void SvgPicture::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        polish();
        // The node's rectangle must follow the item even when the polish finds the same pixel size
        // and keeps its raster.
        update();
    }
}

void SvgPicture::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged || change == ItemVisibleHasChanged)
        polish();
}

void SvgPicture::updatePolish()
{
    // Polish runs once per frame, after every binding of the layout has
    // settled: the size seen here is the one drawn.
    QSize pixels;
    // Hidden or outside a window the size stays empty, so the raster is let go below and asked for
    // again on showing.
    if (window() && isVisible()) {
        const QSizeF shown = mapRectToScene(boundingRect()).size() * window()->effectiveDevicePixelRatio();
        // Rounded up to whole pixels, less 0.01 so that floating-point noise adds none: 100.004
        // gives 100, 100.3 gives 101.
        pixels = QSize(int(std::ceil(shown.width() - 0.01)), int(std::ceil(shown.height() - 0.01)));
    }
    const QString path = QQmlFile::urlToLocalFileOrQrc(m_source);
    if (path == m_drawnPath && pixels == m_drawnPixels && m_fillMode == m_drawnFill)
        return;
    m_drawnPath = path;
    m_drawnPixels = pixels;
    m_drawnFill = m_fillMode;
    QImage image;
    if (!path.isEmpty() && !pixels.isEmpty())
        image = SvgRasterCache::instance().picture(path, pixels,
                                                   m_fillMode == Stretch ? SvgRasterCache::Fill::Stretch
                                                                         : SvgRasterCache::Fill::PreserveAspectCrop);
    const bool sizeChanged = image.size() != m_image.size();
    m_image = image;
    m_imageChanged = true;
    update();
    if (sizeChanged)
        emit rasterSizeChanged();
}

QSGNode *SvgPicture::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    if (m_image.isNull()) {
        // The old node belongs to this method, so it is deleted here before null is returned.
        delete node;
        m_imageChanged = false;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        // The node deletes its texture, also when a new one replaces it.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    if (m_imageChanged || !node->texture()) {
        node->setTexture(window()->createTextureFromImage(m_image));
        // The source rectangle counts texture pixels; the target rectangle below is in item
        // coordinates.
        node->setSourceRect(QRectF(QPointF(0, 0), QSizeF(m_image.size())));
        m_imageChanged = false;
    }
    node->setRect(boundingRect());
    return node;
}

/*
 * Turns images into scene-graph textures and decides when they are deleted. Tile textures follow
 * the shared tile cache, while picture textures are counted by acquire() and release(). endFrame()
 * deletes what is no longer needed, so it has to run after the nodes have let go of those
 * textures.
 */
#include "platform/webmap/TextureCache.h"

#include <QQuickWindow>
#include <QSGTexture>

std::atomic<quint64> TextureCache::s_uploads{0};

TextureCache::TextureCache(QQuickWindow *window)
    : m_window(window)
    , m_tileRevision(TileImageCache::shared().revision())
{
}

TextureCache::~TextureCache()
{
    for (const Tile &tile : std::as_const(m_tiles))
        delete tile.texture;
    for (const Picture &picture : std::as_const(m_pictures))
        delete picture.texture;
}

QSGTexture *TextureCache::make(const QImage &image)
{
    ++s_uploads;
    QQuickWindow::CreateTextureOptions options;
    if (!image.hasAlphaChannel())
        options |= QQuickWindow::TextureIsOpaque;
    return m_window->createTextureFromImage(image, options);
}

QSGTexture *TextureCache::tile(const TileImageCache::Key &key, const QImage &image)
{
    Tile &tile = m_tiles[key];
    // The image's cache key shows that another picture has come under the same tile key.
    if (tile.texture && tile.picture != image.cacheKey()) {
        delete tile.texture;
        tile.texture = nullptr;
    }
    if (!tile.texture) {
        tile.texture = make(image);
        tile.picture = image.cacheKey();
    }
    return tile.texture;
}

QSGTexture *TextureCache::acquire(const QImage &image)
{
    if (image.isNull())
        return nullptr;
    Picture &picture = m_pictures[image.cacheKey()];
    if (!picture.texture) {
        picture.texture = make(image);
        picture.small = image.width() <= SmallPictureSide && image.height() <= SmallPictureSide;
    }
    // Each successful acquire() needs one release() with the image's cacheKey().
    ++picture.holders;
    return picture.texture;
}

void TextureCache::release(qint64 key)
{
    auto it = m_pictures.find(key);
    if (it == m_pictures.end() || it->holders == 0)
        return;
    // The texture stays in the map without a holder, so acquiring the same picture before
    // endFrame() drops it costs no upload.
    if (--it->holders == 0)
        it->releasedAt = m_frame;
}

void TextureCache::endFrame()
{
    ++m_frame;
    const TileImageCache &cache = TileImageCache::shared();
    // Saves the walk over the tiles in frames where nothing has left the cache.
    if (cache.revision() != m_tileRevision) {
        m_tileRevision = cache.revision();
        for (auto it = m_tiles.begin(); it != m_tiles.end();) {
            if (cache.contains(it.key())) {
                ++it;
            } else {
                delete it->texture;
                it = m_tiles.erase(it);
            }
        }
    }
    for (auto it = m_pictures.begin(); it != m_pictures.end();) {
        // A small picture released at frame 10 goes when m_frame reaches 131, since 121 is the
        // first difference above 120.
        if (it->holders == 0 && (!it->small || m_frame - it->releasedAt > PictureGraceFrames)) {
            delete it->texture;
            it = m_pictures.erase(it);
        } else {
            ++it;
        }
    }
}

#pragma once

#include <QHash>
#include <QImage>
#include <atomic>

#include "platform/webmap/TileImageCache.h"

class QQuickWindow;
class QSGTexture;

// The textures of one map's scene graph. A tile's texture is made (and so
// uploaded) once and kept while its picture stays in the tile cache; tile
// nodes are laid out again whenever a picture leaves it. Other pictures
// (markers, texts, exported images) are keyed by the picture itself, held by
// the nodes that show them, and kept a while after the last lets go, so a
// marker made anew for each fix finds its texture still there. Lives with
// the map's nodes, so it goes on the render thread with them.
class TextureCache
{
public:
    // Frames a small picture's texture (a marker's, a text's) outlives its
    // last holder; larger ones (an exported chart image) go at once.
    static constexpr int PictureGraceFrames = 120;
    static constexpr int SmallPictureSide = 256;

    explicit TextureCache(QQuickWindow *window);
    ~TextureCache();
    TextureCache(const TextureCache &) = delete;
    TextureCache &operator=(const TextureCache &) = delete;

    QSGTexture *tile(const TileImageCache::Key &key, const QImage &image);
    // The picture's texture, held until released; null for a null picture.
    QSGTexture *acquire(const QImage &image);
    void release(qint64 picture);
    // Drops the textures whose tiles left the cache and pictures long unheld.
    void endFrame();

    int tileTextureCount() const { return int(m_tiles.size()); }
    int pictureTextureCount() const { return int(m_pictures.size()); }
    // Textures made by every map of the process since it started.
    static quint64 uploads() { return s_uploads.load(); }

private:
    struct Tile {
        QSGTexture *texture = nullptr;
        qint64 picture = 0; // the picture's cache key: a tile asked again may bring another
    };
    struct Picture {
        QSGTexture *texture = nullptr;
        int holders = 0;
        quint64 releasedAt = 0;
        bool small = true;
    };
    QSGTexture *make(const QImage &image);

    QQuickWindow *m_window;
    QHash<TileImageCache::Key, Tile> m_tiles;
    QHash<qint64, Picture> m_pictures;
    quint64 m_frame = 0;
    quint64 m_tileRevision = 0;
    static std::atomic<quint64> s_uploads;
};

#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QtGlobal>

// Decoded tile pictures of every tiled layer, bounded in bytes; the least
// recently drawn go first. One cache serves the whole process so that the
// bound holds however many maps and layers exist. The bound follows what the
// maps on screen need: a few screens' worth of tiles at the largest map's
// size, never more than MaxBytes.
class TileImageCache
{
public:
    struct Key {
        quint64 layer = 0;
        int level = 0;
        int row = 0;
        int col = 0;
        bool operator==(const Key &other) const = default;
    };

    static constexpr qsizetype MaxBytes = 48 * 1024 * 1024;
    // The view itself, the one just left and the one coming up while panning.
    static constexpr int ScreensHeld = 3;

    static TileImageCache &shared();

    explicit TileImageCache(qsizetype maxBytes = MaxBytes);

    // Marks the picture as just used.
    const QImage *find(const Key &key);
    bool contains(const Key &key) const;
    void insert(const Key &key, const QImage &image);
    void removeLayer(quint64 layer);
    void clear();

    qsizetype maxBytes() const;
    void setMaxBytes(qsizetype bytes);
    qsizetype totalBytes() const;
    qsizetype count() const;
    // Moves on whenever a picture leaves the cache, so holders of derived
    // data (textures) know when to look for what went.
    quint64 revision() const { return m_revision; }

    // A map of this size shows tiles of this size; the bound fits the
    // largest such view until the view is dropped.
    void fitView(const void *view, const QSizeF &size, const QSize &tileSize);
    void dropView(const void *view);
    // The bytes ScreensHeld screens of tiles take, up to MaxBytes.
    static qsizetype boundFor(const QSizeF &size, const QSize &tileSize);

private:
    void applyViewBound();

    QCache<Key, QImage> m_cache;
    QHash<const void *, qsizetype> m_viewNeeds;
    quint64 m_revision = 0;
};

size_t qHash(const TileImageCache::Key &key, size_t seed = 0) noexcept;

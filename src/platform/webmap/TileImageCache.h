#pragma once

#include <QCache>
#include <QImage>
#include <QtGlobal>

// Decoded tile pictures of every tiled layer, bounded in bytes; the least
// recently drawn go first. One cache serves the whole process so that the
// bound holds however many maps and layers exist.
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

    static constexpr qsizetype DefaultMaxBytes = 96 * 1024 * 1024;

    static TileImageCache &shared();

    explicit TileImageCache(qsizetype maxBytes = DefaultMaxBytes);

    // Marks the picture as just used.
    const QImage *find(const Key &key);
    bool contains(const Key &key) const;
    // Held, and without an alpha channel; counts as a use, as drawing follows.
    bool isOpaque(const Key &key) const;
    void insert(const Key &key, const QImage &image);
    void removeLayer(quint64 layer);
    void clear();

    qsizetype maxBytes() const;
    void setMaxBytes(qsizetype bytes);
    qsizetype totalBytes() const;
    qsizetype count() const;

private:
    QCache<Key, QImage> m_cache;
};

size_t qHash(const TileImageCache::Key &key, size_t seed = 0) noexcept;

#include "platform/webmap/TileImageCache.h"

#include <QHashFunctions>

size_t qHash(const TileImageCache::Key &key, size_t seed) noexcept
{
    return qHashMulti(seed, key.layer, key.level, key.row, key.col);
}

TileImageCache &TileImageCache::shared()
{
    static TileImageCache cache;
    return cache;
}

TileImageCache::TileImageCache(qsizetype maxBytes) : m_cache(maxBytes) {}

const QImage *TileImageCache::find(const Key &key)
{
    return m_cache.object(key);
}

bool TileImageCache::contains(const Key &key) const
{
    return m_cache.contains(key);
}

bool TileImageCache::isOpaque(const Key &key) const
{
    const QImage *image = m_cache.object(key);
    return image && !image->hasAlphaChannel();
}

void TileImageCache::insert(const Key &key, const QImage &image)
{
    m_cache.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes()));
}

void TileImageCache::removeLayer(quint64 layer)
{
    const QList<Key> keys = m_cache.keys();
    for (const Key &key : keys)
        if (key.layer == layer)
            m_cache.remove(key);
}

void TileImageCache::clear()
{
    m_cache.clear();
}

qsizetype TileImageCache::maxBytes() const
{
    return m_cache.maxCost();
}

void TileImageCache::setMaxBytes(qsizetype bytes)
{
    m_cache.setMaxCost(bytes);
}

qsizetype TileImageCache::totalBytes() const
{
    return m_cache.totalCost();
}

qsizetype TileImageCache::count() const
{
    return m_cache.count();
}

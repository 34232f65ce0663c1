/*
 * Keeps decoded tile images in a QCache whose cost is their bytes, with a revision that moves on
 * when an image leaves. Views register their needs by pointer, and the largest need becomes the
 * bound, which may evict images at once. There is no lock, so callers have to keep threads from
 * using one cache at the same time.
 */
#include "platform/webmap/TileImageCache.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>

size_t qHash(const TileImageCache::Key &key, size_t seed) noexcept
{
    return qHashMulti(seed, key.layer, key.level, key.row, key.col);
}

TileImageCache &TileImageCache::shared()
{
    static TileImageCache cache;
    return cache;
}

TileImageCache::TileImageCache(qsizetype maxBytes)
    : m_cache(maxBytes)
{
}

const QImage *TileImageCache::find(const Key &key)
{
    // The cache owns the image, so the pointer holds only until the entry is evicted, replaced or
    // removed; it is null for an absent key.
    return m_cache.object(key);
}

bool TileImageCache::contains(const Key &key) const
{
    return m_cache.contains(key);
}

void TileImageCache::insert(const Key &key, const QImage &image)
{
    const qsizetype before = m_cache.count();
    const bool replaces = m_cache.contains(key);
    // The QImage copy shares its pixels. QCache drops an image that costs more than the whole
    // bound right away, which the count below also reveals.
    m_cache.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes()));
    // QCache evicts silently; a count short of the expected one tells it did.
    if (replaces || m_cache.count() != before + 1)
        ++m_revision;
}

void TileImageCache::removeLayer(quint64 layer)
{
    const QList<Key> keys = m_cache.keys();
    for (const Key &key : keys)
        if (key.layer == layer)
            m_cache.remove(key);
    ++m_revision;
}

void TileImageCache::clear()
{
    m_cache.clear();
    ++m_revision;
}

qsizetype TileImageCache::maxBytes() const
{
    return m_cache.maxCost();
}

void TileImageCache::setMaxBytes(qsizetype bytes)
{
    const qsizetype before = m_cache.count();
    m_cache.setMaxCost(bytes);
    if (m_cache.count() != before)
        ++m_revision;
}

qsizetype TileImageCache::totalBytes() const
{
    return m_cache.totalCost();
}

qsizetype TileImageCache::count() const
{
    return m_cache.count();
}

qsizetype TileImageCache::boundFor(const QSizeF &size, const QSize &tileSize)
{
    if (size.isEmpty() || tileSize.isEmpty())
        return MaxBytes;
    // A view cut by tile borders on both sides shows one tile more each way.
    const qsizetype cols = qsizetype(std::ceil(size.width() / tileSize.width())) + 1;
    const qsizetype rows = qsizetype(std::ceil(size.height() / tileSize.height())) + 1;
    const qsizetype tileBytes = qsizetype(tileSize.width()) * tileSize.height() * 4;
    // A 1000 x 700 view of 256-pixel tiles needs 5 columns and 4 rows; at 262144 bytes a tile,
    // three screens take 15728640 bytes.
    return std::min<qsizetype>(MaxBytes, ScreensHeld * cols * rows * tileBytes);
}

void TileImageCache::fitView(const void *view, const QSizeF &size, const QSize &tileSize)
{
    if (size.isEmpty())
        m_viewNeeds.remove(view);
    else
        m_viewNeeds.insert(view, boundFor(size, tileSize));
    applyViewBound();
}

void TileImageCache::dropView(const void *view)
{
    if (m_viewNeeds.remove(view))
        applyViewBound();
}

void TileImageCache::applyViewBound()
{
    qsizetype bound = 0;
    for (qsizetype need : std::as_const(m_viewNeeds))
        bound = std::max(bound, need);
    // With no view registered the bound goes back to MaxBytes.
    setMaxBytes(bound > 0 ? bound : MaxBytes);
}

/*
 * Derives the key from level, row and column alone; typeMap plays no part.
 */
#include "model/CacheItem.h"

#include "model/TileKey.h"

QString CacheItem::path() const
{
    return TileKey::make(level, row, col);
}

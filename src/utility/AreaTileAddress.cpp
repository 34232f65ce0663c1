/*
 * Chooses a tile's address by map type and wraps it in a cache item for download.
 */
#include "utility/AreaTileAddress.h"

#include <QUrl>

#include "utility/MapUtils.h"

QString AreaTileAddress::address(double typeMap, double level, double row, double col)
{
    // These types take the MapUtils address as it is, with no suffix.
    if (!MapUtils::tmsAddress(typeMap).isEmpty() || typeMap == MapUtils::OPENSEAMAP)
        return MapUtils::tileAddress(typeMap, level, row, col);
    const double rest = MapUtils::restAddress(typeMap).isEmpty() ? MapUtils::WORLDMAP : typeMap;
    return MapUtils::tileAddress(rest, level, row, col) + QStringLiteral(".png");
}

CacheItem AreaTileAddress::downloadItem(const Tile &tile, double typeMap)
{
    CacheItem item;
    item.urlRequest.setUrl(QUrl(address(typeMap, tile.z, tile.y, tile.x)));
    item.level = tile.z;
    item.row = tile.y;
    item.col = tile.x;
    // The requested map type survives only in the address, not in the item.
    item.typeMap = MapUtils::OFFLINE;
    return item;
}

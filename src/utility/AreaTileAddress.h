#pragma once

#include <QString>

#include "model/CacheItem.h"
#include "model/Tile.h"

// The network address of a tile of an area download, and its download item.
// Unlike the tiled layer's requests, the three REST services are asked for
// ".png"; map types without tiles of their own (25, 99, any other code)
// download the world imagery.
class AreaTileAddress
{
public:
    static QString address(double typeMap, double level, double row, double col);
    // The item a download slot fetches: the tile's address for the map type,
    // level, row and column from the tile, map type OFFLINE, so its path is
    // the tile's normal key.
    static CacheItem downloadItem(const Tile &tile, double typeMap);
};

/*
 * Checks how a map type and a tile's level, row and column become a download address, and how a
 * download item is built from them. The address changes with the source, while the key the tile is
 * stored under does not. Types without tiles of their own share the world imagery address.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/Tile.h"
#include "utility/AreaTileAddress.h"
#include "utility/MapUtils.h"

// Level 11, row 760, column 1091 of each map type: the REST services are
// asked for ".png"; types without tiles of their own take the imagery's.
TEST(AreaTileAddress, AddressPerMapType)
{
    // This form puts the row before the column. The one below puts the column first and counts
    // rows from the other end: level 11 has 2048 rows, so 760 becomes 2047 - 760 = 1287.
    const QString rest = QStringLiteral("/tile/11/760/1091.png");
    const QString tms = QStringLiteral("/11/1091/1287.png");
    const struct {
        // A double, so that NaN can be tried as a type; like the unknown 7, it falls back to the
        // world imagery.
        double type;
        QString address;
    } cases[] = {
        {MapUtils::OCEANMAP, MapUtils::OCEANMAP_URL() + rest},
        {MapUtils::BASEMAP, MapUtils::BASEMAP_URL() + rest},
        {MapUtils::WORLDMAP, MapUtils::WORLDMAP_URL() + rest},
        {MapUtils::NOAAMAP, MapUtils::NOAAMAP_URL() + tms},
        {MapUtils::EUROPEMAP, MapUtils::EUROPEMAP_URL() + tms},
        {MapUtils::NEWZEALAND, MapUtils::NEWZEALAND_URL() + tms},
        {MapUtils::MEDITERRANEOMAP, MapUtils::MEDITERRANEOMAP_URL() + tms},
        {MapUtils::OPENSEAMAP, MapUtils::OPENSEAMAP_URL() + "11/1091/760.png"},
        {MapUtils::NOAAMAP_DIRECT, MapUtils::WORLDMAP_URL() + rest},
        {MapUtils::OFFLINE, MapUtils::WORLDMAP_URL() + rest},
        {7, MapUtils::WORLDMAP_URL() + rest},
        {std::nan(""), MapUtils::WORLDMAP_URL() + rest},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AreaTileAddress::address(c.type, 11, 760, 1091), c.address) << c.type;
    // Level 0 has a single row, so the flipped row is 1 - 1 - 0 = 0.
    EXPECT_EQ(AreaTileAddress::address(MapUtils::NOAAMAP, 0, 0, 0), MapUtils::NOAAMAP_URL() + "/0/0/0.png");
}

// Stored under the normal key whatever the source, OpenStreetMap included.
TEST(AreaTileAddress, TheDownloadItemCarriesTheTilesNormalKey)
{
    for (const double type : {MapUtils::WORLDMAP, MapUtils::OPENSEAMAP, MapUtils::NOAAMAP}) {
        // Tile takes column, row, level, whereas address() takes level, row, column; three
        // different numbers make a swap visible.
        const CacheItem item = AreaTileAddress::downloadItem(Tile(17, 12, 5), type);
        EXPECT_EQ(item.path(), "l5r12c17") << type;
        // The item is always marked OFFLINE, so the source type survives only in its request
        // address.
        EXPECT_EQ(item.typeMap, MapUtils::OFFLINE);
        EXPECT_EQ(item.level, 5);
        EXPECT_EQ(item.row, 12);
        EXPECT_EQ(item.col, 17);
        EXPECT_EQ(item.urlRequest.url().toString(), AreaTileAddress::address(type, 5, 12, 17));
    }
}

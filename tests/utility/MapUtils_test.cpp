/*
 * Checks how a map type and a tile position become a web address. The hosts come from BuildConfig,
 * which the fixture fills with test names before each test, so the expected addresses can be
 * written out in full. Tile addresses differ by source in path, in the order of row and column,
 * and in the end from which rows are counted. The layer address depends also on the offline flag
 * and on the address in use.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "utility/BuildConfig.h"
#include "utility/MapUtils.h"

namespace {

class MapUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BuildConfig::setValue("WORLD_IMAGERY_HOST", "http://imagery.test");
        BuildConfig::setValue("OCEAN_TOPO_HOST", "http://ocean.test");
        // This host carries a port, which has to reappear unchanged in the tile address.
        BuildConfig::setValue("MAKER_TILE_HOST", "http://maker.test:8080");
        BuildConfig::setValue("OSM_TILE_HOST", "http://osm.test");
        BuildConfig::setValue("SEAMARK_HOST", "http://seamark.test");
    }
};

} // namespace

TEST_F(MapUtilsTest, TmsPathCountsRowsFromTheBottom)
{
    // The row is flipped within the 2^z rows of the level: at level 11, row 760 becomes 2048 - 1 -
    // 760 = 1287. NaN counts as 0 in each place.
    const struct {
        double x, y, z;
        const char *path;
    } cases[] = {
        {1091, 760, 11, "/11/1091/1287.png"},
        {0, 0, 0, "/0/0/0.png"},
        {3, 0, 3, "/3/3/7.png"}, // top row
        {3, 7, 3, "/3/3/0.png"}, // bottom row
        {NAN, NAN, NAN, "/0/0/0.png"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MapUtils::getTMSTilePath(c.x, c.y, c.z), QString::fromLatin1(c.path)) << c.path;
}

// One tile, level 11, row 760, column 1091, on every source.
TEST_F(MapUtilsTest, TileAddressOfEachSource)
{
    const QString tms = "http://maker.test:8080/geoserver/gwc/service/tms/1.0.0/";
    // The ArcGIS sources take level/row/column and the OSM one level/column/row, both with row 760
    // as it is; the sources under tms use the flipped row 1287. A type without a tile address, an
    // unknown code and NaN give an empty text.
    const struct {
        double type;
        QString address;
    } cases[] = {
        {MapUtils::OCEANMAP, "http://ocean.test/ArcGIS/rest/services/Ocean_Basemap/MapServer/tile/11/760/1091"},
        {MapUtils::BASEMAP, "http://ocean.test/ArcGIS/rest/services/World_Topo_Map/MapServer/tile/11/760/1091"},
        {MapUtils::WORLDMAP, "http://imagery.test/ArcGIS/rest/services/World_Imagery/MapServer/tile/11/760/1091"},
        {MapUtils::NOAAMAP, tms + "Tidewize:RNC_NOAA@EPSG:900913@png/11/1091/1287.png"},
        {MapUtils::EUROPEMAP, tms + "Tidewize:EURO@EPSG:900913@png/11/1091/1287.png"},
        {MapUtils::NEWZEALAND, tms + "TidewizeNZ:NZ@EPSG:900913@png/11/1091/1287.png"},
        {MapUtils::MEDITERRANEOMAP, tms + "Tidewize:MED@EPSG:900913@png/11/1091/1287.png"},
        {MapUtils::OPENSEAMAP, "http://osm.test/11/1091/760.png"},
        {MapUtils::NOAAMAP_DIRECT, ""},
        {MapUtils::OFFLINE, ""},
        {7, ""},
        {NAN, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MapUtils::tileAddress(c.type, 11, 760, 1091), c.address) << c.type;
    EXPECT_EQ(MapUtils::seamarkTileAddress(11, 760, 1091), "http://seamark.test/seamark/11/1091/760.png");
}

TEST_F(MapUtilsTest, LayerAddressRule)
{
    // Stands for the layer address already in use, which NOAAMAP_DIRECT keeps while online. Other
    // types without a layer of their own fall back to the world map, and offline mode overrides
    // the type altogether.
    const QString current = "http://kept.test/MapServer";
    const QString world = MapUtils::WORLDMAP_URL();
    const struct {
        double type;
        bool offline;
        QString address;
    } cases[] = {
        {MapUtils::OCEANMAP, false, MapUtils::OCEANMAP_URL()},
        {MapUtils::BASEMAP, false, MapUtils::BASEMAP_URL()},
        {MapUtils::WORLDMAP, false, world},
        {MapUtils::NOAAMAP_DIRECT, false, current},
        {MapUtils::NOAAMAP, false, world},
        {MapUtils::OPENSEAMAP, false, world},
        {MapUtils::EUROPEMAP, false, world},
        {MapUtils::NEWZEALAND, false, world},
        {MapUtils::MEDITERRANEOMAP, false, world},
        {MapUtils::OFFLINE, false, world},
        {MapUtils::OCEANMAP, true, "app-storage:/mapserver"},
        {MapUtils::NOAAMAP_DIRECT, true, "app-storage:/mapserver"},
        {MapUtils::OFFLINE, true, "app-storage:/mapserver"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MapUtils::layerAddress(c.type, c.offline, current), c.address) << c.type << " " << c.offline;
}

TEST_F(MapUtilsTest, TheTenCodes)
{
    int known = 0;
    // Each code that is accepted adds 1, so the sum shows that no extra code in this range slips
    // in.
    for (int code = -1; code <= 100; ++code)
        known += MapUtils::isMapType(code);
    EXPECT_EQ(known, 10);
    EXPECT_FALSE(MapUtils::isMapType(NAN));
    // A fraction is refused, not cut down to a neighbouring code.
    EXPECT_FALSE(MapUtils::isMapType(5.5));
}

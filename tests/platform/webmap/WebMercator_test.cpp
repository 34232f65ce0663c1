/*
 * Pins down the projection and the tile arithmetic with figures worked out independently of the
 * code under test. Points go from degrees to metres and back, and parsed tiling descriptions are
 * asked for columns, rows, ranges and levels. The remaining cases feed in descriptions that must
 * be refused, and extents whose tile numbers do not fit an int.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/WebMercatorTiling.h"
#include "platform/webmap/MapServiceDescription.h"
#include "platform/webmap/WebMercator.h"

TEST(WebMercatorTest, KnownPointsBothWays)
{
    // Longitude travels in the point's x and latitude in its y, with metres expected in the same
    // order.
    struct Case {
        double lon, lat, x, y;
    };
    const Case cases[] = {
        {10, 45, 1113194.908, 5621521.486},
        {0, 0, 0, 0},
        {-180, 0, -20037508.343, 0},
        {11.835787, 42.026599, 1317553.782, 5164964.678},
    };
    for (const Case &c : cases) {
        const QPointF m = WebMercator::geographicToWebMercator({c.lon, c.lat});
        EXPECT_NEAR(m.x(), c.x, 1e-3) << c.lon << "," << c.lat;
        EXPECT_NEAR(m.y(), c.y, 1e-3) << c.lon << "," << c.lat;
        // The inverse gets the computed point, not the table's figures. Those are rounded to a
        // millimetre, and half a millimetre is about 4.5e-9 degrees, more than the tolerance
        // below.
        const QPointF g = WebMercator::webMercatorToGeographic(m);
        EXPECT_NEAR(g.x(), c.lon, 1e-9);
        EXPECT_NEAR(g.y(), c.lat, 1e-9);
    }
    // The pole stays finite.
    EXPECT_TRUE(std::isfinite(WebMercator::geographicToWebMercator({0, 90}).y()));
}

TEST(MapServiceDescriptionTest, TileIndicesOfKnownTiles)
{
    const auto d = MapServiceDescription::parse(WebMercatorTiling::descriptionJson(), nullptr);
    // The assertion must stop the test here, since everything after it dereferences the result.
    ASSERT_TRUE(d);
    EXPECT_EQ(d->wkid, 102100);
    EXPECT_EQ(d->maxLevel(), 16);
    // The middle of tile l11 r760 c1091, and the corner shared by four level-1 tiles.
    const double lon = (1091.5 / 2048) * 360 - 180;
    // Inverts the projection by hand: level 11 has 2048 rows counted from the north, so row 760.5
    // gives n of about 0.808 and a latitude near 42 degrees. Using the tile's middle keeps
    // rounding from tipping the point into a neighbour.
    const double n = M_PI - 2 * M_PI * 760.5 / 2048;
    const double lat = 180 / M_PI * std::atan(std::sinh(n));
    const QPointF p = WebMercator::geographicToWebMercator({lon, lat});
    const double r11 = d->lod(11)->resolution;
    EXPECT_EQ(d->column(p.x(), r11), 1091);
    EXPECT_EQ(d->row(p.y(), r11), 760);
    // One metre east and north of the origin is already column 1 but still row 0, because rows
    // grow southwards.
    EXPECT_EQ(d->column(1, d->lod(1)->resolution), 1);
    EXPECT_EQ(d->row(1, d->lod(1)->resolution), 0);

    // A 512 x 512 pixel view centred on the origin of level 2 meets the four middle tiles.
    const double r2 = d->lod(2)->resolution;
    // The right and lower edges lie exactly on tile borders, and must not pull in column 3 or row
    // 3.
    const auto range = d->tileRange(MapExtent(-256 * r2, -256 * r2, 256 * r2, 256 * r2), 2);
    EXPECT_EQ(range.colMin, 1);
    EXPECT_EQ(range.colMax, 2);
    EXPECT_EQ(range.rowMin, 1);
    EXPECT_EQ(range.rowMax, 2);
    // Beyond the world there are no tiles.
    EXPECT_TRUE(d->tileRange(MapExtent(3e7, 3e7, 4e7, 4e7), 2).isEmpty());
    // Level 10 has twice the resolution value of level 11, so a factor of 1.3 is nearer to level
    // 11 and 1.6 nearer to level 10.
    EXPECT_EQ(d->nearestLevel(r11 * 1.3), 11);
    EXPECT_EQ(d->nearestLevel(r11 * 1.6), 10);
}

TEST(MapServiceDescriptionTest, DamagedDescriptionsAreRefusedWithAReason)
{
    const char *cases[] = {
        "not json",
        "{\"error\":{\"code\":499,\"message\":\"Token Required\"}}",
        "{\"spatialReference\":{\"wkid\":102100}}",
        "{\"tileInfo\":{\"rows\":0,\"cols\":256,\"origin\":{\"x\":0,\"y\":0},\"lods\":[{\"level\":0,\"resolution\":1}]}"
        "}",
        "{\"tileInfo\":{\"rows\":256,\"cols\":256,\"origin\":{\"x\":0,\"y\":0},\"lods\":[]}}",
        "{\"tileInfo\":{\"rows\":256,\"cols\":256,\"origin\":{\"x\":0,\"y\":0},\"lods\":[{\"level\":0,\"resolution\":-"
        "1}]}}",
        "{\"tileInfo\":{\"rows\":256,\"cols\":256,\"lods\":[{\"level\":0,\"resolution\":1}]}}",
    };
    // Every refusal must also fill in the error text, including those where the JSON itself is
    // well formed.
    for (const char *json : cases) {
        QString error;
        EXPECT_FALSE(MapServiceDescription::parse(json, &error)) << json;
        EXPECT_FALSE(error.isEmpty()) << json;
    }
    QString error;
    // The index relies on the table's order: entry 1 is the server's own error object, whose
    // message must reach the caller.
    MapServiceDescription::parse(cases[1], &error);
    EXPECT_TRUE(error.contains("Token Required"));
}

TEST(MapServiceDescriptionTest, TileNumbersBeyondIntGiveNoTilesOrTooMany)
{
    // A view far out on a tiling of tiny tiles: its tile numbers exceed int.
    const auto tiny = MapServiceDescription::parse(R"({"tileInfo":{"rows":256,"cols":256,"origin":{"x":-1e300,"y":0},)"
                                                   R"("lods":[{"level":0,"resolution":1e-9}]}})",
                                                   nullptr);
    ASSERT_TRUE(tiny);
    // A tile is 2.56e-7 wide, so the view is narrower than one tile. Only the distance of 1e300
    // from the origin makes the column number overflow.
    EXPECT_TRUE(tiny->tileRange(MapExtent(0, -1e-7, 1e-7, 0), 0).isEmpty());

    // A view wider than int columns of tiles: far more tiles than any view asks for.
    const auto unit = MapServiceDescription::parse(R"({"tileInfo":{"rows":256,"cols":256,"origin":{"x":0,"y":0},)"
                                                   R"("lods":[{"level":0,"resolution":1}]}})",
                                                   nullptr);
    ASSERT_TRUE(unit);
    // 1e15 / 256 is about 3.9e12 columns, in a single row. The count may be capped near the int
    // limit, but must stay huge and not wrap to a small or negative number.
    const auto wide = unit->tileRange(MapExtent(0, -256, 1e15, 0), 0);
    EXPECT_EQ(wide.rowMin, 0);
    EXPECT_EQ(wide.rowMax, 0);
    EXPECT_GT(wide.count(), qsizetype(1) << 30);
}

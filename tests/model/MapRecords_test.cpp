/*
 * Checks the key a tile request builds from its level, row and column, the coordinates of a plain
 * tile, and the starting state and change signal of the shared model.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "model/CacheItem.h"
#include "model/Model.h"
#include "model/Tile.h"
#include "utility/ConstVar.h"

TEST(CacheItem, PathIsTheTileKey)
{
    CacheItem unset;
    // Unset numbers are NaN, so an item never filled in cannot pass for tile 0, 0, 0.
    EXPECT_EQ(unset.path(), "lNaNrNaNcNaN");
    EXPECT_TRUE(unset.urlRequest.url().isEmpty());
    struct Case {
        double level, row, col;
        const char *key;
    } cases[] = {
        {0, 0, 0, "l0r0c0"},
        {11, 760, 1091, "l11r760c1091"},
        {5, 12, 17, "l5r12c17"},
    };
    for (const Case &c : cases) {
        CacheItem item;
        item.level = c.level;
        item.row = c.row;
        item.col = c.col;
        EXPECT_EQ(item.path(), c.key);
    }
    const Tile t(3, 4, 5);
    // Weighting gives 3 + 40 + 500, so swapped coordinates would change the sum.
    EXPECT_EQ(t.x + 10 * t.y + 100 * t.z, 543);
}

TEST(Model, OneSharedObservableInstance)
{
    Model &m = Model::instance();
    EXPECT_EQ(&m, &Model::instance());
    EXPECT_FALSE(m.isOffline());
    EXPECT_EQ(m.title(), "Online");
    EXPECT_EQ(m.settingsState(), "normal");
    EXPECT_EQ(m.layerURL(), Model::URL());
    EXPECT_TRUE(Model::URL().endsWith("/ArcGIS/rest/services/Ocean_Basemap/MapServer"));
    EXPECT_TRUE(m.cacheItemDict.isEmpty());

    QSignalSpy title(&m, &Model::titleChanged);
    // The title is already "Online", so only the second call signals.
    m.setTitle("Online");
    m.setTitle("Offline");
    EXPECT_EQ(title.count(), 1);
}

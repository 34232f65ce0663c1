/*
 * Exercises the tile stores against real database files: their indexes, their choice by map type,
 * their keys, replacement, emptying, trimming and the offline store's change of folder. The tests
 * write through the shared store instances and look at the tables through a short-lived connection
 * of their own. Rows outlive a single test, so a test that counts rows either uses a table of its
 * own or empties it first.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "database/DatabaseKey.h"
#include "database/DbConnection.h"
#include "database/PictureTile.h"
#include "database/SQLMaps.h"
#include "database/SQLMapsEuro.h"
#include "database/SQLMapsMediterraneo.h"
#include "database/SQLMapsNOAA.h"
#include "database/SQLMapsNewZealand.h"
#include "database/SQLMapsOcean.h"
#include "database/SQLMapsOffLine.h"
#include "database/SQLMapsOpenSea.h"
#include "database/SQLMapsWorld.h"
#include "platform/device/StoragePaths.h"
#include "utility/SettingObj.h"

namespace {
QString mainFile()
{
    return StoragePaths::appStorageFile("repos.txt");
}

// A connection of the test's own, to look at what the stores wrote.
std::optional<QVariant> inspect(const char *sql)
{
    DbConnection probe(DatabaseKey::rawKeyHex());
    probe.open(mainFile(), [] {});
    return probe.readFirst(sql);
}

// The stores' time in milliseconds. It is never set back between tests, so later writes always
// carry later times.
qint64 fakeNow = 1'700'000'000'000;
}

class TileStores : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each reading moves the time on by one, so tiles written within the same real millisecond
        // still have a definite order of age.
        TileCacheStore::clock = [] { return fakeNow++; };
    }
};

TEST_F(TileStores, EveryCacheTableGetsItsOwnTimeIndex)
{
    SQLMapsWorld::getInstance(); // the first cache used in this file
    TileCacheStore::forMapType(0);
    SQLMaps::getInstance().resizeDataBaseExternal(); // makes the other tables
    for (const char *table : {"MAPS", "SQLMAPSEURO", "MAPSOCEAN", "OPENSEAMAP", "MAPSWORLD", "SQLMAPSNOAA",
                              "SQLMAPSNEWZEALAND", "SQLMAPSMEDITERRANEO"}) {
        // SQLite keeps index names unique within a database, so two tables cannot each have an
        // index of the same name. The query therefore goes by the table an index belongs to, and
        // accepts any index whose definition holds only the TIME column.
        const QByteArray sql = "SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND sql LIKE '%(TIME)%' "
                               "AND tbl_name = '"
            + QByteArray(table) + "'";
        EXPECT_TRUE(inspect(sql.constData()).has_value()) << table;
    }
}

TEST_F(TileStores, MapTypesAndKeys)
{
    // The type arrives as a double, so a fraction must not be cut down to a valid number: 5.5
    // finds no store, although 5 does. NaN has no integer value at all and must also give null.
    struct Case {
        double type;
        TileCacheStore *store;
    } cases[] = {
        {0, &SQLMapsOcean::getInstance()},
        {1, &SQLMaps::getInstance()},
        {2, &SQLMapsNOAA::getInstance()},
        {5, &SQLMapsWorld::getInstance()},
        {8, &SQLMapsOpenSea::getInstance()},
        {20, &SQLMapsEuro::getInstance()},
        {22, &SQLMapsNewZealand::getInstance()},
        {24, &SQLMapsMediterraneo::getInstance()},
        {25, nullptr},
        {99, nullptr},
        {5.5, nullptr},
        {std::nan(""), nullptr},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TileCacheStore::forMapType(c.type), c.store) << c.type;

    // The same three numbers make different keys. This store puts the last number in the row and
    // the middle one in the column, while the world store keeps them in order, so a key from one
    // must not be used with the other.
    EXPECT_EQ(SQLMapsOpenSea::getInstance().keyFor(5, 12, 17), "l5r17c12");
    EXPECT_EQ(SQLMapsWorld::getInstance().keyFor(5, 12, 17), "l5r12c17");
    EXPECT_EQ(SQLMaps::getInstance().keyFor(0, 0, 0), "l0r0c0");
}

TEST_F(TileStores, AddReplaceLoadAndDeleteAll)
{
    SQLMapsOcean &ocean = SQLMapsOcean::getInstance();
    EXPECT_FALSE(ocean.loadMaps("l1r1c1").has_value());
    ocean.addMaps(pictureTile("old"), "l1r1c1");
    // The next clock reading returns this value before raising it, so it is the time the replacing
    // row must carry.
    const qint64 later = fakeNow;
    // The explicit length of 9 keeps the zero byte and what follows it; without it the text would
    // end after "new".
    ocean.addMaps(pictureTile(QByteArray("new\0bytes", 9)), "l1r1c1");
    EXPECT_EQ(ocean.loadMaps("l1r1c1"), pictureTile(QByteArray("new\0bytes", 9)));
    EXPECT_EQ(inspect("SELECT COUNT(*) FROM MAPSOCEAN")->toInt(), 1);
    EXPECT_EQ(inspect("SELECT TIME FROM MAPSOCEAN")->toString(), QString::number(later));
    EXPECT_FALSE(SQLMapsWorld::getInstance().loadMaps("l1r1c1").has_value()); // tables are apart

    const QByteArray tile = pictureTile(QByteArray(20000, 'x'));
    for (int i = 0; i < 200; ++i)
        ocean.addMaps(tile, QString("l9r%1c0").arg(i));
    // SQLite keeps the pages of deleted rows in the file for reuse unless it is vacuumed, so an
    // empty table does not prove that space was given back. The size is taken while the 200 tiles
    // are still stored, for comparison after the deletion.
    const qint64 full = QFileInfo(mainFile()).size();
    ocean.deleteAll();
    EXPECT_EQ(inspect("SELECT COUNT(*) FROM MAPSOCEAN")->toInt(), 0);
    EXPECT_LT(QFileInfo(mainFile()).size(), full / 4); // compacted
}

TEST_F(TileStores, TrimDeletesTheOldestThreeHundredOfEachTable)
{
    SQLMaps &topo = SQLMaps::getInstance();
    SQLMapsEuro &euro = SQLMapsEuro::getInstance();
    topo.deleteAll();
    euro.deleteAll();
    for (int i = 0; i < 1000; ++i)
        topo.addMaps(pictureTile("t"), QString("l10r%1c0").arg(i));
    for (int i = 0; i < 120; ++i)
        euro.addMaps(pictureTile("e"), QString("l3r%1c0").arg(i));
    // Row 0 was the oldest of the thousand; writing it again makes it the newest, so rows 1 to 300
    // are now the oldest.
    topo.addMaps(pictureTile("rewritten"), "l10r0c0"); // the latest write counts

    // Called on one store, this trims the others too. The 1000 tiles here become 700, and the 120
    // of the other table, fewer than 300, all go. Row 300 is the last one deleted and row 301 the
    // first one kept.
    topo.resizeDataBaseExternal();
    EXPECT_EQ(inspect("SELECT COUNT(*) FROM MAPS")->toInt(), 700);
    EXPECT_EQ(inspect("SELECT COUNT(*) FROM SQLMAPSEURO")->toInt(), 0);
    EXPECT_TRUE(topo.loadMaps("l10r0c0").has_value());
    EXPECT_FALSE(topo.loadMaps("l10r300c0").has_value());
    EXPECT_TRUE(topo.loadMaps("l10r301c0").has_value());
}

TEST_F(TileStores, OfflineStoreExistsEmptiesAndMoves)
{
    SettingObj &s = SettingObj::getInstance();
    s.setPathOfflineMap({});
    SQLMapsOffLine &off = SQLMapsOffLine::getInstance();
    EXPECT_FALSE(off.mapExist());
    off.addMaps(pictureTile("a"), "l5r12c17");
    EXPECT_TRUE(off.mapExist());
    EXPECT_EQ(off.loadMaps("l5r12c17"), pictureTile("a"));

    QTemporaryDir folder;
    s.setPathOfflineMap(folder.path());
    // The store is told to move by a reset after the path changes. The new folder starts empty,
    // whatever the default one holds.
    off.reset();
    EXPECT_FALSE(off.mapExist());
    off.addMaps(pictureTile("b"), "l1r1c1");

    s.setPathOfflineMap({});
    off.reset();
    EXPECT_EQ(off.loadMaps("l5r12c17"), pictureTile("a"));
    // Empties the store at the default path only; tile "b" in the other folder must survive it.
    off.deleteAll();
    EXPECT_FALSE(off.mapExist());

    s.setPathOfflineMap(folder.path());
    off.reset();
    EXPECT_EQ(off.loadMaps("l1r1c1"), pictureTile("b")); // the former folder kept its tiles
    // The store outlives this test but the temporary folder does not, so the store goes back to
    // the default path before the folder is removed.
    s.setPathOfflineMap({});
    off.reset();
}

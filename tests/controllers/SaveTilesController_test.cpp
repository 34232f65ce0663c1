/*
 * Checks the run that moves queued tiles into the cache. saveTiles() takes the entries of
 * Model::cacheItemDict, fetches each from a loopback server and stores good pictures in the table
 * of the item's type, while Model's settingsState is busy until the last fetch ends. A run also
 * fetches the service description file when that is absent. Queue, state, stores and the set of
 * addresses being fetched are shared between controllers, so SetUp resets what it can and tests
 * keep a controller alive while its fetches matter.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>

#include "controllers/SaveTilesController.h"
#include "database/DatabaseKey.h"
#include "database/DbConnection.h"
#include "database/TileCacheStore.h"
#include "fixtures/LoopbackTileServer.h"
#include "fixtures/WebMercatorTiling.h"
#include "model/Model.h"
#include "platform/device/NetworkClient.h"
#include "platform/device/StoragePaths.h"
#include "utility/MapUtils.h"

namespace {

constexpr int WaitMs = 5000;
constexpr qint64 Now = 1'766'000'000'000;
using Reply = LoopbackTileServer::Reply;

// Reads through a separate connection to the same database file, so a check sees what was really
// written and not what a store object reports.
std::optional<QVariant> inspect(const QString &sql)
{
    DbConnection probe(DatabaseKey::rawKeyHex());
    probe.open(StoragePaths::appStorageFile("repos.txt"), [] {});
    return probe.readFirst(sql.toUtf8().constData());
}

class SaveTiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        TileCacheStore::clock = [] { return Now; };
        Model::instance().setIsOffline(false);
        // The state is shared and outlives a test; starting from normal makes the number of
        // changes a test counts exact.
        Model::instance().setSettingsState("normal");
        Model::instance().cacheItemDict.clear();
        for (double type : {0, 1, 2, 5, 8, 20, 22, 24})
            TileCacheStore::forMapType(type)->clear();
        // With the description present a run fetches only tiles. Otherwise its fetch would add to
        // the open fetches and requests that tests count.
        writeDescription(WebMercatorTiling::descriptionJson());
    }
    void TearDown() override { Model::instance().cacheItemDict.clear(); }

    static void writeDescription(const QByteArray &json)
    {
        QFile file(SaveTilesController::descriptionFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }

    // Queues a tile served at the path, as the layer queues it.
    QString queue(const QString &path, double level, double row, double col, double typeMap)
    {
        // The address is both the URL to fetch and the key in the queue, so queuing the same path
        // twice before a run leaves one entry.
        const QString address = server.baseUrl() + path;
        CacheItem item;
        item.urlRequest = QNetworkRequest(QUrl(address));
        item.level = level;
        item.row = row;
        item.col = col;
        item.typeMap = typeMap;
        Model::instance().cacheItemDict.insert(address, item);
        return address;
    }

    // The caller must keep the returned controller: destroying it ends its open fetches.
    std::unique_ptr<SaveTilesController> run()
    {
        auto controller = std::make_unique<SaveTilesController>(NetworkClient::shared());
        controller->saveTiles();
        return controller;
    }

    // True once the run has no open fetch. A run that has already ended will not emit finished
    // again, so the count is looked at before waiting.
    static bool finish(SaveTilesController &controller)
    {
        QSignalSpy finished(&controller, &SaveTilesController::finished);
        return controller.openFetches() == 0 || finished.wait(WaitMs);
    }

    LoopbackTileServer server;
};

} // namespace

// Level 11, row 760, column 1091 of every cached source: each lands in its
// own table under the item's path, which for type 8 carries the column first.
TEST_F(SaveTiles, EachItemIsStoredInItsTypesTableUnderItsPath)
{
    // Row and column are given as the layer queues them. For type 8 they are already swapped, so
    // row 1091 and column 760 give l11r1091c760.
    const struct {
        double type;
        double row, col;
        const char *table;
        const char *key;
    } cases[] = {
        {0, 760, 1091, "MAPSOCEAN", "l11r760c1091"},          {1, 760, 1091, "MAPS", "l11r760c1091"},
        {2, 760, 1091, "SQLMAPSNOAA", "l11r760c1091"},        {5, 760, 1091, "MAPSWORLD", "l11r760c1091"},
        {8, 1091, 760, "OPENSEAMAP", "l11r1091c760"},         {20, 760, 1091, "SQLMAPSEURO", "l11r760c1091"},
        {22, 760, 1091, "SQLMAPSNEWZEALAND", "l11r760c1091"}, {24, 760, 1091, "SQLMAPSMEDITERRANEO", "l11r760c1091"},
    };
    for (const auto &c : cases)
        queue(QString("/type%1/11/1091/760.png").arg(c.type), 11, c.row, c.col, c.type);
    // This item has no type and the next has one without a table, so neither can be stored.
    queue("/unset/11/1091/760.png", 11, 760, 1091, std::nan(""));
    queue("/direct/11/1091/760.png", 11, 760, 1091, MapUtils::NOAAMAP_DIRECT);

    auto controller = run();
    EXPECT_TRUE(Model::instance().cacheItemDict.isEmpty());
    // Eight items with a table and the two without.
    EXPECT_EQ(controller->openFetches(), 10);
    ASSERT_TRUE(finish(*controller));
    EXPECT_EQ(server.tileRequests(), 10); // those stored nowhere are fetched all the same
    for (const auto &c : cases) {
        EXPECT_EQ(inspect(QString("SELECT FILE FROM %1 WHERE CID = '%2'").arg(c.table, c.key))->toByteArray(),
                  LoopbackTileServer::tileBytes(QString("/type%1/11/1091/760.png").arg(c.type)))
            << c.table;
        EXPECT_EQ(inspect(QString("SELECT TIME FROM %1 WHERE CID = '%2'").arg(c.table, c.key))->toString(),
                  QString::number(Now));
        // Exactly one row per table shows that no other item was stored in it.
        EXPECT_EQ(inspect(QString("SELECT COUNT(*) FROM %1").arg(c.table))->toInt(), 1) << c.table;
    }
    EXPECT_EQ(Model::instance().settingsState(), "normal");
}

// Busy from the dispatch until the run's last fetch has ended, whichever that is.
TEST_F(SaveTiles, ThreeTilesOneFailing)
{
    // The slow tile ends last: in the first round that is a good one, in the second the failing
    // one.
    for (const bool failingIsLast : {false, true}) {
        SCOPED_TRACE(failingIsLast);
        server.clearRequests();
        TileCacheStore::forMapType(5)->clear();
        // New paths for each round, so the replies and delays set for the first do not affect the
        // second.
        const QString tag = failingIsLast ? "a" : "b";
        server.setReply("/fails" + tag, Reply::Failing);
        server.setSlow(failingIsLast ? "/fails" + tag : "/good" + tag);
        queue("/fails" + tag, 3, 0, 0, 5);
        queue("/good" + tag, 3, 0, 1, 5);
        queue("/quick" + tag, 3, 0, 2, 5);
        QSignalSpy states(&Model::instance(), &Model::settingsStateChanged);
        auto controller = run();
        EXPECT_EQ(Model::instance().settingsState(), "busy");
        // Waits until only the slow tile is open, to show that the state stays busy until that one
        // has ended too.
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->openFetches() == 1; }, WaitMs));
        EXPECT_EQ(Model::instance().settingsState(), "busy");
        ASSERT_TRUE(finish(*controller));
        EXPECT_EQ(Model::instance().settingsState(), "normal");
        // One change to busy and one back to normal, however many tiles the run had.
        EXPECT_EQ(states.count(), 2);
        EXPECT_EQ(inspect("SELECT COUNT(*) FROM MAPSWORLD")->toInt(), 2);
        EXPECT_FALSE(TileCacheStore::forMapType(5)->loadMaps("l3r0c0").has_value());
    }
}

TEST_F(SaveTiles, AStalledTileEndsAsAFailureAtItsTimeOut)
{
    server.setReply("/stalls", Reply::Silent);
    queue("/stalls", 3, 0, 0, 5);
    SaveTilesController controller(NetworkClient::shared());
    // The built-in limit must be a real one, since the test then replaces it.
    EXPECT_GT(controller.tileLimits.timeoutMs, 0);
    // Set before saveTiles() starts the fetch, and far below WaitMs, so the wait ends through this
    // limit.
    controller.tileLimits.timeoutMs = 200;
    controller.saveTiles();
    ASSERT_TRUE(finish(controller));
    EXPECT_EQ(Model::instance().settingsState(), "normal");
    EXPECT_FALSE(TileCacheStore::forMapType(5)->loadMaps("l3r0c0").has_value());
}

TEST_F(SaveTiles, ATileQueuedAgainWhileItsFetchRunsIsNotFetchedTwice)
{
    // Slow enough that the first run is still fetching when the second one starts.
    server.setSlow("/slow");
    const QString address = queue("/slow", 3, 0, 0, 5);
    auto first = run();
    EXPECT_TRUE(SaveTilesController::isFetching(address));
    queue("/slow", 3, 0, 0, 5); // the layer asked again before the tile was stored
    queue("/other", 3, 0, 1, 5);
    auto second = run();
    // Only /other: the first controller is still fetching /slow, and the second one skips it while
    // still taking it off the queue.
    EXPECT_EQ(second->openFetches(), 1);
    EXPECT_TRUE(Model::instance().cacheItemDict.isEmpty());
    ASSERT_TRUE(finish(*first));
    ASSERT_TRUE(finish(*second));
    // Once stored, the address is free again, so a later miss could be fetched.
    EXPECT_FALSE(SaveTilesController::isFetching(address));
    EXPECT_EQ(server.requestsOf("/slow"), 1);
    EXPECT_TRUE(TileCacheStore::forMapType(5)->loadMaps("l3r0c0").has_value());
}

TEST_F(SaveTiles, OfflineTheQueueIsDroppedUnfetched)
{
    queue("/tile", 3, 0, 0, 5);
    Model::instance().setIsOffline(true);
    QSignalSpy states(&Model::instance(), &Model::settingsStateChanged);
    auto controller = run();
    EXPECT_EQ(controller->openFetches(), 0);
    EXPECT_TRUE(Model::instance().cacheItemDict.isEmpty());
    // Gives a request sent by mistake time to reach the server before the count is read.
    QTest::qWait(50);
    EXPECT_EQ(server.tileRequests(), 0);
    // The state never turns busy, as no fetch was started.
    EXPECT_EQ(states.count(), 0);
}

TEST_F(SaveTiles, ARunDroppedWithFetchesOpenEndsThem)
{
    server.setSlow("/slow");
    const QString address = queue("/slow", 3, 0, 0, 5);
    auto controller = run();
    // The request must have reached the server first, so that the drop meets a fetch really under
    // way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestsOf("/slow") == 1; }, WaitMs));
    controller.reset();
    // Destroying the controller itself restores the state and releases the address; otherwise the
    // state would stay busy and the tile could not be fetched again.
    EXPECT_EQ(Model::instance().settingsState(), "normal");
    EXPECT_FALSE(SaveTilesController::isFetching(address));
    // Outlasts the server's delay, so a late reply has had its chance to be stored wrongly.
    QTest::qWait(server.slowMs + 100);
    EXPECT_FALSE(TileCacheStore::forMapType(5)->loadMaps("l3r0c0").has_value());
}

// A cache table gone from under its store: the tile stays uncached and the run still ends.
TEST_F(SaveTiles, AStoreThatFailsStillEndsItsFetch)
{
    DbConnection probe(DatabaseKey::rawKeyHex());
    probe.open(StoragePaths::appStorageFile("repos.txt"), [] {});
    probe.write("DROP TABLE SQLMAPSNEWZEALAND");
    queue("/nz", 3, 0, 0, MapUtils::NEWZEALAND);
    // A second tile whose table is intact shows that the failed store does not stop the others.
    queue("/euro", 3, 0, 0, MapUtils::EUROPEMAP);
    auto controller = run();
    ASSERT_TRUE(finish(*controller));
    EXPECT_EQ(Model::instance().settingsState(), "normal");
    EXPECT_TRUE(TileCacheStore::forMapType(MapUtils::EUROPEMAP)->loadMaps("l3r0c0").has_value());
    // Put back because SetUp clears this type's store before every test that follows.
    probe.write("CREATE TABLE SQLMAPSNEWZEALAND ( TIME TEXT,  FILE BLOB NOT NULL,  CID TEXT PRIMARY KEY   )");
}

// With an empty queue nothing but the missing description is fetched; only a
// description with its levels replaces the file, written whole.
TEST_F(SaveTiles, TheMissingDescriptionIsRestoredOnlyFromAGoodReply)
{
    const QString path = "/ArcGIS/rest/services/Ocean_Basemap/MapServer";
    const QString file = SaveTilesController::descriptionFile();
    // Well-formed and with tile information, but the list of levels is empty, so only a check of
    // the content can refuse it.
    const QByteArray noLevels = R"({"tileInfo":{"rows":256,"cols":256,"origin":{"x":-1,"y":1},"lods":[]}})";
    const struct {
        const char *name;
        Reply reply;
        QByteArray body; // empty: the server's own description
        bool written;
    } cases[] = {
        {"failing", Reply::Failing, {}, false},
        {"an HTML page", Reply::NotImage, {}, false},
        {"cut off", Reply::Truncated, {}, false},
        {"no levels", Reply::Picture, noLevels, false},
        {"a service error", Reply::Picture, R"({"error":{"code":500,"message":"down"}})", false},
        {"good", Reply::Picture, {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp has written the file, and a run fetches it only when it is missing.
        QFile::remove(file);
        server.clearRequests();
        server.setReply(path, c.reply);
        // An empty body means the good description, so in the first three cases it is the kind of
        // reply that spoils it.
        server.setBody(path, c.body.isEmpty() ? WebMercatorTiling::descriptionJson() : c.body);
        QSignalSpy states(&Model::instance(), &Model::settingsStateChanged);
        SaveTilesController controller(NetworkClient::shared());
        QSignalSpy finished(&controller, &SaveTilesController::finished);
        controller.saveTiles();
        // The run ends with finished even though no tile was queued, and whether or not the
        // description was any good.
        ASSERT_TRUE(finished.wait(WaitMs));
        // Asked once; the network stack may send a request again once on a
        // connection the server had closed (seen after the cut-off reply).
        EXPECT_GE(server.descriptionRequests(), 1);
        EXPECT_LE(server.descriptionRequests(), 2);
        EXPECT_EQ(server.tileRequests(), 0);
        // Fetching the description alone does not make the state busy.
        EXPECT_EQ(states.count(), 0);
        EXPECT_EQ(QFile::exists(file), c.written);
        // Nothing half-written left beside it.
        EXPECT_EQ(QDir(StoragePaths::appStorageDir()).entryList({"mapserver*"}, QDir::Files).size(), c.written ? 1 : 0);
    }
    // The good case comes last in the table, so its file is still there; it must match the served
    // bytes exactly.
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), WebMercatorTiling::descriptionJson());

    // Present: not fetched.
    server.clearRequests();
    // Held in a variable so that a fetch started by mistake would not be ended before the check.
    auto controller = run();
    QTest::qWait(50);
    EXPECT_EQ(server.descriptionRequests(), 0);
}

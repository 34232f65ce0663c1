/*
 * Drives the area download engine through whole runs against loopback HTTP servers and checks what
 * it fetched, stored and reported. The fixture puts the shared settings, the network medium and
 * the tile host in a known state before each test. A test hands a tile list to start, then either
 * ticks the engine by hand to see the exact count after a tick, or lets its timer run until the
 * ended signal gives the reason. The results are read back from the offline store, the server's
 * request log and the engine's counters.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "database/PictureTile.h"
#include "database/SQLMapsOffLine.h"
#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackHttpServer.h"
#include "fixtures/MapFrameWorld.h"
#include "model/Model.h"
#include "model/OrderedTileMap.h"
#include "model/TileKey.h"
#include "utility/AreaTileAddress.h"
#include "utility/BuildConfig.h"
#include "utility/MapUtils.h"
#include "utility/SettingObj.h"
#include "views/AreaDownloadEngine.h"

namespace {

using End = AreaDownloadEngine::End;
// An upper limit in milliseconds, not a delay: the waits return as soon as their condition holds,
// so a passing test rarely comes near it.
constexpr int WaitMs = 20000;

// A row of tiles at level 12, west to east.
std::shared_ptr<OrderedTileMap> tileRow(int n)
{
    auto list = std::make_shared<OrderedTileMap>();
    // Only the first coordinate changes, so list position i is tile 2000 + i. The tests rely on
    // this to work out the key or path of a position.
    for (int i = 0; i < n; ++i)
        list->insert(Tile(2000 + i, 1500, 12));
    return list;
}

// The map type is fixed to the world map here, whatever type the settings hold. A tile fetched
// from another source is therefore looked up under the same key.
QString keyOf(const Tile &tile)
{
    return AreaTileAddress::downloadItem(tile, MapUtils::WORLDMAP).path();
}

// Only the path is returned, without the host, so it can be compared with the path of a request
// that arrived at a loopback server on a changing address.
QString pathOf(const Tile &tile)
{
    return AreaTileAddress::downloadItem(tile, MapUtils::WORLDMAP).urlRequest.url().path();
}

// Online on the world imagery from a loopback server, Wi-Fi, mobile data
// not allowed, the offline store empty.
class AreaDownloadEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no run starts without its
        // server.
        ASSERT_TRUE(world.start());
        SettingObj::getInstance().setDownloadphoneconnection(0);
        fakes.network->medium = NetworkMonitor::Medium::WiFi;
    }
    void TearDown() override { EXPECT_TRUE(MapFrameWorld::probesAnswered()); }

    // Ticks by hand until the run ends; replies arrive in between.
    End runToEnd(AreaDownloadEngine &engine)
    {
        QSignalSpy ended(&engine, &AreaDownloadEngine::ended);
        engine.exectureDownload();
        EXPECT_TRUE(ended.count() > 0 || ended.wait(WaitMs));
        return ended.isEmpty() ? End::Abandoned : ended.first().first().value<End>();
    }

    static bool stored(const Tile &tile) { return SQLMapsOffLine::getInstance().loadMaps(keyOf(tile)).has_value(); }

    // Members are built in this order and destroyed in reverse, so the fakes are in place before
    // the world is built and outlive it. gtest makes a new fixture for each test.
    FakeServices fakes;
    MapFrameWorld world;
};

} // namespace

// Forty tiles meet fifteen slots. The first tick fills the slots and must leave the other
// twenty-five tiles for later ticks.
TEST_F(AreaDownloadEngineTest, FirstTickWaitsTwoSecondsAndHandsOutOneTileToEachFreeSlot)
{
    AreaDownloadEngine engine;
    auto list = tileRow(40);
    ASSERT_TRUE(engine.start(list, 0, true));
    EXPECT_TRUE(fakes.keepAwake->on);
    EXPECT_TRUE(engine.fileTimer().isActive());
    // The long first interval is set by start; the tick by hand below replaces it with the regular
    // one.
    EXPECT_EQ(engine.fileTimer().interval(), AreaDownloadEngine::FirstTickMs);
    EXPECT_FALSE(engine.start(list, 0, true)) << "a second run never starts while one runs";

    engine.exectureDownload();
    EXPECT_EQ(engine.count(), 15);
    EXPECT_EQ(engine.busySlots(), 15);
    EXPECT_EQ(engine.waitingDownload(), 16) << "the 16th pass found every slot busy";
    EXPECT_EQ(engine.fileTimer().interval(), AreaDownloadEngine::TickMs);
    EXPECT_EQ(engine.tileInfo(), QStringLiteral("15/40"));
    // 15 of 40 tiles is 37.5 percent. The bar counts tiles handed out, as no reply has been waited
    // for yet.
    EXPECT_DOUBLE_EQ(engine.valueProgressBar(), 37.5);

    // Attaching the spy this late is fine, since a run with 25 tiles still to hand out cannot have
    // ended. From here on the engine's own timer drives it.
    QSignalSpy ended(&engine, &AreaDownloadEngine::ended);
    ASSERT_TRUE(ended.wait(WaitMs));
    EXPECT_EQ(ended.first().first().value<End>(), End::Finished);
    EXPECT_TRUE(engine.allStored());
    // A resume position equal to the list size means that no tile in the list is left to fetch.
    EXPECT_EQ(engine.resumePosition(), 40);
    EXPECT_FALSE(fakes.keepAwake->on);
    for (const Tile &t : *list)
        EXPECT_TRUE(stored(t)) << keyOf(t).toStdString();
    // Tiles are stored under the normal key, the world imagery asked for ".png".
    EXPECT_EQ(keyOf(list->tileAt(0)), TileKey::make(12, 1500, 2000));
    // The key and the path both put the level first, then 1500, then 2000, the reverse of the
    // order in which Tile takes them. Exactly one request shows that the tile was not fetched
    // twice.
    EXPECT_EQ(
        world.tiles.requestsOf(QStringLiteral("/ArcGIS/rest/services/World_Imagery/MapServer/tile/12/1500/2000.png")),
        1);
}

// Offline, the run still goes through its list but has nothing to store. It is started as a new
// map on purpose: the old chart must survive when no new tile replaces it.
TEST_F(AreaDownloadEngineTest, OfflineRunFetchesNothingEndsUnstoredAndKeepsThePreviousChart)
{
    // Level 3 lies outside the level 12 row, so the run cannot overwrite this entry. If it
    // disappears, the store was emptied.
    const QString previous = TileKey::make(3, 1, 1);
    SQLMapsOffLine::getInstance().addMaps(pictureTile("old"), previous);
    Model::instance().setIsOffline(true);
    // Mobile data is allowed, which takes the Wi-Fi check out of this run.
    SettingObj::getInstance().setDownloadphoneconnection(1);

    AreaDownloadEngine engine;
    auto list = tileRow(100);
    ASSERT_TRUE(engine.start(list, 0, true));
    engine.exectureDownload();
    EXPECT_EQ(engine.count(), 59) << "59 passed over, then a pass that yields";
    EXPECT_EQ(engine.waitingDownload(), 0);
    // Finished says that the list was gone through, not that its tiles are in the store. That is
    // why storedCount, allStored and resumePosition are checked separately.
    EXPECT_EQ(runToEnd(engine), End::Finished);
    EXPECT_EQ(world.tiles.tileRequests(), 0);
    EXPECT_EQ(engine.storedCount(), 0);
    EXPECT_FALSE(engine.allStored());
    // The count had already reached 59 after the first tick, so the resume position cannot simply
    // be the count. It follows the tiles that are stored.
    EXPECT_EQ(engine.resumePosition(), 0) << "nothing is lost to a resume";
    EXPECT_TRUE(SQLMapsOffLine::getInstance().loadMaps(previous).has_value()) << "the old chart stays";
    EXPECT_FALSE(fakes.keepAwake->on);
}

// The same three tiles are downloaded twice, first added to the store and then as a new map. An
// old entry with a foreign key shows whether the store was emptied.
TEST_F(AreaDownloadEngineTest, NewMapEmptiesTheStoreWhenItsFirstTileIsIn)
{
    const QString previous = TileKey::make(3, 1, 1);
    SQLMapsOffLine &store = SQLMapsOffLine::getInstance();
    for (bool newMap : {false, true}) {
        store.addMaps(pictureTile("old"), previous);
        AreaDownloadEngine engine;
        auto list = tileRow(3);
        ASSERT_TRUE(engine.start(list, 0, newMap));
        // Emptying waits for the first new tile, so a run that never gets one does not cost the
        // user the old chart.
        EXPECT_TRUE(store.loadMaps(previous).has_value()) << "nothing cleared at the start";
        EXPECT_EQ(runToEnd(engine), End::Finished);
        // All three tiles must be present in the new map case too. The store is therefore emptied
        // once, before the first tile goes in; doing so for each tile would leave just the last
        // one.
        for (const Tile &t : *list)
            EXPECT_TRUE(stored(t)) << newMap;
        EXPECT_EQ(store.loadMaps(previous).has_value(), !newMap) << "added to, or a new map";
    }
}

// Of the six tiles, positions 0 and 2 are answered normally, 1 fails once, 3 fails each time, 4
// returns text and 5 returns half a picture. The run must end in spite of them.
TEST_F(AreaDownloadEngineTest, FailedTileIsTriedAgainLaterAndOnlyAFewTimes)
{
    // One tile fails its first fetch, another every fetch; one answers something not a picture, one is cut off.
    LoopbackHttpServer server;
    ASSERT_TRUE(server.start());
    // Points the imagery host at this test's own server in place of the one the fixture started,
    // so the handler below sees the tile requests.
    BuildConfig::setValue(QStringLiteral("WORLD_IMAGERY_HOST"), server.baseUrl());
    auto list = tileRow(6);
    const QString onceBroken = pathOf(list->tileAt(1));
    const QString broken = pathOf(list->tileAt(3));
    const QString notPicture = pathOf(list->tileAt(4));
    const QString cutOff = pathOf(list->tileAt(5));
    QHash<QString, int> asked;
    server.setHandler([&](const LoopbackHttpServer::Request &r) {
        const QString path = r.url.path();
        LoopbackHttpServer::Response answer;
        answer.contentType = "image/png";
        answer.body = pictureTile(path.toUtf8());
        // A new entry in the hash starts at 0, so the first request for this path gets a 500 and
        // the second a picture. The counter moves for this one path alone, because the left side
        // of the && fails for the others.
        if ((path == onceBroken && asked[path]++ == 0) || path == broken)
            answer.status = 500;
        if (path == notPicture)
            answer.body = "<html>busy</html>";
        // With no Content-Length and with Connection: close, the body ends where the connection
        // does. HTTP sees a complete 200 answer, so only the picture data can show that half is
        // missing.
        if (path == cutOff)
            answer.rawReply = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n"
                + answer.body.left(answer.body.size() / 2);
        return answer;
    });

    AreaDownloadEngine engine;
    ASSERT_TRUE(engine.start(list, 0, true));
    EXPECT_EQ(runToEnd(engine), End::Finished);
    // One failed try plus one good one.
    EXPECT_EQ(asked.value(onceBroken), 2);
    EXPECT_TRUE(stored(list->tileAt(1))) << "the second try stored it";
    // Requests for the tile that keeps failing are counted from the server's log, since the hash
    // does not count them.
    int brokenAsked = 0;
    for (const auto &r : server.requests())
        brokenAsked += r.url.path() == broken ? 1 : 0;
    EXPECT_EQ(brokenAsked, AreaDownloadEngine::MaxAttempts);
    EXPECT_FALSE(stored(list->tileAt(3)));
    EXPECT_FALSE(stored(list->tileAt(4)));
    EXPECT_FALSE(stored(list->tileAt(5)));
    EXPECT_FALSE(engine.allStored());
    // Positions 0, 1 and 2 made it into the store, position 1 at its second try.
    EXPECT_EQ(engine.storedCount(), 3);
    EXPECT_EQ(engine.resumePosition(), 3) << "the first tile in list order not stored";
}

// Stopping ends the run at once but does not cancel the fetches already handed out. The test then
// resumes from the position that those fetches made possible.
TEST_F(AreaDownloadEngineTest, StopCancelsThePendingTickAndReleasesKeepAwake)
{
    AreaDownloadEngine engine;
    auto list = tileRow(40);
    ASSERT_TRUE(engine.start(list, 0, true));
    engine.exectureDownload();
    ASSERT_TRUE(engine.fileTimer().isActive());
    QSignalSpy ended(&engine, &AreaDownloadEngine::ended);
    engine.stop();
    EXPECT_FALSE(engine.fileTimer().isActive());
    EXPECT_FALSE(engine.isRunning());
    EXPECT_FALSE(fakes.keepAwake->on);
    // The signal is already there without any event loop running in between, so stop emits it
    // directly.
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended.first().first().value<End>(), End::Stopped);
    EXPECT_DOUBLE_EQ(engine.valueProgressBar(), 0);
    // The fetches under way still store their tiles; the count stays where it was.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.storedCount() == 15; }, WaitMs));
    for (qsizetype i = 0; i < 15; ++i)
        EXPECT_TRUE(stored(list->tileAt(i))) << i;
    EXPECT_EQ(engine.count(), 15);
    // Before the fetches came in, the tiles up to 15 were handed out but not yet stored. Now they
    // are, and a resume may skip them.
    EXPECT_EQ(engine.resumePosition(), 15);
    // Late replies must not end the run a second time.
    EXPECT_EQ(ended.count(), 1);

    // A new run may start again once this one ended.
    EXPECT_TRUE(engine.start(list, engine.resumePosition(), false));
    EXPECT_EQ(engine.tileInfo(), QStringLiteral("15/40")) << "where it starts, before its first tick";
    EXPECT_DOUBLE_EQ(engine.valueProgressBar(), 37.5);
    engine.abandon();
    EXPECT_FALSE(fakes.keepAwake->on);
}

// The check is tied to the count passing a multiple of 500, not landing on it, because a tick can
// jump over the exact number. It runs at the start of the tick after that.
TEST_F(AreaDownloadEngineTest, WifiIsCheckedWhenTheCountPassesEachMultipleOf500)
{
    // Offline the slots pass the tiles over, 59 to a tick, so the count passes 500 inside a tick.
    Model::instance().setIsOffline(true);
    auto list = tileRow(1200);
    // For the third row the count goes 59, 118 and so on up to 472 and 531; the next tick checks
    // and ends at 531, within 500 to 559. For the fourth it goes from 700 in six ticks to 1054,
    // within 1000 to 1059.
    const struct {
        qsizetype from;
        qsizetype wifiLostAfter; // ticks with Wi-Fi before the link turns to mobile data
        qsizetype endsBefore; // the count is below this when the run ends
        qsizetype endsFrom;
    } cases[] = {
        {0, 0, 1, 0}, // the first tick checks
        {700, 0, 701, 700}, // a resumed run checks at its first tick too
        {0, 1, 560, 500}, // passed 500 during a tick: the next tick checks
        {700, 1, 1060, 1000},
    };
    for (const auto &c : cases) {
        fakes.network->medium = NetworkMonitor::Medium::WiFi;
        AreaDownloadEngine engine;
        ASSERT_TRUE(engine.start(list, c.from, false));
        QSignalSpy ended(&engine, &AreaDownloadEngine::ended);
        for (qsizetype i = 0; i < c.wifiLostAfter; ++i)
            engine.exectureDownload();
        fakes.network->medium = NetworkMonitor::Medium::Cellular;
        // Forty ticks are more than the list needs, as 1200 tiles at 59 a tick take 21. If the
        // check never fired, the run would end as Finished and fail below instead of looping for
        // ever.
        for (int i = 0; i < 40 && ended.isEmpty(); ++i)
            engine.exectureDownload();
        ASSERT_EQ(ended.count(), 1) << c.from;
        EXPECT_EQ(ended.first().first().value<End>(), End::NoWiFi) << c.from;
        // The upper bound is exclusive and the lower one inclusive, so the first row accepts a
        // count of 0 alone.
        EXPECT_LT(engine.count(), c.endsBefore) << c.from;
        EXPECT_GE(engine.count(), c.endsFrom) << c.from;
        EXPECT_FALSE(fakes.keepAwake->on);
    }

    // With mobile data allowed there is no check.
    SettingObj::getInstance().setDownloadphoneconnection(1);
    AreaDownloadEngine engine;
    ASSERT_TRUE(engine.start(tileRow(10), 0, false));
    EXPECT_EQ(runToEnd(engine), End::Finished);
}

// Renewing the slots lets a run go on when fetches hang. Starting at 990 brings the count past
// 1000 with a single tick.
TEST_F(AreaDownloadEngineTest, SlotsAreRenewedWhenTheCountPassesEachMultipleOf1000)
{
    // Every fetch hangs: the slots stay busy until they are replaced.
    LoopbackHttpServer server;
    ASSERT_TRUE(server.start());
    BuildConfig::setValue(QStringLiteral("WORLD_IMAGERY_HOST"), server.baseUrl());
    server.setHandler([](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Response r;
        r.noReply = true;
        return r;
    });
    AreaDownloadEngine engine;
    ASSERT_TRUE(engine.start(tileRow(1100), 990, false));
    engine.exectureDownload();
    EXPECT_EQ(engine.count(), 1005) << "fifteen from 990";
    EXPECT_EQ(engine.busySlots(), 15);
    // The count stands at 1005 with all slots busy. Without new slots this tick could not hand out
    // anything.
    engine.exectureDownload();
    EXPECT_EQ(engine.count(), 1020) << "passed 1000: new slots took fifteen more";
    engine.exectureDownload();
    EXPECT_EQ(engine.count(), 1020) << "no renewal before 2000";
    // The hanging fetches never free their slots, so the run is ended by hand instead of being
    // waited for.
    engine.abandon();
}

// The source is read when a tile is handed out, not when the run starts. The first tick hands out
// 15 tiles, so the change takes effect from position 15.
TEST_F(AreaDownloadEngineTest, MapTypeChosenDuringTheRunIsTheSourceOfTheTilesStillToCome)
{
    AreaDownloadEngine engine;
    auto list = tileRow(30);
    ASSERT_TRUE(engine.start(list, 0, true));
    engine.exectureDownload();
    SettingObj::getInstance().setTypeMap(MapUtils::OCEANMAP);
    EXPECT_EQ(runToEnd(engine), End::Finished);
    const QString imagery = QStringLiteral("/ArcGIS/rest/services/World_Imagery/MapServer/tile/12/1500/%1.png");
    const QString ocean = QStringLiteral("/ArcGIS/rest/services/Ocean_Basemap/MapServer/tile/12/1500/%1.png");
    for (int i = 0; i < 30; ++i) {
        // One request per tile at the expected source also shows that the change did not make the
        // engine fetch the first fifteen again.
        EXPECT_EQ(world.tiles.requestsOf((i < 15 ? imagery : ocean).arg(2000 + i)), 1) << i;
        EXPECT_TRUE(stored(list->tileAt(i))) << "one offline store";
    }
}

// One engine goes through three runs in turn, so this also shows that a finished run leaves it
// ready for the next. Neither an empty nor a null list is refused by start; the reason comes with
// the ended signal.
TEST_F(AreaDownloadEngineTest, EmptyListEndsAtTheFirstTickAndNoListEndsWithItsOwnReason)
{
    AreaDownloadEngine engine;
    ASSERT_TRUE(engine.start(std::make_shared<OrderedTileMap>(), 0, true));
    EXPECT_EQ(runToEnd(engine), End::Finished);
    // With no tiles in the list there is none missing, so this counts as all stored.
    EXPECT_TRUE(engine.allStored());

    ASSERT_TRUE(engine.start(nullptr, 0, true));
    EXPECT_EQ(runToEnd(engine), End::NoList);
    EXPECT_FALSE(fakes.keepAwake->on);

    // A list that grows after the start: the run covers it as it was.
    auto list = tileRow(3);
    ASSERT_TRUE(engine.start(list, 0, true));
    // The fourth tile is inserted after the start and must change neither the total nor the
    // requests. The two runs before fetched nothing, so the 3 requests all belong to this one.
    list->insert(Tile(3000, 1500, 12));
    EXPECT_EQ(runToEnd(engine), End::Finished);
    EXPECT_EQ(engine.tileInfo(), QStringLiteral("3/3"));
    EXPECT_EQ(world.tiles.tileRequests(), 3);
}

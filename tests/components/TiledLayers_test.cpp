/*
 * Checks how the map's tile layers answer a request for a tile and what follows from the answer. A
 * tile asked of the chart layer comes as bytes from a local store or as an address to fetch;
 * online misses also go into the queue in Model::cacheItemDict, which a SaveTilesController run
 * later empties into the cache tables. The chart type in SettingObj and the offline flag in Model
 * steer the choice, so tests set both before asking. The seamark overlay goes past stores and
 * queue straight to its server.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <cmath>
#include <memory>

#include "components/OfflineTiledMapServiceLayer.h"
#include "components/OpenSeaTiledMapServiceLayer.h"
#include "controllers/SaveTilesController.h"
#include "database/DatabaseKey.h"
#include "database/DbConnection.h"
#include "database/PictureTile.h"
#include "database/SQLMapsOffLine.h"
#include "database/SQLMapsOpenSea.h"
#include "database/SQLMapsWorld.h"
#include "database/TileCacheStore.h"
#include "fixtures/LoopbackTileServer.h"
#include "fixtures/WebMapScene.h"
#include "fixtures/WebMercatorTiling.h"
#include "model/Model.h"
#include "platform/device/NetworkClient.h"
#include "platform/device/StoragePaths.h"
#include "platform/webmap/WebMap.h"
#include "utility/MapUtils.h"
#include "utility/SettingObj.h"

namespace {

using WebMapScene::WaitMs;
// The stores write this time as text in their TIME column, so tests compare it with
// QString::number(Now).
constexpr qint64 Now = 1'766'000'000'000;

// What the stores hold, read on a connection of the test's own.
std::optional<QVariant> inspect(const QString &sql)
{
    DbConnection probe(DatabaseKey::rawKeyHex());
    probe.open(StoragePaths::appStorageFile("repos.txt"), [] {});
    return probe.readFirst(sql.toUtf8().constData());
}

// Model, SettingObj and the stores are singletons that outlive a test, so SetUp puts back each
// piece of state these tests read. Each test gets its own server and map.
class TiledLayers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        // Replaces the clock that stamps stored tiles, which makes the TIME column predictable.
        TileCacheStore::clock = [] { return Now; };
        Model::instance().setIsOffline(false);
        Model::instance().cacheItemDict.clear();
        SettingObj::getInstance().setTypeMap(MapUtils::WORLDMAP);
        for (double type :
             {MapUtils::OCEANMAP, MapUtils::BASEMAP, MapUtils::NOAAMAP, MapUtils::WORLDMAP, MapUtils::OPENSEAMAP})
            TileCacheStore::forMapType(type)->clear();
        // The offline chart's tiles lie in a store of their own that the loop above does not
        // clear.
        SQLMapsOffLine::getInstance().deleteAll();
        // Two tiles of 256 pixels each way, so a map centred on the corner shared by four tiles
        // shows exactly those four.
        map.setSize(QSizeF(512, 512));
    }
    void TearDown() override { Model::instance().cacheItemDict.clear(); }

    // A map at level 2 centred where four tiles meet (rows and columns 1 and 2).
    template <class Layer>
    bool show(Layer *layer, const QString &url = {})
    {
        // The spy exists before the layer joins the map, so an update that ends early is still
        // counted. The result is false when no update ends within WaitMs.
        QSignalSpy updated(layer, &TiledMapServiceLayer::updateEnd);
        map.centerAt(QPointF(0, 0), 2);
        map.addLayer(layer);
        if (!url.isEmpty())
            layer->setUrl(url);
        return updated.wait(WaitMs);
    }

    // Declared before the map and so destroyed after it: the map goes while the server still
    // exists.
    LoopbackTileServer server;
    WebMap map;
};

} // namespace

// The tile at level 11, row 760, column 1091 on each source and state.
TEST_F(TiledLayers, EachSourceAnswersFromItsStoreOrTheNetworkAndQueuesMisses)
{
    // This source counts rows from the bottom, so the address carries a flipped row: at level 11
    // there are 2^11 = 2048 rows, and 2047 - 760 = 1287. The queue and the cache key keep the
    // unflipped 760.
    const QString tms = MapUtils::NOAAMAP_URL();
    const double NaN = std::nan("");
    // Which store holds the tile before the layer is asked. InCacheSwapped files it with the
    // column in the row's place, as the OpenStreetMap table does.
    enum Stored { Nothing, InOffline, InCache, InCacheSwapped };
    struct Case {
        const char *name;
        double type;
        bool offline;
        // The address set on the layer. In the NOAA and OpenStreetMap cases it is the imagery
        // address, yet the answer follows the chart type in the settings.
        QString layerUrl;
        Stored stored;
        // The expected address; for a queued tile it is also the key of its queue entry.
        QString answer;
        bool inlineBytes;
        // For OpenStreetMap these are swapped as well: row 760, column 1091 is queued as row 1091,
        // column 760, which gives the key l11r1091c760.
        double queuedRow, queuedCol, queuedType; // NaN row: nothing queued
        QString key;
    };
    const QString world = MapUtils::WORLDMAP_URL();
    // A miss is queued only online and only for a source that is cached or unknown: the offline
    // chart falls back to the default tile, and the ocean chart while offline answers with an
    // address but queues nothing. The unknown address is queued with its type left NaN.
    const Case cases[] = {
        {"offline chart, stored", 99, false, world, InOffline, "data://l11r760c1091", true, NaN, NaN, NaN, {}},
        {"offline chart, missing, online",
         99,
         false,
         world,
         Nothing,
         TiledMapServiceLayer::defaultTileAddress(),
         false,
         NaN,
         NaN,
         NaN,
         {}},
        {"offline chart, missing, offline",
         99,
         true,
         MapUtils::offlineLayerURL(),
         Nothing,
         TiledMapServiceLayer::defaultTileAddress(),
         false,
         NaN,
         NaN,
         NaN,
         {}},
        {"NOAA, missing", 2, false, world, Nothing, tms + "/11/1091/1287.png", false, 760, 1091, 2, "l11r760c1091"},
        {"NOAA, cached", 2, false, world, InCache, "data://l11r760c1091", true, NaN, NaN, NaN, {}},
        {"imagery, missing", 5, false, world, Nothing, world + "/tile/11/760/1091", false, 760, 1091, 5,
         "l11r760c1091"},
        {"topographic, missing", 1, false, MapUtils::BASEMAP_URL(), Nothing,
         MapUtils::BASEMAP_URL() + "/tile/11/760/1091", false, 760, 1091, 1, "l11r760c1091"},
        {"ocean, cached", 0, false, MapUtils::OCEANMAP_URL(), InCache, "data://l11r760c1091", true, NaN, NaN, NaN, {}},
        {"OpenStreetMap, missing", 8, false, world, Nothing, MapUtils::OPENSEAMAP_URL() + "11/1091/760.png", false,
         1091, 760, 8, "l11r1091c760"},
        {"OpenStreetMap, cached under its swapped key",
         8,
         false,
         world,
         InCacheSwapped,
         "data://l11r760c1091",
         true,
         NaN,
         NaN,
         NaN,
         {}},
        {"ocean while offline",
         0,
         true,
         MapUtils::offlineLayerURL(),
         Nothing,
         MapUtils::offlineLayerURL() + "/tile/11/760/1091",
         false,
         NaN,
         NaN,
         NaN,
         {}},
        {"an address of no known service", 25, false, server.baseUrl() + "/Other/MapServer", Nothing,
         server.baseUrl() + "/Other/MapServer/tile/11/760/1091", false, 760, 1091, NaN, "l11r760c1091"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SettingObj::getInstance().setTypeMap(c.type);
        Model::instance().setIsOffline(c.offline);
        Model::instance().cacheItemDict.clear();
        // Made from the case's name, so the comparison below ties the inline bytes to the tile
        // stored for this case.
        const QByteArray bytes = pictureTile(c.name);
        if (c.stored == InOffline)
            SQLMapsOffLine::getInstance().addMaps(bytes, "l11r760c1091");
        if (c.stored == InCache)
            TileCacheStore::forMapType(c.type)->addMaps(bytes, "l11r760c1091");
        if (c.stored == InCacheSwapped)
            SQLMapsOpenSea::getInstance().addMaps(bytes, "l11r1091c760");

        OfflineTiledMapServiceLayer layer;
        layer.setUrl(c.layerUrl);
        const TileRequest answer = layer.getTileURL(11, 760, 1091);
        EXPECT_EQ(answer.url, c.answer);
        // An answer from the network carries an address only; its data must be empty.
        EXPECT_EQ(answer.data, c.inlineBytes ? bytes : QByteArray());

        QMap<QString, CacheItem> &queue = Model::instance().cacheItemDict;
        if (std::isnan(c.queuedRow)) {
            EXPECT_TRUE(queue.isEmpty());
        } else {
            // Checked before the lookup, because value() gives a default item for an absent key
            // and the checks after it would then fail with less to go on.
            ASSERT_EQ(queue.size(), 1);
            const CacheItem item = queue.value(c.answer);
            EXPECT_EQ(item.urlRequest.url().toString(), c.answer);
            EXPECT_EQ(item.level, 11);
            EXPECT_EQ(item.row, c.queuedRow);
            EXPECT_EQ(item.col, c.queuedCol);
            // NaN is unequal even to itself, so the two are first compared by whether they are NaN
            // and by value only when they are numbers.
            EXPECT_EQ(std::isnan(item.typeMap), std::isnan(c.queuedType));
            if (!std::isnan(c.queuedType)) {
                EXPECT_EQ(item.typeMap, c.queuedType);
            }
            EXPECT_EQ(item.path(), c.key);
        }
        // Both stores are emptied after each case, or a tile held for one would turn the next
        // case's miss into a hit.
        SQLMapsOffLine::getInstance().deleteAll();
        // Not every type in the table has a cache store, hence the null check.
        if (TileCacheStore *store = TileCacheStore::forMapType(c.type))
            store->clear();
    }
}

// The queue is keyed by address, so a second request for the same tile, even from another layer,
// must leave the first entry as it is. Changing that entry's type to 24 in between shows whether
// it was overwritten.
TEST_F(TiledLayers, ATileAskedForAgainIsQueuedOnce)
{
    SettingObj::getInstance().setTypeMap(MapUtils::EUROPEMAP);
    OfflineTiledMapServiceLayer one;
    OfflineTiledMapServiceLayer other; // another screen's: the queue is shared
    one.getTileURL(11, 760, 1091);
    Model::instance().cacheItemDict.first().typeMap = 24; // an entry already there stays unchanged
    other.getTileURL(11, 760, 1091);
    one.getTileURL(11, 760, 1090);
    // One entry for column 1091, asked for twice, and one for its neighbour 1090.
    ASSERT_EQ(Model::instance().cacheItemDict.size(), 2);
    EXPECT_EQ(Model::instance().cacheItemDict.value(MapUtils::tileAddress(20, 11, 760, 1091)).typeMap, 24);
}

// A cache that cannot be read answers as a miss: the tile comes from the network.
TEST_F(TiledLayers, ALookupThatFailsIsAMiss)
{
    DbConnection probe(DatabaseKey::rawKeyHex());
    probe.open(StoragePaths::appStorageFile("repos.txt"), [] {});
    // The tile is stored first, so a working lookup would hit; only the failed read after the drop
    // can make this a miss.
    TileCacheStore::forMapType(MapUtils::MEDITERRANEOMAP)->addMaps(pictureTile("held"), "l11r760c1091");
    probe.write("DROP TABLE SQLMAPSMEDITERRANEO");
    SettingObj::getInstance().setTypeMap(MapUtils::MEDITERRANEOMAP);
    OfflineTiledMapServiceLayer layer;
    EXPECT_EQ(layer.getTileURL(11, 760, 1091).url, MapUtils::tileAddress(24, 11, 760, 1091));
    // The failed lookup queues the tile just as an ordinary miss does.
    EXPECT_EQ(Model::instance().cacheItemDict.size(), 1);
    // The table is put back for whatever uses this store next. Only EXPECT checks stand between
    // the drop and this line, so a failed check does not skip it.
    probe.write("CREATE TABLE SQLMAPSMEDITERRANEO ( TIME TEXT,  FILE BLOB NOT NULL,  CID TEXT PRIMARY KEY   )");
}

TEST_F(TiledLayers, StringContainsIgnoresCase)
{
    // The text is searched for the pattern and not the other way round: World_Topo does not
    // contain the longer World_Topo_Map.
    const struct {
        const char *text, *pattern;
        bool contains;
    } cases[] = {
        {"http://x/ArcGIS/rest/services/Ocean_Basemap/MapServer", "ocean_basemap", true},
        {"http://x/WORLD_IMAGERY/MapServer", "World_Imagery", true},
        {"http://x/World_Topo/MapServer", "World_Topo_Map", false},
        {"", "a", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OfflineTiledMapServiceLayer::StringContains(c.text, c.pattern), c.contains) << c.text;
}

// Hits drawn inline from the encrypted cache, misses from the server; after
// the update the caching run puts the misses into the cache at the current time.
TEST_F(TiledLayers, MissesFetchedForDisplayAreCachedAfterTheUpdate)
{
    // One of the four visible tiles is held, which leaves three to come from the server.
    const QByteArray held = pictureTile("held");
    SQLMapsWorld::getInstance().addMaps(held, "l2r1c1");
    auto *layer = new OfflineTiledMapServiceLayer;
    ASSERT_TRUE(show(layer, MapUtils::WORLDMAP_URL()));
    const QString tiles = "/ArcGIS/rest/services/World_Imagery/MapServer/tile/2/";
    EXPECT_EQ(server.tileRequests(), 3);
    EXPECT_EQ(server.requestsOf(tiles + "1/1"), 0);
    for (int row : {1, 2})
        for (int col : {1, 2})
            EXPECT_TRUE(layer->hasPicture(2, row, col)) << row << col;
    EXPECT_EQ(Model::instance().cacheItemDict.size(), 3);

    SaveTilesController run(NetworkClient::shared());
    QSignalSpy finished(&run, &SaveTilesController::finished);
    run.saveTiles();
    // saveTiles() empties the queue and sets the state to busy before it returns; the fetches
    // themselves end later, in the event loop.
    EXPECT_TRUE(Model::instance().cacheItemDict.isEmpty());
    EXPECT_EQ(Model::instance().settingsState(), "busy");
    ASSERT_TRUE(finished.wait(WaitMs));
    EXPECT_EQ(Model::instance().settingsState(), "normal");
    // Three requests for display and three for the cache.
    EXPECT_EQ(server.tileRequests(), 6); // each miss fetched again, for the cache
    for (const auto &request : server.requests())
        EXPECT_TRUE(request.headers.value("user-agent").startsWith("TidewiseCorvale/")) << request.target.data();
    for (const char *key : {"l2r1c2", "l2r2c1", "l2r2c2"}) {
        // The address is rebuilt from the key by position: in l2r1c2 character 3 is the row and
        // character 5 the column, giving tiles + "1/2". This holds only while level and row have
        // one digit.
        const QString path = tiles + QString(key).mid(3, 1) + "/" + QString(key).mid(5);
        EXPECT_EQ(SQLMapsWorld::getInstance().loadMaps(key), LoopbackTileServer::tileBytes(path)) << key;
        EXPECT_EQ(inspect(QString("SELECT TIME FROM MAPSWORLD WHERE CID = '%1'").arg(key))->toString(),
                  QString::number(Now));
    }

    // Asked again, every tile comes from the cache: nothing reaches the server.
    server.clearRequests();
    // A new spy, since the one in show() ended with that call and this update has to be awaited
    // separately.
    QSignalSpy updated(layer, &TiledMapServiceLayer::updateEnd);
    layer->refresh();
    ASSERT_TRUE(updated.wait(WaitMs));
    EXPECT_EQ(server.tileRequests(), 0);
    EXPECT_TRUE(Model::instance().cacheItemDict.isEmpty());
    EXPECT_TRUE(layer->hasPicture(2, 2, 2));
}

// Three of the four tiles get a bad reply of a different kind, and only row 2, column 2 is good.
// The display and the caching run both meet these replies, and neither may leave a bad tile in the
// table.
TEST_F(TiledLayers, RepliesThatAreNoPictureAreNeverCachedAndAskedForAgain)
{
    const QString tiles = "/ArcGIS/rest/services/World_Imagery/MapServer/tile/2/";
    server.setReply(tiles + "1/1", LoopbackTileServer::Reply::NotImage);
    server.setReply(tiles + "1/2", LoopbackTileServer::Reply::Truncated);
    server.setReply(tiles + "2/1", LoopbackTileServer::Reply::Failing);
    auto *layer = new OfflineTiledMapServiceLayer;
    ASSERT_TRUE(show(layer, MapUtils::WORLDMAP_URL()));
    EXPECT_FALSE(layer->hasPicture(2, 1, 1));

    SaveTilesController run(NetworkClient::shared());
    QSignalSpy finished(&run, &SaveTilesController::finished);
    run.saveTiles();
    ASSERT_TRUE(finished.wait(WaitMs));
    EXPECT_EQ(inspect("SELECT COUNT(*) FROM MAPSWORLD")->toInt(), 1);
    EXPECT_TRUE(SQLMapsWorld::getInstance().loadMaps("l2r2c2").has_value());

    // The three are misses again, so the layer queues them anew.
    QSignalSpy updated(layer, &TiledMapServiceLayer::updateEnd);
    // The run emptied the queue, so the three entries counted below are new ones; the fourth tile
    // now comes from the cache.
    layer->refresh();
    ASSERT_TRUE(updated.wait(WaitMs));
    EXPECT_EQ(Model::instance().cacheItemDict.size(), 3);
}

TEST_F(TiledLayers, TheOfflineChartShowsStoredTilesOrTheDefaultTileAndAsksNoServer)
{
    const QColor stored(10, 120, 200);
    // Row 1, column 1 is the upper left of the four visible tiles; the other three are left
    // unstored.
    SQLMapsOffLine::getInstance().addMaps(WebMercatorTiling::pngTile(stored), "l2r1c1");
    SettingObj::getInstance().setTypeMap(MapUtils::OFFLINE);
    Model::instance().setIsOffline(true);
    // Written before the layer is shown, so that the tiling is at hand locally while offline.
    ASSERT_TRUE(WebMapScene::writeStoredDescription("mapserver", WebMercatorTiling::descriptionJson()));
    auto *layer = new OfflineTiledMapServiceLayer;
    ASSERT_TRUE(show(layer, MapUtils::offlineLayerURL()));
    EXPECT_EQ(server.tileRequests(), 0);
    EXPECT_TRUE(Model::instance().cacheItemDict.isEmpty());
    const QImage image = WebMapScene::render(map);
    // Pixel 128,128 is the middle of the upper left tile, which covers 0 to 255 each way.
    EXPECT_TRUE(WebMapScene::sameColor(image.pixel(128, 128), stored));
    const QImage none = TiledMapServiceLayer::defaultTilePicture(256, 256);
    // Pixel 383,383 lies in the lower right tile, 383 - 256 = 127 pixels in, next to the middle of
    // the default picture it is compared with.
    EXPECT_TRUE(WebMapScene::sameColor(image.pixel(383, 383), none.pixel(128, 128)));
}

// Online or offline, on any chart: seamarks come from their server, with no
// description to read, and nothing is looked up or queued.
TEST_F(TiledLayers, TheSeamarkOverlayAlwaysAsksItsServer)
{
    for (const bool offline : {false, true})
        for (const double type : {MapUtils::OFFLINE, MapUtils::WORLDMAP}) {
            Model::instance().setIsOffline(offline);
            SettingObj::getInstance().setTypeMap(type);
            OpenSeaTiledMapServiceLayer overlay;
            // The column comes before the row in this address, so row 760, column 1091 ends in
            // 1091/760.png.
            EXPECT_EQ(overlay.getTileURL(11, 760, 1091).url, server.baseUrl() + "/seamark/11/1091/760.png");
            EXPECT_TRUE(overlay.getTileURL(11, 760, 1091).data.isEmpty());
        }
    EXPECT_TRUE(Model::instance().cacheItemDict.isEmpty());

    ASSERT_TRUE(WebMapScene::frame(map, QPointF(0, 0), 2));
    // Drops anything asked for while the map was framed, so the counts below belong to the overlay
    // alone.
    server.clearRequests();
    auto *overlay = new OpenSeaTiledMapServiceLayer;
    EXPECT_TRUE(overlay->isLoaded());
    QSignalSpy updated(overlay, &TiledMapServiceLayer::updateEnd);
    map.addLayer(overlay);
    ASSERT_TRUE(updated.wait(WaitMs));
    EXPECT_EQ(server.requestsOf("/seamark/2/1/1.png"), 1);
    EXPECT_EQ(server.tileRequests(), 4);
    EXPECT_EQ(server.descriptionRequests(), 0);
    EXPECT_TRUE(overlay->hasPicture(2, 2, 1));
    EXPECT_TRUE(Model::instance().cacheItemDict.isEmpty());
}

// As a map frame places them: the base bound to the shared layer address,
// the overlay above it.
TEST_F(TiledLayers, BothLayersArePlacedFromQml)
{
    // Set before the component is created, because the layer's url binding reads it then.
    Model::instance().setLayerURL(MapUtils::WORLDMAP_URL());
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import Corvale\nimport Corvale.WebMap\n"
                      "WebMap { width: 512; height: 512; level: 2\n"
                      "  OfflineTiledMapServiceLayer { objectName: 'layerTiled'; url: Model.layerURL }\n"
                      "  OpenSeaTiledMapServiceLayer { objectName: 'OpenSeaMarker' } }",
                      QUrl());
    // create() hands the object to its caller, so the pointer deletes the whole map at the end of
    // the test.
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto *base = root->findChild<OfflineTiledMapServiceLayer *>("layerTiled");
    ASSERT_TRUE(base && root->findChild<OpenSeaTiledMapServiceLayer *>("OpenSeaMarker"));
    // Attached only after creation, so the test relies on the update ending later, once wait()
    // runs the event loop.
    QSignalSpy updated(base, &TiledMapServiceLayer::updateEnd);
    ASSERT_TRUE(updated.wait(WaitMs));
    EXPECT_EQ(base->url(), MapUtils::WORLDMAP_URL());
    // All four base tiles are misses, as SetUp cleared the imagery store; the overlay's tiles add
    // nothing to the queue.
    EXPECT_EQ(Model::instance().cacheItemDict.size(), 4);
    // Only the base layer's update is awaited, so the overlay is checked for having asked at all,
    // not for an exact count.
    EXPECT_GT(server.requestsOf("/seamark/2/1/1.png"), 0);
}

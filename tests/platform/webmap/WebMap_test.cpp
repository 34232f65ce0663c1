/*
 * Drives a 512 by 512 map and its tiled layers through loading, tile drawing, panning, zooming,
 * gestures and caching, and checks the outcome by signals, counters and pixel colours. A layer
 * gets its description from a loopback server, from app storage or from code; the map takes its
 * frame from it, the layer asks for the tiles in view, and updateEnd marks the view as settled.
 * Tile colours are computed from level, row and column, so a rendered pixel shows which tile was
 * drawn there. Signal spies are set up before the step that triggers them, because work continues
 * in the event loop after a call returns. The picture cache and the upload counter are shared by
 * the whole process, so tests compare differences or restore what they changed.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <cmath>
#include <limits>

#include "fixtures/LoopbackHttpServer.h"
#include "fixtures/WebMapScene.h"
#include "fixtures/WebMercatorTiling.h"
#include "platform/webmap/TextureCache.h"
#include "platform/webmap/TileImageCache.h"
#include "platform/webmap/TiledMapServiceLayer.h"
#include "platform/webmap/WebMap.h"

namespace {

const QString ServicePath = QStringLiteral("/ArcGIS/rest/services/Ocean_Basemap/MapServer");

// Only the parity of row and column counts, which is enough to tell the four tiles around a corner
// apart. On level 2 the hues are 350 for r1c1, 170 for r1c2, 260 for r2c1 and 80 for r2c2. Tiles
// two rows or two columns apart share a colour, so a pixel check cannot tell those from each
// other.
QColor tileColor(int level, int row, int col)
{
    return QColor::fromHsv((level * 40 + (row % 2) * 90 + (col % 2) * 180) % 360, 200, 220);
}

// Serves descriptions and tiles; a tile's colour tells its level, row and column.
struct TileService {
    LoopbackHttpServer server;
    int levels = 17;
    // Looked up at each request, so a test may replace it, or change levels, after the server has
    // started. A replacement that wraps the old function must copy it first, or it would call
    // itself.
    std::function<LoopbackHttpServer::Response(int level, int row, int col)> tile = [](int level, int row, int col) {
        LoopbackHttpServer::Response r;
        r.contentType = "image/png";
        r.body = WebMercatorTiling::pngTile(tileColor(level, row, col));
        return r;
    };

    TileService()
    {
        server.start();
        server.setHandler([this](const LoopbackHttpServer::Request &request) {
            const QString path = request.url.path();
            const QStringList parts = path.split('/');
            // The last three path segments are level, row and column: ".../tile/2/1/3" asks for
            // level 2, row 1, column 3. A path without "/tile/" is answered with the description.
            if (path.contains("/tile/") && parts.size() >= 4)
                return tile(parts[parts.size() - 3].toInt(), parts[parts.size() - 2].toInt(), parts.last().toInt());
            LoopbackHttpServer::Response r;
            r.contentType = "application/json";
            r.body = WebMercatorTiling::descriptionJson(levels);
            return r;
        });
    }
    QString url() const { return server.baseUrl() + ServicePath; }
    int tileRequests() const
    {
        return int(std::count_if(server.requests().begin(), server.requests().end(),
                                 [](const auto &r) { return r.url.path().contains("/tile/"); }));
    }
};

// Tiles answered inline from memory, as a cache-backed layer answers them.
class InlineLayer : public TiledMapServiceLayer
{
public:
    // Grows with each getTileURL call, in call order. Tests clear it before a step to see what
    // that step alone asked for.
    QList<TileId> asked;
    // Invalid by default, which selects the colour computed from the tile's position. Setting it
    // affects only later requests; pictures already held keep their colour until refresh drops
    // them.
    QColor fixed;
    TileRequest getTileURL(int level, int row, int col) override
    {
        asked.append({level, row, col});
        const QColor c = fixed.isValid() ? fixed : tileColor(level, row, col);
        // The name depends on level, row and column but not on the colour, so two different
        // pictures can carry the same name. The refresh test relies on this.
        return TileRequest(QStringLiteral("data://l%1r%2c%3").arg(level).arg(row).arg(col),
                           WebMercatorTiling::pngTile(c));
    }
};

using WebMapScene::render;
using WebMapScene::sameColor;
using WebMapScene::WaitMs;

// ASSERT_TRUE returns from the enclosing function and so needs one that returns void. A failure
// here ends this helper only; the calling test runs on.
void writeStoredDescription(const QString &name, const QByteArray &json)
{
    ASSERT_TRUE(WebMapScene::writeStoredDescription(name, json));
}

class WebMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With 256 pixel tiles this view is exactly two tiles wide and high, so a centre on a tile
        // corner shows four tiles and no cut ones.
        map.setSize(QSizeF(512, 512));
        writeStoredDescription("mapserver", WebMercatorTiling::descriptionJson());
    }
    // A map on level 2 centred where four tiles meet, with the layer's tiles drawn.
    template <typename Layer>
    Layer *start(Layer *layer)
    {
        QSignalSpy updated(layer, &TiledMapServiceLayer::updateEnd);
        map.centerAt(QPointF(0, 0), 2);
        map.addLayer(layer);
        layer->setUrl("app-storage:/mapserver");
        // EXPECT instead of ASSERT, because a function that returns a value cannot hold an ASSERT.
        // A timeout is recorded as a failure and the layer is still returned.
        EXPECT_TRUE(updated.wait(WaitMs));
        return layer;
    }
    InlineLayer *startInline() { return start(new InlineLayer); }
    WebMap map;
};

} // namespace

TEST_F(WebMapTest, DescriptionFromTheServiceMakesTheFrameAndClampsTheLevel)
{
    TileService service;
    auto *layer = new TiledMapServiceLayer;
    QSignalSpy loaded(&map, &WebMap::loaded);
    // Set before any description is known, so 20 is accepted for now. The 17 levels of the service
    // run from 0 to 16, and loading must pull the level down to 16.
    map.setLevel(20);
    map.addLayer(layer);
    layer->setUrl(service.url());
    ASSERT_TRUE(loaded.wait(WaitMs));
    EXPECT_TRUE(map.isLoaded());
    EXPECT_EQ(map.wkid(), 102100);
    EXPECT_EQ(map.level(), 16);
    const auto &first = service.server.requests().first();
    EXPECT_EQ(first.url.path(), ServicePath);
    EXPECT_EQ(QUrlQuery(first.url).queryItemValue("f"), "json");

    // A description with fewer levels pulls the level down; the map stays loaded once.
    service.levels = 11;
    QSignalSpy layerLoaded(layer, &TiledMapServiceLayer::load);
    layer->setUrl(service.url() + "/");
    ASSERT_TRUE(layerLoaded.wait(WaitMs));
    EXPECT_EQ(map.level(), 10);
    EXPECT_EQ(map.maxLevel(), 10);
    EXPECT_EQ(loaded.count(), 1);
}

TEST_F(WebMapTest, StoredDescriptionLoadsAndPathsOutOfAppStorageAreRefused)
{
    auto *layer = new TiledMapServiceLayer;
    map.addLayer(layer);
    QSignalSpy errors(layer, &TiledMapServiceLayer::loadError);
    QSignalSpy faults(layer, &TiledMapServiceLayer::fault);
    QSignalSpy loads(layer, &TiledMapServiceLayer::load);
    // The file really is written outside the storage folder, so the first address below has to be
    // refused for its path and not for a missing file.
    writeStoredDescription("../outside", WebMercatorTiling::descriptionJson());
    for (const char *url : {"app-storage:/../outside", "app-storage:/sub/mapserver", "app-storage:/..",
                            "app-storage:/a\\b", "app-storage:/"}) {
        layer->setUrl(url);
        // wait counts only signals sent after it starts. The error must therefore arrive from the
        // event loop, not from within setUrl.
        ASSERT_TRUE(errors.wait(WaitMs)) << url;
        EXPECT_TRUE(errors.takeLast().first().toString().contains("Refused")) << url;
    }
    EXPECT_EQ(faults.count(), 0);
    EXPECT_EQ(loads.count(), 0);

    layer->setUrl("app-storage:/missing");
    ASSERT_TRUE(errors.wait(WaitMs));
    // A missing file counts as a failed request and raises fault as well as loadError, while the
    // refused addresses above raised loadError alone.
    EXPECT_EQ(faults.count(), 1);

    QSignalSpy mapLoaded(&map, &WebMap::loaded);
    layer->setUrl("app-storage:/mapserver");
    ASSERT_TRUE(mapLoaded.wait(WaitMs));
    EXPECT_EQ(loads.count(), 1);
    EXPECT_TRUE(layer->isLoaded());
}

TEST_F(WebMapTest, FailedDescriptionsSignalAndALaterOneStillLoadsTheMap)
{
    // The last path segment picks the failure: an error status, a body that is no description, a
    // request left open, or a body over the size limit. Other paths get a good description.
    TileService service;
    service.server.setHandler([](const LoopbackHttpServer::Request &request) {
        LoopbackHttpServer::Response r;
        if (request.url.path().endsWith("/broken"))
            r.status = 500;
        else if (request.url.path().endsWith("/garbage"))
            r.body = "<html>not a description</html>";
        else if (request.url.path().endsWith("/silent"))
            r.noReply = true;
        else if (request.url.path().endsWith("/huge"))
            r.body = WebMercatorTiling::descriptionJson() + QByteArray(TiledMapServiceLayer::MaxDescriptionBytes, ' ');
        else
            r.body = WebMercatorTiling::descriptionJson();
        return r;
    });
    auto *layer = new TiledMapServiceLayer;
    map.addLayer(layer);
    QSignalSpy errors(layer, &TiledMapServiceLayer::loadError);
    QSignalSpy faults(layer, &TiledMapServiceLayer::fault);
    QSignalSpy mapLoaded(&map, &WebMap::loaded);

    layer->setUrl(service.server.baseUrl() + "/broken");
    ASSERT_TRUE(errors.wait(WaitMs));
    EXPECT_EQ(faults.count(), 1);
    layer->setUrl(service.server.baseUrl() + "/garbage");
    ASSERT_TRUE(errors.wait(WaitMs));
    EXPECT_EQ(faults.count(), 1); // the request worked; its content did not
    // The body is a valid description followed by MaxDescriptionBytes spaces. JSON permits
    // trailing blanks, so only the size check can turn it down, and like the garbage body it
    // raises no fault.
    layer->setUrl(service.server.baseUrl() + "/huge");
    ASSERT_TRUE(errors.wait(WaitMs));
    EXPECT_TRUE(errors.takeLast().first().toString().contains("too large"));
    EXPECT_EQ(faults.count(), 1);
    EXPECT_FALSE(map.isLoaded());

    layer->setUrl(service.server.baseUrl() + "/good");
    ASSERT_TRUE(mapLoaded.wait(WaitMs));
    EXPECT_TRUE(map.isLoaded());

    // A layer discarded while its description is under way reports no failure.
    auto *discarded = new TiledMapServiceLayer;
    QSignalSpy discardedErrors(discarded, &TiledMapServiceLayer::loadError);
    QSignalSpy discardedFaults(discarded, &TiledMapServiceLayer::fault);
    discarded->setUrl(service.server.baseUrl() + "/silent");
    // Runs the event loop so the request can get under way before the layer is deleted. The server
    // never answers it, so it is still open at that moment.
    QTest::qWait(50);
    delete discarded;
    EXPECT_EQ(discardedErrors.count(), 0);
    EXPECT_EQ(discardedFaults.count(), 0);
}

TEST_F(WebMapTest, ZoomStopsAtALevelAtTheEndOfInt)
{
    // The description below has just two levels, 0 and the largest int. Zooming in from the upper
    // one by computing level + 1 would overflow, so the step has to stop before that sum.
    constexpr int Top = std::numeric_limits<int>::max();
    writeStoredDescription("edges",
                           R"({"tileInfo":{"rows":256,"cols":256,"origin":{"x":-2e7,"y":2e7},)"
                           R"("lods":[{"level":0,"resolution":1000},{"level":2147483647,"resolution":500}]}})");
    auto *layer = new TiledMapServiceLayer;
    QSignalSpy loaded(&map, &WebMap::loaded);
    map.addLayer(layer);
    layer->setUrl("app-storage:/edges");
    ASSERT_TRUE(loaded.wait(WaitMs));
    map.setLevel(Top);
    ASSERT_EQ(map.level(), Top);
    map.zoomIn();
    EXPECT_EQ(map.level(), Top);
    // Two wheel steps at once, which would take the level two past the end of int if it were added
    // unchecked.
    QWheelEvent wheel(QPointF(256, 256), QPointF(256, 256), {}, QPoint(0, 2 * WebMap::WheelStep), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&map, &wheel);
    EXPECT_EQ(map.level(), Top);
    EXPECT_FALSE(render(map).isNull());
}

TEST_F(WebMapTest, InlineTilesAreDrawnWithoutNetworkAtTheirPlaces)
{
    InlineLayer *layer = startInline();
    // Exactly the four visible tiles: rows 1 and 2 by columns 1 and 2. A margin of tiles asked for
    // in advance would raise this count and break the pan test too.
    EXPECT_EQ(layer->asked.size(), 4);
    EXPECT_EQ(layer->pendingTileCount(), 0);
    const QImage image = render(map);
    // The centre (0, 0) is the corner of tiles r1c1, r1c2, r2c1, r2c2 of level 2.
    EXPECT_TRUE(sameColor(image.pixel(128, 128), tileColor(2, 1, 1)));
    EXPECT_TRUE(sameColor(image.pixel(383, 128), tileColor(2, 1, 2)));
    EXPECT_TRUE(sameColor(image.pixel(128, 383), tileColor(2, 2, 1)));
    EXPECT_TRUE(sameColor(image.pixel(383, 300), tileColor(2, 2, 2)));
}

TEST_F(WebMapTest, PanAsksOnlyForNewTilesAndEndsItsUpdateWhenSettled)
{
    InlineLayer *layer = startInline();
    layer->asked.clear();
    QSignalSpy updated(layer, &TiledMapServiceLayer::updateEnd);
    QSignalSpy extent(&map, &WebMap::extentChanged);
    // The resolution is map units per pixel, so 256 times it is one tile's width. The view moves
    // from columns 1 and 2 to columns 2 and 3, which leaves two new tiles, one in each row.
    map.centerAt(QPointF(256 * map.resolution(), 0)); // one tile east
    EXPECT_EQ(extent.count(), 1);
    ASSERT_TRUE(updated.wait(WaitMs));
    ASSERT_EQ(layer->asked.size(), 2);
    for (const auto &id : layer->asked)
        EXPECT_EQ(id.col, 3);
    // Back again: those pictures are still held, so nothing is asked.
    layer->asked.clear();
    map.centerAt(QPointF(0, 0));
    // updateEnd comes even when the new view is filled from held pictures, so code waiting for it
    // does not hang on a view that needs no request.
    ASSERT_TRUE(updated.wait(WaitMs));
    EXPECT_TRUE(layer->asked.isEmpty());
}

TEST_F(WebMapTest, RefreshAndUrlChangeDropTheLayersPictures)
{
    InlineLayer *layer = startInline();
    ASSERT_TRUE(layer->hasPicture(2, 1, 1));
    layer->asked.clear();
    layer->fixed = Qt::red; // the same names now stand for other pictures
    QSignalSpy updated(layer, &TiledMapServiceLayer::updateEnd);
    layer->refresh();
    // Checked before the event loop runs: refresh drops the old pictures and asks for the four
    // tiles at once, but the new pictures are held only later.
    EXPECT_FALSE(layer->hasPicture(2, 1, 1));
    EXPECT_EQ(layer->asked.size(), 4);
    ASSERT_TRUE(updated.wait(WaitMs));
    EXPECT_TRUE(sameColor(render(map).pixel(128, 128), Qt::red));

    writeStoredDescription("other", WebMercatorTiling::descriptionJson());
    layer->setUrl("app-storage:/other");
    // The old pictures go as soon as the address changes, before the new description has been
    // read, so tiles of the former source cannot be shown under the new one.
    EXPECT_FALSE(layer->hasPicture(2, 1, 1));
    ASSERT_TRUE(updated.wait(WaitMs));
    EXPECT_TRUE(layer->hasPicture(2, 1, 1));
}

TEST_F(WebMapTest, AFailedTileStaysEmptyWithoutFault)
{
    TileService service;
    const auto good = service.tile;
    service.tile = [good](int level, int row, int col) {
        if (row == 1 && col == 1) {
            LoopbackHttpServer::Response r;
            r.status = 404;
            return r;
        }
        LoopbackHttpServer::Response r = good(level, row, col);
        // A picture that a decoder would take, trailed by more than any tile holds.
        if (row == 1 && col == 2)
            r.body += QByteArray(TiledMapServiceLayer::MaxTileBytes, ' ');
        return r;
    };
    auto *layer = new TiledMapServiceLayer;
    QSignalSpy faults(layer, &TiledMapServiceLayer::fault);
    QSignalSpy updated(layer, &TiledMapServiceLayer::updateEnd);
    map.centerAt(QPointF(0, 0), 2);
    map.addLayer(layer);
    layer->setUrl(service.url());
    // Two of the four tiles fail here, one with a 404 and one for its size. The update still ends,
    // so a failed tile has to count as finished and not as pending.
    ASSERT_TRUE(updated.wait(WaitMs));
    EXPECT_EQ(service.tileRequests(), 4);
    EXPECT_EQ(faults.count(), 0);
    EXPECT_FALSE(layer->hasPicture(2, 1, 1));
    EXPECT_FALSE(layer->hasPicture(2, 1, 2));
    EXPECT_TRUE(layer->hasPicture(2, 2, 2));
    const QImage image = render(map);
    EXPECT_TRUE(sameColor(image.pixel(383, 383), tileColor(2, 2, 2)));
    EXPECT_FALSE(sameColor(image.pixel(128, 128), tileColor(2, 1, 1)));
}

TEST_F(WebMapTest, HeldTilesOfTheLevelLeftStandInWhileTheNewLevelLoads)
{
    // A change between two neighbouring levels, with two pixels and the colours expected there
    // while the tiles of the new level are missing. On going from 2 to 3, pixel 100 lies 156
    // pixels from the centre, or 78 at level 2, within r1c1. On going from 3 to 2, pixel 250 lies
    // 6 pixels from it, or 12 at level 3, within r3c3.
    struct Case {
        int from;
        int to;
        QPoint pixel[2];
        QColor color[2];
    };
    const Case cases[] = {
        // Zoom in: the level-2 tiles stretched.
        {2, 3, {{100, 100}, {400, 400}}, {tileColor(2, 1, 1), tileColor(2, 2, 2)}},
        // Zoom out: the level-3 tiles shrunk into place.
        {3, 2, {{250, 250}, {262, 262}}, {tileColor(3, 3, 3), tileColor(3, 4, 4)}},
    };
    for (const Case &c : cases) {
        TileService service;
        const auto good = service.tile;
        const int slow = c.to;
        service.tile = [good, slow](int level, int row, int col) {
            auto r = good(level, row, col);
            // Requests for the target level stay open, so its tiles remain pending and whatever is
            // drawn has to come from the level just left.
            r.noReply = level == slow;
            return r;
        };
        auto *layer = new TiledMapServiceLayer;
        QSignalSpy updated(layer, &TiledMapServiceLayer::updateEnd);
        map.centerAt(QPointF(0, 0), c.from);
        map.addLayer(layer);
        layer->setUrl(service.url());
        ASSERT_TRUE(updated.wait(WaitMs));
        map.setLevel(c.to);
        EXPECT_GT(layer->pendingTileCount(), 0);
        const QImage image = render(map);
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(sameColor(image.pixel(c.pixel[i]), c.color[i])) << c.from << "->" << c.to << " " << i;
        // The map is reused by the next case, so the layer is taken off it before being deleted,
        // and while its service still exists.
        map.removeLayer(layer);
        delete layer;
    }
}

TEST_F(WebMapTest, LayersDrawInOrderAndHiddenOnesDoNot)
{
    InlineLayer *bottom = startInline();
    bottom->fixed = Qt::red;
    // The red colour applies only to new requests, and the tiles fetched by startInline are still
    // held in their own colours.
    bottom->refresh();
    auto *top = new InlineLayer;
    top->fixed = Qt::blue;
    QSignalSpy updated(top, &TiledMapServiceLayer::updateEnd);
    map.addLayer(top);
    top->setUrl("app-storage:/mapserver");
    ASSERT_TRUE(updated.wait(WaitMs));
    // Only the top layer's updateEnd was waited for. The pause gives the refreshed bottom layer
    // time to get its red pictures, which show once the top one is hidden.
    QTest::qWait(50);
    EXPECT_TRUE(sameColor(render(map).pixel(200, 200), Qt::blue));
    top->setVisible(false);
    EXPECT_TRUE(sameColor(render(map).pixel(200, 200), Qt::red));

    // The logo sits bottom left while visible.
    const QRgb withLogo = render(map).pixel(10, 500);
    map.setLogoVisible(false);
    EXPECT_TRUE(sameColor(render(map).pixel(10, 500), Qt::red));
    EXPECT_FALSE(sameColor(withLogo, Qt::red));
}

// Gestures arrive through a window, as they do on a device.
class WebMapGestureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeStoredDescription("mapserver", WebMercatorTiling::descriptionJson());
        window.resize(512, 512);
        map = new WebMap(window.contentItem());
        map->setSize(QSizeF(512, 512));
        layer = new InlineLayer;
        QSignalSpy updated(layer, &TiledMapServiceLayer::updateEnd);
        map->centerAt(QPointF(0, 0), 5);
        map->addLayer(layer);
        layer->setUrl("app-storage:/mapserver");
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(updated.wait(WaitMs));
    }
    QQuickWindow window;
    WebMap *map = nullptr;
    InlineLayer *layer = nullptr;
};

TEST_F(WebMapGestureTest, TapGivesTheMapPointAndADragNeverTaps)
{
    QSignalSpy taps(map, &WebMap::mapClick);
    // Taken before the click, so that it records where the pixel lay in the map before the tap
    // could have moved anything.
    const QPointF expected = map->toMap(QPointF(300, 100));
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(300, 100));
    ASSERT_EQ(taps.count(), 1);
    const QPointF tapped = taps.first().first().toPointF();
    EXPECT_NEAR(tapped.x(), expected.x(), 1e-6);
    EXPECT_NEAR(tapped.y(), expected.y(), 1e-6);

    QSignalSpy updated(layer, &TiledMapServiceLayer::updateEnd);
    const double resolution = map->resolution();
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(200, 200));
    for (int x = 210; x <= 300; x += 10)
        QTest::mouseMove(&window, QPoint(x, 250));
    EXPECT_TRUE(map->isInteracting());
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(300, 250));
    EXPECT_EQ(taps.count(), 1);
    // The picture follows the pointer 100 pixels right and 50 down, so the centre goes 100 pixels
    // west and 50 north; screen y grows downwards, map y upwards. The whole way from the press
    // point counts, with nothing lost to a drag threshold.
    EXPECT_NEAR(map->center().x(), -100 * resolution, 1e-6);
    EXPECT_NEAR(map->center().y(), 50 * resolution, 1e-6);
    // The update may already have ended by the time the release returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !updated.isEmpty(); }, WaitMs));
}

TEST_F(WebMapGestureTest, WheelAndPinchSettleOnALevel)
{
    const QPointF anchor = map->toMap(QPointF(100, 100));
    // Half of what one level takes. The first event leaves the level at 5 and the second completes
    // the step to 6, so the map has to keep the remainder between events. The map point under the
    // cursor must stay where it was.
    QWheelEvent half(QPointF(100, 100), QPointF(100, 100), {}, QPoint(0, 60), Qt::NoButton, {}, Qt::NoScrollPhase,
                     false);
    QCoreApplication::sendEvent(&window, &half);
    EXPECT_EQ(map->level(), 5);
    QCoreApplication::sendEvent(&window, &half);
    EXPECT_EQ(map->level(), 6);
    const QPointF after = map->toMap(QPointF(100, 100));
    EXPECT_NEAR(after.x(), anchor.x(), 1e-6);
    EXPECT_NEAR(after.y(), anchor.y(), 1e-6);

    static QPointingDevice *touch = QTest::createTouchDevice();
    QSignalSpy taps(map, &WebMap::mapClick);
    // The fingers start 100 pixels apart and end 200 apart. That doubling halves the resolution,
    // which is one level, and on release the map has to land exactly on the resolution of level 7.
    QTest::touchEvent(&window, touch).press(0, QPoint(200, 256)).press(1, QPoint(300, 256));
    QTest::touchEvent(&window, touch).move(0, QPoint(180, 256)).move(1, QPoint(320, 256));
    QTest::touchEvent(&window, touch).move(0, QPoint(150, 256)).move(1, QPoint(350, 256));
    EXPECT_EQ(map->level(), 6); // the level waits for the fingers
    QTest::touchEvent(&window, touch).release(0, QPoint(150, 256)).release(1, QPoint(350, 256));
    EXPECT_EQ(map->level(), 7); // twice the spread: one level in
    EXPECT_DOUBLE_EQ(map->resolution(), map->frame()->lod(7)->resolution);
    EXPECT_EQ(taps.count(), 0);

    map->zoomOut();
    EXPECT_EQ(map->level(), 6);
    map->setLevel(99);
    EXPECT_EQ(map->level(), 16);
}

TEST(WebMapQmlTest, SceneWithATiledLayerLoadsAndFetchesTiles)
{
    TileService service;
    // Declared before the component and the root object, so that it is destroyed after them.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import Corvale.WebMap 1.0\n"
                                     "WebMap { width: 512; height: 512; logoVisible: false\n"
                                     "  TiledMapServiceLayer { objectName: 'base'; url: '%1' } }")
                          .arg(service.url())
                          .toUtf8(),
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto *map = qobject_cast<WebMap *>(root.get());
    auto *layer = root->findChild<TiledMapServiceLayer *>("base");
    ASSERT_TRUE(map && layer);
    // The address was already set while the scene was created. Attaching the spy here is early
    // enough because the network replies are handled only once wait runs the event loop.
    QSignalSpy updated(layer, &TiledMapServiceLayer::updateEnd);
    ASSERT_TRUE(updated.wait(WaitMs));
    EXPECT_TRUE(map->isLoaded());
    EXPECT_EQ(map->layerCount(), 1);
    EXPECT_GT(service.tileRequests(), 0);
    EXPECT_EQ(layer->pendingTileCount(), 0);
}

TEST_F(WebMapTest, UpdateEndComesOnlyForOtherTilesOrALevelOrARefresh)
{
    InlineLayer *layer = startInline();
    QSignalSpy updated(layer, &TiledMapServiceLayer::updateEnd);
    // Half a tile east the view shows three columns; a few pixels more, the same three.
    map.centerAt(QPointF(128 * map.resolution(), 0));
    ASSERT_TRUE(updated.wait(WaitMs));
    updated.clear();
    // The view now spans 125 pixels west to 387 pixels east of the map's origin, still columns 1
    // to 3. The set of tiles is unchanged, so no updateEnd may follow.
    map.centerAt(QPointF(131 * map.resolution(), 0));
    QTest::qWait(50);
    EXPECT_EQ(updated.count(), 0);
    layer->refresh();
    ASSERT_TRUE(updated.wait(WaitMs));
    map.setLevel(3);
    ASSERT_TRUE(updated.wait(WaitMs));
    map.centerAt(QPointF(256 * map.resolution(), 0)); // a column further east
    ASSERT_TRUE(updated.wait(WaitMs));
    EXPECT_EQ(updated.count(), 3);
}

TEST_F(WebMapTest, TheOfflineChartsDefaultTileIsAPictureOfOurOwn)
{
    struct DefaultLayer : TiledMapServiceLayer {
        TileRequest getTileURL(int, int, int) override
        {
            // Gives an address without picture data, so the layer itself has to supply the picture
            // for it.
            return TileRequest(TiledMapServiceLayer::defaultTileAddress());
        }
    };
    auto *layer = start(new DefaultLayer);
    EXPECT_TRUE(layer->hasPicture(2, 1, 1));
    const QImage picture = TiledMapServiceLayer::defaultTilePicture(256, 256);
    ASSERT_EQ(picture.size(), QSize(256, 256));
    // Tile r1c1 starts at the view's top left corner, so the same coordinates address the same
    // pixel in the view and in the picture.
    EXPECT_TRUE(sameColor(render(map).pixel(128, 128), picture.pixel(128, 128)));
}

TEST_F(WebMapTest, AnOverlayTakesItsTilingFromADescriptionMadeInCode)
{
    InlineLayer *base = startInline();
    auto *overlay = new InlineLayer;
    overlay->fixed = Qt::blue;
    QSignalSpy loaded(overlay, &TiledMapServiceLayer::load);
    QSignalSpy updated(overlay, &TiledMapServiceLayer::updateEnd);
    map.addLayer(overlay);
    QString error;
    const auto description = MapServiceDescription::parse(WebMercatorTiling::descriptionJson(), &error);
    ASSERT_TRUE(description) << error.toStdString();
    overlay->setDescription(*description);
    // No wait is needed: setDescription sends load before it returns, unlike setUrl, whose result
    // comes through the event loop. The pictures still arrive later.
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_TRUE(overlay->isLoaded());
    EXPECT_TRUE(overlay->url().isEmpty());
    ASSERT_TRUE(updated.wait(WaitMs));
    EXPECT_EQ(overlay->asked.size(), 4);
    EXPECT_TRUE(sameColor(render(map).pixel(200, 200), Qt::blue));
    // The base layer still gives the frame.
    EXPECT_EQ(map.maxLevel(), 16);
    EXPECT_TRUE(base->hasPicture(2, 1, 1));
}

TEST_F(WebMapTest, AReloadedLayerKeepsTheCentreNoScreenSet)
{
    auto *layer = new InlineLayer;
    QSignalSpy loaded(layer, &TiledMapServiceLayer::load);
    map.addLayer(layer);
    layer->setUrl("app-storage:/mapserver");
    ASSERT_TRUE(loaded.wait(WaitMs));
    EXPECT_EQ(map.center(), QPointF(0, 0)); // the full extent's centre at first

    // The user's drag, as the gestures move the map.
    QQuickWindow window;
    window.resize(512, 512);
    map.setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(200, 200));
    for (int x = 210; x <= 300; x += 10)
        QTest::mouseMove(&window, QPoint(x, 200));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(300, 200));
    // From here on the centre is the user's. The second description must not put it back to the
    // centre of its full extent, as the first one did for an untouched map.
    const QPointF panned = map.center();
    ASSERT_NE(panned, QPointF(0, 0));

    writeStoredDescription("other", WebMercatorTiling::descriptionJson());
    layer->setUrl("app-storage:/other");
    ASSERT_TRUE(loaded.wait(WaitMs));
    EXPECT_EQ(map.center(), panned);
    // The window is local to this test and dies before the map, which belongs to the fixture, so
    // the map leaves the window's scene first.
    map.setParentItem(nullptr);
}

TEST_F(WebMapTest, TileTexturesAreUploadedOnceAndGoWithTheirPictures)
{
    QQuickWindow window;
    window.resize(512, 512);
    map.setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    InlineLayer *layer = startInline();
    render(map);
    EXPECT_EQ(map.tileTextureCount(), 4);
    // The counter covers the whole process, so only its growth between two points says anything
    // about this map.
    const quint64 uploads = TextureCache::uploads();
    // Away one level and back: the held tiles draw from the textures they have.
    QSignalSpy updated(layer, &TiledMapServiceLayer::updateEnd);
    map.setLevel(3);
    ASSERT_TRUE(updated.wait(WaitMs));
    render(map);
    const quint64 afterZoom = TextureCache::uploads();
    EXPECT_EQ(afterZoom - uploads, 4u);
    map.setLevel(2);
    render(map);
    EXPECT_EQ(TextureCache::uploads(), afterZoom);
    // Four textures for each of the two levels. Those of level 3 stay although they are not drawn
    // now, because their pictures are still held.
    EXPECT_EQ(map.tileTextureCount(), 8);

    // Pictures pushed out of the cache take their textures along, and their
    // nodes go before the textures do.
    TileImageCache &cache = TileImageCache::shared();
    const qsizetype bound = cache.maxBytes();
    // Room for two tiles of 256 by 256 pixels at 4 bytes each, 524288 bytes, so six of the eight
    // held pictures must go.
    cache.setMaxBytes(2 * 256 * 256 * 4);
    map.update(); // as the tile whose arrival pushes others out asks
    const QImage squeezed = render(map);
    EXPECT_EQ(map.tileTextureCount(), 2);
    EXPECT_EQ(cache.count(), 2);
    // The cache is shared with other maps in the process, so the squeezed bound must not outlast
    // this step.
    cache.setMaxBytes(bound);
    EXPECT_FALSE(squeezed.isNull());

    // A picture that leaves the cache takes its texture along.
    layer->refresh();
    EXPECT_EQ(TileImageCache::shared().count(), 0);
    render(map);
    EXPECT_EQ(map.tileTextureCount(), 0);
    map.setParentItem(nullptr);
}

TEST(TileImageCacheTest, TheBoundHoldsThreeScreensOfTheLargestMapUpToTheCap)
{
    const QSize tile(256, 256);
    struct Case {
        QSizeF size;
        qsizetype bytes;
    };
    // Tiles per side are rounded up, plus one for those cut at the edges. 1080 by 1920 gives 5 + 1
    // by 8 + 1, or 54 tiles; three screens at 256 KiB a tile make 40.5 MiB. An empty size gets the
    // cap, as nothing is known to fit.
    const Case cases[] = {
        {{1080, 1920}, qsizetype(3) * 6 * 9 * 256 * 256 * 4}, // 5 by 8 tiles plus the cut ones
        {{512, 512}, qsizetype(3) * 3 * 3 * 256 * 256 * 4},
        {{2560, 1600}, TileImageCache::MaxBytes}, // 66 MiB asked, 48 held
        {{}, TileImageCache::MaxBytes},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TileImageCache::boundFor(c.size, tile), c.bytes) << c.size.width();

    TileImageCache cache;
    // Only the addresses are used, as identities of two views. The largest registered view sets
    // the bound, so dropping the phone falls back to the small one.
    int phone = 0, small = 0;
    cache.fitView(&small, QSizeF(512, 512), tile);
    EXPECT_EQ(cache.maxBytes(), TileImageCache::boundFor(QSizeF(512, 512), tile));
    cache.fitView(&phone, QSizeF(1080, 1920), tile);
    EXPECT_EQ(cache.maxBytes(), TileImageCache::boundFor(QSizeF(1080, 1920), tile));
    // Pictures beyond a lowered bound go, and the revision tells it.
    for (int i = 0; i < 60; ++i)
        cache.insert({1, 5, 0, i}, QImage(256, 256, QImage::Format_RGB32));
    const quint64 revision = cache.revision();
    // The 60 pictures take 15 MiB, which fits the phone's 40.5 MiB but not the small view's 6.75
    // MiB. At most 27 can remain, and the oldest have to go first.
    cache.dropView(&phone);
    EXPECT_EQ(cache.maxBytes(), TileImageCache::boundFor(QSizeF(512, 512), tile));
    EXPECT_LE(cache.totalBytes(), cache.maxBytes());
    EXPECT_GT(cache.revision(), revision);
    EXPECT_TRUE(cache.contains({1, 5, 0, 59})); // the newest stay
}

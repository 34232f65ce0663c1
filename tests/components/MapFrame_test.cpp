/*
 * Drives a map frame through the behaviour its host screens rely on: projection, base map choice,
 * connectivity, own-position marker and track, route and waypoint drawing, tap-to-add and panels.
 * The fixture keeps a loopback world, one map and one screen; frame() aims the connectivity probe,
 * builds a frame for a carrier and waits for the answer, so a test starts from a settled online or
 * offline state. Tests then call handlers, emit signals or feed position fixes, and read the
 * results from the frame, the map and the shared singletons. Settings live both in memory and in
 * storage, so a loadSetting() before an expectation checks what was really saved.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>

#include "app/TidewiseCorvaleFX.h"
#include "components/MapFrame.h"
#include "components/MapProjection.h"
#include "components/OfflineTiledMapServiceLayer.h"
#include "components/OpenSeaTiledMapServiceLayer.h"
#include "controllers/NetworkChangeController.h"
#include "database/PictureTile.h"
#include "database/SQLMapsOffLine.h"
#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackHttpServer.h"
#include "fixtures/LoopbackTileServer.h"
#include "fixtures/MapFrameWorld.h"
#include "fixtures/WebMapScene.h"
#include "model/GraphicExt.h"
#include "model/Model.h"
#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "platform/device/FakeLocationSource.h"
#include "platform/webmap/DynamicMapServiceLayer.h"
#include "platform/webmap/GraphicsLayer.h"
#include "platform/webmap/InfoWindow.h"
#include "platform/webmap/PictureMarkerSymbol.h"
#include "platform/webmap/WebMap.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/DistanceConverter.h"
#include "utility/LocaleManager.h"
#include "utility/MapUtils.h"
#include "utility/NewRecordName.h"
#include "utility/NumberText.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/Screen.h"

namespace {

using Carrier = MapFrameOptions::Carrier;
using WebMapScene::WaitMs;

// Looks the wording up by key in the current language, so expectations hold whichever translation
// is loaded.
QString text(const char *key)
{
    return LocaleManager::getInstance().getString(QString::fromLatin1(key));
}

// A waypoint standing at a map point of the spherical projection.
WayPointPtr pointAt(const QString &name, const QPointF &mapPoint)
{
    // The geographic point carries longitude in x and latitude in y, while WayPoint takes latitude
    // first, hence the swapped order below. The result is dereferenced unchecked, so the map point
    // must be finite.
    const QPointF geo = *MapProjection::toGeographic(mapPoint, false);
    return std::make_shared<WayPoint>(name, NumberText::toText(geo.y()), NumberText::toText(geo.x()));
}

// Takes latitude first, as positions are spoken, and swaps them for the projection, which wants
// longitude in x. Latitude must lie strictly between -90 and 90, because the projection answers
// nothing at the poles and the result is dereferenced unchecked.
QPointF spherical(double lat, double lon)
{
    return *MapProjection::toMap({lon, lat}, false);
}

// Compares each axis on its own, so the tolerance is a square and not a circle. Callers pass a
// coarser tolerance, 1e-3 or 1 map unit, for reprojected drawings and for the map centre.
bool near(const QPointF &a, const QPointF &b, double tolerance = 1e-6)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

// Online on the world imagery, on a phone-sized map, settings as at a first
// start, no waypoints or routes, the boat at 45 N 10 E heading north.
class MapFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
        // servers. TearDown still runs.
        ASSERT_TRUE(world.start());
        map.setSize(QSizeF(360, 640));
    }

    void TearDown() override
    {
        EXPECT_TRUE(MapFrameWorld::probesAnswered());
        // A name source set by a test may capture that test's locals by reference. It is dropped
        // here so that it can't be called after those locals are gone.
        NewRecordName::setSource({});
        // The model is a singleton, so tiles queued by one test would otherwise still be waiting
        // in the next.
        Model::instance().cacheItemDict.clear();
    }

    // The carrier's frame on the test's map, once the probe it starts has
    // answered: reachable, or refused (offline).
    MapFrame &frame(Carrier carrier, bool reachable = true)
    {
        // The address must be in place before the frame is made, since the frame starts the probe.
        // The unreachable case points at a loopback port where nothing is expected to listen,
        // which gives a quick refusal instead of a timeout.
        BuildConfig::setValue(QStringLiteral("PROBE_URL"),
                              reachable ? probe.baseUrl() + QStringLiteral("/")
                                        : QStringLiteral("http://127.0.0.1:1/"));
        NetworkChangeController &reachability = NetworkChangeController::getInstance();
        // Both spies are connected before the frame exists, so an early answer can't slip past the
        // wait below.
        QSignalSpy on(&reachability, &NetworkChangeController::MyConnected);
        QSignalSpy off(&reachability, &NetworkChangeController::MyNotConnected);
        m_frame = new MapFrame(screen, MapFrameOptions::forCarrier(carrier));
        m_frame->setMyMap(&map);
        // Either signal ends the wait; which one came is left to the test. EXPECT is used because
        // the ASSERT macros return without a value and so can't stand in a function that returns a
        // reference.
        EXPECT_TRUE(QTest::qWaitFor([&] { return on.count() + off.count() > 0; }, WaitMs));
        return *m_frame;
    }

    // Runs the event loop until the map has loaded or the time is up. The answer is returned so
    // that the caller can stop its own test with ASSERT_TRUE.
    bool mapLoaded()
    {
        return QTest::qWaitFor([this] { return map.isLoaded(); }, WaitMs);
    }

    // Hands a fix straight to the shared ConstVar without going through the position source. By
    // default the boat heads north and stands still, so a test names only what it changes.
    static void fix(double lat, double lon, const QString &heading = QStringLiteral("0"), double speed = 0)
    {
        ConstVar::getInstance().applyFix(&heading, lat, lon, speed);
    }

    // Miles in the degree of latitude from 45 to 46 N on the 10 E meridian. Tests divide by it to
    // turn miles into latitude offsets, so their distances agree with the converter used here.
    static double milesPerDegree() { return DistanceConverter::getInstance().distanceFromPointMiles(45, 10, 46, 10); }

    // The own-position markers drawn on the layer.
    static int ownMarkers(const MapFrame &f, const GraphicsLayer *layer)
    {
        // An own marker is recognised by carrying the very symbol object that currentIcon()
        // returns, so waypoint marks on the same layer aren't counted. Each match adds 1 through
        // the bool.
        int n = 0;
        for (Graphic *g : layer->graphics())
            n += g->symbol() == f.currentIcon();
        return n;
    }

    // The track line's parts are two-point segments: a tail of six positions reads as five parts,
    // each starting where the one before it ended.
    static QList<QList<QPointF>> trackPaths(const MapFrame &f) { return f.trackLine()->geometry().parts(); }

    FakeServices fakes;
    MapFrameWorld world;
    // These references bind to members of world, so they must stay declared after it. Destruction
    // runs in reverse order: the screen goes first, then the map, then the servers and the fakes.
    LoopbackTileServer &tiles = world.tiles;
    LoopbackHttpServer &probe = world.probe;
    WebMap map;
    Screen screen;
    MapFrame *m_frame = nullptr;
};

} // namespace

TEST(MapProjection, KnownPointsBothWaysAndTheCodesDrawnOnTheEllipsoid)
{
    const QPointF lonLat(10, 45);
    // Longitude maps alike in both projections, so x agrees and only y differs: at 45 N the sphere
    // lies 5621521.486 - 5591295.919 = 30225.567 units further north. That gap is what tells the
    // two apart in the tests below.
    const QPointF ellipsoid = *MapProjection::toMap(lonLat, true);
    const QPointF sphere = *MapProjection::toMap(lonLat, false);
    EXPECT_NEAR(ellipsoid.x(), 1113194.908, 1e-3);
    EXPECT_NEAR(ellipsoid.y(), 5591295.919, 1e-3);
    EXPECT_NEAR(sphere.x(), 1113194.908, 1e-3);
    EXPECT_NEAR(sphere.y(), 5621521.486, 1e-3);

    // The unrounded forward point comes back within 1e-9 degrees; the
    // rounded one of the worked example within 1e-8.
    EXPECT_NEAR(MapProjection::toGeographic(ellipsoid, true)->y(), 45, 1e-9);
    EXPECT_NEAR(MapProjection::toGeographic({1113194.908, 5591295.919}, true)->y(), 45, 1e-8);
    EXPECT_NEAR(MapProjection::toGeographic({1113194.908, 5591295.919}, true)->x(), 10, 1e-8);
    EXPECT_NEAR(MapProjection::toGeographic(sphere, false)->y(), 45, 1e-9);
    int steps = 0;
    const double e = MapProjection::eccentricity();
    // The iteration takes exp(-y / semi-major axis) and answers a latitude in radians, so 45
    // degrees comes back as pi/4. The step count is pinned to notice a change in the starting
    // guess or the stopping rule.
    EXPECT_NEAR(MapProjection::pj_phi2(std::exp(-ellipsoid.y() / MapProjection::SemiMajorAxis), e, &steps), M_PI / 4,
                1e-11);
    EXPECT_EQ(steps, 5);
    // The value 1 belongs to y = 0, the equator: exp(0) = 1. The starting guess is already right
    // there, so a single step confirms it.
    EXPECT_EQ(MapProjection::pj_phi2(1, e, &steps), 0);
    EXPECT_EQ(steps, 1);
    // No convergence still answers the last value, after the bound.
    EXPECT_TRUE(std::isfinite(MapProjection::pj_phi2(1e-300, 0.999, &steps)));
    EXPECT_LE(steps, MapProjection::Phi2MaxIterations);

    // Mercator's y runs to infinity at the poles, so exactly 90 and -90 are refused just as NaN
    // is. The answer is an empty optional and not a huge number, in both projections.
    for (const QPointF &bad : {QPointF(NAN, 45), QPointF(10, NAN), QPointF(10, 90), QPointF(10, -90)})
        for (bool ellipsoidal : {false, true})
            EXPECT_FALSE(MapProjection::toMap(bad, ellipsoidal)) << bad.x() << " " << bad.y();
    EXPECT_FALSE(MapProjection::toGeographic({NAN, 0}, true));

    // Of the codes on the nine map buttons only 25, the direct chart, is in this group; the others
    // are drawn on the sphere.
    for (double code : {3.0, 4.0, 9.0, 25.0})
        EXPECT_TRUE(MapProjection::isMapWGS84(code));
    for (double code : {0.0, 1.0, 2.0, 5.0, 8.0, 20.0, 22.0, 24.0, 99.0})
        EXPECT_FALSE(MapProjection::isMapWGS84(code));
}

TEST_F(MapFrameTest, TheDirectChartIsDrawnOnTheEllipsoidExceptOnTheDownloadScreen)
{
    SettingObj::getInstance().setTypeMap(MapUtils::NOAAMAP_DIRECT);
    const QPointF lonLat(10, 45);
    // These four carriers have the direct chart among their options, so code 25 puts them on the
    // ellipsoid. No map is attached, as the conversion needs only the options and the map type.
    for (Carrier c : {Carrier::Chart, Carrier::Navigation, Carrier::WaypointEditor, Carrier::RouteEditor}) {
        MapFrame f(screen, MapFrameOptions::forCarrier(c));
        EXPECT_NEAR(f.geographicToWebMercator(lonLat)->y(), 5591295.919, 1e-3);
        // The way back must use the same projection as the way there; mixing the two would shift
        // the latitude and miss this tolerance.
        EXPECT_NEAR(f.webMercatorToGeographic(*f.geographicToWebMercator(lonLat))->y(), 45, 1e-9);
    }
    // The area download frame has no direct chart, so code 25 leaves it on the sphere.
    MapFrame download(screen, MapFrameOptions::forCarrier(Carrier::AreaDownload));
    EXPECT_NEAR(download.geographicToWebMercator(lonLat)->y(), 5621521.486, 1e-3);
    SettingObj::getInstance().setTypeMap(MapUtils::WORLDMAP);
    // The carrier alone doesn't decide either: with the world map chosen, a chart frame also
    // projects on the sphere.
    MapFrame chart(screen, MapFrameOptions::forCarrier(Carrier::Chart));
    EXPECT_NEAR(chart.geographicToWebMercator(lonLat)->y(), 5621521.486, 1e-3);
}

TEST_F(MapFrameTest, EachCarrierGetsItsColumnOfOptions)
{
    // One row per carrier, so a new option needs a value for all five. A missing heading reads
    // differently by screen: the chart and download screens show it as "ND°", navigation as "0°",
    // and the editors show nothing.
    const struct {
        Carrier carrier;
        bool direct;
        int marker;
        int level;
        bool track;
        int buttons;
        bool offline;
        int tapToAdd;
        bool panelToggle;
        QString heading; // for "ND"
        bool ownLayer;
    } rows[] = {
        {Carrier::Chart, true, 16, 12, true, 0, false, 0, false, "ND°", true},
        {Carrier::Navigation, true, 32, -1, true, 9, true, 1, true, "0°", false},
        {Carrier::AreaDownload, false, 16, 11, true, 8, false, 2, false, "ND°", false},
        {Carrier::WaypointEditor, true, 0, 14, false, 9, true, 0, false, "", false},
        {Carrier::RouteEditor, true, 0, 14, false, 9, true, 0, true, "", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(int(row.carrier));
        MapFrame f(screen, MapFrameOptions::forCarrier(row.carrier));
        EXPECT_EQ(f.imageServer() != nullptr, row.direct);
        EXPECT_EQ(f.options().ownMarkerSize, row.marker);
        EXPECT_EQ(f.options().centreLevel, row.level);
        EXPECT_EQ(f.options().followAndTrack, row.track);
        // Area download has eight buttons against nine elsewhere, and it is also the carrier
        // without the direct chart. The chart screen offers none.
        EXPECT_EQ(f.mapTypeButtons().size(), row.buttons);
        EXPECT_EQ(f.offlineButton(), row.offline);
        EXPECT_EQ(f.tapToAdd(), row.tapToAdd);
        EXPECT_EQ(f.routePanelToggle(), row.panelToggle);
        EXPECT_EQ(f.updateValueDirection(QStringLiteral("ND")), row.heading);
        // Only the chart keeps its own marker on a separate layer. On navigation and area download
        // the marker shares myGraphicsLayer() with other drawings, which is why later counts there
        // include or subtract it.
        EXPECT_EQ(f.myLocationMaker() != nullptr, row.ownLayer);
        // Only the chart screen chooses its base map when it is made.
        EXPECT_EQ(f.firstAccess(), row.carrier != Carrier::Chart);
    }
    // The frame is a temporary that is gone at the end of this statement; the list stays valid
    // because it is held by value.
    const QVariantList nine = MapFrame(screen, MapFrameOptions::forCarrier(Carrier::Navigation)).mapTypeButtons();
    QStringList names;
    QList<double> codes;
    for (const QVariant &b : nine) {
        names << b.toMap().value("name").toString();
        codes << b.toMap().value("code").toDouble();
    }
    // Names and codes are checked as two lists in the same order, so the pairing is tested too:
    // the fifth button, "btnNOA2", carries code 25.
    EXPECT_EQ(names,
              QStringList({"btnWorldMap", "btnOceanMap", "btnBaseMap", "btnNOA", "btnNOA2", "btnMED", "btnNOAEU",
                           "btnLINZ", "btnOpenSeaMap"}));
    EXPECT_EQ(codes, QList<double>({5, 0, 1, 2, 25, 24, 20, 22, 8}));
    MapFrame nav(screen, MapFrameOptions::forCarrier(Carrier::Navigation));
    // An empty heading is shown as north on this screen, just like "ND"; a real one only gains the
    // degree sign.
    EXPECT_EQ(nav.updateValueDirection(""), "0°");
    EXPECT_EQ(nav.updateValueDirection("87"), "87°");
}

TEST_F(MapFrameTest, SetMapChoosesTheLayerAddressLogoAndLabelColourByMapType)
{
    MapFrame &f = frame(Carrier::Chart);
    ASSERT_TRUE(mapLoaded());
    EXPECT_FALSE(map.logoVisible()) << "the chart hides the map item's logo";
    SettingObj &s = SettingObj::getInstance();
    Model &model = Model::instance();
    const QString imagery = MapUtils::WORLDMAP_URL();
    // Only code 5 gets white labels. Codes 0, 1, 5 and 25 show the logo, while the others, 99
    // included, fall on the imagery address with the logo hidden.
    const struct {
        double code;
        QString layer; // empty: unchanged
        bool logo;
        QColor colour;
    } rows[] = {
        {0, MapUtils::OCEANMAP_URL(), true, MapFrame::Red},
        {1, MapUtils::BASEMAP_URL(), true, MapFrame::Red},
        {5, imagery, true, MapFrame::White},
        {25, QString(), true, MapFrame::Red},
        {2, imagery, false, MapFrame::Red},
        {8, imagery, false, MapFrame::Red},
        {20, imagery, false, MapFrame::Red},
        {22, imagery, false, MapFrame::Red},
        {24, imagery, false, MapFrame::Red},
        {99, imagery, false, MapFrame::Red},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.code);
        // A marker value is written before each choice, so an address left alone can be told from
        // one written again with the same value. Code 25 must leave "before" in place, since the
        // image server draws it.
        model.setLayerURL(QStringLiteral("before"));
        s.setTypeMap(row.code);
        f.setMap();
        EXPECT_EQ(model.layerURL(), row.layer.isEmpty() ? QStringLiteral("before") : row.layer);
        EXPECT_EQ(f.providerLogoVisible(), row.logo);
        EXPECT_EQ(f.colorLabel(), row.colour);
        // Exactly one of the two base layers is visible for any code in the table. If both were
        // on, one chart would cover the other.
        EXPECT_EQ(f.imageServer()->isVisible(), row.code == 25);
        EXPECT_EQ(f.layerTiled()->isVisible(), row.code != 25);
    }
    // Offline: the stored description, the logo as it was, white labels.
    s.setTypeMap(MapUtils::OCEANMAP);
    f.setMap();
    model.setIsOffline(true);
    // Online, code 2 hides the logo, as in the table above. The ocean map has just shown it, so a
    // logo still visible after this choice proves that the offline branch leaves it alone.
    s.setTypeMap(2);
    f.setMap();
    EXPECT_EQ(model.layerURL(), MapUtils::offlineLayerURL());
    EXPECT_TRUE(f.providerLogoVisible());
    EXPECT_EQ(f.colorLabel(), MapFrame::White);
    // The sea marker overlay follows its setting while offline too; it isn't bound to the online
    // branch.
    s.setSeaMarker(1);
    f.setMap();
    EXPECT_TRUE(f.openSeaMarker()->isVisible());
}

TEST_F(MapFrameTest, WithoutTheDirectChartCode25IsATiledChartAndEditorsKeepTheMapLogo)
{
    MapFrame &download = frame(Carrier::AreaDownload);
    SettingObj::getInstance().setTypeMap(MapUtils::NOAAMAP_DIRECT);
    Model::instance().setLayerURL(QStringLiteral("before"));
    download.setMap();
    // Without an image server code 25 is treated like the other tiled codes: the imagery address
    // is written and the logo goes, where the chart screen would keep both the address and the
    // logo.
    EXPECT_EQ(Model::instance().layerURL(), MapUtils::WORLDMAP_URL());
    EXPECT_FALSE(download.providerLogoVisible());
    EXPECT_TRUE(download.layerTiled()->isVisible());
    EXPECT_FALSE(map.logoVisible());

    WebMap editorMap;
    MapFrame editor(screen, MapFrameOptions::forCarrier(Carrier::WaypointEditor));
    editor.setMyMap(&editorMap);
    editor.setMap();
    // The same setMap() hides the map item's logo on the download screen but leaves it on an
    // editor's map.
    EXPECT_TRUE(editorMap.logoVisible());
}

TEST_F(MapFrameTest, ConnectivityEventsSwitchToTheStoredChartAndBackUntilTheFrameGoes)
{
    // Held as a pointer because the test deletes the frame itself. From then on the fixture's
    // m_frame must not be used.
    auto *f = &frame(Carrier::Navigation);
    NetworkChangeController &reachability = NetworkChangeController::getInstance();
    Model &model = Model::instance();
    // The signals are emitted by hand on the shared controller, so the switch is tested without a
    // change in the network.
    emit reachability.MyNotConnected();
    EXPECT_EQ(model.layerURL(), MapUtils::offlineLayerURL());
    EXPECT_EQ(model.title(), "Offline");
    EXPECT_TRUE(model.isOffline());
    EXPECT_TRUE(ConstVar::getInstance().isOffline());
    EXPECT_EQ(f->layerTiled()->url(), MapUtils::offlineLayerURL()) << "the tiled layer follows the shared address";
    emit reachability.MyConnected();
    EXPECT_EQ(model.layerURL(), MapUtils::WORLDMAP_URL());
    EXPECT_EQ(model.title(), "Online");
    EXPECT_FALSE(model.isOffline());
    EXPECT_FALSE(ConstVar::getInstance().isOffline());

    // A failing tiled layer asks again whether the network is there.
    const int probes = int(probe.requests().size());
    emit f->layerTiled()->fault(QStringLiteral("down"));
    // The frame's first probe is already in the request list, so only a count above the one taken
    // before the fault proves a new one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe.requests().size() > probes; }, WaitMs));
    // Leaves the new probe time to be answered while the frame still exists, so that its signal
    // doesn't fall into the part below.
    QTest::qWait(50);

    // Gone with its screen's part, the frame hears nothing more.
    delete f;
    // The model was left online, so a frame still connected would show up here as the offline
    // address and flag.
    emit reachability.MyNotConnected();
    EXPECT_EQ(model.layerURL(), MapUtils::WORLDMAP_URL());
    EXPECT_FALSE(model.isOffline());
    EXPECT_EQ(map.layerCount(), 0) << "the frame took its layers with it";
}

TEST_F(MapFrameTest, TheNavigationFramesFirstBaseMapChoiceClearsNothingAndLaterOnesRedrawTheScreensDrawings)
{
    // Starting offline postpones the first base map choice: firstAccess() stays true until a
    // connection arrives, which lets the test put a drawing on the layer before that choice.
    MapFrame &f = frame(Carrier::Navigation, false);
    EXPECT_TRUE(Model::instance().isOffline());
    EXPECT_TRUE(f.firstAccess());
    QSignalSpy redraw(&f, &MapFrame::screenDrawingsCleared);
    auto *mark = new Graphic(MapGeometry::point({1, 1}));
    f.myGraphicsLayer()->add(mark);
    // Connecting makes the first choice. It only lowers the flag; nothing is cleared, because the
    // screen may have drawn already while offline.
    emit NetworkChangeController::getInstance().MyConnected();
    EXPECT_FALSE(f.firstAccess());
    EXPECT_EQ(redraw.count(), 0);
    EXPECT_EQ(f.myGraphicsLayer()->count(), 2) << "own marker and the screen's mark stay";
    // A later choice empties the layer, own marker included, and signals once so that the screen
    // can draw its own things again.
    f.btMap_clickHandler(MapUtils::OCEANMAP);
    EXPECT_EQ(redraw.count(), 1);
    EXPECT_EQ(f.myGraphicsLayer()->count(), 0);
}

TEST_F(MapFrameTest, TilesSeenOnlineAreCachedAfterEachLayerUpdateAndNotOffline)
{
    MapFrame &f = frame(Carrier::Chart);
    const QString path = QStringLiteral("/seen/tile.png");
    const QString address = tiles.baseUrl() + path;
    // The entry is keyed by the same address it requests, and that address is on the loopback
    // server so that the download can be counted.
    CacheItem item;
    item.urlRequest = QNetworkRequest(QUrl(address));
    item.level = 3;
    item.row = 2;
    item.col = 4;
    item.typeMap = MapUtils::WORLDMAP;
    Model::instance().cacheItemDict.insert(address, item);
    // Offline is set before the call: the entry must neither be fetched nor dropped, only wait.
    Model::instance().setIsOffline(true);
    f.mapLoaded();
    // That no request is sent can only be shown by letting the event loop run for a while;
    // checking at once would pass even if a request were pending.
    QTest::qWait(100);
    EXPECT_EQ(tiles.requestsOf(path), 0);
    // Back online, the same entry is fetched, which also shows that the offline call left it in
    // the dictionary.
    Model::instance().setIsOffline(false);
    f.mapLoaded();
    EXPECT_TRUE(QTest::qWaitFor([&] { return tiles.requestsOf(path) == 1; }, WaitMs));
    // The entry is taken out once it has been dealt with, so a later layer update doesn't fetch
    // the tile again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Model::instance().cacheItemDict.isEmpty(); }, WaitMs));
}

TEST_F(MapFrameTest, MapTypeButtonsAndTheOfflineButton)
{
    MapFrame &f = frame(Carrier::Navigation);
    SettingObj &s = SettingObj::getInstance();
    // The chooser is opened first, so that finding it closed afterwards is the work of the
    // handler.
    f.setMapsCOOpen(true);
    f.btMap_clickHandler(MapUtils::NOAAMAP_DIRECT);
    // Reads the stored settings back over those in memory, so the expectations below see what the
    // click saved.
    s.loadSetting();
    EXPECT_EQ(s.typeMap(), 25);
    EXPECT_EQ(s.noaaDirect(), 1);
    EXPECT_FALSE(f.mapsCOOpen());
    EXPECT_TRUE(f.imageServer()->isVisible());
    EXPECT_FALSE(f.layerTiled()->isVisible());

    // No offline chart stored: a warning, nothing else.
    f.btnOffLineMap_clickHandler();
    EXPECT_TRUE(f.alert()->isVisible());
    EXPECT_EQ(f.alert()->Title(), text("MAPVIEW_WARNING"));
    EXPECT_EQ(f.alert()->Message(), text("MAPVIEW_PLEASE_DOWNLOAD"));
    // The direct chart chosen before stays in force; without a stored chart the button must not
    // leave the user on an empty map.
    EXPECT_EQ(s.typeMap(), 25);

    // With one: the offline chart on the tiled layer, the direct chart hidden, noaaDirect kept.
    SQLMapsOffLine::getInstance().addMaps(pictureTile("offline"), QStringLiteral("3;4;2"));
    f.setMapsCOOpen(true);
    f.btnOffLineMap_clickHandler();
    s.loadSetting();
    EXPECT_EQ(s.typeMap(), 99);
    // Going to the stored chart changes the map type to 99 but keeps noaaDirect at 1. Only the
    // choice of another online map, further down, sets it to 0.
    EXPECT_EQ(s.noaaDirect(), 1);
    EXPECT_FALSE(f.mapsCOOpen());
    EXPECT_TRUE(f.layerTiled()->isVisible());
    EXPECT_FALSE(f.imageServer()->isVisible());

    f.btMap_clickHandler(MapUtils::BASEMAP);
    s.loadSetting();
    EXPECT_EQ(s.typeMap(), 1);
    EXPECT_EQ(s.noaaDirect(), 0);

    // The download screen has no direct chart to choose, and no code is taken that is no map.
    MapFrame download(screen, MapFrameOptions::forCarrier(Carrier::AreaDownload));
    // The expected 1 is left over from the base map choice above. Code 99 is refused here although
    // the offline button stores it on the navigation screen.
    for (double code : {25.0, 99.0, 7.0})
        download.btMap_clickHandler(code);
    EXPECT_EQ(s.typeMap(), 1);
}

// An offline folder on a card that is not there: the navigation screen takes
// the offline chart all the same, the editors show the download prompt.
TEST_F(MapFrameTest, AnOfflineStoreThatCannotBeAskedCountsByCarrier)
{
    // The temporary folder exists but the subfolder named below is never created, which gives a
    // path that can't be opened on any machine.
    QTemporaryDir dir;
    SettingObj &s = SettingObj::getInstance();
    s.setPathOfflineMap(dir.filePath(QStringLiteral("missing-card")));
    EXPECT_ANY_THROW(SQLMapsOffLine::getInstance().reset());
    // This is the condition the whole test rests on: the question must throw and not answer "no".
    // If it answered, the carriers couldn't be told apart, so the test stops here.
    ASSERT_ANY_THROW(SQLMapsOffLine::getInstance().mapExist());
    for (Carrier carrier : {Carrier::WaypointEditor, Carrier::RouteEditor}) {
        MapFrame editor(screen, MapFrameOptions::forCarrier(carrier));
        editor.btnOffLineMap_clickHandler();
        EXPECT_TRUE(editor.alert()->isVisible());
        EXPECT_EQ(editor.alert()->Message(), text("MAPVIEW_PLEASE_DOWNLOAD"));
        EXPECT_NE(s.typeMap(), 99);
    }
    // The same failure counts as "there is a chart" on the navigation screen: no prompt, and the
    // type becomes 99.
    MapFrame &navigation = frame(Carrier::Navigation);
    navigation.btnOffLineMap_clickHandler();
    EXPECT_FALSE(navigation.alert()->isVisible());
    EXPECT_EQ(s.typeMap(), 99);
    // The store is a singleton, so it has to be usable again for the tests that follow. The path
    // is put back before reset(), because reset() throws while the path points at the missing
    // folder.
    s.setPathOfflineMap(QString());
    s.saveSetting();
    SQLMapsOffLine::getInstance().reset();
}

TEST_F(MapFrameTest, TheMarkerAndTheTrackFollowEveryFixAndOnlyOneMarkerIsDrawn)
{
    MapFrame &f = frame(Carrier::Chart);
    ASSERT_TRUE(mapLoaded());
    // Latitude step of 0.1 mile: more than the 0.01 mile that the track ignores and less than the
    // one-mile jump it holds back, so each fix is accepted at once.
    const double step = 0.1 / milesPerDegree();
    // A straight course replayed by the position source: the heading never
    // changes, and the boat still moves.
    TidewiseCorvaleFX app;
    // Activation has to come before the updates are sent, so that they travel the whole way from
    // the position source through the app to the frame.
    app.view1_viewActivateHandler();
    for (int i = 1; i <= 10; ++i) {
        LocationUpdate u;
        u.latitude = 45 + i * step;
        u.longitude = 10;
        u.heading = 0;
        u.speed = 3;
        fakes.location->send(u);
    }
    const QPointF last = spherical(45 + 10 * step, 10);
    // Stops the test if there is no marker, since the next expectation dereferences it.
    ASSERT_TRUE(f.graphicCurrent());
    EXPECT_TRUE(near(f.graphicCurrent()->geometry().pointValue(), last));
    EXPECT_EQ(ownMarkers(f, f.myLocationMaker()), 1);
    EXPECT_EQ(f.myLocationMaker()->count(), 1);
    // The position is repeated on purpose: the icon turns, yet the track gets no new point, as the
    // count of 10 below confirms. A heading of "ND" turns the icon back to 0.
    fix(45 + 10 * step, 10, QStringLiteral("90"));
    EXPECT_EQ(f.currentIcon()->angle(), 90);
    fix(45 + 10 * step, 10, QStringLiteral("ND"));
    EXPECT_EQ(f.currentIcon()->angle(), 0);

    // Ten accepted fixes since the base map cleared the track, with trackItemN 6: the last six positions.
    const QList<QList<QPointF>> paths = trackPaths(f);
    // Six positions make five segments: fixes 5 to 10 of the ten sent, so the first segment starts
    // at 45 + 5 * step.
    ASSERT_EQ(paths.size(), 5);
    EXPECT_TRUE(near(paths.last().at(1), last));
    EXPECT_TRUE(near(paths.first().at(0), spherical(45 + 5 * step, 10)));
    // Consecutive segments must share their joint exactly, or the tail would show gaps.
    for (int i = 1; i < paths.size(); ++i)
        EXPECT_EQ(paths[i].at(0), paths[i - 1].at(1));
    // The limit applies to what is drawn only; all ten points are still counted.
    EXPECT_EQ(f.trackPointCount(), 10);
}

TEST_F(MapFrameTest, TrackTailRules)
{
    MapFrame &f = frame(Carrier::Navigation);
    // Degrees of latitude in one mile, so the distances below can be written in miles.
    const double mile = 1 / milesPerDegree();
    SettingObj &s = SettingObj::getInstance();
    // Wide enough that the tail's length limit plays no part in the counts until it is lowered at
    // the end.
    s.setTrackItemN(50);
    fix(45, 10);
    // lastPoint() is in degrees, longitude in x and latitude in y, and not in map units; the
    // checks on y() below compare latitudes.
    const QPointF start = *f.lastPoint();
    const int count = f.trackPointCount();

    fix(45 + 0.01 * mile, 10);
    EXPECT_EQ(*f.lastPoint(), start) << "a fix 25 m away is ignored";
    // Measured from the ignored fix this would be only 0.01 mile and be ignored as well. It is
    // taken because the distance runs from the last accepted point, so a slow drift still adds up.
    fix(45 + 0.02 * mile, 10);
    EXPECT_EQ(f.lastPoint()->y(), 45 + 0.02 * mile) << "the next is measured from the same point";
    EXPECT_EQ(f.trackPointCount(), count + 1);

    const double base = 45 + 0.02 * mile;
    // A jump of one mile may be a bad fix, so it is held back three times while the counter climbs
    // 1, 2, 3 and the last point stays at base.
    for (int i = 1; i <= 3; ++i) {
        fix(base + mile, 10);
        EXPECT_EQ(f.nTestDistanceMax(), i);
        EXPECT_EQ(f.lastPoint()->y(), base);
    }
    fix(base + mile, 10);
    EXPECT_EQ(f.nTestDistanceMax(), 0);
    EXPECT_EQ(f.lastPoint()->y(), base + mile) << "the fourth far fix in a row is taken";

    // From base + 1 mile this is a jump of 2 miles, so the counting begins. The next fix lies only
    // 0.1 mile from the last point, so it is accepted and sets the counter to 0: far fixes count
    // only when they follow one another.
    fix(base + 3 * mile, 10);
    EXPECT_EQ(f.nTestDistanceMax(), 1);
    fix(base + 1.1 * mile, 10);
    EXPECT_EQ(f.nTestDistanceMax(), 0);
    EXPECT_EQ(f.lastPoint()->y(), base + 1.1 * mile);

    // Four accepted positions, 45 N, base, base + 1 mile and base + 1.1 miles, give three
    // segments. The held-back fixes left no trace.
    const int drawn = int(trackPaths(f).size());
    EXPECT_EQ(drawn, 3);
    // With the track off even a fix 0.4 mile away, which would otherwise be taken, moves neither
    // the last point nor the line.
    s.setTrackActive(0);
    const QPointF held = *f.lastPoint();
    fix(base + 1.5 * mile, 10);
    EXPECT_EQ(*f.lastPoint(), held);
    EXPECT_EQ(trackPaths(f).size(), drawn);

    // Cleared: the tail is empty and starts again from the last point.
    s.setTrackActive(1);
    // Clearing empties the drawn tail and the layer but keeps the last point, so the distance
    // rules have something to measure from.
    f.cleanAllTrack();
    EXPECT_EQ(trackPaths(f).size(), 0);
    EXPECT_EQ(*f.lastPoint(), held);
    EXPECT_EQ(f.myGraphicsLayer()->count(), 0);

    // trackItemN of 1 or less still shows the last segment.
    s.setTrackItemN(1);
    for (double miles : {1.2, 1.3, 1.4})
        fix(base + miles * mile, 10);
    // The three fixes lie 0.1 mile apart and are all accepted, but only the segment from 1.3 to
    // 1.4 miles is drawn.
    ASSERT_EQ(trackPaths(f).size(), 1);
    EXPECT_TRUE(near(trackPaths(f).at(0).at(1), spherical(base + 1.4 * mile, 10)));
}

TEST_F(MapFrameTest, FollowModeRecentresOnEveryTwentyFirstUpdateAndKeepsOneMarker)
{
    MapFrame &f = frame(Carrier::Navigation);
    ASSERT_TRUE(mapLoaded());
    SettingObj::getInstance().setAutoMapFollow(true);
    // Far from the boat at 45 N 10 E, so a recentring can't be mistaken for a map that stayed put.
    const QPointF elsewhere = spherical(40, 5);
    map.centerAt(elsewhere);
    // Runs from whatever count the set-up left until the limit is reached. The fixes repeat one
    // position, so updates are counted even when the track ignores them, and the map must not move
    // during the run.
    while (f.counterUpdate() < MapFrame::FollowEvery) {
        fix(45, 10);
        EXPECT_TRUE(near(map.center(), elsewhere, 1));
    }
    // The update that finds the counter at its limit recentres the map and starts the count again
    // from 0.
    fix(45, 10);
    EXPECT_EQ(f.counterUpdate(), 0);
    EXPECT_TRUE(near(map.center(), spherical(45, 10), 1));
    EXPECT_EQ(ownMarkers(f, f.myGraphicsLayer()), 1);

    // Follow mode off: the counter runs on, and the next update after switching it on recentres.
    SettingObj::getInstance().setAutoMapFollow(false);
    map.centerAt(elsewhere);
    // 25 updates are meant to carry the counter past its limit while follow mode is off. The map
    // stays, but the very next update after switching on recentres without a new wait.
    for (int i = 0; i < 25; ++i)
        fix(45, 10);
    EXPECT_TRUE(near(map.center(), elsewhere, 1));
    SettingObj::getInstance().setAutoMapFollow(true);
    fix(45, 10);
    EXPECT_TRUE(near(map.center(), spherical(45, 10), 1));

    // Centring on the own position at the screen's level draws the marker once more, not twice.
    f.centerMapToPointCurrent(9);
    EXPECT_EQ(map.level(), 9);
    // This screen has no separate layer for the own marker, so a redraw that forgot the old marker
    // would show up here as a second one.
    EXPECT_EQ(ownMarkers(f, f.myGraphicsLayer()), 1);
}

TEST_F(MapFrameTest, EditorsDrawNoOwnMarkerAndNoTrack)
{
    // Both editors get real fixes on an attached map, so the empty results come from their options
    // and not from a lack of input.
    for (Carrier c : {Carrier::WaypointEditor, Carrier::RouteEditor}) {
        MapFrame f(screen, MapFrameOptions::forCarrier(c));
        WebMap m;
        f.setMyMap(&m);
        fix(45.1, 10);
        fix(45.2, 10);
        EXPECT_FALSE(f.graphicCurrent());
        EXPECT_EQ(f.myGraphicsLayer()->count(), 0);
        EXPECT_EQ(trackPaths(f).size(), 0);
        EXPECT_EQ(f.updateValueDirection("12"), "");
    }
}

TEST_F(MapFrameTest, RouteMarksNameTheirOwnPointsAfterOneIsLeftOut)
{
    MapFrame &f = frame(Carrier::Navigation);
    const QPointF a = spherical(45, 10);
    RoutePoint route(QStringLiteral("R"));
    route.addWaypoint(pointAt("A", a));
    route.addWaypoint(pointAt("B", a + QPointF(3, 4))); // within 5 units: not drawn
    route.addWaypoint(pointAt("C", a + QPointF(6, 0))); // 6 east of A: drawn
    // C shows which point the closeness is measured from. It is 6 units east of A, the last drawn
    // point, but only 3 east and 4 south of B; measured from the skipped B it would have been left
    // out.
    route.addWaypoint(pointAt("D", a + QPointF(5000, 5000)));
    f.cleanRoute();
    f.drawRoute(route);

    QStringList marks;
    for (Graphic *g : f.myGraphicsRoute()->graphics())
        marks << g->name();
    // Marks carry the point's place in the route, counted from 1, and not their place among the
    // marks. That keeps a tap on C naming point 3 although B has no mark.
    EXPECT_EQ(marks, QStringList({"1", "3", "4"}));
    EXPECT_EQ(f.myGraphicsRouteLine()->count(), 2);
    EXPECT_EQ(f.inputPoints().size(), 3);
    ASSERT_TRUE(f.endGraphic());
    EXPECT_EQ(f.endGraphic()->name(), "4");
    const auto *start = f.myGraphicsRoute()->graphicAt(0);
    const auto *middle = f.myGraphicsRoute()->graphicAt(1);
    EXPECT_NE(start->symbol(), middle->symbol()) << "start mark and the finish fallen back to plain";
    EXPECT_NE(middle->symbol(), f.endGraphic()->symbol());

    // Every leg is measured from the point before it in the route; the first is not touched.
    const DistanceConverter &d = DistanceConverter::getInstance();
    // Builds the expected text from the point before in the route, drawn or not: C's leg runs from
    // B, though B has no mark. Index i must be at least 1.
    auto leg = [&](int i) {
        const WayPoint &p = *route.waypoints.at(i - 1);
        const WayPoint &q = *route.waypoints.at(i);
        return d.distanceFromPoint(p.latitude().toDouble(), p.longitude().toDouble(), q.latitude().toDouble(),
                                   q.longitude().toDouble(), "Km")
            + "Km";
    };
    EXPECT_EQ(route.waypoints.at(0)->distanzaIntermedieRoute(), "");
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(route.waypoints.at(i)->distanzaIntermedieRoute(), leg(i)) << i;
    EXPECT_TRUE(route.waypoints.at(3)->distanzaIntermedieRoute().endsWith("Km"));

    // A tap on a mark names the route and the point.
    QSignalSpy tapped(&f, &MapFrame::routeMarkerClicked);
    // The click is emitted by hand with the graphic as its own argument. The second mark is C, so
    // the point number reported is 3 and not 2.
    emit f.myGraphicsRoute()->graphicAt(1)->click(f.myGraphicsRoute()->graphicAt(1));
    ASSERT_EQ(tapped.count(), 1);
    EXPECT_EQ(tapped.at(0).at(0).toString(), "R");
    EXPECT_EQ(tapped.at(0).at(1).toInt(), 3);

    // A second point within 5 units of the first is no second start.
    RoutePoint close(QStringLiteral("close"));
    close.addWaypoint(pointAt("A", a));
    // Straight-line distance would be about 6.02, yet the point is left out: closeness is judged
    // on each axis, and 4 and 4.5 are both within 5. C was drawn above because its x alone differs
    // by 6.
    close.addWaypoint(pointAt("B", a + QPointF(-4, 4.5)));
    f.cleanRoute();
    f.drawRoute(close);
    EXPECT_EQ(f.myGraphicsRoute()->count(), 1);
    EXPECT_EQ(f.myGraphicsRouteLine()->count(), 0);
    EXPECT_FALSE(f.newPointAdded());
}

TEST_F(MapFrameTest, TheChartDrawsEveryWaypointAndEveryStoredRouteWithItsOwnFinish)
{
    WayPointsOBJ &points = WayPointsOBJ::getInstance();
    // The placeholder takes list position 0, so W1 is 1, the unreadable point 2 and W3 3. The
    // lists must be filled before the frame is made, as it draws them while starting.
    points.addWayPoint(std::make_shared<WayPoint>(WayPointsOBJ::placeholderName));
    points.addWayPoint(std::make_shared<WayPoint>("W1", "45.1", "10.1"));
    points.addWayPoint(std::make_shared<WayPoint>("bad", "no number", "10"));
    points.addWayPoint(std::make_shared<WayPoint>("W3", "45.3", "10.3"));
    RoutePointsOBJ &routes = RoutePointsOBJ::getInstance();
    for (const QString name : {"R1", "R2"}) {
        auto r = std::make_shared<RoutePoint>(name);
        // Points stand 0.1 degree apart, far beyond the 5 units within which a point is skipped,
        // so all three of each route get a mark.
        for (int i = 0; i < 3; ++i)
            r->addWaypoint(std::make_shared<WayPoint>(name + QString::number(i), NumberText::toText(44 + i * 0.1),
                                                      name == "R1" ? "9" : "8"));
        routes.addRoutePoint(r);
    }
    MapFrame &f = frame(Carrier::Chart); // setMap draws them at once
    QStringList markers;
    // The chart's own marker is on its separate layer, so this layer holds waypoint marks only and
    // needs no filtering.
    for (Graphic *g : f.myGraphicsLayer()->graphics())
        markers << g->name();
    EXPECT_EQ(markers, QStringList({"1", "3"})) << "named by list position, placeholder and bad point left out";
    int finishes = 0;
    QStringList tags;
    // Marks of both routes share one layer and are told apart by the route name each one carries.
    // The cast result is used unchecked, so a mark of another type would crash the test.
    for (Graphic *g : f.myGraphicsRoute()->graphics()) {
        tags << qobject_cast<GraphicExt *>(g)->routeName();
        finishes += g->name() == "3";
    }
    EXPECT_EQ(tags, QStringList({"R1", "R1", "R1", "R2", "R2", "R2"}));
    // With three points a route's last mark is named "3"; two of them mean that each route got its
    // own finish. Likewise the four lines below are two per route, with none joining R1 to R2.
    EXPECT_EQ(finishes, 2);
    EXPECT_EQ(f.myGraphicsRouteLine()->count(), 4);
    // Drawing on the chart must not write leg lengths into the stored route, unlike drawing on the
    // navigation frame.
    EXPECT_EQ(routes.route.at(0)->waypoints.at(1)->distanzaIntermedieRoute(), "") << "the chart shows no legs";

    QSignalSpy tapped(&f, &MapFrame::waypointMarkerClicked);
    // The second mark on the layer is W3, and the tap reports its list position 3, so a screen can
    // look the waypoint up directly.
    Graphic *w3 = f.myGraphicsLayer()->graphicAt(1);
    emit w3->click(w3);
    ASSERT_EQ(tapped.count(), 1);
    EXPECT_EQ(tapped.at(0).at(0).toInt(), 3);

    // Drawn again: the same markers, not doubled.
    f.drowAllMarker();
    EXPECT_EQ(f.myGraphicsLayer()->count(), 2);
    EXPECT_EQ(f.myGraphicsRoute()->count(), 6);
}

TEST_F(MapFrameTest, DrawingsFollowTheChangeBetweenTheTwoProjections)
{
    MapFrame &f = frame(Carrier::RouteEditor);
    // The view is centred and compared later, so the map has to be loaded first.
    ASSERT_TRUE(mapLoaded());
    RoutePoint route(QStringLiteral("R"));
    route.addWaypoint(std::make_shared<WayPoint>("A", "45", "10"));
    route.addWaypoint(std::make_shared<WayPoint>("B", "45.5", "10.5"));
    f.drawRoute(route);
    map.centerAt(spherical(45, 10));
    const QPointF ellipsoidA = *MapProjection::toMap({10, 45}, true);
    // Choosing the direct chart moves the base map to the ellipsoid. Marks, lines, remembered
    // input points and the centre must all be reprojected, or at 45 N they would end up about 30
    // km of map units off.
    f.btMap_clickHandler(MapUtils::NOAAMAP_DIRECT);
    EXPECT_TRUE(near(f.myGraphicsRoute()->graphicAt(0)->geometry().pointValue(), ellipsoidA, 1e-3));
    EXPECT_TRUE(near(f.myGraphicsRouteLine()->graphicAt(0)->geometry().parts().at(0).at(0), ellipsoidA, 1e-3));
    EXPECT_TRUE(near(f.inputPoints().at(0), ellipsoidA, 1e-3));
    EXPECT_TRUE(near(map.center(), ellipsoidA, 1e-3)) << "the view stays on the same place";
    f.btMap_clickHandler(MapUtils::OCEANMAP);
    EXPECT_TRUE(near(f.myGraphicsRoute()->graphicAt(0)->geometry().pointValue(), spherical(45, 10), 1e-3));

    // The screen's own drawing layers move with the frame's.
    GraphicsLayer own;
    own.add(new Graphic(MapGeometry::point(spherical(45, 10))));
    // Layers the frame doesn't own have to be registered, since it can only reproject the layers
    // it knows of.
    f.addDrawingLayer(&own);
    f.btMap_clickHandler(MapUtils::NOAAMAP_DIRECT);
    EXPECT_TRUE(near(own.graphicAt(0)->geometry().pointValue(), ellipsoidA, 1e-3));
    // The extra layer is a local and is gone before the frame, so the frame is taken off the map
    // first.
    f.setMyMap(nullptr);
}

TEST_F(MapFrameTest, TapToAddProposesAFreeNameAndStoresThePointOnConfirm)
{
    WayPointsOBJ &store = WayPointsOBJ::getInstance();
    // Occupies the first name that the fixed draws below will produce, so that a second draw is
    // forced.
    store.addWayPoint(std::make_shared<WayPoint>("Chart point: 50.50", "1", "1"));
    MapFrame &f = frame(Carrier::AreaDownload);
    ASSERT_TRUE(mapLoaded());
    QSignalSpy tapped(&f, &MapFrame::mapTapped);
    const QPointF there = spherical(45.123456789, 9.87654321);
    f.onMapClick(there);
    EXPECT_EQ(tapped.count(), 1) << "outside add mode a tap is the screen's";
    EXPECT_TRUE(f.descNewPoint().isEmpty());

    f.setToolCOOpen(true);
    f.addPoinOnMap_clickHandler();
    EXPECT_TRUE(f.activeAddPoint());
    EXPECT_FALSE(f.toolCOOpen());
    EXPECT_EQ(f.alert()->Title(), text("MENUVIEW_ADDPOINT"));
    EXPECT_EQ(f.alert()->Message(), text("MAPVIEW_CLICK"));
    EXPECT_EQ(f.addPointLabel(), text("MAPVIEW_ADDPOINT_ON"));

    // One draw yields both numbers of a name: 0.5 gives "50.50", which is taken, and 0.25 gives
    // "25.75". Exactly two values are supplied because exactly two draws are expected.
    QList<double> draws = {0.5, 0.25};
    NewRecordName::setSource([&draws] { return draws.takeFirst(); });
    f.onMapClick(there);
    EXPECT_EQ(tapped.count(), 1);
    EXPECT_EQ(f.descNewPoint(), "Chart point: 25.75") << "the taken name is drawn again";
    // The list is now empty, and takeFirst() on an empty list is an error. The taps further down
    // propose names too, so the source has to be removed first.
    NewRecordName::setSource({});
    // The values to be stored keep eight decimals, so 45.123456789 becomes 45.12345679, while the
    // info text shows six, 45.123457.
    EXPECT_EQ(f.latitudeNewPoint(), "45.12345679");
    EXPECT_EQ(f.longitudeNewPoint(), "9.87654321");
    EXPECT_EQ(f.infoText(), "Lat/Long is:\n\t\t45.123457\n\t\t9.876543");
    EXPECT_TRUE(map.infoWindow()->isVisible());
    EXPECT_EQ(map.infoWindow()->title(), "Chart point: 25.75");
    EXPECT_TRUE(f.infoButtonsVisible());

    f.botCPOI_clickHandler();
    EXPECT_FALSE(map.infoWindow()->isVisible());
    EXPECT_FALSE(f.infoButtonsVisible());
    // A negative index means not found; the test stops then, because the index is used to read the
    // list.
    const int at = store.findItemUpdate("Chart point: 25.75");
    ASSERT_GE(at, 0);
    EXPECT_EQ(store.waypoints.at(at)->latitude(), "45.12345679");
    EXPECT_EQ(store.waypoints.at(at)->note(), "");
    EXPECT_EQ(f.alert()->Message(), text("MAPVIEW_ADD_NEW") + "Chart point: 25.75");
    EXPECT_TRUE(f.activeAddPoint()) << "add mode stays on";
    // On this carrier the own marker shares the layer and is subtracted. The two left are the
    // waypoint stored at the start and the new one.
    EXPECT_EQ(f.myGraphicsLayer()->count() - ownMarkers(f, f.myGraphicsLayer()), 2)
        << "the download screen draws the markers again";

    // The other notations of the shown coordinates.
    SettingObj &s = SettingObj::getInstance();
    const DistanceConverter &d = DistanceConverter::getInstance();
    s.setCoordinatePrefrence(ConstVar::DMS);
    f.onMapClick(there);
    // The notation is made from the six-decimal text shown, not from the full coordinate, so the
    // expected value has to start from the same rounded strings.
    EXPECT_EQ(f.infoText(),
              "Lat/Long is:\n\t\t" + d.coordinateToDMS("45.123457") + "\n\t\t" + d.coordinateToDMS("9.876543"));
    s.setCoordinatePrefrence(ConstVar::DegMin);
    f.onMapClick(there);
    EXPECT_TRUE(f.infoText().endsWith("\t\t" + d.coordinateToDegMin("9.876543")));
    // A preference outside the known notations shows 0 for both coordinates and doesn't fall back
    // to decimal degrees.
    s.setCoordinatePrefrence(7);
    f.onMapClick(there);
    EXPECT_EQ(f.infoText(), "Lat/Long is:\n\t\t0\n\t\t0");
    f.botHide_clickHandler();
    EXPECT_FALSE(map.infoWindow()->isVisible());

    // The button is a toggle: add mode survived the confirm and the cancel, and only this second
    // press ends it.
    f.addPoinOnMap_clickHandler();
    EXPECT_FALSE(f.activeAddPoint());
    EXPECT_EQ(f.alert()->Message(), text("MAPVIEW_CLICK_OFF"));
    EXPECT_EQ(f.addPointLabel(), text("MAPVIEW_ADDPOINT_OFF"));
}

TEST_F(MapFrameTest, FollowToggleRoutePanelAndRowTaps)
{
    SettingObj &s = SettingObj::getInstance();
    // Set before the frame is made, because the panel's visibility is taken from the setting at
    // the start.
    s.setRoutePanel(1);
    MapFrame &nav = frame(Carrier::Navigation);
    EXPECT_TRUE(nav.routePanelShown());
    // While the panel is shown, map and rose both start 125 to the right. Hidden, the map goes to
    // 0 but the rose keeps a margin of 5.
    EXPECT_EQ(nav.mapLeft(), 125);
    EXPECT_EQ(nav.roseLeft(), 125);

    nav.setToolCOOpen(true);
    nav.followCurrentPositionButton();
    EXPECT_FALSE(nav.toolCOOpen());
    EXPECT_EQ(nav.alert()->Title(), text("MAPVIEW_FOLLOW"));
    EXPECT_EQ(nav.alert()->Message(), text("MAPVIEW_FOLLOW_ON"));
    s.loadSetting();
    EXPECT_TRUE(s.autoMapFollow()) << "the navigation screen saves the toggle";

    nav.panelRouteHideShow();
    EXPECT_FALSE(nav.routePanelShown());
    EXPECT_EQ(nav.mapLeft(), 0);
    EXPECT_EQ(nav.roseLeft(), 5);
    s.loadSetting();
    EXPECT_EQ(s.routePanel(), 0);

    ASSERT_TRUE(mapLoaded());
    QSignalSpy selected(&nav, &MapFrame::routeRowSelected);
    WayPoint row("row", "44.5", "9.5");
    // The row arrives as a plain object. A waypoint centres the map and is announced; the frame
    // itself, passed next, isn't one and is ignored without a signal.
    nav.elementRootSelected(&row);
    EXPECT_TRUE(near(map.center(), spherical(44.5, 9.5), 1));
    ASSERT_EQ(selected.count(), 1);
    nav.elementRootSelected(&nav);
    EXPECT_EQ(selected.count(), 1);

    // The download screen keeps the toggle in memory only; a setting other
    // than 1 hides the panel and reads as 0 without being saved.
    MapFrame download(screen, MapFrameOptions::forCarrier(Carrier::AreaDownload));
    // The toggle was saved as on by the navigation frame, so this press turns it off, but only in
    // memory: the reload below brings it back on.
    download.followCurrentPositionButton();
    EXPECT_EQ(download.alert()->Message(), text("MAPVIEW_FOLLOW_OFF"));
    EXPECT_FALSE(s.autoMapFollow());
    s.loadSetting();
    EXPECT_TRUE(s.autoMapFollow());
    s.setRoutePanel(7);
    MapFrame route(screen, MapFrameOptions::forCarrier(Carrier::RouteEditor));
    EXPECT_FALSE(route.routePanelShown());
    EXPECT_EQ(s.routePanel(), 0);
    s.loadSetting();
    EXPECT_EQ(s.routePanel(), 0);
    // Even a setting of 1 doesn't show the panel here, and the toggle must leave the setting
    // alone, since the other screens share it.
    s.setRoutePanel(1);
    MapFrame waypoint(screen, MapFrameOptions::forCarrier(Carrier::WaypointEditor));
    EXPECT_FALSE(waypoint.routePanelShown());
    waypoint.panelRouteHideShow();
    EXPECT_EQ(s.routePanel(), 1) << "the waypoint editor has no toggle";
}

TEST_F(MapFrameTest, SpeedTextTurningNeedleAndAlert)
{
    SettingObj &s = SettingObj::getInstance();
    // Speeds come in metres per second: 10 * 3.6 = 36 km/h, about 19.4 knots and 22.4 mph. With no
    // unit chosen kilometres are used, and a negative or NaN speed reads as 0.
    const struct {
        bool km, nmi, mi;
        double speed;
        QString text;
    } speeds[] = {
        {true, false, false, 10, "36Km/h"},   {false, true, false, 10, "19Nmi/h"}, {false, false, true, 10, "22Mi/h"},
        {false, false, false, 10, "36Km/h"},  {true, false, false, -3, "0Km/h"},   {false, true, false, NAN, "0Nmi/h"},
        {true, false, false, 0.125, "0Km/h"}, // 0.45 km/h
    };
    for (const auto &row : speeds) {
        s.setKM(row.km);
        s.setNmi(row.nmi);
        s.setMi(row.mi);
        EXPECT_EQ(MapFrame::speedString(row.speed), row.text) << row.speed;
    }

    MapFrame f(screen, MapFrameOptions::forCarrier(Carrier::Navigation));
    // Crossing north moves the start so that the needle takes the short way: 350 to 10 turns from
    // 0, and 10 to 350 from 360. A change of 190 or 269 degrees keeps its start. Angles are
    // brought into range before the fraction is dropped: -90.7 + 360 = 269.3, so 269.
    const struct {
        double last, angle, from, to;
    } turns[] = {
        {350, 10, 0, 10}, {10, 350, 360, 350}, {200, 10, 200, 10}, {0, -90.7, 0, 269}, {100, 45.9, 100, 45},
    };
    for (const auto &t : turns) {
        // The first call only sets the angle to start from; the turn that is checked belongs to
        // the second. One frame serves all rows, so without this call a row would start from the
        // angle of the row before.
        f.generateAgoImage(t.last);
        f.generateAgoImage(t.angle);
        EXPECT_EQ(f.needle()->turnFrom(), t.from) << t.last << " to " << t.angle;
        EXPECT_EQ(f.needle()->turnTo(), t.to) << t.last << " to " << t.angle;
    }

    f.showAlert2("T", "M", 42);
    EXPECT_TRUE(f.alert()->isVisible());
    EXPECT_EQ(f.alert()->Title(), "T");
    EXPECT_EQ(f.alert()->Message(), "M");
}

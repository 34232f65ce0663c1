/*
 * Exercises the chart screen through its button handlers, marker taps and rendered clicks, and
 * checks what reaches the settings, the route and waypoint stores and the graphics on the map
 * frame. Handler tests that need a map call open(), which pushes a new screen and gives its frame
 * a loaded WebMap; the map's centre is then the crosshair from which the tools take their
 * position. reloadStores() puts stored records in place of those in memory, so a test that goes on
 * editing afterwards selects its record again through a marker handler. The rendering test leaves
 * window, stack and map to QmlRender and clicks the items themselves.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "components/MapProjection.h"
#include "components/Menu.h"
#include "controllers/NetworkChangeController.h"
#include "database/PictureTile.h"
#include "database/SQLMapsOffLine.h"
#include "fixtures/FakeServices.h"
#include "fixtures/MapFrameWorld.h"
#include "fixtures/QmlRender.h"
#include "fixtures/StoreReload.h"
#include "fixtures/WebMapScene.h"
#include "model/GraphicExt.h"
#include "platform/webmap/GraphicsLayer.h"
#include "platform/webmap/PictureMarkerSymbol.h"
#include "platform/webmap/WebMap.h"
#include "utility/ConstVar.h"
#include "utility/LocaleManager.h"
#include "utility/MapUtils.h"
#include "utility/NewRecordName.h"
#include "utility/NumberText.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/MapView.h"
#include "views/ScreenOrigin.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {

using WebMapScene::WaitMs;

QString text(const char *key)
{
    return LocaleManager::getInstance().getString(QString::fromLatin1(key));
}

SettingObj &stored()
{
    // Values set but not saved are lost here, so a test that changes a setting for later use has
    // to save it before calling this.
    SettingObj &settings = SettingObj::getInstance();
    settings.loadSetting();
    return settings;
}

// The chart screen on a stack, its frame on a phone-sized map centred on the
// boat at 45 N 10 E, online on the world imagery, with empty stores.
class MapViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerScreens();
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so
        // TearDown must not count on a started world.
        ASSERT_TRUE(world.start());
    }

    void TearDown() override
    {
        // Asked here because the stack, the map and the world are still alive; the fixture's
        // members are destroyed only after TearDown.
        EXPECT_TRUE(MapFrameWorld::probesAnswered());
        // The source is kept outside the fixture, and one test installs a lambda that refers to
        // its own local list. It has to be removed before another test draws a name.
        NewRecordName::setSource({});
        SettingObj::getInstance().setElevationGrafico(0);
    }

    // The chart opened anew, its map loaded and centred on the boat.
    MapView &open(ScreenData data = nullptr)
    {
        stack.push(QStringLiteral("MapView"), std::move(data));
        auto *view = qobject_cast<MapView *>(stack.current());
        // An EXPECT and not an ASSERT, because GoogleTest's fatal assertions can be used only in
        // functions that return void.
        EXPECT_NE(view, nullptr);
        // Each screen has a map item of its own.
        mapItem = std::make_unique<WebMap>();
        mapItem->setSize(QSizeF(360, 640));
        view->frame()->setMyMap(mapItem.get());
        // The crosshair and its readouts need a map that is loaded and has a frame. When the time
        // runs out the test is marked as failed but goes on with the view.
        EXPECT_TRUE(QTest::qWaitFor([&] { return map().isLoaded() && map().hasFrame(); }, WaitMs));
        EXPECT_TRUE(MapFrameWorld::probesAnswered());
        return *view;
    }

    // Moves the crosshair to a geographic point.
    void centreOn(MapView &view, double lat, double lon)
    {
        // The helper takes latitude first, while the point wants longitude as its x, hence the
        // swap. The result is dereferenced at once, so pass only points that can be projected.
        map().centerAt(*view.frame()->geographicToWebMercator({lon, lat}));
    }

    static void storeOfflineTile()
    {
        // A single tile is enough for the store to count as filled, which is what the offline
        // button asks about.
        SQLMapsOffLine::getInstance().addMaps(pictureTile("area"), QStringLiteral("l3r2c4"));
    }

    // The route marks drawn for a route, by their 1-based number.
    static QList<GraphicExt *> marks(const MapView &view, const QString &routeName)
    {
        // The cast leaves out graphics that are not route marks, and the name leaves out other
        // routes. List positions start at 0 while mark numbers start at 1, so at(1) is the mark of
        // point 2.
        QList<GraphicExt *> out;
        for (Graphic *g : view.frame()->myGraphicsRoute()->graphics())
            if (auto *mark = qobject_cast<GraphicExt *>(g); mark && mark->routeName() == routeName)
                out.append(mark);
        return out;
    }

    FakeServices fakes;
    MapFrameWorld world;
    WebMap &map() { return *mapItem; }
    std::unique_ptr<WebMap> mapItem;
    // Last of the members and so the first to be destroyed: the screens and their frames go before
    // the map the frames were given.
    ScreenStack stack;
};

} // namespace

// Each row opens a screen on a stored map type and taps the offline button twice. Leaving the
// offline chart is possible at any time, entering it only with a tile in the store.
TEST_F(MapViewTest, OfflineToggle)
{
    const struct {
        const char *name;
        double openedOn;
        bool tileStored;
        // typeMap after each of two taps, and whether the alert showed.
        double afterFirst;
        double afterSecond;
        bool alert;
    } cases[] = {
        {"opened on the offline chart", 99, true, 1, 99, false},
        {"from the world imagery", 5, true, 99, 5, false},
        {"empty offline store", 5, false, 5, 5, true},
        // The store check guards going offline only: nothing holds the user on an empty offline chart.
        {"opened offline on an empty store", 99, false, 1, 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The store is shared by the rows, and the tile of the row before would hide the empty
        // case.
        SQLMapsOffLine::getInstance().deleteAll();
        if (c.tileStored)
            storeOfflineTile();
        SettingObj::getInstance().setTypeMap(c.openedOn);
        SettingObj::getInstance().saveSetting();
        MapView &view = open();
        EXPECT_EQ(view.offlinemode(), c.openedOn == 99);
        // The type to go back to starts at 1 on each new screen. Opened on 99, the first tap
        // therefore falls back to 1; opened on 5, the first tap remembers 5 and the second returns
        // to it.
        EXPECT_EQ(view.lastMapID(), 1);
        view.btnOffLineMap_clickHandler();
        EXPECT_EQ(stored().typeMap(), c.afterFirst);
        EXPECT_EQ(view.offlinemode(), c.afterFirst == 99);
        view.btnOffLineMap_clickHandler();
        EXPECT_EQ(stored().typeMap(), c.afterSecond);
        Alert *alert = view.frame()->alert();
        // Looked at only after both taps. In the third row both taps are refused, in the last row
        // just the second, and the alert stays up in either case.
        EXPECT_EQ(alert->isVisible(), c.alert);
        if (c.alert) {
            EXPECT_EQ(alert->Title(), text("MAPVIEW_WARNING"));
            EXPECT_EQ(alert->Message(), text("MAPVIEW_PLEASE_DOWNLOAD"));
        }
    }

    // A store that cannot be asked (its card gone): the toggle changes nothing and tells nothing.
    SettingObj &settings = SettingObj::getInstance();
    settings.setTypeMap(MapUtils::WORLDMAP);
    settings.saveSetting();
    MapView &view = open();
    QTemporaryDir dir;
    settings.setPathOfflineMap(dir.filePath(QStringLiteral("missing-card")));
    // The new path has an effect only once reset() tries it. The throw shows that the store is out
    // of reach before the button is tapped, which is a different case from an empty store and its
    // alert.
    EXPECT_ANY_THROW(SQLMapsOffLine::getInstance().reset());
    view.btnOffLineMap_clickHandler();
    EXPECT_FALSE(view.offlinemode());
    EXPECT_EQ(stored().typeMap(), MapUtils::WORLDMAP);
    EXPECT_FALSE(view.frame()->alert()->isVisible());
    // Path first, then reset(), so that the store opens on the default folder again for the tests
    // that follow.
    settings.setPathOfflineMap(QString());
    settings.saveSetting();
    SQLMapsOffLine::getInstance().reset();
}

// A new route lives only in the screen until its first point is added; then the same object is put
// into the store and saved. Opening and closing the tool thus leaves no empty route behind.
TEST_F(MapViewTest, RouteToolStoresANewRouteWithItsFirstPoint)
{
    MapView &view = open(std::make_shared<ScreenOrigin>(ScreenOrigin::Menu));
    RoutePointsOBJ &routes = RoutePointsOBJ::getInstance();

    // Opened and closed without a point: nothing stored.
    view.bottonemappa_clickHandler();
    ASSERT_TRUE(view.route());
    EXPECT_TRUE(view.activeAddRoute());
    view.bottonemappa_clickHandler();
    EXPECT_FALSE(view.activeAddRoute());
    EXPECT_TRUE(routes.route.isEmpty());

    // Adding needs the open tool.
    view.addRoute_clickHandler();
    EXPECT_TRUE(routes.route.isEmpty());

    view.bottonemappa_clickHandler();
    // Kept as a copy, since after the reload the stored route is a different object and the name
    // is what links the two.
    const QString name = view.route()->name();
    EXPECT_TRUE(name.startsWith(QStringLiteral("ROUTE: ")));
    centreOn(view, 45.1, 10.2);
    view.addRoute_clickHandler();
    ASSERT_EQ(routes.route.size(), 1);
    EXPECT_EQ(routes.route.at(0), view.route()) << "the screen's own record";
    const WayPoint &first = *view.route()->waypoints.at(0);
    // Route points keep eight decimals, whereas the waypoint tool stores the six decimals of the
    // readout.
    EXPECT_EQ(first.latitude(), QStringLiteral("45.10000000"));
    EXPECT_EQ(first.longitude(), QStringLiteral("10.20000000"));
    EXPECT_EQ(first.note(), QStringLiteral("test"));
    EXPECT_TRUE(first.name().startsWith(text("MAPVIEW_POINT_MAP") + QStringLiteral(": ")));
    // Without the reload the check would only see the list in memory, which holds the route
    // whether it was saved or not.
    reloadStores();
    ASSERT_EQ(routes.route.size(), 1) << "a one-point route is saved at once";
    EXPECT_EQ(routes.route.at(0)->name(), name);

    // After a reload the stored record is another object: the screen's route is appended again
    // only if the store no longer holds it, so take the stored one as a marker tap would.
    view.handlesClickMarkerRoute(name, 1);
    centreOn(view, 45.2, 10.3);
    view.addRoute_clickHandler();
    reloadStores();
    ASSERT_EQ(routes.route.size(), 1);
    EXPECT_EQ(routes.route.at(0)->waypoints.size(), 2) << "the second point saved";
    EXPECT_EQ(marks(view, name).size(), 2) << "drawn";
}

// Selections on a route are 1-based, with 0 for none, so number 3 means waypoints.at(2). Each
// delete moves the selection one back, and the route itself goes with its last point.
TEST_F(MapViewTest, DeletingRoutePointsMovesTheSelectionBack)
{
    MapView &view = open();
    RoutePointsOBJ &routes = RoutePointsOBJ::getInstance();
    view.bottonemappa_clickHandler();
    for (double lon : {10.1, 10.2, 10.3}) {
        centreOn(view, 45, lon);
        view.addRoute_clickHandler();
    }
    ASSERT_EQ(view.route()->waypoints.size(), 3);
    const QString second = view.route()->waypoints.at(1)->name();

    // A stale selection, beyond the route's end: move and delete change nothing.
    view.handlesClickMarkerRoute(view.route()->name(), 3);
    // Taken out directly, past the screen's own handler, so the selection stays at 3 while the
    // route has just two points.
    view.route()->waypoints.removeAt(2);
    view.moveRoute_clickHandler();
    view.deleteRouteWaypoint();
    EXPECT_EQ(view.route()->waypoints.size(), 2);
    EXPECT_EQ(view.indexMarkerSelected(), 3);
    // Puts a third point back, so that the next step deletes a real third point with selection 3.
    centreOn(view, 45, 10.3);
    view.addRoute_clickHandler();

    // The selected third point goes; the second becomes the selected one.
    view.handlesClickMarkerRoute(view.route()->name(), 3);
    view.deleteRouteWaypoint();
    // 3 less 1: the point before the deleted one, which is now the last of the two.
    EXPECT_EQ(view.indexMarkerSelected(), 2);
    ASSERT_EQ(view.route()->waypoints.size(), 2);
    EXPECT_EQ(view.route()->waypoints.at(1)->name(), second);

    // Moving the selected point puts it at the crosshair.
    centreOn(view, 45.5, 10.5);
    view.moveRoute_clickHandler();
    EXPECT_EQ(view.route()->waypoints.at(1)->latitude(), QStringLiteral("45.50000000"));
    reloadStores();
    ASSERT_EQ(routes.route.size(), 1);
    EXPECT_EQ(routes.route.at(0)->waypoints.at(1)->latitude(), QStringLiteral("45.50000000")) << "saved";

    // Deleting down to no point removes the route; further deletes do nothing.
    view.handlesClickMarkerRoute(routes.route.at(0)->name(), 2);
    // Starts with two points and number 2 selected. The first call leaves one point and selection
    // 1, the second leaves no point and selection 0, and the route leaves the store.
    view.deleteRouteWaypoint();
    view.deleteRouteWaypoint();
    EXPECT_EQ(view.indexMarkerSelected(), 0);
    EXPECT_TRUE(routes.route.isEmpty());
    view.deleteRouteWaypoint();
    EXPECT_EQ(view.indexMarkerSelected(), 0);
    reloadStores();
    EXPECT_TRUE(routes.route.isEmpty()) << "removed from the document";
    // The line and the marks must go as well, not just the record.
    EXPECT_TRUE(view.frame()->myGraphicsRoute()->graphics().isEmpty());
}

// Taking a route by its marker replaces the route the tool was working on. A fresh route without
// points is given up, and the screen then works on the very object held by the store.
TEST_F(MapViewTest, ATapOnAnotherRoutesMarkerTakesThatRoute)
{
    RoutePointsOBJ &routes = RoutePointsOBJ::getInstance();
    auto other = std::make_shared<RoutePoint>(QStringLiteral("Harbour run"));
    other->waypoints.append(
        std::make_shared<WayPoint>(QStringLiteral("a"), QStringLiteral("45"), QStringLiteral("10.1")));
    other->waypoints.append(
        std::make_shared<WayPoint>(QStringLiteral("b"), QStringLiteral("45"), QStringLiteral("10.2")));
    routes.addRoutePoint(other);
    // Stored before the screen opens, so that the marks of this route are already drawn when the
    // test looks for them.
    routes.save();
    MapView &view = open();
    view.addPoinOnMap_clickHandler();
    view.bottonemappa_clickHandler();
    // The open tool has begun a route of its own, which the tap below must replace.
    ASSERT_NE(view.route(), other);

    const QList<GraphicExt *> drawn = marks(view, other->name());
    ASSERT_EQ(drawn.size(), 2);
    // Raises the mark's own signal with itself as the argument, so the way from the drawn graphic
    // to the screen is tested too, not the handler alone. It is the second mark, hence selection
    // 2.
    emit drawn.at(1)->click(drawn.at(1));
    EXPECT_EQ(view.route(), other);
    EXPECT_EQ(view.indexMarkerSelected(), 2);
    EXPECT_TRUE(view.activeAddRoute());
    EXPECT_EQ(routes.route.size(), 1) << "the new route was dropped, never stored";

    // With the tool closed, a tap opens the editor and the tool on the tapped route.
    view.addPoinOnMap_clickHandler();
    // Closing the editor closes the route tool with it, which gives the closed state the next tap
    // needs.
    EXPECT_FALSE(view.activeAddPoint());
    EXPECT_FALSE(view.activeAddRoute());
    emit drawn.at(0)->click(drawn.at(0));
    EXPECT_TRUE(view.activeAddPoint());
    EXPECT_TRUE(view.activeAddRoute());
    EXPECT_EQ(view.route(), other);
    EXPECT_EQ(view.indexMarkerSelected(), 1);

    view.editRouteView();
    EXPECT_EQ(stack.current()->screenName(), QStringLiteral("RouteView"));
    // The editor gets the same object and not a copy, so what it changes is the route in the
    // store.
    EXPECT_EQ(stack.current()->dataObject(), other.get());
}

// Creating, moving and editing a waypoint all go through lastWp(), the selected record. A move
// does not alter that record: it stores a new one with a new name at the crosshair and takes the
// old one out.
TEST_F(MapViewTest, WaypointToolAddsMovesDeletesAndOpensTheEditor)
{
    WayPointsOBJ &points = WayPointsOBJ::getInstance();
    const QString caption = text("MAPVIEW_POINT_MAP") + QStringLiteral(": ");
    auto taken = std::make_shared<WayPoint>(caption + QStringLiteral("50.50"), QStringLiteral("44"),
                                            QStringLiteral("9"), QStringLiteral("keep me"));
    points.addWayPoint(taken);
    // The first draw gives the taken name, the next a free one.
    QList<double> draws{0.5, 0.25, 0.75};
    // In these names the draw gives the part before the point and the rest up to a hundred the
    // part behind it. 0.5 leads to 50.50, which is taken, so 0.25 gives 25.75 to the new waypoint,
    // and 0.75 gives 75.25 when it is moved. The lambda refers to the local list and must not be
    // called after this test.
    NewRecordName::setSource([&draws] { return draws.isEmpty() ? 0.1 : draws.takeFirst(); });
    MapView &view = open();
    view.addPoinOnMap_clickHandler();
    view.botCPOI_clickHandler();
    EXPECT_TRUE(view.activeWaypointCreate());

    centreOn(view, 45.25, 10.5);
    view.createWaypoints();
    ASSERT_TRUE(view.lastWp());
    EXPECT_EQ(view.lastWp()->name(), caption + QStringLiteral("25.75")) << "drawn again until free";
    // The stored text is the readout's text, so the waypoint has exactly the position the user saw
    // at the crosshair.
    EXPECT_EQ(view.lastWp()->latitude(), view.targetlat());
    EXPECT_EQ(view.lastWp()->latitude(), QStringLiteral("45.250000"));
    EXPECT_EQ(view.lastWp()->longitude(), QStringLiteral("10.500000"));
    // Read back behind the "ADDPOINT" placeholder.
    reloadStores();
    // Index 0 is the placeholder, 1 the waypoint that was there before and 2 the new one. The
    // marker handler below takes this index, counted from 0, unlike the 1-based numbers of route
    // marks.
    ASSERT_EQ(points.waypoints.size(), 3);
    EXPECT_EQ(points.waypoints.at(1)->note(), QStringLiteral("keep me")) << "the other stays";
    EXPECT_EQ(points.waypoints.at(2)->name(), caption + QStringLiteral("25.75"));

    // Select the stored record by its marker, then move it to the crosshair.
    view.handlesClickMarker(2);
    // A mark on the old record: the empty note after the move shows that a new record took its
    // place.
    points.waypoints.at(2)->setNote(QStringLiteral("old note"));
    centreOn(view, 45.3, 10.6);
    view.moveWaypoints();
    // Still three: the old record was removed when the new one was added.
    ASSERT_EQ(points.waypoints.size(), 3);
    EXPECT_EQ(points.waypoints.at(2), view.lastWp());
    EXPECT_EQ(view.lastWp()->name(), caption + QStringLiteral("75.25"));
    EXPECT_EQ(view.lastWp()->latitude(), QStringLiteral("45.300000"));
    EXPECT_EQ(view.lastWp()->note(), QString());

    view.editWaypoint();
    EXPECT_EQ(stack.current()->screenName(), QStringLiteral("AddWaypointView"));
    EXPECT_EQ(stack.current()->dataObject(), view.lastWp().get());
}

TEST_F(MapViewTest, DeleteRemovesOnlyTheSelectedRecord)
{
    WayPointsOBJ &points = WayPointsOBJ::getInstance();
    MapView &view = open();
    view.createWaypoints();
    // A shared pointer of the test's own keeps the record alive after it has left the store, so it
    // can be compared and its name used again.
    const WayPointPtr made = view.lastWp();
    // Just one entry, because the placeholder appears only when the stores are read back.
    ASSERT_EQ(points.waypoints.size(), 1);
    view.deleteWaypoints();
    EXPECT_TRUE(points.waypoints.isEmpty());
    EXPECT_EQ(view.lastWp(), made) << "stays selected";
    // Another record of the same name must not go with a second delete.
    points.addWayPoint(std::make_shared<WayPoint>(made->name(), QStringLiteral("1"), QStringLiteral("2")));
    // The screen still holds the deleted record as its selection. The delete must look for that
    // object and not for its name, or it would remove the new waypoint, which has the same name.
    view.deleteWaypoints();
    EXPECT_EQ(points.waypoints.size(), 1);

    // Nothing selected: edit and delete do nothing.
    MapView &fresh = open();
    fresh.deleteWaypoints();
    fresh.editWaypoint();
    fresh.editRouteView();
    // Still the same screen on top, so neither edit button pushed an editor without a record to
    // give it.
    EXPECT_EQ(stack.current(), &fresh);
    EXPECT_EQ(points.waypoints.size(), 1);
}

// A map centre that cannot be read (no map yet): the tools store nothing, and a
// move keeps the waypoint it could not place anew.
TEST_F(MapViewTest, WithoutAMapCentreTheToolsChangeNothing)
{
    WayPointsOBJ &points = WayPointsOBJ::getInstance();
    auto buoy = std::make_shared<WayPoint>(QStringLiteral("Buoy"), QStringLiteral("45.01"), QStringLiteral("10.01"));
    points.addWayPoint(buoy);
    // Pushed directly, since open() would give the frame a map and the case would be gone.
    stack.push(QStringLiteral("MapView"));
    auto *view = qobject_cast<MapView *>(stack.current());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->frame()->myMap(), nullptr);
    // Index 0 is the buoy itself here: the stores were not read back, so no placeholder stands
    // before it.
    view->handlesClickMarker(0);
    ASSERT_EQ(view->lastWp(), buoy);
    // A move replaces the record, so the new position has to be known before the old record is
    // taken out. Removing first would lose the buoy here.
    view->moveWaypoints();
    EXPECT_EQ(view->lastWp(), buoy);
    view->createWaypoints();
    view->bottonemappa_clickHandler();
    view->addRoute_clickHandler();
    ASSERT_EQ(points.waypoints.size(), 1);
    EXPECT_EQ(points.waypoints.at(0), buoy) << "still stored";
    EXPECT_TRUE(RoutePointsOBJ::getInstance().route.isEmpty());
    // This test skips the waiting done in open(), and TearDown expects the probes to be answered
    // without waiting any more.
    EXPECT_TRUE(QTest::qWaitFor([] { return MapFrameWorld::probesAnswered(); }, WaitMs));
}

// The editor is the outer switch and the waypoint and route tools lie inside it. Closing it closes
// both, and selecting a marker opens whatever is needed to work on that marker.
TEST_F(MapViewTest, EditorButtonsOpenAndCloseTheTools)
{
    MapView &view = open();
    view.addPoinOnMap_clickHandler();
    EXPECT_TRUE(view.activeAddPoint());
    view.botCPOI_clickHandler();
    view.bottonemappa_clickHandler();
    EXPECT_TRUE(view.activeWaypointCreate());
    EXPECT_TRUE(view.activeAddRoute());
    view.addPoinOnMap_clickHandler();
    EXPECT_FALSE(view.activeAddPoint());
    EXPECT_FALSE(view.activeWaypointCreate());
    EXPECT_FALSE(view.activeAddRoute());
    // A waypoint marker opens the editor and its waypoint tool.
    WayPointsOBJ::getInstance().addWayPoint(
        std::make_shared<WayPoint>(QStringLiteral("Buoy"), QStringLiteral("45.01"), QStringLiteral("10.01")));
    // The waypoint was added after the screen had opened, so its marker has to be drawn now.
    view.frame()->drowAllMarker();
    view.handlesClickMarker(0);
    EXPECT_TRUE(view.activeAddPoint());
    EXPECT_TRUE(view.activeWaypointCreate());
    EXPECT_EQ(view.lastWp()->name(), QStringLiteral("Buoy"));
    // The list holds one waypoint, so 5 is far past its end; the handler has to check the index
    // before it reads the list.
    view.handlesClickMarker(5);
    EXPECT_EQ(view.lastWp()->name(), QStringLiteral("Buoy")) << "a marker beyond the list changes nothing";
}

// The readouts and the colour of the rose depend on where the crosshair is relative to the boat:
// blue on the boat, not blue away from it.
TEST_F(MapViewTest, CrosshairReadoutsAndTheRoseColour)
{
    MapView &view = open();
    // The map loaded centred on the boat.
    EXPECT_EQ(map().level(), 12);
    EXPECT_EQ(view.targetlat(), QStringLiteral("45.000000"));
    EXPECT_EQ(view.targetlon(), QStringLiteral("10.000000"));
    EXPECT_EQ(view.targetdist(), QStringLiteral("0.000Km"));
    EXPECT_TRUE(view.bussola()->blue());

    centreOn(view, 45.5, 10);
    EXPECT_EQ(view.targetlat(), QStringLiteral("45.500000"));
    // Half a degree of latitude is 30 minutes, and a minute is about one nautical mile. That fits
    // both the 55.595 km here and the 29.999 Nmi further down.
    EXPECT_EQ(view.targetdist(), QStringLiteral("55.595Km"));
    EXPECT_FALSE(view.bussola()->blue());

    // A tap on the rose brings the crosshair back, the level kept.
    map().setLevel(9);
    // The level was changed from 12 to 9 just before, so a tap that also restored the first zoom
    // would be noticed.
    view.bussola()->tap();
    EXPECT_EQ(map().level(), 9);
    EXPECT_EQ(view.targetdist(), QStringLiteral("0.000Km"));
    EXPECT_TRUE(view.bussola()->blue());

    // A tap on the map centres it there; the readout follows the unit setting.
    SettingObj::getInstance().setKM(false);
    // One unit goes off and the other on, as they are separate flags. Both are changed in memory
    // only and have to be put back below.
    SettingObj::getInstance().setNmi(true);
    view.onMapClick(*view.frame()->geographicToWebMercator({10, 45.5}));
    EXPECT_EQ(view.targetdist(), QStringLiteral("29.999Nmi"));
    EXPECT_FALSE(view.bussola()->blue());
    SettingObj::getInstance().setKM(true);
    SettingObj::getInstance().setNmi(false);

    // Zoom by one level.
    view.zoomIn();
    // From level 9 one step in gives 10, and two steps out then give 8.
    EXPECT_EQ(map().level(), 10);
    view.zoomOut();
    view.zoomOut();
    EXPECT_EQ(map().level(), 8);
}

// The setting decides only whether the panel is shown. The panel is opened with the screen and
// closed when the screen is left, in both cases.
TEST_F(MapViewTest, ElevationChartFollowsTheScreensLife)
{
    for (int setting : {0, 1}) {
        SCOPED_TRACE(setting);
        SettingObj::getInstance().setElevationGrafico(setting);
        MapView &view = open();
        EXPECT_EQ(view.elevationVisible(), setting == 1);
        EXPECT_TRUE(view.graficoElevation()->isOpen()) << "entered whatever the setting";
        EXPECT_TRUE(view.graficoElevation()->hasPendingTimer());
        GraphicsDeep *panel = view.graficoElevation();
        view.mapPicture();
        EXPECT_EQ(stack.current()->screenName(), QStringLiteral("MapSelectView"));
        EXPECT_FALSE(panel->isOpen()) << "closed when left";
        // A timer left pending would still fire while the chooser covers the chart.
        EXPECT_FALSE(panel->hasPendingTimer());
    }
}

TEST_F(MapViewTest, NoBackButtonAndTheMenuButtonOpensTheMainMenu)
{
    MapView &view = open();
    EXPECT_FALSE(view.actionBarVisible());
    // A menu made by hand: it reaches the stack only through its navigator, here the chart screen,
    // so that link is what the test checks.
    Menu menu;
    menu.setNavigator(&view);
    menu.bgClicked();
    EXPECT_EQ(stack.current()->screenName(), QStringLiteral("MenuView"));
    EXPECT_EQ(stack.current()->dataObject(), nullptr);
}

// The drawing follows the projection of the map type: the direct chart draws on the
// ellipsoid, the offline chart on the sphere.
TEST_F(MapViewTest, RoutesAndMarkersFollowAChangeOfProjection)
{
    // Without a tile the offline button would show its alert and the projection would never
    // change.
    storeOfflineTile();
    WayPointsOBJ::getInstance().addWayPoint(
        std::make_shared<WayPoint>(QStringLiteral("Buoy"), QStringLiteral("45.2"), QStringLiteral("10.2")));
    auto route = std::make_shared<RoutePoint>(QStringLiteral("Out"));
    route->waypoints.append(
        std::make_shared<WayPoint>(QStringLiteral("a"), QStringLiteral("45"), QStringLiteral("10")));
    route->waypoints.append(
        std::make_shared<WayPoint>(QStringLiteral("b"), QStringLiteral("45.3"), QStringLiteral("10.3")));
    RoutePointsOBJ::getInstance().addRoutePoint(route);
    SettingObj::getInstance().setTypeMap(MapUtils::NOAAMAP_DIRECT);
    MapView &view = open();
    auto near = [](const Graphic *g, const QPointF &lonLat, bool ellipsoid) {
        // Compares the first vertex of the first part. A graphic without geometry gives the point
        // 0, 0 from value() and fails the check instead of reading past a list. The tolerance is
        // tiny beside the gap between the two projections at 45 N, so a graphic left in the old
        // projection is found.
        const QPointF expected = *MapProjection::toMap(lonLat, ellipsoid);
        const QPointF p = g->geometry().parts().value(0).value(0);
        return std::abs(p.x() - expected.x()) < 1e-3 && std::abs(p.y() - expected.y()) < 1e-3;
    };
    // The route's finish mark and the waypoint's marker.
    auto at = [&](bool ellipsoid) {
        const QList<GraphicExt *> drawn = marks(view, QStringLiteral("Out"));
        const Graphic *buoy = nullptr;
        // Waypoint markers are recognised by the frame's marker icon. With no match buoy stays
        // null, and the return statement tests for that before near() reads it.
        for (Graphic *g : view.frame()->myGraphicsLayer()->graphics())
            if (g->symbol() == view.frame()->markerIcon())
                buoy = g;
        return drawn.size() == 2 && near(drawn.at(1), {10.3, 45.3}, ellipsoid) && buoy
            && near(buoy, {10.2, 45.2}, ellipsoid);
    };
    // Three checks for a round trip from 25 to 99 and back: ellipsoid, sphere, ellipsoid. The
    // return leg shows that the drawing is projected anew from the coordinates each time.
    EXPECT_TRUE(at(true));
    view.btnOffLineMap_clickHandler();
    EXPECT_EQ(stored().typeMap(), 99);
    EXPECT_TRUE(at(false));
    view.btnOffLineMap_clickHandler();
    EXPECT_EQ(stored().typeMap(), 25);
    EXPECT_TRUE(at(true));
    EXPECT_EQ(view.targetlat(), QStringLiteral("45.000000")) << "the crosshair stays on the same place";
}

TEST_F(MapViewTest, RendersInBothLayouts)
{
    WayPointsOBJ::getInstance().addWayPoint(
        std::make_shared<WayPoint>(QStringLiteral("Buoy"), QStringLiteral("45.01"), QStringLiteral("10.01")));
    SettingObj::getInstance().setElevationGrafico(1);
    const struct {
        int width;
        int height;
        const char *layout;
    } cases[] = {
        {360, 640, "portrait"},
        {640, 360, "landscape"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        r.stack().push(QStringLiteral("MapView"));
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        QQuickItem *root = r.root();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->property("state").toString(), QString::fromLatin1(c.layout));
        auto *view = qobject_cast<MapView *>(r.stack().current());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return view->frame()->myMap() && view->frame()->myMap()->isLoaded(); }, WaitMs));
        EXPECT_EQ(r.find(QStringLiteral("backButton")), nullptr);
        for (const char *name :
             {"menu", "mapPicture", "MapOfflineON", "ZoomIn", "ZoomOut", "bussola", "speedBox", "targetCenter",
              "targetdist", "targetlat", "targetlon", "waypointsOFF", "graficoElevation", "myDirection"}) {
            QQuickItem *item = r.find(QString::fromLatin1(name));
            ASSERT_NE(item, nullptr) << name;
            EXPECT_TRUE(item->isVisible()) << name;
            // The item's own rectangle is mapped to the window, because its x and y count from its
            // parent. An overlap is enough here; an item partly outside still passes.
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            EXPECT_TRUE(QRectF(0, 0, c.width, c.height).intersects(box)) << name << " on the screen";
        }
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return r.find(QStringLiteral("targetdist"))->property("text") == QStringLiteral("0.000Km"); },
            WaitMs));
        EXPECT_EQ(r.find(QStringLiteral("myDirection"))->property("text").toString(), QStringLiteral("0°"));

        // A tap on the map away from the controls centres the crosshair there.
        QQuickItem *cross = r.find(QStringLiteral("targetCenter"));
        const QPointF centre = cross->mapToScene(QPointF(cross->width() / 2, cross->height() / 2));
        // Straight down where the window is tall, to the right and a little up where it is wide:
        // each offset stays inside its window and clear of the controls.
        const QPointF away = centre + (c.width < c.height ? QPointF(0, 150) : QPointF(150, -40));
        // Worked out before the click, since the click moves the map and the same window point
        // then lies over another place.
        const QPointF expected = view->frame()->myMap()->toMap(view->frame()->myMap()->mapFromScene(away));
        QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier, away.toPoint());
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->targetdist() != QStringLiteral("0.000Km"); }, WaitMs));
        const QPointF now = view->frame()->myMap()->center();
        // The resolution is the map distance covered by one pixel. Two pixels of slack allow for
        // the click being rounded to whole pixels.
        EXPECT_NEAR(now.x(), expected.x(), 2 * view->frame()->myMap()->resolution());
        EXPECT_NEAR(now.y(), expected.y(), 2 * view->frame()->myMap()->resolution());
        EXPECT_FALSE(view->bussola()->blue());
        EXPECT_FALSE(r.find(QStringLiteral("createWaypointOFF"))->isVisible());

        // The editor's button shows the two tools, the waypoint tool its four actions.
        QQuickItem *editor = r.find(QStringLiteral("waypointsOFF"));
        QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                          editor->mapToScene(QPointF(editor->width() / 2, editor->height() / 2)).toPoint());
        EXPECT_TRUE(view->activeAddPoint());
        EXPECT_TRUE(r.find(QStringLiteral("waypointsON"))->isVisible());
        QQuickItem *tool = r.find(QStringLiteral("createWaypointOFF"));
        ASSERT_TRUE(tool->isVisible());
        // The row places the tools once they show.
        ASSERT_TRUE(QTest::qWaitFor([&] { return tool->parentItem()->x() > editor->width(); }));
        QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                          tool->mapToScene(QPointF(tool->width() / 2, tool->height() / 2)).toPoint());
        for (const char *name : {"addWaypoint", "moveWaypoint", "edit", "deleteWaypoint", "bottonemappaOFF"})
            EXPECT_TRUE(r.find(QString::fromLatin1(name))->isVisible()) << name;
        // Opening the waypoint tool must not bring up the route actions; they wait for their own
        // button below.
        EXPECT_FALSE(r.find(QStringLiteral("addRoute"))->isVisible());
        QQuickItem *routeTool = r.find(QStringLiteral("bottonemappaOFF"));
        QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                          routeTool->mapToScene(QPointF(routeTool->width() / 2, routeTool->height() / 2)).toPoint());
        ASSERT_TRUE(view->activeAddRoute());
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);

        // With every tool open, the elevation panel and the provider's credit cover no control.
        const auto box = [&](const QString &name) {
            // A missing or hidden item gives an empty rectangle, which intersects nothing. The
            // loop below therefore first asserts that each control has a box, or a hidden control
            // would pass as not covered.
            QQuickItem *item = r.find(name);
            return item && item->isVisible() ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))
                                             : QRectF();
        };
        // The tappable ones, then the readouts.
        const QStringList tappable
            = {"menu",           "mapPicture",       "MapOfflineON",   "ZoomIn",      "ZoomOut",      "bussola",
               "waypointsON",    "createWaypointON", "bottonemappaON", "addWaypoint", "moveWaypoint", "edit",
               "deleteWaypoint", "addRoute",         "moveRoute",      "editRoute",   "deleteRoute"};
        const QStringList controls = tappable + QStringList{"speedBox", "targetdist", "targetlat", "targetlon"};
        for (const QString over : {"graficoElevation", "providerLogo"})
            for (const QString &name : controls) {
                ASSERT_FALSE(box(name).isEmpty()) << name.toStdString();
                EXPECT_FALSE(box(over).intersects(box(name))) << over.toStdString() << " over " << name.toStdString();
            }
        EXPECT_FALSE(box(QStringLiteral("graficoElevation")).intersects(box(QStringLiteral("providerLogo"))));

        // Enlarged, the elevation panel passes under the buttons: in portrait it reaches the zoom.
        view->graficoElevation()->tap();
        const bool reachesZoom
            = box(QStringLiteral("graficoElevation")).contains(box(QStringLiteral("ZoomIn")).center());
        // Only the tall window has the zoom button within reach of the enlarged panel, so the tap
        // that follows is tried in that layout alone.
        EXPECT_EQ(reachesZoom, c.width < c.height);
        if (reachesZoom) {
            const int before = view->frame()->myMap()->level();
            QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                              box(QStringLiteral("ZoomIn")).center().toPoint());
            // Had the panel taken the tap, the level would have stayed as it was.
            EXPECT_EQ(view->frame()->myMap()->level(), before + 1);
        }
        view->graficoElevation()->tap();

        // The alert stands over the controls: a tap on it hides it, whatever lies beneath.
        view->frame()->showAlert2(QStringLiteral("Title"), QStringLiteral("Message"));
        const QRectF alertBox = box("alert");
        // Finds the first tappable control whose centre lies under the alert. The search is needed
        // because the layouts place different controls there, and the assertion below makes sure
        // that one was found.
        QString beneath;
        for (const QString &name : tappable)
            if (beneath.isEmpty() && alertBox.contains(box(name).center()))
                beneath = name;
        ASSERT_FALSE(beneath.isEmpty());
        // Together with the route tool still being open, an unchanged level shows that the tap
        // ended at the alert and did not reach the map or a control beneath it.
        const int level = view->frame()->myMap()->level();
        QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier, box(beneath).center().toPoint());
        EXPECT_FALSE(view->frame()->alert()->isVisible()) << "tapped over " << beneath.toStdString();
        EXPECT_EQ(view->frame()->myMap()->level(), level);
        EXPECT_TRUE(view->activeAddRoute());
        // Asked at the end of each pass, so that QML errors raised by any of the taps count as
        // well as those from loading.
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
    }
    EXPECT_TRUE(MapFrameWorld::probesAnswered());
}

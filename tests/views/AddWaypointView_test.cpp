#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <vector>

#include "components/MapFrame.h"
#include "components/MapProjection.h"
#include "components/OfflineTiledMapServiceLayer.h"
#include "database/SQLMapsOffLine.h"
#include "database/SQLParams.h"
#include "fixtures/FakeServices.h"
#include "fixtures/MapFrameWorld.h"
#include "fixtures/QmlRender.h"
#include "fixtures/StoreReload.h"
#include "fixtures/WebMapScene.h"
#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "platform/webmap/DynamicMapServiceLayer.h"
#include "platform/webmap/GraphicsLayer.h"
#include "platform/webmap/InfoWindow.h"
#include "platform/webmap/WebMap.h"
#include "utility/ConstVar.h"
#include "utility/DistanceConverter.h"
#include "utility/LocaleManager.h"
#include "utility/MapUtils.h"
#include "utility/NumberText.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/AddWaypointView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {

using Carrier = MapFrameOptions::Carrier;

QString text(const char *key)
{
    return LocaleManager::getInstance().getString(QString::fromLatin1(key));
}

bool near(const QPointF &a, const QPointF &b, double tolerance = 1e-3)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

// The frame's world (tiles and probe on loopback, online on the world
// imagery, decimal degrees), the real stores read from an empty database,
// a phone-sized map for the editor's frame.
class AddWaypointViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerScreens();
        ASSERT_TRUE(world.start());
        fresh();
    }

    // Empty stores, decimal degrees on the world imagery: each case of a table starts here.
    static void fresh()
    {
        SQLParams::getInstance().dropTable();
        reloadStores();
        SettingObj &s = SettingObj::getInstance();
        s.setCoordinatePrefrence(ConstVar::Deg);
        s.setTypeMap(MapUtils::WORLDMAP);
        s.setNoaaDirect(0);
    }

    void TearDown() override
    {
        if (auto *editor = qobject_cast<AddWaypointView *>(stack.current()))
            editor->frame()->setMyMap(nullptr);
        EXPECT_TRUE(MapFrameWorld::probesAnswered());
    }

    static WayPointsOBJ &points() { return WayPointsOBJ::getInstance(); }
    static RoutePointsOBJ &routes() { return RoutePointsOBJ::getInstance(); }

    static WayPointPtr stored(const QString &name, const QString &lat = QStringLiteral("43.5"),
                              const QString &lon = QStringLiteral("10.25"), const QString &note = QString())
    {
        auto wp = std::make_shared<WayPoint>(name, lat, lon, note);
        points().addWayPoint(wp);
        return wp;
    }

    // The names of the stored waypoints after a reload, as a new start reads them.
    static QStringList storedNames()
    {
        reloadStores();
        QStringList names;
        for (const WayPointPtr &wp : points().waypoints)
            names << wp->name();
        return names;
    }

    AddWaypointView *open(ScreenData data)
    {
        stack.push(QStringLiteral("AddWaypointView"), std::move(data));
        return qobject_cast<AddWaypointView *>(stack.current());
    }

    // The editor on a map of its own, as its layout gives it, once the map
    // has loaded: centred and its marker drawn.
    AddWaypointView *openOnMap(ScreenData data)
    {
        AddWaypointView *view = open(std::move(data));
        if (!view)
            return nullptr;
        maps.push_back(std::make_unique<WebMap>());
        WebMap &map = *maps.back();
        map.setSize(QSizeF(360, 640));
        view->frame()->setMyMap(&map);
        EXPECT_TRUE(QTest::qWaitFor([&map] { return map.isLoaded(); }, WebMapScene::WaitMs));
        return view;
    }
    WebMap &map() { return *maps.back(); }

    static GraphicsLayer &marks(AddWaypointView &view) { return *view.frame()->myGraphicsRoute(); }
    // Where the one mark stands; NaN without one.
    static QPointF markAt(AddWaypointView &view)
    {
        const Graphic *mark = marks(view).count() == 1 ? marks(view).graphicAt(0) : nullptr;
        return mark ? mark->geometry().pointValue() : QPointF(std::nan(""), std::nan(""));
    }
    QString shown() const { return stack.current()->screenName(); }

    FakeServices fakes;
    MapFrameWorld world;
    // Every map the test made lives until the screens are gone.
    std::vector<std::unique_ptr<WebMap>> maps;
    ScreenStack stack;
};

} // namespace

// The editor's own column of frame options, centred on its waypoint at 14
// with one start mark named "1", no own-position marker and no route panel.
TEST_F(AddWaypointViewTest, CarriesTheEditorsFrameCentredOnTheWaypoint)
{
    const WayPointPtr wp
        = stored(QStringLiteral("Cala"), QStringLiteral("43.5"), QStringLiteral("10.25"), QStringLiteral("sand"));
    AddWaypointView *view = openOnMap(wp);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title(), QStringLiteral("WayPoint"));
    const MapFrameOptions &o = view->frame()->options();
    EXPECT_EQ(o.carrier, Carrier::WaypointEditor);
    EXPECT_EQ(o.routeDrawing, MapFrameOptions::RouteDrawing::EditedPointOnly);
    EXPECT_FALSE(o.unaskableStoreHoldsCharts);
    EXPECT_FALSE(view->frame()->routePanelShown());
    EXPECT_EQ(view->frame()->mapLeft(), 0);
    EXPECT_EQ(view->waypoint(), wp.get());
    EXPECT_EQ(view->nome(), QStringLiteral("Cala"));
    EXPECT_EQ(view->note(), QStringLiteral("sand"));
    EXPECT_EQ(view->latitude(), QStringLiteral("43.5"));
    EXPECT_EQ(view->longitude(), QStringLiteral("10.25"));

    const QPointF at = *MapProjection::toMap({10.25, 43.5}, false);
    ASSERT_TRUE(view->startRoutePoint().has_value());
    EXPECT_TRUE(near(*view->startRoutePoint(), at));
    EXPECT_EQ(map().level(), AddWaypointView::Level);
    EXPECT_TRUE(near(map().center(), at));
    ASSERT_EQ(marks(*view).count(), 1);
    EXPECT_EQ(marks(*view).graphicAt(0)->name(), QStringLiteral("1"));
    EXPECT_TRUE(near(markAt(*view), at));
    EXPECT_EQ(view->frame()->myGraphicsLayer()->count(), 0) << "no own-position marker";

    // The start point is taken once, under the map type of the editor's start.
    SettingObj::getInstance().setTypeMap(MapUtils::NOAAMAP_DIRECT);
    view = open(wp);
    EXPECT_TRUE(near(*view->startRoutePoint(), *MapProjection::toMap({10.25, 43.5}, true)));

    // A position that reads as no number: centred on the boat, no mark.
    SettingObj::getInstance().setTypeMap(MapUtils::WORLDMAP);
    const WayPointPtr lost = stored(QStringLiteral("Lost"), QStringLiteral("NaN"), QStringLiteral("10"));
    view = openOnMap(lost);
    EXPECT_FALSE(view->startRoutePoint().has_value());
    EXPECT_TRUE(near(map().center(), *MapProjection::toMap({10, 45}, false)));
    EXPECT_EQ(marks(*view).count(), 0);
}

// Decimal degrees and any unknown code keep the stored texts as they stand.
TEST_F(AddWaypointViewTest, ActivationWritesThePositionInTheUsersNotation)
{
    const WayPointPtr wp = stored(QStringLiteral("P"), QStringLiteral("12.510"), QStringLiteral("-42.026599"));
    const struct {
        int code;
        const char *lat;
        const char *lon;
    } cases[] = {
        {ConstVar::Deg, "12.510", "-42.026599"},
        {ConstVar::DegMin, "12,30.600", "-42,-1.-596"},
        {ConstVar::DMS, "12,30,36", "-42,-1,-35.7564"},
        {3, "12.510", "-42.026599"},
        {-1, "12.510", "-42.026599"},
    };
    for (const auto &c : cases) {
        SettingObj::getInstance().setCoordinatePrefrence(c.code);
        AddWaypointView *view = open(wp);
        EXPECT_EQ(view->latitude().toStdString(), c.lat) << c.code;
        EXPECT_EQ(view->longitude().toStdString(), c.lon) << c.code;
    }
}

// Marker, pop-up, move button, then a tap: 8 decimals, the fields in the
// user's notation, the mark redrawn, move mode off, nothing stored yet.
TEST_F(AddWaypointViewTest, MovingTheMarkerByATap)
{
    SettingObj::getInstance().setCoordinatePrefrence(ConstVar::DMS);
    const WayPointPtr wp = stored(QStringLiteral("P"));
    AddWaypointView *view = openOnMap(wp);
    ASSERT_NE(view, nullptr);
    MapFrame &frame = *view->frame();
    const QPointF target = *MapProjection::toMap({9.87654321, 45.123456789}, false);

    frame.onMapClick(target);
    EXPECT_EQ(wp->latitude(), QStringLiteral("43.5")) << "no move mode, no change";

    emit marks(*view).graphicAt(0)->click(marks(*view).graphicAt(0));
    InfoWindow &window = *map().infoWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.title(), text("ROUTEVIEW_EDIT"));
    EXPECT_TRUE(near(window.anchorPoint(), markAt(*view)));
    EXPECT_EQ(view->indexMarkerSelected(), 1);
    view->moveButton();
    EXPECT_TRUE(view->isMove());
    EXPECT_FALSE(window.isVisible());

    // Beyond the world's longitudes nothing is placed and move mode waits.
    frame.onMapClick(QPointF(3 * MapProjection::toMap({180, 0}, false)->x(), 0));
    EXPECT_TRUE(view->isMove());
    EXPECT_EQ(wp->latitude(), QStringLiteral("43.5"));

    const QPointF centre = map().center();
    frame.onMapClick(target);
    EXPECT_EQ(wp->latitude(), QStringLiteral("45.12345679"));
    EXPECT_EQ(wp->longitude(), QStringLiteral("9.87654321"));
    EXPECT_EQ(view->latitude(), DistanceConverter::getInstance().coordinateToDMS(QStringLiteral("45.12345679")));
    EXPECT_FALSE(view->isMove());
    ASSERT_EQ(marks(*view).count(), 1);
    EXPECT_TRUE(near(markAt(*view), target, 1e-2));
    EXPECT_TRUE(near(map().center(), centre)) << "not re-centred";
    frame.onMapClick(*MapProjection::toMap({1, 1}, false));
    EXPECT_EQ(wp->latitude(), QStringLiteral("45.12345679")) << "one tap per move";

    reloadStores();
    EXPECT_EQ(points().waypoints.at(1)->latitude(), QStringLiteral("43.5")) << "stored by Update, back or navigate";
}

// A typed position takes effect when a field loses the focus: both fields
// read in any notation, written as the shortest text, the mark moved, the
// fields left as typed. Texts that are no number or out of range are refused.
TEST_F(AddWaypointViewTest, TypedCoordinatesInEveryNotationAndTheirRefusals)
{
    const struct {
        const char *lat;
        const char *lon;
        const char *storedLat; // nullptr: refused
        const char *storedLon;
        bool latRed, lonRed;
    } cases[] = {
        {"43.25", "-10.5", "43.25", "-10.5", false, false},
        {"12,30.600", "-42,-1.-596", "12.51", "-42.0266", false, false},
        {"12,30,36", "-42,-1,-35.7564", "12.51", "-42.026599", false, false},
        {" 80 ", "-180", "80", "-180", false, false},
        {"", "", "0", "0", false, false},
        {"abc", "2", nullptr, nullptr, true, false},
        {"NaN", "2", nullptr, nullptr, true, false},
        {"90.0001", "2", nullptr, nullptr, true, false},
        {"-91,0.000", "2", nullptr, nullptr, true, false},
        {"1", "180.5", nullptr, nullptr, false, true},
        {"1", "12,x", nullptr, nullptr, false, true},
        {"x", "Infinity", nullptr, nullptr, true, true},
    };
    for (const auto &c : cases) {
        fresh();
        const WayPointPtr wp = stored(QStringLiteral("P"));
        AddWaypointView *view = openOnMap(wp);
        ASSERT_NE(view, nullptr);
        const QPointF before = markAt(*view);
        view->setLatitude(QString::fromLatin1(c.lat));
        view->setLongitude(QString::fromLatin1(c.lon));
        view->applyCoordinates();
        EXPECT_EQ(view->latitudeRed(), c.latRed) << c.lat;
        EXPECT_EQ(view->longitudeRed(), c.lonRed) << c.lon;
        EXPECT_EQ(view->latitude(), QString::fromLatin1(c.lat)) << "the field keeps the text as typed";
        if (!c.storedLat) {
            EXPECT_EQ(wp->latitude(), QStringLiteral("43.5")) << c.lat;
            EXPECT_EQ(wp->longitude(), QStringLiteral("10.25")) << c.lon;
            EXPECT_TRUE(near(markAt(*view), before)) << c.lat;
            view->back();
            EXPECT_EQ(shown(), QStringLiteral("WayPointsView"));
            reloadStores();
            EXPECT_EQ(points().waypoints.at(1)->latitude(), QStringLiteral("43.5")) << "nothing stored: " << c.lat;
            continue;
        }
        EXPECT_EQ(wp->latitude().toStdString(), c.storedLat);
        EXPECT_EQ(wp->longitude().toStdString(), c.storedLon);
        const QPointF at = *MapProjection::toMap(
            {NumberText::fromText(wp->longitude()), NumberText::fromText(wp->latitude())}, false);
        EXPECT_TRUE(near(markAt(*view), at)) << c.lat;
    }

    // A red field turns normal with any change of its text.
    fresh();
    AddWaypointView *view = open(stored(QStringLiteral("P")));
    view->setLatitude(QStringLiteral("x"));
    view->applyCoordinates();
    ASSERT_TRUE(view->latitudeRed());
    view->setLatitude(QStringLiteral("4"));
    EXPECT_FALSE(view->latitudeRed());

    // A focus pass over fields left as they were filled keeps the tapped
    // position's 8 decimals in every notation; a text typed back after a
    // change is read again.
    for (int code : {ConstVar::Deg, ConstVar::DegMin, ConstVar::DMS}) {
        fresh();
        SettingObj::getInstance().setCoordinatePrefrence(code);
        const WayPointPtr wp = stored(QStringLiteral("P"), QStringLiteral("45.12345679"), QStringLiteral("9.87654321"));
        view = open(wp);
        const QString filled = view->latitude();
        view->applyCoordinates();
        EXPECT_EQ(wp->latitude(), QStringLiteral("45.12345679")) << code;
        EXPECT_EQ(wp->longitude(), QStringLiteral("9.87654321")) << code;
        view->setLatitude(QStringLiteral("44"));
        view->applyCoordinates();
        ASSERT_EQ(wp->latitude(), QStringLiteral("44")) << code;
        view->setLatitude(filled);
        view->applyCoordinates();
        EXPECT_EQ(wp->latitude(), NumberText::toText(DistanceConverter::getInstance().coordinateToDeg(filled))) << code;
    }
}

// Update applies name and note, moves the record to the end and saves it;
// back and navigate store the position without the typed texts; delete
// removes the record under its current name.
TEST_F(AddWaypointViewTest, UpdateBackNavigateAndDelete)
{
    enum Exit { Stay, List, Navigate };
    const struct {
        const char *name;
        void (AddWaypointView::*act)();
        Exit exit;
        QStringList stored; // after a reload
        const char *recordName;
        const char *tag;
    } cases[] = {
        {"update", &AddWaypointView::updateBtn, Stay, {"ADDPOINT", "B", "Cala"}, "Cala", ""},
        {"back", &AddWaypointView::back, List, {"ADDPOINT", "B", "A"}, "A", ""},
        {"navigate", &AddWaypointView::navigate, Navigate, {"ADDPOINT", "B", "A"}, "A", "ADDWAYPOINT"},
        {"delete", &AddWaypointView::deleteWaypoint, List, {"ADDPOINT", "B"}, "A", ""},
    };
    for (const auto &c : cases) {
        fresh();
        const WayPointPtr a
            = stored(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("n"));
        stored(QStringLiteral("B"));
        AddWaypointView *view = open(a);
        view->setNome(QStringLiteral("Cala"));
        view->setNote(QStringLiteral("sand"));
        view->setLatitude(QStringLiteral("3"));
        view->applyCoordinates();
        (view->*c.act)();
        EXPECT_EQ(a->name().toStdString(), c.recordName) << c.name;
        EXPECT_EQ(a->view().toStdString(), c.tag) << c.name;
        switch (c.exit) {
        case Stay:
            EXPECT_EQ(stack.current(), view) << c.name;
            EXPECT_EQ(a->note(), QStringLiteral("sand"));
            break;
        case List:
            EXPECT_EQ(shown(), QStringLiteral("WayPointsView")) << c.name;
            EXPECT_EQ(stack.current()->dataObject(), nullptr) << c.name;
            break;
        case Navigate:
            EXPECT_EQ(shown(), QStringLiteral("NavigateView")) << c.name;
            EXPECT_EQ(stack.current()->data(), a) << c.name;
            break;
        }
        EXPECT_EQ(storedNames(), c.stored) << c.name;
        if (c.stored.size() == 3) {
            EXPECT_EQ(points().waypoints.at(2)->latitude(), QStringLiteral("3")) << c.name;
        }
    }

    // Update without a rename still moves the record to the end.
    fresh();
    const WayPointPtr a = stored(QStringLiteral("A"));
    stored(QStringLiteral("B"));
    open(a)->updateBtn();
    EXPECT_EQ(storedNames(), (QStringList{"ADDPOINT", "B", "A"}));

    // A coordinate field that loses the focus as the left screen's layout goes changes nothing.
    const WayPointPtr reloaded = points().waypoints.at(2);
    AddWaypointView *left = open(reloaded);
    left->back();
    ASSERT_EQ(shown(), QStringLiteral("WayPointsView"));
    left->setLatitude(QStringLiteral("7"));
    left->applyCoordinates();
    EXPECT_EQ(reloaded->latitude(), QStringLiteral("43.5"));
}

// A rename onto a name that another waypoint or route holds is refused with
// a message; no other record is removed, replaced or doubled.
TEST_F(AddWaypointViewTest, RenameClashesAreRefused)
{
    const WayPointPtr a = stored(QStringLiteral("A"));
    const WayPointPtr b = stored(QStringLiteral("B"), QStringLiteral("5"), QStringLiteral("6"));
    routes().addRoutePoint(std::make_shared<RoutePoint>(QStringLiteral("Run")));
    routes().save();
    for (const char *taken : {"B", "Run", "ADDPOINT"}) {
        AddWaypointView *view = open(a);
        view->setNome(QString::fromLatin1(taken));
        view->setNote(QStringLiteral("changed"));
        view->updateBtn();
        EXPECT_EQ(a->name(), QStringLiteral("A")) << taken;
        EXPECT_EQ(a->note(), QString()) << taken;
        Alert &alert = *view->frame()->alert();
        EXPECT_TRUE(alert.isVisible()) << taken;
        EXPECT_EQ(alert.Title(), text("MAPVIEW_WARNING"));
        EXPECT_EQ(alert.Message(), text("NAME_TAKEN"));
        EXPECT_EQ(stack.current(), view);
    }
    EXPECT_EQ(storedNames(), (QStringList{"ADDPOINT", "A", "B"}));
    EXPECT_EQ(points().waypoints.at(2)->latitude(), QStringLiteral("5"));

    // Names are compared exactly; an entry that already shares the record's
    // name does not stop an Update that keeps it, and stays.
    reloadStores();
    const WayPointPtr first = points().waypoints.at(1);
    AddWaypointView *view = open(first);
    view->setNome(QStringLiteral("b"));
    view->updateBtn();
    EXPECT_EQ(storedNames(), (QStringList{"ADDPOINT", "B", "b"}));
    points().waypoints.at(1)->setName(QStringLiteral("b"));
    const WayPointPtr twin = points().waypoints.at(1);
    view = open(twin);
    view->setNote(QStringLiteral("kept"));
    view->updateBtn();
    EXPECT_FALSE(view->frame()->alert()->isVisible());
    EXPECT_EQ(storedNames(), (QStringList{"ADDPOINT", "b", "b"}));
    EXPECT_EQ(points().waypoints.at(2)->note(), QStringLiteral("kept"));
}

// A record the store does not hold (a new point from the chart, one deleted
// meanwhile) is stored at its first Update, back or navigate, once; under a
// name another record holds it is refused with the message instead.
TEST_F(AddWaypointViewTest, RecordsTheStoreDoesNotHoldAreStoredOnce)
{
    for (void (AddWaypointView::*act)() :
         {&AddWaypointView::updateBtn, &AddWaypointView::back, &AddWaypointView::navigate}) {
        fresh();
        stored(QStringLiteral("A"));
        auto unstored = std::make_shared<WayPoint>(QStringLiteral("Chart point: 7.00"), QStringLiteral("44"),
                                                   QStringLiteral("9"));
        (open(unstored)->*act)();
        EXPECT_EQ(storedNames(), (QStringList{"ADDPOINT", "A", "Chart point: 7.00"}));
        EXPECT_EQ(points().waypoints.at(2)->latitude(), QStringLiteral("44"));
    }
    // Stored once: a second Update moves it, never doubles it.
    fresh();
    auto unstored = std::make_shared<WayPoint>(QStringLiteral("New"), QStringLiteral("44"), QStringLiteral("9"));
    AddWaypointView *view = open(unstored);
    view->updateBtn();
    view->updateBtn();
    view->navigate();
    EXPECT_EQ(storedNames(), (QStringList{"ADDPOINT", "New"}));

    // Its name held by another waypoint: refused, nothing stored or replaced,
    // until a rename to a free name.
    fresh();
    stored(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2"));
    auto clash = std::make_shared<WayPoint>(QStringLiteral("A"), QStringLiteral("44"), QStringLiteral("9"));
    view = open(clash);
    for (void (AddWaypointView::*act)() :
         {&AddWaypointView::back, &AddWaypointView::navigate, &AddWaypointView::updateBtn}) {
        view->frame()->alert()->setVisible(false);
        (view->*act)();
        EXPECT_EQ(stack.current(), view);
        EXPECT_EQ(view->frame()->alert()->Message(), text("NAME_TAKEN"));
    }
    EXPECT_EQ(clash->view(), QString());
    EXPECT_EQ(storedNames(), (QStringList{"ADDPOINT", "A"}));
    EXPECT_EQ(points().waypoints.at(1)->latitude(), QStringLiteral("1"));
    // Delete takes only the record itself: the other "A" stays.
    view = open(clash);
    view->deleteWaypoint();
    EXPECT_EQ(shown(), QStringLiteral("WayPointsView"));
    EXPECT_EQ(storedNames(), (QStringList{"ADDPOINT", "A"}));
    view = open(clash);
    view->setNome(QStringLiteral("A2"));
    view->updateBtn();
    EXPECT_EQ(storedNames(), (QStringList{"ADDPOINT", "A", "A2"}));
}

// Opened with a route record (the navigation screen's back) or nothing: the
// fields stay empty, no mark is drawn, and only back does anything.
TEST_F(AddWaypointViewTest, WithoutAWaypointTheEditorShowsEmptyAndItsControlsDoNothing)
{
    stored(QStringLiteral("A"));
    const ScreenData kinds[] = {std::make_shared<RoutePoint>(QStringLiteral("Run")), nullptr};
    for (const ScreenData &data : kinds) {
        AddWaypointView *view = openOnMap(data);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->waypoint(), nullptr);
        EXPECT_EQ(view->nome(), QString());
        EXPECT_EQ(view->latitude(), QString());
        EXPECT_EQ(view->note(), QString());
        EXPECT_EQ(marks(*view).count(), 0);
        view->setNome(QStringLiteral("A"));
        view->setLatitude(QStringLiteral("x"));
        view->applyCoordinates();
        EXPECT_FALSE(view->latitudeRed());
        view->moveButton();
        EXPECT_FALSE(view->isMove());
        view->frame()->onMapClick(*MapProjection::toMap({1, 1}, false));
        for (void (AddWaypointView::*act)() :
             {&AddWaypointView::updateBtn, &AddWaypointView::navigate, &AddWaypointView::deleteWaypoint})
            (view->*act)();
        EXPECT_EQ(stack.current(), view);
        EXPECT_FALSE(view->frame()->alert()->isVisible());
        view->back();
        EXPECT_EQ(shown(), QStringLiteral("WayPointsView"));
        EXPECT_EQ(stack.current()->dataObject(), nullptr);
    }
    EXPECT_EQ(storedNames(), (QStringList{"ADDPOINT", "A"}));
}

// The chooser's direct chart redraws nothing, but the frame moves the mark
// to the ellipsoid and back, and later taps read by the projection in force;
// the offline chart with an empty or unaskable store shows the download prompt.
TEST_F(AddWaypointViewTest, TheMarkerFollowsTheMapTypeAndTheOfflineChoiceNeedsCharts)
{
    const WayPointPtr wp = stored(QStringLiteral("P"), QStringLiteral("45"), QStringLiteral("10"));
    AddWaypointView *view = openOnMap(wp);
    ASSERT_NE(view, nullptr);
    MapFrame &frame = *view->frame();
    SettingObj &s = SettingObj::getInstance();
    frame.btMap_clickHandler(MapUtils::NOAAMAP_DIRECT);
    s.loadSetting();
    EXPECT_EQ(s.typeMap(), 25);
    EXPECT_EQ(s.noaaDirect(), 1);
    EXPECT_TRUE(frame.imageServer()->isVisible());
    EXPECT_FALSE(frame.layerTiled()->isVisible());
    const QPointF ellipsoid = *MapProjection::toMap({10, 45}, true);
    EXPECT_TRUE(near(markAt(*view), ellipsoid));

    // A move under the direct chart: the tap's point read on the ellipsoid.
    emit marks(*view).graphicAt(0)->click(marks(*view).graphicAt(0));
    EXPECT_TRUE(near(map().infoWindow()->anchorPoint(), ellipsoid));
    view->moveButton();
    frame.onMapClick(*MapProjection::toMap({11, 46}, true));
    EXPECT_EQ(wp->latitude(), QStringLiteral("46.00000000"));
    EXPECT_EQ(wp->longitude(), QStringLiteral("11.00000000"));
    frame.btMap_clickHandler(MapUtils::OCEANMAP);
    EXPECT_TRUE(near(markAt(*view), *MapProjection::toMap({11, 46}, false)));

    frame.setMapsCOOpen(true);
    frame.btnOffLineMap_clickHandler();
    EXPECT_TRUE(frame.alert()->isVisible());
    EXPECT_EQ(frame.alert()->Message(), text("MAPVIEW_PLEASE_DOWNLOAD"));
    EXPECT_TRUE(frame.mapsCOOpen());
    EXPECT_EQ(s.typeMap(), 0);

    // An offline folder on a card that is not there counts as no charts.
    QTemporaryDir dir;
    s.setPathOfflineMap(dir.filePath(QStringLiteral("missing-card")));
    EXPECT_ANY_THROW(SQLMapsOffLine::getInstance().reset());
    frame.alert()->setVisible(false);
    frame.btnOffLineMap_clickHandler();
    EXPECT_TRUE(frame.alert()->isVisible());
    EXPECT_EQ(s.typeMap(), 0);
    s.setPathOfflineMap(QString());
    s.saveSetting();
    SQLMapsOffLine::getInstance().reset();
}

// Enter moves name, latitude, longitude, note, then Update; landscape has
// no coordinate fields, and a turn keeps the texts they last held.
TEST_F(AddWaypointViewTest, FocusOrderAndTheFieldsAcrossATurn)
{
    AddWaypointView *view = open(stored(QStringLiteral("P")));
    EXPECT_EQ(view->nextFocus(QStringLiteral("nome")), QStringLiteral("latitude"));
    EXPECT_EQ(view->nextFocus(QStringLiteral("latitude")), QStringLiteral("longitude"));
    EXPECT_EQ(view->nextFocus(QStringLiteral("longitude")), QStringLiteral("note"));
    EXPECT_EQ(view->nextFocus(QStringLiteral("note")), QStringLiteral("updateBtn"));
    view->setLatitude(QStringLiteral("12,30.6"));
    stack.setPortrait(false);
    EXPECT_EQ(view->nextFocus(QStringLiteral("nome")), QStringLiteral("note"));
    stack.setPortrait(true);
    EXPECT_EQ(view->latitude(), QStringLiteral("12,30.6"));
}

// The app's window in both layouts: the chart's tiles with the waypoint's
// mark at the map's centre, the form, the coordinate fields in portrait
// only, and a typed position applied when its field loses the focus.
TEST_F(AddWaypointViewTest, RendersInPortraitAndLandscape)
{
    const QColor tileBlue(0, 0, 255);
    const QColor markRed(0xd7, 0x26, 0x1e);
    const struct {
        int width;
        int height;
        const char *layout;
        bool coordinates;
    } cases[] = {
        {360, 640, "portrait", true},
        {640, 360, "landscape", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        fresh();
        const WayPointPtr wp = stored(QStringLiteral("<b>Cala</b>"), QStringLiteral("45"), QStringLiteral("10"));
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        r.stack().push(QStringLiteral("AddWaypointView"), wp);
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        EXPECT_EQ(r.root()->property("state").toString(), QString::fromLatin1(c.layout));
        EXPECT_EQ(r.find(QStringLiteral("actionBarTitle"))->property("text").toString(), QStringLiteral("WayPoint"));
        for (const char *name : {"myMap", "nome", "note", "updateBtn", "navigateButton", "deleteButton", "backButton",
                                 "baseMenu", "toolCOButton", "mapsCOButton", "ZoomIn", "ZoomOut"}) {
            QQuickItem *item = r.find(QString::fromLatin1(name));
            ASSERT_NE(item, nullptr) << name;
            EXPECT_TRUE(item->isVisible()) << name;
        }
        for (const char *name : {"latitude", "longitude"})
            EXPECT_EQ(r.find(QString::fromLatin1(name))->isVisible(), c.coordinates) << name;
        EXPECT_FALSE(r.find(QStringLiteral("routePanel"))->isVisible());
        EXPECT_EQ(r.find(QStringLiteral("nome"))->property("text").toString(), QStringLiteral("<b>Cala</b>"));

        auto *view = qobject_cast<AddWaypointView *>(r.stack().current());
        ASSERT_NE(view, nullptr);
        QQuickItem *mapItem = r.find(QStringLiteral("myMap"));
        auto *map = qobject_cast<WebMap *>(mapItem);
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return map->isLoaded() && marks(*view).count() == 1; }, WebMapScene::WaitMs));
        EXPECT_EQ(map->level(), AddWaypointView::Level);
        const QPoint centre = mapItem->mapToScene(QPointF(mapItem->width() / 2, mapItem->height() / 2)).toPoint();
        const QPoint beside = centre + QPoint(60, 40);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QImage image = r.grab();
                return WebMapScene::sameColor(image.pixel(centre), markRed, 8)
                    && WebMapScene::sameColor(image.pixel(beside), tileBlue, 8);
            },
            WebMapScene::WaitMs))
            << "the mark at the map's centre over the tiles";

        if (c.coordinates) {
            QQuickItem *lat = r.find(QStringLiteral("latitude"));
            lat->forceActiveFocus();
            QTest::keyClick(r.window(), Qt::Key_1);
            EXPECT_EQ(view->latitude(), QStringLiteral("451"));
            QTest::keyClick(r.window(), Qt::Key_Return);
            EXPECT_EQ(r.window()->activeFocusItem()->objectName(), QStringLiteral("longitude"));
            EXPECT_TRUE(view->latitudeRed()) << "focus left: 451 is refused";
            EXPECT_EQ(lat->property("color").value<QColor>(), QColor(Qt::red));
            EXPECT_EQ(wp->latitude(), QStringLiteral("45"));
        }

        // The frame's alert lies over the zoom pictures: its close button takes the tap.
        view->frame()->showAlert2(QStringLiteral("T"), QStringLiteral("M"));
        QQuickItem *close = r.find(QStringLiteral("alertClose"));
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                          close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
        EXPECT_FALSE(view->frame()->alert()->isVisible());
        EXPECT_EQ(map->level(), AddWaypointView::Level);

        // The tool callout holds the zoom tools alone.
        const auto tap = [&r](QQuickItem *item) {
            QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                              item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        };
        tap(r.find(QStringLiteral("toolCOButton")));
        ASSERT_TRUE(view->frame()->toolCOOpen());
        QQuickItem *zoomIn = r.find(QStringLiteral("zoomInTool"));
        ASSERT_NE(zoomIn, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return zoomIn->isVisible(); }, WebMapScene::WaitMs));
        for (const char *name : {"followCurrentPositionButton", "AddPointB", "panelRouteHideShow"})
            EXPECT_FALSE(r.find(QString::fromLatin1(name))->isVisible()) << name;
        tap(zoomIn);
        EXPECT_EQ(map->level(), AddWaypointView::Level + 1);
        view->frame()->setToolCOOpen(false);

        QQuickItem *back = r.find(QStringLiteral("backButton"));
        QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                          back->mapToScene(QPointF(back->width() / 2, back->height() / 2)).toPoint());
        EXPECT_EQ(r.stack().current()->screenName(), QStringLiteral("WayPointsView"));
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
        EXPECT_TRUE(MapFrameWorld::probesAnswered());
    }
}

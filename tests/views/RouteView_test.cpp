#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>
#include <vector>

#include "components/MapFrame.h"
#include "components/MapProjection.h"
#include "database/SQLMapsOffLine.h"
#include "fixtures/FakeServices.h"
#include "fixtures/MapFrameWorld.h"
#include "fixtures/QmlRender.h"
#include "fixtures/StoreReload.h"
#include "fixtures/WebMapScene.h"
#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "module/WayPointList.h"
#include "platform/webmap/CompositeSymbol.h"
#include "platform/webmap/GraphicsLayer.h"
#include "platform/webmap/InfoWindow.h"
#include "platform/webmap/TextSymbol.h"
#include "platform/webmap/WebMap.h"
#include "utility/ConstVar.h"
#include "utility/DistanceConverter.h"
#include "utility/LocaleManager.h"
#include "utility/MapUtils.h"
#include "utility/NewRecordName.h"
#include "utility/NumberText.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/AddPointRouteView.h"
#include "views/RouteView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"
#include "views/itemRender/RouteItemRenderer.h"

namespace {

using WebMapScene::WaitMs;

QString text(const QString &key)
{
    return LocaleManager::getInstance().getString(key);
}

QPointF spherical(double lat, double lon)
{
    return *MapProjection::toMap({lon, lat}, false);
}

bool near(const QPointF &a, const QPointF &b, double tolerance = 1e-3)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

// A route point standing at a map point of the spherical projection.
WayPointPtr pointAt(const QString &name, const QPointF &mapPoint)
{
    const QPointF geo = *MapProjection::toGeographic(mapPoint, false);
    return std::make_shared<WayPoint>(name, NumberText::toText(geo.y()), NumberText::toText(geo.x()), "n");
}

// Map points some kilometres apart, east of 45 N 10 E.
QPointF spot(int i)
{
    return spherical(45, 10) + QPointF(4000.0 * i, 1000.0 * i);
}

std::shared_ptr<RoutePoint> routeOf(const QString &name, const QStringList &points)
{
    auto route = std::make_shared<RoutePoint>(name, QStringLiteral("note of ") + name);
    for (int i = 0; i < points.size(); ++i)
        route->addWaypoint(pointAt(points.at(i), spot(i)));
    return route;
}

QStringList names(const RoutePoint &route)
{
    QStringList list;
    for (const WayPointPtr &wp : route.waypoints)
        list << wp->name();
    return list;
}

QStringList storedRouteNames()
{
    QStringList list;
    for (const RoutePointPtr &r : RoutePointsOBJ::getInstance().route)
        list << r->name();
    return list;
}

enum class Mark { Start, Plain, Finish };

// The editor on the route store of a new start, the frame's loopback world,
// the point numbers drawn from a script.
class RouteViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerScreens();
        ASSERT_TRUE(world.start());
        RoutePointsOBJ::getInstance().save();
        WayPointsOBJ::getInstance().getXMLSYNC();
        NewRecordName::setSource([this] {
            ++draws;
            return draw;
        });
    }

    void TearDown() override
    {
        EXPECT_TRUE(MapFrameWorld::probesAnswered());
        NewRecordName::setSource({});
    }

    // The routes emptied in memory and in their document, as at a new start.
    static void fresh()
    {
        RoutePointsOBJ &routes = RoutePointsOBJ::getInstance();
        routes.removeRoutePointAll();
        routes.save();
    }

    // The editor shown on the stack, on its own map, loaded: the route is drawn.
    RouteView *open(ScreenData data)
    {
        stack.push(QStringLiteral("RouteView"), std::move(data));
        return withMap(qobject_cast<RouteView *>(stack.current()));
    }

    RouteView *withMap(RouteView *view)
    {
        if (!view)
            return nullptr;
        maps.push_back(std::make_unique<WebMap>());
        WebMap *map = maps.back().get();
        map->setSize(QSizeF(360, 480));
        view->frame()->setMyMap(map);
        EXPECT_TRUE(QTest::qWaitFor([map] { return map->isLoaded(); }, WaitMs));
        return view;
    }

    RouteView *storedAndOpen(const std::shared_ptr<RoutePoint> &route)
    {
        RoutePointsOBJ::getInstance().addRoutePoint(route);
        RoutePointsOBJ::getInstance().save();
        return open(route);
    }

    static Graphic *mark(RouteView &v, int number)
    {
        for (Graphic *g : v.frame()->myGraphicsRoute()->graphics())
            if (g->name() == NumberText::toText(number))
                return g;
        return nullptr;
    }

    static QStringList marks(RouteView &v)
    {
        QStringList list;
        for (Graphic *g : v.frame()->myGraphicsRoute()->graphics())
            list << g->name();
        return list;
    }

    static Mark kind(RouteView &v, Graphic *g)
    {
        const QList<Symbol *> parts = qobject_cast<CompositeSymbol *>(g->symbol())->symbols();
        if (parts.contains(static_cast<Symbol *>(v.frame()->startText())))
            return Mark::Start;
        return parts.contains(static_cast<Symbol *>(v.frame()->finishText())) ? Mark::Finish : Mark::Plain;
    }

    static void tapMark(RouteView &v, int number)
    {
        Graphic *g = mark(v, number);
        ASSERT_NE(g, nullptr) << number;
        emit g->click(g);
    }

    static void tapMap(RouteView &v, const QPointF &mapPoint) { emit v.frame()->myMap()->mapClick(mapPoint); }

    // The route as the store reads it from its document.
    static RoutePointPtr storedRoute(const QString &name)
    {
        reloadStores();
        return RoutePointsOBJ::getInstance().findItemByName(name);
    }

    FakeServices fakes;
    MapFrameWorld world;
    std::vector<std::unique_ptr<WebMap>> maps;
    ScreenStack stack;
    double draw = 0.5;
    int draws = 0;
};

} // namespace

// The editor's frame, its opening centre and level, the form and the side
// list; a route empty at opening centres on the boat, other data opens empty.
TEST_F(RouteViewTest, OpensOnTheRouteWithTheEditorsFrame)
{
    SettingObj::getInstance().setTypeMap(MapUtils::NOAAMAP_DIRECT);
    auto route = routeOf("R", {"A", "B"});
    RouteView *view = storedAndOpen(route);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title(), "Route");
    const MapFrameOptions &o = view->frame()->options();
    EXPECT_EQ(o.carrier, MapFrameOptions::Carrier::RouteEditor);
    EXPECT_FALSE(o.unaskableStoreHoldsCharts);
    EXPECT_EQ(o.routeDrawing, MapFrameOptions::RouteDrawing::OneRouteWithLegs);
    EXPECT_EQ(view->route().get(), route.get()) << "the record itself, not a copy";
    EXPECT_EQ(view->routePoints(), &route->waypoints);
    EXPECT_EQ(view->nome(), "R");
    EXPECT_EQ(view->note(), "note of R");

    // Taken once under the direct chart of that moment: the ellipsoid.
    const WayPoint &a = *route->waypoints.at(0);
    const QPointF onEllipsoid = *MapProjection::toMap({a.longitude().toDouble(), a.latitude().toDouble()}, true);
    ASSERT_TRUE(view->startRoutePoint());
    EXPECT_TRUE(near(*view->startRoutePoint(), onEllipsoid));
    WebMap *map = view->frame()->myMap();
    EXPECT_EQ(map->level(), RouteView::OpeningLevel);
    EXPECT_EQ(marks(*view), QStringList({"1", "2"}));

    // The route and an open pop-up follow a change between the two projections, and so do later drawings.
    tapMark(*view, 1);
    view->frame()->btMap_clickHandler(MapUtils::OCEANMAP);
    EXPECT_TRUE(
        near(mark(*view, 1)->geometry().pointValue(), spherical(a.latitude().toDouble(), a.longitude().toDouble())));
    EXPECT_TRUE(map->infoWindow()->isVisible());
    EXPECT_TRUE(near(map->infoWindow()->anchorPoint(), mark(*view, 1)->geometry().pointValue()));
    EXPECT_TRUE(near(view->startRoutePoint().value(), onEllipsoid)) << "not taken again";
    tapMark(*view, 2);
    view->addNextButton();
    tapMap(*view, spot(5));
    EXPECT_TRUE(near(mark(*view, 3)->geometry().pointValue(), spot(5), 1e-2));

    // Empty at opening: centred on the boat; its first point shows in the side list.
    auto empty = std::make_shared<RoutePoint>("Empty");
    view = storedAndOpen(empty);
    EXPECT_FALSE(view->startRoutePoint());
    EXPECT_TRUE(near(view->frame()->myMap()->center(), spherical(45, 10), 1));
    EXPECT_EQ(view->routePoints()->size(), 0);
    tapMap(*view, spot(1));
    EXPECT_EQ(view->routePoints()->size(), 1);

    // A first point that reads as no position: centred on the boat too; the others drawn.
    auto unplaced = routeOf("Unplaced", {"A", "B"});
    unplaced->waypoints.at(0)->setLatitude("north");
    view = storedAndOpen(unplaced);
    EXPECT_FALSE(view->startRoutePoint());
    EXPECT_TRUE(near(view->frame()->myMap()->center(), spherical(45, 10), 1));
    EXPECT_EQ(view->frame()->myMap()->level(), RouteView::OpeningLevel);
    EXPECT_EQ(marks(*view), QStringList({"2"}));

    // Other data: no route, and nothing reacts.
    auto wp = std::make_shared<WayPoint>("W", "45", "10");
    view = open(wp);
    EXPECT_EQ(view->route(), nullptr);
    EXPECT_EQ(view->routePoints(), nullptr);
    tapMap(*view, spot(1));
    view->updateBtn_clickHandler();
    EXPECT_EQ(view->frame()->myGraphicsRoute()->count(), 0);
}

// Start, plain and finish marks, legs in the user's unit, and a point within
// five map units left out while the numbers still name route positions.
TEST_F(RouteViewTest, DrawingTable)
{
    const QPointF a = spot(0);
    auto route = std::make_shared<RoutePoint>("R");
    route->addWaypoint(pointAt("A", a));
    route->addWaypoint(pointAt("B", a + QPointF(3, -4))); // within 5 units on both axes
    route->addWaypoint(pointAt("C", a + QPointF(6, 0))); // 6 east: drawn
    route->addWaypoint(pointAt("D", a + QPointF(9000, 9000)));
    RouteView *view = storedAndOpen(route);
    EXPECT_EQ(marks(*view), QStringList({"1", "3", "4"}));
    EXPECT_EQ(kind(*view, mark(*view, 1)), Mark::Start);
    EXPECT_EQ(kind(*view, mark(*view, 3)), Mark::Plain);
    EXPECT_EQ(kind(*view, mark(*view, 4)), Mark::Finish);
    EXPECT_EQ(view->frame()->endGraphic(), mark(*view, 4));
    EXPECT_EQ(view->frame()->myGraphicsRouteLine()->count(), 2);

    const struct {
        bool km, nmi, mi;
        const char *unit;
    } units[] = {{true, false, false, "Km"}, {false, true, false, "Nmi"}, {false, false, true, "Mi"}};
    for (const auto &u : units) {
        SettingObj &s = SettingObj::getInstance();
        s.setKM(u.km);
        s.setNmi(u.nmi);
        s.setMi(u.mi);
        view->droawRoute();
        EXPECT_EQ(route->waypoints.at(0)->distanzaIntermedieRoute(), "") << "the first point's text is left";
        for (int i = 1; i < 4; ++i) {
            const WayPoint &p = *route->waypoints.at(i - 1);
            const WayPoint &q = *route->waypoints.at(i);
            const QString leg = DistanceConverter::getInstance().distanceFromPoint(
                p.latitude().toDouble(), p.longitude().toDouble(), q.latitude().toDouble(), q.longitude().toDouble(),
                u.unit);
            EXPECT_EQ(q.distanzaIntermedieRoute(), leg + u.unit) << u.unit << " " << i;
        }
        EXPECT_EQ(marks(*view), QStringList({"1", "3", "4"})) << "drawn again, not doubled";
    }

    // Mark 3 is the route's third point: its pop-up opens there and its delete takes C.
    tapMark(*view, 3);
    EXPECT_EQ(view->indexMarkerSelected(), 3);
    InfoWindow *window = view->frame()->myMap()->infoWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->title(), text(LocaleManager::ROUTEVIEW_EDIT));
    EXPECT_TRUE(near(window->anchorPoint(), a + QPointF(6, 0), 1e-2));
    view->deleteButton();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(names(*route), QStringList({"A", "B", "D"}));

    // A second point within five units of the first is no second start.
    route->waypoints.removeAt(2);
    view->droawRoute();
    EXPECT_EQ(marks(*view), QStringList({"1"}));
    EXPECT_EQ(kind(*view, mark(*view, 1)), Mark::Start);
    EXPECT_EQ(view->frame()->myGraphicsRouteLine()->count(), 0);
}

// Where a tap puts its point, what the point holds, and what is stored at once.
TEST_F(RouteViewTest, InsertAndMovePositions)
{
    const struct {
        const char *name;
        int mark;
        bool addNext, move;
        QStringList after; // "*" is the new point
        Mark newMark;
    } cases[] = {
        {"add next on the first of three: the new second", 1, true, false, {"A", "*", "B", "C"}, Mark::Plain},
        {"add next on the last: appended, the finish moves", 3, true, false, {"A", "B", "C", "*"}, Mark::Finish},
        {"move the middle one: replaced in place", 2, false, true, {"A", "*", "C"}, Mark::Plain},
        {"move the first: the new start", 1, false, true, {"*", "B", "C"}, Mark::Start},
        {"no command: nothing changes", 2, false, false, {"A", "B", "C"}, Mark::Plain},
    };
    for (const auto &c : cases) {
        fresh();
        draw = 0.25;
        auto route = routeOf("R", {"A", "B", "C"});
        RouteView *view = storedAndOpen(route);
        tapMark(*view, c.mark);
        if (c.addNext)
            view->addNextButton();
        if (c.move)
            view->moveButton();
        const QPointF target = spot(1) + QPointF(0, 20000);
        draws = 0;
        tapMap(*view, target);
        EXPECT_EQ(draws, 1) << c.name << ": one number drawn on every tap";

        const QString made = text(LocaleManager::MAPVIEW_POINT_MAP) + ": 250.75";
        QStringList expected = c.after;
        expected.replaceInStrings("*", made);
        EXPECT_EQ(names(*route), expected) << c.name;
        EXPECT_FALSE(view->isAddNext()) << c.name;
        EXPECT_FALSE(view->isMove()) << c.name;
        const RoutePointPtr stored = storedRoute("R");
        ASSERT_NE(stored, nullptr) << c.name;
        EXPECT_EQ(names(*stored), expected) << c.name << ": stored at once";
        const int at = int(expected.indexOf(made));
        if (at < 0)
            continue;
        const WayPoint &p = *route->waypoints.at(at);
        const QPointF geo = *MapProjection::toGeographic(target, false);
        EXPECT_EQ(p.latitude(), NumberText::toFixed(geo.y(), 8)) << c.name;
        EXPECT_EQ(p.longitude(), NumberText::toFixed(geo.x(), 8)) << c.name;
        EXPECT_EQ(p.latitude().section('.', 1).size(), 8) << c.name;
        EXPECT_EQ(p.note(), "test") << c.name;
        EXPECT_EQ(p.sync(), "false") << c.name;
        EXPECT_EQ(kind(*view, mark(*view, at + 1)), c.newMark) << c.name;
    }

    // The drawn number: 1 + 999 × draw, two decimals, halves up.
    EXPECT_EQ(NewRecordName::routePointNumber(0), "1.00");
    EXPECT_EQ(NewRecordName::routePointNumber(0.999999), "1000.00");
    EXPECT_EQ(NewRecordName::routePointNumber(0.0005), "1.50");
}

// Add next serves the first tap when both are pending; marks take no tap
// while it is; a deleted selection leaves the pending move serving nothing.
TEST_F(RouteViewTest, PendingCommandsAndAStaleSelection)
{
    auto route = routeOf("R", {"A", "B", "C", "D", "E"});
    RouteView *view = storedAndOpen(route);
    InfoWindow *window = view->frame()->myMap()->infoWindow();
    tapMark(*view, 2);
    view->moveButton();
    tapMark(*view, 2);
    view->addNextButton();
    EXPECT_TRUE(view->isAddNext());
    EXPECT_TRUE(view->isMove());
    tapMark(*view, 4);
    EXPECT_EQ(view->indexMarkerSelected(), 2) << "no pop-up while add next is pending";
    EXPECT_FALSE(window->isVisible());

    draw = 0;
    tapMap(*view, spot(7));
    const QString first = text(LocaleManager::MAPVIEW_POINT_MAP) + ": 1.00";
    EXPECT_EQ(names(*route), QStringList({"A", "B", first, "C", "D", "E"}));
    EXPECT_FALSE(view->isAddNext());
    EXPECT_TRUE(view->isMove()) << "move stays for the next tap";
    draw = 0.999;
    tapMap(*view, spot(8));
    const QString second = text(LocaleManager::MAPVIEW_POINT_MAP) + ": 999.00";
    EXPECT_EQ(names(*route), QStringList({"A", second, first, "C", "D", "E"}));
    EXPECT_FALSE(view->isMove());

    // Stale: the point selected for a move is deleted; the next tap changes nothing.
    tapMark(*view, 4);
    view->moveButton();
    tapMark(*view, 4);
    view->deleteButton();
    const QStringList left({"A", second, first, "D", "E"});
    EXPECT_EQ(names(*route), left);
    tapMap(*view, spot(9));
    EXPECT_EQ(names(*route), left) << "D now at the selected number is not moved";
    EXPECT_FALSE(view->isMove());
    EXPECT_EQ(names(*storedRoute("R")), left);

    // A tap beyond the world's longitudes places nothing and leaves the command waiting.
    tapMark(*view, 1);
    view->addNextButton();
    tapMap(*view, QPointF(3e7, 0));
    EXPECT_EQ(names(*route), left);
    EXPECT_TRUE(view->isAddNext());

    // Deleting the first point: the new first has no leg. Deleting the only
    // point leaves an empty stored route; the next tap is its first point.
    auto one = routeOf("One", {"A", "B"});
    view = storedAndOpen(one);
    ASSERT_FALSE(one->waypoints.at(1)->distanzaIntermedieRoute().isEmpty());
    tapMark(*view, 1);
    view->deleteButton();
    EXPECT_EQ(names(*one), QStringList({"B"}));
    EXPECT_EQ(one->waypoints.at(0)->distanzaIntermedieRoute(), "");
    tapMark(*view, 1);
    view->deleteButton();
    EXPECT_TRUE(one->waypoints.isEmpty());
    EXPECT_TRUE(storedRoute("One")->waypoints.isEmpty());
    tapMap(*view, spot(2));
    EXPECT_EQ(one->waypoints.size(), 1);
    EXPECT_EQ(kind(*view, mark(*view, 1)), Mark::Start);
}

// A panel setting other than 1 hides the panel and reads as 0 unsaved; the toggle saves.
TEST_F(RouteViewTest, PanelSetting)
{
    SettingObj &s = SettingObj::getInstance();
    s.setRoutePanel(2);
    s.saveSetting();
    RouteView *view = storedAndOpen(routeOf("R", {"A"}));
    EXPECT_FALSE(view->frame()->routePanelShown());
    EXPECT_EQ(view->frame()->mapLeft(), 0);
    EXPECT_EQ(s.routePanel(), 0);
    s.loadSetting();
    EXPECT_EQ(s.routePanel(), 2) << "not saved";
    view->frame()->panelRouteHideShow();
    EXPECT_TRUE(view->frame()->routePanelShown());
    EXPECT_EQ(view->frame()->mapLeft(), MapFrame::RoutePanelWidth);
    s.loadSetting();
    EXPECT_EQ(s.routePanel(), 1);
}

// Update applies name and note and moves the route to the end; a name that
// another route or a waypoint holds is refused, and no other record changes.
TEST_F(RouteViewTest, UpdateAndRenameClashes)
{
    WayPointsOBJ::getInstance().addWayPoint(std::make_shared<WayPoint>("Harbour", "44", "9"));
    RoutePointsOBJ &routes = RoutePointsOBJ::getInstance();
    for (const char *name : {"Other", "Twin", "Twin"})
        routes.addRoutePoint(routeOf(name, {"X"}));
    const struct {
        const char *name;
        const char *typed;
        bool refused;
    } cases[] = {
        {"another route's name", "Other", true},
        {"a waypoint's name", "Harbour", true},
        {"the add row's name", "ADDPOINT", true},
        {"a free name", "Renamed", false},
        {"its own name", "R", false},
    };
    for (const auto &c : cases) {
        auto route = routeOf("R", {"A"});
        routes.addRoutePoint(route);
        routes.addRoutePoint(routeOf("Last", {"Y"}));
        routes.save();
        RouteView *view = open(route);
        view->setNome(QString::fromLatin1(c.typed));
        view->setNote("new note");
        view->updateBtn_clickHandler();
        reloadStores();
        QStringList stored = storedRouteNames();
        if (c.refused) {
            EXPECT_TRUE(view->frame()->alert()->isVisible()) << c.name;
            EXPECT_EQ(view->frame()->alert()->Message(), text(LocaleManager::NAME_TAKEN)) << c.name;
            EXPECT_EQ(route->name(), "R") << c.name;
            EXPECT_EQ(route->note(), "note of R") << c.name;
            EXPECT_EQ(stored, QStringList({"Other", "Twin", "Twin", "R", "Last"})) << c.name;
        } else {
            EXPECT_FALSE(view->frame()->alert()->isVisible()) << c.name;
            EXPECT_EQ(route->name(), c.typed) << c.name;
            EXPECT_EQ(stored, QStringList({"Other", "Twin", "Twin", "Last", c.typed})) << c.name;
            EXPECT_EQ(routes.findItemByName(c.typed)->note(), "new note") << c.name;
        }
        // Back to the three routes the case began with.
        routes.removeRoutePointAll();
        for (const char *name : {"Other", "Twin", "Twin"})
            routes.addRoutePoint(routeOf(name, {"X"}));
    }

    // Two routes of one name: editing and deleting the second leaves the first.
    auto first = routes.route.at(1);
    auto second = routes.route.at(2);
    routes.save();
    RouteView *view = open(second);
    tapMark(*view, 1);
    view->addNextButton();
    tapMap(*view, spot(3));
    EXPECT_EQ(first->waypoints.size(), 1);
    EXPECT_EQ(second->waypoints.size(), 2);
    view->deleteRouteButton();
    EXPECT_EQ(routes.route.indexOf(first.get()), 1);
    EXPECT_EQ(routes.route.indexOf(second.get()), -1);
    EXPECT_EQ(storedRouteNames(), QStringList({"Other", "Twin"}));
}

// A route the store does not hold (from the chart): its point changes touch no
// stored route of its name; the first Update, back or navigate adds it, under a
// free name where its own is taken; its delete removes no other.
TEST_F(RouteViewTest, UnstoredRoutes)
{
    RoutePointsOBJ &routes = RoutePointsOBJ::getInstance();
    routes.addRoutePoint(routeOf("Taken", {"X"}));
    routes.save();
    const struct {
        const char *name;
        const char *routeName;
        void (*act)(RouteView &);
        const char *storedAs; // "" when not stored
    } cases[] = {
        {"back", "New", [](RouteView &v) { v.backButton(); }, "New"},
        {"navigate", "New", [](RouteView &v) { v.navigateButton(); }, "New"},
        {"Update", "New", [](RouteView &v) { v.updateBtn_clickHandler(); }, "New"},
        {"back with a taken name: a new one is drawn", "Taken", [](RouteView &v) { v.backButton(); }, "ROUTE: 50.50"},
        {"Update with a taken name: refused", "Taken", [](RouteView &v) { v.updateBtn_clickHandler(); }, ""},
        {"delete", "Taken", [](RouteView &v) { v.deleteRouteButton(); }, ""},
    };
    for (const auto &c : cases) {
        draw = 0.5;
        auto route = routeOf(QString::fromLatin1(c.routeName), {"A"});
        RouteView *view = open(route);
        tapMark(*view, 1);
        view->addNextButton();
        tapMap(*view, spot(4));
        EXPECT_EQ(route->waypoints.size(), 2) << c.name;
        EXPECT_EQ(storedRouteNames(), QStringList({"Taken"})) << c.name << ": nothing stored yet";
        reloadStores();
        EXPECT_EQ(routes.route.at(0)->waypoints.size(), 1) << c.name << ": the stored one untouched";
        c.act(*view);
        reloadStores();
        QStringList expected({"Taken"});
        if (*c.storedAs)
            expected << QString::fromLatin1(c.storedAs);
        EXPECT_EQ(storedRouteNames(), expected) << c.name;
        if (*c.storedAs) {
            EXPECT_EQ(routes.findItemByName(c.storedAs)->waypoints.size(), 2) << c.name;
        }
        EXPECT_EQ(routes.route.at(0)->waypoints.size(), 1) << c.name;
        routes.removeRoutePointAll();
        routes.addRoutePoint(routeOf("Taken", {"X"}));
        routes.save();
    }
}

// Where each exit goes, with what, and what it stores first; back and
// navigate leave typed fields unapplied.
TEST_F(RouteViewTest, EntryAndExitTable)
{
    const struct {
        const char *name;
        void (*act)(RouteView &);
        const char *screen;
        bool withRoute;
        bool storedAfter;
    } cases[] = {
        {"back", [](RouteView &v) { v.backButton(); }, "WayPointsView", false, true},
        {"navigate", [](RouteView &v) { v.navigateButton(); }, "NavigateView", true, true},
        {"delete", [](RouteView &v) { v.deleteRouteButton(); }, "WayPointsView", false, false},
    };
    for (const auto &c : cases) {
        fresh();
        auto route = routeOf("R", {"A"});
        RouteView *view = storedAndOpen(route);
        view->setNome("typed");
        view->setNote("typed note");
        // Changed in memory only: the exit's save writes it.
        route->waypoints.at(0)->setNote("changed");
        c.act(*view);
        ASSERT_NE(stack.current(), nullptr);
        EXPECT_EQ(stack.current()->screenName(), c.screen) << c.name;
        EXPECT_EQ(stack.current()->dataObject(), c.withRoute ? route.get() : nullptr) << c.name;
        EXPECT_EQ(route->name(), "R") << c.name;
        EXPECT_EQ(route->note(), "note of R") << c.name;
        const RoutePointPtr stored = storedRoute("R");
        EXPECT_EQ(stored != nullptr, c.storedAfter) << c.name;
        if (stored) {
            EXPECT_EQ(stored->waypoints.at(0)->note(), "changed") << c.name;
        }
        if (c.withRoute) {
            EXPECT_EQ(route->view(), "ROUTEVIEW") << c.name;
        }
    }
}

// A new user builds a route of five points on the chart, moves one, deletes
// one and navigates it.
TEST_F(RouteViewTest, BuildFivePointsMoveOneDeleteOneAndNavigate)
{
    stack.push(QStringLiteral("AddPointRouteView"));
    draw = 0.5;
    qobject_cast<AddPointRouteView *>(stack.current())->addRoute();
    ASSERT_EQ(stack.current()->screenName(), "RouteView");
    RouteView *view = withMap(qobject_cast<RouteView *>(stack.current()));
    ASSERT_NE(view, nullptr);
    const std::shared_ptr<RoutePoint> route = view->route();
    ASSERT_NE(route, nullptr);

    for (int i = 0; i < 5; ++i) {
        draw = i / 10.0;
        if (i > 0) {
            tapMark(*view, i);
            view->addNextButton();
        }
        tapMap(*view, spot(i));
    }
    ASSERT_EQ(route->waypoints.size(), 5);
    EXPECT_EQ(marks(*view), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(kind(*view, mark(*view, 5)), Mark::Finish);

    tapMark(*view, 3);
    view->moveButton();
    draw = 0.9;
    tapMap(*view, spot(2) + QPointF(0, 30000));
    tapMark(*view, 2);
    view->deleteButton();
    const QString p = text(LocaleManager::MAPVIEW_POINT_MAP) + ": ";
    const QStringList expected({p + "1.00", p + "900.10", p + "300.70", p + "400.60"});
    EXPECT_EQ(names(*route), expected);

    view->navigateButton();
    EXPECT_EQ(stack.current()->screenName(), "NavigateView");
    EXPECT_EQ(stack.current()->dataObject(), route.get());
    EXPECT_EQ(names(*storedRoute(route->name())), expected);
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(route->waypoints.at(i)->distanzaIntermedieRoute().endsWith("Km")) << i;
}

// The row of the side list: place and name, the leg, the position as
// numbers; it follows its point.
TEST(RouteItemRenderer, ShowsAndFollowsItsPoint)
{
    WayPoint wp("P", "44.5", "x");
    wp.setDistanzaIntermedieRoute("1.234Km");
    RouteItemRenderer row;
    row.setIdx(2);
    row.setRecord(&wp);
    EXPECT_TRUE(row.labelsVisible());
    EXPECT_EQ(row.descrizione(), "3. P");
    EXPECT_EQ(row.distanza(), "1.234Km");
    EXPECT_DOUBLE_EQ(row.latPoint(), 44.5);
    EXPECT_TRUE(std::isnan(row.lonPoint()));
    wp.setName("Q");
    wp.setDistanzaIntermedieRoute("2.000Km");
    EXPECT_EQ(row.descrizione(), "3. Q");
    EXPECT_EQ(row.distanza(), "2.000Km");
    row.setRecord(nullptr);
    EXPECT_EQ(row.descrizione(), "");
}

// The app's window in both layouts: map, side list rows, form, and a mark's
// pop-up with its commands.
TEST_F(RouteViewTest, RendersInPortraitAndLandscape)
{
    const struct {
        int width;
        int height;
        bool formBelow;
    } cases[] = {{360, 640, true}, {640, 360, false}};
    for (const auto &c : cases) {
        fresh();
        SettingObj::getInstance().setRoutePanel(1);
        auto route = routeOf("<b>Route</b>", {"A", "B", "C"});
        RoutePointsOBJ::getInstance().addRoutePoint(route);
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        r.stack().push(QStringLiteral("RouteView"), route);
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        auto *view = qobject_cast<RouteView *>(r.stack().current());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(r.find("actionBarTitle")->property("text").toString(), "Route");
        ASSERT_NE(view->frame()->myMap(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->frame()->myGraphicsRoute()->count() == 3; }, WaitMs));
        QQuickItem *list = r.find("wpList");
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(r.find("routePanel")->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->property("count").toInt() == 3; }));
        QQuickItem *row = r.find("wpRow1");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(QmlRender::findIn(row, "descrizione")->property("text").toString(), "2. B");
        EXPECT_TRUE(QmlRender::findIn(row, "sfondoLista2")->isVisible());
        EXPECT_EQ(r.find("nome")->property("text").toString(), "<b>Route</b>");
        QQuickItem *form = r.find("form");
        QQuickItem *frame = r.find("frame");
        if (c.formBelow)
            EXPECT_GE(form->y(), frame->y() + frame->height() - 1);
        else
            EXPECT_GE(form->x(), frame->x() + frame->width() - 1);
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);

        // A row's tap centres the map on its point.
        QQuickItem *third = r.find("wpRow2");
        ASSERT_NE(third, nullptr);
        QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                          third->mapToScene(QPointF(third->width() / 2, third->height() / 2)).toPoint());
        EXPECT_TRUE(near(view->frame()->myMap()->center(), spot(2), 1));

        // The tool callout: the panel toggle and zoom, no follow toggle (the editor follows nothing).
        view->frame()->setToolCOOpen(true);
        auto *tools = r.root()->findChild<QObject *>(QStringLiteral("toolCO"));
        ASSERT_NE(tools, nullptr);
        QQuickItem *toolContent = tools->property("contentItem").value<QQuickItem *>();
        EXPECT_TRUE(QTest::qWaitFor([&] { return tools->property("visible").toBool(); }));
        EXPECT_FALSE(QmlRender::findIn(toolContent, "followCurrentPositionButton")->isVisible());
        EXPECT_TRUE(QmlRender::findIn(toolContent, "panelRouteHideShow")->isVisible());
        EXPECT_TRUE(QmlRender::findIn(toolContent, "toolZoomIn")->isVisible());
        view->frame()->setToolCOOpen(false);

        // The frame's alert lies over the zoom pictures: its close button takes the tap.
        const int level = view->frame()->myMap()->level();
        view->frame()->showAlert2(QStringLiteral("T"), QStringLiteral("M"));
        QQuickItem *close = r.find("alertClose");
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                          close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
        EXPECT_FALSE(view->frame()->alert()->isVisible());
        EXPECT_EQ(view->frame()->myMap()->level(), level);

        // The pop-up opens on the mark, here in the middle of the map.
        view->frame()->myMap()->centerAt(mark(*view, 2)->geometry().pointValue());
        tapMark(*view, 2);
        InfoWindow *window = view->frame()->myMap()->infoWindow();
        EXPECT_TRUE(window->isVisible());
        QQuickItem *popup = r.find("routePopup");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(window->content(), popup);
        EXPECT_TRUE(popup->isVisible());
        QQuickItem *move = r.find("moveBtn");
        QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                          move->mapToScene(QPointF(move->width() / 2, move->height() / 2)).toPoint());
        EXPECT_TRUE(view->isMove());
        EXPECT_FALSE(window->isVisible());
    }
}

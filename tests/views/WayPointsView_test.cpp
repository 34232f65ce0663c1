/*
 * Drives the waypoint list screen on real stores: a test fills the stores, pushes the screen, then
 * reads its rows, the screen on top of the stack, or what a reload brings back. Rows are the
 * stores' own records, sorted by their `distanza`, the distance from the position held in
 * ConstVar. Stores, position and language are process-wide, so the loops that open screens call
 * SetUp again for a clean start. The position has to be set before the list is opened, because
 * opening computes the keys and sorts. Only the last test renders QML and clicks on it.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "database/SQLParams.h"
#include "fixtures/FakeServices.h"
#include "fixtures/QmlRender.h"
#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/LocaleManager.h"
#include "utility/NumberText.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/WayPointsOBJ.h"
#include "utility/XMLSaveAbstract.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"
#include "views/WayPointsView.h"
#include "views/itemRender/PointItemRenderer.h"

namespace {

// The boat's position that SetUp restores. The expected orders are worked out from it: a point at
// (43.6, 10.2) is 0.1 degree of latitude away, about 11 km, and one at (44, 10.2) is 0.5 degree
// away, about 56 km.
constexpr double hereLat = 43.5;
constexpr double hereLon = 10.2;

// The list on the real encrypted stores of this process's fresh folders,
// emptied in memory and in storage before each test.
class WayPointsViewTest : public ::testing::Test
{
public:
    // Runs before each test and is also called by hand inside table loops. It does not empty
    // `stack`, so screens of earlier cases stay below the new one and only `stack.current()`
    // belongs to the running case.
    void SetUp() override
    {
        registerScreens();
        // The waypoint editor these screens open probes the network: a refused loopback port.
        BuildConfig::setValue(QStringLiteral("PROBE_URL"), QStringLiteral("http://127.0.0.1:1/"));
        // Storage and memory are emptied separately: clearing the lists leaves the documents in
        // place, and a list that is empty in memory is loaded from its document when the screen
        // opens, which would bring back records of the previous case.
        SQLParams::getInstance().dropTable();
        waypoints.removeWayPointAll();
        routes.removeRoutePointAll();
        fix(hereLat, hereLon);
        LocaleManager::getInstance().setInglese();
    }

    // Moving the boat does not sort a list that is already shown; the new position counts at the
    // next build.
    static void fix(double lat, double lon)
    {
        ConstVar::getInstance().setMyLatitudine(lat);
        ConstVar::getInstance().setMyLongitudine(lon);
    }

    // A stored waypoint; the store gets its placeholder first.
    WayPointPtr addWaypoint(const QString &name, const QString &lat, const QString &lon,
                            const QString &sync = QStringLiteral("false"))
    {
        // Loading an empty store puts the placeholder at index 0. Without it the new waypoint
        // would take the head, and the tests that read `waypoints.at(0)` as the placeholder would
        // fail.
        if (waypoints.waypoints.isEmpty())
            waypoints.load();
        auto wp = std::make_shared<WayPoint>(name, lat, lon, QString(), sync);
        waypoints.addWayPoint(wp);
        // The store holds this same object, so a test can connect to its signals or compare
        // pointers with it.
        return wp;
    }

    // A stored route; its first point at (lat, lon) unless it has none.
    RoutePointPtr addRoute(const QString &name, const QString &lat = {}, const QString &lon = {},
                           const QString &note = {})
    {
        // The third constructor argument is left out, so these routes count as not synced.
        auto route = std::make_shared<RoutePoint>(name, note);
        if (!lat.isEmpty())
            route->addWaypoint(std::make_shared<WayPoint>(name + QStringLiteral(" 1"), lat, lon));
        routes.addRoutePoint(route);
        // Unlike a waypoint, a route is written to its document here by an explicit save; tests
        // that clear the list and reload depend on it.
        routes.save();
        return route;
    }

    // Pushes a new view on each call. The cast gives null when another kind of screen ends up on
    // top.
    WayPointsView *open()
    {
        stack.push(QStringLiteral("WayPointsView"));
        return qobject_cast<WayPointsView *>(stack.current());
    }

    // Names in row order. They are read through the property system because a row may be a
    // waypoint or a route.
    static QStringList names(const WayPointsView &view)
    {
        QStringList out;
        for (const auto &row : view.waypointList())
            out << row->property("name").toString();
        return out;
    }

    // Members are destroyed in reverse order, so the screens on the stack go before the fakes they
    // may use.
    FakeServices fakes;
    ScreenStack stack;
    // References to the singletons that the views read too: a change made here is seen by the
    // screen, and a deletion by the screen is seen here.
    WayPointsOBJ &waypoints = WayPointsOBJ::getInstance();
    RoutePointsOBJ &routes = RoutePointsOBJ::getInstance();
};

const QString ADDPOINT = WayPointsOBJ::placeholderName;

} // namespace

// Each case fills the stores, opens the screen and compares the whole list of names, so a lost,
// doubled or misplaced row fails.
TEST_F(WayPointsViewTest, RowsSortNearestFirstWithThePlaceholderAtTheHead)
{
    // A waypoint stored exactly at the boat has distance 0, the smallest a real point can have,
    // and must still come after the placeholder, whose key is -1.
    const QString here = QString::number(hereLat), hereE = QString::number(hereLon);
    const struct {
        const char *name;
        std::function<void(WayPointsViewTest &)> fill;
        QStringList order;
    } cases[] = {
        {"empty stores: only the add row", [](WayPointsViewTest &) {}, {ADDPOINT}},
        {"nearest first, waypoints and routes mixed",
         [](WayPointsViewTest &t) {
             // Far lies 1.5 degrees north and 1.8 degrees east, well beyond Middle at 0.5 degree.
             // Middle is a route and still lands between the two waypoints, so the kinds are
             // sorted together and not one after the other.
             t.addWaypoint("Far", "45", "12");
             t.addWaypoint("Near", "43.6", "10.2");
             t.addRoute("Middle", "44", "10.2");
         },
         {ADDPOINT, "Near", "Middle", "Far"}},
        {"ties keep waypoints before routes, each in store order",
         [](WayPointsViewTest &t) {
             // R1 is added before the waypoints and yet comes after them: the rows are gathered
             // waypoints first, then routes, and a stable sort keeps that order among equal keys.
             t.addRoute("R1", "44", "11");
             t.addWaypoint("B", "44", "11");
             t.addWaypoint("A", "44", "11");
             t.addRoute("R2", "44", "11");
         },
         {ADDPOINT, "B", "A", "R1", "R2"}},
        {"no number and a route without points count as 0",
         [&](WayPointsViewTest &t) {
             // Three records end with key 0 and keep the gathering order, so the route comes last
             // of them although it was added first. Close is 0.01 degree away, about 1.1 km, and
             // follows.
             t.addRoute("No points");
             t.addWaypoint("Close", "43.51", "10.2");
             t.addWaypoint("Unreadable", "NaN", "10");
             t.addWaypoint("Blank", "", "x");
         },
         {ADDPOINT, "Unreadable", "Blank", "No points", "Close"}},
        {"the placeholder heads even a point at the boat",
         [&](WayPointsViewTest &t) { t.addWaypoint("Here", here, hereE); },
         {ADDPOINT, "Here"}},
    };
    for (const auto &c : cases) {
        // All cases run inside one test, so the stores have to be emptied again here.
        SetUp();
        c.fill(*this);
        WayPointsView *view = open();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(names(*view), c.order) << c.name;
        // The rows are complete and the busy indicator is off as soon as the push returns; no
        // event loop has to run in between.
        EXPECT_FALSE(view->loading()) << c.name;
        // The keys are on the stores' own records.
        ASSERT_EQ(view->waypointList().at(0).get(), waypoints.waypoints.at(0).get()) << c.name;
        EXPECT_EQ(waypoints.waypoints.at(0)->distanza(), -1) << c.name;
        for (const auto &row : view->waypointList()) {
            const double key = row->property("distanza").toDouble();
            // A NaN key compares false with every number, so one left on a record would make the
            // order depend on where the sort happened to meet it.
            EXPECT_FALSE(std::isnan(key)) << c.name;
            const QString name = row->property("name").toString();
            if (name == QLatin1String("Unreadable") || name == QLatin1String("Blank")
                || name == QLatin1String("No points")) {
                EXPECT_EQ(key, 0) << c.name;
            }
        }
    }
}

// Each row is named after its index in `keys`, which tells rows with equal keys apart. For keys 4,
// -1, 0, 4, 0 the result is 1, 2, 4, 0, 3: the two zeros and the two fours stay in their input
// order.
TEST_F(WayPointsViewTest, QuickSortIsAscendingAndStableAndLosesNoRow)
{
    const struct {
        const char *name;
        QList<double> keys;
        QList<int> order; // indices of keys
    } cases[] = {
        {"none", {}, {}},
        {"one", {5}, {0}},
        {"two, pivot the second", {2, 1}, {1, 0}},
        {"three with a tie", {1, 0, 1}, {1, 0, 2}},
        {"four, all equal", {3, 3, 3, 3}, {0, 1, 2, 3}},
        {"five with the placeholder's key", {4, -1, 0, 4, 0}, {1, 2, 4, 0, 3}},
        {"a key that is no number counts as 0", {1, NAN, 0, -1}, {3, 1, 2, 0}},
    };
    for (const auto &c : cases) {
        QList<WayPointsView::Row> rows;
        for (int i = 0; i < c.keys.size(); ++i) {
            auto wp = std::make_shared<WayPoint>(QString::number(i));
            // NaN is set on the record as it is; the sort itself has to treat it as 0. For 1, NaN,
            // 0, -1 the NaN row therefore comes before the real 0, which stood after it.
            wp->setDistanza(c.keys[i]);
            rows.append(wp);
        }
        QList<int> got;
        for (const auto &row : WayPointsView::quickSort(rows))
            got << row->property("name").toString().toInt();
        EXPECT_EQ(got, c.order) << c.name;
    }
}

// A store is loaded only when its list is empty, and a route's key is kept
// in its document at the route store's next save.
TEST_F(WayPointsViewTest, StoresLoadOnlyWhenEmptyAndRouteKeysReachTheDocument)
{
    addWaypoint("Stored", "44", "11");
    addRoute("Route", "44", "11");
    // Only the lists in memory are cleared, so the rows seen next can come from nowhere but the
    // documents.
    waypoints.removeWayPointAll();
    routes.removeRoutePointAll();
    WayPointsView *view = open();
    EXPECT_EQ(names(*view), (QStringList{ADDPOINT, "Stored", "Route"})) << "loaded from the documents";

    // Shown again: the lists are in memory, nothing loads twice.
    view = open();
    // A second load on top of the filled lists would show Stored and Route twice. The extra
    // parentheses keep the commas of the braced list from splitting the macro's arguments.
    EXPECT_EQ(names(*view), (QStringList{ADDPOINT, "Stored", "Route"}));

    // Opening the view has set this key in memory only. The save that follows writes it, and the
    // text is compared in the format of NumberText.
    const double key = routes.route.at(0)->distanza();
    EXPECT_GT(key, 0);
    routes.save();
    // A document that is not there becomes an empty text, so the check below fails with a message
    // instead of throwing.
    const QString document = SQLParams::getInstance().loadParams(RoutePointsOBJ::documentName).value_or(QString());
    EXPECT_TRUE(document.contains("<distanza>" + NumberText::toText(key) + "</distanza>")) << document.toStdString();
}

// A build that fails keeps the rows shown before and still hides the busy indicator.
TEST_F(WayPointsViewTest, AFailedBuildHidesTheBusyIndicator)
{
    const WayPointPtr wp = addWaypoint("P", "44", "11");
    WayPointsView *view = open();
    ASSERT_EQ(names(*view), (QStringList{ADDPOINT, "P"}));
    // Q reaches the store but not the shown rows. It would appear if the failing build published
    // its new list, so its absence at the end proves that the old rows were kept.
    addWaypoint("Q", "44", "11");
    int loadingChanges = 0;
    QObject::connect(view, &WayPointsView::loadingChanged, [&] { ++loadingChanges; });
    // The slot runs inside the emit, so its exception passes through the setter of the key into
    // the build. The boat is moved next to give P a different distance and thereby a change to
    // signal.
    QObject::connect(wp.get(), &WayPoint::distanzaChanged, [] { throw std::runtime_error("broken record"); });
    fix(40, 10);

    view->drowWayPoints();
    EXPECT_EQ(loadingChanges, 2) << "shown, then hidden";
    EXPECT_FALSE(view->loading());
    EXPECT_EQ(names(*view), (QStringList{ADDPOINT, "P"}));
}

// The index given to `itemClick` is the row's place in the sorted list: the add row 0, Empty 1, P
// 2, R 3. Changing the coordinates stored in the loop below would make the indices in the table
// wrong.
TEST_F(WayPointsViewTest, ExitsAndTheTagsTheyWrite)
{
    // What the opened screen receives: nothing, the tapped record itself, or a new object whose
    // `view` names this screen.
    enum Data { NoData, SameRecord, BackHere };
    const struct {
        const char *name;
        std::function<void(WayPointsView &, const WayPointsView::Row &)> act;
        const char *row; // the row the trigger is on
        const char *screen;
        Data data;
        const char *tag; // the row record's `view` afterwards
    } cases[] = {
        {"back", [](WayPointsView &v, auto &) { v.backButton(); }, "P", "MenuView", NoData, "old"},
        {"sync", [](WayPointsView &v, auto &) { v.syncButton(); }, "P", "SyncView", NoData, "old"},
        {"chart", [](WayPointsView &v, auto &) { v.chartButton(); }, "P", "MapView", NoData, "old"},
        {"menu AddPoint", [](WayPointsView &v, auto &) { v.itemClickInfo("AddPoint"); }, "P", "AddPointRouteView",
         NoData, "old"},
        {"menu Setting", [](WayPointsView &v, auto &) { v.itemClickInfo("Setting"); }, "P", "SettingView", NoData,
         "old"},
        {"menu Profile", [](WayPointsView &v, auto &) { v.itemClickInfo("Profile"); }, "P", "ProfileView", NoData,
         "old"},
        {"menu SyncView", [](WayPointsView &v, auto &) { v.itemClickInfo("SyncView"); }, "P", "SyncView", NoData,
         "old"},
        {"edit a waypoint", [](WayPointsView &v, auto &r) { v.itemClick(r.get(), 2, "MODIFICA"); }, "P",
         "AddWaypointView", SameRecord, ""},
        {"edit a route", [](WayPointsView &v, auto &r) { v.itemClick(r.get(), 3, "MODIFICA"); }, "R", "RouteView",
         SameRecord, ""},
        {"navigate to a waypoint", [](WayPointsView &v, auto &r) { v.itemClick(r.get(), 2, "SELEZIONE"); }, "P",
         "NavigateView", SameRecord, "WAYPOINTS"},
        {"navigate a route", [](WayPointsView &v, auto &r) { v.itemClick(r.get(), 3, "SELEZIONE"); }, "R",
         "NavigateView", SameRecord, "WAYPOINTS"},
        {"navigate a route without points", [](WayPointsView &v, auto &r) { v.itemClick(r.get(), 1, "SELEZIONE"); },
         "Empty", "NavigateView", SameRecord, "WAYPOINTS"},
        {"edit on the add row", [](WayPointsView &v, auto &r) { v.itemClick(r.get(), 0, "MODIFICA"); }, "ADDPOINT",
         "AddPointRouteView", BackHere, ""},
        {"select the add row", [](WayPointsView &v, auto &r) { v.itemClick(r.get(), 0, "SELEZIONE"); }, "ADDPOINT",
         "AddPointRouteView", BackHere, "old"},
    };
    for (const auto &c : cases) {
        SetUp();
        addWaypoint("P", "43.6", "10.2");
        addRoute("R", "44", "10.2");
        addRoute("Empty");
        WayPointsView *view = open();
        ASSERT_EQ(names(*view), (QStringList{ADDPOINT, "Empty", "P", "R"}));
        WayPointsView::Row row;
        for (const auto &r : view->waypointList())
            if (r->property("name").toString() == QLatin1String(c.row))
                row = r;
        ASSERT_NE(row, nullptr) << c.name;
        // A known mark tells a tag that was left alone from one that was cleared: editing empties
        // it, navigating writes WAYPOINTS, and the other exits, selecting the add row among them,
        // leave "old".
        row->setProperty("view", "old");

        c.act(*view, row);
        Screen *shown = stack.current();
        ASSERT_EQ(shown->screenName(), QString::fromLatin1(c.screen)) << c.name;
        EXPECT_EQ(row->property("view").toString(), QString::fromLatin1(c.tag)) << c.name;
        switch (c.data) {
        case NoData:
            EXPECT_EQ(shown->dataObject(), nullptr) << c.name;
            break;
        case SameRecord:
            // Compares pointers: the next screen works on the store's record, so its edits are not
            // made on a copy.
            EXPECT_EQ(shown->data(), row) << c.name;
            break;
        case BackHere:
            ASSERT_NE(shown->dataObject(), nullptr) << c.name;
            EXPECT_NE(shown->dataObject(), row.get()) << c.name << ": a new data object";
            EXPECT_EQ(shown->dataObject()->property("view").toString(), "WayPointsView") << c.name;
            break;
        }
    }
}

// Every call here has to leave the screen, the tag, the busy indicator and the delete panel as
// they were.
TEST_F(WayPointsViewTest, UnknownLabelsAndMissingRecordsDoNothing)
{
    addWaypoint("P", "43.6", "10.2");
    WayPointsView *view = open();
    const WayPointsView::Row row = view->waypointList().at(1);
    // Same name as the stored P but another object, passed with P's own index. Neither the name
    // nor the index is enough to select a row.
    WayPoint stranger(QStringLiteral("P"), QStringLiteral("1"), QStringLiteral("1"));

    view->itemClickInfo(QStringLiteral("Unknown"));
    view->itemClick(nullptr, 1, QStringLiteral("SELEZIONE"));
    view->itemClick(&stranger, 1, QStringLiteral("SELEZIONE"));
    view->itemClick(row.get(), 1, QStringLiteral("OTHER"));
    EXPECT_EQ(stack.current(), view);
    EXPECT_FALSE(view->loading());
    EXPECT_FALSE(view->alertDelete()->isVisible());
    EXPECT_EQ(row->property("view").toString(), "");
}

// Both routes are named R, so only object identity can pick the right one. The second is nearer,
// at (44, 11) against (45, 12), and therefore stands at row 2, ahead of the one stored first.
TEST_F(WayPointsViewTest, DeleteRemovesTheTappedRecordEvenWhenNamesRepeat)
{
    const RoutePointPtr first = addRoute("R", "45", "12", "first");
    const RoutePointPtr second = addRoute("R", "44", "11", "second");
    addWaypoint("P", "43.6", "10.2");
    WayPointsView *view = open();
    ASSERT_EQ(names(*view), (QStringList{ADDPOINT, "P", "R", "R"}));
    ASSERT_EQ(view->waypointList().at(2), second);

    // Cancel forgets the request.
    view->itemClick(second.get(), 2, QStringLiteral("DELETE"));
    EXPECT_TRUE(view->alertDelete()->isVisible());
    EXPECT_EQ(view->alertDelete()->Message(), "R");
    EXPECT_EQ(view->indexObj(), 2);
    EXPECT_EQ(view->deleteWpSelected(), second);
    view->cancelDelete();
    EXPECT_FALSE(view->alertDelete()->isVisible());
    EXPECT_EQ(view->deleteWpSelected(), nullptr);
    // With no request pending, confirming has nothing to delete and both routes stay.
    view->deleteWaypoint();
    EXPECT_EQ(routes.route.size(), 2);

    // The nearer "R" goes, from the list and from the stored document; the
    // boat has moved beside the other, and the list keeps its order.
    fix(45, 12);
    view->itemClick(second.get(), 2, QStringLiteral("DELETE"));
    view->deleteWaypoint();
    EXPECT_FALSE(view->alertDelete()->isVisible());
    EXPECT_EQ(names(*view), (QStringList{ADDPOINT, "P", "R"})) << "not sorted again";
    EXPECT_EQ(view->waypointList().at(2), first);
    // Emptying the list first makes the load read the document, which proves that the deletion was
    // stored.
    routes.removeRoutePointAll();
    routes.load();
    ASSERT_EQ(routes.route.size(), 1);
    EXPECT_EQ(routes.route.at(0)->note(), "first");

    // Confirming on the add row changes nothing.
    view->itemClick(view->waypointList().at(0).get(), 0, QStringLiteral("DELETE"));
    view->deleteWaypoint();
    EXPECT_EQ(names(*view), (QStringList{ADDPOINT, "P", "R"}));
    EXPECT_EQ(waypoints.waypoints.at(0)->name(), ADDPOINT);
}

// A downloaded set may repeat a waypoint's name: the tapped one goes.
TEST_F(WayPointsViewTest, DeleteRemovesTheTappedWaypointOfARepeatedName)
{
    // The set goes in as XML, the way a downloaded one does, with two waypoints of one name; their
    // notes are what tells them apart.
    pugi::xml_document doc;
    XMLSaveAbstract::parseDocument(
        QStringLiteral("<root>"
                       "<waypoint><name>W</name><latitude>45</latitude><longitude>12</longitude>"
                       "<note>far</note><sync>true</sync></waypoint>"
                       "<waypoint><name>W</name><latitude>44</latitude><longitude>11</longitude>"
                       "<note>near</note><sync>true</sync></waypoint></root>"),
        doc);
    waypoints.setXml(doc);
    waypoints.saveSync();
    WayPointsView *view = open();
    ASSERT_EQ(names(*view), (QStringList{ADDPOINT, "W", "W"}));
    const WayPointsView::Row near = view->waypointList().at(1);
    ASSERT_EQ(near->property("note").toString(), "near");

    view->itemClick(near.get(), 1, QStringLiteral("DELETE"));
    view->deleteWaypoint();
    // Two are left: the placeholder at 0 and the far W at 1.
    ASSERT_EQ(waypoints.waypoints.size(), 2);
    EXPECT_EQ(waypoints.waypoints.at(1)->note(), "far");
    waypoints.removeWayPointAll();
    waypoints.load();
    ASSERT_EQ(waypoints.waypoints.size(), 2);
    EXPECT_EQ(waypoints.waypoints.at(1)->note(), "far") << "the document holds the other one";
}

// A row whose record has left the store meanwhile leaves the list only: the
// store's other record of that name stays.
TEST_F(WayPointsViewTest, DeletingARecordTheStoreNoLongerHoldsTouchesNoOther)
{
    const RoutePointPtr first = addRoute("R", "44", "11", "first");
    WayPointsView *view = open();
    // The order matters: the request is made while the store holds the record, then the record
    // goes and another of the same name comes in before the confirmation.
    view->itemClick(first.get(), 1, QStringLiteral("DELETE"));
    routes.removRoutePointObject(*first);
    const RoutePointPtr other = addRoute("R", "45", "12", "other");

    view->deleteWaypoint();
    EXPECT_EQ(names(*view), (QStringList{ADDPOINT}));
    ASSERT_EQ(routes.route.size(), 1);
    // A deletion that looked the record up by name would have taken this one.
    EXPECT_EQ(routes.route.at(0), other);
}

// The app's window: the list in both layouts, its rows' parts, and a delete
// confirmed through the panel.
TEST_F(WayPointsViewTest, RendersInBothLayoutsAndDeletesThroughThePanel)
{
    const struct {
        int width;
        int height;
        const char *layout;
    } cases[] = {{360, 640, "portrait"}, {640, 360, "landscape"}};
    for (const auto &c : cases) {
        SetUp();
        addWaypoint("<b>Bold</b>", "43.6", "10.2", "true");
        addRoute("Route", "44", "10.2");
        // The window has a stack of its own; the fixture's `stack` plays no part here. The stores
        // are the same singletons, so the records added above show up in it.
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        r.stack().push(QStringLiteral("WayPointsView"));
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        EXPECT_EQ(r.root()->property("state").toString(), QString::fromLatin1(c.layout));
        EXPECT_EQ(r.find("actionBarTitle")->property("text").toString(),
                  LocaleManager::getInstance().getString(LocaleManager::MENUVIEW_WAYPOINTS));
        ASSERT_NE(r.find("backButton"), nullptr);
        ASSERT_NE(r.find("chartButton"), nullptr);
        QQuickItem *list = r.find("waypointList");
        ASSERT_NE(list, nullptr);
        // Waits for the add row, the waypoint and the route to reach the list.
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->property("count").toInt() == 3; }));
        // An empty or plain window has few colours, so the count shows that something was really
        // painted.
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);

        // Row 0 is the add row, row 1 the waypoint, row 2 the route.
        QList<QQuickItem *> rows;
        // Walks the tree of visual items and takes the parent of each description as a row, so
        // exactly one is expected per record.
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (item->objectName() == QLatin1String("descrizione"))
                rows << item->parentItem();
            for (QQuickItem *child : item->childItems())
                collect(child);
        };
        collect(list);
        ASSERT_EQ(rows.size(), 3);
        // The order of child items need not be the order on the screen, so the rows are sorted by
        // their vertical position before they are indexed.
        std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        auto part = [](QQuickItem *row, const char *name) { return QmlRender::findIn(row, QString::fromLatin1(name)); };
        EXPECT_FALSE(part(rows[0], "descrizione")->isVisible());
        EXPECT_FALSE(part(rows[0], "del")->isVisible());
        EXPECT_TRUE(part(rows[0], "sfondo")->isVisible());
        EXPECT_TRUE(part(rows[0], "sfondo1")->isVisible());
        // The name holds markup on purpose: it has to appear letter by letter and not as bold
        // text.
        EXPECT_EQ(part(rows[1], "descrizione")->property("text").toString(), "<b>Bold</b>");
        EXPECT_EQ(part(rows[1], "descrizione")->property("textFormat").toInt(), int(Qt::PlainText));
        EXPECT_TRUE(part(rows[1], "sync")->isVisible());
        EXPECT_FALSE(part(rows[1], "syncRed")->isVisible());
        EXPECT_TRUE(part(rows[2], "sfondoRoute2")->isVisible());
        EXPECT_FALSE(part(rows[2], "sfondo2")->isVisible());
        EXPECT_TRUE(part(rows[2], "syncRed")->isVisible());

        auto click = [&](QQuickItem *item) {
            // Clicks the item's centre in window coordinates, so the event takes the normal way
            // through the scene and an item lying on top would catch it.
            QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                              item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        };
        click(part(rows[2], "del"));
        QQuickItem *panel = r.find("alertDelete");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        click(r.find("confirmDelete"));
        EXPECT_FALSE(panel->isVisible());
        // The route was the only one, so the add row and the waypoint remain and the route store
        // is empty.
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->property("count").toInt() == 2; }));
        EXPECT_TRUE(routes.route.isEmpty());
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
    }
}

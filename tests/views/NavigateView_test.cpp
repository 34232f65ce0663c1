/*
 * Tests the logic of the navigation screen without a layout: how it gets a target from its data,
 * the values and marks it derives, and the way back. Small builders make a record and write a
 * return tag on it; open() pushes the screen with that record, and openOnMap() also attaches a map
 * and waits for it to load. The boat is moved through fix(), which goes to the shared position
 * that the screen follows. Units and panels come from shared settings, so tests that depend on
 * them set them first. The tag travels on the record itself, so several tests check the same
 * object before, during and after a visit.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>

#include "components/MapFrame.h"
#include "components/MapProjection.h"
#include "controllers/NetworkChangeController.h"
#include "fixtures/FakeServices.h"
#include "fixtures/MapFrameWorld.h"
#include "fixtures/WebMapScene.h"
#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "platform/webmap/Graphic.h"
#include "platform/webmap/GraphicsLayer.h"
#include "platform/webmap/InfoWindow.h"
#include "platform/webmap/TextSymbol.h"
#include "platform/webmap/WebMap.h"
#include "services/records/GroupContext.h"
#include "services/records/PortRecord.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/DistanceConverter.h"
#include "utility/LocaleManager.h"
#include "utility/MapUtils.h"
#include "utility/NumberText.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/AddPointRouteView.h"
#include "views/AddPointView.h"
#include "views/NavigateView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {

using WebMapScene::WaitMs;

// Coordinates are texts, so a test can also pass one that is empty or not a number. The fixed note
// and sync values let a test see that the screen leaves them alone.
WayPointPtr point(const QString &name, const QString &lat, const QString &lon)
{
    return std::make_shared<WayPoint>(name, lat, lon, QStringLiteral("note"), QStringLiteral("true"));
}

// Hands back the pointer it was given with its type kept, so the builders can tag and return in
// one step. The tag is written on the record, not on a copy.
template <class Record>
std::shared_ptr<Record> tagged(std::shared_ptr<Record> record, const QString &tag)
{
    Screen::setReturnTag(record.get(), tag);
    return record;
}

// The order of the list matters: the first point becomes the target when the screen opens.
RoutePointPtr route(const QList<WayPointPtr> &points, const QString &tag = NavigateView::routeViewTag)
{
    auto r = std::make_shared<RoutePoint>(QStringLiteral("Route"));
    for (const WayPointPtr &p : points)
        r->addWaypoint(p);
    return tagged(r, tag);
}

PortRecordPtr harbour(const AmfValue &lat, const AmfValue &lon, const QString &tag = NavigateView::portTag)
{
    auto row = std::make_shared<PortRecord>();
    // An undefined value leaves the field out altogether, which is a different case from a field
    // that holds an empty text.
    if (!lat.isUndefined())
        row->setLatitude(lat);
    if (!lon.isUndefined())
        row->setLongitude(lon);
    return tagged(row, tag);
}

GroupContextPtr group(const WayPointPtr &wp)
{
    auto context = std::make_shared<GroupContext>();
    if (wp)
        context->setWp(wp);
    // The group point screen sets these too; the target comes from wp.
    context->setLatitude(AmfValue(QStringLiteral("1")));
    // With both fields at 1, a screen reading the position from the context and not from wp would
    // show up at once as a target at 1,1.
    context->setLongitude(AmfValue(QStringLiteral("1")));
    return tagged(context, NavigateView::groupTag);
}

// The boat at 45 N 10 E heading north, online on the world imagery, the
// navigation screen on a stack without layouts.
class NavigateViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must succeed before the server's address is read. If it fails, the test body does not
        // run.
        ASSERT_TRUE(world.start());
        // The elevation chart asks the loopback server.
        BuildConfig::setValue(QStringLiteral("ELEVATION_HOST"), world.probe.baseUrl());
        registerScreens();
        // There is no layout to give the map a size, so it is set by hand.
        map.setSize(QSizeF(360, 500));
    }

    void TearDown() override { EXPECT_TRUE(MapFrameWorld::probesAnswered()); }

    // The data may be null, which stands for a screen opened without any. The result is null if
    // the current screen is of another type.
    NavigateView *open(ScreenData data)
    {
        stack.push(QStringLiteral("NavigateView"), std::move(data));
        return qobject_cast<NavigateView *>(stack.current());
    }

    // The screen with the test's map, loaded, once its first base-map choice has run.
    NavigateView *openOnMap(ScreenData data, WebMap *on = nullptr)
    {
        // A caller can bring its own map, which must then be detached before it goes out of scope.
        WebMap &m = on ? *on : map;
        // Watching starts before the screen opens, so an early signal is not missed; the wait
        // below tests the count for the same reason.
        QSignalSpy online(&NetworkChangeController::getInstance(), &NetworkChangeController::MyConnected);
        NavigateView *view = open(std::move(data));
        view->frame()->setMyMap(&m);
        // Non-fatal checks, because the fatal ones cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(QTest::qWaitFor([&] { return online.count() > 0; }, WaitMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return m.isLoaded(); }, WaitMs));
        return view;
    }

    // The heading is a text, since a fix can also carry one that is no number, such as "ND". Speed
    // is in metres per second.
    static void fix(double lat, double lon, const QString &heading = QStringLiteral("0"), double speed = 0)
    {
        ConstVar::getInstance().applyFix(&heading, lat, lon, speed);
    }

    QString lastScreen() const { return stack.names().last(); }

    // Takes latitude first, as the tests write positions, and swaps the two for the projection. It
    // dereferences the result unchecked, so it is meant for positions the projection accepts.
    static QPointF mapPoint(double lat, double lon) { return *MapProjection::toMap({lon, lat}, false); }

    // The first point of the first part. An empty geometry gives 0,0 here and no access out of
    // range.
    static QPointF pointOf(const Graphic *g) { return g->geometry().parts().value(0).value(0); }

    // Allows for rounding in the projection. The bound is in the unit of its arguments: tiny in
    // map units, but about a hundred metres when the points are in degrees.
    static bool near(const QPointF &a, const QPointF &b) { return (a - b).manhattanLength() < 1e-3; }

    FakeServices fakes;
    MapFrameWorld world;
    WebMap map;
    // Declared last and so destroyed first: the screens go while the map their frame points to
    // still exists.
    ScreenStack stack;
};

} // namespace

// Each kind of data gives its target and its side-panel list; back opens the
// screen its tag names, with the same object, and nothing but `view` is written.
TEST_F(NavigateViewTest, EveryDataKindInAndTheBackTableOut)
{
    struct Case {
        const char *name;
        // A function, so the record is built when its case runs and is not shared with another
        // one.
        std::function<ScreenData()> make;
        std::optional<QPointF> target; // (lon, lat)
        int listed; // rows of the side panel
        const char *back;
    };
    // Longitude is x and latitude is y, the reverse of the order that point() and harbour() take.
    const QPointF east(10.1, 45);
    const std::vector<Case> cases = {
        {"waypoint from the list", [] { return tagged(point("A", "45", "10.1"), "WAYPOINTS"); }, east, 1,
         "WayPointsView"},
        {"waypoint from its editor", [] { return tagged(point("A", "45", "10.1"), "ADDWAYPOINT"); }, east, 1,
         "AddWaypointView"},
        {"route from its editor",
         [] {
             return route({point("1", "45", "10.1"), point("2", "46", "10")});
         },
         east, 2, "RouteView"},
        {"route from the list", [] { return route({point("1", "45", "10.1")}, "WAYPOINTS"); }, east, 1,
         "WayPointsView"},
        {"group point", [] { return group(point("G", "45", "10.1")); }, east, 1, "GroupWayPointPointView"},
        {"harbour, numbers", [] { return harbour(AmfValue(45.0), AmfValue(10.1)); }, east, 0, "PortPointView"},
        {"harbour, number texts",
         [] { return harbour(AmfValue(QStringLiteral(" 45")), AmfValue(QStringLiteral("10.1"))); }, east, 0,
         "PortPointView"},
        // By type first: a waypoint tagged GROUP is still a waypoint, and its tag still leads back.
        {"waypoint tagged GROUP", [] { return tagged(point("A", "45", "10.1"), "GROUP"); }, east, 1,
         "GroupWayPointPointView"},
        // A group context without the GROUP tag is read as a harbour row.
        {"group context tagged PORT", [] { return tagged(group(point("G", "45", "10.1")), "PORT"); }, QPointF(1, 1), 0,
         "PortPointView"},
        {"unknown tag", [] { return tagged(point("A", "45", "10.1"), "NavigateView"); }, east, 1, "AddWaypointView"},
        {"no tag", [] { return point("A", "45", "10.1"); }, east, 1, "AddWaypointView"},
    };
    for (const Case &c : cases) {
        const ScreenData data = c.make();
        // Read before the screen opens, to show afterwards that opening has not rewritten it.
        const QString tag = Screen::returnTag(data.get());
        NavigateView *view = open(data);
        ASSERT_NE(view, nullptr) << c.name;
        EXPECT_EQ(view->title(), "Navigate");
        // Shown, the elevation chart is open whatever its setting (it asks nothing while that is 0).
        EXPECT_FALSE(view->elevationShown()) << c.name;
        EXPECT_TRUE(view->elevation()->isOpen()) << c.name;
        ASSERT_EQ(view->targetPosition().has_value(), c.target.has_value()) << c.name;
        if (c.target) {
            EXPECT_NEAR(view->targetPosition()->x(), c.target->x(), 1e-12) << c.name;
            EXPECT_NEAR(view->targetPosition()->y(), c.target->y(), 1e-12) << c.name;
        }
        EXPECT_EQ(view->waArray()->size(), c.listed) << c.name;
        // The casts find out which kind of record the case has, so one loop can add the checks
        // that fit it. A null record or another kind skips the block.
        if (auto r = std::dynamic_pointer_cast<RoutePoint>(data)) {
            EXPECT_EQ(view->waArray(), &r->waypoints) << "the route's own list, not a copy";
            EXPECT_EQ(view->waypointSelected(), r->waypoints.at(0)) << c.name;
            // A mark for each point, a leg between each two: a one-point route has no leg.
            EXPECT_EQ(view->frame()->myGraphicsRoute()->count(), r->waypoints.size()) << c.name;
            EXPECT_EQ(view->frame()->myGraphicsRouteLine()->count(), r->waypoints.size() - 1) << c.name;
        }
        if (auto wp = std::dynamic_pointer_cast<WayPoint>(data)) {
            EXPECT_EQ(view->waypointSelected(), wp) << "the record itself";
            EXPECT_EQ(wp->name(), "A");
            EXPECT_EQ(wp->latitude(), "45");
            EXPECT_EQ(wp->note(), "note");
            EXPECT_EQ(wp->sync(), "true");
            EXPECT_EQ(wp->distanzaIntermedieRoute(), "");
        }
        // Group contexts are left out, because they are filled with more than these three fields.
        // For a harbour row the list proves that the screen added none: `view` is where the return
        // tag is kept.
        if (auto row = std::dynamic_pointer_cast<ServerRecord>(data);
            row && !std::dynamic_pointer_cast<GroupContext>(data)) {
            EXPECT_EQ(row->fields(), (QStringList{"latitude", "longitude", "view"})) << c.name;
        }
        EXPECT_EQ(Screen::returnTag(data.get()), tag) << c.name;

        view->button1_clickHandler();
        EXPECT_EQ(lastScreen(), QString::fromLatin1(c.back)) << c.name;
        // Compares the pointers, so a copy with equal values would fail.
        EXPECT_EQ(stack.current()->data(), data) << c.name;
    }
}

// A route without points, or a target that has no position, gives no values
// and nothing that needs a target runs on it.
TEST_F(NavigateViewTest, NoTargetShowsNoTargetValuesAndNeverReadsOne)
{
    // Covers the ways a target can be missing: no points, empty or blank text, a text that is no
    // number, a latitude past 90, absent fields, no wp and no data at all.
    const std::vector<std::pair<const char *, std::function<ScreenData()>>> cases = {
        {"route without points", [] { return route({}); }},
        {"waypoint without a position", [] { return tagged(point("A", "", " "), "WAYPOINTS"); }},
        {"waypoint with a text for latitude", [] { return tagged(point("A", "north", "10"), "WAYPOINTS"); }},
        {"waypoint beyond the pole", [] { return tagged(point("A", "95", "10"), "WAYPOINTS"); }},
        {"harbour without fields", [] { return harbour(AmfValue(), AmfValue()); }},
        {"harbour with an empty text", [] { return harbour(AmfValue(QString()), AmfValue(10.0)); }},
        {"group without wp", [] { return group(nullptr); }},
        {"no data", [] { return ScreenData(); }},
    };
    for (const auto &[name, make] : cases) {
        // A new map for each case, so the level and marks checked below cannot be left over from
        // the case before.
        WebMap own;
        own.setSize(QSizeF(360, 500));
        NavigateView *view = openOnMap(make(), &own);
        ASSERT_NE(view, nullptr) << name;
        EXPECT_FALSE(view->hasTarget()) << name;
        // Heading and speed are given real values, so that a needle or a time worked out from an
        // imagined target would show.
        fix(45, 10, QStringLiteral("40"), 3);
        EXPECT_EQ(view->courseText(), NavigateView::noValue) << name;
        EXPECT_EQ(view->distanceText(), NavigateView::noValue) << name;
        EXPECT_EQ(view->timeText(), NavigateView::noValue) << name;
        // Speed needs no target and is therefore shown as usual.
        EXPECT_EQ(view->speedText(), MapFrame::speedString(3)) << name;
        EXPECT_EQ(view->frame()->needle()->lastAngle(), 0) << name;
        // Both marks at the own position, the map at the level for distance 0.
        ASSERT_TRUE(view->startGraphic() && view->endGraphic()) << name;
        EXPECT_TRUE(near(pointOf(view->startGraphic()), mapPoint(45, 10))) << name;
        EXPECT_TRUE(near(pointOf(view->endGraphic()), mapPoint(45, 10))) << name;
        EXPECT_EQ(own.level(), NumberText::toInt(DistanceConverter::getInstance().googleZoom(0, MapUtils::WORLDMAP)));
        // Each of these acts on the target or on a route point. Here they must neither create a
        // target nor raise an error.
        view->handlesClickMarker(1);
        view->botGoRoutePoint_clickHandler();
        view->centerButton_clickHandler();
        EXPECT_FALSE(view->hasTarget()) << name;
        EXPECT_FALSE(view->errorAlert()->isVisible()) << name;
        // The screen stays on the stack after this pass, while the map dies at its end, so the
        // frame has to let go of it.
        view->frame()->setMyMap(nullptr);
    }
}

// After the add-point screens the tag from before the visit is back, so back
// leads where it led; the group's own tag goes through the position form.
TEST_F(NavigateViewTest, AddPointScreensKeepTheReturnTagOfTheOpener)
{
    // Holds the tag expected while the add-point screen is open as well as the screen that back
    // leads to at the end.
    struct Case {
        const char *name;
        std::function<ScreenData()> make;
        const char *addScreen;
        const char *tagThere;
        const char *back;
    };
    const std::vector<Case> cases = {
        {"waypoint list", [] { return tagged(point("A", "45", "10.1"), "WAYPOINTS"); }, "AddPointRouteView",
         "NavigateView", "WayPointsView"},
        {"route editor", [] { return route({point("1", "45", "10.1")}); }, "AddPointRouteView", "NavigateView",
         "RouteView"},
        {"harbour", [] { return harbour(AmfValue(45.0), AmfValue(10.1)); }, "AddPointRouteView", "NavigateView",
         "PortPointView"},
        {"group", [] { return group(point("G", "45", "10.1")); }, "AddPointView", "GroupNavigateView",
         "GroupWayPointPointView"},
    };
    for (const Case &c : cases) {
        // The add-point screen can be left by its own back or by the stack's. The old tag must
        // return either way, so both are run, each on a new record.
        for (const bool backKey : {false, true}) {
            const ScreenData data = c.make();
            const QString tag = Screen::returnTag(data.get());
            NavigateView *view = open(data);
            // Opened so that the check below can see the button close it.
            view->frame()->setToolCOOpen(true);
            view->button2_clickHandler();
            EXPECT_FALSE(view->frame()->toolCOOpen());
            EXPECT_EQ(lastScreen(), QString::fromLatin1(c.addScreen)) << c.name;
            EXPECT_EQ(stack.current()->data(), data);
            // The record is lent to the add-point screen under a changed tag, which is how that
            // screen finds its way back here.
            EXPECT_EQ(Screen::returnTag(data.get()), QString::fromLatin1(c.tagThere)) << c.name;
            if (backKey) {
                ASSERT_TRUE(stack.back());
            } else if (auto *create = qobject_cast<AddPointRouteView *>(stack.current())) {
                create->back();
            } else {
                ASSERT_NE(qobject_cast<AddPointView *>(stack.current()), nullptr);
                qobject_cast<AddPointView *>(stack.current())->back();
            }
            // Fetched again from the stack, as the earlier pointer belongs to the screen from
            // before the visit.
            view = qobject_cast<NavigateView *>(stack.current());
            ASSERT_NE(view, nullptr) << c.name;
            EXPECT_EQ(stack.current()->data(), data);
            EXPECT_EQ(Screen::returnTag(data.get()), tag) << c.name << (backKey ? ", back key" : "");
            EXPECT_TRUE(near(*view->targetPosition(), QPointF(10.1, 45))) << c.name;
            view->button1_clickHandler();
            EXPECT_EQ(lastScreen(), QString::fromLatin1(c.back)) << c.name;
        }
    }
    // The kept tag goes with its visit: the same record opened again by
    // another screen keeps the tag that screen wrote.
    const WayPointPtr wp = tagged(point("A", "45", "10.1"), "WAYPOINTS");
    // Leaves for the add-point screen without coming back, so the record now carries
    // "NavigateView" with "WAYPOINTS" kept aside for it. The next two openings stand for other
    // screens that wrote their own tag.
    open(wp)->button2_clickHandler();
    wp->setView(QStringLiteral("ADDWAYPOINT"));
    open(wp);
    wp->setView(QStringLiteral("NavigateView"));
    // The record has the very tag an unfinished visit would leave, but nothing may be restored:
    // back treats it as an unknown tag and goes to AddWaypointView, not to the waypoint list.
    open(wp)->button1_clickHandler();
    EXPECT_EQ(wp->view(), "NavigateView");
    EXPECT_EQ(lastScreen(), "AddWaypointView");
}

// A route of three points: its drawing with leg texts, and the target moved
// from point to point by the marks' go button and by the side panel.
TEST_F(NavigateViewTest, RouteDrawingAndSteppingFromPointToPoint)
{
    SettingObj::getInstance().setKM(true);
    const RoutePointPtr r = route({point("1", "45", "10.1"), point("2", "45.1", "10.2"), point("3", "45.2", "10.3")});
    // Set beforehand because no leg ends at the first point, so its text must survive the drawing.
    r->waypoints.at(0)->setDistanzaIntermedieRoute(QStringLiteral("kept"));
    NavigateView *view = openOnMap(r);
    MapFrame *f = view->frame();
    EXPECT_EQ(view->waypointSelected(), r->waypoints.at(0));
    EXPECT_EQ(f->myGraphicsRoute()->count(), 3);
    EXPECT_EQ(f->myGraphicsRouteLine()->count(), 2);
    for (const TextSymbol *letter : {f->startText(), f->finishText()}) {
        EXPECT_EQ(letter->fontSize(), 20) << "15 points";
        EXPECT_TRUE(letter->bold());
    }
    EXPECT_EQ(r->waypoints.at(0)->distanzaIntermedieRoute(), "kept") << "the first point's text is not touched";
    const DistanceConverter &d = DistanceConverter::getInstance();
    // The text of a leg is stored on the point where the leg ends: the second point gets the
    // distance from the first, and the third that from the second.
    EXPECT_EQ(r->waypoints.at(1)->distanzaIntermedieRoute(), d.distanceFromPoint(45, 10.1, 45.1, 10.2, "Km") + "Km");
    EXPECT_EQ(r->waypoints.at(2)->distanzaIntermedieRoute(), d.distanceFromPoint(45.1, 10.2, 45.2, 10.3, "Km") + "Km");
    ASSERT_TRUE(view->endGraphic());
    EXPECT_TRUE(near(pointOf(view->endGraphic()), mapPoint(45, 10.1)));
    EXPECT_EQ(view->trackLineStartEnd()->geometry().parts(),
              (QList<QList<QPointF>>{{mapPoint(45, 10), mapPoint(45, 10.1)}}));
    // The level follows from the distance between boat and target in miles, so the expected value
    // is worked out the same way and not written as a number.
    EXPECT_EQ(map.level(), NumberText::toInt(d.googleZoom(d.distanceFromPointMiles(45, 10, 45, 10.1), 5)));

    // The boat has moved; the third mark's go button makes its point the target.
    fix(45.05, 10.05);
    // Remembered to prove that choosing a target from its mark leaves the view alone.
    const QPointF centre = map.center();
    // The tap only selects the mark and opens the pop-up. The target changes when the go button is
    // pressed.
    view->handlesClickMarker(3);
    EXPECT_EQ(view->indexMarkerSelected(), 3);
    EXPECT_EQ(view->infoContent(), NavigateView::InfoRoutePoint);
    EXPECT_TRUE(map.infoWindow()->isVisible());
    EXPECT_EQ(map.infoWindow()->title(), LocaleManager::getInstance().getString("GROUPWPPOINT_NAVIGATE"));
    EXPECT_EQ(map.infoWindow()->backgroundColor(), QColor(0x3b, 0x60, 0x93));
    EXPECT_TRUE(near(map.infoWindow()->anchorPoint(), mapPoint(45.2, 10.3)));
    view->botGoRoutePoint_clickHandler();
    EXPECT_EQ(view->waypointSelected(), r->waypoints.at(2));
    EXPECT_FALSE(map.infoWindow()->isVisible());
    EXPECT_EQ(view->infoContent(), NavigateView::NoInfo);
    // The course line now starts where the boat is at the press, not where it was when the screen
    // opened. Both points are in degrees, longitude first.
    EXPECT_TRUE(near(*view->startPoint(), QPointF(10.05, 45.05)));
    EXPECT_TRUE(near(*view->endPoint(), QPointF(10.3, 45.2)));
    EXPECT_TRUE(near(pointOf(view->startGraphic()), mapPoint(45.05, 10.05)));
    EXPECT_TRUE(near(pointOf(view->endGraphic()), mapPoint(45.2, 10.3)));
    EXPECT_EQ(f->myGraphicsLayer()->count(), 2) << "own marker cleared, back with the next update";
    EXPECT_EQ(view->trackLineStartEnd()->geometry().pathCount(), 1);
    EXPECT_EQ(map.center(), centre) << "the map is neither moved nor zoomed";
    EXPECT_EQ(view->distanceText(),
              NavigateView::createStringDistanza(d.distanceFromPoint(45.05, 10.05, 45.2, 10.3, "Km")));
    EXPECT_EQ(f->myGraphicsRoute()->count(), 3) << "the route drawing stays";

    // The side panel's second row.
    f->elementRootSelected(r->waypoints.at(1).get());
    EXPECT_EQ(view->waypointSelected(), r->waypoints.at(1));
    // Unlike the go button of a mark, a row of the panel also brings the point to the centre of
    // the map.
    EXPECT_TRUE(near(map.center(), mapPoint(45.1, 10.2)));

    // While add-point mode is on a mark's tap does nothing.
    f->addPoinOnMap_clickHandler();
    view->handlesClickMarker(1);
    // Still the mark chosen earlier, so the tap was dropped before anything was recorded.
    EXPECT_EQ(view->indexMarkerSelected(), 3);
    EXPECT_FALSE(map.infoWindow()->isVisible());
    // A number beyond the route changes nothing.
    f->addPoinOnMap_clickHandler();
    // The handler call above switches add-point mode off again, so this tap is dealt with. The
    // route has three points, and 9 matches none.
    view->handlesClickMarker(9);
    view->botGoRoutePoint_clickHandler();
    EXPECT_EQ(view->waypointSelected(), r->waypoints.at(1));

    // Standing on the target changes nothing.
    fix(45.1, 10.2);
    // The boat is now exactly on the second point. There is no step to the next point on arrival.
    EXPECT_EQ(view->waypointSelected(), r->waypoints.at(1));
    EXPECT_EQ(view->distanceText(), "0.000Km");
}

// The input is a text in kilometres, converted by the unit switches in the order KM, Nmi, Mi, with
// kilometres if none is on. For example 2.5 * 0.54 gives 1.350Nmi. "NaN" counts as zero, while an
// empty text gives zero without a unit.
TEST_F(NavigateViewTest, DistanceTextByUnit)
{
    SettingObj &s = SettingObj::getInstance();
    const struct {
        const char *km;
        bool KM, Nmi, Mi;
        const char *text;
    } cases[] = {
        {"", true, false, false, "0.000"},
        {"NaN", true, false, false, "0.000Km"},
        {"2.5", false, true, false, "1.350Nmi"},
        {"2.5", false, false, true, "1.553Mi"},
        {"2.5", true, true, true, "2.500Km"},
        {"2.5", false, true, true, "1.350Nmi"},
        {"2.5", false, false, false, "2.500Km"},
        {"10", true, false, false, "10.000Km"},
        // Only the first "NaN" is replaced: what is left is no number.
        {"NaNNaN", true, false, false, "Loading"},
        {"abc", true, false, false, "Loading"},
    };
    for (const auto &c : cases) {
        // The three switches are set in each row, since the settings keep what the row before has
        // chosen.
        s.setKM(c.KM);
        s.setNmi(c.Nmi);
        s.setMi(c.Mi);
        EXPECT_EQ(NavigateView::createStringDistanza(QString::fromLatin1(c.km)), c.text) << c.km;
    }
}

// Minutes are miles divided by knots, times 60, with knots as m/s * 3.6 * 0.54. For 5 m/s that is
// 9.72, so 0.81 miles take 5 minutes and 0.081 miles half a minute, rounded up to 1. The colour is
// white while course and heading differ by less than 20 degrees, measured across north: 355 and 5
// are 10 apart.
TEST_F(NavigateViewTest, TimeToArrivalAndItsColour)
{
    NavigateView *view = open(tagged(point("A", "45", "10.1"), "WAYPOINTS"));
    const QColor white(0xFF, 0xFF, 0xFF), grey(0xD7, 0xD7, 0xD7);
    const double nan = std::nan("");
    // 5 m/s is 9.72 knots.
    const struct {
        double speed, course, heading, miles;
        const char *text;
        QColor colour;
    } cases[] = {
        {5, 90, 90, 9.72, "60min", white},  {5, 5, 355, 9.72, "60min", white},
        {5, 355, 5, 9.72, "60min", white},  {5, 30, 10, 0.81, "5min", grey}, // exactly 20 is grey
        {5, 10, 30, 0.81, "5min", grey},    {5, 29, 10, 0.81, "5min", white},
        {5, 200, 10, 0.081, "1min", grey}, // 0.5 rounds up
        {5, 90, nan, 97.2, "600min", grey}, {0, 90, 90, 1, "+oo", grey}, // the colour stays
        {-2, 90, 90, 1, "+oo", grey},       {nan, 90, 90, 1, "+oo", grey},
        {5, 90, 90, nan, "+oo", grey},      {5, 90, 90, 972000, "6000000min", white}, // no upper limit
    };
    // One view serves the rows in order, and that order matters: where no time can be given the
    // colour is not touched, so those rows expect the grey left by the row before, although course
    // and heading agree.
    for (const auto &c : cases) {
        EXPECT_EQ(view->timeToArrive(c.speed, c.course, c.heading, c.miles), c.text) << c.speed << " " << c.course;
        // The colour is set as a side effect of the call above and must be read after it.
        EXPECT_EQ(view->timeColour(), c.colour) << c.speed << " " << c.course << " " << c.heading;
    }
}

// The values and the needle follow the shared position, heading and speed;
// Nmi here is the kilometre text times 0.54.
TEST_F(NavigateViewTest, ValuesAndNeedleFollowTheBoat)
{
    SettingObj &s = SettingObj::getInstance();
    // Nautical miles are switched on before the screen opens, so its first values are already in
    // that unit.
    s.setKM(false);
    s.setNmi(true);
    NavigateView *view = open(tagged(point("A", "45", "10.1"), "WAYPOINTS"));
    const DistanceConverter &d = DistanceConverter::getInstance();
    const QString km = d.distanceFromPoint(45, 10, 45, 10.1, "Km");
    EXPECT_EQ(view->distanceText(), NumberText::toFixed(NumberText::fromText(km) * 0.54, 3) + "Nmi");
    // The converter's own nautical miles differ slightly from the kilometre text times 0.54. This
    // check makes sure that the screen uses the second way.
    EXPECT_NE(view->distanceText(), d.distanceFromPoint(45, 10, 45, 10.1, "Nmi") + "Nmi");
    const double course = d.direzioneInGradiNew(45, 10, 45, 10.1);
    EXPECT_EQ(view->courseText(), NumberText::toText(std::trunc(course)) + "°");
    // With the boat heading north the needle angle is the course itself, cut to whole degrees.
    EXPECT_EQ(view->frame()->needle()->lastAngle(), int(course));

    fix(45, 10, QStringLiteral("100"), 5);
    EXPECT_EQ(view->frame()->directionLabel(), "100°");
    EXPECT_EQ(view->speedText(), MapFrame::speedString(5));
    // The needle shows the course relative to the bow. With a course near 90 and a heading of 100
    // the difference is about -10, and adding 360 turns it into an angle near 350.
    EXPECT_EQ(view->frame()->needle()->lastAngle(), int(course - 100 + 360));
    // The distance is taken from the rounded text, as on the screen. Using the exact distance
    // could differ after rounding to minutes.
    const double minutes = NumberText::fromText(km) * 0.54 / (5 * 3.6 * 0.54) * 60;
    EXPECT_EQ(view->timeText(), NumberText::toText(NumberText::roundHalfUp(minutes)) + "min");
    // The course lies about 10 degrees from the heading, well inside the limit of 20.
    EXPECT_EQ(view->timeColour(), QColor(0xFF, 0xFF, 0xFF));

    // A heading that is no number is shown as 0 and sets the needle back to 0. The time loses its
    // white, as no difference to the course can be worked out.
    fix(45, 10, QStringLiteral("ND"), 5);
    EXPECT_EQ(view->frame()->directionLabel(), "0°");
    EXPECT_EQ(view->frame()->needle()->lastAngle(), 0);
    EXPECT_EQ(view->timeColour(), QColor(0xD7, 0xD7, 0xD7));
    // Back to kilometres, as the settings outlive this test.
    s.setKM(true);
    s.setNmi(false);
}

// A map pick after the load keeps the route, draws the marks and the course
// line again and starts the track again; the first base-map choice clears nothing.
TEST_F(NavigateViewTest, AnotherMapTypeRedrawsTheMarksAndKeepsTheRoute)
{
    NavigateView *view = openOnMap(route({point("1", "45", "10.1"), point("2", "45.1", "10.2")}));
    MapFrame *f = view->frame();
    EXPECT_FALSE(f->firstAccess());
    EXPECT_EQ(f->myGraphicsLayer()->count(), 3) << "own marker, start and target marks";
    // Two moves of the boat, so there is a track for the map change to throw away.
    fix(45.01, 10, QStringLiteral("0"));
    fix(45.02, 10, QStringLiteral("0"));
    EXPECT_GT(f->trackPointCount(), 0);

    f->btMap_clickHandler(MapUtils::NOAAMAP_DIRECT);
    EXPECT_TRUE(f->ellipsoidal());
    EXPECT_EQ(f->trackPointCount(), 0);
    EXPECT_EQ(f->myGraphicsRoute()->count(), 2);
    // The route drawing went over to the direct chart's projection with the rest.
    for (Graphic *mark : f->myGraphicsRoute()->graphics()) {
        // Marks are recognised by name, so their order in the layer does not matter. The expected
        // place is reached by taking the old map point back to degrees and projecting it again,
        // this time with the ellipsoidal form.
        const QPointF spherical = mark->name() == "1" ? mapPoint(45, 10.1) : mapPoint(45.1, 10.2);
        const std::optional<QPointF> geo = MapProjection::toGeographic(spherical, false);
        EXPECT_TRUE(near(pointOf(mark), *MapProjection::toMap(*geo, true))) << mark->name().toStdString();
    }
    ASSERT_TRUE(view->startGraphic() && view->endGraphic());
    // Here true selects the ellipsoidal projection that the new chart uses, unlike in mapPoint().
    const QPointF start = *MapProjection::toMap({10, 45}, true);
    const QPointF end = *MapProjection::toMap({10.1, 45}, true);
    EXPECT_TRUE(near(pointOf(view->startGraphic()), start));
    EXPECT_TRUE(near(pointOf(view->endGraphic()), end));
    EXPECT_EQ(view->trackLineStartEnd()->geometry().parts(), (QList<QList<QPointF>>{{start, end}}));
    // The start and target marks. The boat's own marker, counted among the three before, is not
    // back until the next update.
    EXPECT_EQ(f->myGraphicsLayer()->count(), 2);
}

TEST_F(NavigateViewTest, SwitchesOfTheToolCallout)
{
    SettingObj &s = SettingObj::getInstance();
    // Both switches are on before the screen opens, so the test sees it start from stored choices
    // and then turn the chart off.
    s.setElevationGrafico(1);
    s.setRoutePanel(1);
    NavigateView *view = openOnMap(tagged(point("A", "45", "10.1"), "WAYPOINTS"));
    MapFrame *f = view->frame();
    EXPECT_TRUE(view->elevationShown());
    EXPECT_TRUE(view->elevation()->isOpen());
    EXPECT_TRUE(f->routePanelShown());
    // With the side panel shown, the map and the rose both begin to its right.
    EXPECT_EQ(f->mapLeft(), 125);
    EXPECT_EQ(f->roseLeft(), 125);

    // Opened before a tool is used, or the check that the tool closes it would pass for nothing.
    f->setToolCOOpen(true);
    view->elevationButton_clickHandler();
    EXPECT_FALSE(view->elevationShown());
    EXPECT_FALSE(view->elevation()->isOpen());
    EXPECT_EQ(s.elevationGrafico(), 0);
    EXPECT_FALSE(f->toolCOOpen());

    f->setToolCOOpen(true);
    view->courseLineButton_clickHandler();
    EXPECT_FALSE(view->courseLineShown());
    // The line is hidden through its layer, so pressing the button again can show it without a new
    // drawing.
    EXPECT_FALSE(view->graphicsLineStartEnd()->isVisible());
    EXPECT_FALSE(f->toolCOOpen());
    view->courseLineButton_clickHandler();
    EXPECT_TRUE(view->courseLineShown());

    // Both level and centre are moved away first, because the button has to restore the two of
    // them.
    map.setLevel(3);
    map.centerAt(mapPoint(40, 0));
    f->setToolCOOpen(true);
    view->centerButton_clickHandler();
    EXPECT_TRUE(near(map.center(), mapPoint(45, 10)));
    const DistanceConverter &d = DistanceConverter::getInstance();
    EXPECT_EQ(map.level(), NumberText::toInt(d.googleZoom(d.distanceFromPointMiles(45, 10, 45, 10.1), 5)));
    EXPECT_FALSE(f->toolCOOpen());

    const int level = map.level();
    view->zoomOut();
    EXPECT_EQ(map.level(), level - 1);
    view->zoomIn();
    EXPECT_EQ(map.level(), level);

    // A tapped point in add-point mode shows in the pop-up window and is saved from there.
    f->addPoinOnMap_clickHandler();
    // Called on the frame with a map point, as if the map had reported a tap. Add-point mode was
    // switched on just before, so the tap makes a new point.
    f->onMapClick(mapPoint(45.3, 10.3));
    EXPECT_EQ(view->infoContent(), NavigateView::InfoWP);
    EXPECT_TRUE(map.infoWindow()->isVisible());
    EXPECT_EQ(map.infoWindow()->title(), f->descNewPoint());
    f->botCPOI_clickHandler();
    EXPECT_FALSE(map.infoWindow()->isVisible());
    EXPECT_GE(WayPointsOBJ::getInstance().findItemUpdate(f->descNewPoint()), 0);

    // The switches saved the settings.
    s.loadSetting();
    // Loading has replaced the values in memory, so these are the stored ones. The chart went from
    // 1 to 0 through its button, and the panel value set at the start was written along with it.
    EXPECT_EQ(s.elevationGrafico(), 0);
    EXPECT_EQ(s.routePanel(), 1);
    // Puts the panel away again for tests that run later in the same process.
    s.setRoutePanel(0);
}

/*
 * Runs the Create screen against the real waypoint and route stores, with fake services and a
 * scripted source for the numbers in new names. Tests open the screen on the fixture's stack, call
 * addPoint() or addRoute(), and compare the store's list, the screen on top and, for saved
 * records, the list after reloadStores(). Position, language, stores and name source are shared by
 * the whole process, so SetUp sets each of them again. The rendering test works on a window with a
 * stack of its own.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "AddPointBackCases.h"
#include "app/TidewiseCorvaleFX.h"
#include "fixtures/FakeServices.h"
#include "fixtures/QmlRender.h"
#include "fixtures/StoreReload.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/LocaleManager.h"
#include "utility/NewRecordName.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/WayPointsOBJ.h"
#include "views/AddPointRouteView.h"
#include "views/ScreenRegistry.h"

namespace {

// The app as a new user finds it: stores loaded from the test's own
// encrypted files, no fix yet, the names drawn from a script.
class AddPointRouteViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerScreens();
        // The waypoint editor these screens open probes the network: a refused loopback port.
        BuildConfig::setValue(QStringLiteral("PROBE_URL"), QStringLiteral("http://127.0.0.1:1/"));
        LocaleManager::getInstance().setInglese();
        ConstVar &state = ConstVar::getInstance();
        // The position outlives a test; one left over from an earlier test would pass for a fix,
        // so the default values that mean "no fix yet" are put back.
        state.setMyLatitudine(ConstVar::myLatitudineConst);
        state.setMyLongitudine(ConstVar::myLongitudineConst);
        reloadStores();
        draw(0.5);
    }
    // The source is shared and one test's lambda refers to a counter local to that test, so it
    // must not stay installed once the test has ended.
    void TearDown() override { NewRecordName::setSource({}); }

    static void draw(double value)
    {
        // Captured by copy, as the lambda is called after draw() has returned.
        NewRecordName::setSource([value] { return value; });
    }

    // Each call puts one more screen on the same stack, so tests look at the top entries and not
    // at fixed positions.
    AddPointRouteView *open(ScreenData data = nullptr)
    {
        stack.push(QStringLiteral("AddPointRouteView"), std::move(data));
        return qobject_cast<AddPointRouteView *>(stack.current());
    }

    static WayPointsOBJ &points() { return WayPointsOBJ::getInstance(); }

    // Declared before the stack so that it is destroyed after it: the screens go while the fake
    // services still exist.
    FakeServices fakes;
    ScreenStack stack;
};

} // namespace

TEST_F(AddPointRouteViewTest, TitleAndTheBackSwitchByTag)
{
    EXPECT_EQ(open()->title(), QStringLiteral("Create"));
    AddPointBackCases::checkBackTable<AddPointRouteView>(QStringLiteral("AddPointRouteView"));
}

// Before the first fix the position is still the default one: no point is
// stored at it. After a fix from the location service the point is stored
// at that position and opened in the editor.
TEST_F(AddPointRouteViewTest, AddPointBeforeAndAfterTheFirstFix)
{
    TidewiseCorvaleFX app;
    app.view1_viewActivateHandler();
    // New records go to the end of the list, so the count taken beforehand is also the index of
    // the next one.
    const int before = points().waypoints.size();

    AddPointRouteView *view = open();
    view->addPoint();
    EXPECT_EQ(stack.current(), view);
    EXPECT_TRUE(view->alert()->isVisible());
    EXPECT_EQ(view->alert()->Message(), LocaleManager::getInstance().getString(LocaleManager::MENUVIEW_GPSMUTE));
    EXPECT_EQ(points().waypoints.size(), before);
    reloadStores();
    EXPECT_EQ(points().waypoints.size(), before) << "nothing stored";

    LocationUpdate fix;
    // Both values suffer under the default number format of six significant digits, which would
    // give 42.0266 and -1e-06; the stored texts must keep every digit and use no exponent.
    fix.latitude = 42.0265991;
    fix.longitude = -0.000001;
    fakes.location->send(fix);
    view = open();
    view->addPoint();
    ASSERT_EQ(points().waypoints.size(), before + 1);
    const WayPointPtr wp = points().waypoints.at(before);
    EXPECT_EQ(wp->name(), QStringLiteral("Point 50.50"));
    EXPECT_EQ(wp->latitude(), QStringLiteral("42.0265991"));
    EXPECT_EQ(wp->longitude(), QStringLiteral("-0.000001"));
    EXPECT_EQ(wp->note(), QString());
    EXPECT_EQ(wp->sync(), QStringLiteral("false"));
    EXPECT_EQ(wp->view(), QString());
    // The screen from the refused attempt is still below, so only the top two names are compared.
    EXPECT_EQ(stack.names().mid(stack.depth() - 2), (QStringList{"AddPointRouteView", "AddWaypointView"}));
    EXPECT_EQ(stack.current()->dataObject(), wp.get()) << "the stored record itself";

    reloadStores();
    ASSERT_EQ(points().waypoints.size(), before + 1) << "saved at once";
    EXPECT_EQ(points().waypoints.at(before)->latitude(), QStringLiteral("42.0265991"));
}

TEST_F(AddPointRouteViewTest, DrawnNamesAreDrawnAgainWhileTaken)
{
    // A position away from the default stands for a fix; at the default one addPoint() would only
    // show its alert.
    ConstVar::getInstance().setMyLatitudine(43.5);
    ConstVar::getInstance().setMyLongitudine(10.25);
    const int stored = points().waypoints.size();
    points().addWayPoint(std::make_shared<WayPoint>(QStringLiteral("Point 30.70"), QStringLiteral("1"),
                                                    QStringLiteral("2"), QStringLiteral("mine")));
    RoutePointsOBJ &routes = RoutePointsOBJ::getInstance();
    const int routesBefore = routes.route.size();
    routes.addRoutePoint(std::make_shared<RoutePoint>(QStringLiteral("ROUTE: 30.70"), QStringLiteral("old")));
    routes.save();

    int calls = 0;
    // The first two draws give 0.3, which spells the taken 30.70; from the third on, 0.6 spells
    // the free 60.40. A fixed 0.3 would never yield a free name.
    NewRecordName::setSource([&calls] { return calls++ < 2 ? 0.3 : 0.6; });
    open()->addPoint();
    ASSERT_EQ(points().waypoints.size(), stored + 2);
    EXPECT_EQ(points().waypoints.at(stored + 1)->name(), QStringLiteral("Point 60.40"));
    EXPECT_EQ(points().waypoints.at(stored)->note(), QStringLiteral("mine")) << "the taken one is left alone";

    // Starts the script again, so that the route too meets its taken name, ROUTE: 30.70, before
    // the free one.
    calls = 0;
    open()->addRoute();
    ASSERT_EQ(routes.route.size(), routesBefore + 2);
    const RoutePointPtr route = routes.route.at(routesBefore + 1);
    EXPECT_EQ(route->name(), QStringLiteral("ROUTE: 60.40"));
    EXPECT_EQ(route->note(), QString());
    EXPECT_EQ(route->sync(), QStringLiteral("false"));
    EXPECT_TRUE(route->waypoints.isEmpty());
    EXPECT_EQ(stack.names().last(), QStringLiteral("RouteView"));
    EXPECT_EQ(stack.current()->dataObject(), route.get());

    reloadStores();
    ASSERT_EQ(routes.route.size(), routesBefore + 2) << "the new route is saved, without points";
    EXPECT_EQ(routes.route.at(routesBefore)->note(), QStringLiteral("old"));
    EXPECT_EQ(routes.route.at(routesBefore + 1)->name(), QStringLiteral("ROUTE: 60.40"));
    EXPECT_TRUE(routes.route.at(routesBefore + 1)->waypoints.isEmpty());
}

// A second tap that reaches the screen after it has pushed the editor makes
// no second record.
TEST_F(AddPointRouteViewTest, ALeftScreenStoresNothingMore)
{
    // Moves the position off the default, so that the missing point at the end is due to the
    // screen having been left and not to a missing fix.
    ConstVar::getInstance().setMyLatitudine(43.5);
    RoutePointsOBJ &routes = RoutePointsOBJ::getInstance();
    const int pointsBefore = points().waypoints.size();
    const int routesBefore = routes.route.size();
    AddPointRouteView *view = open();
    draw(0.1);
    view->addRoute();
    // A different draw from the first tap's 0.1 gives a different name, so a name clash cannot be
    // what stops the second route.
    draw(0.2);
    view->addRoute();
    view->addPoint();
    EXPECT_EQ(routes.route.size(), routesBefore + 1);
    EXPECT_EQ(points().waypoints.size(), pointsBefore);
}

// The app's window: pictures above the buttons in portrait, the buttons
// alone in landscape; the bar's back button and the route button work.
TEST_F(AddPointRouteViewTest, RendersInBothLayouts)
{
    const struct {
        int width;
        int height;
        const char *layout;
        bool pictures;
    } cases[] = {
        {360, 640, "portrait", true},
        {640, 360, "landscape", false},
    };
    for (const auto &c : cases) {
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        // The tag decides where the back button leads at the end of the round: NavigateView.
        r.stack().push(QStringLiteral("AddPointRouteView"),
                       AddPointBackCases::tagged<WayPoint>(QStringLiteral("NavigateView")));
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        EXPECT_EQ(r.root()->property("state").toString(), QString::fromLatin1(c.layout));
        EXPECT_EQ(r.find(QStringLiteral("actionBarTitle"))->property("text").toString(), QStringLiteral("Create"));
        for (const char *name : {"waypointButton", "routeButton", "backButton"}) {
            QQuickItem *item = r.find(QString::fromLatin1(name));
            ASSERT_NE(item, nullptr) << name;
            EXPECT_TRUE(item->isVisible()) << name << " " << c.layout;
        }
        EXPECT_EQ(r.find(QStringLiteral("waypointPicture"))->isVisible(), c.pictures) << c.layout;
        EXPECT_EQ(r.find(QStringLiteral("routePicture"))->isVisible(), c.pictures) << c.layout;
        EXPECT_EQ(r.find(QStringLiteral("waypointButton"))->property("text").toString(),
                  LocaleManager::getInstance().getString(LocaleManager::MENUVIEW_ADDWP));
        // A low bar that a blank window misses; exact pixels would depend on fonts and platform.
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);

        // No fix: the panel tells why nothing was added.
        QQuickItem *add = r.find(QStringLiteral("waypointButton"));
        // mouseClick takes window coordinates, so the button's centre is mapped from the item to
        // the scene first.
        QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                          add->mapToScene(QPointF(add->width() / 2, add->height() / 2)).toPoint());
        EXPECT_TRUE(r.find(QStringLiteral("alert"))->isVisible());

        QQuickItem *back = r.find(QStringLiteral("backButton"));
        QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                          back->mapToScene(QPointF(back->width() / 2, back->height() / 2)).toPoint());
        EXPECT_EQ(r.stack().current()->screenName(), QStringLiteral("NavigateView"));
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
    }
}

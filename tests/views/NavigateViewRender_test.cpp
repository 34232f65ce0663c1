/*
 * Runs the navigation screen with its QML layout and a live map, and checks what is drawn and what
 * its controls do. A test sets the panel settings, builds a tagged two-point route, pushes the
 * screen on the renderer's stack and waits until the map has loaded before it looks at marks or
 * pixels. Layout items are found by object name, and colours are read from a grab of the window.
 * The settings are shared by the whole process, so they go in before the push and are put back at
 * the end.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "components/MapFrame.h"
#include "components/MapProjection.h"
#include "controllers/NetworkChangeController.h"
#include "fixtures/FakeServices.h"
#include "fixtures/MapFrameWorld.h"
#include "fixtures/QmlRender.h"
#include "fixtures/WebMapScene.h"
#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "platform/webmap/InfoWindow.h"
#include "platform/webmap/WebMap.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/NavigateView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {

using WebMapScene::WaitMs;

// Colours expected in the grabbed picture for map tiles, target mark and instrument panel. They
// are compared with a small tolerance, not for equality.
const QColor tileBlue(0, 0, 255);
const QColor targetRed(0xc8, 0x10, 0x2e);
const QColor panelNavy(0x0a, 0x2e, 0x4a);

class NavigateViewRender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come first, as the server's address is read from world below. A fatal failure in
        // SetUp() keeps the test body from running.
        ASSERT_TRUE(world.start());
        // The elevation chart asks the loopback server.
        BuildConfig::setValue(QStringLiteral("ELEVATION_HOST"), world.probe.baseUrl());
        registerScreens();
        SettingObj::getInstance().setTrackActive(0);
    }
    void TearDown() override { EXPECT_TRUE(MapFrameWorld::probesAnswered()); }

    // A tap on a control of the layout: its click handler runs as a finger's would.
    static void tap(QQuickItem *control)
    {
        // Fatal inside this helper means leaving tap() only: the test that called it goes on with
        // its next line.
        ASSERT_NE(control, nullptr);
        QMetaObject::invokeMethod(control, "clicked");
    }

    // A control of the tool callout, found in what the callout holds.
    static QQuickItem *tool(QmlRender &r, const char *name)
    {
        // A pop-up is not an item of the layout tree but an object that holds one, so the search
        // starts from its contentItem. A missing pop-up is passed on as a null item.
        auto *popup = r.root()->findChild<QObject *>(QStringLiteral("toolCO"));
        auto *content = popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
        return QmlRender::findIn(content, QString::fromLatin1(name));
    }

    FakeServices fakes;
    MapFrameWorld world;
};

} // namespace

// A route in both layouts: the values beside the map, the map with its tiles,
// the target mark where the target lies, the needle and the side panel.
TEST_F(NavigateViewRender, RendersInPortraitAndLandscape)
{
    const struct {
        int width;
        int height;
        const char *layout;
        int elevation;
    } cases[] = {{360, 640, "portrait", 0}, {640, 360, "landscape", 1}};
    // Counts how often the alert really overlapped an instrument, so the loop further down cannot
    // pass by skipping each of them.
    int covered = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        // Set before the push, as the screen takes panel and chart from the settings when it
        // opens. The two rows cover the chart both hidden and shown.
        SettingObj::getInstance().setRoutePanel(1);
        SettingObj::getInstance().setElevationGrafico(c.elevation);
        auto route = std::make_shared<RoutePoint>(QStringLiteral("Run"));
        route->addWaypoint(
            std::make_shared<WayPoint>(QStringLiteral("<b>Buoy</b>"), QStringLiteral("45"), QStringLiteral("10.01")));
        route->addWaypoint(
            std::make_shared<WayPoint>(QStringLiteral("Cape"), QStringLiteral("45.01"), QStringLiteral("10.02")));
        Screen::setReturnTag(route.get(), NavigateView::routeViewTag);

        // Created before the screen is pushed, so a signal sent while it opens is counted too.
        QSignalSpy online(&NetworkChangeController::getInstance(), &NetworkChangeController::MyConnected);
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        r.stack().push(QStringLiteral("NavigateView"), route);
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        auto *view = qobject_cast<NavigateView *>(r.stack().current());
        ASSERT_NE(view, nullptr);
        QQuickItem *page = r.root();
        EXPECT_EQ(page->property("state").toString(), QString::fromLatin1(c.layout));
        EXPECT_EQ(r.find("actionBarTitle")->property("text").toString(), "Navigate");
        ASSERT_NE(r.find("backButton"), nullptr);
        ASSERT_NE(r.find("baseMenu"), nullptr);

        QQuickItem *info = r.find("navigationInfo");
        QQuickItem *frame = r.find("frame");
        ASSERT_TRUE(info && frame);
        // The instruments take a fixed strip and the map gets the rest: 140 at the bottom in
        // portrait, 170 at the right in landscape. A page 640 high leaves the map 500, and one 640
        // wide leaves it 470.
        if (QLatin1String(c.layout) == QLatin1String("portrait")) {
            EXPECT_EQ(info->height(), 140);
            EXPECT_EQ(info->width(), page->width());
            EXPECT_EQ(info->y() + info->height(), page->height());
            EXPECT_EQ(frame->height(), page->height() - 140);
        } else {
            EXPECT_EQ(info->width(), 170);
            EXPECT_EQ(info->height(), page->height());
            EXPECT_EQ(info->x() + info->width(), page->width());
            EXPECT_EQ(frame->width(), page->width() - 170);
        }
        EXPECT_EQ(r.find("distanceToWP")->property("text").toString(), view->distanceText());
        // This text stands for no arrival; it is what a speed of zero gives.
        EXPECT_EQ(r.find("timeToArrival")->property("text").toString(), "+oo");
        EXPECT_EQ(r.find("headingValue")->property("text").toString(), "0°");
        EXPECT_TRUE(r.find("iconaDirezioneAgo")->isVisible());
        EXPECT_EQ(r.find("wpList")->property("count").toInt(), 2);
        EXPECT_EQ(r.find("graficoElevation")->isVisible(), c.elevation == 1);

        // Loaded on the boat, the target's mark is drawn where the target lies.
        WebMap *map = view->frame()->myMap();
        ASSERT_NE(map, nullptr);
        // The count is looked at first, because waiting for a signal that has already come would
        // run into the time limit.
        EXPECT_TRUE(online.count() > 0 || online.wait(WaitMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return map->isLoaded(); }, WaitMs));
        ASSERT_TRUE(view->endGraphic());
        // Takes longitude before latitude, and false selects the spherical projection. The result
        // goes from map units to the map's own pixels and then to window pixels, which is what the
        // grab is indexed by.
        const QPointF target = map->toScreen(*MapProjection::toMap({10.01, 45}, false));
        const QPoint onWindow = map->mapToScene(target).toPoint();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return WebMapScene::sameColor(r.grab().pixel(onWindow), targetRed, 8); }, WaitMs))
            << "target mark";
        // A spot beside the centre where bare tile is expected: on a map of 360 by 500 it is (110,
        // 210).
        const QPoint tile = map->mapToScene(QPointF(map->width() / 2 - 70, map->height() / 2 - 40)).toPoint();
        EXPECT_TRUE(QTest::qWaitFor([&] { return WebMapScene::sameColor(r.grab().pixel(tile), tileBlue, 8); }, WaitMs))
            << "tiles";
        const QImage image = r.grab();
        EXPECT_TRUE(WebMapScene::sameColor(image.pixel(info->mapToScene({4, 4}).toPoint()), panelNavy, 2));
        EXPECT_GT(QmlRender::colourCount(image), 50);

        // The frame's alert lies over the instruments: a tap where it covers one reaches the alert.
        for (const char *name : {"zoomPanel", "frameAgo", "grpBussola"}) {
            QQuickItem *alert = r.find("alert");
            QQuickItem *item = r.find(name);
            ASSERT_TRUE(alert && item) << name;
            // Shown again for each instrument, since the tap of the pass before has closed it.
            view->frame()->showAlert2(QStringLiteral("T"), QStringLiteral("M"));
            // Both rectangles are brought into window coordinates first; their intersection is
            // where a click could hit either one.
            const QRectF over = alert->mapRectToScene(QRectF(0, 0, alert->width(), alert->height()))
                & item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            if (over.isEmpty())
                continue;
            ++covered;
            // If the click fell through to the zoom buttons, the level would change.
            const int level = map->level();
            // A real mouse event, unlike tap(): the window decides which item gets it, and that is
            // the point of this check.
            QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier, over.center().toPoint());
            EXPECT_FALSE(view->frame()->alert()->isVisible()) << name;
            EXPECT_EQ(map->level(), level) << name;
        }
        // Closes the alert that a pass without overlap left open, so that it does not lie over the
        // pop-up checks.
        view->frame()->alert()->tap();

        // A route mark's pop-up holds the go button.
        view->handlesClickMarker(2);
        EXPECT_TRUE(map->infoWindow()->isVisible());
        EXPECT_EQ(map->infoWindow()->content(), r.find("popupContent"));
        EXPECT_TRUE(r.find("botGoRoutePoint")->isVisible());
        EXPECT_FALSE(r.find("infoWP")->isVisible());
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
    }
    EXPECT_GT(covered, 0) << "the alert covers an instrument in one of the layouts";
    SettingObj::getInstance().setRoutePanel(0);
    SettingObj::getInstance().setElevationGrafico(0);
}

// Every control of the screen's own layout reaches its handler: the action
// bar, the screen's tools, the zoom buttons, both pop-up contents and back.
TEST_F(NavigateViewRender, TheScreensControlsCallThrough)
{
    // Starts with the chart hidden, so that pressing its button below has to turn it on.
    SettingObj &s = SettingObj::getInstance();
    s.setRoutePanel(1);
    s.setElevationGrafico(0);
    auto route = std::make_shared<RoutePoint>(QStringLiteral("Run"));
    route->addWaypoint(
        std::make_shared<WayPoint>(QStringLiteral("Buoy"), QStringLiteral("45"), QStringLiteral("10.01")));
    route->addWaypoint(
        std::make_shared<WayPoint>(QStringLiteral("Cape"), QStringLiteral("45.01"), QStringLiteral("10.02")));
    Screen::setReturnTag(route.get(), NavigateView::routeViewTag);

    QmlRender r(QmlRender::AppWindow{}, 360, 640);
    r.stack().push(QStringLiteral("NavigateView"), route);
    ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
    auto *view = qobject_cast<NavigateView *>(r.stack().current());
    ASSERT_NE(view, nullptr);
    MapFrame *frame = view->frame();
    WebMap *map = frame->myMap();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->isLoaded(); }, WaitMs));

    tap(r.find("mapsButton"));
    EXPECT_TRUE(frame->mapsCOOpen());
    frame->setMapsCOOpen(false);

    // The screen's tools each do their part and close the callout.
    const struct {
        // The condition is a function because it must be evaluated after the tap, on the state the
        // tool has left. The course line starts shown, so its tool is done when the line is gone.
        const char *name;
        std::function<bool()> done;
    } tools[] = {
        {"courseLineButton", [&] { return !view->courseLineShown(); }},
        {"elevationButton", [&] { return view->elevationShown() && s.elevationGrafico() == 1; }},
        {"centerButton",
         [&] {
             const QPointF own = *MapProjection::toMap(
                 {ConstVar::getInstance().myLongitudine(), ConstVar::getInstance().myLatitudine()}, false);
             return (map->center() - own).manhattanLength() < 1e-3;
         }},
    };
    for (const auto &t : tools) {
        // Moves the map far from the boat, or the centre tool would pass without doing anything.
        map->centerAt(*MapProjection::toMap({0, 0}, false));
        // Opens the callout anew in each pass, since the tool before has closed it.
        tap(r.find("toolButton"));
        EXPECT_TRUE(frame->toolCOOpen()) << t.name;
        tap(tool(r, t.name));
        EXPECT_TRUE(t.done()) << t.name;
        EXPECT_FALSE(frame->toolCOOpen()) << t.name;
    }

    // Out first and then in, so the level ends where it began.
    const int level = map->level();
    tap(r.find("ZoomOut"));
    EXPECT_EQ(map->level(), level - 1);
    tap(r.find("ZoomIn"));
    EXPECT_EQ(map->level(), level);

    // A route mark's go button makes its point the target.
    view->handlesClickMarker(2);
    // Marks are numbered from 1 and the list from 0, so mark 2 makes waypoints.at(1) the target.
    tap(QmlRender::findIn(r.find("popupContent"), QStringLiteral("botGoRoutePoint")));
    EXPECT_EQ(view->waypointSelected(), route->waypoints.at(1));
    EXPECT_FALSE(map->infoWindow()->isVisible());

    // A tapped point is saved from the pop-up's own save button.
    frame->addPoinOnMap_clickHandler();
    // Hands the frame a map point as a tap would, with add-point mode switched on just before.
    // Without the mode there would be no new point for the pop-up to offer.
    frame->onMapClick(*MapProjection::toMap({10.03, 45.02}, false));
    ASSERT_EQ(view->infoContent(), NavigateView::InfoWP);
    EXPECT_EQ(QmlRender::findIn(r.find("popupContent"), QStringLiteral("botInfoWp"))->property("text").toString(),
              frame->infoText());
    tap(QmlRender::findIn(r.find("popupContent"), QStringLiteral("botCPOI")));
    // The lookup gives a position in the store, so zero or more means that the point was saved
    // under its new name.
    EXPECT_GE(WayPointsOBJ::getInstance().findItemUpdate(frame->descNewPoint()), 0);
    EXPECT_FALSE(map->infoWindow()->isVisible());

    // The add-point screens, and back from there and from here.
    tap(tool(r, "addPointScreenButton"));
    EXPECT_EQ(r.stack().names().last(), "AddPointRouteView");
    ASSERT_TRUE(r.stack().back());
    // Asks the stack for the current screen again and does not go on with the earlier view
    // pointer.
    ASSERT_NE(qobject_cast<NavigateView *>(r.stack().current()), nullptr);
    // The bar's controls of the layout that went are deleted later.
    QTest::qWait(10);
    // Looked up after the short wait, so the name leads to the button of the live layout and not
    // to one about to be deleted. That back reaches the route's screen also shows that the visit
    // left the return tag intact.
    tap(r.find("backButton"));
    EXPECT_EQ(r.stack().names().last(), "RouteView");
    EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
    s.setRoutePanel(0);
    s.setElevationGrafico(0);
}

/*
 * Walks one user's path through the whole app by calling the handlers its layouts call, and checks
 * after each step which screen is on top. The same waypoint object is followed by pointer from the
 * chart to the store, the editor, the navigation screen and back, so a copy made on the way would
 * fail the test. Maps, position and distance arrive through the event loop and are polled for,
 * while screen changes are checked at once. The steps depend on each other: each starts from the
 * screen the one before left on top.
 */
#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QTest>

#include "app/AppLauncher.h"
#include "components/MapFrame.h"
#include "controllers/NetworkChangeController.h"
#include "fixtures/LoopbackHttpServer.h"
#include "fixtures/LoopbackTileServer.h"
#include "platform/device/FakeAddressOpener.h"
#include "platform/device/FakeNetworkMonitor.h"
#include "platform/device/QtLocationSource.h"
#include "platform/webmap/Graphic.h"
#include "platform/webmap/GraphicsLayer.h"
#include "platform/webmap/WebMap.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/WayPointsOBJ.h"
#include "views/AddWaypointView.h"
#include "views/AppServices.h"
#include "views/EulaView.h"
#include "views/MapView.h"
#include "views/MenuView.h"
#include "views/NavigateView.h"

namespace {

// The limit of each single wait, not of the whole test.
constexpr int WaitMs = 15000;

// Null both when no screen is current and when the current one is of another type, so a null check
// on the result also proves that the step before led to the right screen.
template <typename View>
View *current(TidewiseCorvaleFX *app)
{
    return qobject_cast<View *>(app->screens().current());
}

// The map pointer can still be null while the layout is being built, so it is tested before the
// map is asked whether it has loaded.
bool mapReady(MapFrame *frame)
{
    return frame->myMap() && frame->myMap()->isLoaded();
}

}

// A new user on a machine without GPS: the whole app with its layouts, the
// bundled track as the position, the chart services on loopback. From the
// main menu to the chart, a waypoint added on the chart, navigation to it
// and back through its editor to the list.
TEST(ChartToNavigation, ANewUserAddsAWaypointOnTheChartAndNavigatesToIt)
{
    // Both servers are declared before the launcher, so they are destroyed after it and outlive
    // the app that may still call them.
    LoopbackTileServer tiles;
    LoopbackHttpServer probe;
    ASSERT_TRUE(tiles.start());
    probe.setHandler([](const auto &) { return LoopbackHttpServer::Response{}; });
    ASSERT_TRUE(probe.start());
    // Both addresses are set before the launch and lead to the one probe server, whose handler
    // gives a default response whatever is asked.
    BuildConfig::setValue(QStringLiteral("PROBE_URL"), probe.baseUrl() + QStringLiteral("/"));
    BuildConfig::setValue(QStringLiteral("ELEVATION_HOST"), probe.baseUrl() + QStringLiteral("/"));

    AppServices::Layers layers;
    layers.productType = QStringLiteral("debian");
    layers.location = std::make_unique<QtLocationSource>(QStringLiteral("bundled"));
    layers.network = std::make_unique<FakeNetworkMonitor>();
    layers.opener = std::make_unique<FakeAddressOpener>();
    AppServices::install(std::move(layers));
    AppLauncher launcher;
    ASSERT_TRUE(launcher.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.isStarted(); }, WaitMs));
    launcher.window()->resize(360, 640);
    TidewiseCorvaleFX *app = launcher.app();

    ASSERT_NE(current<EulaView>(app), nullptr);
    current<EulaView>(app)->goOn();
    auto *menu = current<MenuView>(app);
    ASSERT_NE(menu, nullptr);
    menu->mapsButton();
    auto *chart = current<MapView>(app);
    ASSERT_NE(chart, nullptr);
    MapFrame *frame = chart->frame();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mapReady(frame); }, WaitMs)) << "the chart's layout hands its map over";

    // The own marker follows the bundled track.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->graphicCurrent() != nullptr; }, WaitMs));
    const MapGeometry first = frame->graphicCurrent()->geometry();
    // The marker is fetched again at each poll and checked for null, so the wait does not rely on
    // one Graphic object living on while the position moves.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->graphicCurrent() && frame->graphicCurrent()->geometry() != first; },
                                WaitMs));

    // A waypoint at the crosshair, drawn among the markers.
    WayPointsOBJ &store = WayPointsOBJ::getInstance();
    // The store is a singleton that may already hold waypoints, so the test compares with this
    // count and not with a fixed number.
    const qsizetype before = store.waypoints.size();
    chart->addPoinOnMap_clickHandler();
    chart->botCPOI_clickHandler();
    chart->createWaypoints();
    ASSERT_EQ(store.waypoints.size(), before + 1);
    const WayPointPtr added = chart->lastWp();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(store.waypoints.at(store.waypoints.size() - 1), added);

    // Its editor, then navigation to it.
    chart->editWaypoint();
    auto *editor = current<AddWaypointView>(app);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->waypoint(), added.get());
    editor->navigate();
    auto *navigate = current<NavigateView>(app);
    ASSERT_NE(navigate, nullptr);
    EXPECT_EQ(navigate->waypointSelected(), added);
    EXPECT_TRUE(navigate->hasTarget());
    EXPECT_TRUE(QTest::qWaitFor([&] { return mapReady(navigate->frame()); }, WaitMs));
    // The distance shows a placeholder until it has been worked out; checking the unit straight
    // away could read that placeholder.
    EXPECT_TRUE(QTest::qWaitFor([&] { return navigate->distanceText() != NavigateView::noValue; }, WaitMs));
    EXPECT_TRUE(navigate->distanceText().endsWith(QStringLiteral("Km"))) << navigate->distanceText().toStdString();

    // Back: the editor that opened it, then the list; the waypoint is stored once.
    navigate->button1_clickHandler();
    // Looked up anew, because the earlier pointer need not be valid after the move to the
    // navigation screen and back.
    editor = current<AddWaypointView>(app);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->waypoint(), added.get());
    editor->back();
    ASSERT_NE(app->screens().current(), nullptr);
    EXPECT_EQ(app->screens().current()->screenName(), "WayPointsView");
    EXPECT_EQ(store.waypoints.items().count(added), 1);

    // And the chart again, with the waypoint's marker on it.
    app->screens().push(QStringLiteral("MapView"));
    chart = current<MapView>(app);
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mapReady(chart->frame()); }, WaitMs));
    // A waypoint's marker carries its index in the store as its name: the waypoint at index 2 is
    // found by the name "2".
    const QString index = QString::number(store.waypoints.indexOf(added.get()));
    const auto marked = [&] {
        for (Graphic *g : chart->frame()->myGraphicsLayer()->graphics())
            if (g->name() == index)
                return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(marked, WaitMs));
    // Lets a running connection attempt end before the servers and the app are torn down.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !NetworkChangeController::getInstance().isTryConnect; }, WaitMs));
}

// The harbour list and its detail against the stand-in, through the screens.
#include <gtest/gtest.h>

#include <QTest>

#include "StandInServer.h"
#include "database/SQLParams.h"
#include "fixtures/FakeServices.h"
#include "fixtures/StoreReload.h"
#include "utility/ConstVar.h"
#include "utility/DistanceConverter.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/PortPointView.h"
#include "views/PortsWayPointView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {
// Opens the harbour list on a screen stack, waits for its server calls, checks the distance order,
// narrows the list by name, then saves a harbour from its detail. Each step feeds the next: the
// row found by the search is the record the detail must hold, and its name is what the waypoint
// store is asked for at the end. Coordinate format, position and waypoints live in process-wide
// singletons, so they are set before the first screen is pushed.
bool settled(PortsWayPointView *view)
{
    // Runs the event loop while waiting, so replies can arrive; false after 20 seconds, which the
    // callers assert on.
    return QTest::qWaitFor([&] { return !view->calls()->busy(); }, 20000);
}
}

TEST(PortsWayPointViewFlowTest, NearestFirstThenFoundByNameAndSavedAsAWaypoint)
{
    StandInServer server;
    ASSERT_TRUE(server.start());
    FakeServices fakes;
    registerScreens();
    SQLParams::getInstance().dropTable();
    reloadStores();
    SettingObj::getInstance().setCoordinatePrefrence(ConstVar::DegMin);
    // No fix yet: the default position, where the stand-in's harbours lie.
    ConstVar::getInstance().setMyLatitudine(42.026599);
    ConstVar::getInstance().setMyLongitudine(11.835787);

    ScreenStack stack;
    stack.push(QStringLiteral("PortsWayPointView"));
    auto *list = qobject_cast<PortsWayPointView *>(stack.current());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(settled(list));
    EXPECT_FALSE(list->alert()->isVisible());
    ASSERT_EQ(list->portList().size(), 10);
    EXPECT_EQ(list->portList().at(0)->text(QStringLiteral("CNOME")), QStringLiteral("Santa Marinella"));
    // Equal distances pass; starting at 1 keeps i - 1 in range.
    for (int i = 1; i < list->portList().size(); ++i)
        EXPECT_LE(list->portList().at(i - 1)->value(QStringLiteral("distanza")).toDouble(),
                  list->portList().at(i)->value(QStringLiteral("distanza")).toDouble())
            << i;
    // Rules out a list whose distances are all zero, which would pass the order check.
    EXPECT_GT(list->portList().at(9)->value(QStringLiteral("distanza")).toDouble(), 0);

    list->setSrcTxt(QStringLiteral("talam"));
    list->search();
    ASSERT_TRUE(settled(list));
    ASSERT_EQ(list->portList().size(), 1);
    const ServerRecordPtr talamone = list->portList().at(0);
    EXPECT_EQ(talamone->text(QStringLiteral("CNOME")), QStringLiteral("Talamone"));

    list->itemClick(talamone.get());
    auto *detail = qobject_cast<PortPointView *>(stack.current());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->data(), talamone);
    EXPECT_EQ(detail->nome(), QStringLiteral("Talamone"));
    EXPECT_EQ(detail->latitude(), DistanceConverter::getInstance().coordinateToDegMin(QStringLiteral("42.555")));
    detail->saveWaypoint();
    EXPECT_TRUE(detail->alert()->isVisible());

    reloadStores();
    WayPointsOBJ &store = WayPointsOBJ::getInstance();
    const int at = store.findItemUpdate(QStringLiteral("Talamone"));
    // Zero is refused along with negatives, and the assert guards the at() calls below.
    ASSERT_GT(at, 0);
    // The store keeps the decimal text, although the detail showed degrees and minutes.
    EXPECT_EQ(store.waypoints.at(at)->latitude(), QStringLiteral("42.555"));
    EXPECT_EQ(store.waypoints.at(at)->longitude(), QStringLiteral("11.135"));
    EXPECT_EQ(store.waypoints.at(at)->note(), QStringLiteral("Small harbour on the Maremma coast"));
}

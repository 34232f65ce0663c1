// The cloud sync screens' whole flow against the running stand-in: sets
// uploaded through the sync screen, listed and loaded back through the set
// screen over a changed local list, and deleted.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "StandInServerTest.h"
#include "database/SQLParams.h"
#include "fixtures/FakeServices.h"
#include "fixtures/StoreReload.h"
#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "services/AnswerReader.h"
#include "services/UserService/UserService.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"
#include "views/SyncView.h"
#include "views/SyncWpView.h"

namespace {

// Fixture that gives each test an empty local store, a newly registered account and a screen stack
// talking to a running server. A test works through upload(), which stores the local list as a
// set, and load(), which brings a set back; both rely on settled() to let the calls finish. The
// server and the proxies' owner belong to the base class, so they outlive the screens held here.
class SyncViewFlowTest : public StandInServerTest
{
protected:
    void SetUp() override
    {
        StandInServerTest::SetUp();
        registerScreens();
        // The stores are singletons that live on from test to test, so dropping the tables is not
        // enough: they are reloaded afterwards to take up the emptied database.
        SQLParams::getInstance().dropTable();
        reloadStores();
        // A new account, made and logged in through the proxy, as the account screen does.
        ProfileOBJ::getInstance().setAccount(QStringLiteral("flow.sailor@example.org"), QStringLiteral("Ç-pass wörd"));
        const Profile &account = ProfileOBJ::getInstance().profile();
        UserService users(&owner);
        CALL(users, createAccount, account.email(), account.password());
        ASSERT_TRUE(AnswerReader::flag(CALL(users, login, account.email(), account.password())));
        SettingObj::getInstance().setLogin(true);
    }

    // Waits until the shown screen has no call running, or another screen is shown.
    template <class View>
    View *settled()
    {
        // Events run during the wait and may destroy this screen. The pointer then turns null, so
        // comparing it with the current screen comes first in the condition and keeps the old view
        // from being touched.
        const QPointer<Screen> shown = stack.current();
        auto *view = qobject_cast<View *>(shown.data());
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return stack.current() != shown || !view || !view->calls()->busy(); }, 15000));
        // Cast anew from the current screen: null when the call ended on a screen of another type,
        // which load() and the deletion test expect and so ignore.
        return qobject_cast<View *>(stack.current());
    }
    SyncView *openSync()
    {
        stack.push(QStringLiteral("SyncView"));
        return settled<SyncView>();
    }
    static QStringList sets(const SyncView &view)
    {
        QStringList out;
        for (const auto &row : view.list())
            out << row->text(QStringLiteral("CDESCRIZIONE"));
        // Drops the two leading rows, which are not stored sets: with four rows, rows 2 and 3
        // remain, so index 0 here is row 2 of the view's list.
        return out.mid(2);
    }
    // Uploads through the row and waits for the reloaded list.
    SyncView *upload(const QString &row)
    {
        SyncView *view = openSync();
        for (const auto &r : view->list())
            if (r->text(QStringLiteral("CDESCRIZIONE")) == row) {
                view->itemClick(r.get());
                // Leaves the loop right after the click, because the upload ends in a reloaded
                // list and iterating over the old rows must not go on.
                break;
            }
        view = settled<SyncView>();
        EXPECT_EQ(view->alert()->Message(),
                  LocaleManager::getInstance().getString(QString::fromLatin1(LocaleManager::SYNCVIEW_SAVE)));
        return view;
    }
    // Opens the set of that label and loads it.
    void load(const QString &prefix)
    {
        SyncView *view = openSync();
        // Takes the first match only. "SYNC " is also the start of "SYNC ROUTE ", so the shorter
        // prefix picks out a waypoint set only while no route set is listed before it.
        for (const auto &r : view->list())
            if (r->text(QStringLiteral("CDESCRIZIONE")).startsWith(prefix)) {
                view->itemClick(r.get());
                break;
            }
        // Read without waiting, as the click opens the set's screen directly. If no row matched,
        // the list screen is still current and the cast gives null.
        auto *set = qobject_cast<SyncWpView *>(stack.current());
        ASSERT_NE(set, nullptr);
        set->loadButton();
        settled<SyncWpView>();
        ASSERT_EQ(stack.current()->screenName(), "WayPointsView");
    }
    static QStringList waypointNames()
    {
        QStringList out;
        // List order and the sync flag count in comparisons, longitude does not: a point gives,
        // for example, "Giglio|42.36||false" when its note is empty.
        for (const auto &wp : WayPointsOBJ::getInstance().waypoints)
            out << wp->name() + "|" + wp->latitude() + "|" + wp->note() + "|" + wp->sync();
        return out;
    }
    static QStringList routeNames()
    {
        QStringList out;
        for (const auto &r : RoutePointsOBJ::getInstance().route) {
            QString points;
            // Each point adds a trailing comma, as in "Elba|round the island|Portoferraio,Porto
            // Azzurro,", so a lost or reordered point changes the text.
            for (const auto &wp : r->waypoints)
                points += wp->name() + ",";
            out << r->name() + "|" + r->note() + "|" + points;
        }
        return out;
    }

    // Declared before the stack, so the fakes are in place before a screen exists and are
    // destroyed only after the stack.
    FakeServices fakes;
    ScreenStack stack;
    WayPointsOBJ &waypoints = WayPointsOBJ::getInstance();
    RoutePointsOBJ &routes = RoutePointsOBJ::getInstance();
};

} // namespace

TEST_F(SyncViewFlowTest, WaypointsUploadedThroughTheScreenComeBackOverAChangedList)
{
    // Letters beyond ASCII and the characters <, > and & check that text survives the trip to the
    // server and back.
    waypoints.addWayPoint(std::make_shared<WayPoint>("Çeşme", "38.3235", "26.304", "fondale <5 m> & sabbia", "false"));
    waypoints.addWayPoint(std::make_shared<WayPoint>("Giglio", "42.36", "10.921", "", "false"));
    SyncView *view = upload(SyncView::addSync);
    ASSERT_EQ(sets(*view).size(), 1);
    EXPECT_TRUE(sets(*view).at(0).startsWith("SYNC ")) << sets(*view).at(0).toStdString();
    // Taken after the upload, so it holds the sync flags as the upload left them. The size check
    // also makes index 2, removed below, a valid one.
    const QStringList uploaded = waypointNames();
    ASSERT_EQ(uploaded.size(), 3);

    // Changed locally since: one point gone, one added.
    waypoints.removeWayPointObject(*waypoints.waypoints.at(2));
    waypoints.addWayPoint(std::make_shared<WayPoint>("Talamone", "42.555", "11.135", "", "false"));
    ASSERT_NE(waypointNames(), uploaded);

    load(QStringLiteral("SYNC "));
    EXPECT_EQ(waypointNames(), uploaded);
    // Reading the stores again shows that the loaded set was saved and not merely held in memory.
    reloadStores();
    EXPECT_EQ(waypointNames(), uploaded);
}

TEST_F(SyncViewFlowTest, ARouteSetComesBackWholeAndLeavesTheWaypoints)
{
    waypoints.addWayPoint(std::make_shared<WayPoint>("Giglio", "42.36", "10.921", "", "false"));
    auto route = std::make_shared<RoutePoint>("Elba", "round the island", "false");
    route->addWaypoint(std::make_shared<WayPoint>("Portoferraio", "42.81", "10.31"));
    route->addWaypoint(std::make_shared<WayPoint>("Porto Azzurro", "42.76", "10.4"));
    routes.addRoutePoint(route);
    routes.save();
    upload(SyncView::addSyncRoute);
    const QStringList uploaded = routeNames();

    routes.removeRoutePointAll();
    routes.addRoutePoint(std::make_shared<RoutePoint>("Other", "", "false"));
    routes.save();
    // Taken before the load, to show that loading a route set leaves the waypoint list alone.
    const QStringList localPoints = waypointNames();

    load(QStringLiteral("SYNC ROUTE "));
    EXPECT_EQ(routeNames(), uploaded);
    EXPECT_EQ(waypointNames(), localPoints);
    reloadStores();
    EXPECT_EQ(routeNames(), uploaded);
}

TEST_F(SyncViewFlowTest, ADeletedSetIsGoneFromTheList)
{
    waypoints.addWayPoint(std::make_shared<WayPoint>("Giglio", "42.36", "10.921", "", "false"));
    upload(SyncView::addSync);
    SyncView *view = upload(SyncView::addSyncRoute);
    ASSERT_EQ(sets(*view).size(), 2);
    // Index 1 here is row 3 of the view; the click below opens row 2, the other set.
    const QString kept = sets(*view).at(1);

    view->itemClick(view->list().at(2).get());
    auto *set = qobject_cast<SyncWpView *>(stack.current());
    ASSERT_NE(set, nullptr);
    set->deleteButton();
    settled<SyncWpView>();
    ASSERT_EQ(stack.current()->screenName(), "SyncView");
    // A second wait, for the list screen: the first one ends as soon as the set's screen is
    // replaced, when the list may still be loading.
    view = settled<SyncView>();
    EXPECT_EQ(sets(*view), QStringList{kept});
}

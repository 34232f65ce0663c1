/*
 * Exercises the screen of one shared point: who gets its menu, navigation, import into the user's
 * own waypoints, and update and delete on the server. A case puts a GroupPointRecord on a fresh
 * group context and opens the screen, which fills its form from it. From then on there are two
 * positions: navigation reads the stored one, while import and update read the form. The
 * coordinate notation and the waypoint store are process-wide, so SetUp resets them, and a test
 * that needs another notation sets it before opening the screen.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "SharedPointsWorld.h"
#include "components/Alert.h"
#include "fixtures/QmlRender.h"
#include "fixtures/StoreReload.h"
#include "module/WayPoint.h"
#include "services/records/GroupPointRecord.h"
#include "utility/ConstVar.h"
#include "utility/DistanceConverter.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/GroupWayPointPointView.h"

using Answer = LoopbackAmfGateway::Answer;

namespace {
// Creator and caller are passed as raw values so that a case can mix types, such as 4 and "4". The
// point's id is the text "31", although the server calls further down must carry it as a number.
std::shared_ptr<GroupPointRecord> sharedPoint(const AmfValue &creator, const AmfValue &caller,
                                              const QString &name = QStringLiteral("Cala Rossa"))
{
    return std::make_shared<GroupPointRecord>(AmfValue(AmfObject::dynamic({{"IDWAYPOINTS", "31"},
                                                                           {"CNOME", name},
                                                                           {"LAT", "42.36"},
                                                                           {"LON", "10.921"},
                                                                           {"NOTE", "sand"},
                                                                           {"IDUSER", creator},
                                                                           {"REQUSER", caller}})));
}

class GroupWayPointPointViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Other tests here switch this setting to DMS or DegMin. Without the reset, the text in
        // the form would depend on the order in which the tests run.
        SettingObj::getInstance().setCoordinatePrefrence(ConstVar::Deg);
        reloadStores();
    }
    // Builds a new context per call and keeps it in the fixture, so a test sees what this screen
    // wrote and nothing left over from an earlier case.
    GroupWayPointPointView *open(const AmfValue &role, std::shared_ptr<GroupPointRecord> chosen)
    {
        group = SharedPointsWorld::group(role);
        group->setWaypointsSelect(std::move(chosen));
        return world.open<GroupWayPointPointView>(QStringLiteral("GroupWayPointPointView"), group);
    }
    SharedPointsWorld world;
    GroupContextPtr group;
};
}

// The menu for the administrator and the point's creator only (ids compared
// as values, a missing one equal to nothing); the form in the user's notation.
TEST_F(GroupWayPointPointViewTest, ShowsThePointAndItsMenuToThoseWhoMayChangeIt)
{
    // Creator 4 and caller "4" match although one is a number and the other a text, and "9"
    // matches 9.0. Two missing ids do not match, so that case gets no menu. An ADMIN gets it
    // although 4 and 5 differ, while "admin" in small letters counts as an ordinary role.
    const struct {
        AmfValue role;
        AmfValue creator;
        AmfValue caller;
        bool menu;
    } cases[] = {
        {"USER", 4, "4", true},   {"USER", 4, 5, false},
        {"ADMIN", 4, 5, true},    {"USER", AmfValue(), AmfValue(), false},
        {"admin", 4, "5", false}, {AmfValue(), "9", 9.0, true},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.creator.debugText().toStdString() + " / " + k.caller.debugText().toStdString());
        GroupWayPointPointView *view = open(k.role, sharedPoint(k.creator, k.caller));
        EXPECT_EQ(view->adminMenu(), k.menu);
        // Both actions are called whether or not the menu shows, because hiding the menu is not
        // enough: without the right to change the point, the methods themselves must start no
        // call.
        view->deletePoint();
        view->update();
        if (!k.menu) {
            EXPECT_FALSE(view->calls()->busy());
        }
        // Leaves the point's screen before the next case, even if a call started above is still
        // running.
        world.stack.push(QStringLiteral("MenuView"));
    }
    SettingObj::getInstance().setCoordinatePrefrence(ConstVar::DMS);
    GroupWayPointPointView *view = open("USER", sharedPoint(4, 5));
    EXPECT_EQ(view->nome(), QStringLiteral("Cala Rossa"));
    // The expected text comes from the same converter, so this checks that the form follows the
    // chosen notation, not that the conversion is right.
    EXPECT_EQ(view->latitude(), DistanceConverter::getInstance().coordinateToDMS("42.36"));
    EXPECT_EQ(view->note(), QStringLiteral("sand"));
}

// Navigation goes to the stored position under the form's name and note;
// the navigation screen's back returns here with the same context.
TEST_F(GroupWayPointPointViewTest, NavigatesToTheStoredPosition)
{
    // Creator 4 and caller 5 with the role USER give no menu, so this also shows that navigating
    // does not need the right to change the point.
    GroupWayPointPointView *view = open("USER", sharedPoint(4, 5));
    view->setNome(QStringLiteral("renamed"));
    // A latitude of "1" would be valid in itself. That the waypoint still gets 42.36 below shows
    // that the position comes from the record, while the name comes from the form.
    view->setLatitude(QStringLiteral("1"));
    view->navigate();
    EXPECT_EQ(world.stack.current()->screenName(), QStringLiteral("NavigateView"));
    EXPECT_EQ(world.stack.current()->data(), group);
    EXPECT_EQ(group->view(), QStringLiteral("GROUP"));
    ASSERT_TRUE(group->wp());
    EXPECT_EQ(group->wp()->name(), QStringLiteral("renamed"));
    EXPECT_EQ(group->wp()->latitude(), QStringLiteral("42.36"));
    EXPECT_EQ(group->wp()->longitude(), QStringLiteral("10.921"));
    EXPECT_EQ(group->wp()->note(), QStringLiteral("sand"));
    EXPECT_EQ(group->wp()->sync(), QStringLiteral("false"));
    EXPECT_EQ(group->latitude(), AmfValue("42.36"));

    // A stored position that is no number, blank or out of range is refused:
    // nothing written into the context, the screen stays.
    const struct {
        // Each pair spoils just one coordinate: a text, an empty text, a missing value, 95 beyond
        // the 90 degrees of latitude, and 181 beyond the 180 degrees of longitude.
        AmfValue lat;
        AmfValue lon;
    } unusable[] = {{"north", "10.9"}, {"", "10.9"}, {"42.3", AmfValue()}, {"95", "10.9"}, {42.3, 181}};
    for (const auto &k : unusable) {
        SCOPED_TRACE(k.lat.debugText().toStdString() + " / " + k.lon.debugText().toStdString());
        std::shared_ptr<GroupPointRecord> bad = sharedPoint(4, 5);
        // The bad values are written into the record before the screen opens, since navigation
        // judges the stored position and not what is typed.
        bad->setValue(QStringLiteral("LAT"), k.lat);
        bad->setValue(QStringLiteral("LON"), k.lon);
        view = open("USER", bad);
        view->navigate();
        EXPECT_EQ(world.stack.current(), view);
        // Both fields turn red although only one of the two values is unusable.
        EXPECT_TRUE(view->latitudeRed() && view->longitudeRed());
        // The context is new for this case, so the waypoint from the successful navigation above
        // cannot be found here.
        EXPECT_FALSE(group->wp());
        EXPECT_NE(group->view(), QStringLiteral("GROUP"));
    }
}

// Import stores the form's position in decimal degrees; a name another
// record holds (the placeholder's too) and an unreadable position are refused.
TEST_F(GroupWayPointPointViewTest, ImportsIntoTheOwnWaypointsUnderAFreeName)
{
    const LocaleManager &texts = LocaleManager::getInstance();
    WayPointsOBJ &store = WayPointsOBJ::getInstance();
    store.addWayPoint(std::make_shared<WayPoint>("Giglio", "42.36", "10.921", "", "false"));
    // The size is compared relative to this count, so the test does not depend on which records
    // the store already holds after a reload.
    const int before = store.waypoints.size();
    // With the form in degrees and minutes, an import that forgot to convert back would store a
    // text other than the decimal one checked below.
    SettingObj::getInstance().setCoordinatePrefrence(ConstVar::DegMin);
    // A blank name is no taken one: it turns red and says nothing.
    for (const char *name : {"Giglio", "ADDPOINT", " "}) {
        SCOPED_TRACE(name);
        GroupWayPointPointView *view = open("USER", sharedPoint(4, 5, QString::fromLatin1(name)));
        view->importPoint();
        EXPECT_EQ(store.waypoints.size(), before);
        EXPECT_TRUE(view->nomeRed());
        const bool blank = QString::fromLatin1(name).trimmed().isEmpty();
        EXPECT_EQ(view->panel()->isVisible(), !blank);
        if (!blank) {
            EXPECT_EQ(view->panel()->Message(), texts.getString(LocaleManager::NAME_TAKEN));
        }
    }
    // The point carries the taken name, but the form is renamed to a free one, so the unreadable
    // latitude is the only thing left to refuse.
    GroupWayPointPointView *view = open("USER", sharedPoint(4, 5, QStringLiteral("Giglio")));
    view->setLatitude(QStringLiteral("north"));
    view->setNome(QStringLiteral("Giglio porto"));
    view->importPoint();
    EXPECT_TRUE(view->latitudeRed());
    EXPECT_EQ(store.waypoints.size(), before);

    // The refused screen is used again after the correction. 42.5 degrees is typed as 42 degrees
    // 30 minutes and must be stored as "42.5" again; the untouched longitude makes the same round
    // trip, 10.921 being 10 degrees 55.26 minutes.
    view->setLatitude(DistanceConverter::getInstance().coordinateToDegMin("42.5"));
    view->importPoint();
    // Stops the test if nothing was added, because the next step uses the new record's index.
    ASSERT_EQ(store.waypoints.size(), before + 1);
    const WayPointPtr added = store.waypoints.at(store.waypoints.indexOfName("Giglio porto"));
    EXPECT_EQ(added->latitude(), QStringLiteral("42.5"));
    EXPECT_EQ(added->longitude(), QStringLiteral("10.921"));
    EXPECT_EQ(added->sync(), QStringLiteral("false"));
    EXPECT_EQ(view->panel()->Message(), texts.getString(LocaleManager::GROUPWPPOINT_IMPORT));
    // The name is looked up again after a reload, through a newly fetched store, so an import that
    // was not saved would fail here.
    reloadStores();
    EXPECT_GE(WayPointsOBJ::getInstance().waypoints.indexOfName("Giglio porto"), 0);
}

// Update and delete send the point's id as a number and return to the list
// once answered; a fault stays and says so; unreadable coordinates send nothing.
TEST_F(GroupWayPointPointViewTest, UpdatesAndDeletesThePoint)
{
    // The 100 ms delay keeps the update running while the delete is requested. The check for a
    // single call below then shows that the second request was dropped, not queued.
    world.gateway.answerAll(Answer::withResult(AmfValue(true)).after(100));
    GroupWayPointPointView *view = open("ADMIN", sharedPoint(4, 5));
    view->setNote(QStringLiteral("rocks at the entrance"));
    view->update();
    view->deletePoint(); // the menu waits for the update
    // A successful call is recognised by the stack moving on. The old screen's pointer is only
    // compared from here on, not read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return world.stack.current() != view; }, 10000));
    EXPECT_EQ(world.stack.current()->screenName(), QStringLiteral("GroupWayPointView"));
    ASSERT_TRUE(world.called(1));
    const auto update = world.gateway.calls().first();
    EXPECT_EQ(update.operation, QStringLiteral("save"));
    ASSERT_EQ(update.arguments.size(), 9);
    EXPECT_EQ(update.arguments[5].toString(), QStringLiteral("rocks at the entrance"));
    EXPECT_EQ(update.arguments[3].toString(), QStringLiteral("42.36"));
    // The last three arguments must be numbers. The final one is the point's id: the record holds
    // the text "31" and the call carries the number 31.
    for (int i : {6, 7, 8})
        EXPECT_TRUE(update.arguments[i].isNumber()) << i;
    EXPECT_EQ(update.arguments[8].toDouble(), 31);

    view = open("ADMIN", sharedPoint(4, 5));
    view->deletePoint();
    ASSERT_TRUE(QTest::qWaitFor([&] { return world.stack.current() != view; }, 10000));
    const auto removal = world.gateway.calls().last();
    EXPECT_EQ(removal.operation, QStringLiteral("deleteFileSync"));
    ASSERT_EQ(removal.arguments.size(), 1);
    EXPECT_TRUE(removal.arguments[0].isNumber());
    EXPECT_EQ(removal.arguments[0].toDouble(), 31);

    world.gateway.answerAll(Answer::withStatus(500));
    view = open("ADMIN", sharedPoint(4, 5));
    view->deletePoint();
    // A fault does not change the screen, so the test waits for the call to end and not for the
    // stack to move.
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    EXPECT_EQ(world.stack.current(), view);
    EXPECT_EQ(view->panel()->Message(),
              LocaleManager::getInstance().getString(LocaleManager::GROUPCHATVIEW_CONNECTION));

    const qsizetype sent = world.gateway.calls().size();
    // 200 lies beyond the 180 degrees of longitude. The update is tried on the screen whose delete
    // has just failed, so it must still be usable after a fault.
    view->setLongitude(QStringLiteral("200"));
    view->update();
    EXPECT_TRUE(view->longitudeRed());
    EXPECT_FALSE(view->calls()->busy());
    EXPECT_EQ(world.gateway.calls().size(), sent);
    view->backButton();
    EXPECT_EQ(world.stack.current()->screenName(), QStringLiteral("GroupWayPointView"));
    EXPECT_EQ(world.stack.current()->data(), group);
}

// Pushes the screen into the window's own stack, hence the separate context in place of the
// fixture's. The name contains markup and must stand in the field character for character, and the
// role ADMIN is there to make the menu visible.
TEST_F(GroupWayPointPointViewTest, Renders)
{
    QmlRender r(QmlRender::AppWindow{});
    GroupContextPtr g = SharedPointsWorld::group(QStringLiteral("ADMIN"));
    g->setWaypointsSelect(sharedPoint(4, 5, QStringLiteral("<i>Cala</i> Rossa")));
    r.stack().push(QStringLiteral("GroupWayPointPointView"), g);
    ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
    EXPECT_EQ(r.find(QStringLiteral("nome"))->property("text").toString(), QStringLiteral("<i>Cala</i> Rossa"));
    for (const char *name : {"nome", "latitude", "longitude", "note", "importButton", "navigateButton", "adminMenu"})
        EXPECT_TRUE(r.find(QString::fromLatin1(name))->isVisible()) << name;
    EXPECT_GT(QmlRender::colourCount(r.grab()), 50);
    EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
}

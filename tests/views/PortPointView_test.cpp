/*
 * Follows a harbour record through its detail screen: shown in the chosen notation, handed to
 * navigation, or saved as a waypoint. The tests push a record, or none, on a screen stack and work
 * on the view that becomes current. Stores, settings and language are process-wide singletons, so
 * the fixture resets them before each test, and a test that needs another notation sets it before
 * opening the view. Saves are checked after reloadStores(), so that the stored rows count and not
 * just the list in memory.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "database/SQLParams.h"
#include "fixtures/FakeServices.h"
#include "fixtures/QmlRender.h"
#include "fixtures/StoreReload.h"
#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "platform/remoting/AmfObject.h"
#include "services/records/PortRecord.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/DistanceConverter.h"
#include "utility/LocaleManager.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/NavigateView.h"
#include "views/PortPointView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {

// The coordinates are AmfValue so that a test can pass a number, a text or an empty value, as a
// record may carry either type.
PortRecordPtr harbour(const AmfValue &lat, const AmfValue &lon, const char *name = "Talamone")
{
    return std::make_shared<PortRecord>(AmfValue(AmfObject::dynamic({{"IDPORT", 7},
                                                                     {"CNOME", name},
                                                                     {"NOTE", "Fishing harbour & marina"},
                                                                     {"CREGION", "Toscana"},
                                                                     {"CSTATE", "Italia"},
                                                                     {"LATITUDE", lat},
                                                                     {"LONGITUDE", lon}})));
}

// The detail on the real encrypted stores of this process's fresh folders,
// emptied in memory and in storage before each test.
class PortPointViewTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        registerScreens();
        // The navigation screen probes the network: a refused loopback port.
        BuildConfig::setValue(QStringLiteral("PROBE_URL"), QStringLiteral("http://127.0.0.1:1/"));
        BuildConfig::setValue(QStringLiteral("SERVER_BASE"), QStringLiteral("http://127.0.0.1:1/"));
        // The table goes before load(), which would otherwise bring the previous test's rows back
        // into the emptied list.
        SQLParams::getInstance().dropTable();
        waypoints.removeWayPointAll();
        waypoints.load();
        routes.removeRoutePointAll();
        // Decimal degrees are the baseline: tests that type "42.5" or expect "42.555" rely on it,
        // and a DMS setting left by an earlier test would break them.
        settings.setCoordinatePrefrence(ConstVar::Deg);
        LocaleManager::getInstance().setInglese();
    }

    // Gives null when the current screen is of another type. The pointer stands for the screen
    // current at that moment, so fetch it again after moving through the stack.
    PortPointView *open(const PortRecordPtr &record)
    {
        stack.push(QStringLiteral("PortPointView"), record);
        return qobject_cast<PortPointView *>(stack.current());
    }

    // Declared before the stack, so the fakes are built first and destroyed after it.
    FakeServices fakes;
    ScreenStack stack;
    WayPointsOBJ &waypoints = WayPointsOBJ::getInstance();
    RoutePointsOBJ &routes = RoutePointsOBJ::getInstance();
    SettingObj &settings = SettingObj::getInstance();
};

} // namespace

TEST_F(PortPointViewTest, ShowsTheHarbourInTheUsersNotation)
{
    const DistanceConverter &c = DistanceConverter::getInstance();
    // The rows mix numbers and texts for the coordinates. In Deg a text passes unchanged, so "
    // 11.135" keeps its leading space. The code 7 matches none of the notations used here and
    // gives "0" for both.
    const struct {
        int code;
        AmfValue lat;
        AmfValue lon;
        QString shownLat;
        QString shownLon;
    } cases[] = {
        {ConstVar::Deg, AmfValue(42.555), AmfValue(QStringLiteral(" 11.135")), "42.555", " 11.135"},
        {ConstVar::DegMin, AmfValue(42.555), AmfValue(-11.135), c.coordinateToDegMin("42.555"),
         c.coordinateToDegMin("-11.135")},
        {ConstVar::DMS, AmfValue(QStringLiteral("42.555")), AmfValue(11.135), c.coordinateToDMS("42.555"),
         c.coordinateToDMS("11.135")},
        {7, AmfValue(42.555), AmfValue(11.135), "0", "0"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.code);
        settings.setCoordinatePrefrence(k.code);
        PortPointView *view = open(harbour(k.lat, k.lon));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->nome(), QStringLiteral("Talamone"));
        EXPECT_EQ(view->note(), QStringLiteral("Fishing harbour & marina"));
        EXPECT_EQ(view->latitude(), k.shownLat);
        EXPECT_EQ(view->longitude(), k.shownLon);
    }
    // The expected texts come from the converter itself, so a conversion that returned its input
    // would still match above. This rules that out for DMS.
    EXPECT_NE(c.coordinateToDMS("42.555"), QStringLiteral("42.555"));
}

TEST_F(PortPointViewTest, NavigatesToTheRecordsOwnPositionAndComesBackToTheSameHarbour)
{
    settings.setCoordinatePrefrence(ConstVar::DMS);
    // One coordinate is a number and the other a text, so the type checks below cover both.
    const PortRecordPtr record = harbour(AmfValue(42.555), AmfValue(QStringLiteral("11.135")));
    PortPointView *view = open(record);
    const QString shown = view->latitude();
    // Edits on the screen must not reach the record: navigation has to aim at 42.555, not at the
    // typed 10.
    view->setLatitude(QStringLiteral("10"));
    view->setNome(QStringLiteral("Edited"));
    view->navigate();
    EXPECT_EQ(stack.names().last(), QStringLiteral("NavigateView"));
    EXPECT_EQ(stack.current()->data(), record);
    EXPECT_EQ(record->view(), QStringLiteral("PORT"));
    // The copies keep the wire types.
    EXPECT_EQ(record->latitude(), AmfValue(42.555));
    EXPECT_EQ(record->longitude(), AmfValue(QStringLiteral("11.135")));
    auto *navigate = qobject_cast<NavigateView *>(stack.current());
    ASSERT_NE(navigate, nullptr);
    // The handler is called by hand before the target position is read.
    navigate->view1_initializeHandler();
    ASSERT_TRUE(navigate->targetPosition().has_value());
    EXPECT_EQ(navigate->targetPosition()->y(), 42.555);

    // Back: the same record, its texts computed again.
    navigate->button1_clickHandler();
    EXPECT_EQ(stack.names().last(), QStringLiteral("PortPointView"));
    EXPECT_EQ(stack.current()->data(), record);
    view = qobject_cast<PortPointView *>(stack.current());
    // The text kept from before the edits is back, so neither "10" nor "Edited" survives the
    // return.
    EXPECT_EQ(view->latitude(), shown);
    EXPECT_EQ(view->nome(), QStringLiteral("Talamone"));

    view->backButton();
    EXPECT_EQ(stack.names().last(), QStringLiteral("PortsWayPointView"));
    // Going back to the list hands it no record.
    EXPECT_EQ(stack.current()->dataObject(), nullptr);
}

TEST_F(PortPointViewTest, AHarbourWithoutAUsablePositionIsNotNavigated)
{
    // Empty value, word, empty text and a latitude beyond 90 are each refused. The longitude stays
    // a valid 11.0, so only the latitude can be the cause.
    for (const AmfValue &lat : {AmfValue(), AmfValue(QStringLiteral("north")), AmfValue(QString()), AmfValue(91.0)}) {
        SCOPED_TRACE(lat.debugText().toStdString());
        const PortRecordPtr record = harbour(lat, AmfValue(11.0));
        PortPointView *view = open(record);
        view->navigate();
        EXPECT_EQ(stack.current(), view);
        EXPECT_TRUE(view->latitudeRed());
        // The record is still unmarked, whereas a successful navigate() sets its view to "PORT".
        EXPECT_TRUE(record->view().isEmpty());
    }
}

TEST_F(PortPointViewTest, SavesTheTextsAsANewWaypointReadBackToDecimalDegrees)
{
    // DMS forces a real round trip: 42.555 is 42 degrees 33 minutes 18 seconds, and 11.135 is 11
    // degrees 8 minutes 6 seconds. Both fall on whole seconds, so the saved decimals can match
    // exactly, sign included.
    settings.setCoordinatePrefrence(ConstVar::DMS);
    PortPointView *view = open(harbour(AmfValue(42.555), AmfValue(-11.135)));
    view->setNome(QStringLiteral("Talamone <north>"));
    view->saveWaypoint();
    EXPECT_TRUE(view->alert()->isVisible());
    const LocaleManager &texts = LocaleManager::getInstance();
    EXPECT_EQ(view->alert()->Title(), texts.getString(LocaleManager::MENUVIEW_WAYPOINTS));
    EXPECT_EQ(view->alert()->Message(), texts.getString(LocaleManager::GROUPWPPOINT_IMPORT));

    reloadStores();
    const int at = waypoints.findItemUpdate(QStringLiteral("Talamone <north>"));
    // Index 0 fails as well: a saved waypoint sits behind the entry that a reloaded list holds
    // first.
    ASSERT_GT(at, 0);
    const WayPointPtr saved = waypoints.waypoints.at(at);
    EXPECT_EQ(saved->latitude(), QStringLiteral("42.555"));
    EXPECT_EQ(saved->longitude(), QStringLiteral("-11.135"));
    EXPECT_EQ(saved->note(), QStringLiteral("Fishing harbour & marina"));
    EXPECT_EQ(saved->sync(), QStringLiteral("false"));
}

TEST_F(PortPointViewTest, ATakenNameOrABadTextIsRefusedAndNothingIsOverwritten)
{
    waypoints.addWayPoint(std::make_shared<WayPoint>("Talamone", "1", "2", "mine", "true"));
    auto route = std::make_shared<RoutePoint>(QStringLiteral("Giro"));
    routes.addRoutePoint(route);
    const LocaleManager &texts = LocaleManager::getInstance();
    // A name is taken if a waypoint or a route has it, and "ADDPOINT" is refused the same way
    // though the test adds no such entry. A blank name turns red without the message. "181" lies
    // just past the longitude limit of 180.
    const struct {
        const char *name;
        const char *lat;
        const char *lon;
        bool nomeRed, latRed, lonRed;
        bool takenMessage;
    } cases[] = {
        {"Talamone", "42.5", "11.1", true, false, false, true}, {"Giro", "42.5", "11.1", true, false, false, true},
        {"ADDPOINT", "42.5", "11.1", true, false, false, true}, {"  ", "42.5", "11.1", true, false, false, false},
        {"New", "north", "11.1", false, true, false, false},    {"New", "42.5", "181", false, false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh view for each row keeps red fields and the alert of one case out of the next.
        PortPointView *view = open(harbour(AmfValue(42.5), AmfValue(11.1)));
        view->setNome(QString::fromUtf8(c.name));
        view->setLatitude(QString::fromUtf8(c.lat));
        view->setLongitude(QString::fromUtf8(c.lon));
        const int before = waypoints.waypoints.size();
        view->saveWaypoint();
        EXPECT_EQ(waypoints.waypoints.size(), before);
        EXPECT_EQ(view->nomeRed(), c.nomeRed);
        EXPECT_EQ(view->latitudeRed(), c.latRed);
        EXPECT_EQ(view->longitudeRed(), c.lonRed);
        EXPECT_EQ(view->alert()->isVisible(), c.takenMessage);
        if (c.takenMessage) {
            EXPECT_EQ(view->alert()->Message(), texts.getString(LocaleManager::NAME_TAKEN));
        }
    }
    reloadStores();
    // Two entries: the one at index 0 and the waypoint added above. Its note "mine" and latitude
    // "1" show that the refused save of 42.5 left it alone.
    ASSERT_EQ(waypoints.waypoints.size(), 2);
    EXPECT_EQ(waypoints.waypoints.at(1)->note(), QStringLiteral("mine"));
    EXPECT_EQ(waypoints.waypoints.at(1)->latitude(), QStringLiteral("1"));
}

TEST_F(PortPointViewTest, ASaveIntoAStoreNotLoadedYetKeepsTheStoredWaypoints)
{
    waypoints.addWayPoint(std::make_shared<WayPoint>("Stored", "1", "2"));
    // This empties the list in memory while the stored row stays, so the save starts from a list
    // that lacks "Stored" and must not write that gap back.
    waypoints.removeWayPointAll();
    PortPointView *view = open(harbour(AmfValue(42.5), AmfValue(11.1)));
    view->saveWaypoint();
    reloadStores();
    EXPECT_GT(waypoints.findItemUpdate(QStringLiteral("Stored")), 0);
    EXPECT_GT(waypoints.findItemUpdate(QStringLiteral("Talamone")), 0);
}

TEST_F(PortPointViewTest, WithoutAHarbourItShowsNothingAndDoesNothing)
{
    stack.push(QStringLiteral("PortPointView"));
    auto *view = qobject_cast<PortPointView *>(stack.current());
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->hasHarbour());
    EXPECT_TRUE(view->nome().isEmpty());
    // With no record there is nowhere to go, so the same view stays current.
    view->navigate();
    EXPECT_EQ(stack.current(), view);
}

TEST_F(PortPointViewTest, Renders)
{
    QmlRender r(QmlRender::AppWindow{}, 360, 640);
    // This render has its own stack, not the fixture's. The markup in the name must arrive in the
    // text property unaltered.
    r.stack().push(QStringLiteral("PortPointView"), harbour(AmfValue(42.555), AmfValue(11.135), "<i>Talamone</i>"));
    ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
    for (const char *part :
         {"backButton", "baseMenu", "nome", "latitude", "longitude", "note", "navigateButton", "saveButton"})
        ASSERT_NE(r.find(QString::fromLatin1(part)), nullptr) << part;
    EXPECT_EQ(r.find("nome")->property("text").toString(), QStringLiteral("<i>Talamone</i>"));
    EXPECT_EQ(r.find("latitude")->property("text").toString(), QStringLiteral("42.555"));
    EXPECT_TRUE(r.find("navigateButton")->isEnabled());
    // A blank or flat panel would yield only a few colours.
    EXPECT_GT(QmlRender::colourCount(r.grab()), 50);

    // The save's message shows on the panel.
    QQuickItem *save = r.find("saveButton");
    QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                      save->mapToScene(QPointF(save->width() / 2, save->height() / 2)).toPoint());
    QQuickItem *panel = r.find("alert");
    ASSERT_NE(panel, nullptr);
    // The panel may appear some event loop turns after the click, so the test waits for it. The
    // errors are read last to include those raised by the save.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->isVisible(); }));
    EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
}

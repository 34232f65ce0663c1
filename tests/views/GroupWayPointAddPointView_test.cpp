/*
 * Drives the add-point screen of a group against a loopback gateway, from the fields it fills in
 * to the arguments that reach the server. The fixture fixes the own position and the notation in
 * process-wide singletons, then opens the view by name on the world's screen stack. Tests act
 * through the view's setters and button methods and read back its fields, its message panel, the
 * stack's current screen and the recorded calls. The notation has to be set before the view is
 * opened, because the fields are expected in that notation from the start. The last test builds
 * the screen in a real window instead and looks its items up by object name.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "SharedPointsWorld.h"
#include "components/Alert.h"
#include "fixtures/QmlRender.h"
#include "fixtures/StoreReload.h"
#include "module/WayPoint.h"
#include "utility/ConstVar.h"
#include "utility/DistanceConverter.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/GroupWayPointAddPointView.h"

using Answer = LoopbackAmfGateway::Answer;

namespace {
// Shared set-up for these tests. GoogleTest builds a new fixture for each test, so the gateway's
// record and the screen stack start afresh, while the singletons keep their values until something
// sets them again.
class GroupWayPointAddPointViewTest : public ::testing::Test
{
protected:
    // The position and notation live in singletons that outlast a test, so they are set here each
    // time; otherwise a test that leaves DMS behind would change what the next one reads. The
    // values 42.5 and -10.25 have short exact forms (42° 30', 10° 15') and cover both signs.
    void SetUp() override
    {
        ConstVar::getInstance().setMyLatitudine(42.5);
        ConstVar::getInstance().setMyLongitudine(-10.25);
        SettingObj::getInstance().setCoordinatePrefrence(ConstVar::Deg);
        reloadStores();
    }
    // Opens a new view on a new group and returns it as a plain pointer. The group is also kept in
    // the fixture, so a test can check later that the very same context was passed on to the next
    // screen.
    GroupWayPointAddPointView *open()
    {
        group = SharedPointsWorld::group();
        return world.open<GroupWayPointAddPointView>(QStringLiteral("GroupWayPointAddPointView"), group);
    }
    SharedPointsWorld world;
    GroupContextPtr group;
};
}

// The own position at opening and on the position button, and a copied own
// waypoint, each in the user's notation; the placeholder copies nothing.
TEST_F(GroupWayPointAddPointViewTest, FillsThePositionAndCopiesOwnWaypointsInTheUsersNotation)
{
    const DistanceConverter &c = DistanceConverter::getInstance();
    // Expected texts come from the converter itself, so this test checks that the view picks the
    // right notation, not the conversion arithmetic. Code 7 matches none of the three notations
    // and gives "0" for both coordinates.
    const struct {
        int code;
        QString lat;
        QString lon;
    } cases[] = {
        {ConstVar::Deg, "42.5", "-10.25"},
        {ConstVar::DegMin, c.coordinateToDegMin("42.5"), c.coordinateToDegMin("-10.25")},
        {ConstVar::DMS, c.coordinateToDMS("42.5"), c.coordinateToDMS("-10.25")},
        {7, "0", "0"},
    };
    WayPointsOBJ &store = WayPointsOBJ::getInstance();
    store.addWayPoint(std::make_shared<WayPoint>("Giglio", "42.36", "10.921", "north side", "false"));
    for (const auto &k : cases) {
        SCOPED_TRACE(k.code);
        // Set before opening, so both the first fill and the later button press work in this
        // notation.
        SettingObj::getInstance().setCoordinatePrefrence(k.code);
        GroupWayPointAddPointView *view = open();
        EXPECT_EQ(view->latitude(), k.lat);
        EXPECT_EQ(view->longitude(), k.lon);
        EXPECT_EQ(view->nome(), QString());

        // The position button must replace the coordinates and leave the name alone, so both are
        // changed first: latitude "1" has to return to the own position while "typed" stays.
        view->setNome(QStringLiteral("typed"));
        view->setLatitude(QStringLiteral("1"));
        view->currentPosition();
        EXPECT_EQ(view->latitude(), k.lat);
        EXPECT_EQ(view->nome(), QStringLiteral("typed"));

        view->itemClick(store.waypoints.at(0).get()); // the placeholder
        EXPECT_EQ(view->nome(), QStringLiteral("typed"));
        // Looked up by name, since index 0 is taken by the placeholder entry and the row's place
        // should not be assumed.
        view->itemClick(store.waypoints.at(store.waypoints.indexOfName("Giglio")).get());
        EXPECT_EQ(view->nome(), QStringLiteral("Giglio"));
        EXPECT_EQ(view->note(), QStringLiteral("north side"));
        EXPECT_EQ(view->latitude(),
                  k.code == ConstVar::Deg       ? QStringLiteral("42.36")
                      : k.code == 7             ? QStringLiteral("0")
                      : k.code == ConstVar::DMS ? c.coordinateToDMS("42.36")
                                                : c.coordinateToDegMin("42.36"));
    }
}

// The converter's checks in their order, each on its field alone; a field
// that is no number is refused too.
TEST_F(GroupWayPointAddPointViewTest, ConverterChecksAndConverts)
{
    // The six fields are degrees, minutes and seconds of latitude, then the same for longitude.
    // The second row breaks both degree limits and expects the latitude message, which pins the
    // order of the checks. Minutes add to the size of the degrees, so -45 and 30 give -45.5, but
    // "-0" loses its sign and gives 0.5. Blank fields count as zero, and 180 + 59.99999999 / 3600
    // is rounded to six decimals as 180.016667. Since 90 passes by itself, 90 and 30 give 90.5.
    const struct {
        const char *fields[6];
        const char *message; // null: converted
        const char *lat;
        const char *lon;
    } cases[] = {
        {{"91", "0", "0", "0", "0", "0"}, LocaleManager::ADDPOINTVIEW_CONVERTER_DEGREES_LATITUDE, nullptr, nullptr},
        {{"91", "0", "0", "181", "0", "0"}, LocaleManager::ADDPOINTVIEW_CONVERTER_DEGREES_LATITUDE, nullptr, nullptr},
        {{"10", "60", "0", "0", "0", "0"}, LocaleManager::ADDPOINTVIEW_CONVERTER_MINUTES_LATITUDE, nullptr, nullptr},
        {{"10", "0", "60", "0", "0", "0"}, LocaleManager::ADDPOINTVIEW_CONVERTER_MINUTES_LATITUDE_60, nullptr, nullptr},
        {{"0", "0", "0", "-181", "0", "0"},
         LocaleManager::ADDPOINTVIEW_CONVERTER_DEGREES_LONGITUDE_180,
         nullptr,
         nullptr},
        {{"0", "0", "0", "0", "-60", "0"}, LocaleManager::ADDPOINTVIEW_CONVERTER_MINUTES_LONGITUDE, nullptr, nullptr},
        {{"0", "0", "0", "0", "0", "60"}, LocaleManager::ADDPOINTVIEW_CONVERTER_MINUTES_LONGITUDE_60, nullptr, nullptr},
        {{"x", "0", "0", "0", "0", "0"}, LocaleManager::ADDPOINTVIEW_CONVERTER_DEGREES_LATITUDE, nullptr, nullptr},
        {{"45", "30", "0", "-45", "30", "0"}, nullptr, "45.5", "-45.5"},
        {{"-0", "30", "", "180", "", "59.99999999"}, nullptr, "0.5", "180.016667"},
        {{"90", "30", "0", "0", "0", "0"}, nullptr, "90.5", "0"},
    };
    GroupWayPointAddPointView *view = open();
    const LocaleManager &texts = LocaleManager::getInstance();
    for (const auto &k : cases) {
        SCOPED_TRACE(std::string(k.fields[0]) + " " + k.fields[1] + " " + k.fields[2] + " / " + k.fields[3] + " "
                     + k.fields[4] + " " + k.fields[5]);
        // Known values let a refused conversion show that it left the latitude alone. The view is
        // shared by the cases, so the panel is hidden too, or a message from the previous case
        // would still be visible.
        view->setLatitude(QStringLiteral("1"));
        view->setLongitude(QStringLiteral("2"));
        view->panel()->setVisible(false);
        view->setConverter(k.fields[0], k.fields[1], k.fields[2], k.fields[3], k.fields[4], k.fields[5]);
        view->convert();
        if (k.message) {
            EXPECT_TRUE(view->panel()->isVisible());
            EXPECT_EQ(view->panel()->Title(), texts.getString(LocaleManager::ADDPOINTVIEW_CONVERTER));
            EXPECT_EQ(view->panel()->Message(), texts.getString(QString::fromLatin1(k.message)));
            EXPECT_EQ(view->latitude(), QStringLiteral("1"));
        } else {
            EXPECT_FALSE(view->panel()->isVisible());
            EXPECT_EQ(view->latitude(), QString::fromLatin1(k.lat));
            EXPECT_EQ(view->longitude(), QString::fromLatin1(k.lon));
        }
    }
}

// Save sends the form with decimal degrees, the ids as numbers and -1; the
// wait message shows until the answer opens the list; the button starts
// nothing more meanwhile; a fault stays on the form and says so.
TEST_F(GroupWayPointAddPointViewTest, SaveSendsTheNewPointOnceAndReturnsToTheList)
{
    // The 200 ms delay keeps the first save running while the second is tried and the wait message
    // is read.
    world.gateway.answerAll(Answer::withResult(AmfValue(true)).after(200));
    // With DMS the form holds degree signs and minutes, so the "42.5" expected in the call proves
    // that the view converts back before sending.
    SettingObj::getInstance().setCoordinatePrefrence(ConstVar::DMS);
    GroupWayPointAddPointView *view = open();
    view->setNome(QStringLiteral("Cala <Spalmatore>"));
    view->setNote(QStringLiteral("sand, 6 m"));
    view->save();
    view->save();
    EXPECT_TRUE(view->calls()->pending(GroupWayPointAddPointView::saveCall));
    EXPECT_EQ(view->panel()->Message(),
              LocaleManager::getInstance().getString(LocaleManager::GROUPWAYPOINTSADDPOINTVIEW_WAIT));
    // Compares the pointer without using the view, because the screen is expected to have been
    // left by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return world.stack.current() != view; }, 10000));
    EXPECT_EQ(world.stack.current()->screenName(), QStringLiteral("GroupWayPointView"));
    EXPECT_EQ(world.stack.current()->data(), group);
    ASSERT_EQ(world.gateway.calls().size(), 1);
    const auto &sent = world.gateway.calls().first();
    EXPECT_EQ(sent.destination, QStringLiteral("GroupWayPoints"));
    EXPECT_EQ(sent.operation, QStringLiteral("save"));
    // Positions matter to the receiver: 0 to 5 are texts, coordinates included, and 6 to 8 are
    // numbers.
    ASSERT_EQ(sent.arguments.size(), 9);
    const QStringList texts{"crew@example.org", "pw-1", "Cala <Spalmatore>", "42.5", "-10.25", "sand, 6 m"};
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(sent.arguments[i].type(), AmfValue::Type::String) << i;
        EXPECT_EQ(sent.arguments[i].toString(), texts[i]) << i;
    }
    for (int i : {6, 7, 8})
        EXPECT_TRUE(sent.arguments[i].isNumber()) << i;
    EXPECT_EQ(sent.arguments[6].toDouble(), 12);
    EXPECT_EQ(sent.arguments[7].toDouble(), 7);
    EXPECT_EQ(sent.arguments[8].toDouble(), -1);

    // The second half starts from a new view, with the gateway now answering with an HTTP error
    // status.
    world.gateway.answerAll(Answer::withStatus(503));
    view = open();
    view->setNome(QStringLiteral("x"));
    view->save();
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    EXPECT_EQ(world.stack.current(), view);
    EXPECT_EQ(view->panel()->Message(),
              LocaleManager::getInstance().getString(LocaleManager::GROUPCHATVIEW_CONNECTION));
}

// Coordinates that read as no number or lie out of range turn red and send nothing.
TEST_F(GroupWayPointAddPointViewTest, UnreadableCoordinatesAreRefused)
{
    GroupWayPointAddPointView *view = open();
    // The third case has two bad fields and expects both red, so the check does not stop at the
    // first one.
    const struct {
        const char *lat;
        const char *lon;
        bool latRed;
        bool lonRed;
    } cases[] = {{"north", "10", true, false}, {"10", "181", false, true}, {"91", "x", true, true}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.lat);
        view->setLatitude(QString::fromLatin1(k.lat));
        view->setLongitude(QString::fromLatin1(k.lon));
        view->save();
        EXPECT_EQ(view->latitudeRed(), k.latRed);
        EXPECT_EQ(view->longitudeRed(), k.lonRed);
        EXPECT_FALSE(view->calls()->busy());
    }
    // The last case left the latitude red, so this shows that a new value clears the mark without
    // another save.
    view->setLatitude(QStringLiteral("10"));
    EXPECT_FALSE(view->latitudeRed());
    // Gives a wrongly started call time to reach the gateway; without the wait the empty record
    // would prove little.
    QTest::qWait(50);
    EXPECT_TRUE(world.gateway.calls().isEmpty());
    view->backButton();
    EXPECT_EQ(world.stack.current()->screenName(), QStringLiteral("GroupWayPointView"));
}

// Portrait shows the converter and the own waypoints; landscape the form alone.
TEST_F(GroupWayPointAddPointViewTest, RendersInBothLayouts)
{
    // A stored waypoint is needed for the portrait list to have a named row to find.
    WayPointsOBJ::getInstance().addWayPoint(std::make_shared<WayPoint>("Giglio", "42.36", "10.921", "", "true"));
    const struct {
        int width;
        int height;
        bool portrait;
    } cases[] = {{360, 640, true}, {640, 360, false}};
    for (const auto &k : cases) {
        QmlRender r(QmlRender::AppWindow{}, k.width, k.height);
        r.stack().push(QStringLiteral("GroupWayPointAddPointView"), SharedPointsWorld::group());
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        EXPECT_EQ(r.find(QStringLiteral("actionBarTitle"))->property("text").toString(), QStringLiteral("AddPoint"));
        EXPECT_EQ(r.find(QStringLiteral("latitude"))->property("text").toString(), QStringLiteral("42.5"));
        for (const char *name : {"nome", "latitude", "longitude", "note", "positionButton", "saveButton"})
            EXPECT_TRUE(r.find(QString::fromLatin1(name))->isVisible()) << name;
        // The converter item exists in both layouts and is merely hidden in landscape, whereas the
        // waypoint row is not created there at all, hence the null check instead of a visibility
        // check.
        EXPECT_EQ(r.find(QStringLiteral("converter"))->isVisible(), k.portrait);
        EXPECT_EQ(r.find(QStringLiteral("pointName")) != nullptr, k.portrait);
        // A blank or nearly empty frame has few colours, so the count catches a screen that loads
        // without drawing.
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
    }
}

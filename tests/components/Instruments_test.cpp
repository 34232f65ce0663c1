/*
 * Checks the speed box, the two compass roses and the north-crossing rule of their turns, and then
 * draws them in one QML layout together with the elevation panel. Values written to the ConstVar
 * singleton reach the instruments at once: a speed becomes a rounded text in the chosen unit, and
 * a heading becomes a rose angle with a start and an end for the turn. Settings and state are
 * shared by the whole test program, so the tests put speed, heading and units back when they are
 * done.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "components/BussolaNorth.h"
#include "components/GraphicsDeep.h"
#include "components/NavigationSpeed.h"
#include "components/NewBussolaNorth.h"
#include "components/TurnRule.h"
#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackHttpServer.h"
#include "fixtures/QmlRender.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/SettingObj.h"

namespace {

void units(bool km, bool nmi, bool mi)
{
    SettingObj &settings = SettingObj::getInstance();
    settings.setKM(km);
    settings.setNmi(nmi);
    settings.setMi(mi);
}

} // namespace

TEST(NavigationSpeed, SpeedTextsAndUnits)
{
    const double none = std::nan("");
    // Speeds are metres per second: 10 times 3.6 is 36 Km/h, and times 1.944 it is 19 Nmi/h.
    // Unknown and negative speeds read 0. The flags count in the order km, nmi, mi, and with none
    // set kilometres apply.
    const struct {
        double speed;
        bool km, nmi, mi;
        const char *number;
        const char *unit;
    } cases[] = {
        {none, true, false, false, "0", "Km/h"},
        {-3, false, true, false, "0", "Nmi/h"},
        {0, false, false, true, "0", "Mi/h"},
        {1, true, false, false, "4", "Km/h"},
        {1, false, true, false, "2", "Nmi/h"}, // 1.944
        {1, false, false, true, "2", "Mi/h"}, // 2.237
        {10, true, false, false, "36", "Km/h"},
        {10, false, true, false, "19", "Nmi/h"}, // 19.44, by 0.54 and not 0.539957
        {10, false, false, true, "22", "Mi/h"}, // 22.37
        {10, false, false, false, "36", "Km/h"}, // none set
        {10, true, true, true, "36", "Km/h"}, // tested in order
        {10, false, true, true, "19", "Nmi/h"},
        {1.25, true, false, false, "5", "Km/h"}, // 4.5: the half goes up
        {2.5, true, false, false, "9", "Km/h"},
    };
    for (const auto &c : cases) {
        units(c.km, c.nmi, c.mi);
        EXPECT_EQ(NavigationSpeed::speedString(c.speed), QString::fromLatin1(c.number)) << c.speed << c.unit;
        EXPECT_EQ(NavigationSpeed::unitSpeed(), QString::fromLatin1(c.unit)) << c.speed;
    }
    units(true, false, false);
}

// The box follows the shared speed; its unit is the one in force when it was made.
TEST(NavigationSpeed, FollowsTheSpeedInTheUnitOfItsMaking)
{
    ConstVar &state = ConstVar::getInstance();
    state.setMySpeed(std::nan(""));
    units(false, true, false);
    NavigationSpeed box;
    EXPECT_EQ(box.speed(), QStringLiteral("0"));
    EXPECT_EQ(box.unit(), QStringLiteral("Nmi/h"));
    QSignalSpy changed(&box, &NavigationSpeed::speedChanged);
    state.setMySpeed(10);
    EXPECT_EQ(box.speed(), QStringLiteral("19"));
    EXPECT_EQ(changed.count(), 1);
    units(true, false, false);
    EXPECT_EQ(box.unit(), QStringLiteral("Nmi/h"));
    state.setMySpeed(std::nan(""));
}

TEST(TurnRule, CrossesNorthTheShortWay)
{
    // Each row gives the new angle, the angle the last turn ended on, and the expected start, end
    // and remembered angle. Turning from 350 to 10 through the numbers would sweep back 340
    // degrees; starting at 0 leaves 10. The other way, from 10 to 350, the start becomes 360 and
    // again 10 remain. The limit on the low side falls between 14, which crosses, and 15, which
    // does not.
    const struct {
        double angle;
        int last;
        double from, to;
        int nextLast;
    } cases[] = {
        {10, 350, 0, 10, 10}, // heading 10 -> 350
        {350, 10, 360, 350, 350}, // heading 350 -> 10
        {200, 100, 100, 200, 200}, {179, 346, 0, 179, 179},
        {180, 346, 346, 180, 180}, // 180 is no short way either side
        {181, 14, 360, 181, 181},  {181, 15, 15, 181, 181},
        {0, 350, 350, 0, 0}, // north itself turns back through the numbers
        {-90, 0, 0, 270, 270}, // below 0 once round
        {269.5, 0, 0, 269.5, 269}, // the last angle keeps the whole degrees
    };
    for (const auto &c : cases) {
        const TurnRule::Turn t = TurnRule::turn(c.angle, c.last);
        EXPECT_EQ(t.from, c.from) << c.angle << " after " << c.last;
        EXPECT_EQ(t.to, c.to) << c.angle << " after " << c.last;
        EXPECT_EQ(t.last, c.nextLast) << c.angle << " after " << c.last;
    }
    // The rose turns against the heading, so its angle is 360 minus the heading, with a full
    // circle brought back to 0: 90 gives 270, 359 gives 1, and 0 gives 0, not 360.
    EXPECT_EQ(TurnRule::roseAngle(90), 270);
    EXPECT_EQ(TurnRule::roseAngle(0), 0);
    // 0 and -0.0 compare equal, so the line above would accept either; the sign bit tells them
    // apart.
    EXPECT_FALSE(std::signbit(TurnRule::roseAngle(0)));
    EXPECT_EQ(TurnRule::roseAngle(359), 1);
}

// Both roses turn against the shared heading from where the last turn left them.
TEST(BussolaNorth, RosesFollowTheHeading)
{
    ConstVar &state = ConstVar::getInstance();
    state.setMyDirection(QStringLiteral("ND"));
    NewBussolaNorth chartRose;
    BussolaNorth navigationRose;
    // turns is false for the heading that is not a number: the last turn's ends stay as they were,
    // but the remembered angle drops to 0. Heading 160 had left it at 200, and heading 90 then
    // turns from 0 to 270, not from 200.
    const struct {
        const char *heading;
        bool turns;
        double from, to;
        int last;
    } steps[] = {
        {"10", true, 0, 350, 350}, // from north up
        {"350", true, 0, 10, 10}, // last 350, new 10: from 0
        {"10", true, 360, 350, 350}, // last 10, new 350: from 360
        {"260", true, 0, 100, 100}, // last 350 and 0 < 100 < 180: from 0
        {"160", true, 100, 200, 200}, {"ND", false, 100, 200, 0}, // no turn, and the next starts from 0
        {"90", true, 0, 270, 270},    {"0", true, 270, 0, 0},
    };
    BussolaNorth *roses[] = {&chartRose, &navigationRose};
    for (const auto &s : steps) {
        QSignalSpy chartTurned(roses[0], &BussolaNorth::turned);
        QSignalSpy navigationTurned(roses[1], &BussolaNorth::turned);
        // Read before the heading changes, as the ND step must find these values untouched; the
        // chart rose speaks for both, since both have made the same turns.
        const double fromBefore = chartRose.turnFrom();
        const double toBefore = chartRose.turnTo();
        // Both roses react within this call, which is why the checks follow without an event loop.
        state.setMyDirection(QString::fromLatin1(s.heading));
        for (BussolaNorth *rose : roses) {
            EXPECT_EQ(rose->myDirection(), QString::fromLatin1(s.heading));
            EXPECT_EQ(rose->turnFrom(), s.turns ? s.from : fromBefore) << s.heading;
            EXPECT_EQ(rose->turnTo(), s.turns ? s.to : toBefore) << s.heading;
            EXPECT_EQ(rose->lastAngle(), s.last) << s.heading;
        }
        EXPECT_EQ(chartTurned.count(), s.turns ? 1 : 0) << s.heading;
        EXPECT_EQ(navigationTurned.count(), s.turns ? 1 : 0) << s.heading;
    }
    // The label gets its text back unchanged.
    EXPECT_EQ(navigationRose.updateValueDirection(QStringLiteral("ND")), QStringLiteral("ND"));
    state.setMyDirection(QStringLiteral("ND"));
}

TEST(NewBussolaNorth, BackgroundAndLargeScreens)
{
    ConstVar &state = ConstVar::getInstance();
    NewBussolaNorth rose;
    EXPECT_FALSE(rose.blue()) << "red at first";
    QSignalSpy changed(&rose, &NewBussolaNorth::backgroundChanged);
    rose.changeBackground(true);
    EXPECT_TRUE(rose.blue());
    rose.changeBackground(false);
    EXPECT_FALSE(rose.blue());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(rose.roseScale(), 1);
    EXPECT_EQ(rose.backgroundScale(), 1);

    // The large-screen flag counts when a rose is made. Both are built while it is on, and it is
    // off again before their scales are checked, so 1.5 shows that the value was kept, and no
    // later test sees a large screen.
    state.isIPAD = true;
    NewBussolaNorth large;
    BussolaNorth largeNavigation;
    state.isIPAD = false;
    EXPECT_EQ(large.roseScale(), 1.5);
    EXPECT_EQ(large.backgroundScale(), 1.5);
    EXPECT_EQ(largeNavigation.roseScale(), 1.5);
    QSignalSpy tapped(&large, &NewBussolaNorth::clicked);
    large.tap();
    EXPECT_EQ(tapped.count(), 1);
}

// The four instruments drawn together, as a chart screen shows them.
TEST(InstrumentsRender, DrawTogetherAndFollowTheState)
{
    FakeServices fakes;
    ConstVar &state = ConstVar::getInstance();
    units(true, false, false);
    state.setMySpeed(10);
    state.setMyDirection(QStringLiteral("90"));
    // Two samples put straight into the shared list; together with the one the server sends later
    // they make the three points counted near the end.
    Elevation a, b;
    a.elevation = -12;
    b.elevation = -30;
    state.setDataElevation({a, b});

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Instruments.qml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick\nimport Corvale 1.0\n"
               "Rectangle { color: '#3a7ca5'\n"
               "  NavigationSpeed { objectName: 'speedBox'; x: 8; y: 8; width: 96; height: 72 }\n"
               "  NewBussolaNorth { objectName: 'chartRose'; x: 120; y: 8; width: 90; height: 110 }\n"
               "  BussolaNorth { objectName: 'navigationRose'; x: 230; y: 8; width: 90; height: 110 }\n"
               "  GraphicsDeep { objectName: 'elevation'; x: 8; y: 140 }\n"
               "}\n");
    // Closing writes the buffered text to disk; the renderer opens the file by its path on the
    // next line.
    file.close();
    QmlRender r(QUrl::fromLocalFile(path).toString(), {}, 360, 360);
    ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();

    EXPECT_EQ(r.find(QStringLiteral("speedNumber"))->property("text").toString(), QStringLiteral("36"));
    EXPECT_EQ(r.find(QStringLiteral("speedUnit"))->property("text").toString(), QStringLiteral("Km/h"));
    QQuickItem *chartRose = r.find(QStringLiteral("chartRose"));
    QQuickItem *navigationRose = r.find(QStringLiteral("navigationRose"));
    for (QQuickItem *rose : {chartRose, navigationRose}) {
        QQuickItem *picture = QmlRender::findIn(rose, QStringLiteral("bussola"));
        ASSERT_NE(picture, nullptr);
        // Heading 90 is rose angle 360 - 90 = 270. The rotation is animated, so the end value is
        // waited for, not read at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return picture->rotation() == 270; })) << picture->rotation();
        EXPECT_EQ(QmlRender::findIn(rose, QStringLiteral("myDirection"))->property("text").toString(),
                  QStringLiteral("90"));
    }
    EXPECT_TRUE(QmlRender::findIn(chartRose, QStringLiteral("bgRed"))->isVisible());
    EXPECT_FALSE(QmlRender::findIn(chartRose, QStringLiteral("bgBlue"))->isVisible());

    // A new heading while the turn runs: it ends at once and the next runs to its own end.
    state.setMyDirection(QStringLiteral("180"));
    state.setMyDirection(QStringLiteral("350"));
    QQuickItem *picture = QmlRender::findIn(navigationRose, QStringLiteral("bussola"));
    // 360 - 350 = 10 is the second heading's angle; the first one's 180 must not be where the rose
    // stops.
    EXPECT_TRUE(QTest::qWaitFor([&] { return picture->rotation() == 10; })) << picture->rotation();
    state.setMySpeed(1);
    EXPECT_EQ(r.find(QStringLiteral("speedNumber"))->property("text").toString(), QStringLiteral("4"));

    // A new panel charts nothing until its own first reply.
    QQuickItem *elevation = r.find(QStringLiteral("elevation"));
    EXPECT_DOUBLE_EQ(elevation->scale(), 0.6);
    EXPECT_DOUBLE_EQ(elevation->opacity(), 0.75);
    QQuickItem *chart = QmlRender::findIn(elevation, QStringLiteral("linechart"));
    // The shared list holds two samples already, yet the count is 0 because the chart is not
    // attached.
    EXPECT_EQ(chart->property("count").toInt(), 0);
    // Its reply attaches the chart, which draws the shared samples from then on.
    LoopbackHttpServer server;
    ASSERT_TRUE(server.start());
    BuildConfig::setValue(QStringLiteral("ELEVATION_HOST"), server.baseUrl());
    server.setHandler([](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Response r;
        r.body = "{\"results\":[{\"elevation\":-18}]}";
        return r;
    });
    SettingObj::getInstance().setElevationGrafico(1);
    // The item exposes its C++ logic here, which lets the test open the panel and fire its request
    // by hand instead of waiting for the timer.
    auto *panel = elevation->property("logic").value<GraphicsDeep *>();
    ASSERT_NE(panel, nullptr);
    QSignalSpy replied(panel, &GraphicsDeep::replied);
    panel->dispatchEvent(GraphicsDeep::NAVIGATION_ENTER);
    panel->callDeep();
    ASSERT_TRUE(replied.wait(5000));
    EXPECT_EQ(chart->property("count").toInt(), 3);
    panel->tap();
    EXPECT_DOUBLE_EQ(elevation->scale(), 1);
    // More than 50 colours rules out a blank or flat picture without tying the test to exact
    // pixels.
    EXPECT_GT(QmlRender::colourCount(r.grab()), 50);
    EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();

    // Back to the neutral state, since these singletons outlive the test.
    state.setMySpeed(std::nan(""));
    state.setMyDirection(QStringLiteral("ND"));
    state.setDataElevation({});
    SettingObj::getInstance().setElevationGrafico(0);
}

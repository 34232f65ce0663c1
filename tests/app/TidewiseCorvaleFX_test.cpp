/*
 * Runs the app object on fake device services and checks what start-up and sensor readings leave
 * in the shared singletons, the settings and the map-service file. The start tests choose a
 * platform name and a screen size, store settings and call initialize, apart from the full-disk
 * one, which calls createMapServer alone. The sensor tests leave initialize out and pass
 * orientations and readings straight to the handlers. ConstVar and SettingObj outlive each test,
 * so a test first sets what it depends on, and the fakes are made before the app that uses them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QSignalSpy>
#include <cmath>

#include "app/TidewiseCorvaleFX.h"
#include "database/DaoUtils.h"
#include "database/SQLParams.h"
#include "fixtures/FakeServices.h"
#include "platform/device/StoragePaths.h"
#include "utility/ConstVar.h"
#include "utility/FacebookUtils.h"
#include "utility/FileSizeLimit.h"
#include "utility/LocaleManager.h"
#include "utility/SettingObj.h"

namespace {
QString mapServerPath()
{
    return StoragePaths::appStorageFile(TidewiseCorvaleFX::mapServerFile);
}

// Fields not set here keep the defaults of LocationUpdate. The last fix of the GpsInfo test relies
// on this: its altitude was never given and is printed as NaN.
LocationUpdate fix(double lat, double heading)
{
    LocationUpdate u;
    u.latitude = lat;
    u.longitude = 10.25;
    u.heading = heading;
    return u;
}

// Clears only the heading correction, the heading and the GPS flag. Position, platform flag and
// settings stay as the test before left them, so tests that need those set them on their own, and
// those that switch isAndroid on by hand switch it off again.
void resetState()
{
    ConstVar &c = ConstVar::getInstance();
    c.deltaHeading = 0;
    c.setMyDirection(QStringLiteral("ND"));
    c.isGPSActive = true;
}
}

// The files and settings carry over from test to test in this process, as
// they do from one start of the app to the next.
TEST(TidewiseCorvaleFXStart, FirstStartOnATabletWritesTheDescriptionAndScalesUpThenTheSecondKeepsIt)
{
    resetState();
    FakeServices device(QStringLiteral("debian"), 1280, 800);
    TidewiseCorvaleFX app;
    app.initialize();
    ConstVar &c = ConstVar::getInstance();
    EXPECT_FALSE(c.isAndroid);
    EXPECT_TRUE(c.isIPAD);
    EXPECT_TRUE(app.failedSteps().isEmpty()) << app.failedSteps().join(", ").toStdString();
    // With no scale stored yet, the tablet size raises it to 1.7; on the 360 by 640 screen of the
    // next test it becomes 1.
    EXPECT_EQ(SettingObj::getInstance().scaleView(), 1.7);

    QFile file(mapServerPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject description = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonArray lods = description["tileInfo"].toObject()["lods"].toArray();
    ASSERT_EQ(lods.size(), 17);
    // Each level halves the resolution and the scale of the one before, so level 16 has
    // 156543.033928 / 65536 = 2.388657. That value is also compared with a literal below, which
    // does not depend on the formula used in this loop.
    for (int level = 0; level < 17; ++level) {
        const QJsonObject lod = lods[level].toObject();
        EXPECT_EQ(lod["level"].toInt(), level);
        EXPECT_NEAR(lod["resolution"].toDouble(), 156543.033928 / std::pow(2, level), 1e-9);
        EXPECT_NEAR(lod["scale"].toDouble(), 591657527.591555 / std::pow(2, level), 1e-6);
    }
    EXPECT_EQ(description["tileInfo"].toObject()["rows"].toInt(), 256);
    EXPECT_NEAR(lods[16].toObject()["resolution"].toDouble(), 2.38865713397468, 1e-9);

    // Location at the interval chosen before any fix, network changes followed,
    // upkeep scheduled, addresses opened by the device layer.
    EXPECT_EQ(device.location->requestedInterval, 3000);
    EXPECT_TRUE(app.listensToLocation());
    EXPECT_EQ(DaoUtils::myTimer()->interval(), DaoUtils::FirstCheckMs);
    EXPECT_TRUE(DaoUtils::myTimer()->isActive());
    c.goToManual();
    ASSERT_EQ(device.opener->opened.size(), 1);
    EXPECT_TRUE(device.opener->opened[0].toString().endsWith("/usermanual/?app"));
    // The stored settings do not ask for the screen to stay on, so the device is not called at
    // all; the failing-step test stores 1 and sees one call.
    EXPECT_EQ(device.keepAwake->calls, 0);
    EXPECT_EQ(device.compass, nullptr); // no orientation sensor off Android

    SettingObj::getInstance().saveSetting();
    FakeServices again(QStringLiteral("debian"), 1280, 800);
    TidewiseCorvaleFX second;
    // 1.2 is neither the tablet's 1.7 nor the fallback of 1, so either of them being applied at
    // the second start would show. It has to be saved before initialize for that start to find it.
    SettingObj::getInstance().setScaleView(1.2);
    SettingObj::getInstance().saveSetting();
    second.initialize();
    EXPECT_EQ(SettingObj::getInstance().scaleView(), 1.2);
}

TEST(TidewiseCorvaleFXStart, StoredScalesBelowOneOrNoNumberStartAsOne)
{
    // NaN has to be tried apart from 0.5 because every ordering comparison with it is false: a
    // plain "less than 1" check would let it through.
    for (double stored : {0.5, std::nan("")}) {
        resetState();
        SettingObj::getInstance().setScaleView(stored);
        SettingObj::getInstance().saveSetting();
        FakeServices device(QStringLiteral("debian"), 360, 640);
        TidewiseCorvaleFX app;
        app.initialize();
        EXPECT_EQ(SettingObj::getInstance().scaleView(), 1) << stored;
        EXPECT_FALSE(ConstVar::getInstance().isIPAD);
    }
}

TEST(TidewiseCorvaleFXStart, AFailingStepIsLoggedAndTheRestStillRunsAndAFailingKitKeepsTheLanguage)
{
    resetState();
    SettingObj::getInstance().setLingua(QStringLiteral("it_IT"));
    SettingObj::getInstance().setScreenAlive(1);
    SettingObj::getInstance().saveSetting();
    // The map-service file cannot be written: its name leads to a missing folder.
    const QString mapServer = StoragePaths::appStorageFile(TidewiseCorvaleFX::mapServerFile);
    // A link cannot be made over an existing name, so the file an earlier start wrote has to go
    // first.
    QFile::remove(mapServer);
    ASSERT_TRUE(QFile::link(StoragePaths::appStorageFile("missing/mapserver"), mapServer));
    FakeServices device(QStringLiteral("debian"), 360, 640);
    device.social->failInitialize = true;
    device.keepAwake->refuse = true;
    TidewiseCorvaleFX app;
    app.initialize();
    QFile::remove(mapServer);
    // The list holds only the file step. Neither the failing social kit nor the refused keep-awake
    // request is entered in it, and the location, language and timer checks below show that the
    // other steps still ran.
    EXPECT_EQ(app.failedSteps(), QStringList{"mapserver"});
    EXPECT_EQ(device.location->starts, 1);
    EXPECT_EQ(device.keepAwake->calls, 1); // refused, ignored
    EXPECT_EQ(LocaleManager::getInstance().currentLocale(), "it_IT");
    EXPECT_TRUE(DaoUtils::myTimer()->isActive());

    int probes = 0;
    QObject::connect(device.network, &NetworkMonitor::changed, [&probes] { ++probes; });
    device.network->change();
    EXPECT_EQ(probes, 1);
    // Puts language and screen setting back in the stored file, since later tests load the same
    // settings.
    SettingObj::getInstance().setLingua(QStringLiteral("EN"));
    SettingObj::getInstance().setScreenAlive(0);
    SettingObj::getInstance().saveSetting();
}

// A full disk while the description is written: no short file is left to be
// taken for the description at every later start.
TEST(TidewiseCorvaleFXStart, ADescriptionCutByAFullDiskIsNotLeftBehind)
{
    resetState();
    const QString path = StoragePaths::appStorageFile(TidewiseCorvaleFX::mapServerFile);
    // A complete description from an earlier test would hide the case, so the file is removed and
    // has to be written under the limit.
    QFile::remove(path);
    FakeServices device;
    TidewiseCorvaleFX app;
    {
        // The limit holds only inside this block. The call after it therefore has room for the
        // whole file, which is then compared in size with the bundled resource.
        FileSizeLimit full(512);
        EXPECT_ANY_THROW(app.createMapServer());
    }
    EXPECT_FALSE(QFile::exists(path));
    app.createMapServer();
    EXPECT_EQ(QFileInfo(path).size(), QFileInfo(TidewiseCorvaleFX::mapServerResource).size());
}

TEST(TidewiseCorvaleFXStart, AndroidWithLocationOffStaysAtZeroAndTheCompassGivesTheHeading)
{
    resetState();
    FakeServices device(QStringLiteral("android"), 360, 640);
    // Muted means that the service exists but is switched off. On Android this sets the position
    // to 0 and starts no updates, while an unsupported service, in the next test, leaves the
    // default position alone.
    device.location->muted = true;
    TidewiseCorvaleFX app;
    app.initialize();
    ConstVar &c = ConstVar::getInstance();
    EXPECT_TRUE(c.isAndroid);
    EXPECT_FALSE(c.isGPSActive);
    EXPECT_EQ(c.myLatitudine(), 0);
    EXPECT_EQ(c.myLongitudine(), 0);
    EXPECT_FALSE(app.listensToLocation());
    EXPECT_EQ(device.location->starts, 0);
    ASSERT_NE(device.compass, nullptr);
    EXPECT_EQ(device.compass->requestedInterval, 1000);
    // The compass works without GPS: with a correction of 0 the reading of 45 becomes the heading
    // unchanged.
    device.compass->send(45);
    EXPECT_EQ(c.myDirection(), "45");
}

TEST(TidewiseCorvaleFXStart, NoLocationServiceLeavesTheDefaultPosition)
{
    resetState();
    // The position is shared, and the test before leaves it at 0, so the default is put back for
    // the check below to mean anything.
    ConstVar::getInstance().setMyLatitudine(ConstVar::myLatitudineConst);
    FakeServices device(QStringLiteral("debian"), 360, 640);
    device.location->supported = false;
    TidewiseCorvaleFX app;
    app.initialize();
    EXPECT_FALSE(ConstVar::getInstance().isGPSActive);
    EXPECT_EQ(ConstVar::getInstance().myLatitudine(), ConstVar::myLatitudineConst);
    EXPECT_EQ(ConstVar::getInstance().myDirection(), "ND");
}

TEST(TidewiseCorvaleFXSensors, HeadingTable)
{
    using O = TidewiseCorvaleFX::StageOrientation;
    // The orientation adds 90, 180 or 270 degrees and the sum wraps at 360: 350 turned right is
    // 440, so 80, and 45 turned left on Android is 315. Fractions are cut off, not rounded, so
    // 359.7 gives 359 and never 360. A negative or absent heading counts as 0.
    const struct {
        bool android;
        O orientation;
        double value;
        const char *expected;
    } cases[] = {
        {false, O::Default, -1, "0"},
        {false, O::RotatedRight, 350, "80"},
        {false, O::RotatedLeft, 10, "280"},
        {false, O::Default, 359.7, "359"},
        {false, O::Default, LocationUpdate::none, "0"},
        {true, O::Default, 359.9, "359"},
        {true, O::UpsideDown, 30, "210"},
        {true, O::RotatedLeft, 45, "315"},
    };
    for (const auto &c : cases) {
        resetState();
        FakeServices device(c.android ? "android" : "debian", 360, 640);
        TidewiseCorvaleFX app;
        // initialize is not called here, so the flag is set by hand; it decides whether a fix or
        // the compass supplies the heading.
        ConstVar::getInstance().isAndroid = c.android;
        // The orientation must come before the reading, because the correction is applied when a
        // reading arrives.
        app.refreshOrientation(c.orientation);
        if (c.android)
            app.onOrientationUpdate(c.value);
        else
            app.onUpdate(fix(43.5, c.value));
        EXPECT_EQ(ConstVar::getInstance().myDirection(), c.expected) << c.value;
    }
    ConstVar::getInstance().isAndroid = false;
}

TEST(TidewiseCorvaleFXSensors, ScreenTurnsGiveTheStageOrientationThatKeepsTheHeadingTrue)
{
    using O = TidewiseCorvaleFX::StageOrientation;
    // Qt's landscape on a phone is the device turned left (Android's
    // ROTATION_90): its top points west while the screen's top points north.
    const struct {
        // The device's natural orientation. The last two cases start from landscape, where showing
        // portrait is itself a turn.
        Qt::ScreenOrientation native;
        Qt::ScreenOrientation shown;
        O expected;
    } cases[] = {
        {Qt::PortraitOrientation, Qt::PortraitOrientation, O::Default},
        {Qt::PortraitOrientation, Qt::LandscapeOrientation, O::RotatedRight},
        {Qt::PortraitOrientation, Qt::InvertedPortraitOrientation, O::UpsideDown},
        {Qt::PortraitOrientation, Qt::InvertedLandscapeOrientation, O::RotatedLeft},
        {Qt::LandscapeOrientation, Qt::PortraitOrientation, O::RotatedLeft},
        {Qt::LandscapeOrientation, Qt::InvertedPortraitOrientation, O::RotatedRight},
    };
    QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    for (const auto &c : cases)
        EXPECT_EQ(TidewiseCorvaleFX::stageOrientation(screen->angleBetween(c.native, c.shown)), c.expected)
            << c.native << " " << c.shown;
    // Angles between two screen orientations are multiples of 90, so 45 matches none and gives
    // Unknown.
    EXPECT_EQ(TidewiseCorvaleFX::stageOrientation(45), O::Unknown);

    resetState();
    FakeServices device("android", 360, 640);
    TidewiseCorvaleFX app;
    ConstVar::getInstance().isAndroid = true;
    app.refreshOrientation(
        TidewiseCorvaleFX::stageOrientation(screen->angleBetween(Qt::PortraitOrientation, Qt::LandscapeOrientation)));
    // The device's top points west, 270, and the correction for this turn is 90: the sum of 360
    // wraps to 0, the north that the top of the screen faces.
    app.onOrientationUpdate(270);
    EXPECT_EQ(ConstVar::getInstance().myDirection(), "0");
    ConstVar::getInstance().isAndroid = false;
}

TEST(TidewiseCorvaleFXSensors, RotationChangesOnlyTheCorrectionAndAndroidFixesKeepTheCompassHeading)
{
    resetState();
    FakeServices device("debian", 360, 640);
    TidewiseCorvaleFX app;
    ConstVar &c = ConstVar::getInstance();
    c.isAndroid = false;
    app.onUpdate(fix(43.5, 100));
    app.refreshOrientation(TidewiseCorvaleFX::StageOrientation::RotatedRight);
    EXPECT_EQ(c.myDirection(), "100"); // not recomputed at the change
    EXPECT_EQ(c.deltaHeading, 90);
    // An unknown orientation, as a device lying flat can report, keeps the last correction instead
    // of resetting it to 0.
    app.refreshOrientation(TidewiseCorvaleFX::StageOrientation::Unknown);
    EXPECT_EQ(c.deltaHeading, 90);

    c.isAndroid = true;
    c.setMyDirection("12");
    // On Android the fix moves the position, but its heading of 200 is dropped. The info text also
    // shows the compass heading of 12.
    app.onUpdate(fix(43.6, 200));
    EXPECT_EQ(c.myDirection(), "12");
    EXPECT_EQ(c.myLatitudine(), 43.6);
    EXPECT_TRUE(c.GPSINFO().contains("\nheading = 12\n"));
    c.isAndroid = false;
}

TEST(TidewiseCorvaleFXSensors, GpsInfoAndIgnoredFixes)
{
    resetState();
    FakeServices device("debian", 360, 640);
    TidewiseCorvaleFX app;
    ConstVar &c = ConstVar::getInstance();
    // Set directly, without an orientation change, so that 350 + 90 wraps to 80. The info text
    // prints this corrected heading, not the raw 350.
    c.deltaHeading = 90;
    LocationUpdate u;
    u.latitude = 43.5;
    u.longitude = 10.25;
    u.altitude = 12;
    u.verticalAccuracy = 5;
    u.horizontalAccuracy = 10;
    u.speed = 1.5;
    u.heading = 350;
    u.timestamp = 2000;
    app.onUpdate(u);
    EXPECT_EQ(c.GPSINFO(),
              "latitude = 43.5\nlongitude = 10.25\naltitude = 12\nverticalAccuracy = 5\n"
              "horizontalAccuracy = 10\nspeed = 1.5\nheading = 80\ntimestamp = 2000");
    EXPECT_EQ(c.mySpeed(), 1.5);

    // A latitude of 0 or none, or a longitude of none: no fix at all.
    QSignalSpy moved(&c, &ConstVar::moved);
    // The third pair has a usable latitude, which shows that a missing longitude alone is enough
    // to drop the fix.
    const QList<std::pair<double, double>> ignoredFixes
        = {{0.0, 1}, {LocationUpdate::none, 1}, {43.6, LocationUpdate::none}};
    for (const auto &[latitude, longitude] : ignoredFixes) {
        LocationUpdate zero = u;
        zero.latitude = latitude;
        zero.longitude = longitude;
        // If the fix were taken, this heading would give 100; a direction still at 80 shows that
        // an ignored fix changes nothing, not even the heading.
        zero.heading = 10;
        app.onUpdate(zero);
        EXPECT_EQ(c.myLatitudine(), 43.5);
        EXPECT_EQ(c.myLongitudine(), 10.25);
        EXPECT_EQ(c.myDirection(), "80");
        EXPECT_TRUE(c.GPSINFO().startsWith("latitude = 43.5\n"));
    }
    EXPECT_EQ(moved.count(), 0);
    // A fix that turns the boat and moves it is one reading, and so is one that changes nothing.
    LocationUpdate turned = u;
    turned.latitude = 43.51;
    turned.heading = 10;
    app.onUpdate(turned);
    // The same fix again still emits moved, which brings the count to 2: the signal reports a
    // reading, not a difference.
    app.onUpdate(turned);
    EXPECT_EQ(c.myDirection(), "100");
    EXPECT_EQ(moved.count(), 2);
    LocationUpdate sparse = fix(44, 5);
    app.onUpdate(sparse);
    EXPECT_TRUE(c.GPSINFO().contains("altitude = NaN\n"));
}

TEST(TidewiseCorvaleFXSensors, LocationIntervalFromSpeed)
{
    // Without a speed the interval is 3000, the value the first start test finds requested.
    // Standing still is not taken as very slow: 0 gives 2000 like a speed of 2, while 0.5 gives
    // 4000.
    EXPECT_EQ(TidewiseCorvaleFX::locationInterval(std::nan("")), 3000);
    EXPECT_EQ(TidewiseCorvaleFX::locationInterval(0), 2000);
    EXPECT_EQ(TidewiseCorvaleFX::locationInterval(2), 2000);
    EXPECT_EQ(TidewiseCorvaleFX::locationInterval(0.5), 4000);
    EXPECT_EQ(TidewiseCorvaleFX::locationInterval(10), 1000);
}

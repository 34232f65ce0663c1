/*
 * Starts the real app object, with or without its launcher, and checks the state a user would meet
 * first. One test goes through AppLauncher to the first screen, one feeds a recorded track through
 * the location layer into ConstVar, and one measures windows of given sizes. Services are put in
 * place before the app object is made, and since start-up goes on in the event loop, the tests
 * poll with time limits instead of reading results at once.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/AppLauncher.h"
#include "fixtures/FakeServices.h"
#include "platform/device/QtLocationSource.h"
#include "utility/ConstVar.h"

// The whole app starts offscreen and shows the terms screen.
TEST(AppStart, ShowsTheTermsScreenFirst)
{
    FakeServices fakes;
    AppLauncher launcher;
    ASSERT_TRUE(launcher.start());
    QQuickWindow *window = launcher.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // start returns before the start-up sequence has ended, so the screen stack is read only after
    // this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.isStarted(); }, 10000));

    TidewiseCorvaleFX *app = launcher.app();
    EXPECT_TRUE(app->isStageCreated());
    ASSERT_NE(app->screens().current(), nullptr);
    EXPECT_EQ(app->screens().current()->screenName(), "EulaView");
    QQuickItem *shown = app->screens().currentItem();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), "EulaView");
    EXPECT_TRUE(shown->isVisible());
    EXPECT_GT(shown->width(), 0);
    auto *picture = window->findChild<QQuickItem *>(QStringLiteral("launchPicture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->isVisible());
    EXPECT_FALSE(window->grabWindow().isNull());
}

// On a machine without GPS the run command replays the bundled track, and the
// app's position follows it.
TEST(AppStart, PositionFollowsTheBundledTrack)
{
    AppServices::Layers layers;
    layers.productType = QStringLiteral("debian");
    layers.location = std::make_unique<QtLocationSource>(QStringLiteral("bundled"));
    layers.network = std::make_unique<FakeNetworkMonitor>();
    AppServices::install(std::move(layers));
    TidewiseCorvaleFX app;
    app.initialize();

    ConstVar &constVar = ConstVar::getInstance();
    // A latitude other than the default is the sign that a first fix has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return constVar.myLatitudine() != ConstVar::myLatitudineConst; }, 10000));
    const double firstLatitude = constVar.myLatitudine();
    const double firstLongitude = constVar.myLongitudine();
    EXPECT_NEAR(firstLatitude, ConstVar::myLatitudineConst, 0.1);
    EXPECT_NEAR(firstLongitude, ConstVar::myLongitudineConst, 0.1);
    // A change in either coordinate is enough, as a track can run along a parallel or a meridian.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return constVar.myLatitudine() != firstLatitude || constVar.myLongitudine() != firstLongitude; }, 10000));
    EXPECT_NE(constVar.myDirection(), QStringLiteral("ND"));
}

// The large-screen rule reads the window the app is shown in: a desktop
// window of phone size is no tablet.
TEST(AppStart, TheLargeScreenRuleReadsTheRealWindow)
{
    // At 160 dots per inch, 640 by 360 is 4 by 2.25 inches and 1280 by 800 is 8 by 5. The phone
    // size is tried both ways round.
    const struct {
        int width;
        int height;
        bool large;
    } cases[] = {{360, 640, false}, {640, 360, false}, {1280, 800, true}};
    for (const auto &c : cases) {
        FakeServices fakes;
        AppLauncher launcher;
        ASSERT_TRUE(launcher.start());
        QQuickWindow *window = launcher.window();
        ASSERT_NE(window, nullptr);
        ASSERT_LT(window->screen()->physicalDotsPerInch(), 200) << "the offscreen screen is of the 160 class";
        window->resize(c.width, c.height);
        // The size the window has when it is attached counts, as at start-up.
        fakes.services().setScreenSize(0, 0, 160);
        TidewiseCorvaleFX app;
        app.attachWindow(nullptr, window);
        EXPECT_EQ(app.screenIsGreaterThan5Inches(), c.large)
            << c.width << "x" << c.height << " shown " << window->width() << "x" << window->height() << " at "
            << window->screen()->physicalDotsPerInch() << " dpi";
    }
    // The values sit on both sides of each step, and the lower bound belongs to the higher class:
    // 199.9 gives 160, 200 gives 240. Below and above the table's range the end classes hold, so
    // 96 gives 160 and 640 gives 480.
    const struct {
        double dpi;
        double dpiClass;
    } classes[] = {{96, 160}, {199.9, 160}, {200, 240}, {279, 240}, {280, 320}, {399, 320}, {400, 480}, {640, 480}};
    for (const auto &c : classes)
        EXPECT_EQ(TidewiseCorvaleFX::dpiClassOf(c.dpi), c.dpiClass) << c.dpi;
}

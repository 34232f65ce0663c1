#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/AppLauncher.h"
#include "platform/device/FakeLocationSource.h"
#include "platform/device/FakeNetworkMonitor.h"
#include "platform/device/QtAddressOpener.h"
#include "platform/device/QtKeepAwake.h"
#include "platform/device/QtLocationSource.h"
#include "utility/ConstVar.h"

// The whole app starts offscreen and shows the terms screen.
TEST(AppStart, ShowsTheTermsScreenFirst)
{
    TidewiseCorvaleFX::Platform platform;
    platform.productType = QStringLiteral("debian");
    platform.location = std::make_unique<FakeLocationSource>();
    platform.keepAwake = std::make_unique<QtKeepAwake>();
    platform.opener = std::make_unique<QtAddressOpener>();
    platform.network = std::make_unique<FakeNetworkMonitor>();
    AppLauncher launcher;
    ASSERT_TRUE(launcher.start(std::move(platform)));
    QQuickWindow *window = launcher.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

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
    TidewiseCorvaleFX::Platform platform;
    platform.productType = QStringLiteral("debian");
    platform.location = std::make_unique<QtLocationSource>(QStringLiteral("bundled"));
    platform.network = std::make_unique<FakeNetworkMonitor>();
    TidewiseCorvaleFX app(std::move(platform));
    app.initialize();

    ConstVar &constVar = ConstVar::getInstance();
    ASSERT_TRUE(QTest::qWaitFor([&] { return constVar.myLatitudine() != ConstVar::myLatitudineConst; }, 10000));
    const double firstLatitude = constVar.myLatitudine();
    const double firstLongitude = constVar.myLongitudine();
    EXPECT_NEAR(firstLatitude, ConstVar::myLatitudineConst, 0.1);
    EXPECT_NEAR(firstLongitude, ConstVar::myLongitudineConst, 0.1);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return constVar.myLatitudine() != firstLatitude || constVar.myLongitudine() != firstLongitude; },
        10000));
    EXPECT_NE(constVar.myDirection(), QStringLiteral("ND"));
}

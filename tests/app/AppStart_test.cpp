#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/AppLauncher.h"
#include "platform/device/FakeLocationSource.h"
#include "platform/device/FakeNetworkMonitor.h"
#include "platform/device/QtAddressOpener.h"
#include "platform/device/QtKeepAwake.h"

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

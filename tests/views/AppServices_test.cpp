/*
 * Checks that a screen on a ScreenStack hands out the services held by the FakeServices fixture,
 * and that playback started through a screen survives that screen. Each test builds the fixture
 * first, then registers the screens, pushes one by name and works through current()->services().
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "fixtures/FakeServices.h"
#include "utility/SettingObj.h"
#include "utility/SoundUtils.h"
#include "utility/SoundUtilsRepeat.h"
#include "views/AppServices.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

// Screens reach every service through the one seam, and the fixture's fakes
// are what they reach.
TEST(AppServices, ScreensReachTheInstalledFakes)
{
    FakeServices fakes(QStringLiteral("android"));
    registerScreens();
    ScreenStack stack;
    stack.push(QStringLiteral("Anything"));
    AppServices &s = stack.current()->services();
    // Addresses are compared, so an equal but separate object would fail.
    EXPECT_EQ(&s.location(), fakes.location);
    EXPECT_EQ(&s.keepAwake(), fakes.keepAwake);
    EXPECT_EQ(&s.opener(), fakes.opener);
    EXPECT_EQ(&s.networkMonitor(), fakes.network);
    EXPECT_EQ(&s.sound(), fakes.sound);
    EXPECT_EQ(&s.social(), fakes.social);
    EXPECT_EQ(s.frames(), &fakes.frames);
    EXPECT_EQ(s.productType(), QStringLiteral("android"));
    EXPECT_NE(s.makeCompass(), nullptr);
    // The count depends on the single makeCompass() call above; another call in this test would
    // change it.
    EXPECT_EQ(fakes.compassesMade, 1);
    EXPECT_EQ(&s.store<SettingObj>(), &SettingObj::getInstance());
    EXPECT_TRUE(s.remotingEndpoint().endsWith(QStringLiteral("/gateway.php")));
    s.exitApplication();
    EXPECT_EQ(fakes.exits, 1);
}

// Sound a screen starts belongs to the app: the Morse queue plays on after
// the screen that started it has gone.
TEST(AppServices, ThePlayersOutliveTheScreens)
{
    FakeServices fakes;
    registerScreens();
    ScreenStack stack;
    stack.push(QStringLiteral("MorseView"));
    SoundUtilsRepeat &queue = stack.current()->services().sequencePlayer();
    SoundUtils &notice = stack.current()->services().player(SoundUtils::chatNotice);
    EXPECT_EQ(&notice, &AppServices::instance().player(SoundUtils::chatNotice)) << "one player per clip";
    // Two clips, so one is still waiting when the screen goes.
    queue.start(std::make_shared<QList<QUrl>>(QList<QUrl>{SoundUtils::clip("morse/A"), SoundUtils::clip("morse/B")}));

    // Taken before the push changes current(); QPointer turns null once the screen is destroyed.
    QPointer<Screen> morse = stack.current();
    stack.push(QStringLiteral("MenuView"));
    // qWaitFor keeps processing events, so a deferred deletion can run.
    ASSERT_TRUE(QTest::qWaitFor([&morse] { return morse.isNull(); }));
    // Only A has a channel so far; finishing it must open a second one for B. The size assertions
    // also guard the indexing.
    ASSERT_EQ(fakes.sound->channels.size(), 1);
    fakes.sound->channels[0]->finish();
    ASSERT_EQ(fakes.sound->channels.size(), 2);
    EXPECT_EQ(fakes.sound->channels[1]->clip, SoundUtils::clip("morse/B"));
    EXPECT_TRUE(queue.isPlaying());
}

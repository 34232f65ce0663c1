/*
 * Drives the two players against a fake output, where a test ends a clip by calling finish() on
 * its channel, so order and overlap are checked without real audio. Starting a clip adds a channel
 * to the fake output, and that list is the record the tests read.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "fixtures/FakeServices.h"
#include "utility/SoundUtils.h"
#include "utility/SoundUtilsRepeat.h"

namespace {
class SoundTest : public ::testing::Test
{
protected:
    void SetUp() override { output = fakes.sound; }
    FakeSoundChannel *channel(int i) { return output->channels.at(i).data(); }
    FakeServices fakes;
    FakeSoundOutput *output = nullptr;
    const QUrl a = SoundUtils::clip("morse/A"), b = SoundUtils::clip("morse/B"), c = SoundUtils::clip("morse/C");
};
}

TEST_F(SoundTest, TheClipsAreBuiltIn)
{
    // A ":" before the URL's path gives the resource name that QFile can look up.
    for (const QString &name : {SoundUtils::chatNotice, SoundUtils::anchorAlarm, QStringLiteral("morse/A"),
                                QStringLiteral("morse/Z"), QStringLiteral("morse/9"), QStringLiteral("morse/space")})
        EXPECT_TRUE(QFile::exists(QStringLiteral(":") + SoundUtils::clip(name).path())) << name.toStdString();
}

TEST_F(SoundTest, PlaySoundOverlapsAndStopStopsOnlyTheLastPlayback)
{
    SoundUtils player(SoundUtils::clip(SoundUtils::chatNotice));
    player.stopSound(); // never played: nothing to stop
    EXPECT_FALSE(player.isPlaying());
    player.playSound();
    player.playSound();
    ASSERT_EQ(output->channels.size(), 2);
    player.stopSound();
    // Two plays give two channels, and the player reaches only the newer one, so the first plays
    // on.
    EXPECT_FALSE(channel(0)->stopped);
    EXPECT_TRUE(channel(1)->stopped);
}

TEST_F(SoundTest, RepeatPlaysTheListInOrderEachAfterThePreviousEnded)
{
    SoundUtilsRepeat player;
    auto clips = std::make_shared<QList<QUrl>>(QList<QUrl>{a, b, c});
    player.start(clips);
    ASSERT_EQ(output->channels.size(), 1);
    EXPECT_EQ(channel(0)->clip, a);
    channel(0)->finish();
    ASSERT_EQ(output->channels.size(), 2);
    EXPECT_EQ(channel(1)->clip, b);
    channel(1)->finish();
    channel(2)->finish();
    EXPECT_EQ(output->channels.size(), 3);
    EXPECT_TRUE(clips->isEmpty());
}

TEST_F(SoundTest, StopDuringTheSecondClipEndsTheSequenceAndAnEmptyStartStopsToo)
{
    SoundUtilsRepeat player;
    auto clips = std::make_shared<QList<QUrl>>(QList<QUrl>{a, b, c});
    player.start(clips);
    channel(0)->finish();
    player.stopSound();
    EXPECT_TRUE(channel(1)->stopped);
    EXPECT_EQ(output->channels.size(), 2);
    // Clips leave the shared list when they start, so after a and b only c remains.
    EXPECT_EQ(*clips, QList<QUrl>{c});

    player.start(std::make_shared<QList<QUrl>>(QList<QUrl>{a}));
    player.start(std::make_shared<QList<QUrl>>());
    // Channel 2 is the playback of a started just above; the empty list stops it and adds no
    // channel.
    EXPECT_TRUE(channel(2)->stopped);
    EXPECT_EQ(output->channels.size(), 3);
}

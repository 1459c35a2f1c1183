#include "audio/Player.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace Voske;
using namespace Voske::Testing;

namespace {

std::shared_ptr<const Mixer> clicksAt(QList<qint64> frames)
{
    QList<Click> clicks;
    for (qint64 f : frames)
        clicks.append({f, ClickKind::Step});
    return std::make_shared<Mixer>(nullptr, clicks, MixVolumes{});
}

} // namespace

TEST(PlayerTest, PositionFollowsThePlayedFramesNotTheClock)
{
    ScriptedSoundOutput output;
    ManualElapsedClock clock;
    Player player(output, clock);
    QSignalSpy positions(&player, &Player::positionChanged);
    QSignalSpy stopped(&player, &Player::stopped);
    QSignalSpy silent(&player, &Player::soundUnavailable);

    player.play(clicksAt({1000, 3000}), 500, 4000);
    ASSERT_TRUE(player.hasSound());
    EXPECT_TRUE(silent.isEmpty());
    clock.nanoseconds += 1'000'000'000; // a second passes, the device has played 300 frames
    output.played = 300;
    player.refresh();
    EXPECT_EQ(player.position(), 800);
    EXPECT_EQ(positions.last().at(0).toLongLong(), 800);

    output.played = 3500;
    player.refresh();
    EXPECT_EQ(stopped.size(), 1);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(positions.last().at(0).toLongLong(), 4000);
    EXPECT_EQ(output.stops, 1);
}

TEST(PlayerTest, DeviceGetsTheMixFromTheStartFrameThenSilence)
{
    ScriptedSoundOutput output;
    ManualElapsedClock clock;
    Player player(output, clock);
    const auto mix = clicksAt({1000, 3000});
    player.play(mix, 500, 3100);

    QList<qint16> expected((3100 - 500) * ChannelCount);
    mix->render(500, expected.data(), 3100 - 500);
    QList<qint16> streamed = output.pull(700);
    streamed += output.pull(1901);
    streamed += output.pull(1000);
    ASSERT_EQ(streamed.size(), 3601 * ChannelCount);
    EXPECT_EQ(streamed.mid(0, expected.size()), expected);
    EXPECT_EQ(streamed.mid(expected.size()), QList<qint16>(1001 * ChannelCount, 0));
}

TEST(PlayerTest, WithoutADeviceItRunsOnTheClockAndSaysWhy)
{
    ScriptedSoundOutput output;
    output.deviceThere = false;
    ManualElapsedClock clock;
    Player player(output, clock);
    QSignalSpy silent(&player, &Player::soundUnavailable);
    QSignalSpy stopped(&player, &Player::stopped);

    player.play(clicksAt({0}), 44100, 3 * 44100);
    EXPECT_FALSE(player.hasSound());
    ASSERT_EQ(silent.size(), 1);
    EXPECT_EQ(silent.at(0).at(0).toString(), QStringLiteral("no device here"));
    clock.nanoseconds += 500'000'000;
    player.refresh();
    EXPECT_EQ(player.position(), 44100 + 22050);
    clock.nanoseconds += 1'500'000'000;
    player.refresh();
    EXPECT_EQ(stopped.size(), 1);
    EXPECT_EQ(output.stops, 0); // nothing was started
}

TEST(PlayerTest, StopAndReplayStartOver)
{
    ScriptedSoundOutput output;
    ManualElapsedClock clock;
    Player player(output, clock);
    QSignalSpy stopped(&player, &Player::stopped);
    player.play(clicksAt({}), 0, 1000);
    player.play(clicksAt({}), 200, 1000); // a new play stops the old one first
    EXPECT_EQ(stopped.size(), 1);
    EXPECT_EQ(player.position(), 200);
    player.stop();
    player.stop();
    EXPECT_EQ(stopped.size(), 2);
    EXPECT_EQ(output.stops, 2);
}

TEST(PlayerTest, PositionTimerRunsOnlyWhilePlaying)
{
    ScriptedSoundOutput output;
    ManualElapsedClock clock;
    Player player(output, clock);
    QSignalSpy positions(&player, &Player::positionChanged);
    player.play(clicksAt({}), 0, 1000);
    output.played = 10;
    ASSERT_TRUE(positions.wait(1000)); // the frame timer moves it on
    player.stop();
    positions.clear();
    output.played = 20;
    EXPECT_FALSE(positions.wait(100));
}

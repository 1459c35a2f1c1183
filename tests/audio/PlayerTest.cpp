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

namespace {

// A song that arrives while it plays: frames of ScriptedSongDecoder's song.
struct GrowingSong
{
    std::shared_ptr<Pcm> pcm = std::make_shared<Pcm>();
    std::shared_ptr<const Mixer> mix = std::make_shared<Mixer>(pcm, QList<Click>{}, MixVolumes{});

    void decodeTo(qint64 frames)
    {
        QList<qint16> samples;
        for (qint64 f = pcm->frames(); f < frames; ++f)
            samples << SongSample(f, 0) << SongSample(f, 1);
        pcm->append(samples.constData(), samples.size() / 2);
        pcm->publish();
    }
};

// The song frames heard in a stretch of device frames, -1 for silence.
QList<qint64> heardFrames(const QList<qint16> &samples)
{
    QList<qint64> frames;
    for (qsizetype i = 0; i < samples.size(); i += 2) {
        if (samples[i] == 0) {
            frames << -1;
            continue;
        }
        EXPECT_EQ(samples[i + 1], -samples[i]);
        frames << samples[i] - 1; // the song's frames here lie below 20000
    }
    return frames;
}

} // namespace

// Playback that catches up with decoding waits in silence with the position
// held, and goes on from the very next frame: nothing skipped, nothing
// undecoded heard.
TEST(PlayerTest, CatchingUpWithDecodingWaitsSilentlyAndResumesExactly)
{
    constexpr qint64 Margin = Player::SafetyMarginFrames;
    ScriptedSoundOutput output;
    ManualElapsedClock clock;
    Player player(output, clock);
    QSignalSpy waiting(&player, &Player::waitingChanged);
    GrowingSong song;
    const auto songFrames = [](qint64 from, qint64 to) {
        QList<qint64> frames;
        for (qint64 f = from; f < to; ++f)
            frames << f % 20000;
        return frames;
    };

    song.decodeTo(1000);
    player.play(song.mix, 500, 10 * Margin);
    EXPECT_TRUE(player.isWaiting()); // the start is there, its margin not yet
    ASSERT_EQ(waiting.size(), 1);
    EXPECT_EQ(heardFrames(output.pull(300)), QList<qint64>(300, -1));
    output.played = 300;
    EXPECT_EQ(player.position(), 500);
    song.decodeTo(500 + Margin - 1);
    EXPECT_EQ(heardFrames(output.pull(10)), QList<qint64>(10, -1));

    // With the margin there it plays, until it catches up with decoding.
    const qint64 caughtUp = 500 + Margin + 200;
    song.decodeTo(caughtUp);
    QList<qint64> heard = heardFrames(output.pull(Margin));
    heard += heardFrames(output.pull(400));
    EXPECT_EQ(heard, songFrames(500, caughtUp) + QList<qint64>(200, -1));

    // Device frames: 310 silent, then the song, then silence again. The line
    // moves with what is heard and holds where the song ran out.
    output.played = 310 + 100;
    EXPECT_EQ(player.position(), 600);
    output.played = 310 + (caughtUp - 500) + 150;
    player.refresh();
    EXPECT_EQ(player.position(), caughtUp);
    EXPECT_TRUE(player.isWaiting());
    EXPECT_EQ(waiting.last().at(0).toBool(), true);

    // More decoded: it goes on from the next frame, the line with it.
    song.decodeTo(caughtUp + Margin + 1000);
    EXPECT_EQ(heardFrames(output.pull(100)), songFrames(caughtUp, caughtUp + 100));
    output.played = 310 + (caughtUp - 500) + 200 + 40;
    player.refresh();
    EXPECT_EQ(player.position(), caughtUp + 40);
    EXPECT_FALSE(player.isWaiting());
    EXPECT_EQ(waiting.last().at(0).toBool(), false);

    // The song's end needs no margin.
    song.pcm->finish();
    EXPECT_EQ(heardFrames(output.pull(Margin + 900)),
              songFrames(caughtUp + 100, caughtUp + Margin + 1000));
    player.stop();
    EXPECT_FALSE(player.isPlaying());
}

// Without a device the clock runs, held where decoding is.
TEST(PlayerTest, OnTheClockItWaitsForDecodingToo)
{
    constexpr qint64 Margin = Player::SafetyMarginFrames;
    ScriptedSoundOutput output;
    output.deviceThere = false;
    ManualElapsedClock clock;
    Player player(output, clock);
    QSignalSpy waiting(&player, &Player::waitingChanged);
    GrowingSong song;
    song.decodeTo(Margin + 2000);

    player.play(song.mix, 1000, 10 * Margin);
    EXPECT_FALSE(player.isWaiting());
    clock.nanoseconds += 500'000'000; // 22050 frames later: still decoded
    player.refresh();
    EXPECT_EQ(player.position(), 1000 + 22050);
    clock.nanoseconds += 1'000'000'000; // past the decoded end: held there
    player.refresh();
    EXPECT_EQ(player.position(), Margin + 2000);
    EXPECT_TRUE(player.isWaiting());
    clock.nanoseconds += 3'000'000'000;
    player.refresh();
    EXPECT_EQ(player.position(), Margin + 2000);

    song.pcm->finish();
    player.refresh(); // goes on from the frame it held at
    EXPECT_EQ(player.position(), Margin + 2000);
    clock.nanoseconds += 100'000'000;
    player.refresh();
    EXPECT_EQ(player.position(), Margin + 2000 + 4410);
    EXPECT_FALSE(player.isWaiting());
    EXPECT_EQ(waiting.size(), 2);
}

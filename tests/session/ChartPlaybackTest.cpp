#include "session/ChartPlayback.h"
#include "support/Fakes.h"
#include "support/Files.h"

#include "chart/model/ChartDocument.h"

#include <QSignalSpy>
#include <functional>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// Playback of a chart whose song a scripted decoder delivers when told.
class ChartPlaybackTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ChartDocument document;
    ScriptedSoundOutput sound;
    ManualElapsedClock clock;
    ScriptedSongDecoder decoder;
    std::unique_ptr<ChartPlayback> playback;
    QStringList statuses;
    QString songFile;

    void SetUp() override
    {
        ChartHeader header = document.header();
        header.tempo = QStringLiteral("120"); // a bar is 2 s: 88200 frames
        document.setHeader(header);
        document.setLines({QStringLiteral("#001:1000"), QStringLiteral("#004:1000")});
        playback = std::make_unique<ChartPlayback>(document, dir.filePath("VOSKE.INI"), sound,
                                                   clock, decoder);
        QObject::connect(playback.get(), &ChartPlayback::statusChanged,
                         [this](const QString &text) { statuses << text; });
        PlaybackPreferences quiet = playback->preferences();
        quiet.assistTick = false; // the song alone reaches the device
        ASSERT_TRUE(playback->setPreferences(quiet).isOk());
        songFile = dir.filePath("song.ogg");
        WriteBytes(songFile, "scripted");
        ASSERT_TRUE(playback->setSong({songFile, 0}).isOk());
        ASSERT_EQ(decoder.started, QStringList{songFile});
    }

    // The song frame the device hears first in the next pull, or -1 for silence.
    qint64 nextHeard()
    {
        const QList<qint16> samples = sound.pull(1);
        return samples[0] == 0 ? -1 : samples[0] - 1;
    }
};

} // namespace

TEST_F(ChartPlaybackTest, F5PlaysOnceTheStartBarIsDecodedAndTheWaveformFillsIn)
{
    decoder.deliver(2 * 88200); // bars 1 and 2
    ASSERT_TRUE(playback->play(3).isOk());
    EXPECT_TRUE(playback->isPlaying());
    EXPECT_EQ(statuses.last(), QStringLiteral("曲を読み込み中"));
    EXPECT_EQ(nextHeard(), -1); // bar 3 is not there yet
    decoder.deliver(88200 + Player::SafetyMarginFrames);
    EXPECT_EQ(nextHeard(), (2 * 88200) % 20000); // bar 3, after one silent frame
    ASSERT_TRUE(QTest::qWaitFor([&] { return !playback->waveform().isEmpty(); }, 5000));
    EXPECT_LE(playback->waveform().minima.size(), decoder.delivered() / Waveform::FramesPerBucket);

    const qint64 song = decoder.delivered();
    decoder.finish();
    EXPECT_FALSE(playback->isDecoding());
    EXPECT_EQ(playback->waveform().minima.size(),
              (song + Waveform::FramesPerBucket - 1) / Waveform::FramesPerBucket);
}

TEST_F(ChartPlaybackTest, StoppingSeekingAndEditingWhileDecodingAreSafe)
{
    decoder.deliver(1000);
    ASSERT_TRUE(playback->play(1).isOk());
    EXPECT_EQ(nextHeard(), -1);
    playback->stop();
    EXPECT_FALSE(playback->isPlaying());
    EXPECT_EQ(sound.source, nullptr);

    // F5 at another bar starts over from that bar's first decoded frame.
    ASSERT_TRUE(playback->play(2).isOk());
    decoder.deliver(2 * 88200 + Player::SafetyMarginFrames);
    EXPECT_EQ(nextHeard(), 88200 % 20000);
    ASSERT_TRUE(playback->play(1).isOk());
    EXPECT_EQ(nextHeard(), 0);

    // An edit stops playback; decoding goes on and the song plays afterwards.
    document.addLine(QStringLiteral("#002:0100"));
    EXPECT_FALSE(playback->isPlaying());
    EXPECT_TRUE(playback->isDecoding());
    EXPECT_EQ(decoder.cancels, 0);
    decoder.deliver(88200);
    decoder.finish();
    ASSERT_TRUE(playback->play(2).isOk());
    EXPECT_EQ(nextHeard(), 88200 % 20000);
    EXPECT_FALSE(statuses.contains(QStringLiteral("曲を読めません")));
}

TEST_F(ChartPlaybackTest, SongThatFailsAtOnceIsPlayedWithoutWhileAnotherSongStartsOver)
{
    ASSERT_TRUE(playback->play(1).isOk());
    EXPECT_EQ(nextHeard(), -1);
    decoder.fail(QStringLiteral("no decoder"));
    EXPECT_EQ(statuses.last(), QStringLiteral("曲を読めません"));
    // Played again without the song: the metronome, not the held silence.
    EXPECT_TRUE(playback->isPlaying());
    EXPECT_FALSE(playback->isDecoding());
    const QList<qint16> heard = sound.pull(100);
    EXPECT_NE(heard[0], 0);

    // A new song while one is decoding cancels the old decode.
    const QString other = dir.filePath("other.ogg");
    WriteBytes(other, "scripted");
    ASSERT_TRUE(playback->setSong({other, 0}).isOk());
    decoder.deliver(10);
    ASSERT_TRUE(playback->setSong({songFile, 0}).isOk());
    EXPECT_EQ(decoder.cancels, 1);
    EXPECT_EQ(decoder.started, (QStringList{songFile, other, songFile}));
}

TEST_F(ChartPlaybackTest, LoopPassesAndRateChangesAreHeardWithoutAGap)
{
    // The device takes ten milliseconds at a time, about as fast as it plays
    // them (the event loop turns between pulls, so the stretcher's thread
    // works as it would), and says it has played what it took.
    decoder.deliver(10 * SampleRate);
    decoder.finish();
    QList<qint16> heard; // the left channel
    const auto pullUntil = [&](const std::function<bool()> &done) {
        return QTest::qWaitFor([&] {
            const QList<qint16> samples = sound.pull(SampleRate / 100);
            for (qsizetype i = 0; i < samples.size(); i += ChannelCount)
                heard << samples[i];
            sound.played += SampleRate / 100; // since the device started
            playback->player().refresh();
            return done();
        }, 30000);
    };
    // The longest run of silence heard from a frame on: the song is never silent.
    const auto longestSilence = [&](qsizetype from) {
        qint64 longest = 0, run = 0;
        for (qsizetype i = from; i < heard.size(); ++i) {
            run = heard[i] == 0 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    };
    constexpr qint64 MostSilence = SampleRate / 50; // 20 ms

    // Half of bar 1, a second at 120, over and over: each pass goes from the
    // song's last frame of the loop straight to its first.
    int passes = 0;
    QObject::connect(&playback->player(), &Player::looped, [&] { ++passes; });
    ASSERT_TRUE(playback->playLoop(0, RowCount / 2 - 1).isOk());
    ASSERT_TRUE(pullUntil([&] { return passes == 2; }));
    pullUntil([] { return true; }); // the second pass's first frames
    EXPECT_LE(longestSilence(0), MostSilence);
    EXPECT_EQ(heard.front(), SongSample(0, 0));
    int joins = 0;
    for (qsizetype i = 1; i < heard.size(); ++i) {
        const qint16 before = heard[i - 1], now = heard[i];
        if (before == 0 || now == before + 1 || (before == 20000 && now == 1))
            continue;
        ++joins;
        EXPECT_EQ(before, SongSample(SampleRate - 1, 0)) << i;
        EXPECT_EQ(now, SongSample(0, 0)) << i;
    }
    EXPECT_EQ(joins, passes);

    // Slower, slower still, and back: the song goes on through each change
    // and each pass at the new rate.
    for (int percent : {75, 50, 100}) {
        SCOPED_TRACE(percent);
        const qsizetype from = heard.size();
        passes = 0;
        PlaybackPreferences preferences = playback->preferences();
        preferences.ratePercent = percent;
        ASSERT_TRUE(playback->setPreferences(preferences).isOk());
        ASSERT_TRUE(playback->isLooping());
        ASSERT_TRUE(pullUntil([&] { return passes == 2; }));
        EXPECT_LE(longestSilence(from), MostSilence);
    }
}

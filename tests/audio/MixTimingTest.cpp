#include "support/Charts.h"
#include "audio/ChartTiming.h"
#include "audio/ClickSchedule.h"
#include "audio/Mixer.h"
#include "audio/PracticeTrack.h"
#include "audio/WavFile.h"
#include "chart/model/BarLine.h"
#include "support/Fakes.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// The exact frame of a row, worked out in whole numbers: tempo = p / q,
// time = offset / 1000 + row * 15 / tempo, frame = time * 44100 rounded to the
// nearest frame (halves away from zero).
qint64 exactFrame(qint64 p, qint64 q, qint64 offsetMs, qint64 row)
{
    const qint64 numerator = offsetMs * 441 * p + row * 6615000 * q;
    const qint64 denominator = 10 * p;
    const qint64 twice = 2 * numerator;
    return twice >= 0 ? (twice + denominator) / (2 * denominator)
                      : -((-twice + denominator) / (2 * denominator));
}

// Frames at which a sound starts: a non-zero frame after silence. Clicks die
// away within longestClickFrames, so the next one found is a new click.
QList<qint64> onsets(const QList<qint16> &samples, qint64 firstFrame)
{
    QList<qint64> found;
    const qint64 frames = samples.size() / ChannelCount;
    for (qint64 f = 0; f < frames; ++f) {
        if (samples[f * ChannelCount] != 0 || samples[f * ChannelCount + 1] != 0) {
            found << firstFrame + f;
            f += Mixer::longestClickFrames() - 1;
        }
    }
    return found;
}

QList<qint16> renderAll(const Mixer &mix, qint64 first, qint64 end)
{
    QList<qint16> samples((end - first) * ChannelCount);
    mix.render(first, samples.data(), end - first);
    return samples;
}

std::shared_ptr<Pcm> silence(qint64 frames)
{
    return std::make_shared<Pcm>(QList<qint16>(frames * ChannelCount, 0));
}

} // namespace

TEST(ChartTimingTest, RowsFallOnTheFramesTheirTimesGive)
{
    // Worked by hand: a row is 15 / tempo seconds.
    struct Case { const char *tempo; qint32 offset; int bar; int row; qint64 frame; };
    const Case cases[] = {
        {"60", 0, 1, 0, 0},
        {"60", 1000, 2, 0, 5 * 44100},
        {"60", -250, 1, 1, 0},
        {"300", 0, 1, 1, 2205},
        {"137.5", 0, 2, 0, 76975},        // 240 / 137.5 s = 76974.5454...
        {"137.5", 0, 1, 1, 4811},         // 4810.909...
        {"120BPM", 5, 1, 0, 221},         // 220.5 rounds away from zero
        {"120", -5, 1, 0, -221},
        {"137.5", 0, 999, 15, 76892760},  // 15983 rows: exactly 76892760
    };
    for (const Case &c : cases) {
        const Result<ChartTiming> timing = ChartTiming::fromTempoText(c.tempo, c.offset);
        ASSERT_TRUE(timing) << c.tempo;
        EXPECT_EQ(timing->frameAt(ChartTiming::rowIndex(c.bar, c.row)), c.frame)
            << c.tempo << " " << c.offset << " bar " << c.bar << " row " << c.row;
    }
}

TEST(ChartTimingTest, TempoThatIsNotPositiveCannotPlay)
{
    for (const char *tempo : {"0", "-120", "abc", "", "0.0"}) {
        const Result<ChartTiming> timing = ChartTiming::fromTempoText(tempo, 0);
        EXPECT_TRUE(timing.isFailed()) << tempo;
        EXPECT_TRUE(timing.reason().contains(u"テンポ")) << tempo;
        EXPECT_TRUE(timing.reason().contains(QString::fromLatin1(tempo))) << tempo;
    }
}

TEST(ChartTimingTest, RowAtIsTheInverseOfFrameAt)
{
    const ChartTiming timing(137.5, -250);
    for (qint64 row : {0, 1, 17, 15983})
        EXPECT_NEAR(timing.rowAt(double(timing.frameAt(row))), double(row), 1e-3) << row;
}

TEST(MixerTest, EveryTickStartsOnItsRowsFrame)
{
    // Rows 0 to 15 all stepped (one row apart), beats, offbeats, a short line
    // and a late bar; a 2P line that a Single chart does not hold.
    const QStringList lines = {"#001:1111111111111111", "#002:10020040", "#003:8000",
                               "#005:0000000000000001", "$004:1000"};
    struct Tempo { const char *text; qint64 p; qint64 q; };
    const Tempo tempos[] = {{"60", 60, 1}, {"137.5", 275, 2}, {"300", 300, 1}};
    const QList<qint64> rows = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                16, 22, 28, 32, 79};
    for (const Tempo &tempo : tempos) {
        for (qint32 offset : {-250, 0, 1000}) {
            const Chart chart = ChartOf(lines, PlayerSingle, tempo.text);
            const ChartTiming timing(tempo.p / double(tempo.q), offset);
            const Mixer mix(silence(44100), ScheduleClicks(chart, timing, true, false, 5), {});
            const qint64 first = timing.frameAt(0) - 1000;
            const qint64 end = timing.frameAt(ChartTiming::rowIndex(6, 0));
            QList<qint64> expected;
            for (qint64 row : rows)
                expected << exactFrame(tempo.p, tempo.q, offset, row);
            EXPECT_EQ(onsets(renderAll(mix, first, end), first), expected)
                << tempo.text << " offset " << offset;
        }
    }
}

TEST(MixerTest, SidesHeldByThePlayerKindTick)
{
    const QStringList lines = {"#001:1000", "$001:0100", "$002:0010", "#002:0010", "#002:1000"};
    struct Case { qint32 player; QList<qint64> rows; };
    const Case cases[] = {
        {0, {0, 24}},         // 1P only; the second line of bar 2 is not used
        {1, {0, 4, 24}},
        {2, {0, 4, 24}},      // rows stepped on both sides tick once
    };
    for (const Case &c : cases)
        EXPECT_EQ(SteppedRows(ChartOf(lines, PlayerKind(c.player), "120")), c.rows) << c.player;
}

TEST(MixerTest, PiecesOfAnySizeGiveTheSameMix)
{
    // A loud song under ticks and metronome: pieces that cut through clicks,
    // the song's stored pieces, clipping at full scale, and the song's end,
    // all as one whole render.
    QList<qint16> samples;
    for (int f = 0; f < 70000; ++f)
        samples << qint16((f * 37) % 65536 - 32768) << qint16(30000);
    const auto song = std::make_shared<Pcm>(samples);
    const ChartTiming timing(300, 10);
    const Chart chart = ChartOf({"#001:1111111111111111", "#002:1"}, PlayerSingle, "300");
    const Mixer mix(song, ScheduleClicks(chart, timing, true, true, 2), {0.8, 1.0});
    const QList<qint16> whole = renderAll(mix, -500, 100000);

    QList<qint16> pieces;
    QRandomGenerator random(16);
    for (qint64 at = -500; at < 100000;) {
        const qint64 count = std::min<qint64>(random.bounded(1, 3000), 100000 - at);
        pieces += renderAll(mix, at, at + count);
        at += count;
    }
    EXPECT_EQ(pieces, whole);
    // Full-scale song plus a tick clips instead of wrapping around.
    const qint64 tick = timing.frameAt(1) + 500;
    EXPECT_EQ(whole[tick * 2 + 1], 32767);
}

TEST(MixerTest, VolumesScaleSongAndClicksApart)
{
    const auto song = std::make_shared<Pcm>(QList<qint16>(2000 * 2, 10000));
    const QList<Click> clicks = {{1000, ClickKind::Step}};
    const QList<qint16> full = renderAll(Mixer(song, clicks, {1.0, 1.0}), 0, 2000);
    const QList<qint16> halfSong = renderAll(Mixer(song, clicks, {0.5, 1.0}), 0, 2000);
    const QList<qint16> mutedClicks = renderAll(Mixer(song, clicks, {1.0, 0.0}), 0, 2000);
    EXPECT_EQ(full[0], 10000);
    EXPECT_EQ(halfSong[0], 5000);
    EXPECT_EQ(halfSong[2000] - 5000, full[2000] - 10000); // the tick as loud as before
    EXPECT_EQ(mutedClicks, song->samples());
}

TEST(PracticeTrackTest, StartsAtTheSongAndEndsAtTheLaterOfSongAndChart)
{
    const Chart chart = ChartOf({"#001:1000", "#002:1000100010001000"}, PlayerSingle, "120");
    struct Case { qint32 offset; qint64 songFrames; qint64 frames; QList<qint64> ticks; };
    const Case cases[] = {
        // A row is 5512.5 frames; bar 2 ends at 4 s + offset; the song is 1 s or 10 s long.
        {0, 44100, 176400, {0, 88200, 110250, 132300, 154350}},
        {1000, 441000, 441000, {44100, 132300, 154350, 176400, 198450}},
        // Bar 1 starts before the song: its row is left out.
        {-250, 44100, 165375, {77175, 99225, 121275, 143325}},
    };
    for (const Case &c : cases) {
        const Result<PracticeTrack> track =
            MakePracticeTrack(chart, silence(c.songFrames), c.offset, true, {});
        ASSERT_TRUE(track) << track.reason().toStdString();
        EXPECT_EQ(track->frames, c.frames) << c.offset;
        EXPECT_EQ(onsets(renderAll(*track->mix, 0, track->frames), 0), c.ticks) << c.offset;
    }
}

TEST(PracticeTrackTest, WithoutASongAMetronomeMarksEveryBeatFromBar1)
{
    // The offset belongs to a song; without one, frame 0 is the start of bar 1.
    const Chart chart = ChartOf({"#002:0100"}, PlayerSingle, "300");
    const Result<PracticeTrack> track = MakePracticeTrack(chart, nullptr, 1000, false, {});
    ASSERT_TRUE(track);
    EXPECT_EQ(track->frames, 2 * 35280);
    QList<ClickKind> kinds;
    QList<qint64> frames;
    for (const Click &click : track->mix->clicks()) {
        kinds << click.kind;
        frames << click.frame;
    }
    EXPECT_EQ(frames, QList<qint64>({0, 8820, 17640, 26460, 35280, 44100, 52920, 61740}));
    EXPECT_EQ(kinds.count(ClickKind::Downbeat), 2);
    EXPECT_EQ(kinds.count(ClickKind::Step), 0);
    EXPECT_EQ(onsets(renderAll(*track->mix, 0, track->frames), 0), frames);

    // With ticks, the step and the beat under it both sound from that frame.
    const Result<PracticeTrack> ticked = MakePracticeTrack(chart, nullptr, 0, true, {});
    ASSERT_TRUE(ticked);
    EXPECT_EQ(ticked->mix->clicks().size(), 9);
}

TEST(PracticeTrackTest, UnplayableTempoIsRefusedWithTheReason)
{
    const Result<PracticeTrack> track =
        MakePracticeTrack(ChartOf({"#001:1"}, PlayerSingle, "0"), nullptr, 0, true, {});
    EXPECT_TRUE(track.isFailed());
    EXPECT_EQ(track.reason(), ChartTiming::fromTempoText("0", 0).reason());
    EXPECT_FALSE(track.reason().isEmpty());
}

// Written while the song is decoded, the track is the one rendered from the
// whole song at once, sample for sample; a song that fails leaves the old file.
TEST(PracticeTrackTest, StreamedTrackIsTheWholeSongsTrackAndFailureKeepsTheOldFile)
{
    QTemporaryDir dir;
    const Chart chart = ChartOf({"#001:1000", "#002:1010101010101010", "#005:1"}, PlayerSingle, "137.5");
    struct Case { qint32 offset; qint64 songFrames; bool ticks; MixVolumes volumes; };
    const Case cases[] = {
        {0, 3 * Pcm::FramesPerPiece + 17, true, {}},      // the song ends before the chart
        {-250, 40 * 44100 + 5, true, {0.7, 0.4}},         // after it, bar 1 cut off
        {1234, 20000, false, {}},                         // shorter than a piece
        {0, 0, true, {}},                                 // a song with no frames
    };
    for (const Case &c : cases) {
        QList<qint16> samples;
        for (qint64 f = 0; f < c.songFrames; ++f)
            samples << SongSample(f, 0) << SongSample(f, 1);
        const Result<PracticeTrack> whole = MakePracticeTrack(
            chart, std::make_shared<Pcm>(samples), c.offset, c.ticks, c.volumes);
        ASSERT_TRUE(whole) << whole.reason().toStdString();
        ASSERT_TRUE(WriteWavFile(dir.filePath("whole.wav"), *whole->mix, 0, whole->frames));

        ScriptedSongStream song;
        song.length = c.songFrames;
        const Result<void> streamed = WritePracticeTrack(dir.filePath("streamed.wav"), chart,
                                                         &song, c.offset, c.ticks, c.volumes);
        EXPECT_TRUE(streamed) << streamed.reason().toStdString();
        EXPECT_EQ(ReadBytes(dir.filePath("streamed.wav")), ReadBytes(dir.filePath("whole.wav")))
            << c.offset << " " << c.songFrames;
    }

    const QByteArray before = ReadBytes(dir.filePath("streamed.wav"));
    ScriptedSongStream broken;
    broken.length = 10 * Pcm::FramesPerPiece;
    broken.failAfter = 5 * Pcm::FramesPerPiece;
    const Result<void> failure =
        WritePracticeTrack(dir.filePath("streamed.wav"), chart, &broken, 0, true, {});
    ASSERT_TRUE(failure.isFailed());
    EXPECT_EQ(failure.reason(), QStringLiteral("broken"));
    EXPECT_EQ(broken.error(), QStringLiteral("broken")); // the song keeps its own failure
    EXPECT_EQ(ReadBytes(dir.filePath("streamed.wav")), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary file left
}

#include "audio/TimeStretch.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>

#include <cmath>
#include <thread>

using namespace Voske;

namespace {

// How far from its slowed time a sound may come out: Rubber Band's own
// alignment (its offline mode's too) brings a sound up to about 8 ms early at
// half speed, less at higher rates; a start delay not made up for would be
// off by over 40 ms.
constexpr double AlignmentFrames = SampleRate / 100.0;

// Song frames at which a short burst of a 3 kHz tone starts, in silence.
const QList<qint64> BurstFrames = {11025, 50000, 80001};
constexpr qint64 BurstLength = 300;

QList<qint16> burstSong(qint64 frames)
{
    QList<qint16> samples(frames * ChannelCount, 0);
    for (qint64 start : BurstFrames) {
        for (qint64 i = 0; i < BurstLength; ++i) {
            const auto v = qint16(20000 * std::sin(2 * M_PI * 3000.0 * double(i) / SampleRate));
            samples[(start + i) * 2] = samples[(start + i) * 2 + 1] = v;
        }
    }
    return samples;
}

// Frames where a sound rises clearly out of silence (the stretcher smears a
// burst a little, so a faint edge does not count).
QList<qint64> burstsIn(const QList<qint16> &samples, qint64 firstFrame = 0)
{
    QList<qint64> found;
    qint64 quietSince = 0;
    for (qint64 f = 0; f < samples.size() / ChannelCount; ++f) {
        if (std::abs(samples[f * 2]) < 2000)
            continue;
        if (f - quietSince > 4000)
            found << firstFrame + f;
        quietSince = f;
    }
    return found;
}

QList<qint16> toneSong(qint64 frames)
{
    QList<qint16> samples(frames * ChannelCount);
    for (qint64 f = 0; f < frames; ++f)
        samples[f * 2] = samples[f * 2 + 1] =
            qint16(10000 * std::sin(2 * M_PI * 440.0 * double(f) / SampleRate));
    return samples;
}

QList<qint16> stretch(const QList<qint16> &song, double rate, qint64 piece = 4096)
{
    Pcm out;
    TimeStretcher stretcher(rate, out);
    for (qint64 at = 0; at < song.size() / ChannelCount; at += piece) {
        const qint64 n = std::min(piece, song.size() / ChannelCount - at);
        stretcher.process(song.constData() + at * ChannelCount, n);
    }
    stretcher.finish();
    EXPECT_TRUE(out.isComplete());
    return out.samples();
}

// Waits, without a fixed sleep, until a condition holds or ten seconds pass.
template<typename Condition>
bool eventually(Condition condition)
{
    const QDeadlineTimer deadline(10000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::yieldCurrentThread();
    }
    return true;
}

} // namespace

// The song's frame f comes out at f / rate, and the whole song is exactly its
// length divided by the rate, whatever the pieces it is given in.
TEST(TimeStretcherTest, PlacesTheSongAtItsSlowedTimeAndLength)
{
    const qint64 length = 2 * SampleRate + 3;
    const QList<qint16> song = burstSong(length);
    struct Case { double rate; qint64 piece; };
    for (const Case c : {Case{0.5, 4096}, Case{0.75, 1000}, Case{0.75, 44100}, Case{0.9, 777}}) {
        const QList<qint16> out = stretch(song, c.rate, c.piece);
        EXPECT_EQ(out.size() / ChannelCount, std::llround(length / c.rate)) << c.rate;
        const QList<qint64> bursts = burstsIn(out);
        ASSERT_EQ(bursts.size(), BurstFrames.size()) << c.rate << " " << c.piece;
        for (qsizetype i = 0; i < bursts.size(); ++i)
            EXPECT_NEAR(double(bursts[i]), BurstFrames[i] / c.rate, AlignmentFrames) << c.rate;
    }
    EXPECT_EQ(stretch(song, 0.75, 1000), stretch(song, 0.75, 44100));
}

// A tone keeps its pitch, which resampling would lower; silence stays silence
// to the last bit, so that ticks on a silent song are all that sounds.
TEST(TimeStretcherTest, KeepsThePitchAndTheSilence)
{
    const qint64 length = SampleRate;
    const QList<qint16> tone = toneSong(length);
    for (double rate : {0.5, 0.75}) {
        const QList<qint16> out = stretch(tone, rate);
        // Rising zero crossings over the middle second of the output.
        const qint64 from = qint64(0.25 / rate * SampleRate);
        qint64 crossings = 0;
        for (qint64 f = from; f < from + SampleRate / 2; ++f)
            crossings += out[f * 2] < 0 && out[(f + 1) * 2] >= 0;
        EXPECT_NEAR(double(crossings), 220.0, 3.0) << rate;

        const QList<qint16> silence = stretch(QList<qint16>(length * ChannelCount, 0), rate);
        EXPECT_EQ(silence.size() / ChannelCount, std::llround(length / rate));
        EXPECT_TRUE(std::all_of(silence.begin(), silence.end(), [](qint16 s) { return s == 0; }))
            << rate;
    }
}

// Playback's stretched song starts at the play frame, silent before it, and
// follows a song that is still decoding to its end.
TEST(StretchedSongTest, StretchesFromThePlayFrameWhileTheSongDecodes)
{
    const qint64 length = 2 * SampleRate + 3;
    const QList<qint16> samples = burstSong(length);
    auto song = std::make_shared<Pcm>();
    const double rate = 0.5;
    const qint64 from = 40000; // song frame 20000: after the first burst
    StretchedSong stretched(song, rate, from);
    std::thread decoder([&] {
        for (qint64 at = 0; at < length; at += 5000)
            song->append(samples.constData() + at * 2, std::min<qint64>(5000, length - at));
        song->finish();
    });
    ASSERT_TRUE(eventually([&] { return stretched.pcm()->isComplete(); }));
    decoder.join();
    const QList<qint16> out = stretched.pcm()->samples();
    EXPECT_EQ(out.size() / ChannelCount, from + std::llround((length - from * rate) / rate));
    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + from * ChannelCount,
                            [](qint16 s) { return s == 0; }));
    const QList<qint64> bursts = burstsIn(out);
    ASSERT_EQ(bursts.size(), 2);
    EXPECT_NEAR(double(bursts[0]), BurstFrames[1] / rate, AlignmentFrames);
    EXPECT_NEAR(double(bursts[1]), BurstFrames[2] / rate, AlignmentFrames);
}

// It keeps only a few seconds ahead of the play position, and frees what has
// been played.
TEST(StretchedSongTest, StaysAFewSecondsAheadOfPlaybackAndFreesWhatWasPlayed)
{
    const double rate = 0.5;
    const auto song = std::make_shared<Pcm>(toneSong(8 * SampleRate));
    StretchedSong stretched(song, rate, 0);
    const std::shared_ptr<const Pcm> out = stretched.pcm();
    ASSERT_TRUE(eventually([&] { return out->frames() >= StretchedSong::AheadFrames; }));
    // It stops there: past the mark by at most what one piece of song makes.
    EXPECT_LT(out->frames(), StretchedSong::AheadFrames + 2 * 4096 / rate + Pcm::FramesPerStep);
    EXPECT_FALSE(out->isComplete());

    stretched.setPlayPosition(10 * SampleRate);
    ASSERT_TRUE(eventually([&] { return out->isComplete(); }));
    EXPECT_EQ(out->frames(), 16 * SampleRate);
    QList<qint16> start(100 * ChannelCount, -1);
    out->read(0, start.data(), 100);
    EXPECT_TRUE(std::all_of(start.begin(), start.end(), [](qint16 s) { return s == 0; }));
    QList<qint16> last(100 * ChannelCount, 0);
    out->read(15 * SampleRate, last.data(), 100);
    EXPECT_TRUE(std::any_of(last.begin(), last.end(), [](qint16 s) { return s != 0; }));
}

/*
 * Checks Waveform's per-bucket minima and maxima, read back through peak over any frame range.
 * Extending a Waveform piece by piece from a Pcm that is still growing must end in the same
 * outline that fromPcm gives for the whole song.
 */
#include "audio/Waveform.h"

#include <gtest/gtest.h>

using namespace Voske;

TEST(WaveformTest, PeaksCoverBothChannelsOfTheirFrames)
{
    QList<qint16> samples(1000 * 2);
    // With 128-frame buckets, frame 10 falls in bucket 0, frame 300 in bucket 2 (frames 256 to
    // 383) and frame 999 in bucket 7, which holds only 104 frames.
    samples[2 * 10] = 500;      // left, bucket 0
    samples[2 * 300 + 1] = -700; // right, bucket 2
    samples[2 * 999] = 9;        // last, partial bucket
    const Waveform waveform = Waveform::fromPcm(Pcm(samples));
    ASSERT_EQ(waveform.minima.size(), 8);
    EXPECT_EQ(waveform.peak(0, 128), std::make_pair(qint16(0), qint16(500)));
    EXPECT_EQ(waveform.peak(0, 1000), std::make_pair(qint16(-700), qint16(500)));
    EXPECT_EQ(waveform.peak(256, 384), std::make_pair(qint16(-700), qint16(0)));
    // A range running past the end is cut at the last bucket. Ranges wholly before 0 or past the
    // song give (0, 0).
    EXPECT_EQ(waveform.peak(990, 5000), std::make_pair(qint16(0), qint16(9)));
    EXPECT_EQ(waveform.peak(-500, -1), std::make_pair(qint16(0), qint16(0)));
    EXPECT_EQ(waveform.peak(2000, 3000), std::make_pair(qint16(0), qint16(0)));
}

// The outline made while the song arrives in pieces is the one made at the end.
TEST(WaveformTest, GrowsWithTheDecodedPiecesToTheWholeSongsOutline)
{
    QList<qint16> samples;
    for (int f = 0; f < 3 * Pcm::FramesPerPiece + 1000; ++f)
        samples << qint16((f * 7919) % 20000 - 10000) << qint16(f % 301);
    Pcm growing;
    Waveform waveform;
    qint64 at = 0;
    // One piece is smaller than a bucket. The last piece asks for more than remains, and the min
    // cuts it to the frames left.
    for (qint64 piece : {5000, 40000, 1, 30000, 100000}) {
        const qint64 frames = std::min<qint64>(piece, samples.size() / 2 - at);
        growing.append(samples.constData() + at * 2, frames);
        at += frames;
        waveform.extend(growing);
        // Only whole published buckets: a partial one would change later.
        EXPECT_EQ(waveform.minima.size(), growing.frames() / Waveform::FramesPerBucket);
    }
    // extend gives false when the Pcm holds nothing new for it. After finish, the last partial
    // bucket becomes final and extend gives true.
    EXPECT_FALSE(waveform.extend(growing));
    growing.finish();
    EXPECT_TRUE(waveform.extend(growing));
    const Waveform whole = Waveform::fromPcm(Pcm(samples));
    EXPECT_EQ(waveform.minima, whole.minima);
    EXPECT_EQ(waveform.maxima, whole.maxima);
}

#include "audio/Waveform.h"

#include <gtest/gtest.h>

using namespace Voske;

TEST(WaveformTest, PeaksCoverBothChannelsOfTheirFrames)
{
    Pcm pcm;
    pcm.samples.resize(1000 * 2);
    pcm.samples[2 * 10] = 500;      // left, bucket 0
    pcm.samples[2 * 300 + 1] = -700; // right, bucket 2
    pcm.samples[2 * 999] = 9;        // last, partial bucket
    const Waveform waveform = Waveform::fromPcm(pcm);
    ASSERT_EQ(waveform.minima.size(), 8);
    EXPECT_EQ(waveform.peak(0, 128), std::make_pair(qint16(0), qint16(500)));
    EXPECT_EQ(waveform.peak(0, 1000), std::make_pair(qint16(-700), qint16(500)));
    EXPECT_EQ(waveform.peak(256, 384), std::make_pair(qint16(-700), qint16(0)));
    EXPECT_EQ(waveform.peak(990, 5000), std::make_pair(qint16(0), qint16(9)));
    EXPECT_EQ(waveform.peak(-500, -1), std::make_pair(qint16(0), qint16(0)));
    EXPECT_EQ(waveform.peak(2000, 3000), std::make_pair(qint16(0), qint16(0)));
}

/*
 * Builds and queries a per-bucket min/max outline of a song. extend reads only the frames past the
 * buckets already made and stores each new bucket's extremes. peak merges the buckets that a frame
 * range touches.
 */
#include "audio/Waveform.h"

#include <algorithm>

namespace Voske {

Waveform Waveform::fromPcm(const Pcm &pcm)
{
    Waveform waveform;
    waveform.extend(pcm);
    return waveform;
}

bool Waveform::extend(const Pcm &pcm)
{
    const qint64 frames = pcm.frames();
    // While decoding, only whole buckets are counted; once the song is complete, the partial last
    // one counts too. For example, 300 frames give 2 buckets while incomplete, and 3 once
    // complete, the third covering 44 frames.
    const qint64 buckets = pcm.isComplete() ? (frames + FramesPerBucket - 1) / FramesPerBucket
                                            : frames / FramesPerBucket;
    const qint64 first = minima.size();
    if (buckets <= first)
        return false;
    const qint64 firstFrame = first * FramesPerBucket;
    const qint64 count = std::min(frames, buckets * FramesPerBucket) - firstFrame;
    QList<qint16> samples(count * ChannelCount);
    pcm.read(firstFrame, samples.data(), count);
    minima.resize(buckets);
    maxima.resize(buckets);
    const qint64 samplesPerBucket = FramesPerBucket * ChannelCount;
    for (qint64 b = first; b < buckets; ++b) {
        const auto from = samples.cbegin() + (b - first) * samplesPerBucket;
        // This clamp is for the short last bucket, which only exists when the song is complete.
        const auto to = samples.cbegin() + std::min(samples.size(), (b - first + 1) * samplesPerBucket);
        const auto [low, high] = std::minmax_element(from, to);
        minima[b] = *low;
        maxima[b] = *high;
    }
    return true;
}

std::pair<qint16, qint16> Waveform::peak(qint64 fromFrame, qint64 toFrame) const
{
    const qint64 first = std::max<qint64>(fromFrame / FramesPerBucket, 0);
    // toFrame is exclusive, so its last frame is toFrame - 1. The end is clamped to the buckets
    // made so far.
    const qint64 last = std::min<qint64>((toFrame - 1) / FramesPerBucket, minima.size() - 1);
    if (toFrame <= 0 || first > last)
        return {0, 0};
    // Starting at 0 makes low never above 0 and high never below 0, so the outline always reaches
    // the centre line.
    qint16 low = 0;
    qint16 high = 0;
    for (qint64 b = first; b <= last; ++b) {
        low = std::min(low, minima[b]);
        high = std::max(high, maxima[b]);
    }
    return {low, high};
}

} // namespace Voske

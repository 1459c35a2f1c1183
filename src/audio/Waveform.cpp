#include "audio/Waveform.h"

#include <algorithm>

namespace Voske {

Waveform Waveform::fromPcm(const Pcm &pcm)
{
    Waveform waveform;
    const qint64 buckets = (pcm.frames() + FramesPerBucket - 1) / FramesPerBucket;
    waveform.minima.resize(buckets);
    waveform.maxima.resize(buckets);
    const qint64 samples = pcm.samples.size();
    const qint64 samplesPerBucket = FramesPerBucket * ChannelCount;
    for (qint64 b = 0; b < buckets; ++b) {
        const auto first = pcm.samples.begin() + b * samplesPerBucket;
        const auto last = pcm.samples.begin() + std::min(samples, (b + 1) * samplesPerBucket);
        const auto [low, high] = std::minmax_element(first, last);
        waveform.minima[b] = *low;
        waveform.maxima[b] = *high;
    }
    return waveform;
}

std::pair<qint16, qint16> Waveform::peak(qint64 fromFrame, qint64 toFrame) const
{
    const qint64 first = std::max<qint64>(fromFrame / FramesPerBucket, 0);
    const qint64 last = std::min<qint64>((toFrame - 1) / FramesPerBucket, minima.size() - 1);
    if (toFrame <= 0 || first > last)
        return {0, 0};
    qint16 low = 0;
    qint16 high = 0;
    for (qint64 b = first; b <= last; ++b) {
        low = std::min(low, minima[b]);
        high = std::max(high, maxima[b]);
    }
    return {low, high};
}

} // namespace Voske

#pragma once

#include "audio/Mixer.h"

#include <QList>

namespace Voske {

// The outline of a song for drawing: the lowest and highest sample (both
// channels together) of every bucket of frames, made as the song is decoded
// so that drawing at any scale reads a few buckets per pixel.
struct Waveform
{
    static constexpr qint64 FramesPerBucket = 128;

    QList<qint16> minima;
    QList<qint16> maxima;

    static Waveform fromPcm(const Pcm &pcm);
    // Adds the buckets of frames decoded since the last call (a partial last
    // bucket only once the song is complete). True when buckets were added.
    bool extend(const Pcm &pcm);
    bool isEmpty() const { return minima.isEmpty(); }

    // Lowest and highest sample of frames [fromFrame, toFrame) to the nearest
    // bucket; {0, 0} outside the song.
    std::pair<qint16, qint16> peak(qint64 fromFrame, qint64 toFrame) const;
};

} // namespace Voske

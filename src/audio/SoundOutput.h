#pragma once

#include "base/Result.h"

#include <QString>
#include <QtGlobal>

namespace Voske {

// Where a sound stream takes its frames from (44.1 kHz, 16-bit, stereo).
class FrameSource
{
public:
    virtual ~FrameSource() = default;
    // Fills out with up to maxFrames frames; 0 when the stream has ended.
    virtual qint64 readFrames(qint16 *out, qint64 maxFrames) = 0;
};

// The sound device, as one stream that pulls its frames from a source. The
// editor gets the Qt implementation; tests script it.
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;
    // Starts playing the source; fails, with the reason, when there is no
    // device that can play it.
    virtual Result<void> start(FrameSource *source) = 0;
    virtual void stop() = 0;
    // The frames the device has played since start.
    virtual qint64 playedFrames() const = 0;
};

// A steady clock for playing without sound.
class ElapsedClock
{
public:
    virtual ~ElapsedClock() = default;
    virtual qint64 elapsedNanoseconds() const = 0;
    // The clock's reading at the moment the windowing system stamped an input
    // event with (milliseconds of the system's monotonic clock).
    virtual qint64 nanosecondsAtEvent(quint64 eventTimestampMs) const = 0;
};

} // namespace Voske

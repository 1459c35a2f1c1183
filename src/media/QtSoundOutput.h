#pragma once

#include "audio/ChartTiming.h"
#include "audio/SoundOutput.h"

#include <QElapsedTimer>
#include <QIODevice>

#include <memory>

class QAudioSink;

namespace Voske {

// The system's default sound device through one Qt audio stream.
class QtSoundOutput final : public SoundOutput
{
public:
    QtSoundOutput();
    ~QtSoundOutput() override;

    Result<void> start(FrameSource *source) override;
    void stop() override;
    qint64 playedFrames() const override;

private:
    class SourceDevice;
    std::unique_ptr<SourceDevice> m_device;
    std::unique_ptr<QAudioSink> m_sink;
};

// The monotonic system clock.
class SystemElapsedClock final : public ElapsedClock
{
public:
    SystemElapsedClock() { m_timer.start(); }
    qint64 elapsedNanoseconds() const override { return m_timer.nsecsElapsed(); }
    // The timer runs on the monotonic clock, as X and Wayland stamp events.
    qint64 nanosecondsAtEvent(quint64 eventTimestampMs) const override
    {
        return (qint64(eventTimestampMs) - m_timer.msecsSinceReference()) * 1000000;
    }

private:
    QElapsedTimer m_timer;
};

} // namespace Voske

#include "audio/TimeStretch.h"

#include <rubberband/RubberBandStretcher.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>

namespace Voske {

namespace {

using RubberBand::RubberBandStretcher;

// Frames handed to the stretcher, or taken from it, at once.
constexpr qint64 BlockFrames = 4096;

// The finer engine keeps music's transients and tones clean; the channels
// are stretched together so that the stereo image stays where it was. Real
// time mode stretches a stream piece by piece, never holding the whole song.
constexpr RubberBandStretcher::Options StretchOptions =
    RubberBandStretcher::OptionProcessRealTime | RubberBandStretcher::OptionEngineFiner
    | RubberBandStretcher::OptionChannelsTogether;

qint16 toSample(float value)
{
    return qint16(std::clamp(std::lround(double(value) * 32768.0), -32768L, 32767L));
}

} // namespace

TimeStretcher::TimeStretcher(double rate, Pcm &out)
    : m_stretcher(std::make_unique<RubberBandStretcher>(SampleRate, ChannelCount, StretchOptions,
                                                        1.0 / rate, 1.0))
    , m_out(out)
    , m_rate(rate)
    , m_left(BlockFrames)
    , m_right(BlockFrames)
    , m_interleaved(BlockFrames * ChannelCount)
{
    m_stretcher->setMaxProcessSize(BlockFrames);
    // Silence before the song and the stretcher's delay dropped from its
    // output put the song's first frame at the output's first frame.
    const std::vector<qint16> pad(size_t(m_stretcher->getPreferredStartPad()) * ChannelCount, 0);
    feed(pad.data(), qint64(pad.size()) / ChannelCount, false);
    m_delayLeft = qint64(m_stretcher->getStartDelay());
}

TimeStretcher::~TimeStretcher() = default;

void TimeStretcher::process(const qint16 *samples, qint64 frames)
{
    m_songFrames += frames;
    feed(samples, frames, false);
}

void TimeStretcher::finish()
{
    feed(nullptr, 0, true);
    const qint64 length = std::llround(double(m_songFrames) / m_rate);
    drain(length);
    if (m_written < length) {
        const std::vector<qint16> silence(size_t(length - m_written) * ChannelCount, 0);
        m_out.append(silence.data(), length - m_written);
        m_written = length;
    }
    m_out.finish();
}

void TimeStretcher::feed(const qint16 *samples, qint64 frames, bool last)
{
    float *channels[] = {m_left.data(), m_right.data()};
    qint64 done = 0;
    do {
        const qint64 n = std::min(frames - done, BlockFrames);
        for (qint64 i = 0; i < n; ++i) {
            m_left[i] = float(samples[(done + i) * 2]) / 32768.0f;
            m_right[i] = float(samples[(done + i) * 2 + 1]) / 32768.0f;
        }
        done += n;
        m_stretcher->process(channels, size_t(n), last && done == frames);
        // Taken out after every block, so that the stretcher's buffers never grow.
        drain(std::numeric_limits<qint64>::max());
    } while (done < frames);
}

void TimeStretcher::drain(qint64 limit)
{
    float *const channels[] = {m_left.data(), m_right.data()};
    for (int available; (available = m_stretcher->available()) > 0;) {
        const qint64 got = qint64(
            m_stretcher->retrieve(channels, size_t(std::min<qint64>(available, BlockFrames))));
        const qint64 skip = std::min(m_delayLeft, got);
        m_delayLeft -= skip;
        const qint64 keep = std::clamp<qint64>(limit - m_written, 0, got - skip);
        for (qint64 i = 0; i < keep; ++i) {
            m_interleaved[i * 2] = toSample(m_left[skip + i]);
            m_interleaved[i * 2 + 1] = toSample(m_right[skip + i]);
        }
        m_out.append(m_interleaved.data(), keep);
        m_written += keep;
        if (got == 0)
            break;
    }
}

StretchedSong::StretchedSong(std::shared_ptr<const Pcm> song, double rate, qint64 fromFrame)
    : m_song(std::move(song))
    , m_rate(rate)
    , m_out(std::make_shared<Pcm>())
    , m_playPosition(fromFrame)
{
    m_worker = std::thread(&StretchedSong::run, this, fromFrame);
}

StretchedSong::~StretchedSong()
{
    {
        const std::lock_guard lock(m_mutex);
        m_cancelled = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

void StretchedSong::setPlayPosition(qint64 frame)
{
    {
        const std::lock_guard lock(m_mutex);
        m_playPosition = frame;
    }
    m_wake.notify_all();
}

void StretchedSong::run(qint64 fromFrame)
{
    // What the stretching throws (memory) ends the slowed song where it got
    // to, not the program.
    try {
        stretch(fromFrame);
    } catch (const std::exception &) {
    }
    // Cancelled, done or failed: readers see the end of what was made.
    m_out->finish();
}

void StretchedSong::stretch(qint64 fromFrame)
{
    fromFrame = std::max<qint64>(fromFrame, 0);
    m_out->startAt(fromFrame);
    TimeStretcher stretcher(m_rate, *m_out);
    qint64 songFrame = std::llround(double(fromFrame) * m_rate);
    std::vector<qint16> block(BlockFrames * ChannelCount);
    for (;;) {
        qint64 position = 0;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] {
                return m_cancelled || m_out->frames() - m_playPosition < AheadFrames;
            });
            if (m_cancelled)
                break;
            position = m_playPosition;
        }
        // What has been played is not needed again; the device may still be
        // given a little behind the position, so a second of it is kept.
        m_out->discardBefore(std::min(position - SampleRate, m_out->frames()));
        const bool complete = m_song->isComplete();
        const qint64 got = m_song->read(songFrame, block.data(), BlockFrames);
        if (got > 0) {
            stretcher.process(block.data(), got);
            songFrame += got;
        } else if (complete) {
            stretcher.finish();
            break;
        } else {
            // The song is not decoded this far yet: look again shortly.
            std::unique_lock lock(m_mutex);
            m_wake.wait_for(lock, std::chrono::milliseconds(10), [&] { return m_cancelled; });
        }
    }
}

} // namespace Voske

#include "audio/Player.h"

#include <algorithm>

namespace Voske {

namespace {

// About one screen frame.
constexpr int RefreshMs = 16;

} // namespace

Player::Player(SoundOutput &output, const ElapsedClock &clock, QObject *parent)
    : QObject(parent), m_output(output), m_clock(clock)
{
    m_frameTimer.setInterval(RefreshMs);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, &Player::refresh);
}

Player::~Player()
{
    if (m_withSound)
        m_output.stop();
}

void Player::play(std::shared_ptr<const Mixer> mix, qint64 startFrame, qint64 endFrame)
{
    stop();
    m_mix = std::move(mix);
    m_startFrame = startFrame;
    m_endFrame = endFrame;
    m_nextFrame = startFrame;
    m_deviceFrames = 0;
    m_gaps.clear();
    m_clockHeldAt = -1;
    m_playing = true;
    // Until the start is decoded the device is given silence, with the
    // position held at the start frame.
    m_deviceWaiting = !readyFrom(startFrame);
    if (m_deviceWaiting)
        m_gaps.append({0, startFrame, 0});
    const Result<void> started = m_output.start(this);
    m_withSound = started.isOk();
    m_startNanoseconds = m_clock.elapsedNanoseconds();
    if (!m_withSound) {
        if (m_deviceWaiting)
            m_clockHeldAt = startFrame;
        Q_EMIT soundUnavailable(started.reason());
    }
    m_frameTimer.start();
    m_anchorNanoseconds = m_startNanoseconds;
    m_anchorFrame = m_startFrame;
    Q_EMIT positionChanged(m_startFrame);
    m_reportedWaiting = isWaiting();
    if (m_reportedWaiting)
        Q_EMIT waitingChanged(true);
}

void Player::stop()
{
    if (!m_playing)
        return;
    m_frameTimer.stop();
    if (m_withSound)
        m_output.stop();
    m_playing = false;
    m_withSound = false;
    m_mix.reset();
    if (std::exchange(m_reportedWaiting, false))
        Q_EMIT waitingChanged(false);
    Q_EMIT stopped();
}

void Player::replaceMix(std::shared_ptr<const Mixer> mix, qint64 endFrame)
{
    if (!m_playing)
        return;
    // The device asks for its frames on this thread: the next frames it
    // takes come from the new mix.
    m_mix = std::move(mix);
    m_endFrame = std::max(endFrame, m_startFrame);
}

bool Player::readyFrom(qint64 frame) const
{
    const qint64 ready = m_mix->readyFrames();
    return ready >= m_endFrame || ready - frame >= SafetyMarginFrames;
}

bool Player::isWaiting() const
{
    if (!m_playing)
        return false;
    if (m_withSound)
        return m_deviceWaiting;
    return m_clockHeldAt >= 0;
}

qint64 Player::clockPosition() const
{
    if (m_clockHeldAt >= 0)
        return m_clockHeldAt;
    const qint64 elapsed = m_clock.elapsedNanoseconds() - m_startNanoseconds;
    return m_startFrame + elapsed * SampleRate / 1000000000;
}

double Player::frameAtTime(qint64 nanoseconds) const
{
    return double(m_anchorFrame) + double(nanoseconds - m_anchorNanoseconds) * SampleRate / 1e9;
}

double Player::frameAtEvent(quint64 eventTimestampMs) const
{
    const qint64 now = m_clock.elapsedNanoseconds();
    qint64 at = m_clock.nanosecondsAtEvent(eventTimestampMs);
    if (at > now || now - at > 2'000'000'000)
        at = now;
    return frameAtTime(at);
}

qint64 Player::position() const
{
    if (!m_playing)
        return m_startFrame;
    if (!m_withSound)
        return clockPosition();
    // The device frame that sounds, less the silence played before it; inside
    // a stretch of silence, the frame playback waits at.
    const qint64 played = m_output.playedFrames();
    qint64 silence = 0;
    for (const Gap &gap : m_gaps) {
        if (gap.deviceFrame >= played)
            break;
        if (played < gap.deviceFrame + gap.frames || (m_deviceWaiting && &gap == &m_gaps.last()))
            return gap.mixFrame;
        silence += gap.frames;
    }
    return m_startFrame + played - silence;
}

void Player::refresh()
{
    if (!m_playing)
        return;
    if (!m_withSound) {
        // On the clock: hold where decoding is, go on from there once ready.
        if (m_clockHeldAt >= 0) {
            if (readyFrom(m_clockHeldAt)) {
                // Rounded up, so that the position goes on from the held frame.
                m_startNanoseconds = m_clock.elapsedNanoseconds()
                    - ((m_clockHeldAt - m_startFrame) * 1000000000 + SampleRate - 1) / SampleRate;
                m_clockHeldAt = -1;
            }
        } else {
            const qint64 ready = m_mix->readyFrames();
            if (clockPosition() > ready && ready < m_endFrame)
                m_clockHeldAt = std::max(ready, m_startFrame);
        }
    }
    if (const bool waiting = isWaiting(); waiting != m_reportedWaiting) {
        m_reportedWaiting = waiting;
        Q_EMIT waitingChanged(waiting);
    }
    const qint64 frame = position();
    m_anchorNanoseconds = m_clock.elapsedNanoseconds();
    m_anchorFrame = frame;
    if (frame >= m_endFrame) {
        Q_EMIT positionChanged(m_endFrame);
        stop();
        return;
    }
    Q_EMIT positionChanged(frame);
}

qint64 Player::readFrames(qint16 *out, qint64 maxFrames)
{
    if (!m_mix || maxFrames <= 0)
        return 0;
    if (m_deviceWaiting && readyFrom(m_nextFrame))
        m_deviceWaiting = false;
    qint64 mixed = 0;
    if (!m_deviceWaiting) {
        // After the end the stream goes on in silence until refresh() stops it,
        // so the played frames always reach the end, however the device buffers.
        mixed = std::clamp<qint64>(m_endFrame - m_nextFrame, 0, maxFrames);
        const qint64 ready = std::clamp<qint64>(m_mix->readyFrames() - m_nextFrame, 0, mixed);
        if (ready < mixed) {
            // Caught up with decoding: wait from the first frame not ready.
            mixed = ready;
            m_deviceWaiting = true;
            m_gaps.append({m_deviceFrames + mixed, m_nextFrame + mixed, 0});
        }
        m_mix->render(m_nextFrame, out, mixed);
    }
    std::fill(out + mixed * ChannelCount, out + maxFrames * ChannelCount, qint16(0));
    if (m_deviceWaiting)
        m_gaps.last().frames += maxFrames - mixed;
    m_nextFrame += m_deviceWaiting ? mixed : maxFrames;
    m_deviceFrames += maxFrames;
    return maxFrames;
}

} // namespace Voske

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
    m_jumps.clear();
    m_jumpsTold = 0;
    m_loopMix.reset();
    m_switch.reset();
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
    m_loopMix.reset();
    m_switch.reset();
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

void Player::setLoopMix(std::shared_ptr<const Mixer> mix, qint64 startFrame)
{
    if (!m_playing || !m_withSound)
        return;
    m_loopMix = std::move(mix);
    m_loopStart = startFrame;

}

void Player::switchMix(Switch next)
{
    if (!m_playing || !m_withSound || !next.mix)
        return;
    next.armed = !m_loopMix || next.atFrame >= m_nextFrame;
    m_switch = std::move(next);
}

bool Player::readyFrom(qint64 frame) const
{
    return readyFrom(*m_mix, frame, m_endFrame);
}

bool Player::readyFrom(const Mixer &mix, qint64 frame, qint64 endFrame)
{
    const qint64 ready = mix.readyFrames();
    return ready >= endFrame || ready - frame >= SafetyMarginFrames;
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
    qint64 jumped = 0;
    for (const Jump &jump : m_jumps)
        if (jump.deviceFrame <= played)
            jumped += jump.delta;
    return m_startFrame + played - silence + jumped;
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
    // Jumps the device has played past are said before the position after them.
    if (m_withSound) {
        const qint64 played = m_output.playedFrames();
        while (m_jumpsTold < m_jumps.size() && m_jumps[m_jumpsTold].deviceFrame <= played) {
            const bool loop = m_jumps[m_jumpsTold++].loop;
            if (loop)
                Q_EMIT looped();
            else
                Q_EMIT switched();
            if (!m_playing)
                return;
        }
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
    // In runs that end where the mix jumps: a switch due, the loop's end.
    qint64 done = 0;
    while (done < maxFrames) {
        takeJumps();
        qint64 run = maxFrames - done;
        if (m_loopMix && m_nextFrame < m_endFrame)
            run = std::min(run, m_endFrame - m_nextFrame);
        if (m_switch && m_switch->armed && m_nextFrame < m_switch->atFrame)
            run = std::min(run, m_switch->atFrame - m_nextFrame);
        readRun(out + done * ChannelCount, run);
        done += run;
    }
    // A jump due right after these frames is taken now, so that the position
    // never shows the loop's end once the device has played up to it.
    takeJumps();
    return maxFrames;
}

void Player::takeJumps()
{
    if (m_switch && m_switch->armed && m_nextFrame >= m_switch->atFrame) {
        const qint64 to = m_switch->map(m_nextFrame);
        if (readyFrom(*m_switch->mix, to, m_switch->endFrame)) {
            Switch next = *std::move(m_switch);
            m_switch.reset();
            m_mix = std::move(next.mix);
            m_endFrame = next.endFrame;
            m_loopMix = std::move(next.loopMix);
            m_loopStart = next.loopStart;
            jumpTo(to, false);
        }
    }
    if (m_loopMix && m_nextFrame >= m_endFrame && m_loopStart < m_endFrame) {
        m_mix = m_loopMix;
        jumpTo(m_loopStart, true);
        if (m_switch)
            m_switch->armed = true;
    }
}

void Player::jumpTo(qint64 frame, bool loop)
{
    // A wait still open ends here: the new frames are heard from the jump on.
    m_deviceWaiting = false;
    m_jumps.append({m_deviceFrames, frame - m_nextFrame, loop});
    m_nextFrame = frame;
    if (!readyFrom(frame)) {
        m_deviceWaiting = true;
        m_gaps.append({m_deviceFrames, frame, 0});
    }
}

void Player::readRun(qint16 *out, qint64 maxFrames)
{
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
}

} // namespace Voske

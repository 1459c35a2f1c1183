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
    m_playing = true;
    m_withSound = m_output.start(this);
    m_startNanoseconds = m_clock.elapsedNanoseconds();
    if (!m_withSound)
        Q_EMIT soundUnavailable(m_output.errorText());
    m_frameTimer.start();
    Q_EMIT positionChanged(m_startFrame);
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
    Q_EMIT stopped();
}

qint64 Player::position() const
{
    if (!m_playing)
        return m_startFrame;
    if (m_withSound)
        return m_startFrame + m_output.playedFrames();
    const qint64 elapsed = m_clock.elapsedNanoseconds() - m_startNanoseconds;
    return m_startFrame + elapsed * SampleRate / 1000000000;
}

void Player::refresh()
{
    if (!m_playing)
        return;
    const qint64 frame = position();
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
    // After the end the stream goes on in silence until refresh() stops it,
    // so the played frames always reach the end, however the device buffers.
    const qint64 mixed = std::clamp<qint64>(m_endFrame - m_nextFrame, 0, maxFrames);
    m_mix->render(m_nextFrame, out, mixed);
    std::fill(out + mixed * ChannelCount, out + maxFrames * ChannelCount, qint16(0));
    m_nextFrame += maxFrames;
    return maxFrames;
}

} // namespace Voske

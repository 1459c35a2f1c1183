#include "audio/Mixer.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Voske {

namespace {

// A click is a decaying sine burst that starts at its full height, so its
// first frame is already audible and lies exactly on the click's frame.
QList<float> makeClick(double frequency, double amplitude, double lengthMs, double decayMs)
{
    const int length = int(lengthMs * SampleRate / 1000.0);
    QList<float> sound(length);
    for (int i = 0; i < length; ++i) {
        const double t = double(i) / SampleRate;
        sound[i] = float(amplitude * std::exp(-t * 1000.0 / decayMs)
                         * std::cos(2.0 * M_PI * frequency * t));
    }
    return sound;
}

const QList<float> &soundOf(ClickKind kind)
{
    static const QList<float> step = makeClick(2000.0, 0.6 * 32767, 12.0, 2.5);
    static const QList<float> beat = makeClick(1000.0, 0.25 * 32767, 25.0, 6.0);
    static const QList<float> downbeat = makeClick(1500.0, 0.35 * 32767, 25.0, 6.0);
    switch (kind) {
    case ClickKind::Step: return step;
    case ClickKind::Beat: return beat;
    case ClickKind::Downbeat: return downbeat;
    }
    return step;
}

qint16 clampSample(float value)
{
    return qint16(std::clamp(std::lround(value), -32768L, 32767L));
}

} // namespace

Mixer::Mixer(std::shared_ptr<const Pcm> song, QList<Click> clicks, MixVolumes volumes)
    : m_song(std::move(song)), m_clicks(std::move(clicks)), m_volumes(volumes)
{
}

qint64 Mixer::longestClickFrames()
{
    qint64 longest = 0;
    for (ClickKind kind : {ClickKind::Step, ClickKind::Beat, ClickKind::Downbeat})
        longest = std::max<qint64>(longest, soundOf(kind).size());
    return longest;
}

qint64 Mixer::readyFrames() const
{
    if (!m_song || m_song->isComplete())
        return std::numeric_limits<qint64>::max();
    return m_song->frames();
}

qint64 Mixer::clicksEndFrame() const
{
    qint64 end = 0;
    for (const Click &click : m_clicks)
        end = std::max(end, click.frame + soundOf(click.kind).size());
    return end;
}

void Mixer::render(qint64 firstFrame, qint16 *out, qint64 frameCount) const
{
    if (frameCount <= 0)
        return;
    QList<float> mix(frameCount * ChannelCount, 0.0f);

    if (m_song && m_volumes.song > 0) {
        // Read into out first: it has the room, and the song is copied once.
        const qint64 from = std::max<qint64>(firstFrame, 0) - firstFrame;
        const qint64 to = std::max(m_song->read(firstFrame, out, frameCount), from);
        const float gain = float(m_volumes.song);
        for (qint64 i = from * ChannelCount; i < to * ChannelCount; ++i)
            mix[i] = gain * out[i];
    }

    if (m_volumes.clicks > 0) {
        // Clicks that started up to one click length before the range may still sound.
        const qint64 earliest = firstFrame - longestClickFrames() + 1;
        auto it = std::lower_bound(m_clicks.begin(), m_clicks.end(), earliest,
                                   [](const Click &c, qint64 frame) { return c.frame < frame; });
        const float gain = float(m_volumes.clicks);
        for (; it != m_clicks.end() && it->frame < firstFrame + frameCount; ++it) {
            const QList<float> &sound = soundOf(it->kind);
            const qint64 from = std::max(it->frame, firstFrame);
            const qint64 to = std::min(it->frame + sound.size(), firstFrame + frameCount);
            for (qint64 f = from; f < to; ++f) {
                const float value = gain * sound[f - it->frame];
                for (int c = 0; c < ChannelCount; ++c)
                    mix[(f - firstFrame) * ChannelCount + c] += value;
            }
        }
    }

    for (qint64 i = 0; i < frameCount * ChannelCount; ++i)
        out[i] = clampSample(mix[i]);
}

} // namespace Voske

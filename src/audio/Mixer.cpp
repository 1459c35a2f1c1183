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

// To the nearest whole number, halves away from zero, within 16 bits. In
// double, where adding a half to a float is exact.
qint16 clampSample(float value)
{
    const double v = value;
    const double rounded = v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5);
    return qint16(std::clamp(rounded, -32768.0, 32767.0));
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
    const qint64 samples = frameCount * ChannelCount;

    // The song as decoded goes straight into out, silence around it.
    const bool withSong = m_song && m_volumes.song > 0;
    qint64 songFrom = 0;
    qint64 songTo = 0;
    if (withSong) {
        songFrom = std::clamp<qint64>(-firstFrame, 0, frameCount);
        songTo = std::max(m_song->read(firstFrame, out, frameCount), songFrom);
    }
    std::fill(out, out + songFrom * ChannelCount, qint16(0));
    std::fill(out + songTo * ChannelCount, out + samples, qint16(0));

    // Clicks that started up to one click length before the range may still sound.
    auto firstClick = m_clicks.end();
    if (m_volumes.clicks > 0) {
        const qint64 earliest = firstFrame - longestClickFrames() + 1;
        firstClick = std::lower_bound(m_clicks.begin(), m_clicks.end(), earliest,
                                      [](const Click &c, qint64 frame) { return c.frame < frame; });
    }
    const auto lastClick = std::lower_bound(firstClick, m_clicks.end(), firstFrame + frameCount,
                                            [](const Click &c, qint64 frame) { return c.frame < frame; });
    const bool clicksHere = std::any_of(firstClick, lastClick, [&](const Click &c) {
        return c.frame + soundOf(c.kind).size() > firstFrame;
    });
    const float songGain = float(m_volumes.song);
    // At full volume every sample of the song rounds to itself: without a
    // click in the range, out already holds the mix.
    if (!clicksHere && (!withSong || songGain == 1.0f))
        return;

    QList<float> mix(samples, 0.0f);
    for (qint64 i = songFrom * ChannelCount; i < songTo * ChannelCount; ++i)
        mix[i] = songGain * out[i];
    const float gain = float(m_volumes.clicks);
    for (auto it = firstClick; it != lastClick; ++it) {
        const QList<float> &sound = soundOf(it->kind);
        const qint64 from = std::max(it->frame, firstFrame);
        const qint64 to = std::min(it->frame + sound.size(), firstFrame + frameCount);
        for (qint64 f = from; f < to; ++f) {
            const float value = gain * sound[f - it->frame];
            for (int c = 0; c < ChannelCount; ++c)
                mix[(f - firstFrame) * ChannelCount + c] += value;
        }
    }
    for (qint64 i = 0; i < samples; ++i)
        out[i] = clampSample(mix[i]);
}

} // namespace Voske

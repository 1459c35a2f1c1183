/*
 * Synthesizes test songs sample by sample into one mono float buffer, then turns it into 16-bit
 * PCM with both channels equal. MakeSong lays drum hits from Hit onto the bar grid. It then adds
 * the pad, the fades and the noise in one pass over the samples, and halves the result. One
 * generator, seeded from the song, supplies every random value in a fixed order, so the same
 * SynthSong gives the same samples each run.
 */
#include "support/SynthSong.h"

#include "audio/ChartTiming.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace Voske::Testing {

namespace {

constexpr double Pi = std::numbers::pi;

// One hit of a drum, as mono samples from its start.
std::vector<float> Hit(Drum drum, std::mt19937 &random)
{
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<float> out;
    auto length = [&](double seconds) { out.assign(size_t(seconds * SampleRate), 0.0f); };
    switch (drum) {
    case Drum::Kick: { // a falling sine, 150 to 50 Hz
        length(0.25);
        double phase = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / SampleRate;
            // The phase is accumulated rather than computed from t, so the falling frequency bends
            // without jumps. It is 150 Hz at the start and nears 50 Hz once the 0.03 s decay has
            // died out.
            phase += 2 * Pi * (50 + 100 * std::exp(-t / 0.03)) / SampleRate;
            out[i] = float(0.9 * std::exp(-t / 0.12) * std::sin(phase));
        }
        break;
    }
    case Drum::Snare: // a tone under a burst of noise
        length(0.2);
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / SampleRate;
            out[i] = float(std::exp(-t / 0.06) * (0.5 * noise(random) + 0.3 * std::sin(2 * Pi * 190 * t)));
        }
        break;
    case Drum::HiHat: { // noise without its lows, short
        length(0.06);
        float last = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / SampleRate;
            const float n = noise(random);
            // The difference of successive noise samples suppresses the low frequencies.
            out[i] = float(0.4 * std::exp(-t / 0.015)) * (n - last);
            last = n;
        }
        break;
    }
    case Drum::Click:
        length(0.004);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = float(0.7 * std::sin(2 * Pi * 2000 * double(i) / SampleRate));
        // The click returns here and skips the fade below, keeping full level to its last sample.
        return out;
    }
    // A drum dies away: cut short, its tail would end in a click of its own.
    const size_t fade = std::min(out.size(), size_t(0.01 * SampleRate));
    // The last fade samples are scaled up from 0, and the final sample by 0/fade, so every faded
    // hit ends at zero.
    for (size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= float(i) / float(fade);
    return out;
}

std::shared_ptr<Pcm> FromMono(const std::vector<float> &mono)
{
    QList<qint16> samples(qsizetype(mono.size()) * ChannelCount);
    for (size_t i = 0; i < mono.size(); ++i) {
        // Values are clamped before scaling, so a loud mix saturates at ±32767 instead of
        // wrapping. Each value fills both samples of its interleaved frame.
        const auto v = qint16(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32767.0f));
        samples[qsizetype(2 * i)] = v;
        samples[qsizetype(2 * i + 1)] = v;
    }
    return std::make_shared<Pcm>(samples);
}

} // namespace

std::shared_ptr<Pcm> MakeSong(const SynthSong &song)
{
    std::mt19937 random(song.seed);
    std::vector<float> mono(static_cast<size_t>(song.seconds * SampleRate), 0.0f);
    const double beat = 60.0 / song.tempo;
    const double sixteenth = beat / 4;
    // Bars from the first one that can still sound in the song.
    const double firstBar = song.firstBarSeconds - std::ceil(song.firstBarSeconds / (4 * beat)) * 4 * beat;
    for (const DrumPart &part : song.parts) {
        for (double bar = firstBar; bar < song.seconds; bar += 4 * beat) {
            for (int s : part.sixteenths) {
                double t = bar + s * sixteenth;
                // Sixteenths 2, 6, 10 and 14 are the ones that swing delays.
                if (s % 4 == 2)
                    t += song.swing * beat;
                if (t < song.silenceUntil || t < part.fromSeconds || t >= song.seconds)
                    continue;
                const std::vector<float> hit = Hit(part.drum, random);
                const size_t start = size_t(std::llround(t * SampleRate));
                for (size_t i = 0; i < hit.size() && start + i < mono.size(); ++i)
                    mono[start + i] += float(part.level) * hit[i];
            }
        }
    }
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    const QList<QList<double>> chords =
        song.barChords.isEmpty() ? QList<QList<double>>{{220.0, 330.0, 440.0}} : song.barChords;
    for (size_t i = 0; i < mono.size(); ++i) {
        const double t = double(i) / SampleRate;
        if (t >= song.silenceUntil && song.padLevel > 0) {
            // Each bar's chord, faded in over 5 ms from its first beat on (and
            // out over the last 5 ms before the next), so the change does not click.
            const double inBar = (t - firstBar) / (4 * beat);
            // firstBar is at most 0 and t is never negative, so bar is never negative and the
            // modulo takes the chords in turn.
            const qsizetype bar = qsizetype(std::floor(inBar));
            const double into = (inBar - double(bar)) * 4 * beat;
            const double envelope = song.barChords.isEmpty()
                ? 1.0 : std::clamp(std::min(into, 4 * beat - into) / 0.005, 0.0, 1.0);
            const QList<double> &chord = chords[bar % chords.size()];
            for (double f : chord)
                mono[i] += float(envelope * song.padLevel / double(chord.size()) * std::sin(2 * Pi * f * t));
        }
        if (song.fadeSeconds > 0 && t >= song.silenceUntil) {
            // For example, with fadeSeconds 2, half a second after the silence gives 0.25. Noise
            // is added after this step, so it is never faded.
            const double in = (t - song.silenceUntil) / song.fadeSeconds;
            const double out = (song.seconds - t) / song.fadeSeconds;
            mono[i] *= float(std::clamp(std::min(in, out), 0.0, 1.0));
        }
        if (song.noiseLevel > 0)
            mono[i] += float(song.noiseLevel) * noise(random);
        // Halving leaves headroom for overlapping drums and pad before the clamp in FromMono.
        mono[i] *= 0.5f;
    }
    return FromMono(mono);
}

std::shared_ptr<Pcm> MakeSilence(double seconds)
{
    return FromMono(std::vector<float>(size_t(seconds * SampleRate), 0.0f));
}

std::shared_ptr<Pcm> MakeNoise(double seconds, double level, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<float> mono(static_cast<size_t>(seconds * SampleRate));
    for (float &v : mono)
        v = float(level) * noise(random);
    return FromMono(mono);
}

} // namespace Voske::Testing

#include "audio/OnsetStrength.h"

#include "audio/ChartTiming.h"

#include <fftw3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <numbers>

namespace Voske {

namespace {

// 23 ms windows, every 5 ms: short enough to place an onset to a few
// milliseconds, long enough to tell a kick drum's bass from the rest.
constexpr int WindowSize = 1024;
constexpr int Hop = 220;
// The first bin above each band, 43 Hz a bin: 190 Hz, 450 Hz, 1 kHz, 2.5 kHz, 6 kHz.
constexpr int BandEnds[OnsetStrength::BandCount] = {5, 11, 25, 59, 141, WindowSize / 2 + 1};
// Log compression: quiet partials count nearly as much as loud ones, so a
// hi-hat under a loud pad still shows.
constexpr float Compression = 1000.0f;
// A spectral flux frame rises as an onset enters its window, ahead of the
// window's centre; measured on clicks and drum hits of known time.
constexpr double FrameLatencySeconds = -0.0025;
// The bins whose pitch class is told: about 500 Hz to 4 kHz.
constexpr int ChromaFirstBin = 12;
constexpr int ChromaEndBin = 94;

// FFTW's planner is not thread-safe; the plans themselves are.
std::mutex plannerMutex;

struct FloatBuffer
{
    explicit FloatBuffer(size_t n) : data(fftwf_alloc_real(n)) {}
    ~FloatBuffer() { fftwf_free(data); }
    float *data;
};

struct ComplexBuffer
{
    explicit ComplexBuffer(size_t n) : data(fftwf_alloc_complex(n)) {}
    ~ComplexBuffer() { fftwf_free(data); }
    fftwf_complex *data;
};

// ln(y) for y >= 1, within 2e-5: the exponent from the float's bits and the
// mantissa's logarithm by a polynomial (Chebyshev nodes on [1, 2)). The
// library's log1p is a call per bin, a sixth of detection's time; this one
// is inlined and vectorized.
inline float LnOfAtLeastOne(float y)
{
    const auto bits = std::bit_cast<std::uint32_t>(y);
    const float exponent = float(int(bits >> 23) - 127);
    const float t = std::bit_cast<float>((bits & 0x007FFFFFu) | 0x3F800000u) - 1.0f;
    const float log2Mantissa =
        ((((0.043004958f * t - 0.18748860f) * t + 0.40947030f) * t - 0.70648645f) * t
         + 1.4414924f) * t + 1.6514671e-5f;
    return (exponent + log2Mantissa) * 0.69314718f;
}

} // namespace

Result<OnsetStrength> ComputeOnsetStrength(const Pcm &pcm, const WorkProgress &progress)
{
    OnsetStrength result;
    result.frameRate = double(SampleRate) / Hop;
    result.firstSeconds = (WindowSize / 2.0) / SampleRate - FrameLatencySeconds;
    const qint64 frames = pcm.frames();
    result.songSeconds = double(frames) / SampleRate;

    std::vector<float> mono(static_cast<size_t>(frames));
    int peak = 0;
    std::vector<qint16> piece(size_t(Pcm::FramesPerPiece) * ChannelCount);
    for (qint64 first = 0; first < frames; first += Pcm::FramesPerPiece) {
        const qint64 count = pcm.read(first, piece.data(), std::min(Pcm::FramesPerPiece, frames - first));
        for (qint64 i = 0; i < count; ++i) {
            const int l = piece[size_t(2 * i)], r = piece[size_t(2 * i + 1)];
            peak = std::max({peak, std::abs(l), std::abs(r)});
            mono[size_t(first + i)] = float(l + r) * (1.0f / 65536.0f);
        }
    }
    result.peakLevel = peak / 32768.0;
    if (frames < WindowSize)
        return result;

    const qint64 count = (frames - WindowSize) / Hop + 1;
    for (std::vector<float> &band : result.bands)
        band.assign(size_t(count), 0.0f);
    result.chroma.assign(size_t(count) * OnsetStrength::ChromaSize, 0.0f);
    result.loudness.assign(size_t(count), 0.0f);
    int pitchClass[ChromaEndBin];
    int binsOfClass[OnsetStrength::ChromaSize] = {};
    for (int k = ChromaFirstBin; k < ChromaEndBin; ++k) {
        const double hz = double(k) * SampleRate / WindowSize;
        const int semitones = int(std::lround(12.0 * std::log2(hz / 440.0)));
        pitchClass[k] = ((semitones % 12) + 12) % 12;
        ++binsOfClass[pitchClass[k]];
    }

    std::vector<float> window(WindowSize);
    for (int i = 0; i < WindowSize; ++i)
        window[size_t(i)] = float(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / WindowSize));
    constexpr int Bins = WindowSize / 2 + 1;
    // A full-scale sine gives WindowSize / 4 in its bin.
    const float scale = Compression / (WindowSize / 4.0f);

    FloatBuffer in(WindowSize);
    ComplexBuffer out(Bins);
    fftwf_plan plan;
    {
        std::lock_guard lock(plannerMutex);
        plan = fftwf_plan_dft_r2c_1d(WindowSize, in.data, out.data, FFTW_ESTIMATE);
    }
    std::vector<float> previous(Bins, 0.0f), current(Bins);
    bool stopped = false;
    for (qint64 n = 0; n < count; ++n) {
        if (progress && n % 2000 == 0 && !progress(double(n) / double(count))) {
            stopped = true;
            break;
        }
        const float *x = mono.data() + n * Hop;
        for (int i = 0; i < WindowSize; ++i)
            in.data[i] = x[i] * window[size_t(i)];
        fftwf_execute(plan);
        for (int k = 0; k < Bins; ++k) {
            const float re = out.data[k][0], im = out.data[k][1];
            current[size_t(k)] = LnOfAtLeastOne(1.0f + scale * std::sqrt(re * re + im * im));
        }
        float *chroma = result.chroma.data() + n * OnsetStrength::ChromaSize;
        for (int k = ChromaFirstBin; k < ChromaEndBin; ++k)
            chroma[pitchClass[k]] += current[size_t(k)];
        // The mean of a class's bins: some classes have more bins than
        // others, which would make a noise look like a chord.
        for (int c = 0; c < OnsetStrength::ChromaSize; ++c)
            chroma[c] /= float(binsOfClass[c]);
        float total = 0;
        for (int k = 0; k < Bins; ++k)
            total += current[size_t(k)];
        result.loudness[size_t(n)] = total / Bins;
        int band = 0;
        float flux = 0;
        for (int k = 0; k < Bins; ++k) {
            const float rise = current[size_t(k)] - previous[size_t(k)];
            if (n > 0 && k > 0 && rise > 0)
                flux += rise;
            if (k + 1 == BandEnds[band]) {
                result.bands[band][size_t(n)] = flux / float(BandEnds[band] - (band ? BandEnds[band - 1] : 1));
                flux = 0;
                ++band;
            }
        }
        previous.swap(current);
    }
    {
        std::lock_guard lock(plannerMutex);
        fftwf_destroy_plan(plan);
    }
    if (stopped)
        return Cancelled{};
    return result;
}

} // namespace Voske

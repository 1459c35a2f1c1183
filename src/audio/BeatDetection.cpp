#include "audio/BeatDetection.h"

#include "base/LeadingNumber.h"
#include "chart/model/Tempo.h"
#include "audio/ChartTiming.h"

#include <QCoreApplication>

#include <fftw3.h>

#include <algorithm>
#include <array>
#include <limits>
#include <cmath>
#include <mutex>
#include <numeric>

namespace Voske {

namespace {

// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::BeatDetection)
};

// The planner of FFTW's double-precision half is not thread-safe either.
std::mutex plannerMutex;

// Part of the work (0 to 1) that the onset strength takes; the rest is fitting.
constexpr double OnsetShare = 0.6;

// How far the onset strength at the beat's phase must stand above the song's
// mean, in standard errors, to be a beat, and to be one beyond doubt. White
// noise, folded at the tempo where it happens to stand highest, reaches about
// 4; drums over a pad reach 35 and more.
constexpr double ClarityFloor = 8.0;
constexpr double ClarityFull = 24.0;

// How far before the start of the song a beat still counts as at its start.
constexpr double StartTolerance = 0.010;

// How many standard errors of evidence make a beat of the bar e (2.7) times
// as likely as another: chance alone moves the sum of the three kinds of
// evidence by about two.
constexpr double BarSharpness = 2.5;

// A reading whose other beat phase or other bar line has at least this share
// lists that as a reading of its own.
constexpr double ListedShare = 0.1;

QString NoBeat(const QString &why)
{
    return Texts::tr("拍が見つかりません: %1").arg(why);
}

// The onset strength as the fits use it: each value less the mean of the 0.2 s
// around it, negative parts dropped (so only onsets count, not loudness),
// smoothed over about 10 ms and scaled to a mean of 1.
std::vector<double> Emphasize(const std::vector<float> &values, double frameRate)
{
    const qsizetype n = qsizetype(values.size());
    std::vector<double> prefix(size_t(n) + 1, 0.0);
    for (qsizetype i = 0; i < n; ++i)
        prefix[size_t(i) + 1] = prefix[size_t(i)] + values[size_t(i)];
    const qsizetype half = qsizetype(std::lround(0.1 * frameRate));
    std::vector<double> rectified(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype a = std::max<qsizetype>(0, i - half), b = std::min(n, i + half + 1);
        const double mean = (prefix[size_t(b)] - prefix[size_t(a)]) / double(b - a);
        rectified[size_t(i)] = std::max(0.0, values[size_t(i)] - mean);
    }
    static constexpr double Kernel[] = {0.0625, 0.25, 0.375, 0.25, 0.0625};
    std::vector<double> out(size_t(n), 0.0);
    double sum = 0;
    for (qsizetype i = 0; i < n; ++i) {
        double v = 0;
        for (int k = -2; k <= 2; ++k) {
            const qsizetype j = std::clamp<qsizetype>(i + k, 0, n - 1);
            v += Kernel[k + 2] * rectified[size_t(j)];
        }
        out[size_t(i)] = v;
        sum += v;
    }
    if (sum > 0)
        for (double &v : out)
            v *= double(n) / sum;
    return out;
}

// A value between frames, linearly.
double At(const std::vector<double> &values, double index)
{
    if (index < 0 || index > double(values.size() - 1))
        return 0;
    const size_t i = size_t(index);
    const double w = index - double(i);
    return i + 1 < values.size() ? values[i] * (1 - w) + values[i + 1] * w : values[i];
}

struct Prepared
{
    std::vector<double> all;
    std::vector<double> low;  // the bass: kick drums, bass notes
    std::vector<double> wide; // above 450 Hz: snares, hats, cymbals, most attacks
    const OnsetStrength *onsets = nullptr;
    double frameRate = 0;
    double firstSeconds = 0;
    double songSeconds = 0;
    double spread = 0; // standard deviation of `all`
};

Prepared Prepare(const OnsetStrength &onsets)
{
    Prepared p;
    p.frameRate = onsets.frameRate;
    p.firstSeconds = onsets.firstSeconds;
    p.songSeconds = onsets.songSeconds;
    // Every band counts alike, whatever its loudness or width.
    p.all.assign(size_t(onsets.size()), 0.0);
    for (const std::vector<float> &band : onsets.bands) {
        const std::vector<double> e = Emphasize(band, onsets.frameRate);
        for (size_t i = 0; i < e.size(); ++i)
            p.all[i] += e[i] / OnsetStrength::BandCount;
    }
    const double sum = std::accumulate(p.all.begin(), p.all.end(), 0.0);
    if (sum > 0)
        for (double &v : p.all)
            v *= double(p.all.size()) / sum;
    p.low = Emphasize(onsets.bands[0], onsets.frameRate);
    p.wide.assign(p.all.size(), 0.0);
    for (int band = 2; band < OnsetStrength::BandCount; ++band) {
        const std::vector<double> e = Emphasize(onsets.bands[band], onsets.frameRate);
        for (size_t i = 0; i < e.size(); ++i)
            p.wide[i] += e[i] / (OnsetStrength::BandCount - 2);
    }
    p.onsets = &onsets;
    double sq = 0;
    for (double v : p.all)
        sq += (v - 1) * (v - 1);
    p.spread = p.all.empty() ? 0 : std::sqrt(sq / double(p.all.size()));
    return p;
}

// The song folded at one tempo: the mean onset strength at the beat's best
// phase (1 is the song's mean), where that phase is, and how far the height
// stands above what chance would give, in standard errors.
struct Fold
{
    double height = 0;
    double beatSeconds = 0; // a beat's time, 0 <= beatSeconds < one beat
    double clarity = 0;
};

Fold FoldAt(const Prepared &p, double tempo)
{
    const double period = 60.0 / tempo * p.frameRate; // in frames
    const int bins = std::max(8, int(std::lround(period)));
    // One bin more, folded onto the first afterwards: the loop, run a few
    // thousand times per song, then needs no wrap of its second bin.
    std::vector<double> hist(size_t(bins) + 1, 0.0);
    const double perFrame = bins / period; // bins a frame moves on
    const size_t n = p.all.size();
    double pos = 0;
    for (size_t i = 0; i < n; ++i) {
        const int b = int(pos);
        const double w = pos - b;
        hist[size_t(b)] += (1 - w) * p.all[i];
        hist[size_t(b) + 1] += w * p.all[i];
        pos += perFrame;
        if (pos >= bins)
            pos -= bins;
    }
    hist[0] += hist[size_t(bins)];
    hist.pop_back();
    const int top = int(std::max_element(hist.begin(), hist.end()) - hist.begin());
    const double a = hist[size_t((top + bins - 1) % bins)], b = hist[size_t(top)],
                 c = hist[size_t((top + 1) % bins)];
    double shift = 0, peak = b;
    const double curve = a - 2 * b + c;
    if (curve < 0) {
        shift = std::clamp(0.5 * (a - c) / curve, -0.5, 0.5);
        peak = b - 0.25 * (a - c) * shift;
    }
    Fold fold;
    const double perBin = double(n) / bins;
    fold.height = peak / perBin;
    const double beatFrames = (top + shift) / bins * period;
    const double beat = p.firstSeconds + beatFrames / p.frameRate;
    const double beatLength = 60.0 / tempo;
    fold.beatSeconds = beat - std::floor(beat / beatLength) * beatLength;
    const double standardError = p.spread / std::sqrt(perBin);
    fold.clarity = standardError > 0 ? (fold.height - 1) / standardError : 0;
    return fold;
}

struct Fitted
{
    double tempo = 0;
    Fold fold;
};

// The tempo near `guess` whose fold stands highest, to a thousandth of a beat
// per minute: a grid fine enough that the beats drift 4 ms over the song
// between its steps, then a golden-section search between the grid's
// neighbours.
Fitted FitTempo(const Prepared &p, double guess, double relativeWidth)
{
    const double seconds = std::max(1.0, double(p.all.size()) / p.frameRate);
    const double step = guess * 0.004 / seconds;
    const int steps = std::clamp(int(std::ceil(guess * relativeWidth / step)), 1, 1500);
    const double spacing = guess * relativeWidth / steps;
    Fitted best;
    best.fold.height = -1;
    for (int i = -steps; i <= steps; ++i) {
        const double tempo = guess + i * spacing;
        const Fold fold = FoldAt(p, tempo);
        if (fold.height > best.fold.height)
            best = {tempo, fold};
    }
    double lo = best.tempo - spacing, hi = best.tempo + spacing;
    constexpr double Ratio = 0.6180339887498949;
    double x1 = hi - Ratio * (hi - lo), x2 = lo + Ratio * (hi - lo);
    double f1 = FoldAt(p, x1).height, f2 = FoldAt(p, x2).height;
    while (hi - lo > 0.0002) {
        if (f1 > f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - Ratio * (hi - lo);
            f1 = FoldAt(p, x1).height;
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + Ratio * (hi - lo);
            f2 = FoldAt(p, x2).height;
        }
    }
    const double tempo = 0.5 * (lo + hi);
    const Fold fold = FoldAt(p, tempo);
    if (fold.height >= best.fold.height)
        best = {tempo, fold};
    return best;
}

// The autocorrelation of the onset strength, for lags up to maxLag frames,
// each divided by the number of products it sums.
std::vector<double> Autocorrelation(const std::vector<double> &values, size_t maxLag)
{
    const size_t n = values.size();
    size_t size = 1;
    while (size < 2 * n)
        size *= 2;
    double *buffer = fftw_alloc_real(size);
    fftw_complex *spectrum = fftw_alloc_complex(size / 2 + 1);
    fftw_plan forward, backward;
    {
        std::lock_guard lock(plannerMutex);
        forward = fftw_plan_dft_r2c_1d(int(size), buffer, spectrum, FFTW_ESTIMATE);
        backward = fftw_plan_dft_c2r_1d(int(size), spectrum, buffer, FFTW_ESTIMATE);
    }
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / double(n);
    for (size_t i = 0; i < size; ++i)
        buffer[i] = i < n ? values[i] - mean : 0.0;
    fftw_execute(forward);
    for (size_t k = 0; k <= size / 2; ++k) {
        const double re = spectrum[k][0], im = spectrum[k][1];
        spectrum[k][0] = re * re + im * im;
        spectrum[k][1] = 0;
    }
    fftw_execute(backward);
    std::vector<double> result(std::min(maxLag + 1, n));
    for (size_t lag = 0; lag < result.size(); ++lag)
        result[lag] = buffer[lag] / double(size) / double(n - lag);
    {
        std::lock_guard lock(plannerMutex);
        fftw_destroy_plan(forward);
        fftw_destroy_plan(backward);
    }
    fftw_free(buffer);
    fftw_free(spectrum);
    return result;
}

// Tempos worth fitting: the peaks of a comb over the autocorrelation (the lag
// of one beat and of two, three and four), strongest first.
QList<double> CoarseTempos(const Prepared &p)
{
    constexpr int Teeth = 4;
    const double longest = Teeth * 60.0 / MinDetectedTempo * p.frameRate;
    const std::vector<double> ac = Autocorrelation(p.all, size_t(std::ceil(longest)) + 1);
    QList<std::pair<double, double>> grid; // tempo, score
    for (double tempo = MinDetectedTempo; tempo <= MaxDetectedTempo; tempo *= 1.001) {
        const double lag = 60.0 / tempo * p.frameRate;
        double score = 0;
        for (int k = 1; k <= Teeth; ++k)
            score += At(ac, k * lag);
        grid.append({tempo, score});
    }
    QList<std::pair<double, double>> peaks;
    for (qsizetype i = 1; i + 1 < grid.size(); ++i)
        if (grid[i].second > 0 && grid[i].second >= grid[i - 1].second
            && grid[i].second > grid[i + 1].second)
            peaks.append({grid[i].second, grid[i].first});
    std::sort(peaks.begin(), peaks.end(), std::greater<>());
    QList<double> tempos;
    for (const auto &[score, tempo] : peaks) {
        if (tempos.size() == 6)
            break;
        tempos.append(tempo);
    }
    return tempos;
}

// How much a reading of the pulse is worth against its half and double: the
// onset strength it gathers above the mean, counted more the more beats a
// minute it explains, and a mild preference for the tempos charts are made at.
double Salience(const Fitted &f)
{
    const double octaves = std::log2(f.tempo / 130.0);
    return (f.fold.height - 1) * std::sqrt(f.tempo / 130.0) * std::exp(-0.5 * octaves * octaves / 1.5);
}

double ClarityScore(double clarity)
{
    return std::clamp((clarity - ClarityFloor) / (ClarityFull - ClarityFloor), 0.0, 1.0);
}

// The standard deviation of a signal.
double Spread(const std::vector<double> &x)
{
    if (x.empty())
        return 0;
    const double mean = std::accumulate(x.begin(), x.end(), 0.0) / double(x.size());
    double sq = 0;
    for (double v : x)
        sq += (v - mean) * (v - mean);
    return std::sqrt(sq / double(x.size()));
}

// The song's beats at one phase: their mean strength in a signal (its
// largest value within two frames of each, for beats a little early or late)
// and how many there are.
struct BeatMean
{
    double mean = 0;
    int count = 0;
};

BeatMean MeanAtBeats(const Prepared &p, const std::vector<double> &x, double phaseSeconds,
                     double periodSeconds)
{
    BeatMean m;
    double sum = 0;
    for (double t = phaseSeconds; t < p.songSeconds; t += periodSeconds) {
        const double index = (t - p.firstSeconds) * p.frameRate;
        double v = 0;
        for (double d = -2; d <= 2; d += 1)
            v = std::max(v, At(x, index + d));
        sum += v;
        ++m.count;
    }
    m.mean = m.count ? sum / m.count : 0;
    return m;
}

// How far one phase's beats stand above another's in a signal, in standard
// errors: near 0 when the signal does not tell them apart.
double Contrast(const Prepared &p, const std::vector<double> &x, double spread, double a,
                double b, double period)
{
    const BeatMean ma = MeanAtBeats(p, x, a, period), mb = MeanAtBeats(p, x, b, period);
    const int count = std::min(ma.count, mb.count);
    if (spread <= 0 || count == 0)
        return 0;
    return (ma.mean - mb.mean) / (spread * std::sqrt(2.0 / count));
}

// The beat at a fitted tempo and the half beat between, read from the music:
// the fold's phase may be that of the off-beats when hats or a bass line
// there are louder than the kick. The other phase is the strongest half a
// beat (give or take a quarter, for swing) from the fold's.
struct BeatPhase
{
    double seconds = 0;      // the beat, 0 <= seconds < one beat
    double otherSeconds = 0; // the phase between the beats
    double share = 1;        // how likely `seconds` is the beat rather than `otherSeconds`
};

BeatPhase ChooseBeatPhase(const Prepared &p, const Fitted &f, double spreadAll,
                          double spreadLow, double spreadWide)
{
    const double beat = 60.0 / f.tempo;
    const double folded = f.fold.beatSeconds;
    double other = folded + beat / 2, otherMean = -1;
    const double frame = 1.0 / p.frameRate;
    for (double d = 0.25 * beat; d <= 0.75 * beat; d += frame) {
        const double m = MeanAtBeats(p, p.all, folded + d, beat).mean;
        if (m > otherMean) {
            otherMean = m;
            other = folded + d;
        }
    }
    other -= std::floor(other / beat) * beat;
    // The kick and the bass mark the beat most; the attacks above them (a
    // backbeat's snare, hats on every eighth) count less; and at half the
    // tempo, the stronger of each pair of beats (kick against snare) falls on
    // the beat, not between.
    const double low = Contrast(p, p.low, spreadLow, folded, other, beat);
    const double wide = Contrast(p, p.wide, spreadWide, folded, other, beat);
    auto halfTempo = [&](double phase) {
        return std::max(MeanAtBeats(p, p.all, phase, 2 * beat).mean,
                        MeanAtBeats(p, p.all, phase + beat, 2 * beat).mean);
    };
    const int pairs = std::max(1, MeanAtBeats(p, p.all, folded, 2 * beat).count);
    const double half = spreadAll > 0 ? (halfTempo(folded) - halfTempo(other))
                                            / (spreadAll * std::sqrt(2.0 / pairs))
                                      : 0;
    const double evidence = 2 * low + 0.5 * wide + half;
    BeatPhase phase;
    const double foldedShare = 1 / (1 + std::exp(-evidence / 2));
    if (foldedShare >= 0.5) {
        phase = {folded, other, foldedShare};
    } else {
        phase = {other, folded, 1 - foldedShare};
    }
    return phase;
}

// Which beat of the bar is its first, given the beat: the bass, a change of
// harmony and a change of loudness (a section starting) fall on bar lines.
// For each of the four beats counted from the phase, how likely it is the first.
std::array<double, 4> BarShares(const Prepared &p, double tempo, double phaseSeconds)
{
    const double beat = 60.0 / tempo;
    const OnsetStrength &o = *p.onsets;
    constexpr int C = OnsetStrength::ChromaSize;
    const qsizetype frames = o.size();
    auto frameOf = [&](double t) {
        return std::clamp<qsizetype>(qsizetype(std::lround(o.indexAt(t))), 0, frames);
    };
    std::vector<double> bass, level;
    std::vector<std::array<double, C>> chroma;
    for (double t = phaseSeconds; t + beat <= p.songSeconds; t += beat) {
        const double index = (t - p.firstSeconds) * p.frameRate;
        // The bass beyond what sounds in all bands: a kick, not a snare
        // (which falls on the beats between bar lines) that reaches down.
        double v = 0, w = 0;
        for (double d = -2; d <= 2; d += 1) {
            v = std::max(v, At(p.low, index + d));
            w = std::max(w, At(p.wide, index + d));
        }
        bass.push_back(std::max(0.0, v - w));
        const qsizetype a = frameOf(t), b = std::min(frames, std::max(a + 1, frameOf(t + beat)));
        // Each pitch class's median over the beat: what is held through it,
        // not a drum hit's moment of noise.
        std::array<double, C> c{};
        std::vector<float> values(size_t(std::max<qsizetype>(0, b - a)));
        for (int k = 0; k < C && !values.empty(); ++k) {
            for (qsizetype i = a; i < b; ++i)
                values[size_t(i - a)] = o.chroma[size_t(i * C + k)];
            std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
            c[size_t(k)] = values[values.size() / 2];
        }
        double loud = 0;
        for (qsizetype i = a; i < b; ++i)
            loud += o.loudness[size_t(i)];
        // Centred and of unit length: a chord's shape, not its loudness.
        const double mean = std::accumulate(c.begin(), c.end(), 0.0) / C;
        double norm = 0;
        for (double &x : c) {
            x -= mean;
            norm += x * x;
        }
        norm = std::sqrt(norm);
        for (double &x : c)
            x = norm > 0 ? x / norm : 0;
        chroma.push_back(c);
        level.push_back(b > a ? loud / double(b - a) : 0.0);
    }
    const qsizetype n = qsizetype(bass.size());
    // Beats where a kind of evidence cannot be told (the first, the last).
    constexpr double Unknown = std::numeric_limits<double>::quiet_NaN();
    // The bass of a beat against that of the two bars around it, so that
    // quiet and loud parts of the song count alike.
    std::vector<double> bassShare(bass.size(), Unknown);
    for (qsizetype j = 4; j + 4 <= n; ++j) {
        double around = 0;
        for (qsizetype k = j - 4; k < j + 4; ++k)
            around += bass[size_t(k)];
        if (around > 1e-6)
            bassShare[size_t(j)] = bass[size_t(j)] / around;
    }
    std::vector<double> harmony, accent;
    harmony.assign(bass.size(), Unknown);
    accent.assign(bass.size(), Unknown);
    for (qsizetype j = 1; j < n; ++j) {
        double dot = 0;
        for (int k = 0; k < C; ++k)
            dot += chroma[size_t(j - 1)][size_t(k)] * chroma[size_t(j)][size_t(k)];
        harmony[size_t(j)] = 1 - dot;
    }
    // A bar's loudness against the bar before; where it rises most, a bar begins.
    std::vector<double> rise(bass.size(), Unknown);
    for (qsizetype j = 4; j + 4 <= n; ++j) {
        double after = 0, before = 0;
        for (int k = 0; k < 4; ++k) {
            after += level[size_t(j + k)];
            before += level[size_t(j - 4 + k)];
        }
        rise[size_t(j)] = (after - before) / 4;
    }
    for (qsizetype j = 5; j + 5 <= n; ++j) {
        const double r = rise[size_t(j)];
        const bool peak = r > 0 && r >= rise[size_t(j - 1)] && r >= rise[size_t(j + 1)];
        accent[size_t(j)] = peak ? r : 0;
    }
    // Each kind of evidence as standard errors above its mean, per beat of
    // the bar, the errors from how much it varies between the bars (a kick
    // on every bar line varies little), though never below a fifth of how
    // much it varies in all.
    std::array<double, 4> score{};
    const std::vector<double> *evidence[] = {&bassShare, &harmony, &accent};
    for (const std::vector<double> *e : evidence) {
        double sums[4] = {0, 0, 0, 0}, squares[4] = {0, 0, 0, 0};
        int counts[4] = {0, 0, 0, 0};
        for (qsizetype j = 0; j < n; ++j) {
            const double v = (*e)[size_t(j)];
            if (std::isnan(v))
                continue;
            sums[j % 4] += v;
            squares[j % 4] += v * v;
            ++counts[j % 4];
        }
        const int count = counts[0] + counts[1] + counts[2] + counts[3];
        if (count < 8 || std::find(counts, counts + 4, 0) != counts + 4)
            continue;
        const double sum = sums[0] + sums[1] + sums[2] + sums[3];
        const double mean = sum / count;
        double total = 0, within = 0;
        for (int b = 0; b < 4; ++b) {
            total += squares[b];
            within += squares[b] - sums[b] * sums[b] / counts[b];
        }
        total = total / count - mean * mean;
        within = std::max(within / std::max(1, count - 4), total / 25);
        if (within <= 1e-12)
            continue;
        for (int b = 0; b < 4; ++b)
            score[size_t(b)] += (sums[b] / counts[b] - mean) / std::sqrt(within / counts[b]);
    }
    // Chance alone moves each score by about two standard errors.
    std::array<double, 4> shares{};
    const double top = *std::max_element(score.begin(), score.end());
    double total = 0;
    for (int b = 0; b < 4; ++b)
        total += shares[size_t(b)] = std::exp((score[size_t(b)] - top) / BarSharpness);
    for (double &x : shares)
        x /= total;
    return shares;
}

// The first bar line at or after the start of the song (one found a hair
// before the start is taken as on it) when bars begin at `barSeconds`.
double FirstBarAtStart(double barSeconds, double tempo)
{
    const double bar = 4 * 60.0 / tempo;
    double first = barSeconds - std::floor((barSeconds + StartTolerance) / bar) * bar;
    return first;
}

// Where attacks begin, to the sample: how far the energy of the signal's
// first difference (which keeps a drum's or a click's attack and drops the
// held bass under it) rises from the 20 ms before a moment to the 1 ms after
// it, in log terms. The onset strength's frames are 5 ms apart and their
// windows 23 ms long, so where a sound peaks in them depends on its shape;
// here it does not.
class AttackRise
{
public:
    explicit AttackRise(const Pcm &pcm)
    {
        const qint64 frames = pcm.frames();
        m_energy.assign(size_t(frames) + 1, 0.0);
        std::vector<qint16> piece(size_t(Pcm::FramesPerPiece) * ChannelCount);
        double previous = 0;
        for (qint64 first = 0; first < frames; first += Pcm::FramesPerPiece) {
            const qint64 count =
                pcm.read(first, piece.data(), std::min(Pcm::FramesPerPiece, frames - first));
            for (qint64 i = 0; i < count; ++i) {
                const double x = (piece[size_t(2 * i)] + piece[size_t(2 * i + 1)]) / 65536.0;
                const double d = x - previous;
                previous = x;
                m_energy[size_t(first + i) + 1] = m_energy[size_t(first + i)] + d * d;
            }
        }
        // Far below any attack, so that silence before one counts as silence
        // without a hiss of rounding making attacks of nothing.
        m_floor = frames > 0 ? std::max(1e-12, 1e-4 * m_energy.back() / double(frames)) : 1.0;
    }

    qint64 frames() const { return qint64(m_energy.size()) - 1; }

    double at(qint64 frame) const
    {
        constexpr qint64 After = SampleRate / 1000, Before = SampleRate / 50;
        if (frame - Before < 0 || frame + After > frames())
            return 0;
        return std::log(mean(frame, frame + After) + m_floor)
               - std::log(mean(frame - Before, frame) + m_floor);
    }

private:
    double mean(qint64 from, qint64 to) const
    {
        return (m_energy[size_t(to)] - m_energy[size_t(from)]) / double(to - from);
    }

    std::vector<double> m_energy; // prefix sums
    double m_floor = 1;
};

// The offset near `offsetSeconds`, within a few milliseconds, at which the
// chart's steps fall best on the song's attacks; `offsetSeconds` itself when
// the attacks do not say (each step counts by how sharply sound starts there).
double RefineOffset(const AttackRise &rise, double offsetSeconds, double tempo,
                    const QList<qint64> &rows)
{
    constexpr qint64 Reach = 8 * SampleRate / 1000;
    const double rowFrames = 15.0 / tempo * SampleRate;
    std::vector<qint64> steps;
    for (qint64 row : rows) {
        const qint64 frame = std::llround(offsetSeconds * SampleRate + double(row) * rowFrames);
        if (frame - Reach >= 0 && frame + Reach < rise.frames())
            steps.push_back(frame);
    }
    if (steps.empty())
        return offsetSeconds;
    qint64 bestShift = 0;
    double bestScore = -std::numeric_limits<double>::infinity();
    for (qint64 shift = -Reach; shift <= Reach; ++shift) {
        double score = 0;
        for (qint64 frame : steps)
            score += std::max(0.0, rise.at(frame + shift));
        if (score > bestScore) {
            bestScore = score;
            bestShift = shift;
        }
    }
    if (bestScore <= 0 || std::abs(bestShift) == Reach)
        return offsetSeconds;
    return offsetSeconds + double(bestShift) / SampleRate;
}

bool Report(const WorkProgress &progress, double fraction)
{
    return !progress || progress(fraction);
}

// The onset strength, with the first share of the progress.
Result<OnsetStrength> OnsetsOf(const Pcm &pcm, const WorkProgress &progress)
{
    return ComputeOnsetStrength(pcm, [&](double fraction) {
        return Report(progress, fraction * OnsetShare);
    });
}

// Why a song's onsets cannot tell a beat, or nothing when they can.
std::optional<QString> Untellable(const OnsetStrength &onsets)
{
    if (onsets.peakLevel < 0.001)
        return NoBeat(Texts::tr("曲に音がありません。"));
    if (onsets.songSeconds < MinBeatSongSeconds)
        return NoBeat(Texts::tr("曲が短すぎます（%1 秒。%2 秒以上が必要です）。")
                          .arg(onsets.songSeconds, 0, 'f', 1)
                          .arg(MinBeatSongSeconds, 0, 'f', 0));
    return std::nullopt;
}

} // namespace

Result<QList<BeatCandidate>> DetectBeat(const Pcm &pcm, const WorkProgress &progress)
{
    const Result<OnsetStrength> onsets = OnsetsOf(pcm, progress);
    if (!onsets)
        return Result<QList<BeatCandidate>>::from(onsets);
    Result<QList<BeatCandidate>> found = DetectBeat(onsets.value(), [&](double fraction) {
        return Report(progress, OnsetShare + fraction * 0.9 * (1 - OnsetShare));
    });
    if (!found)
        return found;
    // Each reading's beats, placed on the song's attacks; readings a whole
    // number of beats apart share their beats and so the placing.
    const AttackRise rise(pcm);
    QList<BeatCandidate> candidates = found.value();
    QList<std::pair<BeatCandidate, double>> placed; // as found, and how far it moved
    for (BeatCandidate &c : candidates) {
        const double beat = 60.0 / c.tempo;
        std::optional<double> moved;
        for (const auto &[before, shift] : placed) {
            const double beats = (c.offsetMs - before.offsetMs) / 1000.0 / beat;
            if (before.tempo == c.tempo && std::abs(beats - std::round(beats)) * beat < 0.0005)
                moved = shift;
        }
        if (!moved) {
            QList<qint64> rows;
            const qint64 before = qint64(std::ceil(c.offsetMs / 1000.0 / beat));
            const qint64 after = qint64(std::ceil(onsets->songSeconds / beat));
            for (qint64 k = -before; k <= after; ++k)
                rows << 4 * k;
            moved = 1000.0 * RefineOffset(rise, c.offsetMs / 1000.0, c.tempo, rows) - c.offsetMs;
            placed.append({c, *moved});
        }
        c.offsetMs += *moved;
    }
    if (!Report(progress, 1.0))
        return Cancelled{};
    return candidates;
}

Result<QList<BeatCandidate>> DetectBeat(const OnsetStrength &onsets, const WorkProgress &progress)
{
    if (const auto why = Untellable(onsets))
        return Failed{*why};
    const Prepared p = Prepare(onsets);
    if (p.spread <= 0)
        return Failed{NoBeat(Texts::tr("曲に音の立ち上がりがありません。"))};

    QList<Fitted> fitted;
    auto consider = [&](double guess) {
        if (guess < MinDetectedTempo * 0.99 || guess > MaxDetectedTempo * 1.01)
            return;
        for (const Fitted &f : fitted)
            if (std::abs(f.tempo / guess - 1) < 0.004)
                return;
        const Fitted f = FitTempo(p, guess, 0.008);
        // Two guesses may climb to the same tempo.
        for (const Fitted &g : fitted)
            if (std::abs(g.tempo / f.tempo - 1) < 0.002)
                return;
        fitted.append(f);
    };
    const QList<double> coarse = CoarseTempos(p);
    for (qsizetype i = 0; i < coarse.size(); ++i) {
        if (!Report(progress, 0.8 * double(i) / double(coarse.size())))
            return Cancelled{};
        consider(coarse[i]);
    }
    if (fitted.isEmpty())
        return Failed{NoBeat(Texts::tr("はっきりした拍がありません。"))};
    auto bySalience = [](const Fitted &a, const Fitted &b) { return Salience(a) > Salience(b); };
    std::sort(fitted.begin(), fitted.end(), bySalience);
    // The relatives of the best reading are fitted even when the comb missed them.
    const double best = fitted.front().tempo;
    for (double ratio : {2.0, 0.5, 1.5, 2.0 / 3.0}) {
        if (!Report(progress, 0.9))
            return Cancelled{};
        consider(best * ratio);
    }
    std::sort(fitted.begin(), fitted.end(), bySalience);

    const double clarity = ClarityScore(fitted.front().fold.clarity);
    if (clarity <= 0)
        return Failed{NoBeat(Texts::tr("はっきりした拍がありません。"))};
    const double top = Salience(fitted.front());
    const double second = fitted.size() > 1 ? std::max(0.0, Salience(fitted[1])) : 0.0;
    const double spreadAll = Spread(p.all), spreadLow = Spread(p.low), spreadWide = Spread(p.wide);
    // Each tempo's reading: its beat (on the beat or between), its bar line.
    // The best tempo's other bar lines, and its other phase where the music
    // leaves that open, follow as readings of their own.
    QList<BeatCandidate> candidates, others;
    for (const Fitted &f : fitted) {
        const double salience = Salience(f);
        if (salience <= 0 || f.tempo < MinDetectedTempo || f.tempo > MaxDetectedTempo)
            continue;
        const bool best = candidates.isEmpty();
        const double tempoShare = std::clamp(clarity * salience / (top + second), 0.0, 1.0);
        const BeatPhase phase = ChooseBeatPhase(p, f, spreadAll, spreadLow, spreadWide);
        const double beat = 60.0 / f.tempo;
        auto readings = [&](double phaseSeconds, double phaseShare, QList<BeatCandidate> &into,
                            bool all) {
            const std::array<double, 4> bars = BarShares(p, f.tempo, phaseSeconds);
            const int first = int(std::max_element(bars.begin(), bars.end()) - bars.begin());
            for (int k = 0; k < 4; ++k) {
                const int b = (first + k) % 4;
                if (k > 0 && (!all || bars[size_t(b)] < ListedShare))
                    continue;
                BeatCandidate c;
                c.tempo = f.tempo;
                c.offsetMs = 1000.0 * FirstBarAtStart(phaseSeconds + b * beat, f.tempo);
                c.confidence = tempoShare * phaseShare * bars[size_t(b)];
                (k == 0 && &into == &candidates ? candidates : others).append(c);
            }
        };
        readings(phase.seconds, phase.share, candidates, best);
        if (best && 1 - phase.share >= ListedShare)
            readings(phase.otherSeconds, 1 - phase.share, others, true);
    }
    // The tempos in the order of how much they explain; the best tempo's
    // other bar lines and phase among them by how likely each is, none above
    // the best reading.
    if (!candidates.isEmpty()) {
        const double cap = candidates.front().confidence;
        for (BeatCandidate &c : others)
            c.confidence = std::min(c.confidence, cap);
        QList<BeatCandidate> rest = candidates.mid(1) + others;
        std::stable_sort(rest.begin(), rest.end(), [](const BeatCandidate &a, const BeatCandidate &b) {
            return a.confidence > b.confidence;
        });
        for (BeatCandidate &c : rest)
            c.confidence = std::min(c.confidence, cap);
        candidates = candidates.mid(0, 1) + rest;
    }
    if (!Report(progress, 1.0))
        return Cancelled{};
    return candidates;
}

namespace {

// The chart's fits: the best offset of all, or with `nearSeconds`, the best
// within a bar of it first and then the best of all when that is farther
// and fits better.
Result<QList<BeatCandidate>> FitChart(const OnsetStrength &onsets, double tempo,
                                      const QList<qint64> &rows, std::optional<double> nearSeconds,
                                      const WorkProgress &progress)
{
    if (rows.isEmpty())
        return Failed{Texts::tr("譜面にステップがないため、曲に合わせられません。")};
    if (const Result<double> checked = CheckedTempo(tempo); !checked)
        return Result<QList<BeatCandidate>>::from(checked);
    if (const auto why = Untellable(onsets))
        return Failed{*why};
    const Prepared p = Prepare(onsets);
    if (p.spread <= 0)
        return Failed{NoBeat(Texts::tr("曲に音の立ち上がりがありません。"))};

    // Each step adds the onset strength at its time less the mean, so steps
    // that fall outside the song neither help nor hurt an offset.
    const double rowSeconds = 15.0 / tempo;
    auto score = [&](double offsetSeconds) {
        double sum = 0;
        for (qint64 row : rows) {
            const double index = (offsetSeconds + double(row) * rowSeconds - p.firstSeconds)
                                 * p.frameRate;
            if (index >= 0 && index <= double(p.all.size() - 1))
                sum += At(p.all, index) - 1;
        }
        return sum;
    };
    // Every offset that puts a step in the song, a frame apart, as long as
    // the first step lies within a song's length of the start: a chart whose
    // steps span hours (a slow tempo, bars far apart) would otherwise have
    // hours of offsets to try, each a frame apart.
    const double last = p.songSeconds - double(rows.front()) * rowSeconds;
    const double first = std::max(-double(rows.back()) * rowSeconds,
                                  -p.songSeconds - double(rows.front()) * rowSeconds);
    const qint64 count = qint64(std::ceil((last - first) * p.frameRate)) + 1;
    std::vector<double> scores(static_cast<size_t>(count));
    for (qint64 i = 0; i < count; ++i) {
        if (i % 1000 == 0 && !Report(progress, 0.9 * double(i) / double(count)))
            return Cancelled{};
        scores[size_t(i)] = score(first + double(i) / p.frameRate);
    }
    const double mean = std::accumulate(scores.begin(), scores.end(), 0.0) / double(count);
    double sq = 0;
    for (double s : scores)
        sq += (s - mean) * (s - mean);
    const double spread = std::sqrt(sq / double(count));
    const double beatFrames = 60.0 / tempo * p.frameRate;

    // The fit at the best offset from `from` to `to` (frames, `to` excluded).
    auto fitBetween = [&](qint64 from, qint64 to) {
        const qint64 top = qint64(std::max_element(scores.begin() + from, scores.begin() + to)
                                  - scores.begin());
        // Between frames, to a tenth of a millisecond.
        double bestOffset = first + double(top) / p.frameRate, bestScore = scores[size_t(top)];
        for (double d = -1.0; d <= 1.0; d += 0.02) {
            const double offset = first + (double(top) + d) / p.frameRate;
            const double s = score(offset);
            if (s > bestScore) {
                bestScore = s;
                bestOffset = offset;
            }
        }
        // Sure when the fit stands far above the others, and above the next
        // best fit in another phase of the beat (at least a tenth of a beat
        // from the fit moved by whole beats): steps on every beat fit as well
        // a beat later, which says nothing against the phase found.
        double runnerUp = mean;
        for (qint64 i = 0; i < count; ++i) {
            const double phase = std::fmod(double(std::abs(i - top)), beatFrames);
            if (std::min(phase, beatFrames - phase) > 0.1 * beatFrames)
                runnerUp = std::max(runnerUp, scores[size_t(i)]);
        }
        BeatCandidate c;
        c.tempo = tempo;
        c.offsetMs = bestOffset * 1000.0;
        c.chartFit = true;
        if (spread > 0 && bestScore > mean) {
            const double z = (bestScore - mean) / spread;
            c.confidence = std::clamp((z - 3.0) / 5.0, 0.0, 1.0)
                           * std::clamp((bestScore - runnerUp) / (bestScore - mean), 0.0, 1.0);
        }
        return std::pair{c, bestScore};
    };

    QList<BeatCandidate> fits;
    const auto [best, bestScore] = fitBetween(0, count);
    if (nearSeconds) {
        const double bar = 4 * 60.0 / tempo;
        const qint64 from = std::max<qint64>(0, qint64(std::ceil((*nearSeconds - bar - first) * p.frameRate)));
        const qint64 to = std::min(count, qint64(std::floor((*nearSeconds + bar - first) * p.frameRate)) + 1);
        if (from < to) {
            // Steps in music that repeats fit a beat or a bar later about as
            // well: of the offsets in the window that fit as well as its best
            // but for less than half a step's worth, the nearest, at the top
            // of its peak. A fit that puts one step more on the music is better.
            const double windowBest = *std::max_element(scores.begin() + from, scores.begin() + to);
            const double good =
                windowBest - 0.5 * std::abs(windowBest - mean) / double(rows.size());
            const double nearIndex = (*nearSeconds - first) * p.frameRate;
            qint64 nearest = -1;
            for (qint64 i = from; i < to; ++i)
                if (scores[size_t(i)] >= good
                    && (nearest < 0 || std::abs(double(i) - nearIndex) < std::abs(double(nearest) - nearIndex)))
                    nearest = i;
            const qint64 reach = qint64(std::ceil(0.1 * beatFrames));
            const auto [nearFit, nearScore] =
                fitBetween(std::max(from, nearest - reach), std::min(to, nearest + reach + 1));
            fits.append(nearFit);
            // Better by more than the chance differences between bars that
            // sound alike.
            if (std::abs(best.offsetMs / 1000.0 - *nearSeconds) > bar
                && bestScore - nearScore > 0.5 * spread)
                fits.append(best);
        }
    }
    if (fits.isEmpty())
        fits.append(best);
    if (!Report(progress, 1.0))
        return Cancelled{};
    return fits;
}

// The fits, each placed on the song's attacks to the sample.
Result<QList<BeatCandidate>> FitChart(const Pcm &pcm, double tempo, const QList<qint64> &rows,
                                      std::optional<double> nearSeconds,
                                      const WorkProgress &progress)
{
    const Result<OnsetStrength> onsets = OnsetsOf(pcm, progress);
    if (!onsets)
        return Result<QList<BeatCandidate>>::from(onsets);
    Result<QList<BeatCandidate>> fits =
        FitChart(onsets.value(), tempo, rows, nearSeconds, [&](double fraction) {
            return Report(progress, OnsetShare + fraction * 0.9 * (1 - OnsetShare));
        });
    if (!fits)
        return fits;
    QList<BeatCandidate> placed = fits.value();
    const AttackRise rise(pcm);
    for (BeatCandidate &c : placed)
        c.offsetMs = 1000.0 * RefineOffset(rise, c.offsetMs / 1000.0, tempo, rows);
    if (!Report(progress, 1.0))
        return Cancelled{};
    return placed;
}

Result<BeatCandidate> First(const Result<QList<BeatCandidate>> &fits)
{
    if (!fits)
        return Result<BeatCandidate>::from(fits);
    return fits->front();
}

} // namespace

Result<BeatCandidate> FitChartOffset(const Pcm &pcm, double tempo, const QList<qint64> &rows,
                                     const WorkProgress &progress)
{
    return First(FitChart(pcm, tempo, rows, std::nullopt, progress));
}

Result<BeatCandidate> FitChartOffset(const OnsetStrength &onsets, double tempo,
                                     const QList<qint64> &rows, const WorkProgress &progress)
{
    return First(FitChart(onsets, tempo, rows, std::nullopt, progress));
}

Result<QList<BeatCandidate>> FitChartOffsetNear(const Pcm &pcm, double tempo,
                                                const QList<qint64> &rows, double nearMs,
                                                const WorkProgress &progress)
{
    return FitChart(pcm, tempo, rows, nearMs / 1000.0, progress);
}

Result<QList<BeatCandidate>> FitChartOffsetNear(const OnsetStrength &onsets, double tempo,
                                                const QList<qint64> &rows, double nearMs,
                                                const WorkProgress &progress)
{
    return FitChart(onsets, tempo, rows, nearMs / 1000.0, progress);
}

Result<double> ChartTempoForFit(const QString &tempoText)
{
    if (tempoText.trimmed().isEmpty())
        return Failed{Texts::tr("譜面にテンポがないため、曲に合わせられません。"
                                "テンポを入力するか、検出したテンポを適用してください。")};
    const Result<ChartTiming> timing = ChartTiming::fromTempoText(tempoText, 0);
    if (!timing) {
        const double tempo = LeadingNumber(tempoText);
        if (tempo > 0 && std::isfinite(tempo))
            return Failed{Texts::tr("譜面のテンポ「%1」が %2 BPM の範囲にないため、曲に合わせられません。")
                              .arg(tempoText, TempoRangeText())};
        return Failed{Texts::tr("譜面のテンポ「%1」が正の数ではないため、曲に合わせられません。")
                          .arg(tempoText)};
    }
    return timing->tempo();
}

QString ReadingOutsideSong(const BeatCandidate &reading, const QList<qint64> &rows,
                           double songSeconds)
{
    const double offsetSeconds = reading.offsetMs / 1000.0;
    const double rowSeconds = 15.0 / reading.tempo;
    const auto inSong = [&](qint64 row) {
        const double t = offsetSeconds + double(row) * rowSeconds;
        return t >= 0 && t <= songSeconds;
    };
    const qsizetype inside = std::count_if(rows.begin(), rows.end(), inSong);
    // Written as "not inside", so that a NaN is outside.
    if (!(std::abs(offsetSeconds) <= songSeconds) || 2 * inside < rows.size())
        return Texts::tr("このオフセットでは、譜面が曲の外にあります"
                         "（オフセット %1 ms、曲の中のステップ %2 / %3。曲は %4 秒）。")
            .arg(reading.offsetMs, 0, 'f', 1)
            .arg(inside)
            .arg(rows.size())
            .arg(songSeconds, 0, 'f', 1);
    return QString();
}

} // namespace Voske

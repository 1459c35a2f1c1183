#include "audio/BeatDetection.h"

#include "chart/model/Tempo.h"

#include <QCoreApplication>

#include <fftw3.h>

#include <algorithm>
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
    std::vector<double> low;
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

// The time of bar 1 at a fitted pulse: of the four beats of a bar, the one the
// bass marks clearly more often than the others, else the first beat; the
// first such at or after the start of the song.
double BarOffsetSeconds(const Prepared &p, const Fitted &f)
{
    const double beat = 60.0 / f.tempo;
    double strength[4] = {0, 0, 0, 0};
    int j = 0;
    for (double t = f.fold.beatSeconds; t < p.songSeconds; t += beat, ++j) {
        const double index = (t - p.firstSeconds) * p.frameRate;
        double v = 0;
        for (double d = -2; d <= 2; d += 1)
            v = std::max(v, At(p.low, index + d));
        strength[j % 4] += v;
    }
    int order[4] = {0, 1, 2, 3};
    std::sort(order, order + 4, [&](int a, int b) { return strength[a] > strength[b]; });
    const bool barKnown = strength[order[0]] > 1.25 * strength[order[1]];
    const double first = f.fold.beatSeconds + (barKnown ? order[0] : 0) * beat;
    // A bar found a hair before the start is taken as on it, not as the next.
    const double step = barKnown ? 4 * beat : beat;
    return first - step >= -StartTolerance ? first - step : first;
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
    // Each reading's beats, placed on the song's attacks.
    const AttackRise rise(pcm);
    QList<BeatCandidate> candidates = found.value();
    for (BeatCandidate &c : candidates) {
        const double beat = 60.0 / c.tempo;
        QList<qint64> rows;
        const qint64 before = qint64(std::ceil(c.offsetMs / 1000.0 / beat));
        const qint64 after = qint64(std::ceil(onsets->songSeconds / beat));
        for (qint64 k = -before; k <= after; ++k)
            rows << 4 * k;
        c.offsetMs = 1000.0 * RefineOffset(rise, c.offsetMs / 1000.0, c.tempo, rows);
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
    QList<BeatCandidate> candidates;
    for (const Fitted &f : fitted) {
        const double salience = Salience(f);
        if (salience <= 0 || f.tempo < MinDetectedTempo || f.tempo > MaxDetectedTempo)
            continue;
        BeatCandidate c;
        c.tempo = f.tempo;
        c.offsetMs = BarOffsetSeconds(p, f) * 1000.0;
        c.confidence = std::clamp(clarity * salience / (top + second), 0.0, 1.0);
        candidates.append(c);
    }
    if (!Report(progress, 1.0))
        return Cancelled{};
    return candidates;
}

Result<BeatCandidate> FitChartOffset(const Pcm &pcm, double tempo, const QList<qint64> &rows,
                                     const WorkProgress &progress)
{
    const Result<OnsetStrength> onsets = OnsetsOf(pcm, progress);
    if (!onsets)
        return Result<BeatCandidate>::from(onsets);
    Result<BeatCandidate> fit = FitChartOffset(onsets.value(), tempo, rows, [&](double fraction) {
        return Report(progress, OnsetShare + fraction * 0.9 * (1 - OnsetShare));
    });
    if (!fit)
        return fit;
    // The onsets place the steps to a few milliseconds; the attacks to the sample.
    BeatCandidate c = fit.value();
    c.offsetMs = 1000.0 * RefineOffset(AttackRise(pcm), c.offsetMs / 1000.0, tempo, rows);
    if (!Report(progress, 1.0))
        return Cancelled{};
    return c;
}

Result<BeatCandidate> FitChartOffset(const OnsetStrength &onsets, double tempo,
                                     const QList<qint64> &rows, const WorkProgress &progress)
{
    if (rows.isEmpty())
        return Failed{Texts::tr("譜面にステップがないため、曲に合わせられません。")};
    if (const Result<double> checked = CheckedTempo(tempo); !checked)
        return Result<BeatCandidate>::from(checked);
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
    const qint64 top = qint64(std::max_element(scores.begin(), scores.end()) - scores.begin());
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
    // Sure when the fit stands far above the others, and above the next best
    // fit in another phase of the beat (at least a tenth of a beat from the
    // fit moved by whole beats): steps on every beat fit as well a beat later,
    // which says nothing against the phase found.
    const double mean = std::accumulate(scores.begin(), scores.end(), 0.0) / double(count);
    double sq = 0;
    for (double s : scores)
        sq += (s - mean) * (s - mean);
    const double spread = std::sqrt(sq / double(count));
    const double beatFrames = 60.0 / tempo * p.frameRate;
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
    if (!Report(progress, 1.0))
        return Cancelled{};
    return c;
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

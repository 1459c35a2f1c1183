#include "audio/StepDraft.h"

#include "chart/feet/ChartFeet.h"
#include "chart/model/Tempo.h"
#include "chart/ops/RowEdits.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <deque>
#include <numeric>

namespace Voske {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::StepDraft)
};

// An onset is looked for this far either side of a row: players and
// musicians are a few milliseconds early or late, and the frames are 5 ms.
constexpr double RowToleranceSeconds = 0.012;
// The level around each moment that a rise must pass to count as an attack.
constexpr double LocalMeanSeconds = 0.1;
// A row holds a step when its attack is at least this, in the song's mean
// onset strength: quieter rises are the tails of notes, reverb or noise.
constexpr double SupportLevel = 1.5;
// Nor when it is this small beside the strongest attack within a bar either
// side: the ring of a drum, the tail of a note, a kick's sweep.
constexpr double RelativeSupport = 0.06;
constexpr int SupportNeighbourRows = RowCount;
// How much the place in the bar weighs against the attack (the attack
// scaled so that the strong attacks of the song are near 1).
constexpr double PlaceWeight = 0.35;
// Eight steps a bar: every eighth. Below it the sixteenths between the
// eighths cost this much more, all of it from half that density down:
// charts that sparse hardly step between the eighths, whatever sounds there.
constexpr double EighthsDensity = 8.0;
constexpr double SixteenthCost = 0.6;
// From this density up to the next, how far a row's attack rises above the
// same place of the bars around it (the melody over the groove, which
// repeats) comes to count as much as the attack itself: dense charts follow
// the melody.
constexpr double MelodyFromDensity = 6.0;
constexpr double MelodyFullDensity = 10.0;
// The bars either side that show what a place of the bar usually holds.
constexpr int GrooveBars = 4;
// The attack that counts as strong: this quantile of the supported rows;
// attacks above it count up to this many times as much.
constexpr double StrongQuantile = 0.9;
constexpr double MaxStrength = 1.5;
// Jumps only at this density and above (steps a bar), on at most one step
// in this many, and only on attacks this far up the song's supported rows.
constexpr double JumpDensity = 6.0;
constexpr int StepsPerJump = 16;
constexpr double JumpQuantile = 0.97;
// A jump needs time around it: no step within this many rows either side.
constexpr int JumpRoom = 2;
// Two bars sound alike when every row that clearly holds a step in either
// (an attack of at least this part of the loudest in the two bars) has, in
// each, attacks within this part of the other: a repeated phrase, played again.
constexpr double RepeatClearPart = 0.25;
constexpr double RepeatTolerance = 0.35;
// A digitally silent song.
constexpr double SilentPeak = 1e-4;

// The bass counts a little more: kicks mark the steps players feel most.
constexpr double BandWeights[OnsetStrength::BandCount] = {1.5, 1.0, 1.0, 1.0, 1.0, 0.8};

// The rises of every band above the level around them, each band scaled to
// a mean of 1 so that a band with many bins does not drown the others, and
// then by its part of the weights: summed, 1 is the song's mean.
std::vector<std::vector<double>> BandRises(const OnsetStrength &onsets)
{
    const size_t n = size_t(onsets.size());
    std::vector<std::vector<double>> out(OnsetStrength::BandCount, std::vector<double>(n, 0.0));
    if (n == 0 || onsets.peakLevel < SilentPeak)
        return out;
    const qsizetype half = qsizetype(std::lround(LocalMeanSeconds * onsets.frameRate));
    const double weights = std::accumulate(std::begin(BandWeights), std::end(BandWeights), 0.0);
    for (int b = 0; b < OnsetStrength::BandCount; ++b) {
        const std::vector<float> &values = onsets.bands[b];
        std::vector<double> prefix(n + 1, 0.0);
        for (size_t i = 0; i < n; ++i)
            prefix[i + 1] = prefix[i] + values[i];
        std::vector<double> &rise = out[size_t(b)];
        double sum = 0;
        for (size_t i = 0; i < n; ++i) {
            const size_t a = size_t(std::max<qsizetype>(0, qsizetype(i) - half));
            const size_t e = std::min(n, i + size_t(half) + 1);
            const double mean = (prefix[e] - prefix[a]) / double(e - a);
            rise[i] = std::max(0.0, double(values[i]) - mean);
            sum += rise[i];
        }
        const double scale = sum > 0 ? BandWeights[b] * double(n) / sum / weights : 0.0;
        for (double &v : rise)
            v *= scale;
    }
    return out;
}

double Quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    const size_t k = std::min(values.size() - 1, size_t(q * double(values.size())));
    std::nth_element(values.begin(), values.begin() + qsizetype(k), values.end());
    return values[k];
}

qint64 IndexOf(const DraftRow &row) { return qint64(row.bar - FirstBar) * RowCount + row.row; }

// Marks the rows of every whole bar that sounds as the whole bar before it.
void markRepeatedBars(std::vector<RowReading> &readings)
{
    // Weak attacks (a drum's ring, a tail) are alike whatever they are; they
    // come and go from bar to bar as the same phrase is played again.
    for (size_t start = 0; start + RowCount <= readings.size(); ++start) {
        // A whole bar that begins a bar after a whole bar.
        if (readings[start].index % RowCount != 0 || start < size_t(RowCount)
            || readings[start + RowCount - 1].index != readings[start].index + RowCount - 1
            || readings[start - RowCount].index != readings[start].index - RowCount)
            continue;
        double loudest = 0;
        for (size_t k = 0; k < size_t(RowCount); ++k)
            loudest = std::max({loudest, readings[start + k].attack, readings[start + k - RowCount].attack});
        bool same = false;
        for (size_t k = 0; k < size_t(RowCount) && loudest >= SupportLevel; ++k) {
            const RowReading &now = readings[start + k];
            const RowReading &before = readings[start + k - RowCount];
            const double stronger = std::max(now.attack, before.attack);
            if (stronger < RepeatClearPart * loudest)
                continue;
            if (std::abs(now.attack - before.attack) > RepeatTolerance * stronger) {
                same = false;
                break;
            }
            same = true;
        }
        for (size_t k = 0; k < size_t(RowCount); ++k)
            readings[start + k].barRepeats = same;
    }
}

} // namespace

double PlaceInBarWeight(int row)
{
    if (row == 0)
        return 1.0;
    if (row == 8)
        return 0.8;
    if (row % 4 == 0)
        return 0.6;
    if (row % 2 == 0)
        return 0.35;
    return 0.1;
}

std::vector<RowReading> ReadRows(const OnsetStrength &onsets, const DraftRequest &request)
{
    std::vector<RowReading> readings;
    if (!(request.tempo > 0) || request.span.isEmpty() || onsets.frameRate <= 0)
        return readings;
    const std::vector<std::vector<double>> rises = BandRises(onsets);
    const qsizetype frames = onsets.size();
    const double rowSeconds = 15.0 / request.tempo;
    const qint64 first = std::max(request.span.first, 0);
    const qint64 last = std::min(request.span.last, ChartRowCount - 1);
    // Each band's strongest rise at each row, for the melody below.
    std::vector<std::array<double, OnsetStrength::BandCount>> bands;
    for (qint64 index = first; index <= last; ++index) {
        const double seconds = request.offsetMs / 1000.0 + double(index) * rowSeconds;
        if (seconds < 0)
            continue;
        if (seconds >= onsets.songSeconds)
            break;
        RowReading r;
        r.index = index;
        r.seconds = seconds;
        // The strongest moment of all bands together, and each band's own
        // strongest, as a band may peak a frame before another.
        const qsizetype lo = std::max<qsizetype>(0, qsizetype(std::ceil(onsets.indexAt(seconds - RowToleranceSeconds))));
        const qsizetype hi = std::min(frames - 1, qsizetype(std::floor(onsets.indexAt(seconds + RowToleranceSeconds))));
        std::array<double, OnsetStrength::BandCount> peak{};
        for (qsizetype f = lo; f <= hi; ++f) {
            double all = 0;
            for (int b = 0; b < OnsetStrength::BandCount; ++b) {
                const double v = rises[size_t(b)][size_t(f)];
                peak[size_t(b)] = std::max(peak[size_t(b)], v);
                all += v;
            }
            r.attack = std::max(r.attack, all);
        }
        readings.push_back(r);
        bands.push_back(peak);
    }
    // The strongest attack around each row, over a sliding window.
    std::deque<size_t> window; // indexes of falling attacks
    size_t next = 0;
    for (size_t i = 0; i < readings.size(); ++i) {
        while (next < readings.size() && readings[next].index <= readings[i].index + SupportNeighbourRows) {
            while (!window.empty() && readings[window.back()].attack <= readings[next].attack)
                window.pop_back();
            window.push_back(next++);
        }
        while (readings[window.front()].index < readings[i].index - SupportNeighbourRows)
            window.pop_front();
        const double around = readings[window.front()].attack;
        readings[i].supported = readings[i].attack >= std::max(SupportLevel, RelativeSupport * around);
    }
    std::vector<double> supported;
    for (const RowReading &r : readings)
        if (r.supported)
            supported.push_back(r.attack);
    const double strong = std::max(Quantile(supported, StrongQuantile), SupportLevel);
    // How far each band rises above what the same place of the bars around
    // holds (their median): what the groove repeats in every bar cancels, a
    // melody's notes stand out. The readings run without a gap from the first.
    std::vector<double> melody(readings.size(), 0.0);
    std::vector<double> around;
    for (size_t i = 0; i < readings.size(); ++i) {
        for (int b = 0; b < OnsetStrength::BandCount; ++b) {
            around.clear();
            for (int d = -GrooveBars; d <= GrooveBars; ++d) {
                const qint64 j = qint64(i) + qint64(d) * RowCount;
                if (d != 0 && j >= 0 && j < qint64(readings.size()))
                    around.push_back(bands[size_t(j)][size_t(b)]);
            }
            if (around.empty())
                continue;
            const auto middle = around.begin() + qsizetype(around.size() / 2);
            std::nth_element(around.begin(), middle, around.end());
            melody[i] += std::max(0.0, bands[i][size_t(b)] - *middle);
        }
    }
    std::vector<double> supportedMelody;
    for (size_t i = 0; i < readings.size(); ++i)
        if (readings[i].supported)
            supportedMelody.push_back(melody[i]);
    const double strongMelody = Quantile(supportedMelody, StrongQuantile);
    for (size_t i = 0; i < readings.size(); ++i) {
        RowReading &r = readings[i];
        r.strength = std::min(r.attack / strong, MaxStrength);
        r.melody = strongMelody > 0 ? std::min(melody[i] / strongMelody, MaxStrength) : 0.0;
    }
    markRepeatedBars(readings);
    return readings;
}

namespace {

// How much each row speaks for a step at a density (steps a bar): its attack,
// its melody at higher densities, its place in the bar, where a sixteenth
// between the eighths costs more at lower densities.
std::vector<double> RowScores(const std::vector<RowReading> &readings, double density)
{
    const auto part = [](double x) { return std::clamp(x, 0.0, 1.0); };
    const double melody = part((density - MelodyFromDensity) / (MelodyFullDensity - MelodyFromDensity));
    const double sixteenth = SixteenthCost * part((EighthsDensity - density) / (EighthsDensity / 2));
    std::vector<double> score(readings.size());
    for (size_t i = 0; i < readings.size(); ++i) {
        const RowReading &r = readings[i];
        const int row = int(r.index % RowCount);
        score[i] = r.strength + melody * r.melody + PlaceWeight * PlaceInBarWeight(row) - (row % 2 ? sixteenth : 0.0);
    }
    return score;
}

} // namespace

std::vector<DraftRow> PickDraftRows(const std::vector<RowReading> &readings,
                                    const DraftRequest &request, const std::vector<qint64> &kept)
{
    std::vector<DraftRow> rows;
    if (readings.empty())
        return rows;
    const auto isKept = [&](qint64 index) { return std::binary_search(kept.begin(), kept.end(), index); };
    // The bars the song covers in the span.
    const double bars = double(readings.back().index - readings.front().index + 1) / RowCount;
    const qint64 asked = request.steps > 0 ? request.steps : qint64(std::llround(request.perBar * bars));
    qint64 wanted = asked - qint64(std::count_if(readings.begin(), readings.end(),
                                                 [&](const RowReading &r) { return isKept(r.index); }));
    std::vector<size_t> candidates;
    for (size_t i = 0; i < readings.size(); ++i)
        if (readings[i].supported && !isKept(readings[i].index))
            candidates.push_back(i);
    // The density asked, kept steps with the drafted ones, in steps a bar,
    // and what it makes of the music and the place in the bar.
    const double density = bars > 0 ? double(asked) / bars : 0;
    wanted = std::clamp<qint64>(wanted, 0, qint64(candidates.size()));
    const std::vector<double> score = RowScores(readings, density);
    // Best first; equal scores in time order, so the draft is the same every time.
    std::stable_sort(candidates.begin(), candidates.end(), [&](size_t a, size_t b) {
        return score[a] > score[b];
    });
    std::vector<char> chosen(readings.size(), 0);
    for (qint64 k = 0; k < wanted; ++k)
        chosen[candidates[size_t(k)]] = 1;

    // A steady stream is kept as one: a supported row between chosen
    // neighbours on both sides (a hole in a run of sixteenths or eighths)
    // is stepped in place of the weakest chosen row that stands alone.
    // Only where the density holds it: a run of sixteenths is twice the
    // density of eighths in every bar, a run of eighths twice that of beats.
    const auto on = [&](qint64 i) { return i >= 0 && i < qint64(readings.size()) && chosen[size_t(i)]; };
    for (int spacing : {1, 2}) {
        if (density < double(RowCount / spacing) / 2)
            continue;
        for (qint64 i = 0; i < qint64(readings.size()); ++i) {
            if (chosen[size_t(i)] || !readings[size_t(i)].supported || isKept(readings[size_t(i)].index))
                continue;
            if (!(on(i - spacing) && on(i + spacing) && (on(i - 2 * spacing) || on(i + 2 * spacing))))
                continue;
            // The weakest lone row: no chosen row within an eighth.
            qint64 weakest = -1;
            for (qint64 j = 0; j < qint64(readings.size()); ++j) {
                if (!chosen[size_t(j)] || on(j - 1) || on(j + 1) || on(j - 2) || on(j + 2))
                    continue;
                if (weakest < 0 || score[size_t(j)] < score[size_t(weakest)])
                    weakest = j;
            }
            if (weakest < 0 || score[size_t(weakest)] > score[size_t(i)] + PlaceWeight)
                continue;
            chosen[size_t(weakest)] = 0;
            chosen[size_t(i)] = 1;
        }
    }

    std::vector<double> supportedAttacks;
    for (const RowReading &r : readings)
        if (r.supported)
            supportedAttacks.push_back(r.attack);
    const double jumpLevel = Quantile(supportedAttacks, JumpQuantile);
    const bool jumps = bars > 0 && double(wanted) / bars >= JumpDensity;
    const qint64 maxJumps = wanted / StepsPerJump;
    std::vector<size_t> jumpCandidates;
    for (size_t i = 0; i < readings.size(); ++i) {
        if (!chosen[i])
            continue;
        const RowReading &r = readings[i];
        DraftRow row;
        row.bar = qint32(r.index / RowCount) + FirstBar;
        row.row = int(r.index % RowCount);
        row.seconds = r.seconds;
        row.musicRepeats = r.barRepeats;
        rows.push_back(row);
        bool room = true;
        for (int d = 1; d <= JumpRoom; ++d)
            room = room && !on(qint64(i) - d) && !on(qint64(i) + d);
        if (jumps && room && r.attack >= jumpLevel && row.row % 4 == 0)
            jumpCandidates.push_back(rows.size() - 1);
    }
    // The strongest accents first.
    std::vector<size_t> byAttack = jumpCandidates;
    const auto attackOf = [&](size_t k) {
        const qint64 index = IndexOf(rows[k]);
        for (const RowReading &r : readings)
            if (r.index == index)
                return r.attack;
        return 0.0;
    };
    std::stable_sort(byAttack.begin(), byAttack.end(),
                     [&](size_t a, size_t b) { return attackOf(a) > attackOf(b); });
    for (qint64 k = 0; k < std::min<qint64>(maxJumps, qint64(byAttack.size())); ++k)
        rows[byAttack[size_t(k)]].jump = true;
    return rows;
}

Result<Draft> DraftChart(const OnsetStrength &onsets, const BarLines &lines, const DraftRequest &request)
{
    if (!(request.tempo >= MinTempo && request.tempo <= MaxTempo))
        return Failed{Texts::tr("テンポは %1 から %2 の数で指定してください。").arg(MinTempo).arg(MaxTempo)};
    if (request.steps <= 0 && !(request.perBar > 0))
        return Failed{Texts::tr("ステップ数か1小節あたりのステップ数を指定してください。")};
    const std::vector<RowReading> readings = ReadRows(onsets, request);
    if (readings.empty())
        return Failed{Texts::tr("範囲が曲の外にあります。")};

    Draft draft;
    draft.span = {int(readings.front().index), int(readings.back().index)};
    const int sideCount = request.doubleField ? 2 : 1;
    const RowBlock existing = TakeRows(lines, draft.span);
    std::vector<qint64> kept;
    if (!request.replace)
        for (int r = 0; r < existing.rowCount(); ++r)
            if (existing.rows[size_t(r)][Side1P] || (sideCount == 2 && existing.rows[size_t(r)][Side2P]))
                kept.push_back(draft.span.first + r);

    std::vector<DraftRow> rows = PickDraftRows(readings, request, kept);
    // The kept steps take part in the feet, as they are.
    const double rowSeconds = 15.0 / request.tempo;
    for (qint64 index : kept) {
        const RowBlock::Row &k = existing.rows[size_t(index - draft.span.first)];
        DraftRow row;
        row.bar = qint32(index / RowCount) + FirstBar;
        row.row = int(index % RowCount);
        row.seconds = request.offsetMs / 1000.0 + double(index) * rowSeconds;
        row.fixedPanels = quint8(k[Side1P] | (sideCount == 2 ? k[Side2P] << 4 : 0));
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end(),
              [](const DraftRow &a, const DraftRow &b) { return IndexOf(a) < IndexOf(b); });

    DraftPanelOptions options;
    options.layout = request.doubleField ? PadLayout::Double : PadLayout::Single;
    options.crossovers = request.crossovers;
    options.footswitches = request.footswitches;
    const std::vector<quint8> panels = ChooseDraftPanels(rows, options);

    RowBlock block = request.replace ? EmptyRows(draft.span.rowCount()) : existing;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].fixedPanels || !panels[i])
            continue;
        RowBlock::Row &out = block.rows[size_t(IndexOf(rows[i]) - draft.span.first)];
        out[Side1P] = quint8(panels[i] & 0xF);
        if (sideCount == 2)
            out[Side2P] = quint8(panels[i] >> 4);
        if (draft.steps++ == 0)
            draft.firstStep = int(IndexOf(rows[i]));
    }
    draft.lines = WriteRows(lines, draft.span.first, block, sideCount);
    return draft;
}

} // namespace Voske

/*
 * Turns a side's stepped rows into stream runs and step densities, then into text. StreamsOf packs
 * each bar into a sixteen-bit row mask, classes it with flowOf and chains eighth and sixteenth
 * bars into runs, adding a break run for each gap. BreakdownText renders the runs through runText
 * at a level of detail, and FitBreakdown tries the levels in turn.
 */
#include "chart/feet/StreamBreakdown.h"

#include <QStringList>

#include <array>
#include <bit>

namespace Voske {

namespace {

// A break this long or shorter between runs of sixteenths is folded into
// them in the shortest form.
constexpr int ShortBreakBars = 4;
constexpr int ShortestLevel = 2;

// Bit r is row r. 0x5555 sets rows 0, 2, ..., 14, so a bar stepped on all of those but not on
// every odd row is eighths; any other stepped bar, say one stepped only on quarter rows, is a
// break.
BarFlow flowOf(quint16 rows)
{
    if (rows == 0xFFFF)
        return BarFlow::Sixteenths;
    if ((rows & 0x5555) == 0x5555)
        return BarFlow::Eighths;
    return BarFlow::Break;
}

QString runText(const StreamRun &run)
{
    switch (run.flow) {
    case BarFlow::Sixteenths: return QString::number(run.bars);
    case BarFlow::Eighths: return QStringLiteral("/%1/").arg(run.bars);
    case BarFlow::Break: break;
    }
    return QStringLiteral("(%1)").arg(run.bars);
}

} // namespace

StreamStats StreamsOf(const std::vector<ChartRow> &rows, double tempo)
{
    StreamStats stats;
    // The stepped rows of each bar, one bit a row.
    std::array<quint16, LastBar + 1> stepped{};
    for (const ChartRow &row : rows)
        stepped[size_t(row.bar)] |= quint16(1u << row.row);

    // Sixteen rows of 15/tempo seconds each make four beats, so at tempo 120 a bar lasts 2
    // seconds.
    const double barSeconds = RowCount * 15.0 / tempo;
    // Zero marks that no stepped bar has been seen yet; bars start at FirstBar, so no real bar is
    // zero.
    qint32 firstStepped = 0;
    qint32 lastStepped = 0;
    int steps = 0;
    int peakSteps = 0;
    for (qint32 bar = FirstBar; bar <= LastBar; ++bar) {
        const int count = std::popcount(stepped[size_t(bar)]);
        if (count == 0)
            continue;
        if (firstStepped == 0)
            firstStepped = bar;
        lastStepped = bar;
        steps += count;
        if (count > peakSteps) {
            peakSteps = count;
            stats.peakBar = bar;
        }
        const BarFlow flow = flowOf(stepped[size_t(bar)]);
        if (flow == BarFlow::Break)
            continue;
        // The bars since the last run, if any, are a break.
        if (!stats.runs.empty()) {
            const StreamRun &last = stats.runs.back();
            const qint32 after = last.firstBar + last.bars;
            // The gap may hold stepped bars of neither flow; they count as break bars like the
            // empty ones.
            if (bar > after)
                stats.runs.push_back({BarFlow::Break, after, bar - after});
        }
        if (!stats.runs.empty() && stats.runs.back().flow == flow
            && stats.runs.back().firstBar + stats.runs.back().bars == bar)
            ++stats.runs.back().bars;
        else
            stats.runs.push_back({flow, bar, 1});
    }
    for (const StreamRun &run : stats.runs) {
        (run.flow == BarFlow::Sixteenths ? stats.sixteenthBars
         : run.flow == BarFlow::Eighths  ? stats.eighthBars
                                         : stats.breakBars) += run.bars;
    }
    if (steps > 0) {
        stats.peakDensity = peakSteps / barSeconds;
        // Averaged over the whole span, empty bars included: 64 steps over bars 3 to 6 at 2
        // seconds a bar give 8 per second.
        stats.averageDensity = steps / (barSeconds * (lastStepped - firstStepped + 1));
    }
    return stats;
}

QString BreakdownText(const std::vector<StreamRun> &runs, int level)
{
    std::vector<StreamRun> shown = runs;
    if (level >= ShortestLevel) {
        // Runs of sixteenths across short breaks become one, starred.
        std::vector<StreamRun> folded;
        std::vector<bool> starred;
        for (const StreamRun &run : shown) {
            // A run joins when the last two kept entries are sixteenths and then a break of at
            // most ShortBreakBars. The break's bars are dropped, not summed, so 16 (4) 16 (8) 16
            // gives 32* (8) 16.
            const bool joins = run.flow == BarFlow::Sixteenths && folded.size() >= 2
                && folded.back().flow == BarFlow::Break && folded.back().bars <= ShortBreakBars
                && folded[folded.size() - 2].flow == BarFlow::Sixteenths;
            if (joins) {
                folded.pop_back();
                starred.pop_back();
                folded.back().bars += run.bars;
                starred.back() = true;
            } else {
                folded.push_back(run);
                starred.push_back(false);
            }
        }
        QStringList parts;
        for (size_t i = 0; i < folded.size(); ++i)
            parts << runText(folded[i]) + (starred[i] ? QStringLiteral("*") : QString());
        return parts.join(u' ');
    }
    QString text;
    for (size_t i = 0; i < shown.size(); ++i) {
        const StreamRun &run = shown[i];
        // A one-bar break is a bare dash, and the next run gets no space after it, so 16 (1) 16
        // reads 16-16.
        if (level >= 1 && run.flow == BarFlow::Break && run.bars == 1) {
            text += u'-';
            continue;
        }
        if (!text.isEmpty() && !text.endsWith(u'-'))
            text += u' ';
        text += runText(run);
    }
    return text;
}

QString FitBreakdown(const std::vector<StreamRun> &runs, int maxChars)
{
    for (int level = 0; level < ShortestLevel; ++level) {
        const QString text = BreakdownText(runs, level);
        if (text.size() <= maxChars)
            return text;
    }
    // This form is returned even when it is still longer than maxChars.
    return BreakdownText(runs, ShortestLevel);
}

} // namespace Voske

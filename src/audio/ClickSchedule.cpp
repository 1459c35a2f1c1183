/*
 * Finds the rows of a chart that carry steps and turns them, with metronome beats, into one list
 * of clicks in frame order. LastStepBar and SteppedRows both keep only lines on sides the chart's
 * player kind holds and on chart bars. ScheduleClicks converts rows to frames through ChartTiming,
 * then merges ticks and beats by frame.
 */
#include "audio/ClickSchedule.h"

#include "chart/model/GridState.h"
#include "chart/model/StepCodes.h"

#include <QSet>

#include <algorithm>

namespace Voske {

namespace {

int sidesOf(const Chart &chart) { return SideCountOf(chart.header.playerKind); }

} // namespace

int LastStepBar(const Chart &chart)
{
    int last = 0;
    for (const BarLine &line : chart.lines) {
        const int side = line.side();
        const int bar = line.bar();
        if (side != NoSide && side < sidesOf(chart) && IsChartBar(bar))
            last = std::max(last, bar);
    }
    return last;
}

QList<qint64> SteppedRows(const Chart &chart)
{
    QSet<qint64> rows;
    QSet<int> seen; // side * 1000 + bar
    for (const BarLine &line : chart.lines) {
        const int side = line.side();
        const int bar = line.bar();
        if (side == NoSide || side >= sidesOf(chart) || !IsChartBar(bar))
            continue;
        // A repeated side and bar is skipped, so only the first stored line counts.
        if (seen.contains(side * 1000 + bar))
            continue;
        seen.insert(side * 1000 + bar);
        for (int row = 0; row < RowCount; ++row) {
            if (line.rowPanels(row) != 0)
                rows.insert(ChartTiming::rowIndex(bar, row));
        }
    }
    // The set merges rows stepped on both sides; its order is arbitrary, hence the sort.
    QList<qint64> sorted(rows.begin(), rows.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QList<Click> ScheduleClicks(const Chart &chart, const ChartTiming &timing, bool ticks,
                            bool metronome, int lastBar)
{
    QList<Click> clicks;
    if (ticks) {
        for (qint64 row : SteppedRows(chart))
            clicks.append({timing.frameAt(row), ClickKind::Step});
    }
    if (metronome) {
        const int beatRows = RowCount / 4;
        for (qint64 row = 0; row < qint64(lastBar) * RowCount; row += beatRows) {
            // A beat is a quarter of a bar's rows; a bar's first row is its downbeat.
            const ClickKind kind = row % RowCount == 0 ? ClickKind::Downbeat : ClickKind::Beat;
            clicks.append({timing.frameAt(row), kind});
        }
    }
    // The stable sort keeps a tick ahead of a metronome click on the same frame, since ticks were
    // appended first.
    std::stable_sort(clicks.begin(), clicks.end(),
                     [](const Click &a, const Click &b) { return a.frame < b.frame; });
    return clicks;
}

} // namespace Voske

#pragma once

#include "audio/ChartTiming.h"
#include "chart/model/ChartDocument.h"

#include <QList>

namespace Voske {

enum class ClickKind {
    Step,     // a row with a step: the assist tick
    Beat,     // metronome on a beat
    Downbeat, // metronome on the first beat of a bar
};

struct Click
{
    qint64 frame = 0;
    ClickKind kind = ClickKind::Step;
    bool operator==(const Click &) const = default;
};

// The last bar that has a line on a side the chart's player kind holds, or 0.
int LastStepBar(const Chart &chart);

// The row indexes (see ChartTiming) of the rows that have a step, ascending.
// Single charts hold 1P only; Couple and Double both sides. Only the first
// stored line of a side and bar counts, as the grid shows it.
QList<qint64> SteppedRows(const Chart &chart);

// The clicks of a chart in frame order: a tick on every stepped row when
// ticks are wanted, and a metronome click on every beat of bars 1 to lastBar
// when a metronome is wanted.
QList<Click> ScheduleClicks(const Chart &chart, const ChartTiming &timing, bool ticks,
                            bool metronome, int lastBar);

} // namespace Voske

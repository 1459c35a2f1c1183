#pragma once

// How a chart streams, as players write it: runs of bars stepped on every
// sixteenth (or every eighth) and the breaks between them, as in
// "16 (4) 32 /8/ 16", and how dense its steps are.

#include "chart/feet/ChartFeet.h"

#include <QString>

#include <vector>

namespace Voske {

// A bar of sixteenths is stepped on all sixteen rows; a bar of eighths on
// all eight rows of the beats and half beats, but not on all sixteen.
enum class BarFlow : quint8 { Break, Eighths, Sixteenths };

// Consecutive bars of one kind.
struct StreamRun
{
    BarFlow flow = BarFlow::Break;
    qint32 firstBar = 0;
    int bars = 0;
    bool operator==(const StreamRun &) const = default;
};

struct StreamStats
{
    // From the first run of eighths or sixteenths to the last; the bars
    // before and after them are no breaks.
    std::vector<StreamRun> runs;
    int sixteenthBars = 0;
    int eighthBars = 0;
    int breakBars = 0;
    // Stepped rows per second: over the densest bar (the first of equals),
    // and over the bars from the first stepped one to the last.
    double peakDensity = 0;
    qint32 peakBar = 0;
    double averageDensity = 0;
};

// The streams of a side's stepped rows (a Double chart's two halves as one)
// at a tempo.
StreamStats StreamsOf(const std::vector<ChartRow> &rows, double tempo);

// The breakdown at a level of detail:
// 0: every run and break: "16 (4) 32 /8/ 16" (sixteenths as the number of
//    bars, eighths between slashes, breaks in parentheses);
// 1: a break of one bar as "-" between its runs: "16-16 (4) 32";
// 2: runs of sixteenths with breaks of up to four bars between them summed
//    and starred: "32* (8) 16".
// Empty when the side has no run.
QString BreakdownText(const std::vector<StreamRun> &runs, int level);

// The most detailed breakdown that fits in `maxChars` characters, the
// shortest form when none does.
QString FitBreakdown(const std::vector<StreamRun> &runs, int maxChars);

} // namespace Voske

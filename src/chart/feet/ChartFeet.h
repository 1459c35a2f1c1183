#pragma once

// The feet of a whole chart, side by side as it is played: a Single (or Solo)
// chart's 1P on four panels, each side of a Couple chart on its own four, a
// Double chart's two sides as one player on eight.

#include "chart/feet/FootPlacement.h"
#include "chart/model/ChartDocument.h"

#include <vector>

namespace Voske {

// A row of the chart: its bar, its row (0 to 15) and the panels stepped in it.
struct ChartRow
{
    qint32 bar = 0;
    int row = 0;
    quint8 panels = 0; // Double: 1P's four bits, then 2P's
};

// The tempo a chart's rows are timed by: the number its tempo text begins
// with; a chart whose tempo is no positive number is timed at 150 bpm, the
// tempo at which the model's thresholds are usually told.
double FeetTempo(const ChartHeader &header);
constexpr double FallbackFeetTempo = 150;

// Whether the text holds a tempo the chart can be timed by.
bool HasUsableTempo(const ChartHeader &header);

// The seconds from bar 1 row 0 to a row at a tempo: a bar is four beats, its
// sixteen rows spread evenly over it.
double RowSeconds(qint32 bar, int row, double tempo);

struct SideFeet
{
    int side = Side1P;          // 0 (1P) or 1 (2P)
    PadLayout layout = PadLayout::Single;
    std::vector<ChartRow> rows; // the stepped rows in time order
    std::vector<RowFeet> feet;  // one per row
    TechCounts tech;
};

// The stepped rows of one side (Double: of both halves, 2P's panels in the
// high bits), from the first line of each bar, bars 1 to 999.
std::vector<ChartRow> SteppedRows(const BarLines &lines, int side, bool doubleSides);

// Every side the chart's kind plays, 1P first.
std::vector<SideFeet> ChartFeet(const Chart &chart);

// The feet of a row as text, one character per panel in panel order:
// "." no step, "L"/"R" a foot, "l"/"r" the toe of a bracket, "?" a panel of
// a row no two feet can take.
QString FeetText(const ChartRow &row, const RowFeet &feet, PadLayout layout);

} // namespace Voske

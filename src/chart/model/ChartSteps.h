#pragma once

#include "chart/model/BarLine.h"
#include "chart/model/GridState.h"

#include <array>
#include <vector>

namespace Voske {

// The chart's steps bar by bar, as a view draws them: for every bar 1 to 999
// and side, the sixteen rows as the grid would load them (the first stored
// line of that side and bar, spread over the rows), and whether that line is
// a Step Battle line. Built in one pass over the lines, so a view can rebuild
// it after every change.
class ChartSteps
{
public:
    ChartSteps();
    explicit ChartSteps(const BarLines &lines);

    // The highest bar that has a line on either side; 0 for an empty chart.
    int lastBar() const { return m_lastBar; }

    // Panels of one row, bit 1 Left, 2 Back, 4 Front, 8 Right; 0 outside the chart.
    int code(int bar, int side, int row) const;
    bool hasPanel(int bar, int side, int row, int panel) const
    {
        return (code(bar, side, row) >> panel) & 1;
    }
    bool isStored(int bar, int side) const;

    // A Step Battle bar: the stored line of any of the first sideCount sides
    // has "/" as its separator.
    bool isBattle(int bar, int sideCount) const;

    // How many of the bar's sixteen rows hold a step on any of the first
    // sideCount sides.
    int density(int bar, int sideCount) const;

private:
    struct StoredSide
    {
        std::array<quint8, RowCount> rows{};
        bool stored = false;
        bool battle = false;
    };
    const StoredSide *side(int bar, int side) const;

    std::vector<std::array<StoredSide, SideCount>> m_bars; // bar n at n - 1
    int m_lastBar = 0;
};

} // namespace Voske

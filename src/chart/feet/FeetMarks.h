#pragma once

// The feet of a chart laid out by its rows, for marking each arrow with the
// foot that takes it, and the rows whose flow a player would stumble on.

#include "chart/feet/ChartFeet.h"

#include <vector>

namespace Voske {

// What can go wrong with the flow at a row (bits).
enum FlowWarning : quint8 {
    FlowDoublestep = 1,        // the same foot steps twice in a row
    FlowStuckCrossover = 2,    // a crossover the next row can leave only by a doublestep
    FlowFastJack = 4,          // one foot on one panel again, faster than a player can
};

class FeetMarks
{
public:
    FeetMarks() = default;
    explicit FeetMarks(const Chart &chart);

    // The foot on a panel of a side at a row counted through the chart (0 is
    // bar 1's first row); None where no foot is placed. A Double chart's
    // 2P panels are side 1.
    Foot foot(int row, int side, int panel) const;
    // The warnings at a row (FlowWarning bits).
    quint8 warnings(int row) const;
    // The rows with a warning, in order.
    const std::vector<int> &warningRows() const { return m_warningRows; }
    // The first row with a warning after `row`, or before it; -1 when none.
    int nextWarning(int row) const;
    int previousWarning(int row) const;

private:
    std::vector<Foot> m_feet;        // ChartRowCount x 8: 1P's four, then 2P's
    std::vector<quint8> m_warnings;  // ChartRowCount
    std::vector<int> m_warningRows;
};

} // namespace Voske

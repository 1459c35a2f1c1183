#pragma once

#include "chart/model/GridState.h"

#include <QtGlobal>

namespace Voske {

// A run of rows through the whole chart, both ends included. Rows are counted
// from row 0 of bar 1: row r of bar b is (b - 1) * 16 + r.
struct RowSpan
{
    int first = 0;
    int last = -1;

    // The rows from one end to the other, in whichever order they are given.
    static RowSpan between(int a, int b) { return a <= b ? RowSpan{a, b} : RowSpan{b, a}; }

    bool isEmpty() const { return last < first; }
    int rowCount() const { return isEmpty() ? 0 : last - first + 1; }
    bool contains(int row) const { return row >= first && row <= last; }
    RowSpan shifted(int rows) const { return {first + rows, last + rows}; }
    bool operator==(const RowSpan &) const = default;
};

// The rows of bars 1 to 999.
constexpr int ChartRowCount = 999 * RowCount;

} // namespace Voske

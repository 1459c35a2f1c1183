/*
 * Lays a chart's placed feet and flow warnings out by chart row. The constructor runs ChartFeet
 * once, writes each stepped panel's foot into a slot per row and side, and ORs warning bits per
 * row. It then collects the rows with warnings in ascending order, which nextWarning and
 * previousWarning binary-search.
 */
#include "chart/feet/FeetMarks.h"

#include "chart/model/RowSpan.h"

#include <algorithm>

namespace Voske {

namespace {

// Each row holds 1P's panels in slots 0 to PanelCount-1, then 2P's.
constexpr int SlotsPerRow = 2 * PanelCount;

} // namespace

FeetMarks::FeetMarks(const Chart &chart)
    : m_feet(size_t(ChartRowCount) * SlotsPerRow, Foot::None), m_warnings(size_t(ChartRowCount), 0)
{
    for (const SideFeet &side : ChartFeet(chart)) {
        const int firstSlot = side.side == Side2P ? PanelCount : 0;
        for (size_t i = 0; i < side.rows.size(); ++i) {
            const ChartRow &row = side.rows[i];
            const RowFeet &feet = side.feet[i];
            // Example: a row 3 in the bar after FirstBar gives RowCount + 3.
            const int at = (row.bar - FirstBar) * RowCount + row.row;
            if (at < 0 || at >= ChartRowCount || !feet.placed)
                continue;
            for (int p = 0; p < PanelCountOf(side.layout); ++p)
                if ((row.panels >> p) & 1)
                    m_feet[size_t(at) * SlotsPerRow + size_t(firstSlot + p)] = feet.feet[size_t(p)];
            quint8 warnings = 0;
            if (feet.tech & TechDoublestep)
                warnings |= FlowDoublestep;
            if ((feet.tech & TechJack) && feet.sinceLast < FastJackSeconds)
                warnings |= FlowFastJack;
            // A crossover is flagged when the next row of the same side needs a doublestep.
            if ((feet.tech & TechCrossover) && i + 1 < side.feet.size()
                && (side.feet[i + 1].tech & TechDoublestep))
                warnings |= FlowStuckCrossover;
            // ORed because both sides of a chart can warn on the same row.
            m_warnings[size_t(at)] |= warnings;
        }
    }
    // The ascending scan keeps m_warningRows sorted, which the bound searches rely on.
    for (int row = 0; row < ChartRowCount; ++row)
        if (m_warnings[size_t(row)])
            m_warningRows.push_back(row);
}

Foot FeetMarks::foot(int row, int side, int panel) const
{
    // m_feet is empty only when the object was default-constructed.
    if (m_feet.empty() || row < 0 || row >= ChartRowCount || side < 0 || side > 1 || panel < 0
        || panel >= PanelCount)
        return Foot::None;
    return m_feet[size_t(row) * SlotsPerRow + size_t(side * PanelCount + panel)];
}

quint8 FeetMarks::warnings(int row) const
{
    return row >= 0 && size_t(row) < m_warnings.size() ? m_warnings[size_t(row)] : 0;
}

int FeetMarks::nextWarning(int row) const
{
    // upper_bound skips `row` itself, so a warning at `row` is never returned.
    const auto it = std::upper_bound(m_warningRows.begin(), m_warningRows.end(), row);
    return it == m_warningRows.end() ? -1 : *it;
}

int FeetMarks::previousWarning(int row) const
{
    // lower_bound then prev gives the last warning strictly before `row`.
    const auto it = std::lower_bound(m_warningRows.begin(), m_warningRows.end(), row);
    return it == m_warningRows.begin() ? -1 : *std::prev(it);
}

} // namespace Voske

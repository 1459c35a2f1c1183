/*
 * Builds a fixed table holding both sides of every chart bar from the bar lines, then answers
 * per-bar queries from that table. The constructor keeps only the first line of each side and bar
 * in list order, storing its sixteen row codes and its Step Battle flag. Each query goes through
 * side(), which returns null for a bar or side outside the table, so those queries give 0 or
 * false.
 */
#include "chart/model/ChartSteps.h"

namespace Voske {

// One entry per bar from 1 to LastBar, found at index bar - 1.
ChartSteps::ChartSteps()
    : m_bars(LastBar)
{
}

ChartSteps::ChartSteps(const BarLines &lines)
    : ChartSteps()
{
    for (const BarLine &line : lines) {
        const qint32 bar = line.bar();
        // Lines without a side or outside the chart's bars are left out and do not raise lastBar.
        if (line.side() == NoSide || !IsChartBar(bar))
            continue;
        StoredSide &s = m_bars[bar - 1][line.side()];
        // The first line of a side and bar in list order is the one that counts.
        if (s.stored)
            continue;
        s.stored = true;
        s.battle = line.isBattle();
        for (int row = 0; row < RowCount; ++row)
            s.rows[row] = quint8(line.rowPanels(row));
        m_lastBar = qMax(m_lastBar, int(bar));
    }
}

const ChartSteps::StoredSide *ChartSteps::side(int bar, int sideIndex) const
{
    if (!IsChartBar(bar) || sideIndex < 0 || sideIndex >= SideCount)
        return nullptr;
    return &m_bars[bar - 1][sideIndex];
}

int ChartSteps::code(int bar, int sideIndex, int row) const
{
    const StoredSide *s = side(bar, sideIndex);
    return s && row >= 0 && row < RowCount ? s->rows[row] : 0;
}

bool ChartSteps::isStored(int bar, int sideIndex) const
{
    const StoredSide *s = side(bar, sideIndex);
    return s && s->stored;
}

bool ChartSteps::isBattle(int bar, int sideCount) const
{
    for (int i = 0; i < sideCount; ++i) {
        const StoredSide *s = side(bar, i);
        if (s && s->battle)
            return true;
    }
    return false;
}

int ChartSteps::density(int bar, int sideCount) const
{
    int rows = 0;
    for (int row = 0; row < RowCount; ++row) {
        int any = 0;
        for (int i = 0; i < sideCount; ++i)
            any |= code(bar, i, row);
        // A row counts once, however many sides step on it: a bar whose 1P row 0 holds code 1 and
        // whose 2P row 0 holds code 8 adds 1, not 2.
        rows += any != 0;
    }
    return rows;
}

} // namespace Voske

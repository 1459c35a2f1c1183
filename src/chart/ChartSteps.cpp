/*
 * Builds a table of step codes by bar and side from a chart's bar lines, so that queries need no
 * search through the lines. The constructor reads each line once. side, code and isStored answer
 * null, 0 or false for a bar, side or row out of range. isBattle and density combine the first
 * sideCount sides.
 */
#include "ChartSteps.h"

#include "StepCodes.h"

namespace Voske {

ChartSteps::ChartSteps()
    : m_bars(LastBarNumber)
{
}

ChartSteps::ChartSteps(const QStringList &lines)
    : ChartSteps()
{
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        // Lines without a side mark, or with a bar outside 1 to LastBarNumber, are skipped.
        const int sideOfLine = line[0] == SideMark(0) ? 0 : line[0] == SideMark(1) ? 1 : -1;
        const qint32 bar = BarNumberOf(line);
        if (sideOfLine < 0 || bar < 1 || bar > LastBarNumber)
            continue;
        Side &s = m_bars[bar - 1][sideOfLine];
        // The first line of a side and bar in list order is the one that counts.
        if (s.stored)
            continue;
        s.stored = true;
        s.battle = line.size() > 4 && line[4] == u'/';
        const QString codes = SpreadStoredCodes(line.mid(5));
        for (int row = 0; row < RowCount; ++row)
            s.rows[row] = quint8(StepCodeValue(codes[row]));
        // m_lastBar only grows, so it ends as the highest stored bar.
        m_lastBar = qMax(m_lastBar, int(bar));
    }
}

const ChartSteps::Side *ChartSteps::side(int bar, int sideIndex) const
{
    if (bar < 1 || bar > LastBarNumber || sideIndex < 0 || sideIndex >= SideCount)
        return nullptr;
    return &m_bars[bar - 1][sideIndex];
}

int ChartSteps::code(int bar, int sideIndex, int row) const
{
    const Side *s = side(bar, sideIndex);
    return s && row >= 0 && row < RowCount ? s->rows[row] : 0;
}

bool ChartSteps::isStored(int bar, int sideIndex) const
{
    const Side *s = side(bar, sideIndex);
    return s && s->stored;
}

bool ChartSteps::isBattle(int bar, int sideCount) const
{
    for (int i = 0; i < sideCount; ++i) {
        const Side *s = side(bar, i);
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
        // Counts rows rather than steps: a row stepped on both sides counts once, so the result is
        // 0 to RowCount.
        rows += any != 0;
    }
    return rows;
}

} // namespace Voske

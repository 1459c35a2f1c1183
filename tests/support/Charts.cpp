/*
 * Builds chart and grid values for tests from bar-line texts and from one step code per row.
 */
#include "support/Charts.h"

#include "chart/model/StepCodes.h"

namespace Voske::Testing {

Chart ChartOf(const QStringList &lines, PlayerKind player, const QString &tempo)
{
    Chart chart;
    chart.header.playerKind = player;
    chart.header.tempo = tempo;
    chart.lines = lines;
    // Sorting here gives the line order the document keeps, so equality with loaded charts does
    // not depend on the order cases list them.
    SortBarLines(chart.lines);
    return chart;
}

void FillSide(GridState &grid, int side, const QString &codes)
{
    for (int row = 0; row < RowCount; ++row)
        for (int panel = 0; panel < PanelCount; ++panel)
            grid.set(side, row, panel, (StepCodeValue(codes[row]) >> panel) & 1);
}

GridState GridFromCodes(const QString &codes1P, const QString &codes2P)
{
    GridState grid;
    FillSide(grid, 0, codes1P);
    FillSide(grid, 1, codes2P);
    return grid;
}

} // namespace Voske::Testing

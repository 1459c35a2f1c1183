/*
 * Builds the one bar-line change that flips a single panel of a single row, and applies it to a
 * chart document. ToggleStep loads the side's first stored line into a scratch grid, flips the
 * panel and re-encodes only that side. It also finds the index of the stored line to replace, or
 * none, in which case the line is added. ApplyStepToggle hands the result to the document's
 * replace or add.
 */
#include "chart/ops/StepToggle.h"

#include "chart/ops/BarInput.h"
#include "chart/model/ChartDocument.h"
#include "chart/model/StepCodes.h"

namespace Voske {

std::optional<StepToggle> ToggleStep(const BarLines &lines, int bar, int side, int row,
                                     int panel)
{
    if (!IsChartBar(bar) || side < 0 || side >= SideCount || row < 0 || row >= RowCount
        || panel < 0 || panel >= PanelCount)
        return std::nullopt;

    // The side as the grid loads it: characters that are no digit read as no step.
    GridState grid;
    // Only the first stored line of this bar and side is read; when there is none the side starts
    // with no steps.
    if (const BarLine *stored = FirstLineOf(lines, bar, side))
        for (int r = 0; r < RowCount; ++r)
            for (int p = 0; p < PanelCount; ++p)
                grid.set(side, r, p, (stored->rowPanels(r) >> p) & 1);
    grid.set(side, row, panel, !grid.at(side, row, panel));

    StepToggle toggle;
    // A negative index means the side has no stored line, which makes ApplyStepToggle add the line
    // rather than replace one.
    toggle.replaceIndex = FindStoredLine(lines, bar, side);
    bool battle = false;
    if (toggle.replaceIndex >= 0) {
        battle = lines[toggle.replaceIndex].isBattle();
    } else {
        const int other = FindStoredLine(lines, bar, side == Side1P ? Side2P : Side1P);
        battle = other >= 0 && lines[other].isBattle();
    }
    toggle.line = BarLine(bar, side, battle, EncodeGridSide(grid, side));
    return toggle;
}

bool ApplyStepToggle(ChartDocument &document, int bar, int side, int row, int panel)
{
    const std::optional<StepToggle> toggle = ToggleStep(document.lines(), bar, side, row, panel);
    if (!toggle)
        return false;
    if (toggle->replaceIndex >= 0)
        document.replaceLine(toggle->replaceIndex, toggle->line);
    else
        document.addLine(toggle->line);
    return true;
}

} // namespace Voske

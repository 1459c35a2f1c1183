/*
 * Carries out the grid's Input and Delete commands on the open chart. Both read the bar from the
 * bar box's text and do nothing outside the chart's bars. Otherwise they act on 1P, then 2P, as
 * the side choice allows. Input encodes each chosen side of the grid into a line and either
 * overwrites the line FindStoredLine finds, with a beep, or adds it at its sorted place. Delete
 * removes the first line of each chosen side and bar.
 */
#include "chart/ops/BarInput.h"

#include "chart/model/ChartDocument.h"
#include "chart/model/StepCodes.h"
#include "base/LeadingNumber.h"
#include "base/Platform.h"

namespace Voske {

qint32 BarNumberFromText(const QString &text)
{
    return LeadingInt32(text);
}

namespace {

void storeSide(ChartDocument &document, int bar, int side, bool stepBattle,
               const GridState &grid, Beeper &beeper)
{
    const BarLine line(bar, side, stepBattle, EncodeGridSide(grid, side));
    const int stored = FindStoredLine(document.lines(), bar, side);
    if (stored >= 0) {
        // replaceLine keeps the line at its old index and does not re-sort it.
        document.replaceLine(stored, line);
        beeper.beep();
        return;
    }
    document.addLine(line);
}

void deleteSide(ChartDocument &document, int bar, int side)
{
    const BarLines &lines = document.lines();
    for (int i = 0; i < lines.size(); ++i) {
        // This matches by bar number, unlike FindStoredLine, which matches the written digits;
        // only the first match is removed.
        if (lines[i].side() == side && lines[i].bar() == bar) {
            document.removeLine(i);
            return;
        }
    }
}

} // namespace

int FindStoredLine(const BarLines &lines, qint32 bar, int side)
{
    // The side mark and the three digits as written: "#1:" is no line of
    // bar 1 here, though it reads as one.
    const QString digits = BarDigits(bar);
    // The first line in list order with the same side and exactly these digits wins; -1 sends
    // storeSide to addLine instead.
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].side() == side && lines[i].barText() == digits)
            return i;
    return -1;
}

StoreBarResult StoreBar(ChartDocument &document, const QString &barText, SideChoice sides,
                        bool stepBattle, const GridState &grid, Beeper &beeper)
{
    const qint32 bar = BarNumberFromText(barText);
    // A bar of 0 from an empty or non-numeric text also stops here, and the text comes back as it
    // was.
    if (!IsChartBar(bar))
        return {barText, false};
    if (ActsOn1P(sides))
        storeSide(document, bar, Side1P, stepBattle, grid, beeper);
    if (ActsOn2P(sides))
        storeSide(document, bar, Side2P, stepBattle, grid, beeper);
    // Bar numbers end at the last bar: the box stays there instead of going past it.
    return {QString::number(bar < LastBar ? bar + 1 : LastBar), true};
}

bool DeleteBar(ChartDocument &document, const QString &barText, SideChoice sides)
{
    const qint32 bar = BarNumberFromText(barText);
    if (!IsChartBar(bar))
        return false;
    if (ActsOn1P(sides))
        deleteSide(document, bar, Side1P);
    if (ActsOn2P(sides))
        deleteSide(document, bar, Side2P);
    return true;
}

} // namespace Voske

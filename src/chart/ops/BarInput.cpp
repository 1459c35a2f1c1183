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
    const QString line = MakeBarLineHeader(qint16(bar), side, stepBattle) + EncodeGridSide(grid, side);
    const int stored = FindStoredLine(document.lines(), bar, side);
    if (stored >= 0) {
        document.replaceLine(stored, line);
        beeper.beep();
        return;
    }
    document.addLine(line);
}

void deleteSide(ChartDocument &document, int bar, int side)
{
    for (int i = 0; i < document.lineCount(); ++i) {
        const QString line = document.line(i);
        if (SideOfLine(line) == side && BarNumberOf(line) == bar) {
            document.removeLine(i);
            return;
        }
    }
}

} // namespace

int FindStoredLine(const QStringList &lines, qint32 bar, int side)
{
    // The side mark and the three digits, letter case ignored.
    const QString key = MakeBarLineHeader(qint16(bar), side, false).left(4);
    for (int i = 0; i < lines.size(); ++i)
        if (StartsWithNoCase(lines[i], key))
            return i;
    return -1;
}

StoreBarResult StoreBar(ChartDocument &document, const QString &barText, SideChoice sides,
                        bool stepBattle, const GridState &grid, Beeper &beeper)
{
    const qint32 bar = BarNumberFromText(barText);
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

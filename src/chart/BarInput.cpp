/*
 * Turns the bar box and the grid into stored bar lines. StoreBar writes one line for each chosen
 * side, replacing a line already stored for that bar and side or else adding one. DeleteBar
 * removes the first such line for each chosen side. Both read the bar from the box's text and do
 * nothing when IsEditableBar rejects it.
 */
#include "BarInput.h"

#include "ChartDocument.h"
#include "StepCodes.h"
#include "app/LeadingNumber.h"
#include "app/Platform.h"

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
        // The beep tells the user an existing bar was overwritten; a new bar is added silently at
        // its sorted place.
        beeper.beep();
        return;
    }
    document.addLine(line);
}

void deleteSide(ChartDocument &document, int bar, int side)
{
    const QChar mark = SideMark(side);
    for (int i = 0; i < document.lineCount(); ++i) {
        const QString line = document.line(i);
        // Only the first matching line of the side is removed; any duplicates remain.
        if (line.startsWith(mark) && BarNumberOf(line) == bar) {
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
    if (!IsEditableBar(bar))
        return {barText, false};
    if (ActsOn1P(sides))
        storeSide(document, bar, 0, stepBattle, grid, beeper);
    if (ActsOn2P(sides))
        storeSide(document, bar, 1, stepBattle, grid, beeper);
    // Bar numbers end at 999: the box stays there instead of showing 1000.
    return {QString::number(bar < 999 ? bar + 1 : 999), true};
}

bool DeleteBar(ChartDocument &document, const QString &barText, SideChoice sides)
{
    const qint32 bar = BarNumberFromText(barText);
    if (!IsEditableBar(bar))
        return false;
    if (ActsOn1P(sides))
        deleteSide(document, bar, 0);
    if (ActsOn2P(sides))
        deleteSide(document, bar, 1);
    return true;
}

} // namespace Voske

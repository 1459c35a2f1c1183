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
    const QString header = MakeBarLineHeader(qint16(bar), side, stepBattle);
    const QString line = header + EncodeGridSide(grid, side);
    const QString key = header.left(4);
    for (int i = 0; i < document.lineCount(); ++i) {
        if (StartsWithNoCase(document.line(i), key)) {
            document.replaceLine(i, line);
            document.setDirty(true);
            beeper.beep();
            return;
        }
    }
    document.addLine(line);
    document.setDirty(true);
}

void deleteSide(ChartDocument &document, int bar, int side)
{
    const QChar mark = SideMark(side);
    for (int i = 0; i < document.lineCount(); ++i) {
        const QString line = document.line(i);
        if (line.startsWith(mark) && BarNumberOf(line) == bar) {
            document.removeLine(i);
            return;
        }
    }
}

} // namespace

QString StoreBar(ChartDocument &document, const QString &barText, SideChoice sides,
                 bool stepBattle, const GridState &grid, Beeper &beeper)
{
    const qint32 bar = BarNumberFromText(barText);
    if (!IsEditableBar(bar))
        return barText;
    if (ActsOn1P(sides))
        storeSide(document, bar, 0, stepBattle, grid, beeper);
    if (ActsOn2P(sides))
        storeSide(document, bar, 1, stepBattle, grid, beeper);
    // Bar numbers end at 999: the box stays there instead of showing 1000.
    return QString::number(bar < 999 ? bar + 1 : 999);
}

void DeleteBar(ChartDocument &document, const QString &barText, SideChoice sides)
{
    const qint32 bar = BarNumberFromText(barText);
    if (!IsEditableBar(bar))
        return;
    if (ActsOn1P(sides))
        deleteSide(document, bar, 0);
    if (ActsOn2P(sides))
        deleteSide(document, bar, 1);
    document.setDirty(true);
}

} // namespace Voske

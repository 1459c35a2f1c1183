#pragma once

#include "chart/model/BarLine.h"
#include "chart/model/GridState.h"

#include <QString>
#include <QStringList>

namespace Voske {

// The sixteen step codes of one side of the grid, row 0 first. Any side other
// than 0 or 1 gives sixteen "0".
QString BuildStepCodes(const GridState &grid, int side);

// Sixteen codes to the fewest of 16, 8 or 4 that still hold every step.
QString CompressStepCodes(const QString &codes);

// The code part of the bar line that stores this side of the grid.
QString EncodeGridSide(const GridState &grid, int side);

// A stored bar as the grid shows it: each side's codes on its rows, and how
// many rows per bar (16, 8 or 4) the busier side needs.
struct StoredBarGrid
{
    GridState grid;
    int rowsNeeded = 4;
};
StoredBarGrid DecodeStoredBar(const BarLines &lines, int bar);

// The first line of a bar's side in list order, or null when there is none.
const BarLine *FirstLineOf(const BarLines &lines, int bar, int side);

// The sixteen codes of a bar's side as its first line holds them, spread
// over the sixteen rows (BarLine::rowCodes); sixteen "0" when there is none.
QString ExpandStoredBar(const BarLines &lines, int bar, int side);

// True when the text begins with the prefix, letter case ignored.
bool StartsWithNoCase(const QString &text, const QString &prefix);

// 1 when the code has the bit set, otherwise 0.
int HasPanel(qint16 code, qint16 bit);

// The value of one step-code character: its hexadecimal digit, or 0.
int StepCodeValue(QChar c);

// One upper-case hexadecimal digit for a value 0 to 15.
QChar StepCodeChar(int value);

} // namespace Voske

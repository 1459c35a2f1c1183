#pragma once

#include "chart/model/GridState.h"

#include <QString>
#include <QStringList>

namespace Voske {

// A stored bar line: the side mark ("#" 1P, "$" 2P), the bar number as
// three digits, ":" or, for a Step Battle bar, "/", then the step codes, as
// in "#012:1000".

constexpr int FirstBar = 1;
constexpr int LastBar = 999;

inline bool IsChartBar(qint64 bar) { return bar >= FirstBar && bar <= LastBar; }

// The side mark of a side: "#" for 1P, "$" for 2P.
QChar SideMark(int side);

// The side whose mark begins the line, or -1 for any other line.
int SideOfLine(const QString &line);

// A bar number as the three digits of a line: the last three of the number
// padded with zeros.
QString BarDigits(int bar);

// The first five characters of a bar line: side mark, three-digit bar number
// and ":" or, for a Step Battle bar, "/".
QString MakeBarLineHeader(qint16 bar, int side, bool stepBattle);

// The bar number of a stored line as written: characters 2 to 4.
QString BarTextOf(const QString &line);

// The bar number of a stored line: its bar text read as a number.
qint32 BarNumberOf(const QString &line);

// The step codes of a line: what follows its separator.
QStringView StoredCodesOf(const QString &line);

// Whether the line's separator (character 5) is the Step Battle "/".
bool IsBattleLine(const QString &line);

// The line with characters 2 to 4 replaced by the bar number as three digits.
QString RenumberBarLine(const QString &line, int bar);

// The order of a chart's lines: ascending by the whole text without regard to
// letter case, so all 1P lines come before all 2P lines, each side in bar
// order.
bool BarLineLessThan(const QString &a, const QString &b);

// Sorts lines into that order, equal lines in their given order. Whole-chart
// operations mostly keep the order already, so a sorted list costs one
// linear check.
void SortBarLines(QStringList &lines);

// Where a line goes in sorted lines: after every line equal to it.
int BarLineInsertPosition(const QStringList &sorted, const QString &line);

// Both lists sorted and merged into one, a line of `kept` before an equal
// line of `added`.
QStringList MergeBarLines(QStringList kept, QStringList added);

} // namespace Voske

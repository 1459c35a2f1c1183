#pragma once

#include <QString>
#include <QStringList>

namespace Voske {

// The outcome of a whole-chart operation on the bar lines: the new sorted
// lines, and whether they differ from the lines the operation was given. The
// caller keeps the old lines for undo. These commands mark the chart changed
// whenever they run, so `changed` is for undo and display, not for the flag.
struct ListEdit
{
    QStringList lines;
    bool changed = false;
};

// Sorts bar lines the way the chart keeps them (ChartDocument::lessThan,
// equal lines in their given order). The whole-chart operations mostly keep
// the order already, so a sorted list costs one linear check.
void SortBarLines(QStringList &lines);

// The line with characters 2 to 4 replaced by the bar number as three digits.
QString RenumberBarLine(const QString &line, int bar);

inline bool IsChartBar(qint64 bar) { return bar >= 1 && bar <= 999; }

} // namespace Voske

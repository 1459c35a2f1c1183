/*
 * Sorting and renumbering helpers for bar lines.
 */
#include "ListEdit.h"

#include "ChartDocument.h"

#include <algorithm>

namespace Voske {

void SortBarLines(QStringList &lines)
{
    if (!std::is_sorted(lines.begin(), lines.end(), ChartDocument::lessThan))
        std::stable_sort(lines.begin(), lines.end(), ChartDocument::lessThan);
}

QString RenumberBarLine(const QString &line, int bar)
{
    // Bar 7 gives "007"; right(3) keeps the last three digits, so 1234 gives "234".
    const QString digits = QString::number(bar).rightJustified(3, u'0').right(3);
    return line.left(1) + digits + line.mid(4);
}

} // namespace Voske

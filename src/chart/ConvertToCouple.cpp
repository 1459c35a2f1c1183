/*
 * Copies each 1P bar to 2P. The first 1P line of a bar becomes a '$' line. Every existing 2P line
 * of those bars is dropped. The remaining lines and the copies, each sorted, are merged into one
 * sorted list. changed tells whether the result differs from the input.
 */
#include "ConvertToCouple.h"

#include "ChartDocument.h"
#include "StepCodes.h"
#include "app/Platform.h"

#include <QSet>

#include <algorithm>
#include <iterator>

namespace Voske {

ListEdit ConvertSingleToCouple(const QStringList &lines, ProgressSink &progress)
{
    const int n = int(lines.size());
    progress.begin(QStringLiteral("複写中(1P->2P)"), n);

    QSet<qint32> bars1P;
    QStringList copies;
    for (int i = 0; i < n; ++i) {
        const QString &line = lines[i];
        if (line.startsWith(u'#')) {
            const qint32 bar = BarNumberOf(line);
            // A bar with several 1P lines is copied once, from the first in list order.
            if (!bars1P.contains(bar)) {
                bars1P.insert(bar);
                copies.append(u'$' + line.mid(1));
            }
        }
        progress.setValue(i + 1);
    }

    QStringList kept;
    kept.reserve(n);
    for (const QString &line : lines)
        if (!(line.startsWith(u'$') && bars1P.contains(BarNumberOf(line))))
            kept.append(line);
    SortBarLines(kept);
    // Changing the mark of sorted lines keeps their order.
    SortBarLines(copies);

    ListEdit edit;
    edit.lines.reserve(kept.size() + copies.size());
    std::merge(kept.begin(), kept.end(), copies.begin(), copies.end(),
               std::back_inserter(edit.lines), ChartDocument::lessThan);
    edit.changed = edit.lines != lines;
    progress.end();
    return edit;
}

} // namespace Voske

#include "chart/ops/ConvertToCouple.h"

#include "chart/model/BarLine.h"
#include "base/Platform.h"

#include <QCoreApplication>
#include <QSet>

#include <utility>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::ConvertToCouple)
};
} // namespace

QStringList ConvertSingleToCouple(const QStringList &lines, ProgressSink &progress)
{
    const int n = int(lines.size());
    progress.begin(Texts::tr("複写中(1P->2P)"), n);

    QSet<qint32> bars1P;
    QStringList copies;
    for (int i = 0; i < n; ++i) {
        const QString &line = lines[i];
        if (SideOfLine(line) == Side1P) {
            const qint32 bar = BarNumberOf(line);
            if (!bars1P.contains(bar)) {
                bars1P.insert(bar);
                copies.append(SideMark(Side2P) + line.mid(1));
            }
        }
        progress.setValue(i + 1);
    }

    QStringList kept;
    kept.reserve(n);
    for (const QString &line : lines)
        if (!(SideOfLine(line) == Side2P && bars1P.contains(BarNumberOf(line))))
            kept.append(line);
    progress.end();
    return MergeBarLines(std::move(kept), std::move(copies));
}

} // namespace Voske

/*
 * Copies each bar's first 1P line to 2P in one pass, drops the 2P lines of those bars in a second
 * pass, then merges the copies in with the kept lines.
 */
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

BarLines ConvertSingleToCouple(const BarLines &lines, ProgressSink &progress)

{
    const int n = int(lines.size());
    progress.begin(Texts::tr("複写中(1P->2P)"), n);

    QSet<qint32> bars1P;
    BarLines copies;
    for (int i = 0; i < n; ++i) {
        const BarLine &line = lines[i];
        // bars1P records each bar once, so a later 1P line of the same bar is not copied.
        if (line.side() == Side1P && !bars1P.contains(line.bar())) {
            bars1P.insert(line.bar());
            copies.append(line.onSide(Side2P));
        }
        progress.setValue(i + 1);
    }

    BarLines kept;
    kept.reserve(n);
    // Only 2P lines of bars that got a copy are dropped; 2P lines of bars without a 1P line stay.
    for (const BarLine &line : lines)
        if (!(line.side() == Side2P && bars1P.contains(line.bar())))
            kept.append(line);
    progress.end();
    return MergeBarLines(std::move(kept), std::move(copies));
}

} // namespace Voske

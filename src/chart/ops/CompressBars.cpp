/*
 * Drops bar lines that hold no step and sorts the rest, reporting two phases to the progress sink;
 * only the second phase does any work.
 */
#include "chart/ops/CompressBars.h"

#include "base/Platform.h"

namespace Voske {

bool IsEmptyBarLine(const BarLine &line)
{
    return line.hasOnlyZeroCodes();
}

BarLines CompressBars(const BarLines &lines, ProgressSink &progress)
{
    const int n = int(lines.size());
    // Setting the lines aside costs nothing here; the phase is still shown.
    progress.begin(QStringLiteral("Phase 1"), n);
    for (int i = 0; i < n; ++i)
        progress.setValue(i + 1);

    BarLines kept;
    kept.reserve(n);
    progress.begin(QStringLiteral("Phase 2"), n + 1);
    for (int i = 0; i < n; ++i) {
        if (!IsEmptyBarLine(lines[i]))
            kept.append(lines[i]);
        progress.setValue(i + 1);
    }
    // The last of the n + 1 steps is set before sorting, so the bar shows full while the sort
    // runs.
    progress.setValue(n + 1);
    SortBarLines(kept);
    progress.end();
    return kept;
}

} // namespace Voske

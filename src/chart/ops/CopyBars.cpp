#include "chart/ops/CopyBars.h"

#include "chart/model/BarLine.h"
#include "base/Platform.h"

#include <QHash>

#include <utility>

namespace Voske {

bool CanCopyBars(qint32 sourceStart, qint32 sourceEnd, qint32 target, bool copy1P, bool copy2P)
{
    return IsChartBar(sourceStart) && IsChartBar(sourceEnd) && sourceEnd >= sourceStart
        && IsChartBar(target) && (copy1P || copy2P);
}

namespace {

bool onChosenSide(const BarLine &line, const CopyBarsFields &f)
{
    const int side = line.side();
    return (f.Copy1PSide && side == Side1P) || (f.Copy2PSide && side == Side2P);
}

} // namespace

BarLines CopyBars(const BarLines &lines, const CopyBarsFields &f, ProgressSink &progress)
{
    const int n = int(lines.size());
    const qint64 shift = qint64(f.Target) - f.SourceStart;
    const qint64 targetEnd = qint64(f.Target) + (qint64(f.SourceEnd) - f.SourceStart);

    // Collect first, so overlapping ranges read the old bars.
    BarLines buffer;
    progress.begin(QStringLiteral("Phase 1"), n);
    for (int i = 0; i < n; ++i) {
        progress.setValue(i);
        const BarLine &line = lines[i];
        const qint64 bar = line.bar();
        if (bar < f.SourceStart || bar > f.SourceEnd || !onChosenSide(line, f))
            continue;
        if (IsChartBar(bar + shift))
            buffer.append(line.renumbered(int(bar + shift)));
    }

    BarLines kept;
    kept.reserve(n);
    progress.begin(QStringLiteral("Phase 2"), n);
    for (int i = 0; i < n; ++i) {
        const BarLine &line = lines[i];
        const qint64 bar = line.bar();
        if (!(bar >= f.Target && bar <= targetEnd && onChosenSide(line, f)))
            kept.append(line);
        progress.setValue(i + 1);
    }

    // Pasting adds a line unless one with the same side and bar (its first
    // four characters, a side mark and three digits after renumbering) is
    // already there, which it then replaces. Only pasted lines can match:
    // the target range is empty after the clearing.
    BarLines pasted;
    QHash<int, qsizetype> pastedAt;
    progress.begin(QStringLiteral("Phase 3"), int(buffer.size()));
    for (int i = 0; i < buffer.size(); ++i) {
        progress.setValue(i);
        const int key = buffer[i].side() * (LastBar + 1) + buffer[i].bar();
        const auto found = pastedAt.constFind(key);
        if (found != pastedAt.constEnd()) {
            pasted[*found] = buffer[i];
        } else {
            pastedAt.insert(key, pasted.size());
            pasted.append(buffer[i]);
        }
    }
    progress.end();
    return MergeBarLines(std::move(kept), std::move(pasted));
}

} // namespace Voske

#pragma once

#include "chart/model/BarLine.h"

namespace Voske {

class ProgressSink;

// What the copy-range dialog hands to the command.
struct CopyBarsFields
{
    qint32 SourceStart = 0;
    qint32 SourceEnd = 0;
    qint32 Target = 0;
    bool Copy1PSide = false;
    bool Copy2PSide = false;
    bool operator==(const CopyBarsFields &) const = default;
};

// Whether the numbers and sides make a copy: start <= end, all three chart
// bars, and at least one side.
bool CanCopyBars(qint32 sourceStart, qint32 sourceEnd, qint32 target, bool copy1P, bool copy2P);

// Makes the bars Target .. Target + (SourceEnd - SourceStart) of the chosen
// sides an exact copy of the source bars: collects the source lines
// renumbered (those landing beyond 999 are left out), removes the target
// range, then adds the collected lines, a later one replacing an earlier one
// of the same side and bar. Overlapping ranges copy correctly either way.
// Progress "Phase 1", "Phase 2", "Phase 3", one step per line in each phase.
BarLines CopyBars(const BarLines &lines, const CopyBarsFields &fields, ProgressSink &progress);

} // namespace Voske

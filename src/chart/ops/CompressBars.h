#pragma once

#include "chart/model/BarLine.h"

namespace Voske {

class ProgressSink;

// A bar line without a step: nothing but "0" from its sixth character on.
bool IsEmptyBarLine(const BarLine &line);

// The lines without the empty bar lines; the others stay exactly as they are,
// sorted.
// Progress "Phase 1" (one step per line) and "Phase 2" (one step per line
// and a last one).
BarLines CompressBars(const BarLines &lines, ProgressSink &progress);

} // namespace Voske

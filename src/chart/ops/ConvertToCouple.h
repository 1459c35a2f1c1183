#pragma once

#include "chart/model/BarLine.h"

namespace Voske {

class ProgressSink;

// Gives every bar with a 1P line the same steps on 2P: the bar's first 1P
// line (the one the editor shows) is copied as a "$" line, which replaces
// every 2P line of that bar. 1P lines and 2P lines of bars without a 1P line
// stay. The caller then makes the chart a Couple chart. Progress
// "複写中(1P->2P)", one step per line.
BarLines ConvertSingleToCouple(const BarLines &lines, ProgressSink &progress);

} // namespace Voske

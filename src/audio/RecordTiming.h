#pragma once

#include "audio/ChartTiming.h"

namespace Voske {

// The row of the beat pattern (every step-th row: 1, 2 or 4) nearest to a
// row position of the chart (row index with its fraction); exactly halfway
// between two, the earlier one. Never before row 0.
qint64 SnapToPatternRow(double rowPosition, int step);

// The row a key pressed while recording writes on: the frame the device was
// playing at the moment of the press, less the input latency (how long a press
// takes to reach the program), as a row of the chart, snapped to the pattern.
qint64 RecordedRow(const ChartTiming &timing, double frameAtPress, int latencyMs, int step);

} // namespace Voske

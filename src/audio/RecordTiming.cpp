#include "audio/RecordTiming.h"

#include <algorithm>
#include <cmath>

namespace Voske {

qint64 SnapToPatternRow(double rowPosition, int step)
{
    step = std::max(1, step);
    const double scaled = rowPosition / step;
    const double lower = std::floor(scaled);
    // A hair of tolerance, so that a press computed as exactly halfway
    // through floating point still takes the earlier row.
    const double snapped = scaled - lower > 0.5 + 1e-9 ? lower + 1 : lower;
    return std::max<qint64>(0, qint64(snapped) * step);
}

qint64 RecordedRow(const ChartTiming &timing, double frameAtPress, int latencyMs, int step)
{
    const double frame = frameAtPress - double(latencyMs) * SampleRate / 1000.0;
    return SnapToPatternRow(timing.rowAt(frame), step);
}

} // namespace Voske

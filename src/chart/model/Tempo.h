#pragma once

#include "base/Result.h"

#include <QString>

namespace Voske {

// The tempos a song can have, in beats per minute. A chart's tempo is kept as
// the text it was written with; whatever times something by it (playing,
// rendering, fitting a chart to its song, applying a reading, writing an .sm
// file) checks it against this range first, so nothing downstream meets a
// tempo of 0, 1e-300 or infinity.
constexpr double MinTempo = 1.0;
constexpr double MaxTempo = 2000.0;

// True for a number inside [MinTempo, MaxTempo]; false for NaN.
bool IsTempoInRange(double tempo);

// The tempo, or Failed naming it when it lies outside the range.
Result<double> CheckedTempo(double tempo);

// The range as a text for messages: "1 から 2000".
QString TempoRangeText();

} // namespace Voske

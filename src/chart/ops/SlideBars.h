#pragma once

#include "chart/model/BarLine.h"

#include <QString>

#include <optional>

namespace Voske {

class ProgressSink;

// The amount typed into the input box: its leading number, rounded half to
// even and held to the 16-bit range. Nothing for an empty text (Cancel).
std::optional<qint16> SlideAmountFromText(const QString &text);

// Every bar line renumbered by `amount` and sorted, keeping side mark, Step Battle mark
// and codes; lines whose new number leaves 1 to 999 are dropped. Sums are
// taken without overflow, so no line that lands in 1 to 999 is lost. One
// progress step per line.
BarLines SlideBars(const BarLines &lines, qint16 amount, ProgressSink &progress);

} // namespace Voske

#pragma once

#include "chart/model/BarLine.h"

#include <optional>

namespace Voske {

class ChartDocument;

// The change of the bar lines that turns one panel of one row on or off.
// replaceIndex is the line replaced in place, or -1 when the line is added at
// its sorted place.
struct StepToggle
{
    int replaceIndex = -1;
    BarLine line;
    bool operator==(const StepToggle &) const = default;
};

// Toggling one panel changes the stored bar exactly as loading the bar into
// the grid, toggling that box and pressing Input for that side would: the
// same line encoding and the same place. The Step Battle separator is the one
// of the line replaced; a new line takes the separator of the bar's other
// side, or ":" when that side has none. Nothing for a bar outside 1 to 999,
// a side other than 0 and 1, or a row or panel outside the grid.
std::optional<StepToggle> ToggleStep(const BarLines &lines, int bar, int side, int row,
                                     int panel);

// Makes the toggle on the document; true, a change of the chart. Returns
// false, changing nothing, when there is no such panel.
bool ApplyStepToggle(ChartDocument &document, int bar, int side, int row, int panel);

} // namespace Voske

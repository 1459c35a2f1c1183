#pragma once

// The panels of a drafted chart: given the rows to step (from the music),
// which panel or panels each takes, so that the feet alternate, never step
// twice in a row with one foot, never jack faster than a player feels, and
// cross over or switch feet only when asked. No panel pattern holds for more
// than a bar unless the music repeats. The result is checked with the
// foot-placement model, which has the last word: a row it would take with a
// doublestep is chosen again.

#include "chart/feet/ChartFeet.h"

#include <vector>

namespace Voske {

// One row to draft: where it lies, when it sounds and whether it is one of
// the strongest accents, which may become a jump.
struct DraftRow
{
    qint32 bar = 0;
    int row = 0;
    double seconds = 0;
    bool jump = false;
    // Steps already in the chart that the draft keeps: the panels are given
    // and taken as they are; the drafted rows around them are chosen to fit.
    quint8 fixedPanels = 0;
    // The row's bar sounds as the bar before it: where the music repeats, the
    // panels may repeat with it.
    bool musicRepeats = false;
    bool operator==(const DraftRow &) const = default;
};

struct DraftPanelOptions
{
    PadLayout layout = PadLayout::Single;
    bool crossovers = false;   // a foot may cross in front of the other
    bool footswitches = false; // a foot may take the panel the other foot stands on
    // The choices among equally good panels follow this number, so a draft
    // made again from the same rows is the same.
    quint32 seed = 1;
};

// The panels of every row, in the rows' order (a fixed row keeps its own). A
// row that cannot be placed without a doublestep, however its panel is
// chosen, gets no panel (0).
std::vector<quint8> ChooseDraftPanels(const std::vector<DraftRow> &rows,
                                      const DraftPanelOptions &options);

} // namespace Voske

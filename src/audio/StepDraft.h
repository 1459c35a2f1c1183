#pragma once

// A first chart drafted from the song: the rows from the music's attacks at
// the chart's tempo and offset and their place in the bar, the panels from
// the feet model, for the author to rework.

#include "audio/OnsetStrength.h"
#include "chart/feet/DraftPanels.h"
#include "chart/model/BarLine.h"
#include "chart/model/RowSpan.h"

#include <vector>

namespace Voske {

struct DraftRequest
{
    double tempo = 0;     // beats per minute
    double offsetMs = 0;  // when bar 1 begins in the song
    // The rows to draft, counted from bar 1 row 0; rows past the song's end
    // are left out, so a span to the last bar reaches the song's end.
    RowSpan span{0, ChartRowCount - 1};
    // The density: a number of steps, or else steps per bar (of the bars
    // the song covers in the span). Never more than the music supports.
    int steps = 0;
    double perBar = 0;
    bool doubleField = false; // one player on both pads (a Double chart)
    bool crossovers = false;
    bool footswitches = false;
    // Steps already in the span are kept and the draft fits around them,
    // unless they are replaced.
    bool replace = false;
};

// How one sixteenth row of the song reads.
struct RowReading
{
    qint64 index = 0;      // from bar 1 row 0
    double seconds = 0;    // in the song
    double attack = 0;     // the music's attack there, 1 the song's mean onset
    bool supported = false; // the music holds a step there
    // The attack scaled so that the song's strong attacks are near 1, and how
    // far it rises above what the same place of the bars around holds (the
    // melody over the repeating groove), scaled alike.
    double strength = 0;
    double melody = 0;
    // Its bar sounds as the bar before: the same rows hold clear steps, with
    // attacks alike.
    bool barRepeats = false;
};

// Every row of the span within the song, in order.
std::vector<RowReading> ReadRows(const OnsetStrength &onsets, const DraftRequest &request);

// How much a row's place in the bar speaks for a step: the downbeat most,
// then the half bar, the beats, the eighths and the sixteenths between.
double PlaceInBarWeight(int row);

// The rows the draft steps, in order, with the strongest accents marked as
// jumps where the density allows them. The lower the density, the less the
// sixteenths between the eighths count; the higher, the more the melody; a
// stream is filled in only at a density that holds it. Rows already stepped in `kept` (the chart's rows of the
// span when they are kept) are not chosen again and count towards the
// density: it is the span's, kept steps and drafted ones.
std::vector<DraftRow> PickDraftRows(const std::vector<RowReading> &readings,
                                    const DraftRequest &request,
                                    const std::vector<qint64> &kept = {});

struct Draft
{
    BarLines lines; // the whole chart with the draft written in
    int steps = 0;  // rows the draft stepped
    int firstStep = -1; // the first of them (from bar 1 row 0), -1 for none
    RowSpan span;   // the rows it covered: the request's, within the song
};

// The chart's lines with the span drafted. Failed, with the reason, for a
// tempo that cannot be drafted at, a span outside the song or no density.
Result<Draft> DraftChart(const OnsetStrength &onsets, const BarLines &lines,
                         const DraftRequest &request);

} // namespace Voske

#pragma once

#include "chart/ops/BarInput.h"

#include <QtGlobal>

namespace Voske {

// The main window's enabling rules that follow the chart, as values: what
// the window enables, decided without a widget. The window puts them on its
// controls whenever the chart, the bar number or the side choice changes.

struct ChartRules
{
    // The whole-chart operations need bar lines; a draft from the song needs
    // a song, and is what an empty chart starts from.
    bool stepMenu = false;
    bool only2P = false;    // "2P only": a Couple chart
    bool bothSides = false; // "both sides": a chart with a second side
    // Left and right turns and the two flips: a Double chart turns only as a
    // whole (half a turn is all that is left), and only a grid that takes a
    // bar turns at all.
    bool turns = false;
};
ChartRules ChartRulesFor(qint32 playerKind, qsizetype lineCount, bool gridEnabled, bool hasSong = false);

// The side choice a chart read from a file starts with: which choices are
// offered and which one is chosen.
struct SidesOffered
{
    bool only1P = false;
    bool only2P = false;
    bool bothSides = false;
    SideChoice chosen = SideChoice::Only1P;
};
SidesOffered SidesOfPlayerKind(qint32 playerKind);

} // namespace Voske

#pragma once

#include "chart/model/BarLine.h"
#include "chart/model/GridState.h"

#include <QString>

namespace Voske {

class Beeper;
class ChartDocument;

// Which sides a grid command acts on: 1P unless "2P only" is chosen, 2P
// unless "1P only" is chosen.
enum class SideChoice { Only1P, Only2P, Both };

inline bool ActsOn1P(SideChoice c) { return c != SideChoice::Only2P; }
inline bool ActsOn2P(SideChoice c) { return c != SideChoice::Only1P; }

// The bar being edited, as the bar number box's text gives it: the leading
// number rounded half to even; 0 for an empty or non-numeric text.
qint32 BarNumberFromText(const QString &text);

// Where Input puts a side of a bar: the first stored line that begins with
// the same side mark and three-digit bar number, or -1 when there is none.
int FindStoredLine(const BarLines &lines, qint32 bar, int side);

struct StoreBarResult
{
    QString nextBarText; // the following bar, or the last bar again after it
    bool stored = false; // the chart counts as changed
};

// Input: stores each chosen side of the grid as the bar's line, replacing the
// stored line of the same side and bar (with a beep) or adding it. Outside
// bars 1 to 999 nothing is stored and the text comes back unchanged.
StoreBarResult StoreBar(ChartDocument &document, const QString &barText, SideChoice sides,
                        bool stepBattle, const GridState &grid, Beeper &beeper);

// Delete: removes the first stored line of each chosen side of the bar. True
// (the chart counts as changed) also when there was none; outside bars 1 to
// 999 nothing happens and it returns false.
bool DeleteBar(ChartDocument &document, const QString &barText, SideChoice sides);

} // namespace Voske

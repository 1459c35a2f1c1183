#pragma once

// Which foot takes each arrow: the community's foot-placement model, so that
// a chart maker comparing our feet and counts with the editors and games that
// use it sees the same. Every way the feet can take a row is a state; a state
// is reached from the states of the row before at a cost (doublesteps, fast
// jacks, slow footswitches, crossed or turned feet, distance over time...);
// the feet are the cheapest path through the rows. Only the few states a row
// can lead to are kept, so the work grows with the chart's length.

#include <QtGlobal>

#include <array>
#include <vector>

namespace Voske {

// A foot, or the toe of one when a foot takes two panels (a bracket).
enum class Foot : quint8 { None = 0, LeftHeel = 1, LeftToe = 2, RightHeel = 3, RightToe = 4 };

// Where the feet stand: four panels (Left, Back, Front, Right) or two such
// pads side by side (1P's four, then 2P's).
enum class PadLayout : quint8 { Single, Double };

constexpr int MaxPadPanels = 8;

inline int PanelCountOf(PadLayout layout) { return layout == PadLayout::Double ? 8 : 4; }

// One stepped row: when it sounds, and its panels (bit p for panel p).
struct StepRow
{
    double seconds = 0;
    quint8 panels = 0;
};

// The kinds of technique a row can carry; a row may carry several.
enum TechKind : quint8 {
    TechCrossover = 1,   // the right foot stands left of the left foot
    TechFootswitch = 2,  // a foot steps where the other foot stood (Back or Front)
    TechSideswitch = 4,  // the same on a side panel (Left or Right)
    TechJack = 8,        // the same foot again on the same panel
    TechBracket = 16,    // one foot on two panels
    TechDoublestep = 32, // the same foot again on another panel
};

struct RowFeet
{
    // The foot on each stepped panel; None on the others.
    std::array<Foot, MaxPadPanels> feet{};
    quint8 tech = 0; // TechKind bits; the first row carries none
    // False for a row no two feet can take (more than four panels, or panels
    // that two feet, each on one panel or on two neighbouring ones, cannot
    // cover): it keeps no feet, and the rows around it are placed as if it
    // were not there.
    bool placed = false;
    // Seconds since the row placed before it; 0 for the first.
    double sinceLast = 0;
};

// The feet of every row, in order. Rows must be in time order, each at its
// own time.
std::vector<RowFeet> PlaceFeet(const std::vector<StepRow> &rows, PadLayout layout);

// Rows counted by the kinds they carry.
struct TechCounts
{
    int crossovers = 0;
    int footswitches = 0;
    int sideswitches = 0;
    int jacks = 0;
    int brackets = 0;
    int doublesteps = 0;
    bool operator==(const TechCounts &) const = default;
};

TechCounts CountTech(const std::vector<RowFeet> &rows);

// A jack faster than this (seconds from the step before) costs more the
// faster it is: the speed above which a player feels it.
constexpr double FastJackSeconds = 0.125;

// The letter of a foot: "L"/"R" a heel, "l"/"r" a toe, "." no foot.
char FootLetter(Foot foot);

} // namespace Voske

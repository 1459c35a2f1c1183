#pragma once

#include <array>

namespace Voske {

constexpr int RowCount = 16;
constexpr int PanelCount = 4;
constexpr int SideCount = 2;

// The two sides of a chart: 1P and, for Couple and Double charts, 2P.
enum Side { Side1P = 0, Side2P = 1 };

// Panel order of the grid columns; the step-code bit of panel p is 1 << p.
enum Panel { PanelLeft = 0, PanelBack = 1, PanelFront = 2, PanelRight = 3 };

// The check states of the bar grid: sixteen rows of four panels on each side
// (indexed by Side). The main window fills it from its buttons;
// tests fill it directly.
struct GridState
{
    std::array<std::array<std::array<bool, PanelCount>, RowCount>, SideCount> checked{};

    bool at(int side, int row, int panel) const { return checked[side][row][panel]; }
    void set(int side, int row, int panel, bool on) { checked[side][row][panel] = on; }
    bool operator==(const GridState &) const = default;
};

} // namespace Voske

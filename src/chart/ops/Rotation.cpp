#include "chart/ops/Rotation.h"

#include "chart/model/ChartDocument.h"

#include <array>

namespace Voske {

namespace {

// For each new panel (Left, Back, Front, Right), the panel whose old state it takes.
using PanelSource = std::array<int, PanelCount>;

constexpr PanelSource TurnRight{PanelBack, PanelRight, PanelLeft, PanelFront};
constexpr PanelSource TurnLeft{PanelFront, PanelLeft, PanelRight, PanelBack};
constexpr PanelSource TurnHalf{PanelRight, PanelFront, PanelBack, PanelLeft};
constexpr PanelSource SwapFrontBack{PanelLeft, PanelFront, PanelBack, PanelRight};
constexpr PanelSource SwapLeftRight{PanelRight, PanelBack, PanelFront, PanelLeft};

// Every row of side `to` becomes the mapped row of side `from` as it was.
void mapSide(GridState &grid, const GridState &old, int from, int to, const PanelSource &source)
{
    for (int row = 0; row < RowCount; ++row)
        for (int panel = 0; panel < PanelCount; ++panel)
            grid.set(to, row, panel, old.at(from, row, source[panel]));
}

void mapChosenSides(GridState &grid, SideChoice sides, const PanelSource &source)
{
    const GridState old = grid;
    if (ActsOn1P(sides))
        mapSide(grid, old, Side1P, Side1P, source);
    if (ActsOn2P(sides))
        mapSide(grid, old, Side2P, Side2P, source);
}

} // namespace

void RotateRight(GridState &grid, SideChoice sides)
{
    mapChosenSides(grid, sides, TurnRight);
}

void RotateLeft(GridState &grid, SideChoice sides)
{
    mapChosenSides(grid, sides, TurnLeft);
}

void Rotate180(GridState &grid, SideChoice sides, qint32 stepPlayer)
{
    if (stepPlayer != PlayerDouble) {
        mapChosenSides(grid, sides, TurnHalf);
        return;
    }
    // 1P Left <-> 2P Right, 1P Back <-> 2P Front and so on: each side becomes
    // the half-turned other side.
    const GridState old = grid;
    mapSide(grid, old, Side2P, Side1P, TurnHalf);
    mapSide(grid, old, Side1P, Side2P, TurnHalf);
}

void FlipFrontBack(GridState &grid, SideChoice sides)
{
    mapChosenSides(grid, sides, SwapFrontBack);
}

void FlipLeftRight(GridState &grid, SideChoice sides)
{
    mapChosenSides(grid, sides, SwapLeftRight);
}

} // namespace Voske

#pragma once

#include "chart/ops/BarInput.h"
#include "chart/model/GridState.h"

namespace Voske {

// Turning and mirroring the bar being edited, row by row. Seen from above the
// panels form a cross: Front at the top, Back at the bottom, Left and Right at
// the sides. Only check states move; the chart itself is untouched until the
// bar is stored again.

// Clockwise: Front goes to Right, Right to Back, Back to Left, Left to Front.
void RotateRight(GridState &grid, SideChoice sides);
// Counter-clockwise: Front goes to Left, Left to Back, Back to Right, Right to Front.
void RotateLeft(GridState &grid, SideChoice sides);
// Half a turn. In a Double chart (player kind 2) the two sides are the halves
// of one eight-panel field and turn together, whatever the side choice.
void Rotate180(GridState &grid, SideChoice sides, qint32 stepPlayer);
// Front and Back change places.
void FlipFrontBack(GridState &grid, SideChoice sides);
// Left and Right change places.
void FlipLeftRight(GridState &grid, SideChoice sides);

} // namespace Voske

#pragma once

#include "chart/feet/FootPlacement.h"

#include <QRect>

class QPainter;

namespace Voske {

// The foot on an arrow: a disc in the cell's lower right corner with the
// foot's letter, left blue and right orange (a pair that colour-blind eyes
// keep apart too), a toe lighter than its heel. Nothing for no foot.
void PaintFootMark(QPainter &painter, const QRect &cell, Foot foot);

// A row whose flow a player stumbles on: a mark in the left margin, centred
// on the row at y.
void PaintFlowWarning(QPainter &painter, int y, int rowHeight);

} // namespace Voske

#pragma once

// Charts and grids written the way cases read: bar lines and step codes.

#include "chart/model/ChartDocument.h"
#include "chart/model/GridState.h"

#include <QString>
#include <QStringList>

namespace Voske::Testing {

// A chart of `lines`, sorted as the document keeps them, for a player kind
// and a tempo.
Chart ChartOf(const QStringList &lines, PlayerKind player = PlayerSingle,
              const QString &tempo = {});

// One side of a grid from sixteen step codes, one a row.
void FillSide(GridState &grid, int side, const QString &codes);
GridState GridFromCodes(const QString &codes1P, const QString &codes2P = QString(16, u'0'));

} // namespace Voske::Testing

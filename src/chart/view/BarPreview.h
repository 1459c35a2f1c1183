#pragma once

#include "chart/model/BarLine.h"
#include "chart/model/GridState.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Voske {

// The six code texts the preview shows, sixteen codes each, first row first.
struct BarPreviewCodes
{
    QString current1P;   // the grid's 1P side, stored or not
    QString current2P;
    QString previous1P;  // the stored bar before, expanded; no steps when absent
    QString previous2P;
    QString next1P;      // the stored bar after
    QString next2P;
    bool operator==(const BarPreviewCodes &) const = default;
};

// What the preview command hands to the window: the grid as it stands and
// the stored neighbours of the bar named by the bar number box.
BarPreviewCodes MakeBarPreviewCodes(const GridState &grid, const BarLines &lines,
                                    const QString &barText);

constexpr int PreviewRowCount = 24;
constexpr int PreviewRowTop0 = 32;

// The code character of a preview row and side: rows 0 to 15 the current bar,
// 16 to 19 the first beat of the next bar, 20 to 23 the last beat of the
// previous bar. "0" where a text is too short.
QChar PreviewCode(const BarPreviewCodes &codes, int row, int side);

// The top edge of a preview row for arrows of height h: rows a quarter of an
// arrow apart below the first beat line; rows 20 to 23 one arrow higher.
int PreviewRowTop(int row, int arrowHeight);

// The left edge of a panel's arrow on a side.
int PreviewArrowLeft(int side, int panel);

// One arrow to show.
struct PreviewArrow
{
    int row;
    int side;
    int panel;   // Panel
    int left;
    int top;
    bool operator==(const PreviewArrow &) const = default;
};

// The rows in drawing order, bottom first: the previous bar's beat, then the
// current bar and the next bar's beat.
QList<int> PreviewStackingOrder();

// Every arrow that shows, in drawing order.
QList<PreviewArrow> PreviewArrows(const BarPreviewCodes &codes, int arrowHeight);

// The y of each of the seven horizontal lines; elements 1 and 5 (start of
// the current bar and of the next) are drawn 2 pixels wide.
int PreviewLineY(int index, int arrowHeight);
inline int PreviewLineWidth(int index) { return index == 1 || index == 5 ? 2 : 1; }

} // namespace Voske

#pragma once

#include "chart/model/GridState.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace Voske {

// Where a chart view puts every part of the chart, in pixels: the bars top to
// bottom, sixteen rows each, a margin of bar numbers on the left, four panel
// columns per side, an optional strip beside the chart (for a waveform), and
// the density strip, which lies outside the scrolled field, right of it, as
// high as the viewport, so it never covers a column.
//
// Content coordinates run from the top of the scrolled field; the density
// strip does not scroll and is given in its own coordinates. Each row is a
// line at rowY(); its arrows are centred on that line, so a row's arrows and
// its clickable band lie half a row above and below it. Positions along the
// chart are bar positions: 1.0 is the first row of bar 1, 1.5 the middle of
// bar 1, 2.0 the first row of bar 2.
class ChartLayout
{
public:
    static constexpr int MinRowHeight = 4;
    static constexpr int MaxRowHeight = 48;
    static constexpr int DefaultRowHeight = 12;
    static constexpr int NumberMargin = 52; // bar numbers and the Step Battle mark
    static constexpr int SideGap = 10;
    static constexpr int StripWidth = 40;   // the density strip, outside the field
    static constexpr int StripPadding = 4;

    ChartLayout() = default;
    ChartLayout(int rowHeight, int sideCount, int barCount, QSize viewport, int besideWidth = 0);

    // The next zoom step in or out, within MinRowHeight and MaxRowHeight.
    static int zoomedIn(int rowHeight);
    static int zoomedOut(int rowHeight);
    static int boundedRowHeight(int rowHeight);

    int rowHeight() const { return m_rowHeight; }
    int sideCount() const { return m_sideCount; }
    int barCount() const { return m_barCount; }
    int rowCount() const { return m_barCount * RowCount; }
    QSize viewport() const { return m_viewport; }

    // The arrows grow with the rows, two and a half rows high, so eighth
    // notes nearly touch and sixteenths overlap, as a player sees them.
    static constexpr int MinArrowSize = 14;
    static constexpr int MaxArrowSize = 40;
    int arrowSize() const;
    int columnWidth() const { return arrowSize() + 2; }

    // Rows are counted through the whole chart: row r of bar b is (b - 1) * 16 + r.
    static int absoluteRow(int bar, int row) { return (bar - 1) * RowCount + row; }
    static int barOfRow(int absoluteRow) { return absoluteRow / RowCount + 1; }
    static int rowInBar(int absoluteRow) { return absoluteRow % RowCount; }
    // The note a row stands for in the beat, as players colour it: 4 on a
    // beat, 8 half-way between beats, 16 on the other rows.
    static int beatDivision(int absoluteRow)
    {
        return absoluteRow % 4 == 0 ? 4 : absoluteRow % 2 == 0 ? 8 : 16;
    }

    int topMargin() const;
    int contentHeight() const;
    int contentWidth() const;
    int rowY(int absoluteRow) const { return topMargin() + absoluteRow * m_rowHeight; }
    // The row whose band holds y, or -1 outside every row.
    int rowAtY(int y) const;
    double positionAtY(double y) const;
    double yAtPosition(double barPosition) const;
    // The scroll offset that shows the bar position at the viewport's height y.
    int scrollToShow(double barPosition, int viewportY) const;
    int maximumScroll() const;

    // The focus line, a third of the way down the viewport: scrolling puts
    // the cursor on the row nearest to it, and the play line stays there.
    int focusY() const { return m_viewport.height() / 3; }
    // The row whose line lies nearest to the focus line, the field scrolled
    // down by scrollY, within the chart.
    int rowAtFocus(int scrollY) const;
    // Whether a row's line lies within the viewport scrolled to scrollY.
    bool isRowShown(int absoluteRow, int scrollY) const;
    // The scroll offset, nearest to scrollY, at which the row's arrow is
    // whole in the viewport with a row to spare where the chart allows.
    int scrollToKeep(int absoluteRow, int scrollY) const;

    int columnLeft(int side, int panel) const;
    int chartLeft() const { return NumberMargin; }
    int chartRight() const;
    // The arrow's square of one panel of one row.
    QRect cellRect(int absoluteRow, int side, int panel) const;
    // The strip beside the chart, as wide as asked (empty when 0), full content height.
    QRect besideRect() const;

    // The first and last rows whose arrows reach into the viewport scrolled
    // to scrollY; first > last when none.
    struct RowRange { int first; int last; };
    RowRange visibleRows(int scrollY) const;

    // The density strip, in its own coordinates, as high as the viewport:
    // bar b covers the height between densityTop(b) and densityTop(b + 1).
    QRect densityRect() const;
    double densityTop(int bar) const;
    int densityBarAt(int viewportY) const;
    // Length of a bar's mark for the number of rows with a step (0 to 16).
    int densityLength(int rows) const;

    struct Hit
    {
        enum class Kind { None, Cell, BarNumber };
        Kind kind = Kind::None;
        int bar = 0;
        int row = 0; // within the bar
        int side = 0;
        int panel = 0;
        bool operator==(const Hit &) const = default;
    };
    // What a point of the viewport lies on, the field scrolled down by
    // scrollY and right by scrollX.
    Hit hitTest(QPoint viewportPoint, int scrollY, int scrollX = 0) const;

private:
    int m_rowHeight = DefaultRowHeight;
    int m_sideCount = 1;
    int m_barCount = 1;
    QSize m_viewport;
    int m_besideWidth = 0;
};

} // namespace Voske

/*
 * Maps between chart rows, bar positions and pixels for a chart view, and from points back to
 * cells. Everything follows from the row height, side count, bar count, viewport and beside width,
 * clamped in the constructor. arrowSize fixes columnWidth and topMargin, and from those come rowY,
 * the column places, the content size and the scroll limits. The density functions use only the
 * viewport height and the bar count.
 */
#include "chart/view/ChartLayout.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>

namespace Voske {

namespace {

// Sorted ascending, so upper_bound and lower_bound step from a height between steps to its
// neighbours: 7 zooms in to 8 and out to 6, 12 to 16 and 10.
constexpr std::array<int, 12> ZoomSteps{4, 5, 6, 8, 10, 12, 16, 20, 24, 32, 40, 48};

} // namespace

// Clamps every input: row height within the limits, one side up to SideCount, at least one bar, no
// negative beside width.
ChartLayout::ChartLayout(int rowHeight, int sideCount, int barCount, QSize viewport,
                         int besideWidth)
    : m_rowHeight(boundedRowHeight(rowHeight))
    , m_sideCount(qBound(1, sideCount, SideCount))
    , m_barCount(qMax(1, barCount))
    , m_viewport(viewport)
    , m_besideWidth(qMax(0, besideWidth))
{
}

int ChartLayout::boundedRowHeight(int rowHeight)
{
    return qBound(MinRowHeight, rowHeight, MaxRowHeight);
}

int ChartLayout::zoomedIn(int rowHeight)
{
    const auto it = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), rowHeight);
    // A height of 48 or more has no larger step.
    return it == ZoomSteps.end() ? MaxRowHeight : *it;
}

int ChartLayout::zoomedOut(int rowHeight)
{
    const auto it = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), rowHeight);
    // A height of 4 or less has no smaller step.
    return it == ZoomSteps.begin() ? MinRowHeight : *(it - 1);
}

int ChartLayout::arrowSize() const
{
    // Two and a half rows, half rounded up: height 12 gives 30, height 4 gives 10 clamped to 14,
    // height 48 gives 120 clamped to 40.
    return qBound(MinArrowSize, (m_rowHeight * 5 + 1) / 2, MaxArrowSize);
}

int ChartLayout::topMargin() const
{
    // Room for the top half of row 0's arrow plus 4 pixels: 19 for height 12.
    return arrowSize() / 2 + 4;
}

int ChartLayout::contentHeight() const
{
    // The strong line that ends the last bar lies at rowY(rowCount()).
    return rowY(rowCount()) + topMargin();
}

int ChartLayout::chartRight() const
{
    return columnLeft(m_sideCount - 1, PanelCount - 1) + columnWidth();
}

int ChartLayout::contentWidth() const
{
    const QRect beside = besideRect();
    // QRect's right() is its last pixel, so + 1 is the edge past it.
    const int right = beside.isEmpty() ? chartRight() : beside.right() + 1;
    return right + SideGap;
}

int ChartLayout::rowAtY(int y) const
{
    const int half = m_rowHeight / 2;
    // Adding half a row starts each band half a row above its line. With height 12 and margin 19,
    // y 13 to 24 is row 0, y 25 row 1 and y below 13 gives -1.
    const int offset = y - topMargin() + half;
    if (offset < 0)
        return -1;
    const int row = offset / m_rowHeight;
    return row < rowCount() ? row : -1;
}

double ChartLayout::positionAtY(double y) const
{
    // Inverse of yAtPosition: each bar spans RowCount rows.
    return 1.0 + (y - topMargin()) / (double(m_rowHeight) * RowCount);
}

double ChartLayout::yAtPosition(double barPosition) const
{
    return topMargin() + (barPosition - 1.0) * m_rowHeight * RowCount;
}

int ChartLayout::maximumScroll() const
{
    return qMax(0, contentHeight() - m_viewport.height());
}

int ChartLayout::scrollToShow(double barPosition, int viewportY) const
{
    // Rounded to the nearest pixel, then clamped between 0 and maximumScroll.
    const int scroll = int(std::lround(yAtPosition(barPosition) - viewportY));
    return qBound(0, scroll, maximumScroll());
}

int ChartLayout::rowAtFocus(int scrollY) const
{
    const double y = scrollY + focusY() - topMargin();
    // Adding 0.5 before floor rounds to the nearest row; the clamp keeps a focus line past either
    // end on the first or last row.
    return qBound(0, int(std::floor(y / m_rowHeight + 0.5)), rowCount() - 1);
}

bool ChartLayout::isRowShown(int absoluteRow, int scrollY) const
{
    const int y = rowY(absoluteRow) - scrollY;
    return y >= 0 && y < m_viewport.height();
}

int ChartLayout::scrollToKeep(int absoluteRow, int scrollY) const
{
    const int y = rowY(absoluteRow);
    // Half the arrow and one spare row on each side of the row's line.
    const int margin = arrowSize() / 2 + m_rowHeight;
    int scroll = scrollY;
    if (y + margin > scroll + m_viewport.height())
        scroll = y + margin - m_viewport.height();
    // Checked after the lower edge, so when the viewport cannot hold both margins the upper one
    // wins.
    if (y - margin < scroll)
        scroll = y - margin;
    return qBound(0, scroll, maximumScroll());
}

int ChartLayout::columnLeft(int side, int panel) const
{
    // Each side spans four columns plus the gap.
    return NumberMargin + side * (PanelCount * columnWidth() + SideGap) + panel * columnWidth();
}

QRect ChartLayout::cellRect(int absoluteRow, int side, int panel) const
{
    const int size = arrowSize();
    // The square sits one pixel into its column, which is two pixels wider, centred on the row's
    // line.
    return QRect(columnLeft(side, panel) + 1, rowY(absoluteRow) - size / 2, size, size);
}

QRect ChartLayout::besideRect() const
{
    if (m_besideWidth <= 0)
        return {};
    return QRect(chartRight() + SideGap, 0, m_besideWidth, contentHeight());
}

ChartLayout::RowRange ChartLayout::visibleRows(int scrollY) const
{
    // An arrow reaches half its size above and below its row's line.
    const int reach = arrowSize() / 2 + 1;
    const int top = scrollY - reach - topMargin();
    const int bottom = scrollY + m_viewport.height() + reach - topMargin();
    // Unlike rowAtY there is no half-row offset; the reach covers arrows reaching past their line.
    // A view ending above the chart gives last -1.
    const int first = qMax(0, top < 0 ? 0 : top / m_rowHeight);
    const int last = qMin(rowCount() - 1, bottom < 0 ? -1 : bottom / m_rowHeight);
    return {first, last};
}

QRect ChartLayout::densityRect() const
{
    return QRect(0, 0, StripWidth, m_viewport.height());
}

double ChartLayout::densityTop(int bar) const
{
    const QRect strip = densityRect();
    // At least 1, so a viewport shorter than the padding does not divide by zero.
    const double height = qMax(1, strip.height() - 2 * StripPadding);
    return strip.top() + StripPadding + (bar - 1) * height / m_barCount;
}

int ChartLayout::densityBarAt(int viewportY) const
{
    const QRect strip = densityRect();
    const double height = qMax(1, strip.height() - 2 * StripPadding);
    // Inverse of densityTop, clamped to the chart's bars.
    const int bar = int(std::floor((viewportY - strip.top() - StripPadding) * m_barCount / height)) + 1;
    return qBound(1, bar, m_barCount);
}

int ChartLayout::densityLength(int rows) const
{
    const int room = StripWidth - 2 * StripPadding;
    // With 32 pixels of room, 8 rows give a mark 16 long.
    return qBound(0, rows, RowCount) * room / RowCount;
}

ChartLayout::Hit ChartLayout::hitTest(QPoint p, int scrollY, int scrollX) const
{
    Hit hit;
    const int row = rowAtY(p.y() + scrollY);
    if (row < 0)
        return hit;
    hit.bar = barOfRow(row);
    hit.row = rowInBar(row);
    const int x = p.x() + scrollX;
    // The bar number margin is tested before the columns.
    if (x >= 0 && x < NumberMargin) {
        hit.kind = Hit::Kind::BarNumber;
        return hit;
    }
    for (int side = 0; side < m_sideCount; ++side) {
        const int left = columnLeft(side, 0);
        if (x >= left && x < left + PanelCount * columnWidth()) {
            hit.kind = Hit::Kind::Cell;
            hit.side = side;
            hit.panel = (x - left) / columnWidth();
            return hit;
        }
    }
    // A point in the gap between sides or right of the chart gives a fresh Hit, dropping the bar
    // and row set above.
    return Hit{};
}

} // namespace Voske

#include "chart/view/ChartLayout.h"

#include <gtest/gtest.h>

using namespace Voske;
using Hit = ChartLayout::Hit;
using Kind = ChartLayout::Hit::Kind;

TEST(ChartLayoutTest, ZoomStaysWithinItsBounds)
{
    EXPECT_EQ(ChartLayout::zoomedIn(48), 48);
    EXPECT_EQ(ChartLayout::zoomedOut(4), 4);
    EXPECT_EQ(ChartLayout::zoomedIn(12), 16);
    EXPECT_EQ(ChartLayout::zoomedOut(12), 10);
    EXPECT_EQ(ChartLayout::zoomedIn(11), 12);
    EXPECT_EQ(ChartLayout::zoomedOut(11), 10);
    for (int h = ChartLayout::MinRowHeight; h < ChartLayout::MaxRowHeight; h = ChartLayout::zoomedIn(h))
        EXPECT_EQ(ChartLayout::zoomedOut(ChartLayout::zoomedIn(h)), h);
    EXPECT_EQ(ChartLayout(1, 1, 1, {}).rowHeight(), 4);
    EXPECT_EQ(ChartLayout(100, 1, 1, {}).rowHeight(), 48);
    // Arrows scale with the rows, two and a half rows high, within 14 and 40 pixels.
    EXPECT_EQ(ChartLayout(4, 1, 1, {}).arrowSize(), 14);
    EXPECT_EQ(ChartLayout(8, 1, 1, {}).arrowSize(), 20);
    EXPECT_EQ(ChartLayout(12, 1, 1, {}).arrowSize(), 30);
    EXPECT_EQ(ChartLayout(48, 1, 1, {}).arrowSize(), 40);
}

TEST(ChartLayoutTest, RowsAndBarPositionsMapToHeightsBothWays)
{
    const ChartLayout layout(10, 2, 999, {400, 300});
    const int top = layout.topMargin();
    EXPECT_EQ(layout.rowY(0), top);
    EXPECT_EQ(layout.rowY(ChartLayout::absoluteRow(2, 4)), top + 20 * 10);
    EXPECT_EQ(layout.contentHeight(), top + 999 * 16 * 10 + top);
    EXPECT_DOUBLE_EQ(layout.yAtPosition(1.0), top);
    EXPECT_DOUBLE_EQ(layout.yAtPosition(2.25), top + 20 * 10);
    for (double position : {1.0, 1.5, 37.0625, 999.9375})
        EXPECT_DOUBLE_EQ(layout.positionAtY(layout.yAtPosition(position)), position);
    // A row's band reaches half a row above and below its line.
    EXPECT_EQ(layout.rowAtY(top), 0);
    EXPECT_EQ(layout.rowAtY(top + 4), 0);
    EXPECT_EQ(layout.rowAtY(top + 5), 1);
    EXPECT_EQ(layout.rowAtY(top - 5), 0);
    EXPECT_EQ(layout.rowAtY(top - 6), -1);
    EXPECT_EQ(layout.rowAtY(layout.rowY(layout.rowCount() - 1) + 4), layout.rowCount() - 1);
    EXPECT_EQ(layout.rowAtY(layout.rowY(layout.rowCount())), -1);
    // Scrolling keeps within the field.
    EXPECT_EQ(layout.scrollToShow(1.0, 0), top);
    EXPECT_EQ(layout.scrollToShow(1.0, 150), 0);
    EXPECT_EQ(layout.scrollToShow(999.99, 0), layout.maximumScroll());
    EXPECT_EQ(layout.maximumScroll(), layout.contentHeight() - 300);
}

TEST(ChartLayoutTest, PaintsOnlyTheRowsWhoseArrowsReachTheViewport)
{
    const ChartLayout layout(8, 1, 999, {300, 200});
    const int reach = layout.arrowSize() / 2;
    for (int scroll : {0, 1, 777, 5000, layout.maximumScroll()}) {
        const ChartLayout::RowRange range = layout.visibleRows(scroll);
        ASSERT_LE(range.first, range.last);
        // Every row whose arrow reaches in is painted: the rows just beyond do not reach.
        if (range.first > 0) {
            EXPECT_LT(layout.rowY(range.first - 1) + reach, scroll + 1);
        }
        if (range.last < layout.rowCount() - 1) {
            EXPECT_GT(layout.rowY(range.last + 1) - reach, scroll + 200 - 1);
        }
        // A screenful of rows, not the chart.
        EXPECT_LE(range.last - range.first, 200 / 8 + 2 * reach / 8 + 4);
    }
}

TEST(ChartLayoutTest, HitTestingFindsBarRowSideAndPanel)
{
    const ChartLayout layout(12, 2, 20, {600, 400});
    const int col = layout.columnWidth();
    const int scroll = layout.rowY(ChartLayout::absoluteRow(3, 0)) - 10;
    const auto at = [&](int bar, int row) { return layout.rowY(ChartLayout::absoluteRow(bar, row)) - scroll; };
    const int left1P = layout.columnLeft(0, 0);
    const int left2P = layout.columnLeft(1, 0);
    EXPECT_EQ(left2P, left1P + 4 * col + ChartLayout::SideGap);
    struct Case { QPoint point; Hit hit; };
    const Case cases[] = {
        {{left1P + 1, at(3, 0)}, {Kind::Cell, 3, 0, 0, 0}},
        {{left1P + col + 1, at(3, 0) + 5}, {Kind::Cell, 3, 0, 0, 1}},
        {{left1P + 3 * col + col - 1, at(3, 5) - 6}, {Kind::Cell, 3, 5, 0, 3}},
        {{left2P + 2 * col, at(4, 15)}, {Kind::Cell, 4, 15, 1, 2}},
        // Half a row above bar 4's first line still belongs to bar 4.
        {{left2P, at(4, 0) - 6}, {Kind::Cell, 4, 0, 1, 0}},
        {{left2P, at(4, 0) - 7}, {Kind::Cell, 3, 15, 1, 0}},
        {{10, at(5, 9)}, {Kind::BarNumber, 5, 9, 0, 0}},
        // Between the sides and right of the chart there is nothing.
        {{left1P + 4 * col + 2, at(3, 2)}, {}},
        {{layout.chartRight() + 2, at(3, 2)}, {}},
        // The density strip lies outside the field: the field's right edge is empty.
        {{595, 4}, {}},
    };
    for (const Case &c : cases) {
        const Hit hit = layout.hitTest(c.point, scroll);
        EXPECT_EQ(hit, c.hit) << c.point.x() << "," << c.point.y() << " -> " << int(hit.kind)
                              << " " << hit.bar << " " << hit.row << " " << hit.side << " "
                              << hit.panel;
    }
    // Scrolled sideways, the field moves.
    EXPECT_EQ(layout.hitTest({left1P - 20, at(3, 0)}, scroll, 20), (Hit{Kind::Cell, 3, 0, 0, 0}));
    // A single-player chart has no 2P columns.
    const ChartLayout single(12, 1, 20, {600, 400});
    EXPECT_EQ(single.hitTest({left2P + 1, at(3, 0)}, scroll), Hit{});
    // Above the first row and below the last there is no row.
    EXPECT_EQ(layout.hitTest({left1P, 0}, 0), Hit{});
    EXPECT_EQ(layout.hitTest({left1P, 399}, layout.maximumScroll()), Hit{});
}

TEST(ChartLayoutTest, DensityStripSpreadsTheWholeChartOverTheViewport)
{
    const ChartLayout layout(12, 1, 100, {500, 408});
    const QRect strip = layout.densityRect();
    EXPECT_EQ(strip, QRect(0, 0, ChartLayout::StripWidth, 408));
    EXPECT_DOUBLE_EQ(layout.densityTop(1), ChartLayout::StripPadding);
    EXPECT_DOUBLE_EQ(layout.densityTop(101), 408 - ChartLayout::StripPadding);
    for (int bar : {1, 2, 50, 99, 100}) {
        const int middle = int((layout.densityTop(bar) + layout.densityTop(bar + 1)) / 2);
        EXPECT_EQ(layout.densityBarAt(middle), bar);
    }
    EXPECT_EQ(layout.densityBarAt(-50), 1);
    EXPECT_EQ(layout.densityBarAt(5000), 100);
    const int room = ChartLayout::StripWidth - 2 * ChartLayout::StripPadding;
    EXPECT_EQ(layout.densityLength(0), 0);
    EXPECT_EQ(layout.densityLength(16), room);
    EXPECT_EQ(layout.densityLength(8), room / 2);
    EXPECT_LT(layout.densityLength(7), layout.densityLength(8));
}

TEST(ChartLayoutTest, FieldEndsBeforeTheDensityStripAtEveryZoom)
{
    // The strip is not part of the field, so the field is exactly as wide as
    // the chart and the strip beside it; scrolling sideways reaches its end.
    for (int h = ChartLayout::MinRowHeight; ; h = ChartLayout::zoomedIn(h)) {
        const ChartLayout layout(h, 2, 10, {300, 200}, 48);
        EXPECT_EQ(layout.contentWidth(), layout.besideRect().right() + 1 + ChartLayout::SideGap) << h;
        EXPECT_GT(layout.besideRect().left(), layout.chartRight()) << h;
        if (h == ChartLayout::MaxRowHeight)
            break;
    }
}

TEST(ChartLayoutTest, FocusLineAndKeepingARowInView)
{
    const ChartLayout layout(10, 1, 20, {300, 300});
    EXPECT_EQ(layout.focusY(), 100);
    const int top = layout.topMargin();
    // The row whose line is nearest to the focus line, within the chart.
    EXPECT_EQ(layout.rowAtFocus(0), (100 - top + 5) / 10);
    EXPECT_EQ(layout.rowAtFocus(layout.rowY(40) - 100), 40);
    EXPECT_EQ(layout.rowAtFocus(layout.rowY(40) - 100 + 4), 40);
    EXPECT_EQ(layout.rowAtFocus(layout.rowY(40) - 100 + 5), 41);
    EXPECT_EQ(layout.rowAtFocus(-1000), 0);
    EXPECT_EQ(layout.rowAtFocus(1000000), layout.rowCount() - 1);

    EXPECT_TRUE(layout.isRowShown(0, 0));
    EXPECT_FALSE(layout.isRowShown(0, top + 1));
    EXPECT_TRUE(layout.isRowShown(100, layout.rowY(100) - 299));
    EXPECT_FALSE(layout.isRowShown(100, layout.rowY(100) - 300));

    // Keeping a row in view scrolls as little as it can, within the field.
    const int scroll = layout.rowY(100) - 150;
    EXPECT_EQ(layout.scrollToKeep(100, scroll), scroll);
    const int margin = layout.arrowSize() / 2 + 10;
    EXPECT_EQ(layout.scrollToKeep(100, layout.rowY(100)), layout.rowY(100) - margin);
    EXPECT_EQ(layout.scrollToKeep(100, 0), layout.rowY(100) + margin - 300);
    EXPECT_EQ(layout.scrollToKeep(0, 5000), 0);
    const int last = layout.rowCount() - 1;
    const int end = layout.scrollToKeep(last, 0);
    EXPECT_LE(end, layout.maximumScroll());
    EXPECT_GE(end, layout.rowY(last) + layout.arrowSize() / 2 - 300);
}

TEST(ChartLayoutTest, RowsKnowTheirPlaceInTheBeat)
{
    const int expected[RowCount] = {4, 16, 8, 16, 4, 16, 8, 16, 4, 16, 8, 16, 4, 16, 8, 16};
    for (int bar : {1, 2, 999})
        for (int row = 0; row < RowCount; ++row)
            EXPECT_EQ(ChartLayout::beatDivision(ChartLayout::absoluteRow(bar, row)), expected[row])
                << bar << " " << row;
}

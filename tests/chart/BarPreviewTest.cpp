/*
 * Tests the bar preview in three parts. MakeBarPreviewCodes builds six 16-character code strings:
 * the current, previous and next bar for 1P and 2P. PreviewArrows turns those strings into arrows
 * with row, side, panel and pixel position. PreviewRowTop, PreviewLineY and PreviewLineWidth give
 * the geometry those arrows and the beat lines follow.
 */
#include "chart/view/BarPreview.h"

#include <gtest/gtest.h>

using namespace Voske;

namespace {

// Fills both 2P strings with sixteen zeros so that only the 1P texts produce arrows; the braced
// order is current, then previous, then next, each as 1P then 2P.
BarPreviewCodes codesWith(const char *current1P, const char *previous1P = "0000000000000000",
                          const char *next1P = "0000000000000000")
{
    const QString none(16, u'0');
    return {current1P, none, previous1P, none, next1P, none};
}

} // namespace

namespace Voske {
// gtest looks up PrintTo by argument-dependent lookup, so it must sit in Voske beside PreviewArrow
// for failing list comparisons to print readable arrows.
void PrintTo(const PreviewArrow &a, std::ostream *os)
{
    *os << "row " << a.row << " side " << a.side << " panel " << a.panel << " at " << a.left
        << "," << a.top;
}
} // namespace Voske

TEST(BarPreviewTest, NeighboursComeFromTheChartAndTheBarFromTheGrid)
{
    GridState grid;
    grid.set(0, 3, PanelFront, true);   // unsaved edit on 1P
    grid.set(1, 15, PanelLeft, true);
    const QStringList lines{"#004:1248", "#004:8888", "#006:12000000", "$006:0001"};
    // Bar 5 is taken from the grid, so row 3 on PanelFront becomes code 4 at index 3. Bars 4 and 6
    // come from the lines. The four-code "1248" spreads one code to every fourth row, and the
    // eight-code "12000000" to every second row.
    const BarPreviewCodes codes = MakeBarPreviewCodes(grid, lines, "5");
    EXPECT_EQ(codes.current1P, QStringLiteral("0004000000000000"));
    EXPECT_EQ(codes.current2P, QStringLiteral("0000000000000001"));
    EXPECT_EQ(codes.previous1P, QStringLiteral("1000200040008000")); // the first of two lines
    EXPECT_EQ(codes.previous2P, QString(16, u'0'));
    EXPECT_EQ(codes.next1P, QStringLiteral("1020000000000000"));
    EXPECT_EQ(codes.next2P, QStringLiteral("0000000000001000"));
    // Bar 1 looks up bar 0; an empty box looks up bars -1 and 1.
    EXPECT_EQ(MakeBarPreviewCodes(grid, lines, "").next1P, QString(16, u'0'));
    // Bar text "3" makes bar 4 the next bar, so next1P is the first #004 line.
    EXPECT_EQ(MakeBarPreviewCodes(grid, lines, "3").next1P, QStringLiteral("1000200040008000"));
}

TEST(BarPreviewTest, RowsShowTheirCodesAsArrows)
{
    // Arrow lists are compared as whole QLists, so each case must give its arrows in the exact
    // order PreviewArrows produces them.
    struct Case { const char *name; BarPreviewCodes codes; QList<PreviewArrow> arrows; };
    // Panel bits are Left 1, Back 2, Front 4 and Right 8. At height 32 the 1P columns start at x
    // 8, 40, 72 and 104, and 2P starts at 136. The previous bar's indexes 12 to 15 become preview
    // rows 20 to 23, and the next bar's indexes 0 to 3 become rows 16 to 19.
    const Case cases[] = {
        {"F shows all four arrows", codesWith("F000000000000000"),
         {{0, 0, PanelLeft, 8, 32}, {0, 0, PanelBack, 40, 32},
          {0, 0, PanelFront, 72, 32}, {0, 0, PanelRight, 104, 32}}},
        {"last row of the bar", codesWith("0000000000000002"), {{15, 0, PanelBack, 40, 152}}},
        // Of a four-code neighbour only its row 13 and row 1 show.
        {"previous bar's last beat, drawn first", codesWith("1000000000000000", "1000200040008000"),
         {{20, 0, PanelRight, 104, 0}, {0, 0, PanelLeft, 8, 32}}},
        {"next bar's first beat", codesWith("0000000000000000", "0000000000000000", "4000000000000000"),
         {{16, 0, PanelFront, 72, 160}}},
        {"lower case counts, other characters do not", codesWith("a0x0000000000000"),
         {{0, 0, PanelBack, 40, 32}, {0, 0, PanelRight, 104, 32}}},
        {"2P on the right half",
         {QString(16, u'0'), "0000000000000009", QString(16, u'0'), "0000000000000100",
          "0001000000000000", QString(16, u'0')},
         {{21, 1, PanelLeft, 136, 8}, {15, 1, PanelLeft, 136, 152}, {15, 1, PanelRight, 232, 152},
          {19, 0, PanelLeft, 8, 184}}},
        {"short texts show nothing", {"1", "", "", "", "", ""}, {{0, 0, PanelLeft, 8, 32}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PreviewArrows(c.codes, 32), c.arrows) << c.name;
}

TEST(BarPreviewTest, RowTopsAndLinesFollowTheArrowHeight)
{
    struct Case { int row; int height; int top; };
    // At height 32, rows are 8 pixels apart from row 0 at 32, so row 19 sits at 32 + 19 * 8 = 184.
    // Row 20 sits at 0, just above row 0. At height 30, rows are 7.5 apart.
    const Case cases[] = {
        {0, 32, 32}, {1, 32, 40}, {15, 32, 152}, {16, 32, 160}, {19, 32, 184},
        {20, 32, 0}, {23, 32, 24},
        {1, 30, 40}, {3, 30, 54},   // 39.5 and 54.5: halves go to the even number
        {21, 30, 10}, {23, 30, 24}, // 9.5 and 24.5
    };
    for (const Case &c : cases)
        EXPECT_EQ(PreviewRowTop(c.row, c.height), c.top) << c.row << " at " << c.height;
    // The line at 5 heights, 160 pixels, lies on row 16's top, where the next bar begins.
    EXPECT_EQ(PreviewLineY(5, 32), 160);
    EXPECT_EQ(PreviewLineY(6, 32), 192);
    // Only the sums of the pairs are checked, not each width.
    EXPECT_EQ(PreviewLineWidth(1) + PreviewLineWidth(5), 4);
    EXPECT_EQ(PreviewLineWidth(0) + PreviewLineWidth(6), 2);
}

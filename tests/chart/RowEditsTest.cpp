/*
 * Tests row edits across bars: spans of rows and their description, taking and writing blocks of
 * rows through bar lines, shifting a span, turning a block per player kind, and clipboard text.
 * Rows are numbered through the chart at RowCount rows a bar. A bar line holds its codes at the
 * fewest rows that fit its steps, so writes widen or keep a line's code count. ShiftRows gives no
 * lines when a shift is refused.
 */
#include "chart/ops/RowEdits.h"
#include "chart/model/BarLine.h"
#include "chart/model/ChartDocument.h"
#include "chart/view/RowSpanText.h"

#include <gtest/gtest.h>

using namespace Voske;

namespace {

// The global row of a row in a bar; with sixteen rows a bar, row(2, 3) is 19.
int row(int bar, int inBar) { return (bar - 1) * RowCount + inBar; }

// A block written as "1P codes/2P codes", one hex digit per row.
RowBlock block(const char *oneP, const char *twoP)
{
    // The block is as long as the 1P text, and each character is read as one hex code. The 2P text
    // must be at least as long.
    RowBlock b = EmptyRows(int(strlen(oneP)));
    for (int r = 0; r < b.rowCount(); ++r) {
        b.rows[size_t(r)][0] = quint8(QString(QLatin1Char(oneP[r])).toInt(nullptr, 16));
        b.rows[size_t(r)][1] = quint8(QString(QLatin1Char(twoP[r])).toInt(nullptr, 16));
    }
    return b;
}

} // namespace

TEST(RowEditsTest, SpanIncludesBothEndsAndSaysItsExtent)
{
    // between puts the ends in order either way round, and both ends count as rows of the span.
    EXPECT_EQ(RowSpan::between(1, 0), (RowSpan{0, 1}));
    EXPECT_EQ(RowSpan::between(0, 1).rowCount(), 2); // Shift+Down from row 0: rows 0 and 1
    EXPECT_EQ(RowSpan::between(7, 7).rowCount(), 1);
    EXPECT_TRUE(RowSpan{}.isEmpty());
    // From row(12, 4) = 180 to row(15, 11) = 235 is 56 rows, which is three bars of sixteen and
    // eight rows.
    EXPECT_EQ(DescribeRowSpan(RowSpan::between(row(15, 11), row(12, 4))),
              QStringLiteral("小節12 行4 – 小節15 行11, 56行（3小節と8行）"));
    EXPECT_EQ(DescribeRowSpan({row(2, 0), row(3, 15)}), QStringLiteral("小節2 行0 – 小節3 行15, 32行（2小節）"));
    EXPECT_EQ(DescribeRowSpan({0, 0}), QStringLiteral("小節1 行0 – 小節1 行0, 1行"));
    EXPECT_EQ(DescribeRowSpan({}), QString());
}

TEST(RowEditsTest, TakeAndWriteRowsAcrossBars)
{
    // Bar 1 in eighths, bar 2 in quarters with a Step Battle mark, bar 3 only on 2P.
    const QStringList lines{"#001:10000000", "#002/0800", "$003:1000"};
    // Bar 1 has eight codes, so each one covers two rows; bar 2 has four codes of four rows each.
    // Rows 14 to 20 are therefore empty until bar 2 row 4, which holds the second quarter's 8.
    EXPECT_EQ(TakeRows(lines, {row(1, 14), row(2, 4)}), block("0000008", "0000000"));
    EXPECT_EQ(TakeRows(lines, {row(3, 0), row(3, 0)}), block("0", "1"));

    // A sides value of 1 writes the 1P codes only; 2 writes both sides.
    struct Case { const char *what; int first; RowBlock rows; int sides; QStringList after; };
    const Case cases[] = {
        {"a bar side changes in place, compressed as a file holds it", row(1, 2),
         block("4", "0"), 1, {"#001:14000000", "#002/0800", "$003:1000"}},
        {"sixteenths need sixteen codes; the Step Battle mark stays", row(2, 3),
         block("2", "0"), 1, {"#001:10000000", "#002/0002800000000000", "$003:1000"}},
        {"a new line takes the other side's mark, in sorted place", row(2, 0),
         block("0", "8"), 2, {"#001:10000000", "#002/0800", "$002/8000", "$003:1000"}},
        {"empty rows on a bar without a line add none", row(5, 0), block("00", "00"), 2, lines},
        {"a Single chart leaves 2P alone", row(3, 0), block("1", "0"), 1,
         {"#001:10000000", "#002/0800", "#003:1000", "$003:1000"}},
        {"clearing keeps the line, with no step", row(2, 4), block("0", "0"), 1,
         {"#001:10000000", "#002/0000", "$003:1000"}},
        {"rows past bar 999 are left out", row(999, 15), block("11", "00"), 1,
         {"#001:10000000", "#002/0800", "$003:1000", "#999:0000000000000001"}},
    };
    for (const Case &c : cases) {
        QStringList after = c.after;
        // Expected lines are sorted because WriteRows returns them in sorted order.
        SortBarLines(after);
        EXPECT_EQ(WriteRows(lines, c.first, c.rows, c.sides), after) << c.what;
    }
    // What is taken and written back changes nothing.
    const RowSpan all{0, row(4, 15)};
    // The span reaches into bar 4, which has no line; its empty rows write none, so the lines come
    // back unchanged.
    EXPECT_EQ(WriteRows(lines, 0, TakeRows(lines, all), 2), lines);
}

TEST(RowEditsTest, ShiftMovesOnlyTheSpansStepsAndItsReverseGivesTheLinesBack)
{
    struct Case
    {
        const char *what;
        QStringList lines;
        RowSpan span;
        int offset;
        int sides;
        std::optional<QStringList> after; // nothing: refused
    };
    const Case cases[] = {
        {"a whole bar down onto the next bar's step is refused",
         {"#006:1000", "#007:8000"}, {row(6, 0), row(6, 15)}, 1, 1, std::nullopt},
        {"down by four into the gap before a step", {"#006:1000", "#007:0008"},
         {row(6, 0), row(6, 15)}, 4, 1, QStringList{"#006:0100", "#007:0008"}},
        {"a step of the other side in the way counts only when that side is edited",
         {"#001:0100", "$001:0000000080000000"}, {row(1, 4), row(1, 7)}, 4, 1,
         QStringList{"#001:0010", "$001:0000000080000000"}},
        {"...and is refused when it is", {"#001:0100", "$001:0000000080000000"},
         {row(1, 4), row(1, 7)}, 4, 2, std::nullopt},
        {"up across a bar line: the emptied bar loses its line, the new one takes a line",
         {"#002:1000", "#009:1000"}, {row(2, 0), row(2, 3)}, -1, 1,
         QStringList{"#001:0000000000000001", "#009:1000"}},
        {"a Step Battle bar keeps its emptied line and its mark", {"#003/1000"},
         {row(3, 0), row(3, 15)}, 16, 1, QStringList{"#003/0000", "#004:1000"}},
        {"past bar 999 is refused", {"#999:0001"}, {row(999, 8), row(999, 15)}, 4, 1, std::nullopt},
        {"before bar 1 is refused", {"#001:1000"}, {0, 3}, -1, 1, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        BarLines lines(c.lines);
        const std::optional<BarLines> after = ShiftRows(lines, c.span, c.offset, c.sides);
        ASSERT_EQ(after.has_value(), c.after.has_value());
        if (!after)
            continue;
        EXPECT_EQ(after->texts(), *c.after);
        // The shifted span is where the steps now are; moving it back by the opposite offset must
        // give the starting lines.
        const std::optional<BarLines> back = ShiftRows(*after, c.span.shifted(c.offset), -c.offset, c.sides);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->texts(), c.lines);
    }
}

// RotateLeft, for example, maps 1 to 2, 2 to 8, 8 to 4 and 4 to 1; F and 0 stay as they are.
TEST(RowEditsTest, TransformsFollowTheBarRotations)
{
    // Panels: 1 Left, 2 Back, 4 Front, 8 Right; 1P codes then 2P codes.
    const RowBlock rows = block("1248F0", "842100");
    struct Case { RowTransform t; qint32 player; RowBlock expected; };
    const Case cases[] = {
        {RowTransform::Mirror, PlayerSingle, block("8241F0", "142800")},
        {RowTransform::Flip, PlayerCouple, block("1428F0", "824100")},
        {RowTransform::RotateLeft, PlayerSingle, block("2814F0", "418200")},
        {RowTransform::RotateRight, PlayerCouple, block("4182F0", "281400")},
        {RowTransform::SwapSides, PlayerCouple, block("842100", "1248F0")},
        // Double: one field, mirrored as a whole; the halves change places.
        {RowTransform::Mirror, PlayerDouble, block("142800", "8241F0")},
        {RowTransform::Flip, PlayerDouble, block("1428F0", "824100")},
        // What cannot apply leaves the rows as they are.
        {RowTransform::RotateLeft, PlayerDouble, rows},
        {RowTransform::SwapSides, PlayerSingle, rows},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Transformed(rows, c.t, c.player), c.expected) << int(c.t) << " " << c.player;
    // Quarter turns are refused for Double, and SwapSides is refused for Single.
    EXPECT_FALSE(CanTransform(RowTransform::RotateRight, PlayerDouble));
    EXPECT_FALSE(CanTransform(RowTransform::SwapSides, PlayerSingle));
    EXPECT_TRUE(CanTransform(RowTransform::SwapSides, PlayerDouble));
    // Four quarter turns, two mirrors and two swaps are no change.
    RowBlock turned = rows;
    for (int i = 0; i < 4; ++i)
        turned = Transformed(turned, RowTransform::RotateRight, PlayerCouple);
    EXPECT_EQ(turned, rows);
    EXPECT_EQ(Transformed(Transformed(rows, RowTransform::Mirror, PlayerDouble),
                          RowTransform::Mirror, PlayerDouble), rows);
}

TEST(RowEditsTest, ClipboardFormsRoundTrip)
{
    const RowBlock rows = block("1000200000000000" "0000", "0000000080000000" "000F");
    const std::optional<RowBlock> back = RowsFromMime(RowsToMime(rows));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, rows);
    // Empty text, fewer rows than the count, a non-hex code, a count that is not a number and a
    // zero count are each refused.
    for (const char *bad : {"", "rows 2\n10\n", "rows 2\n10\n0G\n", "rows x\n1\n1\n", "rows 0\n\n\n"})
        EXPECT_FALSE(RowsFromMime(bad)) << bad;

    // As bar lines: the bars the rows lie in, the rows outside empty.
    const QString text = RowsToBarLines(block("123", "004"), row(7, 14), 2);
    EXPECT_EQ(text, QStringLiteral("#007:0000000000000012\r\n#008:3000\r\n$007:0000\r\n$008:4000\r\n"));
    EXPECT_EQ(RowsToBarLines(block("1", "1"), 0, 1), QStringLiteral("#001:1000\r\n"));
    // Read back as whole bars from row 0 of the first bar.
    const std::optional<RowBlock> bars = RowsFromBarLines(text);
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->rowCount(), 32);
    EXPECT_EQ(bars->rows[14], (RowBlock::Row{1, 0}));
    EXPECT_EQ(bars->rows[15], (RowBlock::Row{2, 0}));
    EXPECT_EQ(bars->rows[16], (RowBlock::Row{3, 4}));
    // Text around the lines, as a text editor may add, is passed over.
    const std::optional<RowBlock> loose = RowsFromBarLines(QStringLiteral("a note\n  #003/8000  \nxyz"));
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->rowCount(), 16);
    EXPECT_EQ(loose->rows[0], (RowBlock::Row{8, 0}));
    // Text with no line taken as a bar line gives no block.
    EXPECT_FALSE(RowsFromBarLines(QStringLiteral("no lines here\n#1000:1")));
}

/*
 * Checks the step-code model of a chart. It covers how one side of a grid becomes sixteen per-row
 * codes, and how those codes shrink to four, eight or sixteen on a stored bar line after its
 * header. It also covers how stored lines spread back onto sixteen rows. The worked cases are
 * traced both ways, so encoding and decoding must stay inverse. Other cases fix side letters,
 * bar-number wrapping, line merging, case-insensitive prefixes, panel bits and the per-bar decode
 * that fills both sides of a grid.
 */
#include "support/Charts.h"
#include "chart/model/StepCodes.h"

#include <gtest/gtest.h>

using namespace Voske;
using Voske::Testing::GridFromCodes;

TEST(StepCodesTest, WorkedExamplesEncodeToTheirLines)
{
    // Each case gives the bar, the side, whether the separator is '/' for battle rather than ':',
    // the sixteen row codes and the stored line they must become.
    struct Case { int bar; int side; bool battle; const char *sixteen; const char *line; };
    // Steps only on rows 0, 4, 8 and 12 store as four codes: rows 0 and 8 give "1080". Steps on
    // even rows need eight, so rows 2 and 6 give "04020000". A step on row 1 or 15 keeps all
    // sixteen, and an empty bar still stores four zeros.
    const Case cases[] = {
        {1, 0, false, "1000000080000000", "#001:1080"},
        {3, 0, false, "0040002000000000", "#003:04020000"},
        {12, 1, false, "0900000000000000", "$012:0900000000000000"},
        {5, 0, true, "5000200080009000", "#005/5289"},
        {7, 0, false, "0000000000000000", "#007:0000"},
        {9, 0, false, "0000000000000001", "#009:0000000000000001"},
        {9, 0, false, "0000000000000010", "#009:00000001"},
    };
    for (const Case &c : cases) {
        // A 2P case leaves 1P empty, so only the side under test has steps.
        const GridState grid = c.side == 0 ? GridFromCodes(c.sixteen)
                                           : GridFromCodes(QString(16, u'0'), c.sixteen);
        EXPECT_EQ(BuildStepCodes(grid, c.side), QString(c.sixteen));
        // The header supplies the side letter, the three-digit bar and the separator, and the
        // encoded codes follow, so joining the two gives the whole line.
        EXPECT_EQ(MakeBarLineHeader(qint16(c.bar), c.side, c.battle) + EncodeGridSide(grid, c.side),
                  QString(c.line));
        // And back: the stored line spreads to the same sixteen codes.
        EXPECT_EQ(ExpandStoredBar({c.line}, c.bar, c.side), QString(c.sixteen)) << c.line;
    }
}

TEST(StepCodesTest, OtherSidesBuildNoSteps)
{
    const GridState grid = GridFromCodes("FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF");
    // Only sides 0 and 1 are read; 2 and -1 give sixteen '0' even with every panel of both sides
    // on.
    EXPECT_EQ(BuildStepCodes(grid, 2), QString(16, u'0'));
    EXPECT_EQ(BuildStepCodes(grid, -1), QString(16, u'0'));
}

TEST(StepCodesTest, CompressKeepsEveryStep)
{
    // A code is dropped only when it is '0'. A step on row 1 keeps sixteen codes, one on row 2
    // allows eight, and steps on rows 0, 4, 8 and 12 allow four.
    EXPECT_EQ(CompressStepCodes("0000000000000000"), QStringLiteral("0000"));
    EXPECT_EQ(CompressStepCodes("0100000000000000"), QStringLiteral("0100000000000000"));
    EXPECT_EQ(CompressStepCodes("0010000000000000"), QStringLiteral("01000000"));
    EXPECT_EQ(CompressStepCodes("F000F000F000F000"), QStringLiteral("FFFF"));
    // Only the exact character "0" counts as empty.
    EXPECT_EQ(CompressStepCodes("0a00000000000000"), QStringLiteral("0a00000000000000"));
}

TEST(StepCodesTest, HeaderKeepsTheLastThreeDigits)
{
    // Bars are written as three digits with leading zeros, and only the last three are kept, so
    // 1000 writes "000".
    EXPECT_EQ(MakeBarLineHeader(999, 1, false), QStringLiteral("$999:"));
    EXPECT_EQ(MakeBarLineHeader(1000, 0, false), QStringLiteral("#000:"));
    EXPECT_EQ(MakeBarLineHeader(42, 0, true), QStringLiteral("#042/"));
    // Renumbering writes the bar the same way and keeps the rest of the line.
    EXPECT_EQ(BarLine("$1e3/0F").renumbered(1000).text(), QStringLiteral("$000/0F"));
    EXPECT_EQ(BarLine("#001:1000").renumbered(7).text(), QStringLiteral("#007:1000"));
}

TEST(BarLineTest, TheFirstCharacterNamesTheSide)
{
    struct Case { const char *line; int side; };
    // Only the first character decides. '#' alone or '$' alone is enough, while an empty line,
    // another sign or a leading space gives -1.
    const Case cases[] = {{"#001:1000", Side1P}, {"$", Side2P}, {"", -1},
                          {"%001:1000", -1}, {" #001:1000", -1}, {"Title", -1}};
    for (const Case &c : cases)
        EXPECT_EQ(SideOfLine(c.line), c.side) << c.line;
    for (int side : {Side1P, Side2P})
        EXPECT_EQ(SideOfLine(MakeBarLineHeader(5, side, false)), side);
}

TEST(BarLineTest, MergedLinesAreSortedAndEqualLinesKeepTheirListFirst)
{
    // "#001:a" and "#001:A" are equal without regard to case.
    EXPECT_EQ(MergeBarLines({"$002:1", "#001:a"}, {"#003:1", "#001:A"}),
              QStringList({"#001:a", "#001:A", "#003:1", "$002:1"}));
}

TEST(StepCodesTest, ExpandSpreadsAnyCodeCountOverSixteenRows)
{
    struct Case { const char *codes; const char *sixteen; };
    // Code i of n lands on row i×16/n rounded: "123" puts '2' on row 5 (5.33) and '3' on row 11
    // (10.67). When codes round onto one row the later stays: in "1a2b…", 'a' and '2' both reach
    // row 1 and '2' is kept.
    const Case cases[] = {
        {"", "0000000000000000"},
        {"123", "1000020000030000"},
        {"1234", "1000200030004000"},
        {"12345678", "1020304050607080"},
        {"123456789ABC", "120345067809AB0C"},
        {"123456789ABCDEF1", "123456789ABCDEF1"},
        {"1a2b3c4d5e6f7g8h9i0j1k2l", "12bc45ef78hi01kl"},
        {"xyZW", "x000y000Z000W000"}, // copied as they stand
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExpandStoredBar({QStringLiteral("#004:") + c.codes}, 4, 0), QString(c.sixteen))
            << c.codes;
    // 33 codes: the last lands past row 15 and is dropped.
    const QString longLine = "#001:" + QString(32, u'1') + "F";
    EXPECT_EQ(ExpandStoredBar({longLine}, 1, 0), QString(16, u'1'));
    // However long the line, the result is sixteen codes.
    EXPECT_EQ(ExpandStoredBar({"#001:" + QString(1000, u'2')}, 1, 0).size(), 16);
}

TEST(StepCodesTest, ExpandFindsTheFirstLineOfTheSideAndBar)
{
    // Lines match by side letter and bar number whatever their separator. Of two lines for one
    // side and bar, only the first is read.
    const QStringList lines{"#010:1000", "#010:2000", "$004:4000", "#004/8000"};
    EXPECT_EQ(ExpandStoredBar(lines, 10, 0), QStringLiteral("1000000000000000"));
    EXPECT_EQ(ExpandStoredBar(lines, 4, 0), QStringLiteral("8000000000000000"));
    EXPECT_EQ(ExpandStoredBar(lines, 4, 1), QStringLiteral("4000000000000000"));
    // A side with no line for the bar, or a side number other than 0 and 1, yields sixteen zeros.
    EXPECT_EQ(ExpandStoredBar(lines, 10, 1), QString(16, u'0'));
    EXPECT_EQ(ExpandStoredBar(lines, 4, 2), QString(16, u'0'));
}

TEST(StepCodesTest, PrefixTestAndPanelBits)
{
    // The match ignores case, an empty prefix always matches, and a text shorter than the prefix
    // never does.
    EXPECT_TRUE(StartsWithNoCase("#TITLE x", "#title"));
    EXPECT_TRUE(StartsWithNoCase("abc", ""));
    EXPECT_FALSE(StartsWithNoCase("#Ti", "#Title"));
    EXPECT_FALSE(StartsWithNoCase("#Tempo", "#Title"));
    // 0xC is 8 + 4, so bits 4 and 8 report 1 and bits 1 and 2 report 0.
    EXPECT_EQ(HasPanel(0xC, 1), 0);
    EXPECT_EQ(HasPanel(0xC, 2), 0);
    EXPECT_EQ(HasPanel(0xC, 4), 1);
    EXPECT_EQ(HasPanel(0xC, 8), 1);
    // Codes read as hex digits in either case; a character that is no hex digit is worth 0.
    EXPECT_EQ(StepCodeValue(u'c'), 12);
    EXPECT_EQ(StepCodeValue(u'G'), 0);
}

TEST(StepCodesTest, StoredBarDecodesOntoItsRows)
{
    const QStringList lines = {"#001:1248", "#002:10000008", "#003:1000000000000002",
                               "$002:F000", "#004/00000000"};
    struct Case { int bar; int rowsNeeded; QString side1P; QString side2P; };
    // rowsNeeded follows the shortest form that keeps every step, not the line's code count. Bar 2
    // needs 8 for its 1P step on row 14 and bar 3 needs 16 for row 15. Bar 4's eight zero codes
    // need only 4, as does a missing bar.
    const Case cases[] = {
        {1, 4, "1000200040008000", "0000000000000000"},
        {2, 8, "1000000000000080", "F000000000000000"},
        {3, 16, "1000000000000002", "0000000000000000"},
        {4, 4, "0000000000000000", "0000000000000000"},
        {9, 4, "0000000000000000", "0000000000000000"}, // not stored
    };
    for (const Case &c : cases) {
        const StoredBarGrid decoded = DecodeStoredBar(lines, c.bar);
        EXPECT_EQ(decoded.rowsNeeded, c.rowsNeeded) << c.bar;
        EXPECT_EQ(BuildStepCodes(decoded.grid, 0), c.side1P) << c.bar;
        EXPECT_EQ(BuildStepCodes(decoded.grid, 1), c.side2P) << c.bar;
        // Stored again, a side decodes to the same grid.
        GridState only1P = decoded.grid;
        // Clearing side 1 leaves only the 1P steps. One '#' line of them must decode back to
        // exactly this grid, including the empty 2P side.
        only1P.checked[1] = {};
        EXPECT_EQ(DecodeStoredBar({"#001:" + EncodeGridSide(only1P, 0)}, 1).grid, only1P) << c.bar;
    }
}

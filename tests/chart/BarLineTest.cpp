#include "chart/model/BarLine.h"
#include "chart/model/ChartDocument.h"
#include "chart/model/StepCodes.h"


#include <gtest/gtest.h>

using namespace Voske;

// A line is read once; what it says must be what the text says, however odd
// the text, and the text itself must never change by being read.
TEST(BarLineTest, ReadsSideBarMarkAndRowsFromAnyText)
{
    struct Case
    {
        const char *text;
        int side;
        qint32 bar;
        const char *barText;
        bool battle;
        const char *rows; // the sixteen spread codes
    };
    const Case cases[] = {
        {"#012:1000", Side1P, 12, "012", false, "1000000000000000"},
        {"$999/0F0F", Side2P, 999, "999", true, "0000F0000000F000"},
        {"#003:04020000", Side1P, 3, "003", false, "0040002000000000"},
        // Codes keep their characters: lower case and non-digits included.
        {"#001:a0x0", Side1P, 1, "001", false, "a0000000x0000000"},
        // Numbers as the number rule reads them.
        {"#1:1000", Side1P, 1, "1:1", false, "0000000000000000"},
        {"#1e2:1000", Side1P, 100, "1e2", false, "1000000000000000"},
        {"$-5:22", Side2P, -5, "-5:", false, "2000000000000000"},
        {"#01a:1", Side1P, 1, "01a", false, "1000000000000000"},
        // Short lines, no side, another separator.
        {"#010", Side1P, 10, "010", false, "0000000000000000"},
        {"#00", Side1P, 0, "00", false, "0000000000000000"},
        {"", NoSide, 0, "", false, "0000000000000000"},
        {"x001:1000", NoSide, 1, "001", false, "1000000000000000"},
        {"#001x1248", Side1P, 1, "001", false, "1000200040008000"},
        // More codes than rows: a later code on the same row wins, codes
        // past the last row are dropped.
        {"#002:123456789ABCDEF0123", Side1P, 2, "002", false, "12356789BCDEF123"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const BarLine line(QString::fromUtf8(c.text));
        EXPECT_EQ(line.text(), QString::fromUtf8(c.text));
        EXPECT_EQ(line.side(), c.side);
        EXPECT_EQ(line.bar(), c.bar);
        EXPECT_EQ(line.barText(), QString::fromUtf8(c.barText));
        EXPECT_EQ(line.isBattle(), c.battle);
        EXPECT_EQ(line.rowCodes(), QString::fromUtf8(c.rows));
        for (int row = 0; row < RowCount; ++row)
            EXPECT_EQ(line.rowPanels(row), StepCodeValue(line.rowCode(row))) << row;
    }
}

TEST(BarLineTest, RewritingOnePartKeepsTheRestAsStored)
{
    struct Case { const char *text; const char *renumbered; const char *slid; const char *on2P; };
    const Case cases[] = {
        {"#001:1000", "#007:1000", "#007:1000", "$001:1000"},
        {"#001/0a0x", "#007/0a0x", "#007/0a0x", "$001/0a0x"},
        {"#1e3x12", "#007x12", "#007:12", "$1e3x12"},
        {"#5", "#007", "#007:", "$5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const BarLine line(QString::fromUtf8(c.text));
        // Each rewritten line reads exactly as its text read afresh would.
        for (const auto &[made, text] : {std::pair{line.renumbered(7), c.renumbered},
                                         std::pair{line.slid(7), c.slid},
                                         std::pair{line.onSide(Side2P), c.on2P}}) {
            const BarLine fresh(QString::fromUtf8(text));
            EXPECT_EQ(made.text(), fresh.text());
            EXPECT_EQ(made.side(), fresh.side());
            EXPECT_EQ(made.bar(), fresh.bar());
            EXPECT_EQ(made.isBattle(), fresh.isBattle());
            EXPECT_EQ(made.rowCodes(), fresh.rowCodes());
        }
    }
    EXPECT_EQ(BarLine(4, Side2P, true, "1248").text(), QStringLiteral("$004/1248"));
}

/*
 * Checks that ChartSteps reads chart lines into per-bar, per-side row codes. Every code must match
 * what ExpandStoredBar gives for the same lines, malformed lines included. The test also checks
 * the panel, last-bar, stored, density and battle queries built on those codes.
 */
#include "chart/model/ChartSteps.h"
#include "chart/model/StepCodes.h"

#include <gtest/gtest.h>

using namespace Voske;

TEST(ChartStepsTest, RowsAreTheStoredBarsAsTheGridLoadsThem)
{
    // The lines include an odd separator, a non-digit bar, bar 000, a foreign prefix and an 'x'
    // code. The loop compares them against ExpandStoredBar rather than fixed strings.
    const QStringList lines{"#001:1080", "#002:04020000", "#002:FFFF", "#003/5289",
                            "#0x1:1111", "#000:1111", "$002:0900000000000000", "$004:a00x",
                            "%001:1111"};
    const ChartSteps steps(lines);
    for (int bar = 1; bar <= 5; ++bar)
        for (int side = 0; side < SideCount; ++side) {
            const QString expanded = ExpandStoredBar(lines, bar, side);
            for (int row = 0; row < RowCount; ++row)
                EXPECT_EQ(steps.code(bar, side, row), StepCodeValue(expanded[row]))
                    << bar << " " << side << " " << row;
        }
    // "1080" spreads its codes over rows 0, 4, 8 and 12, so row 8 holds code 8, which is
    // PanelRight alone.
    EXPECT_TRUE(steps.hasPanel(1, 0, 8, PanelRight));
    EXPECT_FALSE(steps.hasPanel(1, 0, 8, PanelLeft));
    EXPECT_EQ(steps.lastBar(), 4);
    EXPECT_TRUE(steps.isStored(2, 1));
    EXPECT_FALSE(steps.isStored(5, 0));
    // Bars outside the stored range give code 0 rather than failing.
    EXPECT_EQ(steps.code(0, 0, 0), 0);
    EXPECT_EQ(steps.code(1000, 0, 0), 0);
    EXPECT_EQ(ChartSteps().lastBar(), 0);
    EXPECT_EQ(ChartSteps({"#999:1000"}).lastBar(), 999);
}

TEST(ChartStepsTest, DensityAndBattleCountOnlyTheSidesShown)
{
    const ChartSteps steps({"#001:1000", "#002:1111", "#003/0000", "$001:0100", "$002:0000",
                            "$003:1000", "$004/1000"});
    struct Case { int bar; int sides; int density; bool battle; };
    // Bar 3's 1P line uses '/', and it makes the bar a battle whenever 1P is shown. Bar 4's '/'
    // line is on 2P, so it counts only when two sides are shown.
    for (const Case &c : {Case{1, 1, 1, false}, Case{1, 2, 2, false}, Case{2, 1, 4, false},
                          Case{2, 2, 4, false}, Case{3, 1, 0, true}, Case{3, 2, 1, true},
                          Case{4, 1, 0, false}, Case{4, 2, 1, true}, Case{5, 2, 0, false}}) {
        EXPECT_EQ(steps.density(c.bar, c.sides), c.density) << c.bar << " " << c.sides;
        EXPECT_EQ(steps.isBattle(c.bar, c.sides), c.battle) << c.bar << " " << c.sides;
    }
    // F sets all four panels in every row and still counts 16, so density counts rows with steps
    // rather than panels.
    EXPECT_EQ(ChartSteps({"#001:FFFFFFFFFFFFFFFF"}).density(1, 1), 16);
}

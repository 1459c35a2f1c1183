/*
 * Checks two pure functions table by table: ChartRulesFor maps a player kind, a line count and
 * whether the grid is enabled to which menus and commands are on, and SidesOfPlayerKind maps a
 * player kind to the sides a freshly read chart offers and which one starts chosen.
 */
#include "session/EnablingRules.h"

#include "chart/model/ChartDocument.h"

#include <gtest/gtest.h>

using namespace Voske;

namespace {

TEST(EnablingRulesTest, TheChartDecidesSidesTurnsAndTheStepMenu)
{
    // Each row is one input triple and its four expected flags; a chart with no lines (the first
    // row) enables none of them, and turns follows the grid flag, as the two Couple rows show.
    const struct
    {
        qint32 player;
        qsizetype lines;
        bool gridEnabled;
        bool stepMenu, only2P, bothSides, turns;
    } cases[] = {
        {PlayerSingle, 0, false, false, false, false, false},
        {PlayerSingle, 3, true, true, false, false, true},
        {PlayerCouple, 1, true, true, true, true, true},
        {PlayerCouple, 1, false, true, true, true, false},
        // A Double chart turns only as a whole.
        {PlayerDouble, 2, true, true, false, true, false},
        {PlayerSolo, 2, true, true, false, false, true},
    };
    // An empty chart with a song opens the Step menu for a draft from it.
    EXPECT_TRUE(ChartRulesFor(PlayerSingle, 0, false, true).stepMenu);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << c.player << ", lines " << c.lines
                                        << ", grid " << c.gridEnabled);
        // The loop passes no song argument, unlike the empty-chart check above, which passes true
        // and gets the Step menu for a chart with no lines.
        const ChartRules rules = ChartRulesFor(c.player, c.lines, c.gridEnabled);
        EXPECT_EQ(rules.stepMenu, c.stepMenu);
        EXPECT_EQ(rules.only2P, c.only2P);
        EXPECT_EQ(rules.bothSides, c.bothSides);
        EXPECT_EQ(rules.turns, c.turns);
    }
}

TEST(EnablingRulesTest, AChartReadStartsWithTheSidesItsPlayerKindOffers)
{
    // Only Double starts with both sides chosen and offers no 1P-only side; every other kind
    // starts on Only1P.
    const struct
    {
        qint32 player;
        bool only1P, only2P, bothSides;
        SideChoice chosen;
    } cases[] = {
        {PlayerSingle, true, false, false, SideChoice::Only1P},
        {PlayerCouple, true, true, true, SideChoice::Only1P},
        {PlayerDouble, false, true, true, SideChoice::Both},
        {PlayerSolo, true, false, false, SideChoice::Only1P},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << c.player);
        const SidesOffered sides = SidesOfPlayerKind(c.player);
        EXPECT_EQ(sides.only1P, c.only1P);
        EXPECT_EQ(sides.only2P, c.only2P);
        EXPECT_EQ(sides.bothSides, c.bothSides);
        EXPECT_EQ(sides.chosen, c.chosen);
    }
}

} // namespace

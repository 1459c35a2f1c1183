/*
 * Checks the quarter turns, half turn and flips applied to a grid's sides. Each turn maps every
 * step code 0–F through a fixed image on the chosen sides only. Repeated or paired turns compose
 * as rotations and reflections of the panel cross. Grids are filled from code text with FillSide
 * and read back with BuildStepCodes.
 */
#include "support/Charts.h"
#include "chart/ops/Rotation.h"
#include "chart/model/StepCodes.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Voske;
using Voske::Testing::FillSide;

namespace {

// The sixteen codes in order, so a side read back after a turn spells out the turn's image table.
const QString EveryCode = QStringLiteral("0123456789ABCDEF");
const QString Empty = QStringLiteral("0000000000000000");

using Turn = std::function<void(GridState &, SideChoice)>;

struct TurnCase
{
    const char *name;
    Turn turn;
    // The character at index n is what code n becomes. For RotateRight, 1 becomes 4, 4 becomes 8,
    // 8 becomes 2 and 2 becomes 1.
    const char *image; // the image of codes 0 to F
};

const TurnCase TurnCases[] = {
    {"RotateRight", RotateRight, "04158C9D2637AEBF"},
    {"RotateLeft", RotateLeft, "028A139B46CE57DF"},
    {"Rotate180", [](GridState &g, SideChoice s) { Rotate180(g, s, 1); }, "084C2A6E195D3B7F"},
    {"FlipFrontBack", FlipFrontBack, "0145236789CDABEF"},
    {"FlipLeftRight", FlipLeftRight, "082A4C6E193B5D7F"},
};

} // namespace

TEST(RotationTest, EveryCodeMapsByTheTableOnTheChosenSidesOnly)
{
    for (const TurnCase &c : TurnCases) {
        SCOPED_TRACE(c.name);
        const QString image = QString::fromLatin1(c.image);
        const struct { SideChoice sides; bool on1P, on2P; } choices[] = {
            {SideChoice::Only1P, true, false},
            {SideChoice::Only2P, false, true},
            {SideChoice::Both, true, true},
        };
        for (const auto &choice : choices) {
            GridState grid;
            FillSide(grid, 0, EveryCode);
            FillSide(grid, 1, EveryCode);
            c.turn(grid, choice.sides);
            EXPECT_EQ(BuildStepCodes(grid, 0), choice.on1P ? image : EveryCode);
            EXPECT_EQ(BuildStepCodes(grid, 1), choice.on2P ? image : EveryCode);
        }
    }
}

TEST(RotationTest, TurnsComposeAsOnTheCross)
{
    GridState start;
    FillSide(start, 0, QStringLiteral("1248C3A59E6B7DF0"));
    const auto apply = [&](std::initializer_list<Turn> turns) {
        GridState g = start;
        for (const Turn &t : turns)
            t(g, SideChoice::Only1P);
        return g;
    };
    GridState half = start;
    Rotate180(half, SideChoice::Only1P, 0);

    EXPECT_EQ(apply({RotateRight, RotateRight, RotateRight, RotateRight}), start);
    EXPECT_EQ(apply({RotateRight, RotateLeft}), start);
    EXPECT_EQ(apply({RotateRight, RotateRight}), half);
    // A front-back flip followed by a left-right flip equals the half turn.
    EXPECT_EQ(apply({FlipFrontBack, FlipLeftRight}), half);
}

TEST(RotationTest, HalfTurnInADoubleChartSwapsTheSidesWhateverTheChoice)
{
    for (SideChoice sides : {SideChoice::Only1P, SideChoice::Only2P, SideChoice::Both}) {
        GridState grid;
        FillSide(grid, 0, EveryCode);
        FillSide(grid, 1, QStringLiteral("1000000000000008"));
        // With 2, every side choice swaps the sides and half-turns each one. Side 1's
        // "1000000000000008" comes to side 0 as "8000000000000001", since the half turn maps 1 to
        // 8 and 8 to 1.
        Rotate180(grid, sides, 2);
        EXPECT_EQ(BuildStepCodes(grid, 0), QStringLiteral("8000000000000001"));
        EXPECT_EQ(BuildStepCodes(grid, 1), QStringLiteral("084C2A6E195D3B7F"));
    }
}

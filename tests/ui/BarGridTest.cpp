/*
 * Checks the bar grid of checkable boxes, one per side, row and panel. A GridState set on the grid
 * reads back and checks the boxes whose object names encode panel, side and row, and a click
 * writes back into the state. The beat step, the two-sides flag, the bar range and the enabled
 * flag together decide which boxes are enabled and which checks survive. Each grid is built on a
 * fresh parent window so findChild locates its boxes by name.
 */
#include "ui/mainwindow/BarGrid.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace Voske;

namespace {

// Every box of rows whose number is a multiple of `every` checked.
GridState rowsEvery(int every)
{
    // With every = 4, rows 0, 4, 8 and 12 are checked in each panel of both sides.
    GridState grid;
    for (int side = 0; side < SideCount; ++side)
        for (int row = 0; row < RowCount; row += every)
            for (int panel = 0; panel < PanelCount; ++panel)
                grid.set(side, row, panel, true);
    return grid;
}

int enabledBoxes(const BarGrid &grid, int side)
{
    int count = 0;
    for (int row = 0; row < RowCount; ++row)
        for (int panel = 0; panel < PanelCount; ++panel)
            count += grid.box(side, panel, row)->isEnabled();
    return count;
}

} // namespace

TEST(BarGridTest, StateGoesInAndComesOutThroughTheNamedBoxes)
{
    QWidget window;
    BarGrid grid(&window);
    GridState state;
    state.set(0, 0, PanelLeft, true);
    state.set(0, 15, PanelRight, true);
    state.set(1, 7, PanelBack, true);
    grid.setState(state);
    EXPECT_EQ(grid.state(), state);
    EXPECT_TRUE(window.findChild<QPushButton *>("chkLeft_0")->isChecked());
    EXPECT_TRUE(window.findChild<QPushButton *>("chkRight_15")->isChecked());
    // 2P boxes carry "2P" after the panel name; chkBack_7 is the 1P box of the same row.
    EXPECT_TRUE(window.findChild<QPushButton *>("chkBack2P_7")->isChecked());
    EXPECT_FALSE(window.findChild<QPushButton *>("chkBack_7")->isChecked());

    window.findChild<QPushButton *>("chkFront2P_3")->click();
    state.set(1, 3, PanelFront, true);
    EXPECT_EQ(grid.state(), state);
}

TEST(BarGridTest, BeatPatternClearsAndClosesTheRowsBetweenItsBeats)
{
    struct Case { int step; int openRowsPerSide; };
    for (const Case c : {Case{1, 16}, Case{2, 8}, Case{4, 4}}) {
        QWidget window;
        BarGrid grid(&window);
        grid.setTwoSides(true);
        grid.setBarInRange(true);
        grid.setState(rowsEvery(1));
        // The step clears the rows between beats and disables them: step 2 keeps 8 of the 16 rows,
        // so 8 × PanelCount boxes stay enabled on each side.
        grid.setBeatStep(c.step);
        EXPECT_EQ(grid.state(), rowsEvery(c.step)) << c.step;
        EXPECT_EQ(enabledBoxes(grid, 0), c.openRowsPerSide * PanelCount) << c.step;
        EXPECT_EQ(enabledBoxes(grid, 1), c.openRowsPerSide * PanelCount) << c.step;
    }
}

TEST(BarGridTest, EnablingFollowsTheBarNumberAndTheSides)
{
    struct Case { bool enabled; bool inRange; bool twoSides; int open1P; int open2P; bool keeps; };
    const Case cases[] = {
        {true, true, true, 32, 32, true},   // every second row of both sides
        {true, true, false, 32, 0, true},   // no 2P side: its boxes close and clear
        {true, false, true, 0, 0, true},    // a bar beyond 999 takes no steps
        {false, true, true, 32, 32, false}, // off, then the pattern opens its beats again
        {false, false, true, 0, 0, false},
    };
    for (const Case &c : cases) {
        QWidget window;
        BarGrid grid(&window);
        grid.setBeatStep(2);
        grid.setState(rowsEvery(2));
        grid.setTwoSides(c.twoSides);
        grid.setBarInRange(c.inRange);
        grid.setGridEnabled(c.enabled);
        // &c - cases writes the case's index into the failure message.
        EXPECT_EQ(enabledBoxes(grid, 0), c.open1P) << &c - cases;
        EXPECT_EQ(enabledBoxes(grid, 1), c.open2P) << &c - cases;
        // When keeps is false, the whole state is expected empty; without the 2P side, its half is
        // expected clear in every case.
        GridState expected = c.keeps ? rowsEvery(2) : GridState{};
        if (!c.twoSides)
            expected.checked[1] = {};
        EXPECT_EQ(grid.state(), expected) << &c - cases;
    }
}

TEST(BarGridTest, AStoredBarWithoutA2PSideClosesIt)
{
    QWidget window;
    BarGrid grid(&window);
    grid.setTwoSides(true);
    grid.setBarInRange(true);
    grid.setGridEnabled(true);
    grid.showStoredBar(rowsEvery(4), false);
    GridState expected = rowsEvery(4);
    expected.checked[1] = {};
    EXPECT_EQ(grid.state(), expected);
    // 64 is all 16 rows times four panels, so every 1P row is open, not only the checked ones.
    EXPECT_EQ(enabledBoxes(grid, 0), 64);
    EXPECT_EQ(enabledBoxes(grid, 1), 0);

    grid.showStoredBar(rowsEvery(4), true);
    EXPECT_EQ(grid.state(), rowsEvery(4));
    // clearSide(0) empties only the 1P half and leaves the 2P half as stored.
    grid.clearSide(0);
    expected = rowsEvery(4);
    expected.checked[0] = {};
    EXPECT_EQ(grid.state(), expected);
}

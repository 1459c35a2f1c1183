/*
 * Checks that toggling one panel of one row directly on the stored lines gives the same chart as
 * the long path: expand the bar into a grid, flip the box, and store the side with Input.
 * ToggleStep computes the changed line and the index it replaces. ApplyStepToggle writes that line
 * into a ChartDocument, and both refuse positions outside the chart.
 */
#include "chart/ops/BarInput.h"
#include "chart/model/ChartDocument.h"
#include "chart/model/StepCodes.h"
#include "chart/ops/StepToggle.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

namespace {

struct ToggleCase
{
    const char *name;
    QStringList lines;
    int bar, side, row, panel;
    QStringList expected;
};

// The same edit made the long way: the bar loaded into a grid, the box
// toggled, Input pressed for that side with the Step Battle box as given.
QStringList throughGridAndInput(const QStringList &lines, int bar, int side, int row, int panel,
                                bool battle)
{
    GridState grid;
    const QString codes = ExpandStoredBar(lines, bar, side);
    // Panel p of a row is bit p of the row's code value.
    for (int r = 0; r < RowCount; ++r)
        for (int p = 0; p < PanelCount; ++p)
            grid.set(side, r, p, (StepCodeValue(codes[r]) >> p) & 1);
    grid.set(side, row, panel, !grid.at(side, row, panel));
    ChartDocument document;
    document.setLines(lines);
    CountingBeeper beeper;
    // Only the toggled side is stored, so the other side's lines are left as they were.
    StoreBar(document, QString::number(bar), side == 0 ? SideChoice::Only1P : SideChoice::Only2P,
             battle, grid, beeper);
    return document.lines().texts();
}

} // namespace

TEST(StepToggleTest, ChangesTheBarAsGridAndInputWould)
{
    // Toggling flips the panel's bit and rewrites the line in its shortest form. Right on a '1'
    // row adds 8, giving '9', and Back on row 1 forces sixteen codes until it is turned off again.
    // Rewriting writes hex in upper case ('a' becomes 'A') and writes a non-digit as '0'. A new
    // line takes '/' from a battle line of the bar, while an existing line keeps its own
    // separator.
    const ToggleCase cases[] = {
        {"new bar gets four codes", {}, 12, 0, 0, PanelLeft, {"#012:1000"}},
        {"step on an odd row keeps sixteen codes", {"#012:1080"}, 12, 0, 1, PanelBack,
         {"#012:1200000080000000"}},
        {"off again compresses back", {"#012:1200000080000000"}, 12, 0, 1, PanelBack,
         {"#012:1080"}},
        {"last step off leaves an empty line", {"#003:1000"}, 3, 0, 0, PanelLeft, {"#003:0000"}},
        {"panel added to a stepped row", {"#001:1000"}, 1, 0, 0, PanelRight, {"#001:9000"}},
        {"2P line goes among the 2P lines", {"#001:1000", "#002:1000", "$003:1000"}, 2, 1, 8,
         PanelFront, {"#001:1000", "#002:1000", "$002:0040", "$003:1000"}},
        {"battle line keeps its separator", {"#005/5289"}, 5, 0, 4, PanelBack, {"#005/5089"}},
        {"new side of a battle bar is a battle line", {"#005/1000"}, 5, 1, 0, PanelLeft,
         {"#005/1000", "$005/1000"}},
        {"normal line stays normal beside a battle side", {"#005/1000", "$005:1000"}, 5, 1, 0,
         PanelRight, {"#005/1000", "$005:9000"}},
        {"eight codes stay eight", {"#007:04020000"}, 7, 0, 2, PanelFront, {"#007:00020000"}},
        {"eight codes become four", {"#007:40020000"}, 7, 0, 6, PanelBack, {"#007:4000"}},
        {"lower-case digits read as steps", {"#004:a000"}, 4, 0, 4, PanelLeft, {"#004:A100"}},
        {"characters that are no digit read as no step", {"#004:x000"}, 4, 0, 0, PanelLeft,
         {"#004:1000"}},
        {"first of two lines of a bar is replaced", {"#004:1000", "#004:8000"}, 4, 0, 0,
         PanelBack, {"#004:3000", "#004:8000"}},
        {"row 15 alone keeps sixteen codes", {}, 999, 0, 15, PanelRight,
         {"#999:0000000000000008"}},
    };
    for (const ToggleCase &c : cases) {
        SCOPED_TRACE(c.name);
        ChartDocument document;
        document.setLines(c.lines);
        ASSERT_TRUE(ApplyStepToggle(document, c.bar, c.side, c.row, c.panel));
        EXPECT_EQ(document.lines(), c.expected);
        const std::optional<StepToggle> toggle = ToggleStep(c.lines, c.bar, c.side, c.row, c.panel);
        ASSERT_TRUE(toggle);
        // The separator of ToggleStep's line sets the Step Battle box on the long path, so both
        // paths write the same separator.
        const bool battle = toggle->line.text().at(4) == u'/';
        EXPECT_EQ(document.lines(),
                  throughGridAndInput(c.lines, c.bar, c.side, c.row, c.panel, battle));
    }
}

TEST(StepToggleTest, ReplacesInPlaceOrAddsAtTheSortedPlace)
{
    const QStringList lines{"#001:1000", "#003:1000", "$001:1000"};
    // The first field is the index of the line replaced; -1 marks a new line to insert at its
    // sorted place.
    EXPECT_EQ(ToggleStep(lines, 3, 0, 0, PanelLeft), (StepToggle{1, "#003:0000"}));
    EXPECT_EQ(ToggleStep(lines, 2, 0, 0, PanelLeft), (StepToggle{-1, "#002:1000"}));
}

TEST(StepToggleTest, NothingOutsideTheChart)
{
    ChartDocument document;
    // Bars outside 1 to 999, sides other than 0 and 1, rows outside 0 to 15 and panels outside 0
    // to 3 are all refused.
    for (const auto &[bar, side, row, panel] :
         {std::array{0, 0, 0, 0}, {1000, 0, 0, 0}, {1, 2, 0, 0}, {1, -1, 0, 0}, {1, 0, 16, 0},
          {1, 0, 0, 4}, {1, 0, -1, 0}}) {
        EXPECT_FALSE(ToggleStep({}, bar, side, row, panel));
        EXPECT_FALSE(ApplyStepToggle(document, bar, side, row, panel));
    }
    // Refused toggles leave the document empty.
    EXPECT_EQ(document.lineCount(), 0);
}

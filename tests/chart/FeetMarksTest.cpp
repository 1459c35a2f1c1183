/*
 * Builds one-bar and few-bar charts at tempo 150 and checks FeetMarks. It looks at the warning
 * bits on each row, the foot given to each arrow, and stepping through warnings forwards and
 * backwards. A Double chart is checked to share one pair of feet across both sides.
 */
#include "chart/feet/FeetMarks.h"
#include "support/Charts.h"

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

TEST(FeetMarksTest, WarningsSitOnTheRowsPlayersStumbleOn)
{
    // At 150 a sixteenth lasts 0.1 s, an eighth 0.2 s.
    const struct
    {
        const char *what;
        const char *bar1;
        std::vector<std::pair<int, quint8>> warnings; // row, FlowWarning bits
    } cases[] = {
        {"a stream that alternates", "1248124812481248", {}},
        {"Left Down Right Up: the right foot steps twice", "1284000000000000", {{2, FlowDoublestep}}},
        {"a jack on sixteenths is too fast", "1100000000000000", {{1, FlowFastJack}}},
        {"a jack on eighths is not", "1010000000000000", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A sixteen-code bar puts one code on each row, so the rows are 0.1 s apart at this tempo.
        Chart chart = ChartOf({QStringLiteral("#001:") + QLatin1String(c.bar1)});
        chart.header.tempo = QStringLiteral("150");
        const FeetMarks marks(chart);
        std::vector<std::pair<int, quint8>> found;
        // warningRows lists only the rows that carry warnings, in order, and warnings gives their
        // bits.
        for (int row : marks.warningRows())
            found.push_back({row, marks.warnings(row)});
        EXPECT_EQ(found, c.warnings);
    }
}

TEST(FeetMarksTest, EachArrowHasItsFootOnItsSideAndWarningsAreOneStepApart)
{
    // "1800" puts Left on row 0 and Right on row 4, and "$001:0018" does the same on rows 8 and
    // 12. Bars 3 and 5 each hold a sixteenth jack on rows 0 and 1.
    Chart chart = ChartOf({QStringLiteral("#001:1800"), QStringLiteral("$001:0018"),
                           QStringLiteral("#003:1100000000000000"), QStringLiteral("#005:1100000000000000")});
    chart.header.tempo = QStringLiteral("150");
    chart.header.playerKind = PlayerCouple;
    const FeetMarks couple(chart);
    // Panel indexes run Left 0 to Right 3, so panel 3 is Right.
    EXPECT_EQ(couple.foot(0, Side1P, 0), Foot::LeftHeel);
    EXPECT_EQ(couple.foot(4, Side1P, 3), Foot::RightHeel);
    EXPECT_EQ(couple.foot(8, Side2P, 0), Foot::LeftHeel);
    EXPECT_EQ(couple.foot(12, Side2P, 3), Foot::RightHeel);
    EXPECT_EQ(couple.foot(0, Side1P, 1), Foot::None); // no step there

    // Bar 1 starts at absolute row 0, so bar 3's row 0 is 2 * RowCount.
    const int bar3 = 2 * RowCount, bar5 = 4 * RowCount;
    EXPECT_EQ(couple.warningRows(), (std::vector<int>{bar3 + 1, bar5 + 1}));
    // nextWarning and previousWarning look strictly past the given row and return -1 when there is
    // none.
    EXPECT_EQ(couple.nextWarning(0), bar3 + 1);
    EXPECT_EQ(couple.nextWarning(bar3 + 1), bar5 + 1);
    EXPECT_EQ(couple.nextWarning(bar5 + 1), -1);
    EXPECT_EQ(couple.previousWarning(bar5 + 1), bar3 + 1);
    EXPECT_EQ(couple.previousWarning(bar3 + 1), -1);

    // A Double chart's 2P panels are side 1, played by the same feet.
    chart.header.playerKind = PlayerDouble;
    // Only the lines are replaced; the tempo and player kind set above stay.
    chart.lines = ChartOf({QStringLiteral("#001:1000"), QStringLiteral("$001:0008")}).lines;
    const FeetMarks doubled(chart);
    EXPECT_EQ(doubled.foot(0, Side1P, 0), Foot::LeftHeel);
    // The 2P Right on row 12 falls to the right foot, as a 1P Right would.
    EXPECT_EQ(doubled.foot(12, Side2P, 3), Foot::RightHeel);
}

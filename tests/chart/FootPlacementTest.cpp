#include "chart/feet/ChartFeet.h"
#include "chart/feet/FootPlacement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Voske;

namespace {

// Rows written as players read them: one word per row, a step at a time,
// "L", "D", "U", "R" for the panels of 1P, lower case for those of 2P.
std::vector<StepRow> rowsOf(const std::string &pattern, double secondsPerStep)
{
    std::vector<StepRow> rows;
    size_t at = 0;
    while (at < pattern.size()) {
        size_t end = pattern.find(' ', at);
        if (end == std::string::npos)
            end = pattern.size();
        quint8 panels = 0;
        for (size_t i = at; i < end; ++i)
            panels |= quint8(1u << std::string("LDURldur").find(pattern[i]));
        rows.push_back({double(rows.size()) * secondsPerStep, panels});
        at = end + 1;
    }
    return rows;
}

// The feet of each row on its stepped panels in panel order, "?" for a row
// no two feet can take.
std::string feetOf(const std::vector<StepRow> &rows, const std::vector<RowFeet> &feet)
{
    std::string text;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            text += ' ';
        for (int p = 0; p < MaxPadPanels; ++p)
            if ((rows[r].panels >> p) & 1)
                text += feet[r].placed ? FootLetter(feet[r].feet[size_t(p)]) : '?';
    }
    return text;
}

} // namespace

TEST(FootPlacementTest, PatternsPlayersKnow)
{
    // 0.1 s a step is sixteenths at 150 bpm, 0.2 eighths, 0.4 quarters.
    struct Case
    {
        const char *name;
        PadLayout pad;
        double seconds;
        std::string pattern;
        std::string feet;
        TechCounts tech; // crossovers, footswitches, sideswitches, jacks, brackets, doublesteps
    };
    const Case cases[] = {
        {"stream alternates", PadLayout::Single, 0.1, "L D U R L D U R", "L R L R L R L R", {}},
        {"stream of eighths", PadLayout::Single, 0.2, "U D U D U", "R L R L R", {}},
        // Crossed for as long as the feet stay crossed: two rows each.
        {"crossover from the left", PadLayout::Single, 0.1, "L D R D L", "L R L R L", {2}},
        {"crossover from the right", PadLayout::Single, 0.1, "R D L D R", "R L R L R", {2}},
        {"footswitch", PadLayout::Single, 0.1, "L D D R", "L R L R", {0, 1}},
        {"footswitch at a held quarter", PadLayout::Single, 0.4, "L D D R", "L R L R", {0, 1}},
        // Between eighths and quarters a footswitch costs more than a jack
        // and the crossover after it.
        {"jack when a footswitch is slow", PadLayout::Single, 0.3, "L D D R", "L R R L",
         {1, 0, 0, 1}},
        {"crossover left by a sideswitch", PadLayout::Single, 0.1, "L D R R L", "L R L R L",
         {1, 0, 1}},
        {"jack", PadLayout::Single, 0.2, "L R R L", "L R R L", {0, 0, 0, 1}},
        {"jacks on quarters", PadLayout::Single, 0.4, "L L L", "L L L", {0, 0, 0, 2}},
        {"bracket with the left foot", PadLayout::Single, 0.1, "L D U R LU R",
         "L R L R Ll R", {0, 0, 0, 0, 1}},
        {"jump", PadLayout::Single, 0.2, "L R LR D", "L R LR L", {}},
        {"quad: a bracket each", PadLayout::Single, 0.4, "L LDUR", "L LRlr", {0, 0, 0, 0, 1}},
        // Turning all the way round is worse than stepping twice.
        {"forced doublestep", PadLayout::Single, 0.1, "L D R U", "L R R L", {0, 0, 0, 0, 0, 1}},
        {"first row never tagged", PadLayout::Single, 0.1, "R", "R", {}},
        {"double stream crosses to 2P", PadLayout::Double, 0.1, "L D U R l d u r",
         "L R L R L R L R", {1}},
        {"double crossover in the middle", PadLayout::Double, 0.1, "R l d l R", "L R L R L",
         {2}},
        {"double footswitch on 2P", PadLayout::Double, 0.1, "u l d d r", "R L R L R", {0, 1}},
        {"double crossover on quarters", PadLayout::Double, 0.4, "L R l r", "L R L R", {1}},
        {"double jump across the pads", PadLayout::Double, 0.2, "R l Rl", "L R LR", {}},
        // Five panels: no two feet take them; the rows around are placed as
        // if it were not there.
        {"double row no feet can take", PadLayout::Double, 0.1, "L D LDURl U R",
         "L R ????? L R", {}},
    };
    for (const Case &c : cases) {
        const std::vector<StepRow> rows = rowsOf(c.pattern, c.seconds);
        const std::vector<RowFeet> feet = PlaceFeet(rows, c.pad);
        EXPECT_EQ(feetOf(rows, feet), c.feet) << c.name;
        EXPECT_EQ(CountTech(feet), c.tech) << c.name;
    }
}

TEST(FootPlacementTest, RowsCarrySeveralKindsAndTheTimeSinceTheLastPlacedRow)
{
    // The left foot jacks on Right while the feet stay crossed.
    const std::vector<StepRow> rows = rowsOf("L D R R D", 0.1);
    const std::vector<RowFeet> feet = PlaceFeet(rows, PadLayout::Single);
    EXPECT_EQ(feetOf(rows, feet), "L R L L R");
    EXPECT_EQ(feet[3].tech, TechCrossover | TechJack);
    EXPECT_EQ(CountTech(feet), (TechCounts{3, 0, 0, 1}));
    EXPECT_EQ(feet[0].sinceLast, 0);
    EXPECT_DOUBLE_EQ(feet[3].sinceLast, 0.1);

    // A row no feet can take is no row to time the next from.
    const std::vector<StepRow> skipped = rowsOf("L LDURl D", 0.1);
    const std::vector<RowFeet> around = PlaceFeet(skipped, PadLayout::Double);
    EXPECT_FALSE(around[1].placed);
    EXPECT_DOUBLE_EQ(around[2].sinceLast, 0.2);
}

TEST(ChartFeetTest, SidesAsTheChartsKindPlaysThem)
{
    struct Case
    {
        const char *name;
        qint32 player;
        QStringList lines;
        QStringList feet; // side: the feet of each row
    };
    const Case cases[] = {
        {"single plays 1P only", PlayerSingle, {"#001:1248", "$001:8421"}, {"0: L... .R.. ..L. ...R"}},
        {"solo too", PlayerSolo, {"#001:1248"}, {"0: L... .R.. ..L. ...R"}},
        {"couple sides on their own", PlayerCouple, {"#001:1248", "$001:8421"},
         {"0: L... .R.. ..L. ...R", "1: ...R ..L. .R.. L..."}},
        {"double on eight panels", PlayerDouble, {"#001:1800", "$001:0018"},
         {"0: L....... ...R.... ....L... .......R"}},
        {"double row of five panels", PlayerDouble, {"#001:F", "$001:1"}, {"0: ?????..."}},
        {"first line of a bar, bars in order", PlayerSingle,
         {"#002:1000", "#001:0008", "#001:1000"}, {"0: ...R L..."}},
        {"rows as the bar spreads its codes", PlayerSingle, {"#001:10000008"},
         {"0: L... ...R"}},
    };
    for (const Case &c : cases) {
        Chart chart;
        chart.header.playerKind = PlayerKind(c.player);
        chart.header.tempo = QStringLiteral("150");
        chart.lines = BarLines(c.lines);
        SortBarLines(chart.lines);
        QStringList got;
        for (const SideFeet &side : ChartFeet(chart)) {
            QStringList rows;
            for (size_t r = 0; r < side.rows.size(); ++r)
                rows << FeetText(side.rows[r], side.feet[r], side.layout);
            got << QStringLiteral("%1: %2").arg(side.side).arg(rows.join(u' '));
        }
        EXPECT_EQ(got, c.feet) << c.name;
    }
}

TEST(ChartFeetTest, RowsAreTimedByTheTempo)
{
    struct Case
    {
        const char *tempo;
        double seconds; // of bar 2 row 4
    };
    const Case cases[] = {
        {"150", 2.0}, {"120bpm", 2.5}, {"", 2.0}, {"-60", 2.0}, {"abc", 2.0}, {"300.0", 1.0},
    };
    for (const Case &c : cases) {
        ChartHeader header;
        header.tempo = QString::fromLatin1(c.tempo);
        EXPECT_DOUBLE_EQ(RowSeconds(2, 4, FeetTempo(header)), c.seconds) << c.tempo;
    }
    // The same steps at another tempo may take other feet: L D D R three
    // rows apart footswitches when fast and jacks, then crosses over, when slow.
    Chart chart;
    chart.lines = BarLines(QStringList{"#001:1002002008000000"});
    const auto lastFeet = [&](const char *tempo) {
        chart.header.tempo = QString::fromLatin1(tempo);
        const SideFeet side = ChartFeet(chart).at(0);
        return FeetText(side.rows.back(), side.feet.back(), side.layout);
    };
    EXPECT_EQ(lastFeet("450"), "...R");
    EXPECT_EQ(lastFeet("150"), "...L");
    // Rows too close to time apart still take feet, as if a moment apart.
    EXPECT_EQ(lastFeet("1e30"), "...R");
}

#include "chart/play/PlayJudge.h"
#include "chart/ops/StepStatistics.h"

#include <gtest/gtest.h>

#include <string>

using namespace Voske;

namespace {

constexpr quint8 Left = 1, Back = 2;

struct Press
{
    int panel;
    double ms;
};

} // namespace

TEST(PlayJudgeTest, EachWindowHoldsItsEdgeAndGivesTheNextTierAMillisecondPast)
{
    const struct
    {
        double latencyMs;
        double errorMs; // as the player pressed, latency not counted
        Tier tier;
    } cases[] = {
        {0, 0, Tier::Marvelous},    {0, 22.5, Tier::Marvelous}, {0, -22.5, Tier::Marvelous},
        {0, 23.5, Tier::Perfect},   {0, -23.5, Tier::Perfect},  {0, 45, Tier::Perfect},
        {0, 46, Tier::Great},       {0, -90, Tier::Great},      {0, -91, Tier::Good},
        {0, 135, Tier::Good},       {0, 136, Tier::Boo},        {0, -180, Tier::Boo},
        {0, 181, Tier::Miss},       {0, -181, Tier::Miss},
        // A key stamped 30 ms after the press: taken off every press.
        {30, 22.5, Tier::Marvelous}, {30, -23.5, Tier::Perfect}, {30, 181, Tier::Miss},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("latency " + std::to_string(c.latencyMs) + " error " + std::to_string(c.errorMs));
        PlayJudge judge({{1000, Left}}, DefaultTimingWindows, c.latencyMs);
        const PressJudgement press = judge.press(0, 1000 + c.errorMs + c.latencyMs);
        if (c.tier == Tier::Miss) {
            // Too far to take the step; it is missed once its window closes.
            EXPECT_FALSE(press.taken());
            EXPECT_TRUE(judge.passTime(1180 + c.latencyMs).empty());
            const std::vector<RowJudgement> missed = judge.passTime(1181 + c.latencyMs);
            ASSERT_EQ(missed.size(), 1u);
            EXPECT_EQ(missed[0].tier, Tier::Miss);
        } else {
            ASSERT_TRUE(press.taken());
            EXPECT_EQ(press.tier, c.tier);
            EXPECT_DOUBLE_EQ(press.errorMs, c.errorMs);
            ASSERT_TRUE(press.completed.has_value());
            EXPECT_EQ(press.completed->tier, c.tier);
        }
        EXPECT_TRUE(judge.isFinished());
        EXPECT_EQ(judge.results().counts[int(c.tier)], 1);
    }
}

TEST(PlayJudgeTest, PressesTakeTheNearestOpenStepOfTheirPanelAndRowsWaitForEveryPanel)
{
    const struct
    {
        const char *what;
        std::vector<PlayRow> rows;
        std::vector<Press> presses;
        double passedMs;
        std::string tiers; // each row's tier in time order, "." while open
        int taken;         // presses that took a step
    } cases[] = {
        {"a jump with one panel late is judged by it, when it comes",
         {{1000, Left | Back}}, {{0, 1000}, {1, 1100}}, 1100, "4", 2},
        {"a jump with one panel never pressed is a miss once its window closes",
         {{1000, Left | Back}}, {{0, 1000}}, 1181, "6", 1},
        {"and stays open until then", {{1000, Left | Back}}, {{0, 1000}}, 1180, ".", 1},
        {"two presses for one step: the second finds nothing near",
         {{1000, Left}, {2000, Left}}, {{0, 1000}, {0, 1010}}, 1500, "1.", 1},
        {"a press with no step near takes nothing", {{1000, Left}}, {{0, 500}, {1, 1000}}, 0, ".", 0},
        {"the nearest step, not the first, is taken; the one left is missed",
         {{1000, Left}, {1100, Left}}, {{0, 1060}}, 1181, "62", 1},
        {"another panel's step is not taken", {{1000, Back}}, {{0, 1000}}, 1181, "6", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PlayJudge judge(c.rows);
        int taken = 0;
        for (const Press &p : c.presses)
            taken += judge.press(p.panel, p.ms).taken() ? 1 : 0;
        judge.passTime(c.passedMs);
        std::string tiers(c.rows.size(), '.');
        for (const RowJudgement &j : judge.judged())
            tiers[j.row] = char('1' + int(j.tier));
        EXPECT_EQ(tiers, c.tiers);
        EXPECT_EQ(taken, c.taken);
    }
}

TEST(PlayJudgeTest, ResultsCountInTimeOrderAndAFullComboScoresWhatTheStatisticsSay)
{
    // Every row pressed on time: the full combo's score is the statistics'.
    std::vector<PlayRow> rows;
    for (int i = 0; i < 100; ++i)
        rows.push_back({1000.0 + 125 * i, quint8(1u << (i % 4))});
    PlayJudge perfect(rows);
    for (int i = 0; i < 100; ++i)
        perfect.press(i % 4, rows[i].ms);
    const PlayResults all = perfect.results();
    EXPECT_EQ(all.counts[int(Tier::Marvelous)], 100);
    EXPECT_EQ(all.longestCombo, 100);
    QString expected = FormatScore(100).simplified();
    expected.remove(u',');
    EXPECT_EQ(QString::number(all.score), expected);

    // Row 1 is taken while row 0 still waits: the miss of row 0 comes first
    // in the combo all the same. Good breaks the combo; Great keeps it.
    PlayJudge judge({{1000, Left}, {1050, Back}, {1300, Left}, {1600, Left}, {1900, Back}});
    judge.press(1, 1050);       // row 1, Marvelous
    judge.passTime(1181);       // row 0, missed
    judge.press(0, 1300 + 100); // row 2, Good
    judge.press(0, 1600 - 60);  // row 3, Great
    judge.press(1, 1900 + 10);  // row 4, Marvelous
    ASSERT_TRUE(judge.isFinished());
    const PlayResults r = judge.results();
    EXPECT_EQ(r.counts[int(Tier::Miss)], 1);
    EXPECT_EQ(r.counts[int(Tier::Good)], 1);
    EXPECT_EQ(r.longestCombo, 2);
    EXPECT_EQ(r.combo, 2);
    EXPECT_EQ(r.score, ComboStepWorth(1) + ComboStepWorth(1) + ComboStepWorth(2));
    // Errors of every press that took a step: 0, 100, -60, 10.
    EXPECT_DOUBLE_EQ(r.meanErrorMs, 12.5);
    EXPECT_DOUBLE_EQ(r.medianErrorMs, 5);
    EXPECT_NEAR(r.spreadMs, 57.173, 0.001);
}

TEST(PlayJudgeTest, RowsArePlacedByTempoAndOffsetFromThePlayStart)
{
    const std::vector<ChartRow> chart{{1, 0, Left}, {1, 4, Back}, {2, 8, Left | Back}};
    const std::vector<PlayRow> rows = PlayRows(chart, 120, 100); // a bar is 2 s
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_DOUBLE_EQ(rows[0].ms, 100);
    EXPECT_DOUBLE_EQ(rows[1].ms, 600);
    EXPECT_DOUBLE_EQ(rows[2].ms, 3100);
    EXPECT_EQ(rows[2].panels, Left | Back);
    // From the cursor on: rows before it are not played.
    EXPECT_EQ(PlayRows(chart, 120, 100, 600).size(), 2u);
}

/*
 * Checks the step statistics of a chart. CountSteps expands each stored bar line onto sixteen rows
 * and counts the stepped rows per side, both all of them and only the quarter-beat rows 0, 4, 8
 * and 12, while reporting progress. FormatScore turns a row count into a comma-grouped,
 * right-aligned score. MakeStatisticsTexts and StatisticsReport build the window texts and report
 * lines from a chart header and those counts.
 */
#include "chart/model/BarLine.h"
#include "chart/model/ChartDocument.h"
#include "chart/ops/StepStatistics.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

TEST(StepStatisticsTest, CountsStandardAndLittleRows)
{
    // Expected counts read {1P all stepped rows, 1P quarter-beat rows, 2P all, 2P quarter-beat},
    // and a row counts once however many panels it has.
    struct Case { const char *name; qint32 player; QStringList lines; StepCounts expected; };
    // "12000000" steps rows 0 and 2, and only row 0 is a quarter beat, so it gives {2, 1}. Player
    // 1 keeps each side in its own counts, while player 2 merges the halves of a bar row by row.
    // For "1a2b…" the rows hold "12bc45ef78hi01kl": only row 12 is '0', so 15 rows count even
    // though 'h', 'i', 'k' and 'l' are no hex digits.
    const Case cases[] = {
        {"four codes", 0, {"#001:1248"}, {4, 4, 0, 0}},
        {"eight codes on the beats", 0, {"#001:10101010"}, {4, 4, 0, 0}},
        {"eight codes off the beats", 0, {"#001:12000000"}, {2, 1, 0, 0}},
        {"sixteen codes", 0, {"#001:1111000000000001"}, {5, 1, 0, 0}},
        {"couple sides apart", 1, {"#001:1000", "$001:0100"}, {1, 1, 1, 1}},
        {"double halves on different rows", 2, {"#001:1000", "$001:0100"}, {2, 2, 0, 0}},
        {"double halves on one row", 2, {"#001:1000", "$001:1000"}, {1, 1, 0, 0}},
        {"double line without partner", 2, {"$002:1111"}, {4, 4, 0, 0}},
        {"double partners by bar number", 2, {"#001:1000", "#002:0100", "$001:0001", "$002:0100"},
         {3, 3, 0, 0}},
        // A second 1P line of a bar finds no unused partner and counts alone.
        {"double duplicate line", 2, {"#001:1000", "#001:0100", "$001:0010"}, {3, 3, 0, 0}},
        {"double mixed lengths", 2, {"#001:11", "$001:0000000000000001"}, {3, 2, 0, 0}},
        // Code counts other than 4, 8 and 16 are counted as the bar loads them.
        {"three codes", 0, {"#001:123"}, {3, 1, 0, 0}},
        {"twenty-four codes", 0, {"#001:1a2b3c4d5e6f7g8h9i0j1k2l"}, {15, 3, 0, 0}},
        {"forty codes never exceed sixteen rows", 1, {"$001:" + QString(40, u'F')}, {0, 0, 16, 4}},
        {"nothing after the separator", 0, {"#001:", "#002"}, {0, 0, 0, 0}},
        {"empty chart", 2, {}, {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        // A fresh recorder per case keeps one case's statuses out of the next.
        RecordingProgress progress;
        EXPECT_EQ(CountSteps(c.lines, c.player, progress), c.expected) << c.name;
        if (!c.lines.isEmpty()) {
            // The two statuses come in this order, progress advances once per line, and nothing is
            // left running. An empty chart reports nothing at all.
            EXPECT_EQ(progress.statuses, QStringList({"計測中", "計測完了"})) << c.name;
            EXPECT_EQ(progress.steps, c.lines.size()) << c.name;
            EXPECT_FALSE(progress.running) << c.name;
        } else {
            EXPECT_TRUE(progress.statuses.isEmpty());
        }
    }
}

TEST(StepStatisticsTest, DoubleChartPairsEveryLineOnce)
{
    // A full double chart whose halves step on the same row: each pair counts
    // once, a line left without its partner would count twice.
    QStringList lines;
    for (int bar = 1; bar <= 999; ++bar) {
        lines << QStringLiteral("#%1:1000").arg(bar, 3, 10, QChar(u'0'));
        lines << QStringLiteral("$%1:2000").arg(bar, 3, 10, QChar(u'0'));
    }
    // Sorting puts every '#' line before every '$' line, so partners lie 999 lines apart and must
    // be matched by bar number rather than by position.
    SortBarLines(lines);
    NullProgress progress;
    EXPECT_EQ(CountSteps(lines, 2, progress), (StepCounts{999, 999, 0, 0}));
}

TEST(FormatScoreTest, ScoreIsRightAlignedAndGroupedInTwentySixCharacters)
{
    struct Case { qint32 count; const char *score; };
    // Count 4 is 300 + 300 + 300 + 600 = 1,500. A zero or negative count leaves only the 26 spaces
    // of padding.
    const Case cases[] = {
        {0, ""},
        {-5, ""},
        {1, "300"},
        {3, "900"},
        {4, "1,500"},
        {100, "6,097,500"},
        {500, "776,737,500"},
        {701, "2,143,995,300"},
        {702, "2,153,183,100"},
        {1000, "6,231,600,000"},
        {2519843, "99,999,988,120,217,304,900"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatScore(c.count), QString::fromUtf8(c.score).rightJustified(26, u' ')) << c.count;
    // Beyond twenty digits the text grows instead of losing digits.
    EXPECT_EQ(FormatScore(2519844), QStringLiteral("100,000,107,175,475,761,500"));
    // The largest qint32 count gives a 29-digit score, more than a 64-bit integer holds, yet the
    // expected digits are exact.
    EXPECT_EQ(FormatScore(2147483647), QStringLiteral("61,897,001,791,330,788,805,548,441,300"));
}

TEST(FormatScoreTest, EveryStepAddsItsValue)
{
    // Step i is worth 300 x (1 + (i div 4)^2); walk the steps one by one.
    long long total = 0;
    for (qint32 count = 1; count <= 5000; ++count) {
        // k is the count divided by 4 rounded down, so steps 1 to 3 add 300 each and step 4 adds
        // 600.
        const long long k = count / 4;
        total += 300 * (1 + k * k);
        QString digits = FormatScore(count);
        ASSERT_EQ(digits.size(), 26);
        // Commas and padding are removed so the text can be read back as a number and compared
        // with the running total.
        digits.remove(u',').remove(u' ');
        ASSERT_EQ(digits.toLongLong(), total) << count;
    }
}

TEST(StepStatisticsTest, WindowTextsFollowTheNameTables)
{
    ChartHeader header;
    header.playerKind = PlayerCouple;
    header.mode = 4;
    header.difficulty = 8;
    header.tempo = QStringLiteral("150");
    // Counts in the order 1P standard, 1P Little, 2P standard, 2P Little.
    const StepCounts counts{4, 0, 100, 1};
    const StatisticsTexts t = MakeStatisticsTexts(header, counts);
    EXPECT_EQ(t.player, QStringLiteral("Player : Couple"));
    EXPECT_EQ(t.mode, QStringLiteral("Mode : Maniac"));
    EXPECT_EQ(t.level, QStringLiteral("Level : Exborbitant"));
    EXPECT_EQ(t.tempo, QStringLiteral("Tempo : 150 bpm"));
    // The score field is FormatScore's 26 characters: "1,500" takes five, so 21 spaces lead it,
    // and a count of 0 leaves it all spaces.
    EXPECT_EQ(t.standard1P, QStringLiteral("1P : 4Combo/Score ") + QString(21, u' ') + "1,500");
    EXPECT_EQ(t.little1P, QStringLiteral("1P : 0Combo/Score ") + QString(26, u' '));
    EXPECT_EQ(t.standard2P, QStringLiteral("2P : 100Combo/Score ") + FormatScore(100));
    EXPECT_TRUE(t.show2P);
    // The report carries player, mode and level but not the tempo, and lists both standard lines
    // before both Little lines.
    EXPECT_EQ(StatisticsReport(header, counts),
              QStringList({t.player, t.mode, t.level, "通常 " + t.standard1P, "通常 " + t.standard2P,
                           "Little " + t.little1P, "Little " + t.little2P}));

    // Only a Couple chart shows 2P; names outside the tables are empty.
    for (qint32 player : {0, 2, 3, 7}) {
        header.playerKind = PlayerKind(player);
        // Difficulties 0 and 12 lie outside the level names, so the level text ends after its
        // label.
        header.difficulty = player == 7 ? 12 : 0;
        const StatisticsTexts other = MakeStatisticsTexts(header, counts);
        EXPECT_FALSE(other.show2P);
        EXPECT_EQ(other.level, QStringLiteral("Level : "));
        // Without 2P both 2P lines drop out, leaving five.
        EXPECT_EQ(StatisticsReport(header, counts).size(), 5);
    }
}

/*
 * Saves small charts in the editor's format and checks the built tool's feet, tech and stream
 * output for them line by line. It also checks the tool's usage errors and its missing-file
 * errors.
 */
#include "formats/juv/ChartFile.h"
#include "support/Files.h"
#include "support/ToolRun.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

namespace {

class FeetCommandsTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString in() const { return dir.filePath("in.juv"); }

    // player is cast to PlayerKind; the cases use 0 for single, 1 for couple and 2 for double.
    // Lines are sorted before saving.
    void save(qint32 player, const QStringList &lines, const QString &tempo = "150")
    {
        Chart chart;
        chart.header.songTitle = "Song";
        chart.header.tempo = tempo;
        chart.header.playerKind = PlayerKind(player);
        chart.lines = lines;
        SortBarLines(chart.lines);
        SaveChartAsEditor(in(), chart);
    }
};

} // namespace

TEST_F(FeetCommandsTest, FeetAndTechOfEachSide)
{
    struct Case
    {
        const char *name;
        qint32 player;
        QStringList lines;
        QString feet;
        QString tech;
    };
    // Builds the six tech lines of a side, in a fixed order, with one count each.
    const auto tech = [](int side, QList<int> counts) {
        const char *names[] = {"crossovers", "footswitches", "sideswitches",
                               "jacks",      "brackets",     "doublesteps"};
        QString text;
        for (int i = 0; i < 6; ++i)
            text += QStringLiteral("%1\t%2\t%3\n").arg(side).arg(names[i]).arg(counts[i]);
        return text;
    };
    // Feet lines are side, bar, row and panels. Each digit is a mask of the four panels (1, 2, 4,
    // 8), and rows are in sixteenths whatever the line's length: "#001:1248" puts 1, 2, 4 and 8 on
    // rows 0, 4, 8 and 12, and "$002:12280000" uses rows 0 to 6. In the couple case, 1P steps L1,
    // R2, L4, R2, L1 for two crossovers, and 2P's R then L on panel 2 is its one footswitch.
    const Case cases[] = {
        // 1P crosses over on sixteenths, 2P footswitches on eighths, a bar later.
        {"couple", 1, {"#001:1282100000000000", "$002:12280000"},
         "1\t1\t0\tL...\n1\t1\t1\t.R..\n1\t1\t2\t...L\n1\t1\t3\t.R..\n1\t1\t4\tL...\n"
         "2\t2\t0\tL...\n2\t2\t2\t.R..\n2\t2\t4\t.L..\n2\t2\t6\t...R\n",
         tech(1, {2, 0, 0, 0, 0, 0}) + tech(2, {0, 1, 0, 0, 0, 0})},
        {"single leaves 2P out", 0, {"#001:1248", "$001:8421"},
         "1\t1\t0\tL...\n1\t1\t4\t.R..\n1\t1\t8\t..L.\n1\t1\t12\t...R\n", tech(1, {0, 0, 0, 0, 0, 0})},
        {"double on eight panels", 2, {"#001:1800", "$001:0018", "#002:F", "$002:1"},
         "1\t1\t0\tL.......\n1\t1\t4\t...R....\n1\t1\t8\t....L...\n1\t1\t12\t.......R\n"
         "1\t2\t0\t?????...\n",
         tech(1, {1, 0, 0, 0, 0, 0})},
        {"empty chart", 1, {}, "", tech(1, {0, 0, 0, 0, 0, 0}) + tech(2, {0, 0, 0, 0, 0, 0})},
    };
    // In the double case, 1P's and 2P's lines fill panels 1 to 4 and 5 to 8, and bar 2's five
    // panels at once are marked ? rather than L or R. An empty chart prints no feet lines but
    // still prints zero counts for both sides.
    for (const Case &c : cases) {
        save(c.player, c.lines);
        const ToolRun feet = RunJuvtool({"feet", in()});
        EXPECT_EQ(feet.exitCode, 0) << c.name << feet.err.toStdString();
        EXPECT_EQ(feet.out, c.feet) << c.name;
        const ToolRun counts = RunJuvtool({"tech", in()});
        EXPECT_EQ(counts.exitCode, 0) << c.name;
        EXPECT_EQ(counts.out, c.tech) << c.name;
    }
}

TEST_F(FeetCommandsTest, StreamBreakdownTotalsAndDensities)
{
    // Bars 1, 2 and 4 are full of sixteenths and bar 3 has a single step, which gives the
    // breakdown 2 (1) 1.
    const QString full(16, u'1');
    const QStringList lines{"#001:" + full, "#002:" + full, "#003:1000", "#004:" + full};
    save(1, lines);
    ToolRun run = RunJuvtool({"stream", in()});
    EXPECT_EQ(run.exitCode, 0);
    // At 150 bpm a bar lasts 1.6 s: 16 rows in one is 10 a second, 49 in
    // four 7.66.
    EXPECT_EQ(run.out, "1\tbreakdown\t2 (1) 1\n1\tfolded\t3*\n1\tsixteenths\t3\n1\teighths\t0\n"
                       "1\tbreaks\t1\n1\tpeak\t10.00\n1\tpeak-bar\t1\n1\taverage\t7.66\n"
                       "2\tbreakdown\t-\n2\tfolded\t-\n2\tsixteenths\t0\n2\teighths\t0\n"
                       "2\tbreaks\t0\n2\tpeak\t0.00\n2\tpeak-bar\t-\n2\taverage\t0.00\n");

    // Without a tempo there are no seconds to count steps in.
    save(0, lines, "");
    run = RunJuvtool({"stream", in()});
    // Without a tempo, the peak bar is still found by counting steps.
    EXPECT_TRUE(run.out.contains("1\tpeak\t-\n1\tpeak-bar\t1\n1\taverage\t-\n"))
        << run.out.toStdString();
}

TEST_F(FeetCommandsTest, OneFileOrAUsageError)
{
    save(0, {"#001:1000"});
    for (const char *command : {"feet", "tech", "stream"}) {
        // No file and two files are both usage errors with exit 2. A missing file gives exit 1,
        // with the file's name in the error.
        EXPECT_EQ(RunJuvtool({command}).exitCode, 2) << command;
        EXPECT_EQ(RunJuvtool({command, in(), in()}).exitCode, 2) << command;
        const ToolRun missing = RunJuvtool({command, dir.filePath("missing.juv")});
        EXPECT_EQ(missing.exitCode, 1) << command;
        EXPECT_TRUE(missing.err.contains("missing.juv")) << command;
        // Standard input as with every command.
        ToolRunOptions piping;
        piping.input = ReadBytes(in());
        const ToolRun piped = RunJuvtool({command, "-"}, piping);
        EXPECT_EQ(piped.exitCode, 0) << command;
        EXPECT_EQ(piped.out, RunJuvtool({command, in()}).out) << command;
    }
}

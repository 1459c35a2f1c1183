/*
 * Runs juvtool's chart-editing commands (slide, copy, compress, couple) and stats as child
 * processes and checks the chart they write or the text they print. The fixture saves each input
 * chart to in.juv in a fresh temporary directory and reads out.juv back through ReadChartFile, so
 * results are compared as loaded charts rather than raw bytes. The last two tests cover failures:
 * bad arguments must leave no out.juv, and a standard output that fails when flushed must give
 * exit code 1 for every printing command.
 */
#include "support/Charts.h"
#include "formats/juv/ChartFile.h"
#include "chart/ops/StepStatistics.h"
#include "support/ToolRun.h"
#include "support/Fakes.h"
#include "support/Files.h"

#include <QProcess>

#include <fcntl.h>
#include <unistd.h>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

namespace {

class ListCommandsTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString in() const { return dir.filePath("in.juv"); }
    QString out() const { return dir.filePath("out.juv"); }

    void save(const Chart &chart) { SaveChartAsEditor(in(), chart); }

    // Reads with an empty header and no progress reporting. A failed read gives nullopt, which the
    // callers assert against before looking at lines.
    std::optional<Chart> readOut() const
    {
        NullProgress progress;
        Result<Chart> read = ReadChartFile(out(), ChartHeader{}, progress);
        return read ? std::optional<Chart>(std::move(read).value()) : std::nullopt;
    }
};

// Every chart here gets the title "Song", so the tests can check that an edit keeps the header.
Chart songChart(const QStringList &lines, PlayerKind player)
{
    Chart chart = ChartOf(lines, player, "140");
    chart.header.songTitle = "Song";
    return chart;
}

} // namespace

TEST_F(ListCommandsTest, EditsTheChartAsTheEditorDoes)
{
    struct Case { QStringList args; qint32 player; QStringList lines; qint32 playerAfter; QStringList after; };
    const QStringList three{"#001:1248", "#002:0000", "#003/4000"};
    // slide shifts bar numbers and drops bars that fall before 001, and "--" lets -2 through as a
    // number. copy takes bars START to END to TARGET: on the #-side only with player kind 0, on
    // both sides with kind 1, and on the $-side only with --2p. compress drops the empty bar
    // without renumbering. couple mirrors the #-side onto $ and turns player kind 0 into 1.
    const Case cases[] = {
        {{"slide", "2"}, 0, three, 0, {"#003:1248", "#004:0000", "#005/4000"}},
        {{"slide", "-1"}, 0, three, 0, {"#001:0000", "#002/4000"}},
        {{"slide", "--", "-2"}, 0, three, 0, {"#001/4000"}},
        {{"copy", "1", "2", "10"}, 0, {"#001:1000", "$001:2000"},
         0, {"#001:1000", "#010:1000", "$001:2000"}},
        {{"copy", "1", "1", "10"}, 1, {"#001:1000", "$001:2000"},
         1, {"#001:1000", "#010:1000", "$001:2000", "$010:2000"}},
        {{"copy", "1", "1", "10", "--2p"}, 1, {"#001:1000", "$001:2000"},
         1, {"#001:1000", "$001:2000", "$010:2000"}},
        {{"compress"}, 0, three, 0, {"#001:1248", "#003/4000"}},
        {{"couple"}, 0, three, 1, {"#001:1248", "#002:0000", "#003/4000", "$001:1248", "$002:0000", "$003/4000"}},
    };
    for (const Case &c : cases) {
        save(songChart(c.lines, PlayerKind(c.player)));
        const ToolRun run = RunJuvtool(c.args + QStringList{in(), out()});
        ASSERT_EQ(run.exitCode, 0) << c.args.join(' ').toStdString() << run.err.toStdString();
        const std::optional<Chart> result = readOut();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->lines, c.after) << c.args.join(' ').toStdString();
        EXPECT_EQ(result->header.playerKind, c.playerAfter) << c.args.join(' ').toStdString();
        EXPECT_EQ(result->header.songTitle, QStringLiteral("Song"));
    }
}

TEST_F(ListCommandsTest, StatsPrintsTheLinesOfTheStatisticsWindow)
{
    save(songChart({"#001:1248", "$001:12000000"}, PlayerCouple));
    const ToolRun couple = RunJuvtool({"stats", in()});
    ASSERT_EQ(couple.exitCode, 0) << couple.err.toStdString();
    // The score column is right-aligned to 26 characters: 21 spaces before "1,500" and 23 before
    // "600" or "300".
    const QString fourSteps = QString(21, u' ') + "1,500";
    EXPECT_EQ(couple.out, "Player : Couple\nMode : Basic\nLevel : Simple\n"
                          "通常 1P : 4Combo/Score " + fourSteps + "\n"
                          "通常 2P : 2Combo/Score " + QString(23, u' ') + "600\n"
                          "Little 1P : 4Combo/Score " + fourSteps + "\n"
                          "Little 2P : 1Combo/Score " + QString(23, u' ') + "300\n");

    // A Double chart counts both halves as 1P and the window hides 2P.
    Chart doubles = songChart({"#001:1000", "$001:0100"}, PlayerDouble);
    // Difficulty 0 leaves the Level value empty, as the last check shows. The expected text comes
    // from MakeStatisticsTexts with 2 steps on each 1P count and none on 2P.
    doubles.header.difficulty = 0;
    save(doubles);
    const ToolRun run = RunJuvtool({"stats", in()});
    ASSERT_EQ(run.exitCode, 0);
    const StatisticsTexts window = MakeStatisticsTexts(doubles.header, StepCounts{2, 2, 0, 0});
    EXPECT_EQ(run.out, QStringList({window.player, window.mode, window.level,
                                    "通常 " + window.standard1P, "Little " + window.little1P})
                               .join('\n') + '\n');
    EXPECT_TRUE(run.out.contains("\nLevel : \n"));
}

TEST_F(ListCommandsTest, WrongArgumentsChangeNothing)
{
    save(songChart({"#001:1000"}, PlayerSingle));
    struct Case { QStringList args; int exitCode; const char *err; };
    // copy rejects bar 0 as START and 1000 as TARGET as usage errors, and --3p is unknown. A
    // missing input gives exit code 1 instead of 2.
    const Case cases[] = {
        {{"slide", "", in(), out()}, 2, "slide N IN OUT"},
        {{"slide", "3", in()}, 2, "slide N IN OUT"},
        {{"copy", "0", "2", "10", in(), out()}, 2, "copy START END TARGET"},
        {{"copy", "1", "2", "1000", in(), out()}, 2, "copy START END TARGET"},
        {{"copy", "1", "2", "10", "--3p", in(), out()}, 2, "--3p"},
        {{"compress", in()}, 2, "compress IN OUT"},
        {{"couple", dir.filePath("missing.juv"), out()}, 1, "ファイル読み込みに失敗しました。"},
        {{"stats"}, 2, "stats IN"},
        {{"stats", dir.filePath("missing.juv")}, 1, "ファイル読み込みに失敗しました。"},
    };
    for (const Case &c : cases) {
        const ToolRun run = RunJuvtool(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(out())) << c.args.join(' ').toStdString();
    }
}

TEST_F(ListCommandsTest, AStandardOutputThatCannotBeWrittenFailsTheCommand)
{
    // On /dev/full every write fits the buffer and fails when it is flushed;
    // a script's loop over many charts must see the failure.
    save(songChart({"#001:1000", "#002:0100"}, PlayerSingle));
    WriteBytes(dir.filePath("song.sm"), "#BPMS:0=120;\n#NOTES:dance-single::Easy:1:0:1000;\n");
    ToolRunOptions full;
    // If /dev/full cannot be opened, standard output stays as it was and the exit-code check below
    // fails.
    full.childSetup = [] {
        const int fd = ::open("/dev/full", O_WRONLY);
        if (fd >= 0)
            ::dup2(fd, STDOUT_FILENO);
    };
    // Each of these prints to standard output, including --version and convert writing its chart
    // to "-".
    const QStringList commands[] = {{"lines", in()}, {"stats", in()},
                                    {"charts", dir.filePath("song.sm")}, {"--version"},
                                    {"convert", in(), "-"}};
    for (const QStringList &args : commands) {
        const ToolRun run = RunJuvtool(args, full);
        EXPECT_EQ(run.exitCode, 1) << args.join(' ').toStdString();
        // Said once, on one line.
        EXPECT_TRUE(run.err.startsWith("juvtool: ")) << args.join(' ').toStdString() << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << args.join(' ').toStdString() << run.err.toStdString();
        // The same command to a working output succeeds.
        EXPECT_EQ(RunJuvtool(args).exitCode, 0) << args.join(' ').toStdString();
    }
}

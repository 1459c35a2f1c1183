/*
 * Exercises ImportSmFile end to end against files in a temporary folder: ScriptedQuestions answers
 * the chart and folder questions from queues, a FixedClock is passed in, and the song found for
 * the StepMania file is read back from the settings file. One chosen chart comes back in memory
 * with no files written. Choosing all charts writes one JUV file into the chosen folder for each
 * chart the editor can hold, and keeps the song for each. SmChartFileName is checked separately
 * for how titles and modes become file names.
 */
#include "session/SmImportFlow.h"
#include "session/SmSongFiles.h"
#include "settings/SettingsFile.h"
#include "support/Fakes.h"
#include "support/Files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// Answers given in order; what was asked is kept.
class ScriptedQuestions final : public SmImportQuestions
{
public:
    std::deque<std::optional<int>> charts;
    std::deque<std::optional<QString>> folders;
    int chartQuestions = 0;
    int folderQuestions = 0;

    // An answer beyond the script is reported as a test failure and treated as no answer, so the
    // import sees a cancel rather than reading an empty queue.
    std::optional<int> chooseChart(const SmSong &) override
    {
        ++chartQuestions;
        EXPECT_FALSE(charts.empty());
        const std::optional<int> answer = charts.empty() ? std::nullopt : charts.front();
        if (!charts.empty())
            charts.pop_front();
        return answer;
    }
    std::optional<QString> chooseFolder(const QString &) override
    {
        ++folderQuestions;
        EXPECT_FALSE(folders.empty());
        const std::optional<QString> answer = folders.empty() ? std::nullopt : folders.front();
        if (!folders.empty())
            folders.pop_front();
        return answer;
    }
};

// Two charts this editor holds (Easy single, Challenge double) around one
// it does not; a song beside the file.
const QByteArray ThreeCharts = "#TITLE:Song;\n#MUSIC:song.ogg;\n#OFFSET:-0.5;\n#BPMS:0=140;\n"
                               "#NOTES:dance-single:Light:Easy:3:0:\n1000\n0000\n0100\n0000\n;\n"
                               "#NOTES:pump-single::Hard:8:0:\n10000\n00000\n00000\n00000\n;\n"
                               "#NOTES:dance-double:Heavy:Challenge:11:0:\n"
                               "10000001\n00000000\n00000000\n00000000\n;\n";

// Each test gets its own temporary folder, so settings and written charts never carry over; the
// question counters do carry across imports within one test.
class SmImportFlowTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    FixedClock clock;
    ScriptedQuestions questions;
    QString path(const QString &name) const { return dir.filePath(name); }
    QString settings() const { return SettingsFilePath(dir.path()); }

    Result<SmImportOutcome> import(const QString &name)
    {
        return ImportSmFile(path(name), questions, clock, settings());
    }
};

} // namespace

TEST_F(SmImportFlowTest, OneChartIsTakenAsTheUserChoosesWithItsSong)
{
    WriteBytes(path("song.sm"), ThreeCharts);
    WriteBytes(path("song.ogg"), "x");

    // Index 2 is the third NOTES block in file order, the Challenge double, counting the pump
    // block before it that the editor does not hold.
    questions.charts = {2};
    const Result<SmImportOutcome> chosen = import("song.sm");
    ASSERT_TRUE(chosen) << chosen.reason().toStdString();
    EXPECT_EQ(questions.chartQuestions, 1);
    EXPECT_EQ(questions.folderQuestions, 0);
    EXPECT_TRUE(chosen->files.isEmpty());
    EXPECT_EQ(chosen->chart.header.playerKind, PlayerDouble);
    // #OFFSET:-0.5 seconds becomes 500 ms with its sign turned, and the song.ogg named by #MUSIC
    // is found beside the file.
    EXPECT_EQ(chosen->song, (ChartSong{path("song.ogg"), 500}));
    // The song keeps the offset, so the report no longer says it is lost.
    for (const SmLoss &loss : chosen->losses)
        EXPECT_NE(loss.kind, SmLossKind::Offset);

    // A file with one chart asks nothing.
    WriteBytes(path("one.sm"), "#TITLE:One;\n#BPMS:0=120;\n"
                               "#NOTES:dance-single::Easy:1:0:\n1000\n;\n");
    const Result<SmImportOutcome> one = import("one.sm");
    ASSERT_TRUE(one) << one.reason().toStdString();
    // The count is still one from the first import, so the one-chart file asked no question.
    EXPECT_EQ(questions.chartQuestions, 1);
}

TEST_F(SmImportFlowTest, CancelledAndFailedImportsSaySoAndWriteNothing)
{
    WriteBytes(path("song.sm"), ThreeCharts);
    // First import: no chart chosen. Second: all charts chosen, then no folder. Both end cancelled
    // before anything is written.
    questions.charts = {std::nullopt, SmImportQuestions::AllCharts};
    questions.folders = {std::nullopt};
    EXPECT_TRUE(import("song.sm").isCancelled());
    EXPECT_TRUE(import("song.sm").isCancelled());
    EXPECT_EQ(QDir(dir.path()).entryList({"*.JUV"}, QDir::Files), QStringList());

    // A file that is no StepMania file: its path and why.
    WriteBytes(path("bad.sm"), "nothing here");
    const Result<SmImportOutcome> bad = import("bad.sm");
    ASSERT_TRUE(bad.isFailed());
    // A failure reason starts with the file's path and a CRLF, then the cause.
    EXPECT_TRUE(bad.reason().startsWith(path("bad.sm") + "\r\n")) << bad.reason().toStdString();
}

TEST_F(SmImportFlowTest, EveryChartGoesIntoAFileOfItsOwnWithItsSongKept)
{
    WriteBytes(path("song.sm"), ThreeCharts);
    WriteBytes(path("song.ogg"), "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
    questions.charts = {SmImportQuestions::AllCharts};
    questions.folders = {path("out")};
    const Result<SmImportOutcome> all = import("song.sm");
    ASSERT_TRUE(all) << all.reason().toStdString();
    // Only two files come out because the pump chart is skipped, and each entry's chart field is
    // its index among all three blocks.
    ASSERT_EQ(all->files.size(), 2);
    EXPECT_EQ(all->files[0].path, path("out/Song Basic.JUV"));
    EXPECT_EQ(all->files[0].chart, 0);
    EXPECT_EQ(all->files[1].path, path("out/Song Maniac.JUV"));
    EXPECT_EQ(all->files[1].chart, 2);
    // Each file opens with the song, as a chart saved with it does.
    for (const SmImportedFile &file : all->files)
        EXPECT_EQ(ReadChartSong(settings(), file.path), (ChartSong{path("song.ogg"), 500}))
            << file.path.toStdString();
}

TEST(SmSongFilesTest, FileNamesComeFromTheTitleAndTheMode)
{
    struct Case { const char *title; int mode; const char *name; };
    // Slash, colon, quote and question mark become underscores; a blank title falls back to the
    // StepMania file's base name; a mode with no name adds no suffix.
    const Case cases[] = {
        {"Song", 4, "Song Maniac.JUV"},
        {"A/B: \"C\"?", 2, "A_B_ _C__ Basic.JUV"},
        {"  ", 1, "pack Hard.JUV"},      // no title: the StepMania file's name
        {"Song", 9, "Song.JUV"},         // a mode without a name
    };
    for (const Case &c : cases)
        EXPECT_EQ(SmChartFileName(c.title, c.mode, "/songs/pack.sm"), QString(c.name)) << c.title;
}

/*
 * Drives the built tool's draft command on synthesized WAV songs. It checks the charts it writes
 * through the tool's own lines, tech and feet commands, and checks the exit codes of bad calls.
 */
#include "audio/Mixer.h"
#include "audio/WavFile.h"
#include "support/Files.h"
#include "support/SongFolderTest.h"
#include "support/SynthSong.h"
#include "support/ToolRun.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

namespace {

using DraftCommandTest = SongFolderTest;

} // namespace

// A Single or Double chart at the tempo given, its steps on the drums' rows,
// the same file each time.
TEST_F(DraftCommandTest, WritesAChartOfTheSongsRowsTheSameEachTime)
{
    // At 120 bpm with bar 1 at 0.5 s, bars are 2 s long. Kicks on sixteenths 0, 6 and 8 and snares
    // on 4 and 12 make five drum rows, matching --per-bar 5, and --offset 500 is that 0.5 s in
    // milliseconds.
    const QString song = saveSong("song.wav", MakeSong({120, 0.5, 14, {{Drum::Kick, {0, 6, 8}},
                                                                        {Drum::Snare, {4, 12}}}}));
    const ToolRun single =
        RunJuvtool({"draft", song, "--tempo", "120", "--offset", "500", "--per-bar", "5", path("a.juv")});
    ASSERT_EQ(single.exitCode, 0) << single.err.toStdString();
    const QString text = QString::fromLatin1(ReadBytes(path("a.juv")));
    EXPECT_TRUE(text.contains("#Tempo 120\r\n")) << text.toStdString();
    const ToolRun lines = RunJuvtool({"lines", path("a.juv")});
    ASSERT_EQ(lines.exitCode, 0);
    // Bars 1 to 6 lie wholly in the song: steps on rows 0, 4, 6, 8 and 12.
    const QStringList stepped = lines.out.split('\n', Qt::SkipEmptyParts);
    // Bar 6 ends at 12.5 s, while bar 7 would end at 14.5 s, past the 14 s song, so only the first
    // six bars are checked.
    ASSERT_GE(stepped.size(), 6);
    for (int bar = 0; bar < 6; ++bar) {
        const BarLine line(stepped[bar]);
        EXPECT_EQ(line.bar(), bar + 1);
        QString rows;
        for (int r = 0; r < RowCount; ++r)
            rows += line.rowPanels(r) ? u'x' : u'.';
        EXPECT_EQ(rows, "x...x.x.x...x...") << line.text().toStdString();
    }

    const ToolRun again =
        RunJuvtool({"draft", song, "--tempo", "120", "--offset", "500", "--per-bar", "5", path("b.juv")});
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_EQ(ReadBytes(path("b.juv")), ReadBytes(path("a.juv")));

    const ToolRun twoPads = RunJuvtool(
        {"draft", song, "--tempo", "120", "--offset", "500", "--steps", "20", "--double", path("d.juv")});
    ASSERT_EQ(twoPads.exitCode, 0) << twoPads.err.toStdString();
    const ToolRun feet = RunJuvtool({"tech", path("d.juv")});
    EXPECT_TRUE(feet.out.contains("1\tdoublesteps\t0\n")) << feet.out.toStdString();
    const ToolRun counted = RunJuvtool({"feet", path("d.juv")});
    // There is one line per step, so --steps 20 gives exactly twenty lines.
    EXPECT_EQ(counted.out.count('\n'), 20);
    // A feet line is side, bar, row and panels, so field 3 of a double chart's step has one
    // character per panel: eight.
    EXPECT_TRUE(counted.out.split('\n').first().split('\t').value(3).size() == 8);
}

TEST_F(DraftCommandTest, UsageErrorsAndSongsThatCannotBeRead)
{
    const QString song = saveSong("song.wav", MakeSilence(3));
    const QStringList out{path("o.juv")};
    // Exit 2 marks a bad command line: no tempo, no density, both --steps and --per-bar, a tempo
    // that is not a number, zero steps, or 17 per bar. Exit 1 is expected for a missing song file
    // and for tempo 0.
    const struct
    {
        QStringList args;
        int exitCode;
    } cases[] = {
        {QStringList{song, "--offset", "0", "--steps", "5"} + out, 2},                // no tempo
        {QStringList{song, "--tempo", "120", "--offset", "0"} + out, 2},              // no density
        {QStringList{song, "--tempo", "120", "--offset", "0", "--steps", "5", "--per-bar", "2"} + out, 2},
        {QStringList{song, "--tempo", "fast", "--offset", "0", "--steps", "5"} + out, 2},
        {QStringList{song, "--tempo", "120", "--offset", "0", "--steps", "0"} + out, 2},
        {QStringList{song, "--tempo", "120", "--offset", "0", "--per-bar", "17"} + out, 2},
        {QStringList{path("none.wav"), "--tempo", "120", "--offset", "0", "--steps", "5"} + out, 1},
        {QStringList{song, "--tempo", "0", "--offset", "0", "--steps", "5"} + out, 1},
    };
    for (const auto &c : cases) {
        const ToolRun run = RunJuvtool(QStringList{"draft"} + c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty());
        // No case may leave an output file behind.
        EXPECT_FALSE(QFile::exists(path("o.juv")));
    }
    // A silent song drafts to a chart without steps.
    const ToolRun quiet = RunJuvtool({"draft", song, "--tempo", "120", "--offset", "0", "--steps", "5",
                                      path("q.juv")});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err.toStdString();
    EXPECT_EQ(RunJuvtool({"lines", path("q.juv")}).out, QString());
}

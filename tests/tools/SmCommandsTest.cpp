/*
 * Runs the juvtool program through RunJuvtool and checks its exit code, standard output, standard
 * error and the files it leaves for the export-sm, charts and import-sm commands, which move
 * charts between the editor's .juv form and StepMania .sm/.ssc files. Each test writes its inputs
 * into the fixture's fresh QTemporaryDir, so nothing carries over between tests, but later runs
 * within one test see earlier outputs. Exit code 0 is success with warnings allowed on standard
 * error, 1 is a refused or unwritable file with a message naming it, and 2 is a wrong command
 * line.
 */
#include "support/ToolRun.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Voske::Testing;

namespace {

// Three charts: two this editor holds and one it does not.
const QByteArray ThreeCharts = "#TITLE:Song;\n#ARTIST:Artist;\n#CREDIT:Maker;\n"
                               "#BPMS:0.000=140.000,16.000=70.000;\n#STOPS:;\n"
                               "#NOTES:\n dance-single:\n Light:\n Easy:\n 3:\n 0,0,0,0,0:\n"
                               "1000\n0000\n0100\n0000\n,\n0010\n0000\n0000\n0000\n;\n"
                               "#NOTES:\n pump-single:\n :\n Hard:\n 8:\n 0,0,0,0,0:\n"
                               "10000\n00000\n00000\n00000\n;\n"
                               "#NOTES:\n dance-double:\n Heavy:\n Challenge:\n 11:\n 0,0,0,0,0:\n"
                               "10000001\n000000M0\n00000000\n00000000\n;\n";

// Gives each test its own temporary folder; path() turns a bare name into a path inside it, which
// is also the form the tool repeats in its messages.
class SmCommandsTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(SmCommandsTest, ExportSmWritesTheChartAndReportsWhatItCannotSay)
{
    // A Maniac chart at tempo 128 with a bar 2 written with '/' and a bar 3 written with '$'; the
    // two expected warnings are about exactly those two bars, and the file is still written with
    // exit 0.
    WriteBytes(path("in.juv"), "#Title Song\r\n#Maniac\r\n#Level 7\r\n#Tempo 128\r\n"
                               "#Producer Me\r\n\r\n#001:1080\r\n#002/0000\r\n$003:1000\r\n");
    const ToolRun run = RunJuvtool({"export-sm", path("in.juv"), path("out.sm")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(run.err,
              QString("juvtool: warning: ステップバトルの小節 1小節（小節 2）は通常の小節として書き出しました\n"
                      "juvtool: warning: シングル譜面の2P側のステップ 1小節（小節 3）は書き出していません\n"));
    const QByteArray sm = ReadBytes(path("out.sm"));
    // Fields the .juv lacks, such as #ARTIST and #MUSIC, are still written, empty; #Producer
    // becomes #CREDIT, and every line ends in CRLF.
    EXPECT_TRUE(sm.startsWith("#TITLE:Song;\r\n#ARTIST:;\r\n#CREDIT:Me;\r\n#MUSIC:;\r\n"
                              "#OFFSET:0.000;\r\n#BPMS:0.000=128.000;\r\n#STOPS:;\r\n"))
        << sm.constData();
    // Only the tail is compared: the chart's Challenge difficulty, meter 7 from #Level 7, radar
    // values all zero, and its last two measures.
    EXPECT_TRUE(sm.endsWith("     Challenge:\r\n     7:\r\n     0.000,0.000,0.000,0.000,0.000:\r\n"
                            "1000\r\n0000\r\n0001\r\n0000\r\n,\r\n"
                            "0000\r\n0000\r\n0000\r\n0000\r\n;\r\n"))
        << sm.constData();

    // Refused, or not writable: a message naming the file, and no file.
    WriteBytes(path("notempo.juv"), "#Title Song\r\n\r\n#001:1000\r\n");
    // The file has no #Tempo line, so the message names an empty tempo; exit is 1 and no output
    // file may be left behind.
    const ToolRun refused = RunJuvtool({"export-sm", path("notempo.juv"), path("no.sm")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "juvtool: " + path("notempo.juv")
                               + ": テンポ「」が正の数ではないため、SM形式で書き出せません。\n");
    EXPECT_FALSE(QFile::exists(path("no.sm")));
    // The folder "no" does not exist, so writing fails; only the start of the message is compared
    // because the reason inside the parentheses comes from the system.
    const ToolRun unwritable = RunJuvtool({"export-sm", path("in.juv"), path("no/dir.sm")});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.err.startsWith("juvtool: " + path("no/dir.sm")
                                          + ": ファイル書き込みに失敗しました ("))
        << unwritable.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("no/dir.sm")));
}

TEST_F(SmCommandsTest, ChartsListsEveryChart)
{
    WriteBytes(path("song.sm"), ThreeCharts);
    const ToolRun run = RunJuvtool({"charts", path("song.sm")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Columns are chart number, style, difficulty, meter, the file's #CREDIT, the chart's
    // description field, and a last value of 3, 1 and 1 here, matching the number of rows holding
    // a 1 in each chart's notes. The pump-single chart is listed even though import-sm refuses its
    // style.
    EXPECT_EQ(run.out, QString("1\tdance-single\tEasy\t3\tMaker\tLight\t3\n"
                               "2\tpump-single\tHard\t8\tMaker\t\t1\n"
                               "3\tdance-double\tChallenge\t11\tMaker\tHeavy\t1\n"));

    // A chart that cannot be read is listed, and why goes to standard error;
    // a file without any readable chart is refused.
    WriteBytes(path("half.sm"), "#TITLE:x;\n#NOTES:dance-single:a:b;\n"
                                "#NOTES:dance-single::Easy:1:0:\n1000\n;\n");
    const ToolRun half = RunJuvtool({"charts", path("half.sm")});
    EXPECT_EQ(half.exitCode, 0);
    EXPECT_EQ(half.out, QString("1\tdance-single\t\t\t\t\t0\n2\tdance-single\tEasy\t1\t\t\t1\n"));
    EXPECT_EQ(half.err, QString("juvtool: warning: 譜面 1: 読み込めない譜面: 2行目: #NOTES の項目が足りません\n"));

    // With its only chart unreadable the whole file is refused: exit 1, the message carries the
    // file path instead of a chart number, and standard output stays empty.
    WriteBytes(path("bad.sm"), "#TITLE:x;\n#NOTES:dance-single:a:b;\n");
    const ToolRun bad = RunJuvtool({"charts", path("bad.sm")});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err, "juvtool: " + path("bad.sm") + ": 2行目: #NOTES の項目が足りません\n");
    EXPECT_EQ(bad.out, QString());
}

TEST_F(SmCommandsTest, ImportSmConvertsTheChosenChart)
{
    WriteBytes(path("song.sm"), ThreeCharts);
    // One import-sm run: options appended after the input and output paths, the expected exit
    // code, the expected standard error, and bytes the written .juv must start or end with.
    struct Case
    {
        QStringList options;
        int exitCode;
        QString err;          // the whole of standard error, or a part of it
        QByteArray barLines;  // the end of the written file
    };
    const QString in = path("song.sm");
    // With several charts and no --chart the tool exits 2 and lists them; only chart 1's line is
    // checked since errors are matched by containment. Chart 1's tempo change at beat 16 is
    // reported at bar 5, since 16 beats at four per bar fill bars 1 to 4. Chart 3's Challenge
    // becomes Maniac, its meter 11 drops to 9 and its mine is dropped. Chart 2's style is refused
    // with exit 1; 4, x and a missing value are usage errors.
    const Case cases[] = {
        {{}, 2, "juvtool: " + in + ": choose a chart with --chart N; the file has these:\n"
                    "1\tdance-single\tEasy\t3\tMaker\tLight\t3\n", {}},
        {{"--chart", "1"}, 0, "juvtool: warning: テンポ変化 1個（小節 5）は保持されません\n",
         "#Title Song\r\n#Artist Artist\r\n#Basic\r\n#Level 3\r\n#Tempo 140\r\n"},
        {{"--chart=3"}, 0,
         "juvtool: warning: 難易度名「Challenge」は保持されません（モード Maniac にしました）\n"
         "juvtool: warning: レベル 11 はこの譜面形式にないため 9 にしました\n"
         "juvtool: warning: テンポ変化 1個（小節 5）は保持されません\n"
         "juvtool: warning: 地雷 1個（小節 1）は保持されません\n",
         "\r\n\r\n#001:1000\r\n$001:8000\r\n"},
        {{"--chart", "2"}, 1,
         "juvtool: " + in + ": 譜面 2 のスタイル「pump-single」は読み込めません"
                            "（読み込めるのは dance-single、dance-couple、dance-double です）\n",
         {}},
        {{"--chart", "4"}, 2, "--chart needs a number from 1 to 3", {}},
        {{"--chart", "x"}, 2, "not a whole number: x", {}},
        {{"--chart"}, 2, "--chart needs a number", {}},
    };
    for (const Case &c : cases) {
        // Removes the previous case's output so the existence check below sees only this run's
        // file.
        QFile::remove(path("out.juv"));
        // Options follow the paths, so --chart is recognised after them, in both the "--chart N"
        // and "--chart=N" spellings.
        const ToolRun run = RunJuvtool(QStringList{"import-sm", in, path("out.juv")} + c.options);
        const std::string name = c.options.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << name << run.err.toStdString();
        // A written chart's whole report; otherwise the message.
        if (c.exitCode == 0)
            EXPECT_EQ(run.err, c.err) << name;
        else
            EXPECT_TRUE(run.err.contains(c.err)) << name << ": " << run.err.toStdString();
        // A file must exist exactly when the run succeeded; refusals and usage errors write
        // nothing.
        EXPECT_EQ(QFile::exists(path("out.juv")), c.exitCode == 0) << name;
        if (c.exitCode == 0) {
            const QByteArray juv = ReadBytes(path("out.juv"));
            // Either end may match because chart 1's expected bytes are its header while chart 3's
            // are its last bars.
            EXPECT_TRUE(juv.startsWith(c.barLines) || juv.endsWith(c.barLines))
                << name << ": " << juv.constData();
        }
    }

    // A file with one chart of a style this editor holds needs no --chart.
    WriteBytes(path("one.ssc"), "#TITLE:One;\n#BPMS:0=120;\n#NOTEDATA:;\n#STEPSTYPE:dance-couple;\n"
                                "#DIFFICULTY:Medium;\n#METER:4;\n#NOTES:\n10000000\n00000000\n"
                                "00000001\n00000000\n;\n");
    // An .ssc file with a single dance-couple chart: no --chart is needed and no warning is
    // printed, and the header gets #Another and #TwoPlay for this Medium couple chart.
    const ToolRun one = RunJuvtool({"import-sm", path("one.ssc"), path("one.juv")});
    ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
    EXPECT_EQ(one.err, QString());
    const QByteArray juv = ReadBytes(path("one.juv"));
    EXPECT_TRUE(juv.startsWith("#Title One\r\n#Another\r\n#TwoPlay\r\n#Level 4\r\n#Tempo 120\r\n"))
        << juv.constData();
    EXPECT_TRUE(juv.endsWith("\r\n\r\n#001:1000\r\n$001:0080\r\n")) << juv.constData();
}

TEST_F(SmCommandsTest, ExportSmPutsTheChartsOfASongInOneFile)
{
    // Writes a two-bar .juv with the given mode, tempo and title at level 5 and returns its path;
    // bar 2 uses '/', so each export warns once per chart.
    const auto chart = [&](const QString &name, const char *mode, const char *tempo,
                           const char *title = "Song") {
        WriteBytes(path(name), QByteArray("#Title ") + title + "\r\n#" + mode + "\r\n#Level 5\r\n"
                                   "#Tempo " + tempo + "\r\n\r\n#001:1000\r\n#002/0100\r\n");
        return path(name);
    };
    const QString basic = chart("b.juv", "Basic", "128");
    const QString maniac = chart("m.juv", "Maniac", "128");
    const QString slow = chart("s.juv", "Hard", "64");

    // Two charts into one .sm: the warnings follow the argument order, while the listing below
    // puts the Basic chart (Easy) first although it was given second; each counts 2.
    const ToolRun run = RunJuvtool({"export-sm", maniac, basic, path("song.sm")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
    // Each chart's report names its file.
    EXPECT_EQ(run.err,
              "juvtool: warning: " + maniac + ": ステップバトルの小節 1小節（小節 2）は通常の小節として書き出しました\n"
              "juvtool: warning: " + basic + ": ステップバトルの小節 1小節（小節 2）は通常の小節として書き出しました\n");
    const ToolRun listed = RunJuvtool({"charts", path("song.sm")});
    EXPECT_EQ(listed.out, QString("1\tdance-single\tEasy\t5\t\t\t2\n"
                                  "2\tdance-single\tChallenge\t5\t\t\t2\n"));

    // Tempos that differ need the .ssc form.
    const ToolRun refused = RunJuvtool({"export-sm", maniac, slow, path("two.sm")});
    // Charts at tempos 128 and 64 cannot share one .sm #BPMS, so the refusal points to .ssc and
    // leaves no file.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(".ssc")) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("two.sm")));
    const ToolRun ssc = RunJuvtool({"export-sm", maniac, slow, path("two.ssc")});
    ASSERT_EQ(ssc.exitCode, 0) << ssc.err.toStdString();
    const QByteArray text = ReadBytes(path("two.ssc"));
    // In the .ssc form each chart keeps its own #BPMS, so both tempos appear.
    EXPECT_TRUE(text.contains("#BPMS:0.000=64.000;")) << text.constData();
    EXPECT_TRUE(text.contains("#BPMS:0.000=128.000;")) << text.constData();

    // Another title: refused, naming both files.
    const QString other = chart("o.juv", "Hard", "128", "Other");
    // Charts with different titles are refused, and the message names both files in the order
    // given.
    const ToolRun conflict = RunJuvtool({"export-sm", maniac, other, path("three.sm")});
    EXPECT_EQ(conflict.exitCode, 1);
    EXPECT_TRUE(conflict.err.contains("「" + maniac + "」と「" + other + "」は曲名が違う"))
        << conflict.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("three.sm")));
}

TEST_F(SmCommandsTest, ImportSmAllWritesEveryChartOfAPublishedSong)
{
    const QString in = path("Springtime.sm");
    // Copies a published song from the test data folder, so the test depends on that file being
    // present.
    ASSERT_TRUE(QFile::copy(VOSKE_TEST_DATA "/sm-published/Springtime.sm", in));
    QDir(dir.path()).mkdir("out");
    const QString out = path("out");
    // A name already taken is never overwritten.
    WriteBytes(path("out/Springtime Maniac.JUV"), "mine\r\n");

    const ToolRun run = RunJuvtool({"import-sm", "--all", in, out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Names are title plus mode, and a taken name gains 2, 3 and so on: the existing "Springtime
    // Maniac.JUV" pushes the first Maniac chart to "Maniac 2". The list is in chart order, which
    // the per-chart comparison below relies on.
    const QStringList names{"Springtime Maniac 2.JUV", "Springtime Maniac 3.JUV",
                            "Springtime Basic.JUV", "Springtime Another.JUV",
                            "Springtime Basic 2.JUV"};
    QStringList expected;
    for (const QString &name : names)
        expected << QDir(out).filePath(name);
    // Standard output lists each written path, one per line, with a final newline.
    EXPECT_EQ(run.out, expected.join(u'\n') + u'\n');
    EXPECT_EQ(ReadBytes(path("out/Springtime Maniac.JUV")), QByteArray("mine\r\n"));
    // Each file's report names it.
    EXPECT_TRUE(run.err.contains("juvtool: warning: " + expected[0] + ": ")) << run.err.toStdString();

    // Each file holds what importing its chart alone makes.
    for (int i = 0; i < names.size(); ++i) {
        // Importing chart i + 1 alone must give byte for byte what --all wrote for it.
        const ToolRun one = RunJuvtool({"import-sm", "--chart", QString::number(i + 1), in, path("one.juv")});
        ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
        EXPECT_EQ(ReadBytes(expected[i]), ReadBytes(path("one.juv"))) << names[i].toStdString();
    }

    // Wrong uses.
    EXPECT_EQ(RunJuvtool({"import-sm", "--all", "--chart", "1", in, out}).exitCode, 2);
    // A missing output folder is an error with exit 1, and the tool does not create it.
    const ToolRun noFolder = RunJuvtool({"import-sm", "--all", in, path("missing")});
    EXPECT_EQ(noFolder.exitCode, 1);
    EXPECT_FALSE(QFile::exists(path("missing")));
}

/*
 * Runs the built juvtool program as a child process and checks its exit codes, standard output,
 * standard error and written files for convert, lines, slide, copy, the StepMania commands and
 * help. Each test gets a fresh temporary directory from the fixture, usually saves a chart there
 * through SaveChartAsEditor, runs the tool through the juvtool helper and compares the result byte
 * for byte or line by line. Exit code 0 means success, 1 a file or data failure with a one-line
 * message, and 2 a usage error. Several failing runs are also checked not to create or change
 * out.juv.
 */
#include "settings/SettingsFile.h"
#include "base/Cp932.h"
#include "formats/juv/ChartFile.h"
#include "support/ToolRun.h"
#include "support/Fakes.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <functional>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// Resolved once for the test binary, so every test and the default program argument of juvtool
// share the same executable path.
const QString BuiltTool = BuiltJuvtool();

// childSetup runs in the child, where the tests use it to lower a file limit, and input becomes
// the tool's standard input, which the "-" tests rely on.
ToolRun juvtool(const QStringList &args, const QString &program = BuiltTool,
                std::function<void()> childSetup = {}, const QByteArray &input = {})
{
    return RunProgram(program, args, {input, std::move(childSetup), {}});
}

class JuvtoolTest : public ::testing::Test
{
protected:
    // Removed with its contents when the fixture is destroyed, so each test starts from an empty
    // directory.
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
};

// Fills every header field and mixes both sides' bar lines, a slash-form line and bar 999, so a
// round trip that drops, changes or reorders anything shows up.
Chart fullChart()
{
    Chart chart;
    ChartHeader &h = chart.header;
    h.songTitle = "曲名 Title";
    h.artist = "Artist";
    h.mode = 3;
    h.playerKind = PlayerDouble;
    h.difficulty = 9;
    h.firstVersion = true;
    h.chartHeight = "4";
    h.chartWidth = "8";
    h.tempo = "128";
    h.comment = "コメント";
    h.producerName = "Me";
    chart.lines = {"#001:1248", "#002/00090000", "#010:0000", "$001:8421", "$999:F000"};
    return chart;
}

} // namespace

TEST_F(JuvtoolTest, ConvertGivesBackTheEditorsBytesButTheDate)
{
    SaveChartAsEditor(path("in.juv"), fullChart());
    const ToolRun run = juvtool({"convert", path("in.juv"), path("out.juv")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());

    // Split on LF only, so each line keeps its CR, which is why the date pattern below ends in \r.
    QList<QByteArray> before = ReadBytes(path("in.juv")).split('\n');
    QList<QByteArray> after = ReadBytes(path("out.juv")).split('\n');
    ASSERT_EQ(before.size(), after.size());
    // The editor's save writes this date and convert writes a date of the same form, so only that
    // line's shape is checked before it is removed from both lists and the rest compared.
    const qsizetype dateLine = before.indexOf("#Date 1999/11/03\r");
    ASSERT_GE(dateLine, 0);
    EXPECT_TRUE(QRegularExpression("^#Date \\d{4}/\\d{2}/\\d{2}\r$")
                    .match(QString::fromLatin1(after[dateLine])).hasMatch());
    before.removeAt(dateLine);
    after.removeAt(dateLine);
    EXPECT_EQ(after, before);
}

TEST_F(JuvtoolTest, ConvertToMsdStyleNamesTheBarsThatLoseRows)
{
    Chart chart;
    // Bars 002 and 004 survive the MSD form and read back as they were, while 001 and 003 come
    // back changed (1007 as 1000, 0b00 as 0000). Exactly those two get one warning each, in file
    // order.
    chart.lines = {"#001:1007", "#002:1248", "$003:0b00", "$004:9AC6"};
    SaveChartAsEditor(path("in.juv"), chart);
    const ToolRun run = juvtool({"convert", "--msd", path("in.juv"), path("out.juv")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList warnings = run.err.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(warnings.size(), 2) << run.err.toStdString();
    EXPECT_TRUE(warnings[0].contains("#001")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[1].contains("$003")) << warnings[1].toStdString();
    EXPECT_TRUE(ReadBytes(path("out.juv"))
                    .endsWith("#MSDStyle\r\n\r\n#001:4000\r\n#002:4286\r\n$003:0000\r\n$004:B39A\r\n"));

    // And back: the editor's list after opening it.
    const ToolRun lines = juvtool({"lines", path("out.juv")});
    EXPECT_EQ(lines.exitCode, 0);
    EXPECT_EQ(lines.out, QString("#001:1000\n#002:1248\n$003:0000\n$004:9AC6\n"));
}

TEST_F(JuvtoolTest, LinesPrintsTheListAsOpenLeavesIt)
{
    // Line endings are CRLF, LF and a lone CR. The header lines, bar 000 and the #MSDStyle marker
    // are not listed, the 4286 after the marker reads back as 1248, and the list comes out with
    // the #-side bars by number before the $ side.
    WriteBytes(path("in.juv"), "#Title x\r\n$002:1\n#010:0000\r#Comment c\n#002/8\n#000:1\n"
                               "#MSDStyle\n#001:4286\n");
    const ToolRun run = juvtool({"lines", path("in.juv")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QString("#001:1248\n#002/8\n#010:0000\n$002:1\n"));
}

TEST_F(JuvtoolTest, FileFailuresNameThePathTheMessageAndTheReason)
{
    SaveChartAsEditor(path("in.juv"), fullChart());
    const QString read = QStringLiteral(": ファイル読み込みに失敗しました。 (");
    const QString write = QStringLiteral(": ファイル書き込みに失敗しました (");
    struct Case { QStringList args; QString failing; QString message; };
    // A directory as input has its own reason text. The "--" ends the options, so "--help" is
    // taken as a missing file name. A missing directory or a directory as the output both fail the
    // write.
    const Case cases[] = {
        {{"convert", path("missing.juv"), path("out.juv")}, path("missing.juv"), read},
        {{"lines", path("missing.juv")}, path("missing.juv"), read},
        {{"lines", dir.path()}, dir.path(), read + "not a plain file)"},
        {{"lines", "--", "--help"}, "--help", read},
        {{"convert", path("in.juv"), path("no/such/out.juv")}, path("no/such/out.juv"), write},
        {{"convert", path("in.juv"), dir.path()}, dir.path(), write},
    };
    for (const Case &c : cases) {
        const ToolRun run = juvtool(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args.join(' ').toStdString();
        // One line, so a loop over many charts shows which one failed and why.
        EXPECT_TRUE(run.err.startsWith("juvtool: " + c.failing + c.message)) << run.err.toStdString();
        // The reason in parentheses closes the message, and the message is the only line.
        EXPECT_TRUE(run.err.endsWith(")\n") && run.err.count(u'\n') == 1) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
    }
    // The failed convert from missing.juv must not have created out.juv.
    EXPECT_FALSE(QFile::exists(path("out.juv")));
}

TEST_F(JuvtoolTest, WrongArgumentsAreUsageErrors)
{
    SaveChartAsEditor(path("in.juv"), fullChart());
    struct Case { QStringList args; const char *err; };
    // Exit code 2 marks a usage error, and each case only needs its text somewhere in standard
    // error. The 1e1 case names a missing input, so numbers are checked before any file is opened,
    // or it would exit with 1.
    const Case cases[] = {
        {{"convert", path("in.juv")}, "convert [--msd] IN OUT"},
        {{"convert", "--plain", path("in.juv"), path("out.juv")}, "--plain"},
        {{"lines"}, "lines IN"},
        {{"shuffle"}, "shuffle"},
        {{"help", "shuffle"}, "shuffle"},
        {{}, "--help"},
        // Numbers are whole decimal numbers and nothing else.
        {{"slide", "abc", path("in.juv"), path("out.juv")}, "not a whole number: abc"},
        {{"slide", "1.5", path("in.juv"), path("out.juv")}, "not a whole number: 1.5"},
        {{"slide", "3x", path("in.juv"), path("out.juv")}, "not a whole number: 3x"},
        {{"slide", " 3", path("in.juv"), path("out.juv")}, "not a whole number:  3"},
        {{"slide", "&H10", path("in.juv"), path("out.juv")}, "not a whole number: &H10"},
        {{"copy", "1", "two", "10", path("in.juv"), path("out.juv")}, "not a whole number: two"},
        {{"copy", "1", "2", "1e1", path("missing.juv"), path("out.juv")}, "not a whole number: 1e1"},
        // Every command splits its options alike: a flag takes no value, and
        // an option one command knows is unknown to another.
        {{"convert", "--msd=1", path("in.juv"), path("out.juv")}, "unknown option --msd=1"},
        {{"compress", "--1p", path("in.juv"), path("out.juv")}, "unknown option --1p"},
        {{"export-sm", "--chart", "1", path("in.juv"), path("out.juv")}, "unknown option --chart"},
    };
    for (const Case &c : cases) {
        const ToolRun run = juvtool(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
    }
    // None of the rejected commands may have written the output.
    EXPECT_FALSE(QFile::exists(path("out.juv")));

    // Signs are numbers too.
    EXPECT_EQ(juvtool({"slide", "+1", path("in.juv"), path("out.juv")}).exitCode, 0);
}

TEST_F(JuvtoolTest, DashIsStandardInputAndOutput)
{
    SaveChartAsEditor(path("in.juv"), fullChart());
    const QByteArray chart = ReadBytes(path("in.juv"));
    ASSERT_EQ(juvtool({"convert", path("in.juv"), path("out.juv")}).exitCode, 0);

    // The whole chart is piped in, and the bytes on standard output must match what convert wrote
    // to out.juv. No file named "-" may appear in the working directory.
    const ToolRun piped = juvtool({"convert", "-", "-"}, BuiltTool, {}, chart);
    ASSERT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    EXPECT_EQ(piped.outBytes, ReadBytes(path("out.juv")));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("-")));

    const ToolRun msd = juvtool({"convert", "--msd", "-", "-"}, BuiltTool, {}, "#001:1007\r\n");
    EXPECT_EQ(msd.exitCode, 0);
    EXPECT_TRUE(msd.outBytes.endsWith("#MSDStyle\r\n\r\n#001:4000\r\n")) << msd.outBytes.constData();
    EXPECT_TRUE(msd.err.contains("#001")) << msd.err.toStdString();

    const ToolRun lines = juvtool({"lines", "-"}, BuiltTool, {}, "$002:1\r\n#001:8\r\n");
    EXPECT_EQ(lines.out, QString("#001:8\n$002:1\n"));
    // Sliding by -1 moves #002 to #001, #010 to #009 and $999 to $998, while both bar-001 lines
    // would land on bar 000 and are gone. So the file ends with just those three lines after the
    // blank line.
    const ToolRun slid = juvtool({"slide", "-1", "-", path("slid.juv")}, BuiltTool, {}, chart);
    EXPECT_EQ(slid.exitCode, 0) << slid.err.toStdString();
    EXPECT_TRUE(ReadBytes(path("slid.juv")).endsWith("\r\n\r\n#001/00090000\r\n#009:0000\r\n"
                                                      "$998:F000\r\n"))
        << ReadBytes(path("slid.juv")).constData();

    // The StepMania commands through the same helpers.
    const ToolRun sm = juvtool({"export-sm", path("in.juv"), "-"});
    EXPECT_EQ(sm.exitCode, 0) << sm.err.toStdString();
    EXPECT_TRUE(sm.outBytes.startsWith("#TITLE:")) << sm.outBytes.constData();
    // The .sm text from export-sm is fed back through standard input. Its first chart is listed as
    // number 1, of type dance-double, for fullChart's Double player kind.
    const ToolRun charts = juvtool({"charts", "-"}, BuiltTool, {}, sm.outBytes);
    EXPECT_EQ(charts.exitCode, 0) << charts.err.toStdString();
    EXPECT_TRUE(charts.out.startsWith("1\tdance-double\t")) << charts.out.toStdString();

    // "./-" is a file of that name.
    const ToolRun named = juvtool({"convert", path("in.juv"), path("-")});
    EXPECT_EQ(named.exitCode, 0);
    // path("-") is a full path, not the bare "-", so the output goes to that file and standard
    // output stays empty.
    EXPECT_EQ(named.outBytes, QByteArray());
    EXPECT_TRUE(QFile::exists(path("-")));
}

TEST_F(JuvtoolTest, EveryCommandHasItsOwnHelp)
{
    const ToolRun help = juvtool({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    // The commands as the tool lists them, each entry starting with its name.
    QStringList names;
    // Takes the text after the "Commands:" heading up to the first blank line. Entries are lines
    // with exactly two leading spaces, and deeper-indented continuation lines are skipped.
    const QString commands = help.out.section("\nCommands:\n", 1).section("\n\n", 0, 0);
    for (const QString &line : commands.split(u'\n'))
        if (line.startsWith("  ") && line[2] != u' ')
            names << line.mid(2).section(u' ', 0, 0);
    EXPECT_TRUE(names.contains("convert") && names.contains("stats")) << help.out.toStdString();

    for (const QString &name : names) {
        // Three ways to ask for help: after the command, through help, and among operands. In the
        // last, --help still wins, and IN and OUT are never opened or created in the working
        // directory.
        for (const QStringList &args : {QStringList{name, "--help"}, QStringList{"help", name},
                                        QStringList{name, "IN", "--help", "OUT"}}) {
            const ToolRun run = juvtool(args);
            EXPECT_EQ(run.exitCode, 0) << args.join(' ').toStdString();
            EXPECT_TRUE(run.out.startsWith("Usage: juvtool " + name + " "))
                << run.out.toStdString();
            EXPECT_EQ(run.err, QString());
        }
    }
    EXPECT_FALSE(QFile::exists("IN") || QFile::exists("OUT"));

    const ToolRun version = juvtool({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // VOSKE_VERSION is a string literal joined to the surrounding text at compile time.
    EXPECT_TRUE(version.out.startsWith("juvtool (QUIV Step Editor) " VOSKE_VERSION "\n"));
}

TEST_F(JuvtoolTest, AFullDiskExitsOneNamingTheFileAndKeepsIt)
{
    SaveChartAsEditor(path("in.juv"), fullChart());
    const QByteArray old(3000, 'o');
    WriteBytes(path("out.juv"), old);
    // The child may only write 64 bytes to a file, so saving the chart fails with EFBIG. The
    // message names the file and the system's text for that error, and the 3000-byte old out.juv
    // must read back unchanged.
    const ToolRun run = juvtool({"convert", path("in.juv"), path("out.juv")}, BuiltTool,
                                [] { FileSizeLimit::limitThisProcess(64); });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "juvtool: " + path("out.juv") + ": ファイル書き込みに失敗しました ("
                           + QString::fromLocal8Bit(std::strerror(EFBIG)) + ")\n")
        << run.err.toStdString();
    EXPECT_EQ(ReadBytes(path("out.juv")), old);
}

// A chart another editor saved as UTF-8 with a mark: read whole, written in
// the code page, and what the code page lacks named before it becomes "?".
TEST_F(JuvtoolTest, ConvertReadsAUnicodeChartAndNamesWhatBecomesAQuestionMark)
{
    // The UTF-8 mark is put in front of the text. The ✓ has no form in the code page, so it is
    // written as "?" and named in a warning together with the output path, while the run still
    // exits with 0.
    WriteBytes(path("in.juv"), "\xef\xbb\xbf" + QString::fromUtf8("#Title 曲〜✓\r\n#001:1000\r\n").toUtf8());
    const ToolRun run = juvtool({"convert", path("in.juv"), path("out.juv")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(path("out.juv")) && run.err.contains(QString::fromUtf8("\"?\": ✓")))
        << run.err.toStdString();
    EXPECT_TRUE(ReadBytes(path("out.juv")).startsWith("#Title \x8b\xc8\x81\x60?\r\n"));
}

TEST_F(JuvtoolTest, UsesTheSettingsFileBesideItself)
{
    // A copy of the tool in a directory of its own, with its own memory.
    const QString program = path("juvtool");
    // The copy reads the settings file beside its own location, so the one written into the
    // temporary directory applies only to this run.
    ASSERT_TRUE(QFile::copy(BuiltTool, program));
    // Entries are keyed by the title in capitals and still apply to the chart titled "My Song".
    // The output also gets #Basic and #Level 1, which the input does not give.
    ASSERT_TRUE(WriteSettings(SettingsFilePath(dir.path()),
                              {{"Artist", "MY SONG", "Remembered"}, {"Tempo", "MY SONG", "150"}}));
    WriteBytes(path("in.juv"), "#Title My Song\r\n#001:1000\r\n");
    const ToolRun run = juvtool({"convert", path("in.juv"), path("out.juv")}, program);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray out = ReadBytes(path("out.juv"));
    EXPECT_TRUE(out.startsWith("#Title My Song\r\n#Artist Remembered\r\n#Basic\r\n#Level 1\r\n"
                               "#Tempo 150\r\n"))
        << out.constData();
}

namespace {

// Text of about `size` bytes whose meaning is spread over all of it: bar
// lines (or an .sm chart's measures) among lines every reader skips, so
// that a reading that stops early loses bars.
QByteArray paddedChart(qsizetype size)
{
    const QByteArray padding = "; " + QByteArray(98, 'x') + "\r\n";
    // Each padding line is 102 bytes. For size 1000 there are 2 bars with 1000 / 2 / 102 - 1 = 3
    // padding lines each. For 1,000,000 the bar count is clamped to 999 with 8 padding lines each,
    // about 0.8 MB in all.
    const qsizetype bars = std::clamp<qsizetype>(size / 1000, 2, 999);
    const qsizetype paddingPerBar = std::max<qsizetype>(0, size / bars / padding.size() - 1);
    QByteArray text = "#Title Piped\r\n#Tempo 150\r\n";
    for (qsizetype bar = 1; bar <= bars; ++bar) {
        // Bar numbers are zero-padded to three digits, #001 to #999.
        text += QStringLiteral("#%1:8421\r\n").arg(bar, 3, 10, QChar(u'0')).toLatin1();
        for (qsizetype i = 0; i < paddingPerBar; ++i)
            text += padding;
    }
    return text;
}

QByteArray paddedSm(qsizetype size)
{
    const QByteArray padding = "// " + QByteArray(97, 'x') + "\n";
    QByteArray text = "#TITLE:Piped;\n#BPMS:0.000=150.000;\n";
    // Padding lines are 101 bytes. Measures are counted like paddedChart's bars and alternate
    // between two four-row step patterns, each closed by a comma.
    const qsizetype measures = std::clamp<qsizetype>(size / 1000, 2, 999);
    const qsizetype paddingPerMeasure = std::max<qsizetype>(0, size / measures / padding.size() - 1);
    text += "#NOTES:\n dance-single:\n :\n Hard:\n 5:\n :\n";
    for (qsizetype m = 0; m < measures; ++m) {
        for (qsizetype i = 0; i < paddingPerMeasure; ++i)
            text += padding;
        text += m % 2 ? "0100\n0000\n0010\n0000\n,\n" : "1000\n0000\n0001\n0000\n,\n";
    }
    text += ";\n";
    return text;
}

} // namespace

TEST_F(JuvtoolTest, StandardInputReadsAsTheSameFileByName)
{
    struct Case
    {
        const char *name;
        QStringList args; // IN stands where the input goes
        QByteArray (*make)(qsizetype);
    };
    const Case commands[] = {
        {"convert", {"convert", "IN", "-"}, paddedChart},
        {"lines", {"lines", "IN"}, paddedChart},
        {"import-sm", {"import-sm", "IN", "-"}, paddedSm},
    };
    // Whether a size is refused follows only from comparing the built input's size with
    // MaxChartFileBytes below, not from these numbers.
    const qsizetype sizes[] = {1000, 1000 * 1000, 70 * 1000 * 1000};
    for (const Case &command : commands) {
        for (const qsizetype size : sizes) {
            const std::string name = command.name + (" " + std::to_string(size));
            const QByteArray input = command.make(size);
            WriteBytes(path("in"), input);
            QStringList byName = command.args, piped = command.args;
            // Slot 1 of every args list is the IN placeholder, replaced by the file path for one
            // run and by "-" for the piped run.
            byName.replace(1, path("in"));
            piped.replace(1, "-");
            const ToolRun fromFile = juvtool(byName);
            const ToolRun fromPipe = juvtool(piped, BuiltTool, {}, input);
            const bool tooLarge = input.size() > MaxChartFileBytes;
            EXPECT_EQ(fromFile.exitCode, tooLarge ? 1 : 0) << name << fromFile.err.toStdString();
            EXPECT_EQ(fromPipe.exitCode, fromFile.exitCode) << name << fromPipe.err.toStdString();
            EXPECT_EQ(fromPipe.outBytes, fromFile.outBytes) << name;
            QString fileErr = fromFile.err;
            // The two runs' errors may differ only in how they name the input, so the file path is
            // replaced by "-" before comparing.
            fileErr.replace(path("in"), "-");
            EXPECT_EQ(fromPipe.err, fileErr) << name;
            // Read to the end: the last bar is there; or refused as too large.
            const QByteArray lastBar =
                QStringLiteral("#%1:").arg(std::clamp<qsizetype>(size / 1000, 2, 999), 3, 10, QChar(u'0'))
                    .toLatin1();
            if (tooLarge)
                EXPECT_TRUE(fromPipe.err.contains("larger than 4 MB")) << name << fromPipe.err.toStdString();
            else
                EXPECT_TRUE(fromPipe.outBytes.contains(lastBar)) << name;
        }
    }
}

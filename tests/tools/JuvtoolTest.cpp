#include "app/CommonModule.h"
#include "app/Cp932.h"
#include "chart/ChartFile.h"
#include "support/Fakes.h"
#include "support/Files.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

using namespace Voske;
using namespace Voske::Testing;

namespace {

const QString BuiltTool = QStringLiteral(VOSKE_BINARY_DIR "/src/juvtool");

struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun juvtool(const QStringList &args, const QString &program = BuiltTool,
                std::function<void()> childSetup = {})
{
    QProcess process;
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(program, args);
    ToolRun run;
    if (!process.waitForFinished(60000)) {
        ADD_FAILURE() << "juvtool did not finish: " << process.errorString().toStdString();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

class JuvtoolTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

    // A chart saved by the editor on 1999/11/03.
    void saveAsEditor(const QString &file, const Chart &chart)
    {
        FixedClock clock;
        NullProgress progress;
        ASSERT_TRUE(WriteChartFile(file, chart, false, clock, progress).written);
    }
};

Chart fullChart()
{
    Chart chart;
    ChartHeader &h = chart.header;
    h.SongTitle = "曲名 Title";
    h.Artist = "Artist";
    h.StepMode = 3;
    h.StepPlayer = 2;
    h.StepDifficulity = 9;
    h.isFirstVersion = true;
    h.ChartHeight = "4";
    h.ChartWidth = "8";
    h.Tempo = "128";
    h.Comment = "コメント";
    h.ProducerName = "Me";
    chart.lines = {"#001:1248", "#002/00090000", "#010:0000", "$001:8421", "$999:F000"};
    return chart;
}

} // namespace

TEST_F(JuvtoolTest, ConvertGivesBackTheEditorsBytesButTheDate)
{
    saveAsEditor(path("in.juv"), fullChart());
    const ToolRun run = juvtool({"convert", path("in.juv"), path("out.juv")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());

    QList<QByteArray> before = ReadBytes(path("in.juv")).split('\n');
    QList<QByteArray> after = ReadBytes(path("out.juv")).split('\n');
    ASSERT_EQ(before.size(), after.size());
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
    chart.lines = {"#001:1007", "#002:1248", "$003:0b00", "$004:9AC6"};
    saveAsEditor(path("in.juv"), chart);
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
    WriteBytes(path("in.juv"), "#Title x\r\n$002:1\n#010:0000\r#Comment c\n#002/8\n#000:1\n"
                               "#MSDStyle\n#001:4286\n");
    const ToolRun run = juvtool({"lines", path("in.juv")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QString("#001:1248\n#002/8\n#010:0000\n$002:1\n"));
}

TEST_F(JuvtoolTest, FailuresUseTheEditorsMessagesAndExitNonZero)
{
    saveAsEditor(path("in.juv"), fullChart());
    struct Case { QStringList args; int exitCode; const char *err; };
    const Case cases[] = {
        {{"convert", path("missing.juv"), path("out.juv")}, 1, "ファイル読み込みに失敗しました。\n"},
        {{"lines", path("missing.juv")}, 1, "ファイル読み込みに失敗しました。\n"},
        {{"lines", dir.path()}, 1, "ファイル読み込みに失敗しました。\n"},
        {{"convert", path("in.juv"), path("no/such/out.juv")}, 1, "ファイル書き込みに失敗しました\n"},
        {{"convert", path("in.juv"), dir.path()}, 1, "ファイル書き込みに失敗しました\n"},
        {{"convert", path("in.juv")}, 2, "convert [--msd] IN OUT"},
        {{"convert", "--plain", path("in.juv"), path("out.juv")}, 2, "--plain"},
        {{"lines"}, 2, "lines IN"},
        {{"shuffle"}, 2, "shuffle"},
        {{}, 2, "--help"},
    };
    for (const Case &c : cases) {
        const ToolRun run = juvtool(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
    }
    EXPECT_FALSE(QFile::exists(path("out.juv")));

    const ToolRun help = juvtool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("convert [--msd] IN OUT") && help.out.contains("lines IN"))
        << help.out.toStdString();
}

TEST_F(JuvtoolTest, AFullDiskExitsOneNamingTheFileAndKeepsIt)
{
    saveAsEditor(path("in.juv"), fullChart());
    const QByteArray old(3000, 'o');
    WriteBytes(path("out.juv"), old);
    const ToolRun run = juvtool({"convert", path("in.juv"), path("out.juv")}, BuiltTool,
                                [] { FileSizeLimit::limitThisProcess(64); });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(path("out.juv") + ": " + QString::fromLocal8Bit(std::strerror(EFBIG))))
        << run.err.toStdString();
    EXPECT_EQ(ReadBytes(path("out.juv")), old);
}

TEST_F(JuvtoolTest, UsesTheSettingsFileBesideItself)
{
    // A copy of the tool in a directory of its own, with its own memory.
    const QString program = path("juvtool");
    ASSERT_TRUE(QFile::copy(BuiltTool, program));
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

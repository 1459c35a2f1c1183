/*
 * Runs juvtool's sync command on synthetic songs saved in SongFolderTest's temporary folder and
 * checks the tab-separated readings it prints: a tempo, the time of bar 1 in milliseconds, a
 * confidence and, with --near, a fourth field. The tests go from finding the beat of a plain song,
 * through fitting a chart given with --chart to a shortened render of itself, to choosing a fit
 * near a given offset, and end with failures, each of which must print nothing on standard output.
 */
#include "audio/ChartTiming.h"
#include "audio/Mixer.h"
#include "audio/WavFile.h"
#include "chart/model/ChartDocument.h"
#include "support/Files.h"
#include "support/SongFolderTest.h"
#include "support/SynthSong.h"
#include "support/ToolRun.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// Prepends the command name so each case lists only sync's own arguments.
ToolRun sync(const QStringList &args)
{
    return RunJuvtool(QStringList{QStringLiteral("sync")} + args);
}

using SyncCommandTest = SongFolderTest;

// Each line: tempo with three decimals, offset with one, confidence with two.
const QRegularExpression LineForm(QStringLiteral("^\\d+\\.\\d{3}\\t-?\\d+\\.\\d\\t[01]\\.\\d{2}$"));

} // namespace

TEST_F(SyncCommandTest, PrintsTheReadingsBestFirstAsTabSeparatedLines)
{
    // Tempo 128.3 with bar 1 placed at 0.4 s, as the reading below checks, plus kick, snare and a
    // quieter hi-hat.
    const QString song = saveSong("song.wav", MakeSong({128.3, 0.4, 20,
                               {{Drum::Kick, {0, 4, 8, 12}}, {Drum::Snare, {4, 12}},
                                {Drum::HiHat, {2, 6, 10, 14}, 0.7}}}));
    const ToolRun run = sync({song});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    // Without --candidates three readings are printed, best first.
    ASSERT_EQ(lines.size(), 3) << run.out.toStdString();
    for (const QString &line : lines)
        EXPECT_TRUE(LineForm.match(line).hasMatch()) << line.toStdString();
    const QStringList best = lines[0].split('\t');
    EXPECT_NEAR(best[0].toDouble(), 128.3, 0.05);
    const double beatMs = 60000 / 128.3;
    // beatMs is about 467.65 ms. The reading may sit any whole number of beats from 400 ms; adding
    // ten beats keeps fmod's argument positive, and min(phase, beatMs - phase) measures to the
    // nearest beat on either side. For a reading of 867.2 ms: 867.2 - 400 + 4676.54 = 5143.74,
    // fmod gives 467.2, and the distance is 0.45 ms.
    const double phase = std::fmod(best[1].toDouble() - 400.0 + 10 * beatMs, beatMs);
    EXPECT_LT(std::min(phase, beatMs - phase), 5.0) << best[1].toStdString();

    // --candidates 1 must print exactly the first of the default three lines.
    const ToolRun one = sync({"--candidates", "1", song});
    ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
    EXPECT_EQ(one.out, lines[0] + '\n');
}

TEST_F(SyncCommandTest, FitsAChartToItsRenderedSongCutShort)
{
    // A chart rendered as a practice track (metronome and ticks, bar 1 at the
    // start), then its first 37 ms cut off: bar 1 now begins at -37 ms.
    Chart chart;
    chart.header.tempo = QStringLiteral("150");
    // Nine bars at tempo 150, odd and even bars with two step patterns; the bar number is
    // zero-padded to three digits, as in "#001".
    for (int bar = 1; bar <= 9; ++bar)
        chart.lines << QStringLiteral("#%1:%2").arg(bar, 3, 10, QLatin1Char('0'))
                           .arg(bar % 2 ? "1000200040008800" : "1020004008000102");
    SaveChartAsEditor(path("in.juv"), chart);
    const ToolRun render = RunJuvtool({"render", path("in.juv"), path("full.wav")});
    ASSERT_EQ(render.exitCode, 0) << render.err.toStdString();
    const QByteArray full = ReadBytes(path("full.wav"));
    const qint64 cut = 37 * SampleRate / 1000; // 1631 frames, 36.98 ms
    // The file has a 44-byte header and 4 bytes per frame; the cut frames are taken off the count.
    const qint64 frames = (full.size() - 44) / 4 - cut;
    // A fresh header for the shorter length, then the data without its first cut * 4 bytes.
    WriteBytes(path("cut.wav"), WavHeader(frames) + full.mid(44 + cut * 4));

    const ToolRun run = sync({path("cut.wav"), "--chart", path("in.juv")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(LineForm.match(run.out.trimmed()).hasMatch()) << run.out.toStdString();
    const QStringList fields = run.out.trimmed().split('\t');
    // The tempo comes from the chart, so it prints as exactly 150.000.
    EXPECT_EQ(fields[0], "150.000");
    // The expected offset is about -36.98 ms for the 1631 frames removed, allowed within 2 ms.
    EXPECT_NEAR(fields[1].toDouble(), -1000.0 * cut / SampleRate, 2.0);
    EXPECT_GT(fields[2].toDouble(), 0.0);
}

TEST_F(SyncCommandTest, FitsNearTheChartsOffsetAndSaysHowFarItIs)
{
    // Two bars of steps on the beats of a song whose drums start at 12 s on a
    // grid with bar 1 at 0.4 s: near 0.5 s the steps fall on silence, the
    // fit there is poor, and the better fit in the drums follows.
    SynthSong late{120, 0.4, 20, {{Drum::Kick, {0, 8}}, {Drum::Snare, {4, 12}}}};
    // The drums stay silent before 12 s, so a fit near the start has nothing to match.
    late.silenceUntil = 12.0;
    const QString song = saveSong("late.wav", MakeSong(late));
    Chart chart;
    chart.header.tempo = QStringLiteral("120");
    chart.lines << "#001:1000100010001000" << "#002:1000100010001000";
    SaveChartAsEditor(path("in.juv"), chart);
    // Like LineForm with a fourth field, the distance of the fit from --near.
    const QRegularExpression nearForm(
        QStringLiteral("^\\d+\\.\\d{3}\\t-?\\d+\\.\\d\\t[01]\\.\\d{2}\\t-?\\d+\\.\\d$"));

    const struct
    {
        const char *near;
        int lines;
    } cases[] = {{"12400", 1}, {"12620.5", 1}, {"500", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.near);
        const ToolRun run = sync({song, "--chart", path("in.juv"), "--near", c.near});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), c.lines) << run.out.toStdString();
        const double nearMs = QString::fromLatin1(c.near).toDouble();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            ASSERT_TRUE(nearForm.match(lines[i]).hasMatch()) << lines[i].toStdString();
            const QStringList fields = lines[i].split('\t');
            // The fourth field is offset minus near; the 0.11 tolerance covers both printed values
            // being rounded to one decimal.
            EXPECT_NEAR(fields[3].toDouble(), fields[1].toDouble() - nearMs, 0.11);
            // A fit in the drums is on their beats, half a second apart from 0.4 s.
            if (fields[1].toDouble() > 11900) {
                // At 120 beats a minute the beats are 500 ms apart, counted from 400 ms.
                const double phase = std::fmod(fields[1].toDouble() - 400.0, 500.0);
                EXPECT_LT(std::min(phase, 500.0 - phase), 3.0) << lines[i].toStdString();
            }
        }
        // The first within a bar (2 s) of where the chart is now.
        EXPECT_LE(std::abs(lines[0].split('\t')[3].toDouble()), 2000.0);
        if (c.lines == 2) {
            // Near 500 the first line is the poor fit in the silence; the second lies in the drums
            // with a higher confidence.
            EXPECT_GT(lines[1].split('\t')[1].toDouble(), 11900.0);
            EXPECT_GT(lines[1].split('\t')[2].toDouble(), lines[0].split('\t')[2].toDouble());
        }
    }

    // A chart without a tempo says it needs one.
    Chart noTempo = chart;
    // The same chart with its tempo cleared must fail with exit 1 and a message that the chart has
    // no tempo.
    noTempo.header.tempo.clear();
    SaveChartAsEditor(path("notempo.juv"), noTempo);
    const ToolRun run = sync({song, "--chart", path("notempo.juv"), "--near", "0"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("譜面にテンポがないため"))) << run.err.toStdString();
}

TEST_F(SyncCommandTest, FailuresSayWhyAndPrintNothing)
{
    const QString silent = saveSong("silent.wav", MakeSilence(15));
    const QString noise = saveSong("noise.wav", MakeNoise(15, 0.3));
    const QString drums = saveSong("drums.wav", MakeSong({100, 0, 12, {{Drum::Kick, {0, 4, 8, 12}}, {Drum::Snare, {4, 12}}}}));
    WriteBytes(path("not.wav"), "not a song");
    Chart empty;
    empty.header.tempo = "120";
    SaveChartAsEditor(path("empty.juv"), empty);
    Chart noTempo;
    noTempo.lines << "#001:1000";
    SaveChartAsEditor(path("notempo.juv"), noTempo);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    // A FIFO made with mkfifo gives a path that exists but is not a regular file.
    ASSERT_EQ(::mkfifo(path("fifo").toLocal8Bit().constData(), 0600), 0);

    const struct
    {
        QStringList args;
        int exitCode;
        QString errStart; // empty: only the exit code and silence on stdout count
    } cases[] = {
        {{silent}, 1, "juvtool: " + silent + ": 拍が見つかりません: "},
        {{noise}, 1, "juvtool: " + noise + ": 拍が見つかりません: "},
        {{path("not.wav")}, 1, "juvtool: " + path("not.wav") + ": "},
        {{path("missing.wav")}, 1, "juvtool: " + path("missing.wav") + ": 音声ファイル「" + path("missing.wav") + "」が見つかりません。"},
        // What the path is, when it is no file.
        {{path("folder")}, 1, "juvtool: " + path("folder") + ": 音声ファイル「" + path("folder") + "」はフォルダです。"},
        {{path("fifo")}, 1, "juvtool: " + path("fifo") + ": 音声ファイル「" + path("fifo") + "」は通常のファイルではありません"},
        {{"/dev/zero"}, 1, "juvtool: /dev/zero: 音声ファイル「/dev/zero」は通常のファイルではありません"},
        {{drums, "--chart", path("empty.juv")}, 1, "juvtool: " + path("empty.juv") + ": "},
        {{drums, "--chart", path("notempo.juv")}, 1, "juvtool: " + path("notempo.juv") + ": "},
        {{silent, "--chart", path("notempo.juv")}, 1, "juvtool: " + path("notempo.juv") + ": "},
        {{drums, "--candidates", "0"}, 2, ""},
        {{drums, "--candidates", "two"}, 2, ""},
        {{drums, "--candidates", "2", "--chart", path("empty.juv")}, 2, ""},
        {{drums, "--near", "100"}, 2, ""},
        {{drums, "--chart", path("empty.juv"), "--near", "soon"}, 2, ""},
        {{}, 2, ""},
        {{drums, drums}, 2, ""},
    };
    // Usage errors exit 2: --candidates of 0 or not a number, --candidates together with --chart,
    // --near without --chart or not a number, no song, and two songs. Their empty errStart makes
    // startsWith always true.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun run = sync(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
        EXPECT_TRUE(run.err.startsWith(c.errStart)) << run.err.toStdString();
        if (c.exitCode == 1) {
            // Each exit-1 failure is a single line on standard error.
            EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        }
    }
}

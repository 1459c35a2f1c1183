#include "audio/ChartTiming.h"
#include "audio/Mixer.h"
#include "audio/WavFile.h"
#include "formats/juv/ChartFile.h"
#include "support/ToolRun.h"
#include "support/Fakes.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Voske;
using namespace Voske::Testing;

namespace {

ToolRun render(const QStringList &args)
{
    return RunJuvtool(QStringList{QStringLiteral("render")} + args);
}

class RenderCommandTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

    void saveChart(const QString &tempo, const QStringList &lines)
    {
        Chart chart;
        chart.header.tempo = tempo;
        chart.lines = lines;
        SaveChartAsEditor(path("in.juv"), chart);
    }

    // A silent song, as a WAV file.
    void saveSong(qint64 frames)
    {
        const auto pcm = std::make_shared<Pcm>(QList<qint16>(frames * ChannelCount, 0));
        ASSERT_TRUE(WriteWavFile(path("song.wav"), Mixer(pcm, {}, {}), 0, frames));
    }

    // The frames of the written WAV at which a sound starts, and its length.
    std::pair<QList<qint64>, qint64> onsetsOf(const QString &wav) const
    {
        const QByteArray bytes = ReadBytes(wav);
        EXPECT_GE(bytes.size(), 44);
        const qint64 frames = (bytes.size() - 44) / 4;
        QList<qint64> found;
        for (qint64 f = 0; f < frames; ++f) {
            if (qFromLittleEndian<quint32>(bytes.constData() + 44 + f * 4) != 0) {
                found << f;
                f += Mixer::longestClickFrames() - 1;
            }
        }
        return {found, frames};
    }
};

// What the dynamic loader says it loaded for one run of a program, and the run.
std::pair<QString, ToolRun> loadedFor(const QString &program, const QStringList &args)
{
    QTemporaryDir log;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    environment.insert(QStringLiteral("LD_DEBUG_OUTPUT"), log.filePath(QStringLiteral("ld")));
    ToolRunOptions options;
    options.environment = environment;
    const ToolRun run = RunProgram(program, args, options);
    QString loaded;
    for (const QString &name : QDir(log.path()).entryList(QDir::Files))
        loaded += QString::fromUtf8(ReadBytes(log.filePath(name)));
    return {loaded, run};
}

} // namespace

TEST_F(RenderCommandTest, TicksLandOnTheirRowsFromTheStartOfTheSong)
{
    // 300 beats per minute: a row is 2205 frames; bar 1 is 250 ms before the
    // song starts, so its rows 0 to 4 are left out.
    saveChart("300", {"#001:1111111111111111", "#003:1000"});
    saveSong(44100);
    const ToolRun run = render({path("in.juv"), path("out.wav"), "--music", path("song.wav"),
                            "--offset", "-250"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto [onsets, frames] = onsetsOf(path("out.wav"));
    QList<qint64> expected;
    for (qint64 row : {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 32})
        expected << row * 2205 - 11025;
    EXPECT_EQ(onsets, expected);
    EXPECT_EQ(frames, 48 * 2205 - 11025); // the end of bar 3, after the song's end

    // Without ticks only the (silent) song is left.
    ASSERT_EQ(render({"--no-ticks", path("in.juv"), path("quiet.wav"), "--music",
                      path("song.wav")}).exitCode, 0);
    const auto [none, length] = onsetsOf(path("quiet.wav"));
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(length, 48 * 2205);
}

// Slowed down, every tick is at its row's time divided by the rate, to the
// sample (ticks are mixed in after the song is stretched), and the silent
// song stays silent; at rate 1 the track is the one made without --rate.
TEST_F(RenderCommandTest, AtASlowerRateEveryTickIsAtItsRowsTimeDividedByTheRate)
{
    saveChart("137.5", {"#001:1010101010101010", "#002:1111", "#004:0001", "#006:1"});
    saveSong(3 * 44100 + 7);
    const QStringList song = {"--music", path("song.wav"), "--offset", "-120"};
    const ToolRun run = render(QStringList{path("in.juv"), path("slow.wav"), "--rate", "0.75"} + song);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto [onsets, frames] = onsetsOf(path("slow.wav"));
    QList<qint64> rows;
    for (qint64 row = 2; row < 16; row += 2) // row 0 of bar 1 is before the song
        rows << row;
    rows << 16 << 20 << 24 << 28 << 60 << 80; // a line of four is a row in four
    ASSERT_EQ(onsets.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const double seconds = -0.120 + double(rows[i]) * 15.0 / 137.5;
        EXPECT_NEAR(double(onsets[i]), std::round(seconds / 0.75 * 44100), 3.0) << rows[i];
    }
    // To the end of bar 6, the song's end being earlier.
    EXPECT_NEAR(double(frames), (-0.120 + 96 * 15.0 / 137.5) / 0.75 * 44100, 1.0);

    ASSERT_EQ(render(QStringList{path("in.juv"), path("as-is.wav")} + song).exitCode, 0);
    ASSERT_EQ(render(QStringList{path("in.juv"), path("rate1.wav"), "--rate", "1"} + song).exitCode, 0);
    EXPECT_EQ(ReadBytes(path("rate1.wav")), ReadBytes(path("as-is.wav")));
}

TEST_F(RenderCommandTest, WithoutASongTheMetronomeStartsAtBar1)
{
    saveChart("137.5", {"#002:0100"});
    ASSERT_EQ(render({path("in.juv"), path("out.wav")}).exitCode, 0);
    const auto [onsets, frames] = onsetsOf(path("out.wav"));
    const ChartTiming timing(137.5, 0);
    QList<qint64> beats;
    for (qint64 row = 0; row < 32; row += 4)
        beats << timing.frameAt(row);
    EXPECT_EQ(onsets, beats); // the step on row 4 of bar 2 sounds with its beat
    EXPECT_EQ(frames, timing.frameAt(32));
}

TEST_F(RenderCommandTest, FailuresSayWhyAndWriteNothing)
{
    saveChart("120", {"#001:1"});
    WriteBytes(path("bad.ogg"), QByteArray(3000, 'x'));
    struct Case { QStringList args; int exitCode; QString err; };
    const Case cases[] = {
        {{path("in.juv")}, 2, "render IN OUT.wav"},
        {{path("in.juv"), path("out.wav"), "--offset", "10"}, 2, "--offset needs --music"},
        {{path("in.juv"), path("out.wav"), "--music", path("bad.ogg"), "--offset", "1.5"}, 2,
         "whole milliseconds"},
        {{path("in.juv"), path("out.wav"), "--music"}, 2, "--music needs a value"},
        {{path("in.juv"), path("out.wav"), "--loud"}, 2, "--loud"},
        {{path("in.juv"), path("out.wav"), "--rate", "0.49"}, 2, "--rate takes a number from 0.5 to 1, not 0.49"},
        {{path("in.juv"), path("out.wav"), "--rate", "1.01"}, 2, "not 1.01"},
        {{path("in.juv"), path("out.wav"), "--rate", "slow"}, 2, "not slow"},
        {{path("in.juv"), path("out.wav"), "--rate", "nan"}, 2, "not nan"},
        {{path("in.juv"), path("out.wav"), "--music", path("bad.ogg")}, 1, path("bad.ogg")},
        {{path("missing.juv"), path("out.wav")}, 1, "ファイル読み込みに失敗しました。"},
        {{path("in.juv"), path("no/dir/out.wav")}, 1, path("no/dir/out.wav")},
    };
    for (const Case &c : cases) {
        const ToolRun run = render(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
    }
    saveChart("0", {"#001:1"});
    const ToolRun run = render({path("in.juv"), path("out.wav")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(u"テンポ")) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.wav")));
}

// "-" is standard output; an output that cannot take the whole track (a full
// disk, a full standard output, a FIFO) fails the command, names the path
// once and leaves the old file as it was.
TEST_F(RenderCommandTest, OutputsThatCannotTakeTheTrackFailAndKeepTheOldFile)
{
    saveChart("120", {"#001:1", "#004:1"});
    ASSERT_EQ(render({path("in.juv"), path("file.wav")}).exitCode, 0);
    const ToolRun piped = render({path("in.juv"), "-"});
    EXPECT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    EXPECT_EQ(piped.outBytes, ReadBytes(path("file.wav")));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("-")));

    ToolRunOptions fullOutput;
    fullOutput.childSetup = [] {
        const int fd = ::open("/dev/full", O_WRONLY);
        if (fd >= 0)
            ::dup2(fd, STDOUT_FILENO);
    };
    const ToolRun full = RunJuvtool({"render", path("in.juv"), "-"}, fullOutput);
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_TRUE(full.err.contains("standard output")) << full.err.toStdString();

    // A disk that fills up after 16 KB: the write fails with EFBIG where a
    // full disk gives ENOSPC.
    WriteBytes(path("old.wav"), "old");
    ToolRunOptions fullDisk;
    fullDisk.childSetup = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16 * 1024, 16 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };
    const ToolRun noRoom = RunJuvtool({"render", path("in.juv"), path("old.wav")}, fullDisk);
    EXPECT_EQ(noRoom.exitCode, 1);
    EXPECT_EQ(noRoom.err.count(path("old.wav")), 1) << noRoom.err.toStdString();
    EXPECT_EQ(ReadBytes(path("old.wav")), QByteArray("old"));

    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    const ToolRun fifo = render({path("in.juv"), path("fifo")});
    EXPECT_EQ(fifo.exitCode, 1);
    EXPECT_EQ(fifo.err.count(path("fifo")), 1) << fifo.err.toStdString();
    struct stat status{};
    ASSERT_EQ(::stat(QFile::encodeName(path("fifo")).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// The system's decoders and Qt Multimedia cost every start dearly: only a
// command that decodes a song loads the decoders, through the media plugin,
// and none needs the sound device's Qt Multimedia.
TEST_F(RenderCommandTest, OnlyACommandWithASongLoadsTheDecoders)
{
    saveChart("120", {"#001:1000"});
    saveSong(4410);
    struct Case { QStringList args; bool decoders; };
    const Case cases[] = {
        {{"lines", path("in.juv")}, false},
        {{"stats", path("in.juv")}, false},
        {{"render", path("in.juv"), path("ticks.wav")}, false},
        {{"render", path("in.juv"), path("song.wav.out"), "--music", path("song.wav")}, true},
    };
    for (const Case &c : cases) {
        const auto [loaded, run] = loadedFor(BuiltJuvtool(), c.args);
        ASSERT_EQ(run.exitCode, 0) << c.args.join(' ').toStdString() << run.err.toStdString();
        ASSERT_TRUE(loaded.contains(u"libQt6Core")) << "the loader said nothing";
        EXPECT_EQ(loaded.contains(u"libgstreamer-1.0"), c.decoders)
            << c.args.join(' ').toStdString();
        EXPECT_EQ(loaded.contains(u"libvoske-media"), c.decoders) << c.args.join(' ').toStdString();
        EXPECT_FALSE(loaded.contains(u"libQt6Multimedia")) << c.args.join(' ').toStdString();
    }
}

// A copy of the program without the plugin still does all but decoding, and
// says what is missing when asked for a song.
TEST_F(RenderCommandTest, WithoutThePluginOnlyDecodingFails)
{
    saveChart("120", {"#001:1000"});
    saveSong(4410);
    const QString program = path("bin/juvtool");
    ASSERT_TRUE(QDir().mkpath(path("bin")));
    ASSERT_TRUE(QFile::copy(BuiltJuvtool(), program));
    const ToolRun lines = RunProgram(program, {"lines", path("in.juv")});
    EXPECT_EQ(lines.exitCode, 0) << lines.err.toStdString();
    EXPECT_EQ(lines.out, QStringLiteral("#001:1000\n"));
    const ToolRun song =
        RunProgram(program, {"render", path("in.juv"), path("out.wav"), "--music", path("song.wav")});
    EXPECT_EQ(song.exitCode, 1);
    EXPECT_TRUE(song.err.contains(u"libvoske-media.so")) << song.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.wav")));
}

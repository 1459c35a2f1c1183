/*
 * Checks ReplaceFile and the rules that every writer of the program relies on. The file ends up
 * either with the full new content or as it was, nothing is left beside it in the directory, and
 * each failure gives the path followed by the system's reason. The fixture gives each test its own
 * temporary directory and lists what it holds, so a stray temporary file shows up. While a
 * FileSizeLimit is in scope, writes past its limit fail with EFBIG, as the expected reasons show;
 * this stands in for a full disk.
 */
#include "settings/SettingsFile.h"
#include "base/FileWrite.h"
#include "base/Platform.h"
#include "audio/PracticeTrack.h"
#include "formats/juv/ChartFile.h"
#include "formats/juv/RecoveryFile.h"
#include "formats/sm/SmExport.h"
#include "skin/SkinDefinition.h"
#include "settings/ArtistTempoMemory.h"
#include "settings/SettingsImport.h"
#include "support/Fakes.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sys/stat.h>

using namespace Voske;
using namespace Voske::Testing;

namespace {

class FileWriteTest : public ::testing::Test
{
protected:
    // Each test gets a fresh directory, removed when the fixture is destroyed.
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
    QStringList entries() const
    {
        // QDir::System is included so that a fifo or a link to itself left in the directory is
        // listed too.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    }
};

QString reasonOf(int error)
{
    // This is the C library's text for an errno value, which the expected reasons end with.
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

TEST_F(FileWriteTest, ReplacesTheWholeFileAndLeavesNothingBeside)
{
    WriteBytes(path("a.txt"), "a much longer old text");
    const Result<void> result = ReplaceFile(path("a.txt"), "new");
    ASSERT_TRUE(result) << result.reason().toStdString();
    EXPECT_EQ(ReadBytes(path("a.txt")), QByteArray("new"));
    // Empty content still makes a regular file.
    ASSERT_TRUE(ReplaceFile(path("b.txt"), QByteArray()));
    EXPECT_TRUE(QFileInfo(path("b.txt")).isFile());
    EXPECT_EQ(entries(), QStringList({"a.txt", "b.txt"}));
}

TEST_F(FileWriteTest, RefusesWhatIsNoRegularFileAndLeavesItAsItWas)
{
    // The test sets up a fifo, a link that points to itself and a directory. /dev/full, added
    // below, is a device.
    ASSERT_EQ(mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path("loop"), path("loop")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("directory"));
    const struct
    {
        QString path;
        QString reason;
    } cases[] = {
        {path("fifo"), "Not a regular file"},
        {QStringLiteral("/dev/full"), "Not a regular file"},
        {path("loop"), reasonOf(ELOOP)},
        {path("directory"), reasonOf(EISDIR)},
    };
    for (const auto &c : cases) {
        const Result<void> result = ReplaceFile(c.path, "bytes");
        EXPECT_FALSE(result) << c.path.toStdString();
        EXPECT_EQ(result.reason(), c.path + ": " + c.reason);
    }
    EXPECT_EQ(QFileInfo(path("fifo")).isFile(), false);
    EXPECT_TRUE(QFileInfo(path("loop")).isSymLink());
    EXPECT_TRUE(QFileInfo(path("directory")).isDir());
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());
    // Only the three set-up entries remain, so no failed attempt left a file behind.
    EXPECT_EQ(entries(), QStringList({"directory", "fifo", "loop"}));
}

// A disk that fills up, early or in the last buffered write, never leaves a
// cut file nor an unreported failure.
TEST_F(FileWriteTest, AFullDiskFailsWithItsReasonAndKeepsTheOldFile)
{
    const QByteArray old(300, 'o');
    const struct
    {
        qint64 limit;
        qsizetype size;
    } cases[] = {{0, 100}, {4096, 10000}, {4096, 16384}, {4096, 20000}};
    for (const auto &c : cases) {
        WriteBytes(path("chart.juv"), old);
        Result<void> result;
        {
            // The limit lasts only for this block, so the reads and listings below are not
            // limited.
            FileSizeLimit full(c.limit);
            result = ReplaceFile(path("chart.juv"), QByteArray(c.size, 'n'));
        }
        EXPECT_EQ(result.reason(), path("chart.juv") + ": " + reasonOf(EFBIG)) << c.size;
        EXPECT_EQ(ReadBytes(path("chart.juv")), old) << c.size;
        // A single entry shows that no temporary file survived the failure.
        EXPECT_EQ(entries(), QStringList{"chart.juv"}) << c.size;
    }
}

// Every writer of the program goes through the one replacement: each one
// fails on a full disk, names its file and leaves it byte for byte.
TEST_F(FileWriteTest, EveryWriterFailsLoudlyOnAFullDisk)
{
    Chart chart;
    chart.header.songTitle = "Song";
    // The 200 bar lines make the written chart run past the 1024-byte limit used below.
    for (int bar = 1; bar <= 200; ++bar)
        chart.lines << QStringLiteral("#%1:1248").arg(bar, 3, 10, QChar(u'0'));
    FixedClock clock;
    NullProgress progress;
    ASSERT_TRUE(QDir(dir.path()).mkdir("skin"));
    // Four of the writers share this settings file.
    const QString settings = SettingsFilePath(dir.path());
    const QString skin = SkinDefinitionPath(path("skin"));

    const struct
    {
        const char *writer;
        QString file;
        std::function<Result<void>()> write;
    } cases[] = {
        {"chart", path("chart.juv"),
         [&] { return WriteChartFile(path("chart.juv"), chart, false, clock, progress); }},
        {"StepMania export", path("chart.sm"),
         [&] {
             Chart timed = chart;
             timed.header.tempo = QStringLiteral("150");
             const Result<SmExport> written = ExportSmFile(path("chart.sm"), timed);
             // Under its first line, the path and the system's reason.
             if (written)
                 return Result<void>();
             // Everything from the second CRLF-separated line on is kept, so it can be compared in
             // the same path-and-reason form as the other writers.
             return Result<void>(Failed{written.reason().section(QStringLiteral("\r\n"), 1)});
         }},
        {"recovery", path("recovery.juv"),
         [&] { return WriteRecoveryFile(path("recovery.juv"), chart, "x.juv", clock); }},
        {"settings", settings,
         [&] { return WriteSetting(settings, "StartUp", "UserName", "Kei"); }},
        {"memory", settings,
         [&] { return RegisterArtistTempo(settings, "Song", "Artist", "150"); }},
        {"seeding", settings, [&] { return SeedArtistTempoMemory(settings); }},
        {"import", settings,
         [&] { return ImportRows(settings, {{"SONG", "Artist", "150", "AT"}}); }},
        {"practice track", path("track.wav"),
         [&] {
             Chart timed = chart;
             timed.header.tempo = QStringLiteral("150");
             ScriptedSongStream song;
             // A scripted song of 100000 frames gives the practice track sound to mix.
             song.length = 100000;
             return WritePracticeTrack(path("track.wav"), timed, &song, 0, true, {});
         }},
        {"skin", skin, [&] {
             SkinDefinition definition;
             definition.TITLE = "Title";
             return WriteSkinDefinition(path("skin"), definition);
         }},
    };
    // Old files larger than the limit: whatever is written in their place is too.
    const QByteArray old = "[Old]\r\n" + QByteArray(2000, 'o') + "=1\r\n";
    for (const auto &c : cases) {
        WriteBytes(c.file, old);
        Result<void> result;
        {
            FileSizeLimit full(1024);
            result = c.write();
        }
        EXPECT_EQ(result.reason(), c.file + ": " + reasonOf(EFBIG)) << c.writer;
        // Byte-for-byte equality shows that no writer cut short or partly overwrote the file
        // before failing.
        EXPECT_EQ(ReadBytes(c.file), old) << c.writer;
    }
}

/*
 * Tests the settings file layer: ReadSetting, WriteSetting and WriteSettings over an INI-style
 * file stored in code page 932 with CRLF lines, ProfileFile parsing, and typed Settings
 * declarations. Sections and keys are found regardless of letter case. A write replaces its key in
 * place or appends it after the last entry of its section. It refuses anything that would not read
 * back, replaces the whole file only when something changes, and waits on a lock file. It leaves a
 * path alone that cannot be read as a regular file. Each test uses the fixture's settings path
 * inside its temporary directory.
 */
#include "settings/SettingsFile.h"
#include "base/Cp932.h"
#include "settings/ProfileFile.h"
#include "settings/SettingsKeys.h"
#include "support/Files.h"
#include "support/ProgramDirectory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Voske;
using namespace Voske::Testing;

using SettingsTest = ProgramDirectoryTest;

TEST_F(SettingsTest, MissingFileSectionKeyAndEmptyValueAllReadEmpty)
{
    // With no file at all, every read comes back empty.
    EXPECT_EQ(ReadSetting(settings, "StartUp", "Skin"), QString());
    WriteBytes(settings, "[StartUp]\r\nEmpty=\r\nSkin=Blue\r\n");
    EXPECT_EQ(ReadSetting(settings, "StartUp", "Empty"), QString());
    EXPECT_EQ(ReadSetting(settings, "StartUp", "Missing"), QString());
    EXPECT_EQ(ReadSetting(settings, "Other", "Skin"), QString());
    // Section and key are both matched regardless of case.
    EXPECT_EQ(ReadSetting(settings, "startup", "SKIN"), QStringLiteral("Blue"));
}

TEST_F(SettingsTest, WritingCreatesReplacesInPlaceAndAppendsAtTheEndOfItsSection)
{
    ASSERT_TRUE(WriteSetting(settings, "Artist", "A", "1"));
    ASSERT_TRUE(WriteSetting(settings, "Tempo", "A", "120"));
    ASSERT_TRUE(WriteSetting(settings, "Artist", "B", "2"));
    // "a" matches the existing A, so the entry is replaced in place with the new key spelling,
    // while the section header keeps its own; B sits before [Tempo] at the end of Artist.
    ASSERT_TRUE(WriteSetting(settings, "ARTIST", "a", "3"));
    EXPECT_EQ(ReadBytes(settings), QByteArray("[Artist]\r\na=3\r\nB=2\r\n[Tempo]\r\nA=120\r\n"));
    // An empty value still writes the key, with nothing after "=".
    ASSERT_TRUE(WriteSetting(settings, "Artist", "Empty", ""));
    EXPECT_EQ(ReadSetting(settings, "Artist", "Empty"), QString());
    EXPECT_TRUE(ProfileFile::load(settings).keys("Artist").contains("Empty"));
}

TEST_F(SettingsTest, ReadsFilesOfOtherToolsConventions)
{
    // LF line ends, blanks around names and values, comment lines and no final line end.
    WriteBytes(settings, "; comment=not a key\n[ Tempo ]\n  Key One  =  140  \n;X=1\nLast=9");
    EXPECT_EQ(ReadSetting(settings, "Tempo", "key one"), QStringLiteral("140"));
    EXPECT_EQ(ReadSetting(settings, "Tempo", "X"), QString());
    EXPECT_EQ(ReadSetting(settings, "Tempo", "Last"), QStringLiteral("9"));
    EXPECT_EQ(ReadSetting(settings, "Tempo", "; comment"), QString());
    // Writing keeps comments and appends after the last entry of the section.
    ASSERT_TRUE(WriteSetting(settings, "tempo", "New", "1"));
    // The rewrite turns every line end into CR LF but keeps each line's spacing.
    EXPECT_EQ(ReadBytes(settings),
              QByteArray("; comment=not a key\r\n[ Tempo ]\r\n  Key One  =  140  \r\n;X=1\r\n"
                         "Last=9\r\nNew=1\r\n"));
}

TEST_F(SettingsTest, KeepsWholeValuesWithoutTrailingBlanks)
{
    // 200 non-ASCII characters survive whole; trailing blanks are trimmed on read.
    const QString longValue = QString(200, u'あ');
    ASSERT_TRUE(WriteSetting(settings, "Application", "QUIV", longValue));
    EXPECT_EQ(ReadSetting(settings, "Application", "QUIV"), longValue);
    WriteBytes(settings, "[S]\r\nK=value   \r\n");
    EXPECT_EQ(ReadSetting(settings, "S", "K"), QStringLiteral("value"));
}

TEST_F(SettingsTest, AFileWithAByteOrderMarkIsReadAsItsMarkSaysAndWrittenInTheCodePage)
{
    WriteBytes(settings, "\xef\xbb\xbf[Artist]\r\n" + QString::fromUtf8("曲=作曲者\r\n").toUtf8());
    EXPECT_EQ(ReadSetting(settings, "Artist", "曲"), QString::fromUtf8("作曲者"));
    ASSERT_TRUE(WriteSetting(settings, "Tempo", "曲", "120"));
    // After a write the whole file is in code page 932, without the mark.
    EXPECT_EQ(ReadBytes(settings), ToCp932("[Artist]\r\n曲=作曲者\r\n[Tempo]\r\n曲=120\r\n"));
}

TEST_F(SettingsTest, TextIsStoredInCodePage932)
{
    ASSERT_TRUE(WriteSetting(settings, "Artist", "曲名", "作曲者"));
    EXPECT_EQ(ReadBytes(settings), QByteArray("[Artist]\r\n") + ToCp932("曲名=作曲者") + "\r\n");
    EXPECT_EQ(ReadSetting(settings, "Artist", "曲名"), QStringLiteral("作曲者"));
}

TEST_F(SettingsTest, RefusesWritesThatCouldNotBeReadBack)
{
    ASSERT_TRUE(WriteSetting(settings, "Artist", "SAFE", "1"));
    const QByteArray before = ReadBytes(settings);
    // These are a line break in any part, "]" or a ✓ in a section, a key holding "=" or starting
    // with "[" or ";", a ✓ value, and a lone high surrogate.
    const SettingEntry refused[] = {
        {"Artist", "A\nB", "1"}, {"Artist", "A", "1\r\n[Tempo]"}, {"Art]ist", "A", "1"},
        {"Art\rist", "A", "1"}, {"Artist", "A=B", "1"}, {"Artist", "[A", "1"},
        {"Artist", ";A", "1"}, {"Artist", "A", "✓"}, {"Artist", QString("A") + QChar(0xD800), "x"},
        {"Tempo✓", "A", "1"},
    };
    for (const auto &e : refused) {
        EXPECT_FALSE(WriteSetting(settings, e.section, e.key, e.value)) << e.key.toStdString();
        EXPECT_EQ(ReadBytes(settings), before);
    }
}

TEST_F(SettingsTest, BatchWritesOnceAndSkipsOnlyWhatCannotBeStored)
{
    const QList<SettingEntry> entries{
        {"Artist", "ONE", "a"}, {"Artist", "BAD=KEY", "b"}, {"Tempo", "ONE", "150"}};
    // One bad entry makes the batch report false, yet the other two are stored, and BAD=KEY is not
    // split at its "=".
    EXPECT_FALSE(WriteSettings(settings, entries));
    EXPECT_EQ(ReadSetting(settings, "Artist", "ONE"), QStringLiteral("a"));
    EXPECT_EQ(ReadSetting(settings, "Tempo", "ONE"), QStringLiteral("150"));
    EXPECT_EQ(ReadSetting(settings, "Artist", "BAD"), QString());
}

TEST_F(SettingsTest, ReplacesTheFileWholeAndReportsAFailedWrite)
{
    ASSERT_TRUE(WriteSetting(settings, "S", "K", "1"));
    ASSERT_TRUE(WriteSetting(settings, "S", "K", "2"));
    // No temporary or lock file is left beside the settings after writing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"VOSKE.INI"});
    EXPECT_FALSE(WriteSetting(JoinPath(dir.path(), "missing/VOSKE.INI"), "S", "K", "1"));

    // A value the file holds already leaves it alone: the same file, not a
    // copy put in its place.
    const auto fileId = [this] {
        struct stat info{};
        return ::stat(QFile::encodeName(settings).constData(), &info) == 0 ? info.st_ino : 0;
    };
    const auto before = fileId();
    // K already holds 2, so the file is untouched; writing 3 puts a new file in place.
    ASSERT_TRUE(WriteSettings(settings, {{"S", "K", "2"}}));
    EXPECT_EQ(fileId(), before);
    ASSERT_TRUE(WriteSettings(settings, {{"S", "K", "3"}}));
    EXPECT_NE(fileId(), before);
}

TEST_F(SettingsTest, AFileThatCannotBeReadIsNeverWrittenOverNorWaitedOn)
{
    // A pipe would block the open, a device would never end, a sparse giant
    // would fill the memory: each reads as empty at once, and writing to it
    // fails with the reason instead of putting a regular file in its place.
    const QString fifo = path("fifo.ini");
    // A FIFO, a link to /dev/zero, a sparse 1 GiB file and a directory, all under .ini names.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = path("zero.ini");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    const QString huge = path("huge.ini");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(1LL << 30));
    }
    const QString folder = path("folder.ini");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    for (const QString &file : {fifo, zero, huge, folder}) {
        EXPECT_EQ(ReadSetting(file, "S", "K"), QString()) << file.toStdString();
        const Result<ProfileFile> read = ProfileFile::read(file);
        EXPECT_TRUE(read.isFailed()) << file.toStdString();
        EXPECT_TRUE(read.reason().contains(file)) << read.reason().toStdString();
        const Result<void> written = WriteSetting(file, "S", "K", "1");
        EXPECT_FALSE(written) << file.toStdString();
        // The write reason holds the read reason and ends with "; left as it is".
        EXPECT_TRUE(written.reason().contains(read.reason())) << written.reason().toStdString();
        EXPECT_TRUE(written.reason().endsWith("; left as it is")) << written.reason().toStdString();
    }
    // Afterwards each path is still what it was.
    EXPECT_FALSE(QFileInfo(fifo).isFile());
    EXPECT_EQ(QFileInfo(zero).symLinkTarget(), QString("/dev/zero"));
    EXPECT_EQ(QFileInfo(huge).size(), 1LL << 30);
    EXPECT_TRUE(ProfileFile::read(path("absent.ini"))); // absent is empty, and may be made
}

TEST_F(SettingsTest, ALockThatCannotBeHadFailsTheWriteWithinSeconds)
{
    WriteBytes(settings, "[S]\r\nK=0\r\n");
    // Holding the lock on "<settings>.lock" makes WriteSetting fail within ten seconds and leaves
    // K at 0.
    QLockFile held(settings + ".lock");
    ASSERT_TRUE(held.tryLock(0));
    QElapsedTimer timer;
    timer.start();
    const Result<void> written = WriteSetting(settings, "S", "K", "1");
    EXPECT_FALSE(written);
    EXPECT_TRUE(written.reason().contains("Locked by another program")) << written.reason().toStdString();
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_EQ(ReadSetting(settings, "S", "K"), QString("0"));
    // The next write, once the lock is free, goes through.
    held.unlock();
    EXPECT_TRUE(WriteSetting(settings, "S", "K", "1"));
    EXPECT_EQ(ReadSetting(settings, "S", "K"), QString("1"));

    // A directory where the lock file belongs fails as soon.
    const QString other = path("other.ini");
    // A directory at the lock path fails just as fast, and the settings file is not created.
    ASSERT_TRUE(QDir(dir.path()).mkdir("other.ini.lock"));
    timer.restart();
    EXPECT_FALSE(WriteSetting(other, "S", "K", "1"));
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_FALSE(QFileInfo::exists(other));
}

TEST_F(SettingsTest, DeclaredSettingsKeepTheirTypeThroughTheFile)
{
    // A window edge: nothing stored reads as nothing, a stored edge as its number.
    EXPECT_EQ(Settings::WindowLeft.read(settings), std::nullopt);
    // entry(std::nullopt) writes an empty value that reads back as nullopt; the lines follow the
    // batch order.
    ASSERT_TRUE(WriteSettings(settings, {Settings::WindowLeft.entry(-1234.5),
                                     Settings::WindowTop.entry(std::nullopt),
                                     Settings::Skin.entry("Blue")}));
    EXPECT_EQ(Settings::WindowLeft.read(settings), std::optional<double>(-1234.5));
    EXPECT_EQ(Settings::WindowTop.read(settings), std::nullopt);
    EXPECT_EQ(ReadBytes(settings), QByteArray("[StartUp]\r\nLeft=-1234.5\r\nTop=\r\nSkin=Blue\r\n"));

    // A key written by an older program in other letter case is the same key.
    WriteBytes(settings, "[STARTUP]\r\nSKIN=Old\r\n");
    EXPECT_EQ(Settings::Skin.read(settings), QStringLiteral("Old"));
    // The write replaces the old upper-case key instead of adding a second one.
    ASSERT_TRUE(Settings::Skin.write(settings, "New"));
    EXPECT_EQ(Settings::Skin.read(settings), QStringLiteral("New"));
    EXPECT_EQ(ProfileFile::load(settings).keys("StartUp").size(), 1);

    // Artist and Tempo take the title as the key, and their reads fold its case.
    ASSERT_TRUE(WriteSettings(settings, {Settings::Artist.entry("SONG", "Someone")}));
    EXPECT_EQ(Settings::Artist.read(settings, "song"), QStringLiteral("Someone"));
    EXPECT_EQ(Settings::Tempo.read(settings, "SONG"), QString());
}

// Two programs updating the file at once, as two editors or an editor and the
// import do: neither undoes the other's updates.
TEST_F(SettingsTest, TwoProcessesWritingAtOnceKeepEveryUpdate)
{
    // Parent and forked child each write 300 keys to their own section; every key must end in the
    // file, so no read, modify and write step loses the other's update.
    constexpr int Writes = 300;
    const auto writeAll = [this](const char *section) {
        int failed = 0;
        for (int i = 0; i < Writes; ++i)
            if (!WriteSetting(settings, section, QString::number(i), QString::number(i * 7)))
                ++failed;
        return failed;
    };
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
        _exit(writeAll("Child") == 0 ? 0 : 1);
    const int failedHere = writeAll("Parent");
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(failedHere, 0);

    const ProfileFile profile = ProfileFile::load(settings);
    for (const char *section : {"Parent", "Child"}) {
        EXPECT_EQ(profile.keys(section).size(), Writes) << section;
        for (int i = 0; i < Writes; ++i)
            EXPECT_EQ(profile.value(section, QString::number(i)), QString::number(i * 7));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"VOSKE.INI"});
}

TEST(PathHelpersTest, JoinPathTestsOnlyTheLastCharacter)
{
    // A "/" is added only when the directory does not already end in one, so an empty directory
    // gives "/VOSKE.INI".
    EXPECT_EQ(JoinPath("/opt/voske", "VOSKE.INI"), QStringLiteral("/opt/voske/VOSKE.INI"));
    EXPECT_EQ(JoinPath("/opt/voske/", "VOSKE.INI"), QStringLiteral("/opt/voske/VOSKE.INI"));
    EXPECT_EQ(JoinPath("", "VOSKE.INI"), QStringLiteral("/VOSKE.INI"));
}

TEST(PathHelpersTest, CutAtNulAndFileExists)
{
    // Only the text before the first NUL is kept.
    EXPECT_EQ(CutAtNul(QString("ab") + QChar(0) + "cd"), QStringLiteral("ab"));
    EXPECT_EQ(CutAtNul("abc"), QStringLiteral("abc"));
    QTemporaryDir dir;
    const QString path = JoinPath(dir.path(), "x.txt");
    EXPECT_FALSE(FileExists(path));
    // A directory and an empty path are not files.
    EXPECT_FALSE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(""));
    WriteBytes(path, "x");
    EXPECT_TRUE(FileExists(path));
    EXPECT_TRUE(QFile::remove(path)); // not held open
}

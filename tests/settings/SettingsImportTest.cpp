/*
 * Tests importing another settings file and writing chosen rows into the program's own.
 * ReadImportFile scans the exact-case [Artist] and [Tempo] sections of a code page 932 file, or of
 * a UTF-8 file with a byte order mark. It merges entries into one ImportRow per upper-cased title,
 * with the choice "AT". ImportRows then writes the artist, the tempo, both or neither for each
 * row, as its choice says, and skips titles that cannot be keys.
 */
#include "settings/SettingsFile.h"
#include "base/Cp932.h"
#include "settings/SettingsImport.h"
#include "support/Files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace Voske;
using namespace Voske::Testing;

namespace Voske {
// Readable rows in failure messages.
void PrintTo(const ImportRow &row, std::ostream *os)
{
    *os << '{' << row.title.toStdString() << '|' << row.artist.toStdString() << '|'
        << row.tempo.toStdString() << '|' << row.choice.toStdString() << '}';
}
} // namespace Voske

class SettingsImportTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString own = SettingsFilePath(dir.path());
    // The file being imported; own is the program's settings file.
    QString other = dir.filePath("OTHER.INI");
};

TEST_F(SettingsImportTest, ReadsOnlyTheExactSectionsOneRowPerUpperCasedTitle)
{
    // The text is encoded to code page 932 before writing, as an ordinary settings file would be.
    WriteBytes(other, ToCp932(QStringLiteral(
        "Before=ignored\r\n"
        "[StartUp]\r\n"
        "Skin=Blue\r\n"
        "[Artist]\r\n"
        "Canon=Pachelbel\r\n"
        "\r\n"                           // a blank line does not end the section
        "Mixed=A=B\r\n"                  // the value keeps every later "="
        "no entry here\r\n"
        "CANON=J. Pachelbel\n"           // same title in other case: same row, later wins
        ";Comment=not a key\r"           // titles no settings file can hold are left out
        "=nameless\r\n"
        " [Bracket=1\r\n"
        "[Tempo]\r\n"
        "OnlyTempo=150\r\n"
        "canon=104\r\n"
        "さくら =  120 \r\n"              // neither side is trimmed
        "[artist]\r\n"                   // not the artist section
        "Lower=ignored\r\n"
        "[Artist] \r\n"
        "Blank=ignored\r\n"
        "[Tempo]\r\n"
        "Last=111")));                   // no line end at the end of the file

    const Result<QList<ImportRow>> rows = ReadImportFile(other);
    ASSERT_TRUE(rows) << rows.reason().toStdString();
    // Rows follow the first appearance of each title. "[Artist] " with a trailing blank is not the
    // section, so Blank is dropped, but a second [Tempo] is read again.
    const QList<ImportRow> expected = {
        {"CANON", "J. Pachelbel", "104", "AT"},
        {"MIXED", "A=B", "", "AT"},
        {"ONLYTEMPO", "", "150", "AT"},
        {QStringLiteral("さくら "), "", QStringLiteral("  120 "), "AT"},
        {"LAST", "", "111", "AT"},
    };
    EXPECT_EQ(rows.value(), expected);
}

TEST_F(SettingsImportTest, AFileWithAByteOrderMarkKeepsItsFirstSection)
{
    // The mark is not taken as part of the first line, so [Artist] still opens the section.
    WriteBytes(other, "\xef\xbb\xbf[Artist]\r\n" + QString::fromUtf8("曲〜=作曲者\r\n").toUtf8());
    const Result<QList<ImportRow>> rows = ReadImportFile(other);
    ASSERT_TRUE(rows) << rows.reason().toStdString();
    EXPECT_EQ(rows.value(), QList<ImportRow>({{QString::fromUtf8("曲〜"), QString::fromUtf8("作曲者"), "", "AT"}}));
}

TEST_F(SettingsImportTest, FilesWithoutTheSectionsGiveNoRowsAndMissingFilesNothing)
{
    // An empty file, a lower-case section only, and unrelated sections all succeed with no rows.
    for (const QByteArray &content : {QByteArray(), QByteArray("[artist]\r\nA=1\r\n"),
                                      QByteArray("A=1\r\n[Other]\r\nB=2")}) {
        WriteBytes(other, content);
        const Result<QList<ImportRow>> rows = ReadImportFile(other);
        ASSERT_TRUE(rows) << content.constData();
        EXPECT_TRUE(rows->isEmpty()) << content.constData();
    }
    // The reason for a failed read is the path, ": " and the system's error text.
    EXPECT_EQ(ReadImportFile(dir.filePath("MISSING.INI")).reason(),
              dir.filePath("MISSING.INI") + ": " + QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_EQ(ReadImportFile(dir.path()).reason(), dir.path() + ": Is a directory");
}

TEST_F(SettingsImportTest, EachChoiceWritesWhatItNames)
{
    EXPECT_EQ(ImportChoiceCodes(), (QStringList{"", "A", "T", "AT"}));
    EXPECT_EQ(ImportChoiceItems().size(), ImportChoiceCodes().size());
    struct Case { const char *choice; const char *artist; const char *tempo; };
    const Case cases[] = {
        {"", "Old", "99"},
        {"A", "New", "99"},
        {"T", "Old", ""},   // an empty tempo erases the remembered one
        {"AT", "New", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.choice);
        WriteBytes(own, "[Artist]\r\nCANON=Old\r\n[Tempo]\r\nCANON=99\r\n");
        // Each case restores the file; the row brings artist "New" and an empty tempo, so "T" and
        // "AT" clear 99.
        ASSERT_TRUE(ImportRows(own, {{"CANON", "New", "", c.choice}}));
        // Looked up as "Canon" to show the written key is found regardless of case.
        EXPECT_EQ(ReadSetting(own, "Artist", "Canon"), QString::fromUtf8(c.artist));
        EXPECT_EQ(ReadSetting(own, "Tempo", "Canon"), QString::fromUtf8(c.tempo));
    }
}

TEST_F(SettingsImportTest, RowsWhoseTitleCannotBeAKeyAreSkippedAndTheOthersWritten)
{
    // The unusable titles are dropped without failing the call, and only GOOD reaches the file.
    ASSERT_TRUE(ImportRows(own, {{"A=B", "x", "1", "AT"},
                                 {"GOOD", "Artist", "140", "AT"},
                                 {";NOTE", "y", "2", "AT"},
                                 {"  ", "z", "3", "AT"}}));
    EXPECT_EQ(ReadBytes(own), QByteArray("[Artist]\r\nGOOD=Artist\r\n[Tempo]\r\nGOOD=140\r\n"));

    // Nothing chosen: the settings file is not even created.
    const QString untouched = dir.filePath("UNTOUCHED.INI");
    ASSERT_TRUE(ImportRows(untouched, {{"GOOD", "Artist", "140", ""}}));
    EXPECT_FALSE(FileExists(untouched));
}

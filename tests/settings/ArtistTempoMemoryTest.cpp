/*
 * Checks the built-in song table and the artist and tempo memory kept in the settings file. Keys
 * are upper-cased titles, stored under [Artist] and [Tempo] with CRLF line ends. Seeding writes
 * every table row in one go, lookups ignore the case of the title, and a title typed with another
 * system's wave dash is stored once under the code page's form. Registering an empty value erases
 * the old one, and a title that cannot be a key writes nothing.
 */
#include "settings/SettingsFile.h"
#include "settings/ProfileFile.h"
#include "settings/ArtistTempoMemory.h"
#include "settings/BuiltInSongTable.h"
#include "support/Files.h"

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Voske;
using namespace Voske::Testing;

namespace {

bool isAscii(const QString &s)
{
    // Printable ASCII only: code points 0x20 to 0x7E, so control characters, DEL and anything
    // non-ASCII fail.
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
}

} // namespace

// Every row can be kept as it is: a title that is a key of its own, an artist,
// and a tempo the editor accepts or none.
TEST(BuiltInSongTableTest, EveryRowCanBeKeptAsItIs)
{
    const QList<BuiltInSong> table = LoadBuiltInSongTable();
    ASSERT_FALSE(table.isEmpty());
    QSet<QString> keys;
    for (const BuiltInSong &row : table) {
        SCOPED_TRACE(row.title.toStdString());
        EXPECT_TRUE(isAscii(row.title));
        EXPECT_FALSE(row.title.isEmpty());
        EXPECT_LE(row.title.size(), 33);
        EXPECT_TRUE(IsArtistTempoKey(row.title));
        EXPECT_FALSE(row.artist.isEmpty());
        EXPECT_LE(row.artist.size(), 36);
        if (!row.tempo.isEmpty()) {
            bool ok = false;
            const int bpm = row.tempo.toInt(&ok);
            // A tempo, when present, must be exactly three digits within 104 to 190; "099" fails
            // on its value even though it has three digits.
            EXPECT_TRUE(ok && row.tempo.size() == 3 && bpm >= 104 && bpm <= 190) << row.tempo.toStdString();
        }
        // Keys are compared upper-cased, so two titles differing only in case would collide and
        // make the set smaller than the table.
        keys.insert(row.title.toUpper());
    }
    EXPECT_EQ(keys.size(), table.size()) << "two titles share an upper-case key";
}

class ArtistTempoMemoryTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString file = SettingsFilePath(dir.path());
};

TEST_F(ArtistTempoMemoryTest, SeedingGivesTheFileThatKeyByKeyWritesWouldGive)
{
    // The same rows are then written one key at a time into a second file; byte equality shows
    // seeding keeps the same order and format.
    ASSERT_TRUE(SeedArtistTempoMemory(file));

    const QString oneByOne = dir.filePath("ONEBYONE.INI");
    QStringList artistKeys, tempoKeys;
    for (const BuiltInSong &row : LoadBuiltInSongTable()) {
        EXPECT_TRUE(WriteSetting(oneByOne, "Artist", row.title.toUpper(), row.artist));
        artistKeys << row.title.toUpper();
        if (!row.tempo.isEmpty()) {
            EXPECT_TRUE(WriteSetting(oneByOne, "Tempo", row.title.toUpper(), row.tempo));
            tempoKeys << row.title.toUpper();
        }
    }
    EXPECT_EQ(ReadBytes(file), ReadBytes(oneByOne));

    const ProfileFile seeded = ProfileFile::load(file);
    // The file holds nothing but two headers and one line per key: no blank lines and no comments.
    ASSERT_EQ(seeded.lines().size(), 1 + artistKeys.size() + 1 + tempoKeys.size());
    EXPECT_EQ(seeded.lines().first(), QStringLiteral("[Artist]"));
    EXPECT_EQ(seeded.lines().at(1 + artistKeys.size()), QStringLiteral("[Tempo]"));
    EXPECT_EQ(seeded.keys("Artist"), artistKeys);
    EXPECT_EQ(seeded.keys("Tempo"), tempoKeys);
}

TEST_F(ArtistTempoMemoryTest, LookUpIgnoresTheCaseOfTheTitle)
{
    ASSERT_TRUE(SeedArtistTempoMemory(file));
    // A title not in the built-in table, registered in mixed case.
    ASSERT_TRUE(RegisterArtistTempo(file, "SAKURA NIGHT", "Mina", "133"));
    struct Case { const char *title; const char *artist; const char *tempo; };
    const Case cases[] = {
        {"flight of the bumblebee", "Nikolai Rimsky-Korsakov", "170"},
        {"FLIGHT OF THE BUMBLEBEE", "Nikolai Rimsky-Korsakov", "170"},
        {"Sakura Night", "Mina", "133"},
        {"Fur Elise", "Ludwig van Beethoven", ""}, // an artist but no tempo
        {"Unknown Song", "", ""},
        {"", "", ""},
        {"   ", "", ""},
    };
    for (const Case &c : cases) {
        const ArtistTempo found = LookUpArtistTempo(file, c.title);
        EXPECT_EQ(found.artist, QString::fromUtf8(c.artist)) << c.title;
        EXPECT_EQ(found.tempo, QString::fromUtf8(c.tempo)) << c.title;
    }
}

// A title typed with another system's wave dash is kept under the code
// page's one, once, and found again however it is typed.
TEST_F(ArtistTempoMemoryTest, ATitleWithAnotherSystemsFormIsKeptOnceAndRecalled)
{
    // Three identical registrations leave one entry per section, not three.
    for (int press = 0; press < 3; ++press)
        ASSERT_TRUE(RegisterArtistTempo(file, QString::fromUtf8("Love〜Song"), "Someone", "150"));
    EXPECT_EQ(ReadBytes(file), QByteArray("[Artist]\r\nLOVE\x81\x60SONG=Someone\r\n"
                                          "[Tempo]\r\nLOVE\x81\x60SONG=150\r\n"));
    // A lower-case spelling and one using the other tilde character both map to the stored key.
    for (const char *title : {"love〜song", "LOVE～SONG"}) {
        const ArtistTempo found = LookUpArtistTempo(file, QString::fromUtf8(title));
        EXPECT_EQ(found.artist, QStringLiteral("Someone")) << title;
        EXPECT_EQ(found.tempo, QStringLiteral("150")) << title;
    }
}

TEST_F(ArtistTempoMemoryTest, RegisteringEmptyValuesErasesAndTitlesThatCannotBeKeysWriteNothing)
{
    ASSERT_TRUE(RegisterArtistTempo(file, "Night Rain", "Someone", "150"));
    // The same title in other case replaces the artist; the empty tempo clears the value but the
    // key stays, with nothing after "=".
    ASSERT_TRUE(RegisterArtistTempo(file, "night rain", "Other", ""));
    const ArtistTempo found = LookUpArtistTempo(file, "NIGHT RAIN");
    EXPECT_EQ(found.artist, QStringLiteral("Other"));
    EXPECT_EQ(found.tempo, QString());
    EXPECT_EQ(ProfileFile::load(file).keys("Tempo"), QStringList{"NIGHT RAIN"});

    const QByteArray before = ReadBytes(file);
    // Refused titles are: empty, blank, containing "=", starting with "[" or ";", spanning two
    // lines, or holding a character like ✓.
    for (const char *title : {"", "  ", "A=B", "[X]", ";note", "two\nlines", "LOVE✓SONG"}) {
        EXPECT_FALSE(RegisterArtistTempo(file, title, "X", "100")) << title;
        EXPECT_FALSE(IsArtistTempoKey(title)) << title;
    }
    // Refused registrations leave the file byte for byte as it was.
    EXPECT_EQ(ReadBytes(file), before);
}

/*
 * Tests playtest preferences: five timing windows in milliseconds and eight keys. A missing file
 * reads as the defaults, and written preferences read back equal. Windows and keys are checked on
 * their own, so an unusable list of one falls back to its defaults without discarding the other.
 */
#include "settings/PlaytestSettings.h"
#include "settings/SettingsFile.h"
#include "support/Files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Voske;

TEST(PlaytestSettingsTest, KeptAsWrittenAndAnythingUnusableReadsAsTheDefaults)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("VOSKE.INI"));
    EXPECT_EQ(ReadPlaytestPreferences(file), PlaytestPreferences{});

    PlaytestPreferences mine;
    // Five widening windows and eight distinct keys; the "," and "." keys show that commas inside
    // keys survive.
    mine.windowsMs = {16.7, 33.3, 50, 100, 150};
    mine.keys = QStringList{"A", "S", "K", "L", "Z", "X", ",", "."};
    ASSERT_TRUE(WritePlaytestPreferences(file, mine));
    EXPECT_EQ(ReadPlaytestPreferences(file), mine);

    const struct
    {
        const char *windows;
        const char *keys;
        bool windowsKept;
        bool keysKept;
    } cases[] = {
        {"10,20,30,40,50", "Q W E R T Y U I", true, true},
        {"10,20,30,40", "Q W E R T Y U", false, false},      // one short of each
        {"10,20,20,40,50", "Q W E R T Y U Q", false, false}, // not widening; a key twice
        {"0,20,30,40,50", "Q W E R T Y U I", false, true},   // nothing is within 0
        {"10,20,30,40,5000", "", false, false},              // beyond a second; no keys
        {"x,20,30,40,50", "Q W E R T Y U I O", false, false},
    };
    // By these rows, windows need five numbers, rising strictly, above 0 and not over a second;
    // keys need exactly eight distinct entries separated by spaces.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.windows) + " / " + c.keys);
        ASSERT_TRUE(WriteSetting(file, QStringLiteral("Playtest"), QStringLiteral("Windows"), QLatin1String(c.windows)));
        ASSERT_TRUE(WriteSetting(file, QStringLiteral("Playtest"), QStringLiteral("Keys"), QLatin1String(c.keys)));
        const PlaytestPreferences read = ReadPlaytestPreferences(file);
        EXPECT_EQ(read.windowsMs != DefaultTimingWindows, c.windowsKept);
        EXPECT_EQ(read.keys != PlaytestPreferences{}.keys, c.keysKept);
    }
}

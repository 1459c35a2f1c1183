/*
 * Checks that a chart's song is stored in the settings file under the chart's cleaned absolute
 * path, that paths the file cannot hold are refused before anything is written, that an unwritable
 * settings file yields an error naming it, and that playback preferences default, round-trip and
 * are clamped when read. Each test works in its own temporary directory, so no settings file
 * carries over from one test to the next.
 */
#include "settings/SongSettings.h"
#include "settings/SettingsFile.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

using namespace Voske;
using namespace Voske::Testing;

TEST(SongSettingsTest, SongIsKeptUnderTheChartsAbsolutePath)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("VOSKE.INI");
    const QString chart = dir.filePath("songs/a.juv");
    const ChartSong song{QStringLiteral("/music/曲 1.ogg"), -250};
    EXPECT_TRUE(WriteChartSong(ini, chart, song));
    EXPECT_EQ(ReadChartSong(ini, chart), song);
    // ReadSetting takes the section before the key, so MusicFile and MusicOffset are sections,
    // each keyed by the chart's cleaned path; the offset is kept as decimal text.
    EXPECT_EQ(ReadSetting(ini, "MusicFile", QDir::cleanPath(chart)), song.musicFile);
    EXPECT_EQ(ReadSetting(ini, "MusicOffset", QDir::cleanPath(chart)), "-250");
    // The same file named relatively finds the same song; another chart has none.
    const QString current = QDir::currentPath();
    // Relative chart paths resolve against the working directory. EXPECT does not abort the test
    // on failure, so the restore two lines down always runs and later tests keep their directory.
    QDir::setCurrent(dir.path());
    EXPECT_EQ(ReadChartSong(ini, "songs/../songs/a.juv"), song);
    QDir::setCurrent(current);
    EXPECT_EQ(ReadChartSong(ini, dir.filePath("b.juv")), ChartSong());
    // Removing the song keeps no offset.
    EXPECT_TRUE(WriteChartSong(ini, chart, {}));
    EXPECT_EQ(ReadChartSong(ini, chart), ChartSong());
}

TEST(SongSettingsTest, PathsTheSettingsFileCannotHoldAreRefused)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("VOSKE.INI");
    struct Case { QString chart; QString music; const char *mentions; };
    // Each case names which path the error must mention: the first two break the chart path, which
    // is used as a key, and the rest break the music path.
    const Case cases[] = {
        {dir.filePath("a=b.juv"), "/m.ogg", "譜面ファイル"},
        {dir.filePath("\u266B.juv"), "/m.ogg", "譜面ファイル"}, // not in the code page
        {dir.filePath("a.juv"), "/m\u266B.ogg", "音声ファイル"},
        {dir.filePath("a.juv"), "/m.ogg ", "音声ファイル"},     // the blank would be lost
        {dir.filePath("a.juv"), "/m\n.ogg", "音声ファイル"},
    };
    for (const Case &c : cases) {
        const QString error = WriteChartSong(ini, c.chart, {c.music, 10}).reason();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.mentions))) << error.toStdString();
        // A refused path leaves no settings file behind, so the check runs before anything is
        // written.
        EXPECT_FALSE(QFile::exists(ini)) << error.toStdString();
    }
}

// A settings file that cannot be written is named, with the reason.
TEST(SongSettingsTest, ASettingsFileThatCannotBeWrittenIsNamedWithTheReason)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("VOSKE.INI");
    // A directory standing at the settings file's path makes the write fail without any change to
    // permissions.
    ASSERT_TRUE(QDir(dir.path()).mkdir("VOSKE.INI"));
    const Result<void> kept = WriteChartSong(ini, dir.filePath("a.juv"), {"/m.ogg", 10});
    EXPECT_TRUE(kept.isFailed());
    // The reason is a fixed line, CRLF, then the settings path and a colon ahead of the system's
    // own reason.
    EXPECT_TRUE(kept.reason().startsWith("ファイル書き込みに失敗しました。\r\n" + ini + ": "))
        << kept.reason().toStdString();
    // The failed write leaves the directory as it was.
    EXPECT_TRUE(QFileInfo(ini).isDir());
}

TEST(SongSettingsTest, PlaybackPreferencesDefaultAndRoundTrip)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("VOSKE.INI");
    EXPECT_EQ(ReadPlaybackPreferences(ini), PlaybackPreferences());
    const PlaybackPreferences changed{false, 35, 0, 40, 75};
    EXPECT_TRUE(WritePlaybackPreferences(ini, changed));
    EXPECT_EQ(ReadPlaybackPreferences(ini), changed);
    EXPECT_TRUE(WriteSetting(ini, "Playback", "SongVolume", "250"));
    // A song volume above 100 reads back as 100.
    EXPECT_EQ(ReadPlaybackPreferences(ini).songVolumePercent, 100);
    // Only the rates the menu offers are taken; any other plays as is.
    for (const auto &[text, percent] : {std::pair{"50", 50}, std::pair{"80", 100}, std::pair{"0", 100}}) {
        // 50 is kept, while 80 and 0 read back as 100, the rate used when the stored one is not
        // offered.
        EXPECT_TRUE(WriteSetting(ini, "Playback", "Rate", text));
        EXPECT_EQ(ReadPlaybackPreferences(ini).ratePercent, percent) << text;
    }
    // The input latency stays within 0 to 500 ms, whatever the file says.
    for (const auto &[text, ms] : {std::pair{"900", MaxInputLatencyMs}, std::pair{"-5", 0}, std::pair{"x", 0}}) {
        // 900 is cut to MaxInputLatencyMs, -5 is raised to 0, and text that is not a number reads
        // as 0.
        EXPECT_TRUE(WriteSetting(ini, "Playback", "InputLatency", text));
        EXPECT_EQ(ReadPlaybackPreferences(ini).inputLatencyMs, ms) << text;
    }
}

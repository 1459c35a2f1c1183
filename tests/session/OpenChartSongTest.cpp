#include "session/OpenChartSong.h"
#include "settings/SongSettings.h"
#include "settings/SettingsFile.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

using namespace Voske;
using namespace Voske::Testing;

TEST(OpenChartSongTest, UntitledSongIsKeptAtTheFirstSaveAndFollowsSaveAs)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("VOSKE.INI");
    OpenChartSong open(ini);
    open.chartReplaced(QString());
    const ChartSong song{dir.filePath("a.ogg"), 1000};
    EXPECT_TRUE(open.setSong(QString(), song).isOk());
    EXPECT_EQ(open.song(), song);
    EXPECT_FALSE(QFile::exists(ini)); // nothing written for an untitled chart

    EXPECT_TRUE(open.chartSaved(dir.filePath("one.juv")).isOk());
    EXPECT_EQ(ReadChartSong(ini, dir.filePath("one.juv")), song);
    EXPECT_TRUE(open.chartSaved(dir.filePath("two.juv")).isOk()); // Save As
    EXPECT_EQ(ReadChartSong(ini, dir.filePath("two.juv")), song);

    // A titled chart's song is kept at once; opening another chart brings its own.
    const ChartSong other{dir.filePath("b.flac"), -40};
    EXPECT_TRUE(open.setSong(dir.filePath("two.juv"), other).isOk());
    EXPECT_EQ(ReadChartSong(ini, dir.filePath("two.juv")), other);
    open.chartReplaced(dir.filePath("one.juv"));
    EXPECT_EQ(open.song(), song);
    open.chartReplaced(QString());
    EXPECT_EQ(open.song(), ChartSong());
    // A chart without a song writes nothing when saved.
    EXPECT_TRUE(open.chartSaved(dir.filePath("three.juv")).isOk());
    EXPECT_EQ(ReadSetting(ini, "MusicFile", dir.filePath("three.juv")), QString());
}

TEST(OpenChartSongTest, SongThatCannotBeKeptChangesNothing)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("VOSKE.INI");
    OpenChartSong open(ini);
    const QString chart = dir.filePath("x=y.juv");
    open.chartReplaced(chart);
    EXPECT_FALSE(open.setSong(chart, {dir.filePath("a.ogg"), 5}).reason().isEmpty());
    EXPECT_EQ(open.song(), ChartSong());

    // Untitled, then saved where it cannot be kept: the save says so.
    open.chartReplaced(QString());
    ASSERT_TRUE(open.setSong(QString(), {dir.filePath("a.ogg"), 5}).isOk());
    EXPECT_FALSE(open.chartSaved(chart).reason().isEmpty());
    EXPECT_EQ(open.song().offsetMs, 5);
}

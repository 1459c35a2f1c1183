/*
 * Round-trips ChartViewSettings through the settings file. A missing file reads as the defaults, a
 * written struct reads back equal, and unusable stored values fall back one field at a time. The
 * beat colours default to on and are stored as "0" or "1".
 */
#include "settings/ChartViewSettings.h"
#include "settings/SettingsFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Voske;

TEST(ChartViewSettingsTest, ReadsWhatWasWrittenAndNothingFromNothing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("VOSKE.INI"));
    EXPECT_EQ(ReadChartViewSettings(file), ChartViewSettings{});
    const ChartViewSettings written{1500.0, -300.0, 6600.0, 9000.0, 24, true};
    ASSERT_TRUE(WriteChartViewSettings(file, written));
    EXPECT_EQ(ReadChartViewSettings(file), written);
    // Width is overwritten with 0 and Zoom with a non-number; afterwards width reads as unset and
    // rowHeight as 0, while the other fields are not checked.
    EXPECT_TRUE(WriteSetting(file, QStringLiteral("ChartView"), QStringLiteral("Width"), QStringLiteral("0")));
    EXPECT_TRUE(WriteSetting(file, QStringLiteral("ChartView"), QStringLiteral("Zoom"), QStringLiteral("x")));
    const ChartViewSettings damaged = ReadChartViewSettings(file);
    EXPECT_FALSE(damaged.width);
    EXPECT_EQ(damaged.rowHeight, 0);
}

TEST(ChartViewSettingsTest, ColoursByBeatAreOnUntilTurnedOff)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("VOSKE.INI"));
    // With no file at all, the beat colours read as on.
    EXPECT_TRUE(ReadChartViewSettings(file).quantColors);
    ChartViewSettings off;
    off.quantColors = false;
    ASSERT_TRUE(WriteChartViewSettings(file, off));
    EXPECT_EQ(ReadSetting(file, QStringLiteral("ChartView"), QStringLiteral("QuantColors")),
              QStringLiteral("0"));
    EXPECT_FALSE(ReadChartViewSettings(file).quantColors);
    EXPECT_TRUE(WriteSetting(file, QStringLiteral("ChartView"), QStringLiteral("QuantColors"), QStringLiteral("1")));
    EXPECT_TRUE(ReadChartViewSettings(file).quantColors);
}

#include "formats/juv/ChartFile.h"
#include "formats/juv/RecoveryFile.h"
#include "support/Fakes.h"
#include "support/Files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

TEST(RecoveryFileTest, KeepsTheWholeChartAndItsFileName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("recovery.JUV");
    Chart chart;
    chart.header.SongTitle = QStringLiteral("曲 Title");
    chart.header.StepMode = 4;
    chart.header.StepPlayer = 2;
    chart.header.StepDifficulty = 7;
    chart.header.isFirstVersion = true;
    chart.header.Tempo = "150";
    chart.header.Comment = "note";
    chart.header.ProducerName = "me";
    chart.header.ChartHeight = "5";
    chart.lines = {"#001:1248", "#002/0000", "$001:F000"};
    FixedClock clock;
    chart.header.ChartDate = TodayDateText(clock);

    for (const QString &name : {QStringLiteral("/home/u/my charts/曲 ✓.JUV"), QString()}) {
        ASSERT_TRUE(WriteRecoveryFile(path, chart, name, clock));
        const auto recovered = ReadRecoveryFile(path);
        ASSERT_TRUE(recovered);
        EXPECT_EQ(recovered->fileName, name);
        EXPECT_EQ(recovered->chart, chart);
    }
}

TEST(RecoveryFileTest, AnOrdinaryChartFileIsNoRecoveryFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.JUV");
    WriteBytes(path, "#Title x\r\n#Basic\r\n\r\n#001:1000\r\n");
    EXPECT_FALSE(ReadRecoveryFile(path));
    EXPECT_FALSE(ReadRecoveryFile(dir.filePath("missing.JUV")));
}

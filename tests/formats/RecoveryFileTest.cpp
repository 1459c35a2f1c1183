/*
 * Checks that a recovery file keeps a whole chart together with the name of the file it came from,
 * and that an ordinary chart file or a missing path is not taken for one. WriteRecoveryFile and
 * ReadRecoveryFile are used as a pair on a temporary path. The chart's date comes from the same
 * FixedClock used to write, so the chart compares equal after the round trip.
 */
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
    chart.header.songTitle = QStringLiteral("曲 Title");
    chart.header.mode = 4;
    chart.header.playerKind = PlayerDouble;
    chart.header.difficulty = 7;
    chart.header.firstVersion = true;
    chart.header.tempo = "150";
    chart.header.comment = "note";
    chart.header.producerName = "me";
    chart.header.chartHeight = "5";
    chart.lines = {"#001:1248", "#002/0000", "$001:F000"};
    FixedClock clock;
    chart.header.chartDate = TodayDateText(clock);

    // A name with spaces and non-ASCII characters, and an empty name, both come back exactly.
    for (const QString &name : {QStringLiteral("/home/u/my charts/曲 ✓.JUV"), QString()}) {
        ASSERT_TRUE(WriteRecoveryFile(path, chart, name, clock));
        const Result<RecoveredChart> recovered = ReadRecoveryFile(path);
        ASSERT_TRUE(recovered) << recovered.reason().toStdString();
        EXPECT_EQ(recovered->fileName, name);
        EXPECT_EQ(recovered->chart, chart);
    }
}

TEST(RecoveryFileTest, AnOrdinaryChartFileIsNoRecoveryFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.JUV");
    WriteBytes(path, "#Title x\r\n#Basic\r\n\r\n#001:1000\r\n");
    // A valid .juv file without recovery content fails with this reason rather than with a read
    // error.
    EXPECT_EQ(ReadRecoveryFile(path).reason(), path + ": No chart could be recovered from it");
    const QString missing = dir.filePath("missing.JUV");
    const Result<RecoveredChart> gone = ReadRecoveryFile(missing);
    EXPECT_TRUE(gone.isFailed());
    EXPECT_TRUE(gone.reason().startsWith(missing + ": ")) << gone.reason().toStdString();
}

#include "base/Cp932.h"
#include "formats/sm/SmFile.h"
#include "formats/sm/SmImport.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace Voske;

namespace {

// An .sm file with one chart whose notes are `notes`.
QByteArray smFile(const QString &notes, const QString &style = "dance-single",
                  const QString &tags = "#BPMS:0.000=120.000;\n",
                  const QString &difficulty = "Hard", const QString &meter = "5")
{
    return (QStringLiteral("#TITLE:Song;\n#ARTIST:Artist;\n#CREDIT:Maker;\n") + tags
            + "\n//--- a chart\n#NOTES:\n     " + style + ":\n     Description:\n     "
            + difficulty + ":\n     " + meter + ":\n     0.000,0.000,0.000,0.000,0.000:\n"
            + notes + "\n;\n")
        .toUtf8();
}

// A measure of n rows, empty but for the rows given.
QString measure(int n, const QMap<int, QString> &rows, int columns = 4)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << rows.value(i, QString(columns, u'0'));
    return lines.join(u'\n');
}

SmImport importOnly(const QByteArray &file, int index = 0)
{
    const SmReadResult read = ReadSm(file);
    EXPECT_TRUE(read.song) << read.error.toStdString();
    if (!read.song)
        return {};
    const SmImportResult imported = ImportSmChart(*read.song, index);
    EXPECT_TRUE(imported.import) << imported.error.toStdString();
    return imported.import.value_or(SmImport());
}

SmLoss loss(SmLossKind kind, int bar, int count, int extra = 0, QString beat = {},
            QString detail = {})
{
    return SmLoss{kind, bar, count, extra, beat, detail};
}

} // namespace

TEST(SmReaderTest, RefusesFilesThatAreNotChartsOrAreDamagedWithTheLine)
{
    const QString rows = measure(4, {{0, "1000"}});
    // The name of a tag that never ends is cut short.
    const QByteArray longName = "1行目: タグ #" + QByteArray(40, 'x') + " が「;」で閉じられていません";
    struct Case { const char *name; QByteArray file; const char *error; };
    const Case cases[] = {
        {"empty file", "", "1行目: StepMania の譜面 (.sm/.ssc) ではありません"},
        {"plain text", "hello\nworld\n", "1行目: StepMania の譜面 (.sm/.ssc) ではありません"},
        {"tags without a chart", "#TITLE:x;\n\n#ARTIST:y;\n",
         "1行目: StepMania の譜面 (.sm/.ssc) ではありません"},
        {"a chart file of this editor", "#Title Test\r\n#Basic\r\n#Level 3\r\n\r\n#001:1000\r\n",
         "1行目: タグ #Title Test が「;」で閉じられていません"},
        {"a long line that never ends its tag", "#" + QByteArray(100, 'x'), longName.constData()},
        {"tag cut off by the end", "#TITLE:x;\n#BPMS:0=120;\n#NOTES:\n dance-single:a:b:1:0:\n0000\n",
         "3行目: タグ #NOTES が「;」で閉じられていません"},
        {"tag cut off by the next", "#TITLE:x;\n#ARTIST:y\n#NOTES:dance-single:a:b:1:0:0000;\n",
         "2行目: タグ #ARTIST が「;」で閉じられていません"},
        {"row of the wrong width", smFile("0000\n0000\n00000\n0000"),
         "15行目: 行「00000」が4列ではありません"},
        {".ssc row of the wrong width",
         "#TITLE:x;\n#NOTEDATA:;\n#STEPSTYPE:dance-double;\n#NOTES:\n00000000\n0000\n;\n",
         "6行目: 行「0000」が8列ではありません"},
        {"double row in a single chart", smFile("00000000"), "13行目: 行「00000000」が4列ではありません"},
        {"unclosed keysound", smFile("1[2000\n0000\n0000\n0000"),
         "13行目: 行「1[2000」の書式が正しくありません"},
        {"too few fields", "#NOTES:dance-single:a:Hard:0000;\n", "1行目: #NOTES の項目が足りません"},
        {"tempo that is no number", smFile(rows, "dance-single", "#BPMS:0.000=fast;\n"),
         "4行目: #BPMS の「0.000=fast」が読めません"},
        {"offset that is no number", smFile(rows, "dance-single", "#OFFSET:soon;\n"),
         "4行目: #OFFSET の「soon」が読めません"},
    };
    for (const Case &c : cases) {
        const SmReadResult read = ReadSm(c.file);
        EXPECT_FALSE(read.song) << c.name;
        EXPECT_EQ(read.error, QString::fromUtf8(c.error)) << c.name;
    }
}

TEST(SmReaderTest, ReadsTagsCommentsEscapesAndLineEndsAsTheFormatWritesThem)
{
    const QByteArray sm = "\xEF\xBB\xBF#TITLE:Re\\:Start \\; 2 // a comment\r\n;\r\n"
                          "#ARTIST:  A:B  ;\r\n#MUSIC:song.ogg;\r\n#OFFSET:-0.125;\r\n"
                          "#BPMS:0.000=181.699997\r\n,304.000=90.851\r\n;\r\n#STOPS:;\r\n"
                          "#NOTES:\r\n dance-single:\r\n Desc:\r\n Challenge:\r\n 12:\r\n"
                          " 0.1,0.2:\r\n1000 // first\r\n0M00\r\n0020\r\n0003\r\n,\r\n"
                          "0000\r\n0000\r\n0000\r\n0000\r\n,\r\n;\r\n"
                          "#NOTES:pump-single:Other:Easy:3:0:\n10000\n00000\n00000\n00000\n;\n";
    const SmReadResult read = ReadSm(sm);
    ASSERT_TRUE(read.song) << read.error.toStdString();
    const SmSong &song = *read.song;
    EXPECT_EQ(song.title, QString("Re:Start ; 2"));
    EXPECT_EQ(song.artist, QString("A:B"));
    EXPECT_EQ(song.music, QString("song.ogg"));
    EXPECT_DOUBLE_EQ(song.timing.offset, -0.125);
    ASSERT_EQ(song.timing.bpms.size(), 2);
    EXPECT_EQ(song.timing.bpms[1], (SmBeatValue{304, 90.851}));
    ASSERT_EQ(song.charts.size(), 2);
    const SmChart &chart = song.charts[0];
    EXPECT_EQ(chart.style, QString("dance-single"));
    EXPECT_EQ(chart.description, QString("Desc"));
    EXPECT_EQ(chart.difficulty, QString("Challenge"));
    EXPECT_EQ(chart.meter, QString("12"));
    EXPECT_EQ(chart.line, 10);
    ASSERT_EQ(chart.measures.size(), 2); // the separator at the end opens none
    EXPECT_EQ(chart.measures[0][1].notes, QString("0M00"));
    EXPECT_EQ(SmStepCount(chart), 2);
    EXPECT_EQ(song.charts[1].style, QString("pump-single"));
    EXPECT_EQ(SmStepCount(song.charts[1]), 1);
}

TEST(SmReaderTest, SscChartsHaveTheirOwnSectionsAndTiming)
{
    const QByteArray ssc = "#VERSION:0.83;\n#TITLE:Song;\n#CREDIT:Pack;\n#BPMS:0=150;\n"
                           "#STOPS:;\n#LABELS:0=Start;\n"
                           "#NOTEDATA:;\n#STEPSTYPE:dance-double;\n#DESCRIPTION:D1;\n"
                           "#DIFFICULTY:Medium;\n#METER:10;\n#CREDIT:Someone;\n"
                           "#NOTES:\n10000001\n00000000\n00000000\n00000000\n;\n"
                           "#NOTEDATA:;\n#STEPSTYPE:dance-single;\n#DIFFICULTY:Beginner;\n"
                           "#METER:1;\n#BPMS:0=75,8=150;\n#OFFSET:0.5;\n"
                           "#NOTES:\n1000\n0000\n0000\n0000\n;\n";
    const SmReadResult read = ReadSm(ssc);
    ASSERT_TRUE(read.song) << read.error.toStdString();
    ASSERT_EQ(read.song->charts.size(), 2);
    EXPECT_EQ(SoleImportableSmChart(*read.song), -1);

    const SmImport first = importOnly(ssc, 0);
    EXPECT_EQ(first.chart.header.StepPlayer, 2);
    EXPECT_EQ(first.chart.header.StepMode, 3);
    EXPECT_EQ(first.chart.header.StepDifficulity, 9);
    EXPECT_EQ(first.chart.header.ProducerName, QString("Someone"));
    EXPECT_EQ(first.chart.header.Comment, QString("D1"));
    EXPECT_EQ(first.chart.header.Tempo, QString("150"));
    EXPECT_EQ(first.chart.lines, QStringList({"#001:1000", "$001:8000"}));
    EXPECT_TRUE(first.losses.isEmpty());

    // The second chart's own timing replaces the song's.
    const SmImport second = importOnly(ssc, 1);
    EXPECT_EQ(second.chart.header.ProducerName, QString("Pack")); // the song's credit
    EXPECT_EQ(second.chart.header.Tempo, QString("75"));
    EXPECT_EQ(second.chart.header.StepMode, 2);
    EXPECT_DOUBLE_EQ(second.offsetSeconds, 0.5);
    EXPECT_EQ(second.losses,
              QList<SmLoss>({loss(SmLossKind::Offset, 0, 0, 0, {}, "0.5"),
                             loss(SmLossKind::TempoChange, 3, 0, 0, "8", "150")}));
}

TEST(SmImportTest, NotesBetweenSixteenthsMoveToTheNearestAndRowsCombine)
{
    struct Case
    {
        const char *name;
        QString notes;
        QStringList lines;
        QList<SmLoss> losses;
    };
    const Case cases[] = {
        {"quarters, eighths and sixteenths keep their rows",
         measure(4, {{0, "1000"}, {3, "0001"}}) + ",\n" + measure(8, {{1, "0100"}}) + ",\n"
             + measure(16, {{15, "0010"}}),
         {"#001:1008", "#002:02000000", "#003:0000000000000004"},
         {}},
        {"twelfths move to the nearest sixteenth",
         measure(12, {{1, "1000"}, {2, "0001"}, {11, "0100"}}),
         {"#001:0108000000000002"},
         {loss(SmLossKind::MovedToSixteenth, 1, 3)}},
        {"a tie goes to the earlier row, and rows that meet combine",
         measure(32, {{0, "1000"}, {1, "0001"}, {3, "0100"}}),
         {"#001:9200000000000000"},
         {loss(SmLossKind::MovedToSixteenth, 1, 2, 1)}},
        {"past row 15 is row 0 of the next bar, where it merges",
         measure(48, {{47, "0100"}}) + ",\n" + measure(4, {{0, "0010"}}),
         {"#002:6000"},
         {loss(SmLossKind::MovedToSixteenth, 2, 1, 1)}},
        {"192nds", measure(192, {{2, "1000"}, {12, "0001"}, {13, "0001"}}),
         {"#001:1800000000000000"},
         {loss(SmLossKind::MovedToSixteenth, 1, 2, 1)}},
        {"empty measures keep their bars", "0000\n0000\n0000\n0000\n,\n,\n" + measure(4, {{1, "1000"}}),
         {"#003:0100"},
         {}},
    };
    for (const Case &c : cases) {
        const SmImport import = importOnly(smFile(c.notes));
        EXPECT_EQ(import.chart.lines, c.lines) << c.name;
        EXPECT_EQ(import.losses, c.losses) << c.name;
    }
    EXPECT_EQ(SmLossText(loss(SmLossKind::MovedToSixteenth, 1, 3)),
              QString("小節1: 16分の位置にないステップ3個を近い16分へ移しました"));
    EXPECT_EQ(SmLossText(loss(SmLossKind::MovedToSixteenth, 2, 2, 1)),
              QString("小節2: 16分の位置にないステップ2個を近い16分へ移しました"
                      "（うち1行は別の行と重なり、1行にまとめました）"));
}

TEST(SmImportTest, OnlyTapsAndHeadsAreStepsTheRestIsCountedByBar)
{
    const QString notes = measure(4, {{0, "2004"}, {1, "3003"}, {2, "M0L0"}, {3, "F0K1[5]"}})
                          + ",\n" + measure(4, {{0, "0A{x}00"}, {2, "M000"}});
    const SmImport import = importOnly(smFile(notes));
    EXPECT_EQ(import.chart.lines, QStringList({"#001:9008"}));
    EXPECT_EQ(import.losses, QList<SmLoss>({
                                 loss(SmLossKind::HoldEnd, 1, 2),
                                 loss(SmLossKind::Mine, 1, 1),
                                 loss(SmLossKind::Mine, 2, 1),
                                 loss(SmLossKind::Lift, 1, 1),
                                 loss(SmLossKind::Fake, 1, 1),
                                 loss(SmLossKind::Keysound, 1, 2),
                                 loss(SmLossKind::OtherNote, 2, 1, 0, {}, "A"),
                             }));
}

TEST(SmImportTest, TimingTheChartCannotHoldIsReportedWithItsBeats)
{
    const QString tags = "#OFFSET:-0.125;\n#BPMS:0.000=210.000,64.000=105.500;\n"
                         "#STOPS:32.000=0.500;\n#DELAYS:8=0.25;\n#WARPS:16=4;\n";
    const SmImport import = importOnly(smFile(measure(4, {{0, "1000"}}), "dance-single", tags));
    EXPECT_EQ(import.chart.header.Tempo, QString("210"));
    EXPECT_DOUBLE_EQ(import.offsetSeconds, -0.125);
    EXPECT_EQ(SmReportLines(import.losses),
              QStringList({"オフセット -0.125秒は保持されません",
                           "小節17 (拍 64): テンポ変化 105.5 は保持されません",
                           "小節9 (拍 32): 停止 0.5秒は保持されません",
                           "小節3 (拍 8): ディレイ 0.25秒は保持されません",
                           "小節5 (拍 16): ワープ 4拍は保持されません"}));
}

TEST(SmImportTest, MeasuresPastBar999AreDropped)
{
    QStringList measures(998, measure(4, {}));
    measures << measure(48, {{0, "1000"}, {47, "0001"}}); // bar 999; its last row spills over
    measures << measure(4, {{0, "0100"}, {1, "0M00"}});   // bar 1000
    measures << measure(4, {});                          // bar 1001, empty
    const SmImport import = importOnly(smFile(measures.join(",\n")));
    EXPECT_EQ(import.chart.lines, QStringList({"#999:1000"}));
    EXPECT_EQ(import.losses, QList<SmLoss>({loss(SmLossKind::PastLastBar, 1000, 3, 1)}));
    EXPECT_EQ(SmReportLines(import.losses),
              QStringList({"999小節より後の1小節（ノート3個）は保持されません"}));
}

TEST(SmImportTest, SidesDifficultyMeterAndText)
{
    struct Case { const char *style; const char *difficulty; const char *meter; int player; int mode; int level; };
    const Case cases[] = {
        {"dance-single", "Beginner", "1", 0, 2, 1},
        {"dance-single", "easy", "3", 0, 2, 3},
        {"dance-couple", "Medium", "9", 1, 3, 9},
        {"dance-double", "Hard", "10", 2, 4, 9},
        {"dance-double", "Challenge", "-1", 2, 4, 0},
        {"dance-single", "Edit", "", 0, 4, 0},
    };
    for (const Case &c : cases) {
        const int columns = c.player == 0 ? 4 : 8;
        const QString notes = measure(4, {{0, columns == 4 ? "1000" : "10000001"}}, columns);
        const SmImport import =
            importOnly(smFile(notes, c.style, "#BPMS:0=120;\n", c.difficulty, c.meter));
        const ChartHeader &h = import.chart.header;
        EXPECT_EQ(h.StepPlayer, c.player) << c.style;
        EXPECT_EQ(h.StepMode, c.mode) << c.difficulty;
        EXPECT_EQ(h.StepDifficulity, c.level) << c.meter;
        EXPECT_EQ(import.chart.lines, c.player == 0 ? QStringList({"#001:1000"})
                                                    : QStringList({"#001:1000", "$001:8000"}));
    }

    // Characters the chart code page lacks become "?", as the chart writer
    // writes them, and are counted.
    const QByteArray sm = "#TITLE:曲\xE2\x98\x83\xF0\x9F\x98\x80?;\n#ARTIST:Ärtist;\n#CREDIT:作者;\n"
                          "#BPMS:0=120;\n#NOTES:dance-single:説明:Easy:1:0:0000;\n";
    const SmImport import = importOnly(sm);
    EXPECT_EQ(import.chart.header.SongTitle, QString("曲???"));
    EXPECT_EQ(import.chart.header.Artist, QString("?rtist"));
    EXPECT_EQ(import.chart.header.ProducerName, QString("作者"));
    EXPECT_EQ(import.chart.header.Comment, QString("説明"));
    EXPECT_EQ(ToCp932(import.chart.header.SongTitle), QByteArray("\x8b\xc8???"));
    EXPECT_EQ(SmReportLines(import.losses),
              QStringList({"曲名: 譜面の文字コードにない2文字を「?」にしました",
                           "アーティスト: 譜面の文字コードにない1文字を「?」にしました"}));
}

TEST(SmImportTest, OtherStylesAreListedButRefused)
{
    const QByteArray sm = smFile("10000\n00000\n00000\n00000", "pump-single");
    const SmReadResult read = ReadSm(sm);
    ASSERT_TRUE(read.song) << read.error.toStdString();
    EXPECT_EQ(read.song->charts[0].style, QString("pump-single"));
    EXPECT_EQ(SoleImportableSmChart(*read.song), -1);
    const SmImportResult imported = ImportSmChart(*read.song, 0);
    EXPECT_FALSE(imported.import);
    EXPECT_EQ(imported.error, QString("譜面 1 のスタイル「pump-single」は読み込めません"
                                      "（読み込めるのは dance-single、dance-couple、dance-double です）"));
}

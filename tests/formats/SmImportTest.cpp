/*
 * Tests the reader and importer for .sm and .ssc chart files. ReadSm turns raw bytes into an
 * SmSong with tags, song timing and a list of charts, and may refuse the whole file with a reason
 * that names a line. ImportSmChart then converts the chart at one index into an SmImport: a
 * ChartHeader, bar lines such as "#001:1000", and SmLoss entries for whatever the target chart
 * cannot hold, which SmReportLines turns into report text. A chart can be imported only after its
 * song has been read. One test runs its work in a forked child process and measures peak resident
 * memory from Linux /proc files.
 */
#include "base/Cp932.h"
#include "formats/sm/SmFile.h"
#include "formats/sm/SmImport.h"

#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

using namespace Voske;

namespace {

// An .sm file with one chart whose notes are `notes`.
QByteArray smFile(const QString &notes, const QString &style = "dance-single",
                  const QString &tags = "#BPMS:0.000=120.000;\n",
                  const QString &difficulty = "Hard", const QString &meter = "5")
{
    // The #NOTES value holds six colon-separated fields in this order: style, description,
    // difficulty, meter, a radar list and the notes, so `notes` always lands in the last field. By
    // default `tags` sets only a tempo of 120 at beat 0.
    return (QStringLiteral("#TITLE:Song;\n#ARTIST:Artist;\n#CREDIT:Maker;\n") + tags
            + "\n//--- a chart\n#NOTES:\n     " + style + ":\n     Description:\n     "
            + difficulty + ":\n     " + meter + ":\n     0.000,0.000,0.000,0.000,0.000:\n"
            + notes + "\n;\n")
        .toUtf8();
}

// A measure of n rows, empty but for the rows given.
QString measure(int n, const QMap<int, QString> &rows, int columns = 4)
{
    // Rows missing from `rows` are filled with `columns` zeros, and keys at or past `n` are
    // ignored. For example, measure(4, {{1, "1000"}}) gives "0000\n1000\n0000\n0000".
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << rows.value(i, QString(columns, u'0'));
    return lines.join(u'\n');
}

// This helper uses EXPECT rather than ASSERT because GoogleTest's ASSERT macros can only return
// from functions that return void. A failed read or import is still recorded as a test failure,
// and the caller gets a default SmImport with no lines, so its later checks fail instead of
// crashing.
SmImport importOnly(const QByteArray &file, int index = 0)
{
    const Result<SmSong> read = ReadSm(file);
    EXPECT_TRUE(read.isOk()) << read.reason().toStdString();
    if (!read.isOk())
        return {};
    const Result<SmImport> imported = ImportSmChart(read.value(), index);
    EXPECT_TRUE(imported.isOk()) << imported.reason().toStdString();
    return imported.isOk() ? imported.value() : (SmImport());
}

// Builds an SmLoss in field order (kind, bar, count, extra, beat, detail), so that tests can
// compare loss lists element by element with fields that default to zero or empty.
SmLoss loss(SmLossKind kind, int bar, int count, int extra = 0, QString beat = {},
            QString detail = {})
{
    return SmLoss{kind, bar, count, extra, beat, detail};
}

} // namespace

TEST(SmReaderTest, RefusesOnlyFilesWithoutAReadableChartWithTheLine)
{
    struct Case { const char *name; QByteArray file; const char *error; };
    const Case cases[] = {
        {"empty file", "", "1行目: StepMania の譜面 (.sm/.ssc) ではありません"},
        {"plain text", "hello\nworld\n", "1行目: StepMania の譜面 (.sm/.ssc) ではありません"},
        {"tags without a chart", "#TITLE:x;\n\n#ARTIST:y;\n",
         "1行目: StepMania の譜面 (.sm/.ssc) ではありません"},
        {"a chart file of this editor", "#Title Test\r\n#Basic\r\n#Level 3\r\n\r\n#001:1000\r\n",
         "1行目: StepMania の譜面 (.sm/.ssc) ではありません"},
        {"a long line that never ends its tag", "#" + QByteArray(100, 'x'),
         "1行目: StepMania の譜面 (.sm/.ssc) ではありません"},
        {"the only chart has too few fields", "#TITLE:x;\n#NOTES:dance-single:a:Hard:0000;\n",
         "2行目: #NOTES の項目が足りません"},
        {"the only .ssc chart has no notes", "#TITLE:x;\n#NOTEDATA:;\n#STEPSTYPE:dance-single;\n",
         "2行目: #NOTES がありません"},
    };
    // A refusal means the whole SmSong fails and no chart can be imported. Charts that fail alone
    // are covered by AChartThatCannotBeReadIsListedWithItsReason.
    for (const Case &c : cases) {
        const Result<SmSong> read = ReadSm(c.file);
        EXPECT_FALSE(read.isOk()) << c.name;
        EXPECT_EQ(read.reason(), QString::fromUtf8(c.error)) << c.name;
    }

    // A file no chart comes near in size is refused before it is read.
    const Result<SmSong> huge = ReadSm(smFile("1000") + QByteArray(SmMaxFileBytes, ' '));
    // The padding alone is SmMaxFileBytes bytes, so together with the chart the file goes over the
    // limit whatever the limit's value.
    EXPECT_FALSE(huge.isOk());
    EXPECT_EQ(huge.reason(), QString("ファイルが大きすぎます（StepMania の譜面は 8 MB までです）"));
}

// Files that StepMania loads, each with a fault it forgives: every chart of
// a style this editor holds imports, and what was lost is named.
TEST(SmReaderTest, ReadsWhatStepManiaReads)
{
    const QString rows = measure(4, {{0, "1000"}});
    struct Case
    {
        const char *name;
        QByteArray file;
        int chart;             // the chart to import
        QStringList lines;     // its bar lines
        QStringList report;    // its report, whole
    };
    // Each bar line holds one character per grid row, and each character is the sum of column
    // values 1, 2, 4 and 8 for the four columns. So "0001" in the first of four rows gives
    // "#001:8000", and "0100" in the second row gives "#001:0200". Holds and rolls start at their
    // head, so "2222 … 0002" yields 1+2+4+8=15 only where a tail closes a head.
    const Case cases[] = {
        {"a tag left open ends at the next line that begins with #",
         "#TITLE:Open\n#ARTIST:y\n  #BPMS:0=120\n#NOTES:dance-single:a:Easy:1:0:\n1000\n0000\n"
         "0000\n0000\n;\n",
         0, {"#001:1000"}, {}},
        {"the last tag ends with the file",
         "#BPMS:0=120;\n#NOTES:dance-single:a:Easy:1:0:\n0000\n0100\n0000\n0000\n",
         0, {"#001:0200"}, {}},
        {"a chart of too few fields costs no other",
         "#BPMS:0=120;\n#NOTES:dance-single:a:Hard:0000;\n#NOTES:dance-single:b:Easy:1:0:1000;\n",
         1, {"#001:1000"}, {}},
        {"other styles: pump rows, routine parts and keysounds do not count",
         "#BPMS:0=120;\n#NOTES:pump-single::Hard:8:0:\n10000\n00000\n;\n"
         "#NOTES:dance-routine::Hard:8:0:\n10000000\n&\n00000001\n;\n"
         "#NOTES:pump-double::Hard:8:0:\n1000000000\n{1|v|0|0}000000000\n;\n"
         "#NOTES:dance-single:x:Easy:1:0:\n0001\n;\n",
         3, {"#001:8000"}, {}},
        {"a stray colon after the style",
         "#BPMS:0=120;\n#NOTEDATA:;\n#STEPSTYPE:dance-single:;\n#DIFFICULTY:Easy;\n#METER:1;\n"
         "#NOTES:\n0010\n;\n",
         0, {"#001:4000"}, {}},
        {".ssc notes with attributes in braces",
         "#BPMS:0=120;\n#NOTEDATA:;\n#STEPSTYPE:dance-single;\n#DIFFICULTY:Easy;\n#METER:1;\n"
         "#NOTES:\n{1|v|0|0}000\n0{M|n|1|0}00\n00{2|n|1|0}0\n000{1e0}\n,\n00{3|n|1|0}0\n;\n",
         0, {"#001:1008"},
         {"ホールド・ロールの終点 1個（小節 2）は保持されません（始点はステップになります）",
          "地雷 1個（小節 1）は保持されません",
          "フェイク 1個（小節 1）は保持されません",
          "ノートの属性 5個（小節 1–2）は保持されません: v, fake, e0"}},
        {"rows of the wrong width are read as far as they go",
         "#BPMS:0=120;\n#NOTES:dance-single:a:Easy:1:0:\n10001\n010\n0000\n0000\n;\n",
         0, {"#001:1200"},
         {"列数の違う行 2個（小節 1）は、ある列だけを読みました（余る列のノート1個は保持されません）"}},
        {"an unclosed keysound ends its row",
         "#BPMS:0=120;\n#NOTES:dance-single:a:Easy:1:0:\n1[2000\n0001\n0000\n0000\n;\n",
         0, {"#001:1800"},
         {"列数の違う行 1個（小節 1）は、ある列だけを読みました",
          "キー音 1個（小節 1）は保持されません"}},
        {"numbers that cannot be read are left out",
         "#OFFSET:soon;\n#BPMS:0.000=fast,4=150;\n#STOPS:x;\n"
         "#NOTES:dance-single:a:Easy:1:0:\n1000;\n",
         0, {"#001:1000"},
         {"読めないタイミングの値 3個は使いません: #OFFSET「soon」, #BPMS「0.000=fast」 ほか"}},
        {"a measure with nothing at all between commas is not counted",
         "#BPMS:0=120;\n#NOTES:dance-single:a:Easy:1:0:\n1000,,0100\n,\n,0010;\n",
         0, {"#001:1000", "#002:2000", "#004:4000"}, {}},
        {"notes are the letters StepMania knows, upper case",
         "#BPMS:0=120;\n#NOTES:dance-single:a:Easy:1:0:\nm00M\n;\n",
         0, {},
         {"地雷 1個（小節 1）は保持されません",
          "その他のノート 1個（小節 1）は保持されません: m"}},
        {"hold heads without a tail are no notes",
         "#BPMS:0=120;\n#NOTES:dance-single:a:Easy:1:0:\n2222\n3100\n0030\n0002\n;\n",
         0, {"#001:5200"},
         {"ホールド・ロールの終点 2個（小節 1）は保持されません（始点はステップになります）",
          "終点のないホールド・ロール 3個（小節 1）は、StepMania と同じくノートにしません"}},
    };
    // ASSERT here stops the whole test at the first case that fails to read or import, because the
    // later checks need `imported` to hold a value.
    for (const Case &c : cases) {
        const Result<SmSong> read = ReadSm(c.file);
        ASSERT_TRUE(read.isOk()) << c.name << ": " << read.reason().toStdString();
        const Result<SmImport> imported = ImportSmChart(read.value(), c.chart);
        ASSERT_TRUE(imported.isOk()) << c.name << ": " << imported.reason().toStdString();
        EXPECT_EQ(imported->chart.lines, c.lines) << c.name;
        // The report is compared whole and in order, so adding or reordering a loss kind breaks
        // these expectations.
        EXPECT_EQ(SmReportLines(imported->losses), c.report) << c.name;
    }
}

TEST(SmReaderTest, AChartThatCannotBeReadIsListedWithItsReason)
{
    const QByteArray sm = "#TITLE:x;\n#BPMS:0=120;\n#NOTES:dance-single:a:Hard:0000;\n"
                          "#NOTES:dance-single:b:Easy:1:0:1000;\n";
    const Result<SmSong> read = ReadSm(sm);
    ASSERT_TRUE(read.isOk()) << read.reason().toStdString();
    ASSERT_EQ(read->charts.size(), 2);
    EXPECT_EQ(read->charts[0].error, QString("3行目: #NOTES の項目が足りません"));
    EXPECT_FALSE(IsImportableSmChart(read->charts[0]));
    // SoleImportableSmChart skips the broken chart and returns index 1, the only chart that can be
    // imported.
    EXPECT_EQ(SoleImportableSmChart(read.value()), 1);
    // The import reason counts charts from 1, so index 0 appears as "譜面 1" and is followed by the
    // chart's own read error.
    EXPECT_EQ(ImportSmChart(read.value(), 0).reason(),
              QString("譜面 1 は読み込めない譜面です: 3行目: #NOTES の項目が足りません"));
}

TEST(SmReaderTest, AHugeDamagedRowIsReadInBoundedMemoryAndQuotedShort)
{
    // One row of many megabytes: the row is read as far as its columns go,
    // and nothing the report says holds more than a short excerpt of it.
    QByteArray sm = "#BPMS:0=" + QByteArray(1 << 20, '9') + ";\n#NOTES:dance-single:a:Easy:1:0:\n1"
                    + QByteArray(6 << 20, 'x') + "\n;\n";
    // The #BPMS value is 1 MiB of digits, and the single note row has one tap followed by 6 MiB of
    // 'x', far more than the four columns read.
    const Result<SmSong> read = ReadSm(sm);
    // Clearing the input here means the import below works only from what ReadSm returned.
    sm.clear();
    ASSERT_TRUE(read.isOk()) << read.reason().left(200).toStdString();
    const Result<SmImport> imported = ImportSmChart(read.value(), 0);
    ASSERT_TRUE(imported.isOk());
    // Only the leading "1" falls inside the four columns, so the row becomes a single tap in
    // column 1.
    EXPECT_EQ(imported->chart.lines, QStringList({"#001:1000"}));
    const QStringList report = SmReportLines(imported->losses);
    ASSERT_FALSE(report.isEmpty());
    // Every report line must stay under 200 characters, however long the value or row it quotes.
    for (const QString &line : report)
        EXPECT_LT(line.size(), 200) << line.left(300).toStdString();
}

namespace {

// The most memory (resident) that `work` takes above what the process held
// before it, measured in a child process so that nothing else counts; -1
// when it cannot be measured, -2 when the work says it went wrong.
qint64 PeakMemoryOf(const std::function<bool()> &work)
{
    // The pipe carries one qint64 from the child back to the parent. ends[0] is the read end and
    // ends[1] is the write end.
    int ends[2];
    if (::pipe(ends) != 0)
        return -1;
    const pid_t child = ::fork();
    // In the child, `work` runs in its own address space, so memory the test process held before
    // the fork is not counted.
    if (child == 0) {
        ::close(ends[0]);
        // Reads a /proc/self/status field such as "VmRSS:   5120 kB" and returns it in bytes, 5120
        // * 1024 = 5242880. It returns -1 if the file cannot be opened or the field is absent.
        const auto statusField = [](const char *field) -> qint64 {
            QFile status("/proc/self/status");
            if (!status.open(QIODevice::ReadOnly))
                return -1;
            for (const QByteArray &line : status.readAll().split('\n'))
                if (line.startsWith(field))
                    return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong() * 1024;
            return -1;
        };
        // The high-water mark starts afresh from here.
        QFile clear("/proc/self/clear_refs");
        // Success needs both the open and a one-byte write. Without the reset, VmHWM could reflect
        // a peak from before `work`, so the result is then reported as -1.
        const bool reset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
        clear.close();
        // Resident size is sampled after the reset and before the work, so the result counts only
        // what `work` adds.
        const qint64 before = statusField("VmRSS:");
        const bool right = work();
        // A failed `work` yields -2 whatever the measurement. Otherwise the peak above the
        // baseline is given only when both the reset and the baseline read succeeded, and -1 in
        // every other case.
        const qint64 peak = !right ? -2 : reset && before >= 0 ? statusField("VmHWM:") - before : -1;
        // _exit ends the child without running atexit handlers or flushing stdio buffers inherited
        // from the test process.
        [[maybe_unused]] const auto written = ::write(ends[1], &peak, sizeof peak);
        ::_exit(0);
    }
    ::close(ends[1]);
    qint64 peak = -1;
    // If the fork failed (child < 0), the read is skipped. A short read, for example when the
    // child dies before writing, also leaves the result at -1.
    if (child < 0 || ::read(ends[0], &peak, sizeof peak) != sizeof peak)
        peak = -1;
    ::close(ends[0]);
    // Waiting reaps the child so that it does not stay as a zombie for the rest of the test run.
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return peak;
}

} // namespace

TEST(SmReaderTest, MillionsOfEmptyValuesCostNoMoreThanTheirText)
{
#if defined(__SANITIZE_ADDRESS__)
    // Under the address sanitizer, freed memory is held back and reused later, so the peak would
    // not reflect what the reader itself needs.
    GTEST_SKIP() << "the address sanitizer keeps what is freed, and so its memory says nothing";
#endif
    // The value of a #NOTES tag is split at colons; a chart has six values.
    // A file as large as is read, all of it colons.
    constexpr qsizetype Colons = SmMaxFileBytes - 100;
    QString error;
    // The file is built inside `work` so that its own bytes count toward the measured peak, which
    // the bound below allows for.
    const qint64 peak = PeakMemoryOf([&] {
        QByteArray sm = "#TITLE:a:b;\n#NOTES:dance-single:d:Hard:5:0:1000\n;\n#NOTES:"
                        + QByteArray(Colons, ':') + ";\n";
        const Result<SmSong> read = ReadSm(sm);
        // The colons in #TITLE are kept, giving "a:b". The all-colon #NOTES is still listed as a
        // chart but has no measures, while the first chart has its one measure.
        return read.isOk() && read->charts.size() == 2 && read->title == "a:b"
               && read->charts[0].measures.size() == 1 && read->charts[1].measures.isEmpty();
    });
    // The read checks run first, so a wrong reading is never mistaken for a memory result.
    ASSERT_NE(peak, -2) << "the file was read wrongly";
    ASSERT_GE(peak, 0) << "the process's memory cannot be read";
    // The file, its text (two bytes a character) and one value that holds
    // the colons: a few times the file, where a string per value took forty.
    EXPECT_LT(peak, 8 * Colons) << peak / 1000000 << " MB";
}

TEST(SmReaderTest, ReadsTagsCommentsEscapesAndLineEndsAsTheFormatWritesThem)
{
    // This file uses escaped colons and semicolons, a trailing // comment, CRLF line ends, a #BPMS
    // value that spans lines, and a final measure separator with nothing after it.
    const QByteArray sm = "\xEF\xBB\xBF#TITLE:Re\\:Start \\; 2 // a comment\r\n;\r\n"
                          "#ARTIST:  A:B  ;\r\n#MUSIC:song.ogg;\r\n#OFFSET:-0.125;\r\n"
                          "#BPMS:0.000=181.699997\r\n,304.000=90.851\r\n;\r\n#STOPS:;\r\n"
                          "#NOTES:\r\n dance-single:\r\n Desc:\r\n Challenge:\r\n 12:\r\n"
                          " 0.1,0.2:\r\n1000 // first\r\n0M00\r\n0020\r\n0003\r\n,\r\n"
                          "0000\r\n0000\r\n0000\r\n0000\r\n,\r\n;\r\n"
                          "#NOTES:pump-single:Other:Easy:3:0:\n10000\n00000\n00000\n00000\n;\n";
    const Result<SmSong> read = ReadSm(sm);
    ASSERT_TRUE(read.isOk()) << read.reason().toStdString();
    const SmSong &song = read.value();
    // The backslash escapes become literal ':' and ';', the comment is dropped and surrounding
    // spaces are trimmed.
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
    ASSERT_EQ(chart.measures[0].rows.size(), 4);
    // Only rows with something in them are stored, each with its index inside the measure, so
    // rows[1] is the "0M00" row at index 1.
    EXPECT_EQ(chart.measures[0].rows[1], (SmRow{1, "0M00", 0, {}}));
    EXPECT_EQ(chart.measures[1].rowCount, 4);
    EXPECT_TRUE(chart.measures[1].rows.isEmpty()); // empty rows are counted, not kept
    // Only the tap on row 0 and the hold head on row 2 count as steps. The mine and the tail do
    // not count.
    EXPECT_EQ(SmStepCount(chart), 2);
    EXPECT_EQ(song.charts[1].style, QString("pump-single"));
    EXPECT_EQ(SmStepCount(song.charts[1]), 1);
}

TEST(SmReaderTest, SscChartsHaveTheirOwnSectionsAndTiming)
{
    // In .ssc, each #NOTEDATA opens a chart section. Tags after it, such as #CREDIT, #BPMS and
    // #OFFSET, belong to that chart and not to the song.
    const QByteArray ssc = "#VERSION:0.83;\n#TITLE:Song;\n#CREDIT:Pack;\n#BPMS:0=150;\n"
                           "#STOPS:;\n#LABELS:0=Start;\n"
                           "#NOTEDATA:;\n#STEPSTYPE:dance-double;\n#DESCRIPTION:D1;\n"
                           "#DIFFICULTY:Medium;\n#METER:10;\n#CREDIT:Someone;\n"
                           "#NOTES:\n10000001\n00000000\n00000000\n00000000\n;\n"
                           "#NOTEDATA:;\n#STEPSTYPE:dance-single;\n#DIFFICULTY:Beginner;\n"
                           "#METER:1;\n#BPMS:0=75,8=150;\n#OFFSET:0.5;\n"
                           "#NOTES:\n1000\n0000\n0000\n0000\n;\n";
    const Result<SmSong> read = ReadSm(ssc);
    ASSERT_TRUE(read.isOk()) << read.reason().toStdString();
    ASSERT_EQ(read->charts.size(), 2);
    // Both charts can be imported, so there is no single one to choose automatically, and the
    // result is -1.
    EXPECT_EQ(SoleImportableSmChart(read.value()), -1);

    const SmImport first = importOnly(ssc, 0);
    // Expected header values come from the dance-double style, the Medium difficulty and meter 10
    // clamped to 9. The eight-column row "10000001" splits into a "#" line for columns 1–4 and a
    // "$" line for columns 5–8.
    EXPECT_EQ(first.chart.header.playerKind, 2);
    EXPECT_EQ(first.chart.header.mode, 3);
    EXPECT_EQ(first.chart.header.difficulty, 9);
    EXPECT_EQ(first.chart.header.producerName, QString("Someone"));
    EXPECT_EQ(first.chart.header.comment, QString("D1"));
    EXPECT_EQ(first.chart.header.tempo, QString("150"));
    EXPECT_EQ(first.chart.lines, QStringList({"#001:1000", "$001:8000"}));
    EXPECT_EQ(SmReportLines(first.losses),
              QStringList({"レベル 10 はこの譜面形式にないため 9 にしました"}));

    // The second chart's own timing replaces the song's.
    const SmImport second = importOnly(ssc, 1);
    // The chart has no #CREDIT of its own, so the song-level #CREDIT "Pack" is used.
    EXPECT_EQ(second.chart.header.producerName, QString("Pack")); // the song's credit
    EXPECT_EQ(second.chart.header.tempo, QString("75"));
    EXPECT_EQ(second.chart.header.mode, 2);
    // The chart's #BPMS starts at 75, which becomes the header tempo. The change at beat 8 falls
    // in bar 3, because each bar is four beats starting at bar 1 (8 / 4 + 1 = 3).
    EXPECT_DOUBLE_EQ(second.offsetSeconds, 0.5);
    // Losses keep the order difficulty name, offset, then tempo change. The offset loss quotes the
    // chart's own 0.5.
    EXPECT_EQ(second.losses,
              QList<SmLoss>({loss(SmLossKind::DifficultyName, 0, 0, 2, {}, "Beginner"),
                             loss(SmLossKind::Offset, 0, 0, 0, {}, "0.5"),
                             loss(SmLossKind::TempoChange, 3, 0, 0, "8", "150")}));
}

TEST(SmReaderTest, SscChartTimingWithoutAnOffsetKeepsTheSongs)
{
    const QByteArray ssc = "#TITLE:Song;\n#OFFSET:-0.128;\n#BPMS:0=150;\n"
                           "#NOTEDATA:;\n#STEPSTYPE:dance-single;\n#BPMS:0=75;\n"
                           "#NOTES:\n1000\n;\n"
                           "#NOTEDATA:;\n#STEPSTYPE:dance-single;\n#OFFSET:0.25;\n#NOTES:\n1000\n;\n"
                           "#NOTEDATA:;\n#STEPSTYPE:dance-single;\n#NOTES:\n1000\n;\n";
    struct Case { int chart; const char *tempo; double offset; };
    // Chart 0 replaces only #BPMS and keeps the song offset. Chart 1 sets only #OFFSET, so no
    // #BPMS applies to it and its tempo is empty. Chart 2 sets neither and keeps the song's tempo
    // 150 and offset -0.128.
    const Case cases[] = {{0, "75", -0.128}, {1, "", 0.25}, {2, "150", -0.128}};
    for (const Case &c : cases) {
        const SmImport import = importOnly(ssc, c.chart);
        EXPECT_EQ(import.chart.header.tempo, QString(c.tempo)) << c.chart;
        EXPECT_DOUBLE_EQ(import.offsetSeconds, c.offset) << c.chart;
    }
}

TEST(SmImportTest, TempoIsAPositiveFiniteNumberAtTheEarliestBeat)
{
    struct Case { const char *bpms; const char *tempo; QStringList report; };
    // A tempo value that is zero, negative, infinite or too large is dropped and reported, and the
    // earliest value left becomes the header tempo. "1e999" parses to infinity and is quoted as
    // "inf". Out-of-order beats are sorted first, so "64=90,0=180" gives 180, and the change at
    // beat 64 falls in bar 64 / 4 + 1 = 17.
    const Case cases[] = {
        {"0=0", "", {"テンポとして使えない値 1個（小節 1）は使いません: 0"}},
        {"0=-120,4=140", "140",
         {"テンポとして使えない値 1個（小節 1）は使いません: -120"}},
        {"0=1e308", "", {"テンポとして使えない値 1個（小節 1）は使いません: 1e+308"}},
        {"0=1e999", "", {"テンポとして使えない値 1個（小節 1）は使いません: inf"}},
        {"64=90,0=180", "180",
         {"#BPMS が拍の順に並んでいないため、拍の順に読みました",
          "テンポ変化 1個（小節 17）は保持されません"}},
        {"0=128.5", "128.5", {}},
    };
    for (const Case &c : cases) {
        // Each case replaces the whole #BPMS tag, with one tap in bar 1.
        const QString tags = QStringLiteral("#BPMS:%1;\n").arg(c.bpms);
        const SmImport import = importOnly(smFile(measure(4, {{0, "1000"}}), "dance-single", tags));
        EXPECT_EQ(import.chart.header.tempo, QString(c.tempo)) << c.bpms;
        EXPECT_EQ(SmReportLines(import.losses), c.report) << c.bpms;
    }
}

TEST(SmImportTest, StepsInWarpsAndFakeSegmentsAreNeverJudgedAndLeftOut)
{
    // Beats 4 to 6 warp, 8 to 9 are fake; a stop at beat 5 keeps its row.
    const QString tags = "#BPMS:0=120;\n#WARPS:4=2;\n#FAKES:8=1;\n#STOPS:5=0.1;\n";
    // Bar 2 has eight rows of half a beat each from beat 4. Rows 0 and 1 (beats 4 and 4.5) fall in
    // the warp and are dropped. Row 2 (beat 5, where the stop is) and row 4 (beat 6) are kept. In
    // bar 3, rows at beats 8 and 8.5 are fake and dropped, which makes four dropped steps in all.
    const QString notes = measure(4, {{0, "1000"}}) + ",\n"
                          + measure(8, {{0, "1000"}, {1, "0100"}, {2, "0010"}, {4, "0001"}})
                          + ",\n" + measure(8, {{0, "1000"}, {1, "0100"}, {2, "0010"}});
    const SmImport import = importOnly(smFile(notes, "dance-single", tags));
    // Bar 3's kept row at beat 9 needs only quarter rows, so its line shrinks to four characters.
    EXPECT_EQ(import.chart.lines, QStringList({"#001:1000", "#002:0480", "#003:0400"}));
    EXPECT_EQ(SmReportLines(import.losses),
              QStringList({"停止 1個（小節 2）は保持されません",
                           "ワープ 1個（小節 2）は保持されません",
                           "フェイク区間 1個（小節 3）は保持されません",
                           "ワープ・フェイク区間の中のステップ 4個（小節 2–3）は判定されないため除きました"}));
}

TEST(SmImportTest, TheReportSaysEachKindOnceWithItsBarsAsRanges)
{
    QStringList measures;
    // Bars 3 to 87 except 50 each have a hold head and its tail, which makes 84 tails. The report
    // puts them into one line with the run broken at bar 50.
    for (int bar = 1; bar <= 90; ++bar)
        measures << measure(4, {{0, bar >= 3 && bar <= 87 && bar != 50 ? "2000" : "0000"},
                                {2, bar >= 3 && bar <= 87 && bar != 50 ? "3000" : "0000"}});
    const SmImport import = importOnly(smFile(measures.join(",\n")));
    EXPECT_EQ(SmReportLines(import.losses),
              QStringList({"ホールド・ロールの終点 84個（小節 3–49, 51–87）は保持されません"
                           "（始点はステップになります）"}));

    // SmBarRanges sorts the bars, drops duplicates and joins consecutive bars into a–b runs. It
    // writes at most `ranges` runs and then "…", so {1, 3, 5, 7} with 2 runs gives "1, 3, …". An
    // empty list gives an empty string.
    struct Case { QList<int> bars; int ranges; const char *text; };
    const Case cases[] = {
        {{}, 6, ""},
        {{7}, 6, "7"},
        {{5, 3, 4, 4, 9}, 6, "3–5, 9"},
        {{1, 3, 5, 7}, 2, "1, 3, …"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SmBarRanges(c.bars, c.ranges), QString(c.text)) << c.text;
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
    // Rows are placed on the smallest grid of 4, 8 or 16 that holds them. Other rows move to the
    // nearest sixteenth, with a tie going to the earlier one. For example, row 1 of 12 is at 16/12
    // ≈ 1.33 and goes to sixteenth 1, row 2 is at 2.67 and goes to 3, and row 11 is at 14.67 and
    // goes to 15. A row that lands on another row's place merges with it by adding column values,
    // which is counted in `extra`.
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
    // Losses are compared as whole structs, so each case pins down the bar, the count of moved
    // steps and the count of merged rows. A row pushed past sixteenth 15 is reported in the bar it
    // lands in.
    for (const Case &c : cases) {
        const SmImport import = importOnly(smFile(c.notes));
        EXPECT_EQ(import.chart.lines, c.lines) << c.name;
        EXPECT_EQ(import.losses, c.losses) << c.name;
    }
    // Counts above 999 are written with a thousands separator, and the bar ranges of all
    // MovedToSixteenth losses are merged into one line.
    EXPECT_EQ(SmReportLines({loss(SmLossKind::MovedToSixteenth, 1, 3)}),
              QStringList({"16分の位置にないステップ 3個（小節 1）を近い16分へ移しました"}));
    EXPECT_EQ(SmReportLines({loss(SmLossKind::MovedToSixteenth, 2, 2, 1),
                             loss(SmLossKind::MovedToSixteenth, 1, 1000, 0)}),
              QStringList({"16分の位置にないステップ 1,002個（小節 1–2）を近い16分へ移しました"
                           "（うち1行は別の行と重なり、1行にまとめました）"}));
}

TEST(SmImportTest, OnlyTapsAndHeadsAreStepsTheRestIsCountedByBar)
{
    // Bar 1 holds a hold head and a roll head, two tails, a mine and a lift, then a fake, "K", a
    // tap and a bracketed keysound. Only the heads and the tap become steps, giving 1+8 on row 0
    // and 8 on row 3.
    const QString notes = measure(4, {{0, "2004"}, {1, "3003"}, {2, "M0L0"}, {3, "F0K1[5]"}})
                          + ",\n" + measure(4, {{0, "0A00"}, {2, "M000"}});
    const SmImport import = importOnly(smFile(notes));
    EXPECT_EQ(import.chart.lines, QStringList({"#001:9008"}));
    // Losses are grouped by kind in a fixed order, and within a kind by bar. The two keysound
    // markers on row 3 count as 2 in bar 1, and the unknown letter is named in `detail`.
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
    // The header takes only the first tempo, 210. Every later timing value becomes a loss in the
    // bar of its beat, so beats 64, 32, 8 and 16 give bars 17, 9, 3 and 5.
    EXPECT_EQ(import.chart.header.tempo, QString("210"));
    EXPECT_DOUBLE_EQ(import.offsetSeconds, -0.125);
    EXPECT_EQ(SmReportLines(import.losses),
              QStringList({"オフセット -0.125秒は保持されません",
                           "テンポ変化 1個（小節 17）は保持されません",
                           "停止 1個（小節 9）は保持されません",
                           "ディレイ 1個（小節 3）は保持されません",
                           "ワープ 1個（小節 5）は保持されません"}));
    // Once the song is found, the offset goes with it.
    QList<SmLoss> kept = import.losses;
    // SmOffsetKept removes the offset loss from the list and keeps the order of the rest.
    SmOffsetKept(kept);
    EXPECT_EQ(kept, import.losses.mid(1));
}

TEST(SmImportTest, MeasuresPastBar999AreDropped)
{
    // 998 empty measures put the 48-row measure at bar 999. Its row 47 rounds to 16/48 × 47 ≈
    // 15.67, which is sixteenth 16, so it spills into bar 1000.
    QStringList measures(998, measure(4, {}));
    measures << measure(48, {{0, "1000"}, {47, "0001"}}); // bar 999; its last row spills over
    measures << measure(4, {{0, "0100"}, {1, "0M00"}});   // bar 1000
    measures << measure(4, {});                          // bar 1001, empty
    const SmImport import = importOnly(smFile(measures.join(",\n")));
    EXPECT_EQ(import.chart.lines, QStringList({"#999:1000"}));
    // Bar 1000 drops three notes: the spilled tap, its own tap and its mine. `extra` counts one
    // dropped bar, because the empty bar 1001 adds no bar, and no move to a sixteenth is reported
    // for the spilled row.
    EXPECT_EQ(import.losses, QList<SmLoss>({loss(SmLossKind::PastLastBar, 1000, 3, 1)}));
    EXPECT_EQ(SmReportLines(import.losses),
              QStringList({"999小節より後の1小節（ノート3個）は保持されません"}));
}

TEST(SmImportTest, SidesDifficultyMeterAndText)
{
    struct Case
    {
        const char *style; const char *difficulty; const char *meter;
        int player; int mode; int level;
        QStringList report;
    };
    // The style sets playerKind, and the difficulty name sets mode without regard to case, so
    // "easy" matches. The meter is clamped into 0–9, so 10 becomes 9 and -1 becomes 0. Names that
    // have no mode of their own are reported with the mode chosen.
    const Case cases[] = {
        {"dance-single", "Beginner", "1", 0, 2, 1,
         {"難易度名「Beginner」は保持されません（モード Basic にしました）"}},
        {"dance-single", "easy", "3", 0, 2, 3, {}},
        {"dance-couple", "Medium", "9", 1, 3, 9, {}},
        {"dance-double", "Hard", "10", 2, 4, 9, {"レベル 10 はこの譜面形式にないため 9 にしました"}},
        {"dance-double", "Challenge", "-1", 2, 4, 0,
         {"難易度名「Challenge」は保持されません（モード Maniac にしました）",
          "レベル -1 はこの譜面形式にないため 0 にしました"}},
        // No meter is level 1, as StepMania has it.
        {"dance-single", "Edit", "", 0, 4, 1,
         {"難易度名「Edit」は保持されません（モード Maniac にしました）"}},
    };
    for (const Case &c : cases) {
        // dance-couple and dance-double take eight columns, and their right half goes to a "$"
        // line.
        const int columns = c.player == 0 ? 4 : 8;
        const QString notes = measure(4, {{0, columns == 4 ? "1000" : "10000001"}}, columns);
        const SmImport import =
            importOnly(smFile(notes, c.style, "#BPMS:0=120;\n", c.difficulty, c.meter));
        const ChartHeader &h = import.chart.header;
        EXPECT_EQ(h.playerKind, c.player) << c.style;
        EXPECT_EQ(h.mode, c.mode) << c.difficulty;
        EXPECT_EQ(h.difficulty, c.level) << c.meter;
        EXPECT_EQ(SmReportLines(import.losses), c.report) << c.difficulty;
        EXPECT_EQ(import.chart.lines, c.player == 0 ? QStringList({"#001:1000"})
                                                    : QStringList({"#001:1000", "$001:8000"}));
    }

    // Characters the chart code page lacks become "?", as the chart writer
    // writes them, and are counted.
    const QByteArray sm = "#TITLE:曲\xE2\x98\x83\xF0\x9F\x98\x80?;\n#ARTIST:Ärtist;\n#CREDIT:作者;\n"
                          "#BPMS:0=120;\n#NOTES:dance-single:説明:Easy:1:0:0000;\n";
    const SmImport import = importOnly(sm);
    // The two title characters the code page lacks become "?". The "?" already in the title is
    // kept and is not counted, so the report says 2 for the title.
    EXPECT_EQ(import.chart.header.songTitle, QString("曲???"));
    EXPECT_EQ(import.chart.header.artist, QString("?rtist"));
    EXPECT_EQ(import.chart.header.producerName, QString("作者"));
    EXPECT_EQ(import.chart.header.comment, QString("説明"));
    EXPECT_EQ(ToCp932(import.chart.header.songTitle), QByteArray("\x8b\xc8???"));
    EXPECT_EQ(SmReportLines(import.losses),
              QStringList({"譜面の文字コードにない文字を「?」にしました: 曲名 2文字、アーティスト 1文字"}));

    // A transliteration the code page holds stands for such a text; the
    // subtitle has no place and is named.
    const QByteArray translit = "#TITLE:Ça ☃;\n#SUBTITLE:(Long Mix);\n#TITLETRANSLIT:Ca Snow;\n"
                                "#ARTIST:Ärtist;\n#ARTISTTRANSLIT:Ä☃;\n"
                                "#BPMS:0=120;\n#NOTES:dance-single::Easy:1:0:0000;\n";
    // The title transliteration fits the code page, so it replaces the title and the swap is
    // reported. The artist transliteration also has a character the code page lacks, so the artist
    // itself is used with "?".
    const SmImport other = importOnly(translit);
    EXPECT_EQ(other.chart.header.songTitle, QString("Ca Snow"));
    EXPECT_EQ(other.chart.header.artist, QString("?rtist")); // its transliteration lacks one too
    EXPECT_EQ(SmReportLines(other.losses),
              QStringList({"譜面の文字コードにない文字を「?」にしました: アーティスト 1文字",
                           "譜面の文字コードにない文字があるため、曲名に #TITLETRANSLIT の「Ca Snow」を使いました",
                           "副題「(Long Mix)」は保持されません"}));
}

TEST(SmImportTest, OtherStylesAreListedButRefused)
{
    // The pump-single row has five columns and the chart reads without error, but its style is not
    // one of the three that can be imported.
    const QByteArray sm = smFile("10000\n00000\n00000\n00000", "pump-single");
    const Result<SmSong> read = ReadSm(sm);
    ASSERT_TRUE(read.isOk()) << read.reason().toStdString();
    EXPECT_EQ(read->charts[0].style, QString("pump-single"));
    // No chart in this file can be imported, so the result is -1.
    EXPECT_EQ(SoleImportableSmChart(read.value()), -1);
    const Result<SmImport> imported = ImportSmChart(read.value(), 0);
    EXPECT_FALSE(imported.isOk());
    // The reason names the chart from 1, its style, and all three styles that can be imported.
    EXPECT_EQ(imported.reason(), QString("譜面 1 のスタイル「pump-single」は読み込めません"
                                      "（読み込めるのは dance-single、dance-couple、dance-double です）"));
}

// Small files as they are found in song packs, one for each way StepMania is
// more forgiving than the format's own rules: every chart of a style this
// editor holds is imported unless it truly cannot be read.
TEST(SmImportTest, EveryReadableChartOfTheCorpusImports)
{
    struct Case
    {
        const char *file;
        int charts;      // in the file
        int imported;    // of a style held here and readable
        int unreadable;
        const char *title;
        const char *tempo; // of the first chart imported
    };
    // Each case gives the number of charts in the file, how many of them import, how many carry a
    // read error, the title, and the tempo of the first chart imported. The imported column adds
    // up to 15, which the final check expects.
    const Case cases[] = {
        {"unclosed-tags.sm", 2, 2, 0, "Unclosed Tags", "140"},
        {"brace-notes.ssc", 2, 1, 0, "Brace Notes", "180"},
        {"other-styles.sm", 4, 2, 0, "Routine Pack", "120"},
        {"stray-colon.ssc", 1, 1, 0, "Stray Colon", "150"},
        {"chart-timing-no-offset.ssc", 1, 1, 0, "Split Timing", "150"},
        {"translit.sm", 1, 1, 0, "Yuki no Uta", "128"},
        {"bad-tempos.sm", 1, 1, 0, "Bad Tempos", "175"},
        {"warps-fakes.sm", 1, 1, 0, "Warps", "200"},
        {"odd-rows.sm", 1, 1, 0, "Odd Rows", "120"},
        {"one-chart-broken.sm", 3, 2, 1, "Broken Chart", "120"},
        {"old-style.sm", 1, 1, 0, "Old Style", "160"},
        {"ssc-missing-notes.ssc", 2, 1, 1, "No Notes In One", "120"},
    };
    int total = 0;
    for (const Case &c : cases) {
        // VOSKE_TEST_DATA is a string literal that the build defines, and it is joined to the
        // corpus path at compile time.
        const Result<SmSong> read = ReadSmFile(QStringLiteral(VOSKE_TEST_DATA "/sm-corpus/") + c.file);
        ASSERT_TRUE(read.isOk()) << c.file << ": " << read.reason().toStdString();
        const SmSong &song = read.value();
        EXPECT_EQ(song.charts.size(), c.charts) << c.file;
        int imported = 0;
        int unreadable = 0;
        QString tempo;
        for (qsizetype i = 0; i < song.charts.size(); ++i) {
            // A chart counts as unreadable when ReadSm recorded an error for it. Charts of other
            // styles have no error and so are not counted here.
            unreadable += song.charts[i].error.isEmpty() ? 0 : 1;
            const Result<SmImport> result = ImportSmChart(song, int(i));
            // Every chart is tried. An import must succeed exactly when IsImportableSmChart says
            // so, and every successful import must produce at least one bar line.
            EXPECT_EQ(result.isOk(), IsImportableSmChart(song.charts[i])) << c.file << i;
            if (!result.isOk())
                continue;
            EXPECT_FALSE(result->chart.lines.isEmpty()) << c.file << i;
            // Only the first imported chart sets `tempo` and has its title checked.
            if (imported++ == 0) {
                tempo = result->chart.header.tempo;
                EXPECT_EQ(result->chart.header.songTitle, QString(c.title)) << c.file;
            }
        }
        EXPECT_EQ(imported, c.imported) << c.file;
        EXPECT_EQ(unreadable, c.unreadable) << c.file;
        EXPECT_EQ(tempo, QString(c.tempo)) << c.file;
        total += imported;
    }
    // This sums the `imported` column over all twelve files.
    EXPECT_EQ(total, 15);
}

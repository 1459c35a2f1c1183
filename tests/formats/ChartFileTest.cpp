/*
 * Tests the .juv chart format end to end: writing a chart to exact bytes in code page 932 with CR
 * LF line ends, reading bytes back into a header and sorted bar lines, and the helpers behind
 * both. Reads go through ReadChart on an in-memory buffer or ReadChartFile on a path. Writes go
 * through WriteChartFile with a FixedClock, so the #Date line is a known day. The fixture gives
 * each test its own temporary directory, and NullProgress or RecordingProgress take the place of a
 * progress display. The last test passes the lines it reads through ChartDocument, CopyBars and
 * SlideBars to show that odd lines survive whole-chart operations.
 */
#include "settings/SettingsFile.h"
#include "base/Cp932.h"
#include "chart/ops/CopyBars.h"
#include "chart/ops/SlideBars.h"
#include "formats/juv/ChartFile.h"
#include "settings/ArtistTempoMemory.h"
#include "support/Fakes.h"
#include "support/Files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// Reads a chart from bytes in memory, with no file involved. previous is the header the read
// starts from; the file's lines may keep or replace its fields, as
// ModeSizeAndDateSurviveAFileWithoutThem shows.
Chart readBytes(const QByteArray &bytes, const ChartHeader &previous = {})
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    NullProgress progress;
    return ReadChart(buffer, previous, progress);
}

// Calls ReadTextLine until the buffer is exhausted. The do-while calls it at least once, so empty
// input still gives one empty line, and empty lines are kept, which exposes how each kind of line
// end is split.
QStringList readLines(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QStringList lines;
    do
        lines << ReadTextLine(buffer);
    while (!buffer.atEnd());
    return lines;
}

// The chart of the example file: "Test", Basic, Single, level 3, tempo 120.
Chart exampleChart()
{
    Chart chart;
    chart.header.songTitle = "Test";
    // Mode 2 is written as #Basic, and the default player kind adds no player line, as
    // PlayerKindAndLevelLines shows.
    chart.header.mode = 2;
    chart.header.difficulty = 3;
    chart.header.tempo = "120";
    chart.lines = {"#001:1248", "#002:0000"};
    return chart;
}

class ChartFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    FixedClock clock; // 1999/11/03
    QString path(const QString &name = "chart.juv") const { return dir.filePath(name); }

    // Writes with the fixture's clock, so each #Date line these tests write reads 1999/11/03.
    // msdStyle adds a #MSDStyle line and converts the step codes.
    Result<void> write(const Chart &chart, bool msdStyle, const QString &file)
    {
        NullProgress progress;
        return WriteChartFile(file, chart, msdStyle, clock, progress);
    }
};

} // namespace

TEST_F(ChartFileTest, ExampleFileIsWrittenByteForByteAndReadBack)
{
    struct Case { bool msd; QByteArray bytes; };
    // The MSD case differs in two ways: a #MSDStyle line after the date, and converted codes (1248
    // is written as 4286, while 0000 stays 0000).
    const Case cases[] = {
        {false, "#Title Test\r\n#Basic\r\n#Level 3\r\n#Tempo 120\r\n#Date 1999/11/03\r\n\r\n"
                     "#001:1248\r\n#002:0000\r\n"},
        {true, "#Title Test\r\n#Basic\r\n#Level 3\r\n#Tempo 120\r\n#Date 1999/11/03\r\n"
                      "#MSDStyle\r\n\r\n#001:4286\r\n#002:0000\r\n"},
    };
    for (const Case &c : cases) {
        // Both cases write to the same path, so each write replaces the file that the previous
        // case left.
        ASSERT_TRUE(write(exampleChart(), c.msd, path()).isOk());
        EXPECT_EQ(ReadBytes(path()), c.bytes);

        NullProgress progress;
        const Result<Chart> back = ReadChartFile(path(), {}, progress);
        ASSERT_TRUE(back);
        Chart expected = exampleChart();
        // The date is the one field not read back as it went in: the chart had none, and the file
        // now carries the clock's day.
        expected.header.chartDate = "1999/11/03";
        // In the MSD case this also shows that the reader converts 4286 back to 1248, so the lines
        // in memory match the plain form.
        EXPECT_EQ(back.value(), expected);
    }
}

TEST_F(ChartFileTest, EveryHeaderLineInItsOrderInCodePage932)
{
    Chart chart;
    ChartHeader &h = chart.header;
    h.songTitle = "テスト曲";
    h.artist = "作曲者";
    h.mode = 4;
    h.playerKind = PlayerCouple;
    h.difficulty = 10;
    h.firstVersion = true;
    h.chartHeight = "5";
    h.chartWidth = "6";
    h.tempo = "150";
    h.chartDate = "2000/01/01"; // never written: the date is the day of writing
    h.comment = "コメント";
    h.producerName = "Producer";
    chart.lines = {"#001:1000", "$001:0008"};
    ASSERT_TRUE(write(chart, false, path()).isOk());
    // The header lines come in the writer's order: title, artist, mode, player, level, version
    // flag, height, width, tempo, date, comment and producer, then an empty line before the bar
    // lines. Mode 4 is written as #Maniac and PlayerCouple as #TwoPlay.
    const QByteArray expected = ToCp932(
        "#Title テスト曲\r\n#Artist 作曲者\r\n#Maniac\r\n#TwoPlay\r\n#Level 10\r\n#1.0\r\n"
        "#Height 5\r\n#Width 6\r\n#Tempo 150\r\n#Date 1999/11/03\r\n#Comment コメント\r\n"
        "#Producer Producer\r\n\r\n#001:1000\r\n$001:0008\r\n");
    EXPECT_EQ(ReadBytes(path()), expected);

    // The "#1.0" line brings the flag back; everything else survives too.
    NullProgress progress;
    const Result<Chart> back = ReadChartFile(path(), {}, progress);
    ASSERT_TRUE(back);
    Chart again = chart;
    again.header.chartDate = "1999/11/03";
    // again differs from chart only in the date, which comes from the clock.
    EXPECT_EQ(back.value(), again);
}

TEST_F(ChartFileTest, PlayerKindAndLevelLines)
{
    struct Case { qint32 player; qint32 level; const char *lines; };
    // Player kinds 0 and 3 write no player line, 1 writes #TwoPlay and 2 writes #Double. The level
    // is written as given, negative included.
    const Case cases[] = {
        {0, 3, "#Basic|#Level 3|"},
        {2, 0, "#Basic|#Double|#Level 0|"},
        {3, 255, "#Basic|#Level 255|"},
        {1, -1, "#Basic|#TwoPlay|#Level -1|"},
    };
    for (const Case &c : cases) {
        Chart chart;
        chart.header.playerKind = PlayerKind(c.player);
        chart.header.difficulty = c.level;
        const QStringList lines = ChartFileLines(chart, false, clock);
        // mid(1, size - 3) drops the first line (#Title) and the last two (#Date and the empty
        // line before the bar lines). For player 2 this leaves #Basic, #Double and #Level 0, which
        // join to "#Basic|#Double|#Level 0|".
        EXPECT_EQ(lines.mid(1, lines.size() - 3).join(u'|') + u'|', QString(c.lines)) << c.player;
    }
}

TEST(ChartReadTest, ClassifiesEachLineByTheFirstRuleThatApplies)
{
    using Change = std::function<void(ChartHeader &)>;
    struct Case { QByteArray file; Change change; QStringList lines; };
    // Tags match case-insensitively as a prefix, and the value is what follows the first run of
    // spaces, with trailing spaces kept, so "#Titles X" still sets the title. With no space the
    // value is the whole line ("#Title" and "#Title\tX" become the title themselves). #Level takes
    // the leading number, truncated (2.5 gives 2), capped at the int maximum (1e20), and 0 when
    // there is none. A line starting with # or $ that fits no rule becomes the comment without its
    // first character, so the last such line wins ("#ABC" gives "ABC").
    const Case cases[] = {
        {"#title  My Song ", [](ChartHeader &h) { h.songTitle = "My Song "; }, {}},
        {"#Title", [](ChartHeader &h) { h.songTitle = "#Title"; }, {}},
        {"#Titles X", [](ChartHeader &h) { h.songTitle = "X"; }, {}},
        {"#Title\tX", [](ChartHeader &h) { h.songTitle = "#Title\tX"; }, {}},
        {"#Hardcore", [](ChartHeader &h) { h.mode = 1; }, {}},
        {"#NORMAL\n#maniac", [](ChartHeader &h) { h.mode = 4; }, {}},
        {"#TwoPlay", [](ChartHeader &h) { h.playerKind = PlayerCouple; }, {}},
        {"#double", [](ChartHeader &h) { h.playerKind = PlayerDouble; }, {}},
        {"#Tempo 150\n#Artist  A B", [](ChartHeader &h) { h.tempo = "150"; h.artist = "A B"; }, {}},
        {"#Height 5\n#Width 6\n#Date 2001/02/03\n#Producer P",
         [](ChartHeader &h) {
             h.chartHeight = "5";
             h.chartWidth = "6";
             h.chartDate = "2001/02/03";
             h.producerName = "P";
         },
         {}},
        {"#1.0", [](ChartHeader &h) { h.firstVersion = true; }, {}},
        {"#Level 7", [](ChartHeader &h) { h.difficulty = 7; }, {}},
        {"#Level 2.5", [](ChartHeader &h) { h.difficulty = 2; }, {}},
        {"#Level 12", [](ChartHeader &h) { h.difficulty = 12; }, {}},
        {"#Level -3", [](ChartHeader &h) { h.difficulty = -3; }, {}},
        {"#Level 1e20", [](ChartHeader &h) { h.difficulty = 2147483647; }, {}},
        {"#Level", [](ChartHeader &h) { h.difficulty = 0; }, {}},
        {"#Comment hello\n#ABC", [](ChartHeader &h) { h.comment = "ABC"; }, {}},
        {"#000:1111", [](ChartHeader &h) { h.comment = "000:1111"; }, {}},
        {"$Title x", [](ChartHeader &h) { h.comment = "Title x"; }, {}},
        {"#", [](ChartHeader &h) { h.comment = ""; }, {}},
        {"$012:0000\n#001:1\n#010/8", {}, {"#001:1", "#010/8", "$012:0000"}},
        {" #001:1000\nTitle x\n\n", {}, {}},
        // Lines are kept as read, sorted without regard to case.
        {"#01b:1\n#01A:2\n#001:3", {}, {"#001:3", "#01A:2", "#01b:1"}},
        {"#MSDStyle\n#001:4286", {}, {"#001:1248"}},
        {"#001:4286\n#msdstyle\n$002:4286", {}, {"#001:4286", "$002:1248"}},
        // C to F are empty rows now, so the rows after them keep their places.
        {"#MSDStyle\n#001:4C86\n#002:4x8f", {}, {"#001:1048", "#002:1040"}},
    };
    // Bar lines are a sign followed by three digits; a bar of 000 is not one. A line with a
    // leading space, or with no sign, is dropped. #MSDStyle converts only the bar lines after it,
    // and in that form C to F and non-codes become 0.
    for (const Case &c : cases) {
        ChartHeader expected;
        if (c.change)
            c.change(expected);
        // Each case starts from a default header, so expected differs from it only by what change
        // sets.
        const Chart chart = readBytes(c.file);
        EXPECT_EQ(chart.header, expected) << c.file.constData();
        EXPECT_EQ(chart.lines, c.lines) << c.file.constData();
    }
}

TEST(ChartReadTest, ModeSizeAndDateSurviveAFileWithoutThem)
{
    ChartHeader previous;
    previous.songTitle = "Old";
    previous.artist = "Old";
    previous.mode = 4;
    previous.playerKind = PlayerDouble;
    previous.difficulty = 8;
    previous.firstVersion = true;
    previous.tempo = previous.comment = previous.producerName = "Old";
    previous.chartHeight = "5";
    previous.chartWidth = "6";
    previous.chartDate = "1998/01/01";

    // Of the previous header, only mode, height, width and date carry over. Title, artist, player,
    // level, version flag, tempo, comment and producer go back to their defaults.
    ChartHeader kept;
    kept.mode = 4;
    kept.chartHeight = "5";
    kept.chartWidth = "6";
    kept.chartDate = "1998/01/01";
    // An empty file and a file of only bar lines keep the same four fields.
    EXPECT_EQ(readBytes("", previous).header, kept);
    EXPECT_EQ(readBytes("#001:1000\r\n", previous).header, kept);

    ChartHeader replaced = kept;
    replaced.mode = 0;
    replaced.chartHeight = "9";
    // A file line for a kept field replaces it, and the other kept fields stay.
    EXPECT_EQ(readBytes("#Normal\n#Height 9", previous).header, replaced);
}

TEST(ChartReadTest, LineEndsAndCodePage)
{
    struct Case { QByteArray bytes; QStringList lines; };
    // A line ends at LF, at CR, or at CR LF, but CR LF also yields an empty line ("a\r\nb" gives
    // a, empty, b). A final line end adds no line, and empty input is one empty line. Bytes decode
    // as code page 932, so a 0x5C second byte stays inside its character instead of ending
    // anything.
    const Case cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb", {"a", "", "b"}},
        {"a\rb\n\nc\r", {"a", "b", "", "c"}},
        // One double-byte character each, the second with "\" as its second byte.
        {"\x83\x65\x83\x5c\r\n", {"テソ", ""}},
        {"x\x82\xa0y", {"xあy"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readLines(c.bytes), c.lines) << c.bytes.toHex().constData();

    // The same chart whatever the line ends.
    const Chart lf = readBytes("#Title T\n#001:1000\n$002:0100\n");
    // Line ends change only the empty lines, and the chart keeps none of them, so the three charts
    // compare equal.
    EXPECT_EQ(readBytes("#Title T\r\n#001:1000\r\n$002:0100\r\n"), lf);
    EXPECT_EQ(readBytes("#Title T\r#001:1000\r$002:0100"), lf);
}

TEST(ChartReadTest, AByteOrderMarkChoosesTheEncodingAndKeepsTheFirstLine)
{
    const QString text = QString::fromUtf8("#Title 曲〜\r\n#Artist A\n#001:1000\r\n");
    // Builds UTF-16 little endian by hand: the FF FE mark, then each code unit low byte first.
    // Each character of text is in the basic plane, so one QChar is one unit.
    QByteArray utf16("\xff\xfe");
    for (QChar c : text)
        utf16 += char(c.unicode() & 0xff) + QByteArray(1, char(c.unicode() >> 8));
    // With a UTF-8 or UTF-16 mark, the mark does not become part of the first line, so #Title
    // still parses and the title's characters come from the marked encoding.
    for (const QByteArray &bytes : {"\xef\xbb\xbf" + text.toUtf8(), utf16}) {
        const Chart chart = readBytes(bytes);
        EXPECT_EQ(chart.header.songTitle, QString::fromUtf8("曲〜")) << bytes.toHex().constData();
        EXPECT_EQ(chart.header.artist, QStringLiteral("A"));
        EXPECT_EQ(chart.lines, QStringList{"#001:1000"});
    }
}

// Bytes that are no character of the code page, in a line the editor does not
// change, are written back as they were rather than as another byte.
TEST_F(ChartFileTest, UnreadableBytesAreWrittenBackUnchanged)
{
    const QByteArray title = "#Title A\x80\xa0\x85\x40\xfd\x81";
    const QByteArray comment = "#Comment \x83\x65\x81\x7f\xff";
    // The reader must keep enough of each such line to write its bytes back, so
    // CharactersLostInChartFile reports nothing, and the written file holds both lines byte for
    // byte.
    const Chart chart = readBytes(title + "\r\n" + comment + "\r\n#001:1000\r\n");
    EXPECT_EQ(CharactersLostInChartFile(chart), QString());
    ASSERT_TRUE(write(chart, false, path()).isOk());
    const QByteArray written = ReadBytes(path());
    EXPECT_TRUE(written.startsWith(title + "\r\n")) << written.toHex().constData();
    EXPECT_TRUE(written.contains("\r\n" + comment + "\r\n")) << written.toHex().constData();
}

TEST_F(ChartFileTest, OtherSystemsFormsAreWrittenInTheCodePageAndTheRestNamed)
{
    Chart chart = exampleChart();
    // 〜 and − have their own bytes in the code page, 81 60 and 81 7C as checked below, so neither
    // counts as lost.
    chart.header.songTitle = QString::fromUtf8("LOVE〜SONG");
    chart.header.artist = QString::fromUtf8("A−B");
    EXPECT_EQ(CharactersLostInChartFile(chart), QString());
    ASSERT_TRUE(write(chart, false, path()).isOk());
    EXPECT_TRUE(ReadBytes(path()).startsWith("#Title LOVE\x81\x60SONG\r\n#Artist A\x81\x7c" "B\r\n"));

    // Lost characters are named once each, in order of first appearance: the repeated ✓ appears
    // once, and the emoji stays whole even though it is two UTF-16 units.
    chart.header.comment = QString::fromUtf8("✓ and ✓ and 😀");
    chart.header.producerName = QString::fromUtf8("Zoë");
    EXPECT_EQ(CharactersLostInChartFile(chart), QString::fromUtf8("✓😀ë"));
}

TEST(ChartReadTest, NeverFailsOnGarbage)
{
    QByteArray everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte.append(char(i));
    const QByteArray longLine = "#" + QByteArray(4 * 1024 * 1024, 'A');
    QByteArray manyLines;
    for (int i = 0; i < 100000; ++i)
        manyLines += "$" + QByteArray::number(i % 999 + 1).rightJustified(3, '0') + ":1000\n";

    // The 4 MB line fits no tag, so all of it except the leading # becomes the comment.
    EXPECT_EQ(readBytes(longLine).header.comment.size(), longLine.size() - 1);
    EXPECT_EQ(readBytes(manyLines).lines.size(), 100000);
    for (const QByteArray &bytes : {everyByte + everyByte, QByteArray("#Title \x82"),
                                    QByteArray("#Title \x82\n\x82\r#001:\xff\xfe"),
                                    QByteArray(1000, '\0'), QByteArray(100000, '\r')}) {
        const Chart chart = readBytes(bytes);
        // Only the bound is checked here. What the rules make of these bytes is left open, as long
        // as reading returns a chart.
        EXPECT_LE(chart.lines.size(), 3);
    }
}

TEST_F(ChartFileTest, ReadFromFileReportsProgressAndFillsInFromMemory)
{
    const QString settings = path("VOSKE.INI");
    // The memory is keyed by upper-case title: "My Song" and "my song" both find the MY SONG
    // entries, a title with no entry gets nothing, and a file without a title falls back to the
    // entry for the empty title. Values the file gives itself win over memory.
    ASSERT_TRUE(WriteSettings(settings, {{"Artist", "MY SONG", "Memory Artist"},
                                         {"Tempo", "MY SONG", "140"},
                                         {"Artist", "", "Nameless"}}));
    struct Case { QByteArray file; const char *artist; const char *tempo; };
    const Case cases[] = {
        {"#Title My Song\r\n", "Memory Artist", "140"},
        {"#Title my song\r\n#Artist Own\r\n#Tempo 99\r\n", "Own", "99"},
        {"#Title Other\r\n", "", ""},
        {"#001:1000\r\n", "Nameless", ""},
    };
    for (const Case &c : cases) {
        WriteBytes(path(), c.file);
        RecordingProgress progress;
        Result<Chart> chart = ReadChartFile(path(), {}, progress);
        ASSERT_TRUE(chart);
        FillInArtistTempo(chart->header, settings);
        EXPECT_EQ(chart->header.artist, QString(c.artist)) << c.file.constData();
        EXPECT_EQ(chart->header.tempo, QString(c.tempo)) << c.file.constData();
        // Each read begins the progress once with the 読込中 status and a maximum of 99, and ends it
        // before returning.
        EXPECT_EQ(progress.statuses, QStringList{"読込中"});
        EXPECT_EQ(progress.maximum, 99);
        EXPECT_EQ(progress.steps, c.file.count('\n') * 2); // each CR LF reads as two lines
        EXPECT_FALSE(progress.running);
    }
}

TEST_F(ChartFileTest, UnreadablePathsGiveNothing)
{
    // A missing file, a directory, an empty path and /dev/zero all fail with the path at the start
    // of the reason, before any progress begins.
    for (const QString &p : {path("missing.juv"), dir.path(), QString(), QString("/dev/zero")}) {
        RecordingProgress progress;
        const Result<Chart> read = ReadChartFile(p, {}, progress);
        EXPECT_TRUE(read.isFailed()) << p.toStdString();
        EXPECT_TRUE(read.reason().startsWith(p + ": ")) << read.reason().toStdString();
        EXPECT_TRUE(progress.statuses.isEmpty());
    }
}

TEST_F(ChartFileTest, AFileLargerThanAnyChartIsRefusedBeforeItIsRead)
{
    // Sparse: two gigabytes that take no room and no time to make.
    QFile huge(path("huge.juv"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(2LL * 1024 * 1024 * 1024));
    huge.close();
    RecordingProgress progress;
    const Result<Chart> refused = ReadChartFile(path("huge.juv"), {}, progress);
    ASSERT_TRUE(refused.isFailed());
    // The size is checked before reading, so no progress begins and the reason states the 4 MB
    // limit.
    EXPECT_EQ(refused.reason(), path("huge.juv") + ": larger than 4 MB, which no chart is");
    EXPECT_TRUE(progress.statuses.isEmpty());
}

TEST_F(ChartFileTest, MsdStyleEmptiesRowsOfThreeOrFourPanels)
{
    Chart chart;
    // 1007 holds a row 7, and $003 holds codes b, e and f. The MSD form writes each of these as 0
    // and converts the rest, so 1007 becomes 4000.
    chart.lines = {"#001:1007", "#002:1248", "$003:0b00e00f"};
    EXPECT_TRUE(ChartHasRowsMsdCannotHold(chart));
    EXPECT_FALSE(ChartHasRowsMsdCannotHold(exampleChart()));
    ASSERT_TRUE(write(chart, true, path("msd.juv")).isOk());
    ASSERT_TRUE(write(chart, false, path("plain.juv")).isOk());
    EXPECT_TRUE(ReadBytes(path("msd.juv")).endsWith("#001:4000\r\n#002:4286\r\n$003:00000000\r\n"));
    // The plain form writes every code exactly as it was.
    EXPECT_TRUE(ReadBytes(path("plain.juv")).endsWith("#001:1007\r\n#002:1248\r\n$003:0b00e00f\r\n"));
}

TEST_F(ChartFileTest, SaveReplacesTheFileOnlyWhenComplete)
{
    const QByteArray old = "old chart\r\n";
    WriteBytes(path(), old);

    // While lines are being written, the old file is still whole.
    struct Watching final : ProgressSink
    {
        QString file;
        QByteArray expected;
        QStringList statuses;
        int maximum = -1;
        int lastValue = -1;
        int checked = 0;
        bool running = false;
        // begin and end track the progress state. setValue also counts each step at which the file
        // on disk is still the old content.
        void begin(const QString &status, int max) override
        {
            statuses << status;
            maximum = max;
            running = true;
        }
        void setValue(int value) override
        {
            lastValue = value;
            checked += ReadBytes(file) == expected;
        }
        void setStatus(const QString &) override {}
        void end() override { running = false; }
    } progress;
    progress.file = path();
    progress.expected = old;
    ASSERT_TRUE(WriteChartFile(path(), exampleChart(), false, clock, progress).isOk());
    // Two bar lines give two steps, and both saw the old file, so the new content reaches the path
    // only after the last line has been written.
    EXPECT_EQ(progress.checked, 2);
    EXPECT_EQ(progress.statuses, QStringList{"保存中"});
    EXPECT_EQ(progress.maximum, 2);
    EXPECT_EQ(progress.lastValue, 2);
    EXPECT_FALSE(progress.running);
    EXPECT_TRUE(ReadBytes(path()).startsWith("#Title Test\r\n"));

    // Paths that cannot take a file fail, naming the file and leaving what was there.
    for (const QString &p : {dir.path(), path("no/such/dir.juv")}) {
        const Result<void> result = write(exampleChart(), false, p);
        EXPECT_TRUE(result.isFailed()) << p.toStdString();
        EXPECT_TRUE(result.reason().startsWith(p + ": ")) << result.reason().toStdString();
    }
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
    // After those failures the directory is intact and chart.juv is its only file, so a failed
    // write leaves no extra file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"chart.juv"});
}

TEST(ChartFileHelpersTest, TagValuesConversionsAndDates)
{
    const std::pair<const char *, const char *> tags[] = {
        {"#Title Test", "Test"}, {"#title  My Song ", "My Song "}, {"#Title", "#Title"},
        {"#Title   ", ""},       {"#Title\tX", "#Title\tX"},        {"#Tempo 1 2", "1 2"},
    };
    for (const auto &[line, value] : tags)
        EXPECT_EQ(GetTagValue(line), QString(value)) << line;

    // Each code after the separator is mapped on its own, case aside. A line too short to hold
    // codes passes unchanged, and a character that is not a code becomes 0.
    const std::pair<const char *, const char *> toMsd[] = {
        {"#001:0123456789ABCDEF", "#001:042187A06B309000"},
        {"$002/0123456789abcdef", "$002/042187A06B309000"},
        {"#003:", "#003:"}, {"#0", "#0"}, {"#004:zz", "#004:00"},
    };
    for (const auto &[line, msd] : toMsd)
        EXPECT_EQ(ConvertToMsdStyle(line), QString(msd)) << line;
    // The reverse map also turns a non-code ("x") into 0 and keeps the line's length.
    EXPECT_EQ(ConvertFromMsdStyle("#001:0123456789ABCDEFx"), QString("#001:032A10854C6900000"));
    EXPECT_EQ(ConvertFromMsdStyle("#001:abcdef"), QString("#001:690000"));
    // Every code of one or two panels survives the round trip.
    for (const char *code : {"1", "2", "3", "4", "5", "6", "8", "9", "A", "C"})
        EXPECT_EQ(ConvertFromMsdStyle(ConvertToMsdStyle(QString("#001:") + code)),
                  QString("#001:") + code);

    // Codes 7, B, D, E and F are rows the MSD form cannot hold, in either case. Lines without such
    // codes, including malformed ones, give false.
    for (const char *line : {"#001:7000", "#001:000b", "#001:d", "#001:E", "#001:F"})
        EXPECT_TRUE(HasRowsMsdCannotHold(line)) << line;
    for (const char *line : {"#001:1248", "#001:9AC6", "#7", "#001:xyz"})
        EXPECT_FALSE(HasRowsMsdCannotHold(line)) << line;

    // The year is padded to four digits and only its last four are kept: year 5 gives 0005 and
    // 12345 gives 2345.
    const std::pair<QDate, const char *> dates[] = {
        {QDate(1999, 11, 3), "1999/11/03"}, {QDate(2024, 2, 29), "2024/02/29"},
        {QDate(5, 1, 9), "0005/01/09"},     {QDate(12345, 12, 31), "2345/12/31"},
    };
    for (const auto &[date, text] : dates)
        EXPECT_EQ(TodayDateText(FixedClock(date)), QString(text));
}

// Odd and duplicate lines are held as read and written back byte for byte,
// and whole-chart operations leave the lines they do not move untouched.
TEST_F(ChartFileTest, OddAndDuplicateLinesSurviveByteForByte)
{
    const QByteArray barLines = "#001:1000\r\n"
                                "#001:1000\r\n"  // a duplicate
                                "#001:2000\r\n"  // a second line of the same bar
                                "#002:abcd\r\n"  // lower case codes
                                "#003/0x0Z\r\n"  // codes that are no digits
                                "#004\r\n"       // no separator
                                "#1:00001\r\n"   // bar text that is no three digits
                                "#5e1:8\r\n"
                                "$001:0000000000000001000\r\n"; // more than sixteen codes
    QBuffer file;
    file.setData("#Title Odd\r\n#Basic\r\n#Level 1\r\n#Date 1999/11/03\r\n\r\n" + barLines);
    file.open(QIODevice::ReadOnly);
    NullProgress progress;
    const Chart chart = ReadChart(file, ChartHeader{}, progress);
    // All nine bar lines are kept, including those that are no valid bar.
    ASSERT_EQ(chart.lines.size(), 9);
    // After the header's empty line, the bar lines are written back byte for byte.
    EXPECT_TRUE(ChartFileBytes(chart, false, FixedClock()).endsWith("\r\n\r\n" + barLines));

    ChartDocument document;
    document.setChart(chart);
    EXPECT_EQ(document.lines(), chart.lines);
    EXPECT_EQ(document.addLine(QStringLiteral("#001:1000")), 2); // after its equals
    // Removing the added line restores the chart exactly as it was set.
    document.removeLine(2);
    EXPECT_EQ(document.chart(), chart);

    // Copying bar 2 onto bar 9 adds one line and keeps every other one as it was.
    const CopyBarsFields copy{2, 2, 9, true, false};
    BarLines expected = chart.lines;
    // Index 6 keeps the list sorted as text, because #009 sorts before #1:00001.
    expected.insert(6, BarLine(QStringLiteral("#009:abcd")));
    EXPECT_EQ(CopyBars(chart.lines, copy, progress), expected);
    // Sliding by nothing writes every header anew (three digits, ":" unless
    // "/") and keeps the codes as they were.
    EXPECT_EQ(SlideBars(chart.lines, 0, progress).texts(),
              QStringList({"#001:001", "#001:1000", "#001:1000", "#001:2000", "#002:abcd",
                           "#003/0x0Z", "#004:", "#050:8", "$001:0000000000000001000"}));
}

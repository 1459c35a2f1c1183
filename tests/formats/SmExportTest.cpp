#include "support/Charts.h"
#include "formats/sm/SmExport.h"
#include "formats/sm/SmFile.h"
#include "formats/sm/SmImport.h"
#include "chart/model/StepCodes.h"
#include "support/Files.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// A reader of .sm text written for this test from the format as published,
// sharing nothing with the program's own reader: tags "#NAME:value;" with
// values split at ":", "\" escaping the next character, "//" starting a
// comment to the end of the line; a #NOTES value has six parts (style,
// description, difficulty, meter, radar values, notes); notes are measures
// separated by ",", one row per line, one character per column.
struct PublishedSm
{
    QMap<QString, QStringList> tags; // the values of each tag, split at ":"
    QString style;
    QString description;
    QString difficulty;
    int meter = -1;
    QList<QStringList> measures;
    QString problem;                  // what breaks the format, if anything
};

PublishedSm readPublished(const QByteArray &bytes)
{
    PublishedSm sm;
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes)
        sm.problem = "not UTF-8";
    QString name, part;
    QStringList parts;
    bool inTag = false, inName = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'/' && text.mid(i, 2) == "//") {
            i = text.indexOf(u'\n', i) - 1;
            if (i < 0)
                break;
        } else if (!inTag) {
            if (c == u'#') {
                inTag = inName = true;
                name.clear();
                part.clear();
                parts.clear();
            } else if (!c.isSpace()) {
                sm.problem = "text outside a tag";
            }
        } else if (c == u'\\') {
            part += text[++i];
        } else if (c == u':' && inName) {
            name = part.trimmed();
            part.clear();
            inName = false;
        } else if (c == u':') {
            parts << part;
            part.clear();
        } else if (c == u';') {
            if (inName)
                name = part.trimmed();
            else
                parts << part;
            if (sm.tags.contains(name))
                sm.problem = "tag twice: " + name;
            sm.tags[name] = parts;
            inTag = false;
        } else {
            part += c;
        }
    }
    if (inTag)
        sm.problem = "unterminated tag";

    const QStringList notes = sm.tags.value("NOTES");
    if (notes.size() != 6) {
        sm.problem = "#NOTES must have six parts";
        return sm;
    }
    sm.style = notes[0].trimmed();
    sm.description = notes[1].trimmed();
    sm.difficulty = notes[2].trimmed();
    bool ok = false;
    sm.meter = notes[3].trimmed().toInt(&ok);
    if (!ok)
        sm.problem = "meter is not a number";
    const int columns = sm.style == "dance-single" ? 4 : 8;
    for (const QString &measureText : notes[5].split(u',')) {
        QStringList rows;
        for (const QString &line : measureText.split(u'\n')) {
            const QString row = line.trimmed();
            if (row.isEmpty())
                continue;
            if (row.size() != columns || row.contains(QRegularExpression("[^0-4MLFK]")))
                sm.problem = "bad row " + row;
            rows << row;
        }
        sm.measures << rows;
    }
    return sm;
}

// The sixteen step codes per side of a measure as the published reader sees it.
std::array<QString, 2> codesOfMeasure(const QStringList &rows)
{
    std::array<QString, 2> codes{QString(16, u'0'), QString(16, u'0')};
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const qsizetype sixteenth = r * 16 / rows.size();
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c] == u'1') {
                QChar &code = codes[c / 4][sixteenth];
                code = StepCodeChar(StepCodeValue(code) | (1 << (c % 4)));
            }
        }
    }
    return codes;
}

// A chart with every song tag the export writes.
Chart exportedChart(const QStringList &lines, PlayerKind player)
{
    Chart chart = ChartOf(lines, player, "150.5 BPM");
    chart.header.songTitle = "Title: a; b";
    chart.header.artist = "Artist";
    chart.header.producerName = "Maker";
    chart.header.comment = "See http://example";
    chart.header.mode = 4;
    chart.header.difficulty = 7;
    return chart;
}

// Bars of every kind: rows needing 4, 8 and 16 rows, an empty bar, a bar
// with a line of no steps, a Step Battle bar, a gap, and lowercase codes.
const QStringList OneSide{"#001:1248", "#002:02000000", "#003:0000000000000001",
                          "#004:0000", "#005/F0F0", "#007:0c00000000000a00", "#012:1"};
const QStringList TwoSides = OneSide + QStringList{"$001:8421", "$003:1", "$006:0009",
                                                   "$013:0F00000000000000"};

} // namespace

TEST(SmExportTest, WritesTheSongTagsAndOneChart)
{
    const SmExportResult result =
        ExportSm(exportedChart({"#001:1000", "#003/01000000", "$002:1111", "$004:0000"}, PlayerSingle));
    ASSERT_EQ(result.error, QString());
    EXPECT_EQ(result.text, QByteArray("#TITLE:Title\\: a\\; b;\r\n"
                                      "#ARTIST:Artist;\r\n"
                                      "#CREDIT:Maker;\r\n"
                                      "#MUSIC:;\r\n"
                                      "#OFFSET:0.000;\r\n"
                                      "#BPMS:0.000=150.500;\r\n"
                                      "#STOPS:;\r\n"
                                      "\r\n"
                                      "//---------------dance-single - ----------------\r\n"
                                      "#NOTES:\r\n"
                                      "     dance-single:\r\n"
                                      "     See http\\:/\\/example:\r\n"
                                      "     Hard:\r\n"
                                      "     7:\r\n"
                                      "     0.000,0.000,0.000,0.000,0.000:\r\n"
                                      "1000\r\n0000\r\n0000\r\n0000\r\n,\r\n"
                                      "0000\r\n0000\r\n0000\r\n0000\r\n,\r\n"
                                      "0000\r\n1000\r\n0000\r\n0000\r\n0000\r\n0000\r\n0000\r\n0000\r\n"
                                      ";\r\n"));
    EXPECT_EQ(SmReportLines(result.losses),
              QStringList({"ステップバトルの小節 1小節（小節 3）は通常の小節として書き出しました",
                           "シングル譜面の2P側のステップ 1小節（小節 2）は書き出していません"}));

    // The music file and offset, when the song has them.
    const SmExportResult withMusic =
        ExportSm(exportedChart({"#001:1000"}, PlayerSingle), SmExportOptions{"曲: 1.ogg", -0.25});
    EXPECT_TRUE(withMusic.text.contains("\r\n#MUSIC:曲\\: 1.ogg;\r\n#OFFSET:-0.250;\r\n"))
        << withMusic.text.constData();
}

TEST(SmExportTest, ModesBecomeDifficultiesAndTheTempoMustBePositive)
{
    const char *difficulties[] = {"Easy", "Medium", "Easy", "Medium", "Hard"};
    for (int mode = 0; mode < 5; ++mode) {
        Chart chart = exportedChart({"#001:1000"}, PlayerSingle);
        chart.header.mode = mode;
        EXPECT_EQ(readPublished(ExportSm(chart).text).difficulty, QString(difficulties[mode]));
    }

    struct Case { const char *tempo; const char *bpms; };
    const Case cases[] = {{"120", "0.000=120.000"}, {"1e2", "0.000=100.000"},
                          {" 90.25x", "0.000=90.250"}, {"", nullptr}, {"fast", nullptr},
                          {"0", nullptr}, {"-120", nullptr}, {"1e999", nullptr}};
    QTemporaryDir dir;
    for (const Case &c : cases) {
        Chart chart = exportedChart({"#001:1000"}, PlayerSingle);
        chart.header.tempo = c.tempo;
        const QString path = dir.filePath("out.sm");
        const SmExportResult result = ExportSmFile(path, chart);
        if (c.bpms) {
            EXPECT_EQ(result.error, QString()) << c.tempo;
            EXPECT_EQ(readPublished(ReadBytes(path)).tags.value("BPMS"), QStringList(c.bpms));
        } else {
            EXPECT_EQ(result.error,
                      QString("テンポ「%1」が正の数ではないため、SM形式で書き出せません。").arg(c.tempo));
            EXPECT_FALSE(QFile::exists(path)) << c.tempo;
        }
        QFile::remove(path);
    }
    const SmExportResult failed = ExportSmFile(dir.filePath("no/such/dir.sm"), exportedChart({}, PlayerSingle));
    EXPECT_EQ(failed.error, QString("ファイル書き込みに失敗しました"));
}

TEST(SmExportTest, ExportedFilesReadInAReaderOfThePublishedFormat)
{
    struct Case { int player; const char *style; QStringList lines; int measures; };
    const Case cases[] = {
        {0, "dance-single", OneSide + QStringList{"$020:1000"}, 12},
        {1, "dance-couple", TwoSides, 13},
        {2, "dance-double", TwoSides, 13},
        // A bar's first line is the one exported, as the grid loads it; a bar
        // number as the number rule reads it ("1e1" is bar 10).
        {1, "dance-couple", TwoSides + QStringList{"#001:8888", "#1e1:4", "$013:1111"}, 13},
        {0, "dance-single", {}, 1},
    };
    for (const Case &c : cases) {
        const Chart chart = exportedChart(c.lines, PlayerKind(c.player));
        const PublishedSm sm = readPublished(ExportSm(chart).text);
        EXPECT_EQ(sm.problem, QString()) << c.style;
        EXPECT_EQ(sm.style, QString(c.style));
        EXPECT_EQ(sm.tags.value("TITLE"), QStringList("Title: a; b"));
        EXPECT_EQ(sm.tags.value("CREDIT"), QStringList("Maker"));
        EXPECT_EQ(sm.tags.value("OFFSET"), QStringList("0.000"));
        EXPECT_EQ(sm.tags.value("STOPS"), QStringList(""));
        EXPECT_EQ(sm.description, QString("See http://example"));
        EXPECT_EQ(sm.meter, 7);
        ASSERT_EQ(sm.measures.size(), c.measures) << c.style;
        const int sides = c.player == 0 ? 1 : 2;
        for (int bar = 1; bar <= c.measures; ++bar) {
            const QStringList &rows = sm.measures[bar - 1];
            // The fewest rows of 4, 8 or 16 that hold the bar: never every
            // second row empty when there are more than four.
            bool oddRowsEmpty = true;
            for (qsizetype r = 1; r < rows.size(); r += 2)
                oddRowsEmpty = oddRowsEmpty && !rows[r].contains(u'1');
            EXPECT_TRUE(rows.size() == 4 || rows.size() == 8 || rows.size() == 16);
            EXPECT_FALSE(rows.size() > 4 && oddRowsEmpty) << c.style << " bar " << bar;
            const std::array<QString, 2> codes = codesOfMeasure(rows);
            for (int side = 0; side < sides; ++side)
                EXPECT_EQ(codes[side], ExpandStoredBar(c.lines, bar, side).toUpper())
                    << c.style << " bar " << bar << " side " << side;
        }
    }
}

TEST(SmExportTest, ExportThenImportGivesBackTheSameSteps)
{
    for (int player : {0, 1, 2}) {
        const Chart chart = exportedChart(player == 0 ? OneSide : TwoSides, PlayerKind(player));
        const SmExportResult exported = ExportSm(chart);
        ASSERT_EQ(exported.error, QString());
        const SmReadResult read = ReadSm(exported.text);
        ASSERT_TRUE(read.song) << read.error.toStdString();
        ASSERT_EQ(SoleImportableSmChart(*read.song), 0);
        const SmImportResult imported = ImportSmChart(*read.song, 0);
        ASSERT_TRUE(imported.import) << imported.error.toStdString();
        const Chart &back = imported.import->chart;

        EXPECT_TRUE(imported.import->losses.isEmpty()) << player;
        for (int bar = 1; bar <= 999; ++bar)
            for (int side = 0; side < 2; ++side)
                EXPECT_EQ(ExpandStoredBar(back.lines, bar, side),
                          ExpandStoredBar(chart.lines, bar, side).toUpper())
                    << "player " << player << " bar " << bar << " side " << side;
        // All-zero lines are not made again.
        EXPECT_FALSE(back.lines.contains("#004:0000"));

        const ChartHeader &h = back.header;
        EXPECT_EQ(h.songTitle, chart.header.songTitle);
        EXPECT_EQ(h.artist, chart.header.artist);
        EXPECT_EQ(h.producerName, chart.header.producerName);
        EXPECT_EQ(h.comment, chart.header.comment);
        EXPECT_EQ(h.playerKind, player);
        EXPECT_EQ(h.mode, 4);
        EXPECT_EQ(h.difficulty, 7);
        EXPECT_EQ(h.tempo, QString("150.5"));
    }
}

TEST(SmExportTest, TextThatLooksLikeSyntaxComesBackAsItWas)
{
    // A description may hold what a reader would take for a new tag, a
    // separator or a comment; a line break cannot live in a chart header.
    struct Case { QString comment; QString back; };
    const Case cases[] = {
        {"#NOTES:", "#NOTES:"},
        {"a;b:c\\d", "a;b:c\\d"},
        {"x // y", "x // y"},
        {"two\r\nlines\nhere", "two lines here"},
    };
    for (const Case &c : cases) {
        Chart chart = exportedChart({"#001:1000", "$001:0001"}, PlayerCouple);
        chart.header.comment = c.comment;
        const SmReadResult read = ReadSm(ExportSm(chart).text);
        ASSERT_TRUE(read.song) << read.error.toStdString();
        const SmImportResult imported = ImportSmChart(*read.song, 0);
        ASSERT_TRUE(imported.import) << imported.error.toStdString();
        EXPECT_EQ(imported.import->chart.header.comment, c.back);
        EXPECT_EQ(imported.import->chart.lines, chart.lines);
    }
}

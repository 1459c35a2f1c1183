#include "support/Charts.h"
#include "formats/sm/SmExport.h"
#include "formats/sm/SmFile.h"
#include "formats/sm/SmImport.h"
#include "chart/model/StepCodes.h"
#include "base/LeadingNumber.h"
#include "support/Files.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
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
struct PublishedChart
{
    QMap<QString, QStringList> tags;  // .ssc: the tags of the chart's section
    QString style;
    QString description;
    QString difficulty;
    int meter = -1;
    QList<QStringList> measures;
};

struct PublishedSm
{
    QMap<QString, QStringList> tags; // the song's tags, their values split at ":"
    QList<PublishedChart> charts;    // in file order
    // The first chart's, for files of one.
    QString style;
    QString description;
    QString difficulty;
    int meter = -1;
    QList<QStringList> measures;
    QString problem;                  // what breaks the format, if anything
};

// An .sm chart is one #NOTES tag of six parts (style, description,
// difficulty, meter, radar values, notes); an .ssc chart is a #NOTEDATA
// section of tags, its notes the one value of its #NOTES.
void readChart(PublishedChart &chart, const QStringList &notes, PublishedSm &sm)
{
    QString noteText;
    if (notes.size() == 6) {
        chart.style = notes[0].trimmed();
        chart.description = notes[1].trimmed();
        chart.difficulty = notes[2].trimmed();
        chart.meter = notes[3].trimmed().toInt();
        noteText = notes[5];
    } else if (notes.size() == 1 && !chart.tags.isEmpty()) {
        chart.style = chart.tags.value("STEPSTYPE").value(0).trimmed();
        chart.description = chart.tags.value("DESCRIPTION").value(0).trimmed();
        chart.difficulty = chart.tags.value("DIFFICULTY").value(0).trimmed();
        chart.meter = chart.tags.value("METER").value(0).trimmed().toInt();
        noteText = notes[0];
    } else {
        sm.problem = "#NOTES must have six parts";
        return;
    }
    bool numeric = false;
    (notes.size() == 6 ? notes[3] : chart.tags.value("METER").value(0)).trimmed().toInt(&numeric);
    if (!numeric)
        sm.problem = "meter is not a number";
    const int columns = chart.style == "dance-single" ? 4 : 8;
    for (const QString &measureText : noteText.split(u',')) {
        QStringList rows;
        for (const QString &line : measureText.split(u'\n')) {
            const QString row = line.trimmed();
            if (row.isEmpty())
                continue;
            if (row.size() != columns || row.contains(QRegularExpression("[^0-4MLFK]")))
                sm.problem = "bad row " + row;
            rows << row;
        }
        chart.measures << rows;
    }
}

PublishedSm readPublished(const QByteArray &bytes)
{
    PublishedSm sm;
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes)
        sm.problem = "not UTF-8";
    QString name, part;
    QStringList parts;
    bool inTag = false, inName = false;
    PublishedChart *section = nullptr; // the .ssc chart whose tags these are
    const auto endTag = [&] {
        if (name == "NOTEDATA") {
            sm.charts << PublishedChart();
            section = &sm.charts.last();
            section->tags[name] = parts;
            return;
        }
        if (name == "NOTES") {
            if (!section) {
                sm.charts << PublishedChart();
                section = &sm.charts.last();
                readChart(*section, parts, sm);
                section = nullptr;
            } else {
                readChart(*section, parts, sm);
            }
            return;
        }
        QMap<QString, QStringList> &tags = section ? section->tags : sm.tags;
        if (tags.contains(name))
            sm.problem = "tag twice: " + name;
        tags[name] = parts;
    };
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
            endTag();
            inTag = false;
        } else {
            part += c;
        }
    }
    if (inTag)
        sm.problem = "unterminated tag";
    if (sm.charts.isEmpty()) {
        sm.problem = "no chart";
        return sm;
    }
    const PublishedChart &first = sm.charts.first();
    sm.style = first.style;
    sm.description = first.description;
    sm.difficulty = first.difficulty;
    sm.meter = first.meter;
    sm.measures = first.measures;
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
    const Result<SmExport> result =
        ExportSm(exportedChart({"#001:1000", "#003/01000000", "$002:1111", "$004:0000"}, PlayerSingle));
    ASSERT_TRUE(result) << result.reason().toStdString();
    EXPECT_EQ(result->text, QByteArray("#TITLE:Title\\: a\\; b;\r\n"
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
                                      "     Challenge:\r\n"
                                      "     7:\r\n"
                                      "     0.000,0.000,0.000,0.000,0.000:\r\n"
                                      "1000\r\n0000\r\n0000\r\n0000\r\n,\r\n"
                                      "0000\r\n0000\r\n0000\r\n0000\r\n,\r\n"
                                      "0000\r\n1000\r\n0000\r\n0000\r\n0000\r\n0000\r\n0000\r\n0000\r\n"
                                      ";\r\n"));
    EXPECT_EQ(SmReportLines(result->losses.first()),
              QStringList({"ステップバトルの小節 1小節（小節 3）は通常の小節として書き出しました",
                           "シングル譜面の2P側のステップ 1小節（小節 2）は書き出していません"}));

    // The music file and offset, when the song has them.
    const Result<SmExport> withMusic =
        ExportSm(exportedChart({"#001:1000"}, PlayerSingle), SmExportOptions{"曲: 1.ogg", -0.25});
    EXPECT_TRUE(withMusic->text.contains("\r\n#MUSIC:曲\\: 1.ogg;\r\n#OFFSET:-0.250;\r\n"))
        << withMusic->text.constData();
}

TEST(SmExportTest, ModesBecomeDifficultiesAndTheTempoMustBePositive)
{
    // Normal, Hard, Basic, Another, Maniac; a mode without a name is an edit.
    const char *difficulties[] = {"Medium", "Hard", "Easy", "Challenge", "Challenge", "Edit"};
    for (int mode = 0; mode < 6; ++mode) {
        Chart chart = exportedChart({"#001:1000"}, PlayerSingle);
        chart.header.mode = mode;
        EXPECT_EQ(readPublished(ExportSm(chart)->text).difficulty, QString(difficulties[mode]));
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
        const Result<SmExport> result = ExportSmFile(path, chart);
        if (c.bpms) {
            EXPECT_EQ(result.reason(), QString()) << c.tempo;
            EXPECT_EQ(readPublished(ReadBytes(path)).tags.value("BPMS"), QStringList(c.bpms));
        } else {
            EXPECT_EQ(result.reason(),
                      QString("テンポ「%1」が正の数ではないため、SM形式で書き出せません。").arg(c.tempo));
            EXPECT_FALSE(QFile::exists(path)) << c.tempo;
        }
        QFile::remove(path);
    }
    // A write that fails says so, with the path and the system's reason.
    const QString missing = dir.filePath("no/such/dir.sm");
    const Result<SmExport> failed = ExportSmFile(missing, exportedChart({}, PlayerSingle));
    ASSERT_TRUE(failed.isFailed());
    EXPECT_TRUE(failed.reason().startsWith("ファイル書き込みに失敗しました。\r\n" + missing + ": "))
        << failed.reason().toStdString();
    EXPECT_TRUE(failed.reason().contains("No such file or directory")) << failed.reason().toStdString();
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
        const PublishedSm sm = readPublished(ExportSm(chart)->text);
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
        const Result<SmExport> exported = ExportSm(chart);
        ASSERT_TRUE(exported) << exported.reason().toStdString();
        const Result<SmSong> read = ReadSm(exported->text);
        ASSERT_TRUE(read.isOk()) << read.reason().toStdString();
        ASSERT_EQ(SoleImportableSmChart(read.value()), 0);
        const Result<SmImport> imported = ImportSmChart(read.value(), 0);
        ASSERT_TRUE(imported.isOk()) << imported.reason().toStdString();
        const Chart &back = imported->chart;

        // Nothing is lost but the name Challenge, which the modes here say as Maniac.
        EXPECT_EQ(SmReportLines(imported->losses),
                  QStringList("難易度名「Challenge」は保持されません（モード Maniac にしました）"))
            << player;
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
        const Result<SmSong> read = ReadSm(ExportSm(chart)->text);
        ASSERT_TRUE(read.isOk()) << read.reason().toStdString();
        const Result<SmImport> imported = ImportSmChart(read.value(), 0);
        ASSERT_TRUE(imported.isOk()) << imported.reason().toStdString();
        EXPECT_EQ(imported->chart.header.comment, c.back);
        EXPECT_EQ(imported->chart.lines, chart.lines);
    }
}

namespace {

struct SongPart
{
    int mode;
    int level;
    PlayerKind player = PlayerSingle;
    const char *tempo = "150.5 BPM";
};

// A chart of the song for each part, its steps its own: a marker bar
// numbered after the part tells the charts apart once exported.
QList<SmExportPart> songParts(const QList<SongPart> &parts)
{
    QList<SmExportPart> out;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const SongPart &p = parts[i];
        QStringList lines = HasTwoSides(p.player) ? TwoSides : OneSide;
        lines << QString("#%1:0100").arg(20 + i, 3, 10, QChar(u'0'));
        Chart chart = exportedChart(lines, p.player);
        chart.header.mode = p.mode;
        chart.header.difficulty = p.level;
        chart.header.tempo = p.tempo;
        out << SmExportPart{QString("part%1.JUV").arg(i), chart, SmExportOptions{"song.ogg", -0.5}};
    }
    return out;
}

} // namespace

TEST(SmExportTest, ASongsChartsGoIntoOneFileInStepManiasOrder)
{
    enum Mode { Normal, Hard, Basic, Another, Maniac };
    struct Chart { int part; const char *style; const char *difficulty; int meter; };
    struct Case
    {
        const char *name;
        QList<SongPart> parts;
        bool ssc;
        QList<Chart> written; // in file order
    };
    const Case cases[] = {
        {"two charts", {{Maniac, 9}, {Basic, 3}}, false,
         {{1, "dance-single", "Easy", 3}, {0, "dance-single", "Challenge", 9}}},
        {"every mode; Another and Maniac both want Challenge",
         {{Another, 8}, {Normal, 5}, {Hard, 7}, {Basic, 2}, {Maniac, 9}}, false,
         {{3, "dance-single", "Easy", 2}, {1, "dance-single", "Medium", 5},
          {2, "dance-single", "Hard", 7}, {4, "dance-single", "Challenge", 9},
          {0, "dance-single", "Edit", 8}}},
        {"different tempos", {{Hard, 7, PlayerSingle, "150"}, {Basic, 2, PlayerSingle, "75"},
                              {Maniac, 9, PlayerSingle, "150"}}, true,
         {{1, "dance-single", "Easy", 2}, {0, "dance-single", "Hard", 7},
          {2, "dance-single", "Challenge", 9}}},
        {"a Double among Singles", {{Hard, 8, PlayerDouble}, {Hard, 7}, {Basic, 3}}, false,
         {{2, "dance-single", "Easy", 3}, {1, "dance-single", "Hard", 7},
          {0, "dance-double", "Hard", 8}}},
        {"two charts of one mode", {{Hard, 6}, {Hard, 7}, {Hard, 5, PlayerCouple}}, false,
         {{0, "dance-single", "Hard", 6}, {1, "dance-single", "Edit", 7},
          {2, "dance-couple", "Hard", 5}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<SmExportPart> parts = songParts(c.parts);
        const Result<SmExport> exported = ExportSmSong(parts);
        ASSERT_TRUE(exported) << exported.reason().toStdString();
        EXPECT_EQ(exported->ssc, c.ssc);
        ASSERT_EQ(exported->losses.size(), parts.size());

        // As the format is published.
        const PublishedSm published = readPublished(exported->text);
        EXPECT_EQ(published.problem, QString());
        EXPECT_EQ(published.tags.value("TITLE"), QStringList("Title: a; b"));
        EXPECT_EQ(published.tags.value("MUSIC"), QStringList("song.ogg"));
        ASSERT_EQ(published.charts.size(), c.written.size());
        for (qsizetype i = 0; i < c.written.size(); ++i) {
            const PublishedChart &chart = published.charts[i];
            EXPECT_EQ(chart.style, QString(c.written[i].style)) << i;
            EXPECT_EQ(chart.difficulty, QString(c.written[i].difficulty)) << i;
            EXPECT_EQ(chart.meter, c.written[i].meter) << i;
            EXPECT_EQ(exported->difficulties[c.written[i].part], QString(c.written[i].difficulty));
            // A chart of its own tempo says it; the song's tempo is the first chart's.
            if (c.ssc) {
                EXPECT_EQ(chart.tags.value("BPMS").value(0),
                          QString("0.000=%1.000").arg(c.parts[c.written[i].part].tempo));
            }
        }
        // Edits are told apart by their descriptions.
        QStringList edits;
        for (const PublishedChart &chart : published.charts)
            if (chart.difficulty == "Edit")
                edits << chart.description;
        EXPECT_EQ(QSet<QString>(edits.begin(), edits.end()).size(), edits.size());

        // As this editor reads it: every chart step for step, with its tempo.
        const Result<SmSong> read = ReadSm(exported->text);
        ASSERT_TRUE(read.isOk()) << read.reason().toStdString();
        ASSERT_EQ(read->charts.size(), c.written.size());
        for (qsizetype i = 0; i < c.written.size(); ++i) {
            const Result<SmImport> imported = ImportSmChart(read.value(), int(i));
            ASSERT_TRUE(imported.isOk()) << imported.reason().toStdString();
            const Voske::Chart &source = parts[c.written[i].part].chart;
            const Voske::Chart &back = imported->chart;
            EXPECT_EQ(back.header.playerKind, source.header.playerKind) << i;
            EXPECT_EQ(back.header.tempo, QString::number(LeadingNumber(source.header.tempo))) << i;
            for (int bar = 1; bar <= 25; ++bar)
                for (int side = 0; side < SideCountOf(source.header.playerKind); ++side)
                    EXPECT_EQ(ExpandStoredBar(back.lines, bar, side),
                              ExpandStoredBar(source.lines, bar, side).toUpper())
                        << "chart " << i << " bar " << bar << " side " << side;
        }
    }
}

TEST(SmExportTest, ChartsOfAnotherTitleOrSongAreRefusedNamingTheFiles)
{
    QList<SmExportPart> parts = songParts({{1, 7}, {2, 3}});
    parts[1].chart.header.songTitle = "Other";
    EXPECT_EQ(ExportSmSong(parts).reason(),
              QString("「part0.JUV」と「part1.JUV」は曲名が違うため、一つの曲に書き出せません"
                      "（「Title: a; b」と「Other」）"));
    parts = songParts({{1, 7}, {2, 3}});
    parts[1].options.musicFile = "other.ogg";
    EXPECT_EQ(ExportSmSong(parts).reason(),
              QString("「part0.JUV」と「part1.JUV」は曲が違うため、一つの曲に書き出せません"
                      "（「song.ogg」と「other.ogg」）"));
    // A chart without a song goes with those that have one.
    parts[1].options.musicFile.clear();
    EXPECT_TRUE(ExportSmSong(parts));
    // A tempo that cannot be written names its file.
    parts[1].chart.header.tempo = "fast";
    EXPECT_EQ(ExportSmSong(parts).reason(),
              QString("part1.JUV: テンポ「fast」が正の数ではないため、SM形式で書き出せません。"));
}

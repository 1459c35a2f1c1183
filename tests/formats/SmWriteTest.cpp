#include "formats/sm/SmFile.h"
#include "formats/sm/SmWrite.h"

#include <gtest/gtest.h>

using namespace Voske;

namespace Voske {

// A song in words, field by field, for a failure to show where two differ.
void PrintTo(const SmSong &song, std::ostream *out)
{
    const auto timing = [](const SmTiming &t) {
        QStringList lists;
        for (const QList<SmBeatValue> *list : {&t.bpms, &t.stops, &t.delays, &t.warps, &t.fakes}) {
            QStringList entries;
            for (const SmBeatValue &e : *list)
                entries << QString::number(e.beat, 'g', 17) + u'=' + QString::number(e.value, 'g', 17);
            lists << entries.join(u',');
        }
        return QString::number(t.offset, 'g', 17) + u' ' + lists.join(u';') + u' '
               + t.unreadable.join(u',');
    };
    QStringList lines{song.title, song.subtitle, song.artist, song.titleTranslit,
                      song.artistTranslit, song.credit, song.music, timing(song.timing)};
    for (const SmChart &c : song.charts) {
        lines << QStringList{c.style, c.difficulty, c.meter, c.author, c.description, c.error,
                             c.timing ? timing(*c.timing) : QString("-"),
                             QString::number(c.oddRows.size())}
                     .join(u'|');
        for (const SmMeasure &m : c.measures) {
            QStringList rows;
            for (const SmRow &r : m.rows)
                rows << QString("%1:%2[%3]{%4}").arg(r.index).arg(r.notes).arg(r.keysounds).arg(r.attributes.join(u'/'));
            lines << QString("  %1 rows: %2").arg(m.rowCount).arg(rows.join(u' '));
        }
    }
    *out << "\n" << lines.join(u'\n').toStdString();
}

} // namespace Voske

namespace {

// A measure of the rows given, one string per row; rows of nothing but "0"
// are not kept, as the reader keeps them.
SmMeasure measure(const QStringList &rows)
{
    SmMeasure m;
    m.rowCount = int(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].count(u'0') != rows[i].size())
            m.rows << SmRow{int(i), rows[i], 0, {}};
    return m;
}

SmChart chart(const QString &style, const QString &difficulty, const QString &meter,
              const QList<SmMeasure> &measures, const QString &author = "Maker")
{
    SmChart c;
    c.style = style;
    c.difficulty = difficulty;
    c.meter = meter;
    c.author = author;
    c.description = difficulty + " by " + author;
    c.measures = measures;
    return c;
}

SmSong song(const QList<SmChart> &charts)
{
    SmSong s;
    s.title = "Song";
    s.artist = "Artist";
    s.credit = "Maker";
    s.music = "song.ogg";
    s.timing.bpms = {{0, 150}};
    s.charts = charts;
    return s;
}

QString songName(const SmSong &s) { return s.title + " / " + s.charts.value(0).style; }

} // namespace

TEST(SmWriteTest, WhatIsWrittenReadsBackAsTheSameSong)
{
    const SmMeasure four = measure({"1000", "0100", "0010", "0001"});
    const SmMeasure twelfths = measure({"1000", "0000", "0000", "0100", "0000", "0000",
                                        "0010", "0000", "0000", "0001", "0000", "0000"});
    const SmMeasure notes = measure({"2000", "0M00", "3030", "00L1"});
    const SmMeasure doubles = measure({"10000001", "00000000", "0000M000", "00000000"});

    QList<SmSong> songs;
    // One chart, the simplest file.
    songs << song({chart("dance-single", "Hard", "7", {four})});
    // Several charts of several styles, measures of 12 and 192 rows, holds,
    // mines and lifts, an empty measure between two with notes.
    QStringList many(192, "0000");
    many[5] = "1000";
    many[191] = "0001";
    SmMeasure nothing;
    songs << song({chart("dance-single", "Easy", "3", {four, twelfths}),
                   chart("dance-single", "Challenge", "12", {notes, nothing, measure(many)}),
                   chart("dance-double", "Edit", "9", {doubles, doubles})});
    // Every song tag, numbers that three decimals do not say, every list of
    // the timing, and text that looks like the format's own syntax.
    SmSong tags = song({chart("dance-couple", "Medium", "5", {doubles}, "A: b; #c // d\\e")});
    tags.credit = tags.charts[0].author;
    tags.title = "Title: a; b # c // d";
    tags.subtitle = "(Remix)";
    tags.titleTranslit = "Taitoru";
    tags.artistTranslit = "Atisuto";
    tags.music = "曲: 1.ogg";
    tags.timing.offset = -0.0123456789;
    tags.timing.bpms = {{0, 150.5}, {16, 75.25}, {32.125, 1e-3}};
    tags.timing.stops = {{8, 0.5}};
    tags.timing.delays = {{12, 0.25}};
    tags.timing.warps = {{20, 2}};
    tags.timing.fakes = {{24, 1}};
    songs << tags;
    // The .ssc form: a chart with timing and an author of its own beside one
    // that plays by the song's.
    SmSong own = song({chart("dance-single", "Hard", "8", {four}, "Other"),
                       chart("dance-single", "Medium", "4", {twelfths})});
    SmTiming timing;
    timing.offset = 0.1;
    timing.bpms = {{0, 200}};
    timing.stops = {{4, 0.125}};
    own.charts[0].timing = timing;
    songs << own;
    // Notes with attributes and keysounds, in a style this editor does not hold.
    SmChart braces = chart("pump-single", "Hard", "15", {measure({"10000", "00000", "00001", "00000"})});
    braces.measures[0].rows[0].attributes = QStringList{"v", "", "", "", ""};
    braces.measures[0].rows[0].keysounds = 1;
    braces.measures[0].rows[1].notes = "0000F";
    braces.measures[0].rows[1].attributes = QStringList{"", "", "", "", "fake"};
    songs << song({braces});

    for (const SmSong &s : songs) {
        const QByteArray text = WriteSm(s);
        EXPECT_EQ(text.contains("#NOTEDATA"), SmNeedsSsc(s)) << songName(s).toStdString();
        const Result<SmSong> read = ReadSm(text);
        ASSERT_TRUE(read.isOk()) << read.reason().toStdString();
        EXPECT_EQ(read.value(), s) << songName(s).toStdString() << "\n" << text.constData();
        // The .ssc form holds any song as well.
        const Result<SmSong> asSsc = ReadSm(WriteSm(s, true));
        ASSERT_TRUE(asSsc.isOk()) << asSsc.reason().toStdString();
        EXPECT_EQ(asSsc.value(), s) << songName(s).toStdString();
    }
}

TEST(SmWriteTest, PublishedFilesReadBackTheSameAfterWriting)
{
    // Files as published, without damage: whatever the reader took from
    // them, written and read again, is the same.
    const char *files[] = {"brace-notes.ssc", "chart-timing-no-offset.ssc", "other-styles.sm",
                           "translit.sm", "warps-fakes.sm", "old-style.sm"};
    for (const char *file : files) {
        const Result<SmSong> read = ReadSmFile(QStringLiteral(VOSKE_TEST_DATA "/sm-corpus/") + file);
        ASSERT_TRUE(read.isOk()) << file;
        const Result<SmSong> again = ReadSm(WriteSm(read.value()));
        ASSERT_TRUE(again.isOk()) << file << ": " << again.reason().toStdString();
        EXPECT_EQ(again.value(), read.value()) << file;
    }
}

TEST(SmWriteTest, NumbersAreWrittenWithThreeDecimalsWhenThatIsExact)
{
    struct Case { double value; const char *text; };
    const Case cases[] = {{0, "0.000"}, {150.5, "150.500"}, {-0.25, "-0.250"},
                          {1.0 / 3, "0.3333333333333333"}, {-0.0123456789, "-0.0123456789"},
                          {1e-4, "0.0001"}};
    for (const Case &c : cases) {
        EXPECT_EQ(SmNumber(c.value), QString(c.text));
        EXPECT_EQ(SmNumber(c.value).toDouble(), c.value);
    }
}

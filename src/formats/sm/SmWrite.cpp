/*
 * Writes an SmSong back as StepMania text. WriteSm picks the .ssc form when asked or when
 * SmNeedsSsc says so, then writes the song's header tags and timing, then each chart in the .sm or
 * .ssc layout. Text values go through SmEscape and numbers through SmNumber. Notes are written
 * measure by measure from sparse rows, and row indexes with no row become rows of zeros. The lines
 * are joined with CR LF and encoded as UTF-8.
 */
#include "formats/sm/SmWrite.h"

#include "chart/model/ChartDocument.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace Voske {

namespace {

QString tag(const char *name, const QString &value)
{
    // The value is put in as given; callers escape text values beforehand.
    return QStringLiteral("#%1:%2;").arg(QLatin1String(name), value);
}

QString beatList(const QList<SmBeatValue> &list)
{
    QStringList entries;
    for (const SmBeatValue &entry : list)
        entries << SmNumber(entry.beat) + u'=' + SmNumber(entry.value);
    return entries.join(u',');
}

// #OFFSET, #BPMS and #STOPS always, as readers expect them; the others only
// when they say something, since older readers of .sm do not know them.
void writeTiming(const SmTiming &timing, QStringList &out)
{
    out << tag("OFFSET", SmNumber(timing.offset)) << tag("BPMS", beatList(timing.bpms))
        << tag("STOPS", beatList(timing.stops));
    const std::pair<const char *, const QList<SmBeatValue> *> optional[] = {
        {"DELAYS", &timing.delays}, {"WARPS", &timing.warps}, {"FAKES", &timing.fakes}};
    for (const auto &[name, list] : optional)
        if (!list->isEmpty())
            out << tag(name, beatList(*list));
}

void writeIfAny(const char *name, const QString &value, QStringList &out)
{
    if (!value.isEmpty())
        out << tag(name, SmEscape(value));
}

// The width of a row without notes: the style's, or for a style this
// editor does not know, the width its rows have.
int emptyRowWidth(const SmChart &chart)
{
    // Known styles have a fixed width; for any other style the first row found in any measure sets
    // it, and 4 is used when there are no rows at all.
    switch (SmStylePlayerKind(chart.style)) {
    case PlayerSingle: return 4;
    case PlayerCouple:
    case PlayerDouble: return 8;
    default: break;
    }
    for (const SmMeasure &measure : chart.measures)
        for (const SmRow &row : measure.rows)
            return int(row.notes.size());
    return 4;
}

// A note with attributes is a brace group "{note|look|fake|0}"; a keysound
// follows its note as "[0]". The reader keeps the count of keysounds, not
// their places: they go on the row's first notes.
QString rowText(const SmRow &row)
{
    QString text;
    for (qsizetype c = 0; c < row.notes.size(); ++c) {
        // QList::value gives an empty text when the column has no attribute.
        const QString attribute = row.attributes.value(c);
        if (attribute.isEmpty()) {
            text += row.notes[c];
        } else {
            QStringList looks = attribute.split(u'+');
            // "fake" leaves the look list and becomes the third field: note "1" with "hidden+fake"
            // gives "{1|hidden|1|0}", and with "fake" alone the look becomes "n".
            const bool fake = looks.removeAll(QStringLiteral("fake")) > 0;
            text += QStringLiteral("{%1|%2|%3|0}")
                        .arg(row.notes[c])
                        .arg(looks.isEmpty() ? QStringLiteral("n") : looks.join(u'+'))
                        .arg(fake ? 1 : 0);
        }
        // The first `keysounds` notes of the row each get "[0]".
        if (c < row.keysounds)
            text += QStringLiteral("[0]");
    }
    return text;
}

void writeNotes(const SmChart &chart, QStringList &out)
{
    const int width = emptyRowWidth(chart);
    for (qsizetype m = 0; m < chart.measures.size(); ++m) {
        const SmMeasure &measure = chart.measures[m];
        if (m > 0)
            out << QStringLiteral(",");
        // An empty line keeps a measure with no rows counted between its commas.
        if (measure.rowCount == 0)
            out << QString(); // an empty measure still takes a place
        // Rows are sparse and must be in increasing index order. With rowCount 4 and rows at 0 and
        // 2, the measure is written as row 0, zeros, row 2, zeros.
        auto row = measure.rows.cbegin();
        for (int r = 0; r < measure.rowCount; ++r) {
            if (row != measure.rows.cend() && row->index == r)
                out << rowText(*row++);
            else
                out << QString(width, u'0');
        }
    }
    out << QStringLiteral(";");
}

void writeSmChart(const SmChart &chart, QStringList &out)
{
    // The .sm layout gives #NOTES five colon-ended fields: style, description, difficulty, meter,
    // and a fixed list of five values.
    out << QString() << QStringLiteral("//---------------%1 - ----------------").arg(chart.style)
        << QStringLiteral("#NOTES:") << QStringLiteral("     %1:").arg(SmEscape(chart.style))
        << QStringLiteral("     %1:").arg(SmEscape(chart.description))
        << QStringLiteral("     %1:").arg(SmEscape(chart.difficulty))
        << QStringLiteral("     %1:").arg(SmEscape(chart.meter))
        << QStringLiteral("     0.000,0.000,0.000,0.000,0.000:");
    writeNotes(chart, out);
}

void writeSscChart(const SmChart &chart, QStringList &out)
{
    out << QString() << QStringLiteral("//---------------%1 - ----------------").arg(chart.style)
        << tag("NOTEDATA", QString()) << tag("STEPSTYPE", SmEscape(chart.style))
        << tag("DESCRIPTION", SmEscape(chart.description))
        << tag("DIFFICULTY", SmEscape(chart.difficulty)) << tag("METER", SmEscape(chart.meter))
        << tag("CREDIT", SmEscape(chart.author));
    // A chart's own timing can only be written in the .ssc layout.
    if (chart.timing)
        writeTiming(*chart.timing, out);
    out << QStringLiteral("#NOTES:");
    writeNotes(chart, out);
}

} // namespace

QString SmEscape(const QString &text)
{
    QString oneLine = text;
    // CR LF is first made a single LF, so that one line end becomes one blank, not two.
    oneLine.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QString out;
    for (QChar c : std::as_const(oneLine)) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
        // A '#' at the start of a line would open a new tag in readers that
        // forgive a missing ';'.
        if (c == u'\\' || c == u':' || c == u';' || c == u'#'
            || (c == u'/' && out.endsWith(u'/')))
            out += u'\\';
        out += c;
    }
    return out;
}

QString SmNumber(double value)
{
    // Three decimals are kept when they read back exactly (150.5 gives "150.500"); 1/3 does not,
    // so it gets the shortest text that reads back exactly.
    const QString fixed = QString::number(value, 'f', 3);
    if (fixed.toDouble() == value)
        return fixed;
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

bool SmNeedsSsc(const SmSong &song)
{
    return std::any_of(song.charts.begin(), song.charts.end(), [&](const SmChart &chart) {
        // An author different from the song's credit forces .ssc as well, since .sm has no place
        // for a chart's author.
        return chart.timing.has_value() || chart.author != song.credit;
    });
}

QByteArray WriteSm(const SmSong &song, bool asSsc)
{
    const bool ssc = asSsc || SmNeedsSsc(song);
    QStringList out;
    if (ssc)
        out << tag("VERSION", QStringLiteral("0.83"));
    out << tag("TITLE", SmEscape(song.title));
    writeIfAny("SUBTITLE", song.subtitle, out);
    out << tag("ARTIST", SmEscape(song.artist));
    writeIfAny("TITLETRANSLIT", song.titleTranslit, out);
    writeIfAny("ARTISTTRANSLIT", song.artistTranslit, out);
    out << tag("CREDIT", SmEscape(song.credit)) << tag("MUSIC", SmEscape(song.music));
    writeTiming(song.timing, out);
    for (const SmChart &chart : song.charts) {
        if (ssc)
            writeSscChart(chart, out);
        else
            writeSmChart(chart, out);
    }
    // A final CR LF follows the last line.
    return (out.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
}

} // namespace Voske

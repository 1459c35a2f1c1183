#include "formats/sm/SmFile.h"

#include "chart/model/ChartDocument.h"
#include "base/Cp932.h"
#include "base/TextLines.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <functional>
#include <tuple>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::SmFile)
};
} // namespace

namespace {

// Rows with something in them and measures, over the whole file: a damaged
// or hostile file of many megabytes stays within a bounded amount of memory.
constexpr int MaxStoredRows = 1000000;

// Values that cannot be read are kept for the report up to this many.
constexpr int MaxUnreadable = 1000;

// Values kept per tag: a chart's #NOTES has six. The last one kept takes the
// rest of the tag, colons and all, so a tag of millions of empty values is
// one string, and joined the values read as before.
constexpr qsizetype MaxParams = 7;

// Charts per file: a song has a few dozen; a file of millions of empty
// #NOTES tags is no song.
constexpr qsizetype MaxCharts = 10000;

// One value of a tag, split at ":"; `line` is where it begins.
struct Param
{
    QString text;
    int line = 0;
};

struct Tag
{
    QString name; // upper case, without "#"
    QList<Param> params;
    int line = 0;
};

QString lineError(int line, const QString &what)
{
    return Texts::tr("%1行目: %2").arg(line).arg(what);
}

QString tooLarge()
{
    return Texts::tr("ファイルが大きすぎます（StepMania の譜面は %1 MB までです）")
        .arg(SmMaxFileBytes / (1024 * 1024));
}

QString decode(const QByteArray &bytes)
{
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(body);
    // Older charts were saved in the code page of the machine that made them.
    if (utf8.hasError())
        text = FromCp932(body);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Splits the text into tags as StepMania does, and hands each to `take` as it
// ends, so that no more than one tag is held at a time. A tag runs from "#"
// to ";". A "#" that is the first thing on a line inside a tag ends the tag
// before it (many files miss a ";"), and the end of the file ends the last one.
void tokenize(const QString &text, const std::function<void(const Tag &)> &take)
{
    int line = 1;
    bool lineHasText = false; // something other than blanks before, on this line
    bool inTag = false;
    bool haveName = false;
    Tag tag;
    Param param;
    const auto endParam = [&] {
        if (haveName)
            tag.params << param;
        else
            tag.name = param.text.trimmed().toUpper();
        haveName = true;
        param = Param{QString(), line};
    };
    const auto endTag = [&] {
        endParam();
        take(tag);
        tag = Tag();
        inTag = false;
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c == u'/' && i + 1 < size && text[i + 1] == u'/') {
            while (i + 1 < size && text[i + 1] != u'\n')
                ++i;
            continue;
        }
        if (c == u'\n') {
            ++line;
            lineHasText = false;
            if (inTag)
                param.text += c;
            continue;
        }
        if (inTag && c == u'#' && !lineHasText) {
            // The value ends before the blank lines that led up to this tag.
            while (!param.text.isEmpty() && param.text.back().isSpace())
                param.text.chop(1);
            endTag();
        }
        if (!inTag) {
            if (c == u'#') {
                inTag = true;
                haveName = false;
                tag = Tag();
                tag.line = line;
                param = Param{QString(), line};
                lineHasText = true;
            } else if (c == u'\\') {
                ++i; // an escaped character outside a tag means nothing
            } else if (!c.isSpace()) {
                lineHasText = true; // text between tags is ignored, as readers do
            }
            continue;
        }
        if (!c.isSpace())
            lineHasText = true;
        if (c == u'\\' && i + 1 < size) {
            ++i;
            if (text[i] == u'\n') {
                ++line;
                lineHasText = false;
            }
            param.text += text[i];
        } else if (c == u':') {
            if (haveName && tag.params.size() >= MaxParams - 1)
                param.text += c;
            else
                endParam();
        } else if (c == u';') {
            endTag();
        } else {
            param.text += c;
        }
    }
    if (inTag)
        endTag();
}

// The whole value, colons and all: a title may hold an unescaped ":".
QString value(const Tag &tag)
{
    QStringList parts;
    for (const Param &p : tag.params)
        parts << p.text;
    return parts.join(u':').trimmed();
}

// The first value only, as StepMania takes it for numbers and styles.
QString firstValue(const Tag &tag)
{
    return tag.params.isEmpty() ? QString() : tag.params.first().text.trimmed();
}

// A number as StepMania reads one: from the start of the text, the rest
// ignored. False when the text does not begin with a number.
bool readNumber(const QString &text, double *number)
{
    const QByteArray latin = text.trimmed().toLatin1();
    if (latin.isEmpty())
        return false;
    char *end = nullptr;
    *number = std::strtod(latin.constData(), &end);
    return end != latin.constData() && !std::isnan(*number);
}

void noteUnreadable(SmTiming &timing, const QString &tagName, const QString &text)
{
    if (timing.unreadable.size() < MaxUnreadable)
        timing.unreadable << Texts::tr("#%1「%2」").arg(tagName, SmExcerpt(text.trimmed(), 30));
}

// "beat=value,beat=value"; further "=" parts (as #SPEEDS has) are ignored,
// and an entry without a number is left out, as StepMania leaves it.
void readBeatList(const Tag &tag, QList<SmBeatValue> *list, SmTiming &timing)
{
    list->clear();
    const QString text = firstValue(tag);
    for (const QString &entry : text.split(u',')) {
        if (entry.trimmed().isEmpty())
            continue;
        const QStringList parts = entry.split(u'=');
        SmBeatValue item;
        if (parts.size() < 2 || !readNumber(parts[0], &item.beat)
            || !readNumber(parts[1], &item.value) || !std::isfinite(item.beat)) {
            noteUnreadable(timing, tag.name, entry);
            continue;
        }
        list->append(item);
    }
}

// Reads a timing tag into `timing`; false when the tag is not one.
bool readTimingTag(const Tag &tag, SmTiming &timing)
{
    if (tag.name == QLatin1String("OFFSET")) {
        const QString text = firstValue(tag);
        timing.offset = 0;
        if (!text.isEmpty() && (!readNumber(text, &timing.offset) || !std::isfinite(timing.offset))) {
            timing.offset = 0;
            noteUnreadable(timing, tag.name, text);
        }
        return true;
    }
    if (tag.name == QLatin1String("BPMS"))
        readBeatList(tag, &timing.bpms, timing);
    else if (tag.name == QLatin1String("STOPS") || tag.name == QLatin1String("FREEZES"))
        readBeatList(tag, &timing.stops, timing);
    else if (tag.name == QLatin1String("DELAYS"))
        readBeatList(tag, &timing.delays, timing);
    else if (tag.name == QLatin1String("WARPS"))
        readBeatList(tag, &timing.warps, timing);
    else if (tag.name == QLatin1String("FAKES"))
        readBeatList(tag, &timing.fakes, timing);
    else
        return false;
    return true;
}

// A style as written, without the stray punctuation some files carry
// ("dance-single:").
QString cleanStyle(const QString &text)
{
    const auto isStyleChar = [](QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_'; };
    QString s = text.trimmed();
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && !isStyleChar(s[begin]))
        ++begin;
    while (end > begin && !isStyleChar(s[end - 1]))
        --end;
    return s.mid(begin, end - begin);
}

int columnsOfStyle(const QString &style)
{
    switch (SmStylePlayerKind(style)) {
    case PlayerSingle: return 4;
    case PlayerCouple:
    case PlayerDouble: return 8;
    default: return 0; // unknown: not checked
    }
}

// What a brace group "{...}" in place of a note says: its first character is
// the note; "{1|v|0|0}" has the kind of drawing second and a fake flag third.
void readBraceNote(QStringView inner, QChar *note, QString *attribute)
{
    *note = inner.isEmpty() ? QChar(u'0') : inner[0];
    QStringList names;
    if (inner.contains(u'|')) {
        const QList<QStringView> fields = inner.split(u'|');
        const QString look = fields.value(1).trimmed().toString();
        if (!look.isEmpty() && look != QLatin1String("n"))
            names << SmExcerpt(look, 10);
        if (fields.value(2).trimmed() == u"1") {
            names << QStringLiteral("fake");
            if (IsSmStep(*note))
                *note = u'F'; // a note that is not judged is no step
        }
    } else if (inner.size() > 1) {
        names << SmExcerpt(inner.mid(1).toString(), 10);
    }
    *attribute = names.join(u'+');
}

// One row: a note per column, each a character or a brace group, optionally
// followed by "[n]" (a keysound). A brace group is always a column of its
// own: StepMania no longer reads attacks written after a note. Returns the
// number of columns the row has; keeps the first SmMaxColumns.
int readRow(QStringView text, SmRow *row)
{
    int columns = 0;
    bool anyAttribute = false;
    QStringList attributes;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        QChar note;
        QString attribute;
        if (text[i] == u'{') {
            const qsizetype end = text.indexOf(u'}', i + 1);
            if (end < 0)
                break; // the rest of the row cannot be read
            readBraceNote(text.mid(i + 1, end - i - 1), &note, &attribute);
            i = end + 1;
        } else {
            note = text[i++];
        }
        int keysound = 0;
        if (i < n && text[i] == u'[') {
            const qsizetype end = text.indexOf(u']', i + 1);
            keysound = 1;
            i = end < 0 ? n : end + 1;
        }
        if (columns < SmMaxColumns) {
            row->notes += note;
            row->keysounds += keysound;
            attributes << attribute;
            anyAttribute = anyAttribute || !attribute.isEmpty();
        }
        if (columns < INT_MAX)
            ++columns;
    }
    if (anyAttribute)
        row->attributes = attributes;
    return columns;
}

bool hasContent(const SmRow &row)
{
    return row.keysounds > 0 || !row.attributes.isEmpty()
           || std::any_of(row.notes.begin(), row.notes.end(), [](QChar c) { return c != u'0'; });
}

// The notes of a chart, as StepMania splits them: measures at ",", with a
// measure that has no character at all between two commas not counted;
// rows at line ends, blank lines not counted. Rows of the wrong width are
// read as far as they go and noted.
void readNotes(const QString &notes, SmChart *chart, int *storedRows)
{
    const int columns = columnsOfStyle(chart->style);
    const bool otherStyle = SmStylePlayerKind(chart->style) < 0;
    const QString text = notes.trimmed();
    const qsizetype size = text.size();
    SmMeasure measure;
    qsizetype measureStart = 0;
    qsizetype pos = 0;
    while (pos <= size) {
        qsizetype end = pos;
        while (end < size && text[end] != u',' && text[end] != u'\n')
            ++end;
        const QStringView piece = QStringView(text).mid(pos, end - pos).trimmed();
        // Other players' parts of a routine chart follow "&"; a chart this
        // editor does not import is listed by its first part.
        if (otherStyle && piece.startsWith(u'&'))
            break;
        if (!piece.isEmpty()) {
            SmRow row;
            row.index = measure.rowCount;
            const int width = readRow(piece, &row);
            if (columns > 0 && width != columns)
                ++chart->oddRows[int(chart->measures.size())];
            if (hasContent(row)) {
                if (*storedRows >= MaxStoredRows) {
                    chart->error = lineError(chart->line, Texts::tr("ノートが多すぎます"));
                    chart->measures.clear();
                    chart->oddRows.clear();
                    return;
                }
                ++*storedRows;
                measure.rows << row;
            }
            ++measure.rowCount;
        }
        if (end >= size || text[end] == u',') {
            if (end - measureStart > 0) {
                // Measures count against the same bound as rows: a notes
                // value of millions of ",0" is no chart either.
                if (*storedRows >= MaxStoredRows) {
                    chart->error = lineError(chart->line, Texts::tr("ノートが多すぎます"));
                    chart->measures.clear();
                    chart->oddRows.clear();
                    return;
                }
                ++*storedRows;
                chart->measures << measure;
            }
            measure = SmMeasure();
            measureStart = end + 1;
        }
        pos = end + 1;
    }
}

// The six values of an .sm #NOTES tag: style, description, difficulty, meter,
// radar values, notes.
void readSmNotesTag(const Tag &tag, SmChart *chart, int *storedRows)
{
    chart->line = tag.line;
    if (tag.params.size() < 6) {
        chart->style = cleanStyle(tag.params.value(0).text);
        chart->error = lineError(tag.line, Texts::tr("#NOTES の項目が足りません"));
        return;
    }
    chart->style = cleanStyle(tag.params[0].text);
    chart->description = tag.params[1].text.trimmed();
    chart->difficulty = tag.params[2].text.trimmed();
    chart->meter = tag.params[3].text.trimmed();
    readNotes(tag.params[5].text, chart, storedRows);
}

bool isNotesTag(const QString &name)
{
    return name == QLatin1String("NOTES") || name == QLatin1String("NOTES2");
}

} // namespace

bool SmChart::operator==(const SmChart &other) const
{
    return std::tie(style, difficulty, meter, author, description, measures, timing, oddRows, error)
           == std::tie(other.style, other.difficulty, other.meter, other.author, other.description,
                       other.measures, other.timing, other.oddRows, other.error);
}

QString SmExcerpt(const QString &text, int length)
{
    if (text.size() <= length)
        return text;
    return text.left(length) + QStringLiteral("…");
}

int SmStylePlayerKind(const QString &style)
{
    const QString s = style.trimmed().toLower();
    if (s == QLatin1String("dance-single"))
        return PlayerSingle;
    if (s == QLatin1String("dance-couple"))
        return PlayerCouple;
    if (s == QLatin1String("dance-double"))
        return PlayerDouble;
    return -1;
}

QString SmStyleOfPlayerKind(int playerKind)
{
    switch (playerKind) {
    case PlayerCouple: return QStringLiteral("dance-couple");
    case PlayerDouble: return QStringLiteral("dance-double");
    default: return QStringLiteral("dance-single");
    }
}

bool IsImportableSmChart(const SmChart &chart)
{
    return chart.error.isEmpty() && SmStylePlayerKind(chart.style) >= 0;
}

bool IsSmStep(QChar note)
{
    return note == u'1' || note == u'2' || note == u'4';
}

int SmStepCount(const SmChart &chart)
{
    int count = 0;
    for (const SmMeasure &measure : chart.measures)
        for (const SmRow &row : measure.rows)
            if (std::any_of(row.notes.begin(), row.notes.end(), IsSmStep))
                ++count;
    return count;
}

Result<SmSong> ReadSm(const QByteArray &bytes)
{
    if (bytes.size() > SmMaxFileBytes)
        return Failed{tooLarge()};
    const QString text = decode(bytes);

    // A first pass tells the two formats apart, and where the first tag is.
    bool ssc = false;
    int firstTagLine = 0;
    tokenize(text, [&](const Tag &t) {
        ssc = ssc || t.name == QLatin1String("NOTEDATA");
        if (firstTagLine == 0)
            firstTagLine = t.line;
    });
    SmSong song;
    bool tooManyCharts = false;
    const auto addChart = [&](const SmChart &chart) {
        if (song.charts.size() < MaxCharts)
            song.charts.append(chart);
        else
            tooManyCharts = true;
        return !tooManyCharts;
    };
    int storedRows = 0;
    bool inChart = false; // in a .ssc chart's section, before its #NOTES
    const auto endSection = [&] {
        if (inChart && song.charts.last().error.isEmpty())
            song.charts.last().error = lineError(song.charts.last().line,
                                                 Texts::tr("#NOTES がありません"));
        inChart = false;
    };
    tokenize(text, [&](const Tag &tag) {
        if (tooManyCharts)
            return;
        if (ssc && tag.name == QLatin1String("NOTEDATA")) {
            endSection();
            SmChart chart;
            chart.line = tag.line;
            inChart = addChart(chart);
            return;
        }
        if (inChart) {
            SmChart &chart = song.charts.last();
            const QString v = value(tag);
            // The chart's own timing starts from the song's offset: a chart
            // with its own tempo but no #OFFSET plays at the song's.
            SmTiming songOffset;
            songOffset.offset = song.timing.offset;
            SmTiming timing = chart.timing.value_or(songOffset);
            if (readTimingTag(tag, timing))
                chart.timing = timing;
            else if (tag.name == QLatin1String("STEPSTYPE"))
                chart.style = cleanStyle(firstValue(tag));
            else if (tag.name == QLatin1String("DIFFICULTY"))
                chart.difficulty = v;
            else if (tag.name == QLatin1String("METER"))
                chart.meter = firstValue(tag);
            else if (tag.name == QLatin1String("CREDIT"))
                chart.author = v;
            else if (tag.name == QLatin1String("DESCRIPTION"))
                chart.description = v;
            else if (isNotesTag(tag.name)) {
                QStringList parts;
                for (const Param &p : tag.params)
                    parts << p.text;
                readNotes(parts.join(u':'), &chart, &storedRows);
                inChart = false;
            }
            return;
        }
        if (readTimingTag(tag, song.timing))
            return;
        if (tag.name == QLatin1String("TITLE"))
            song.title = value(tag);
        else if (tag.name == QLatin1String("SUBTITLE"))
            song.subtitle = value(tag);
        else if (tag.name == QLatin1String("ARTIST"))
            song.artist = value(tag);
        else if (tag.name == QLatin1String("TITLETRANSLIT"))
            song.titleTranslit = value(tag);
        else if (tag.name == QLatin1String("ARTISTTRANSLIT"))
            song.artistTranslit = value(tag);
        else if (tag.name == QLatin1String("CREDIT"))
            song.credit = value(tag);
        else if (tag.name == QLatin1String("MUSIC"))
            song.music = value(tag);
        else if (!ssc && isNotesTag(tag.name)) {
            SmChart chart;
            readSmNotesTag(tag, &chart, &storedRows);
            addChart(chart);
        }
    });
    endSection();
    if (tooManyCharts)
        return Failed{Texts::tr("譜面が多すぎます（%1 個まで）").arg(MaxCharts)};
    if (song.charts.isEmpty())
        return Failed{lineError(firstTagLine == 0 ? 1 : firstTagLine,
                                Texts::tr("StepMania の譜面 (.sm/.ssc) ではありません"))};
    const auto readable = [](const SmChart &c) { return c.error.isEmpty(); };
    if (std::none_of(song.charts.begin(), song.charts.end(), readable))
        return Failed{song.charts.first().error};
    // An .sm chart has no author of its own, nor has an .ssc chart without a
    // #CREDIT: the song's credit is its author.
    for (SmChart &c : song.charts)
        if (!ssc || c.author.isEmpty())
            c.author = song.credit;
    return song;
}

Result<SmSong> ReadSmFile(const QString &path)
{
    QFile file(path);
    const QFileInfo info(path);
    // Devices and pipes may never end; only plain files are charts.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return Failed{Texts::tr("ファイル読み込みに失敗しました。")};
    if (info.size() > SmMaxFileBytes)
        return Failed{tooLarge()};
    const QByteArray bytes = ReadUpTo(file, SmMaxFileBytes);
    if (file.error() != QFileDevice::NoError)
        return Failed{Texts::tr("ファイル読み込みに失敗しました。")};
    return ReadSm(bytes);
}

} // namespace Voske

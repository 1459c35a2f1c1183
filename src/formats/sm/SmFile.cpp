#include "formats/sm/SmFile.h"

#include "chart/model/ChartDocument.h"
#include "base/Cp932.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Voske {

namespace {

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
    return QStringLiteral("%1行目: %2").arg(line).arg(what);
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

// Splits the text into tags. A tag runs from "#" to ";"; a "#" that begins a
// line inside a tag means the tag before it was never closed, and so does the
// end of the file.
bool tokenize(const QString &text, QList<Tag> *tags, QString *error)
{
    int line = 1;
    bool lineHasText = false; // something other than blanks before, on this line
    bool inTag = false;
    bool haveName = false;
    Tag tag;
    Param param;
    const auto unterminated = [&] {
        // The name as far as it goes on its line; a file that is no chart at
        // all may have a very long first line.
        const QString name =
            (haveName ? tag.name : param.text.trimmed().section(u'\n', 0, 0)).left(40);
        *error = lineError(tag.line,
                           QStringLiteral("タグ #%1 が「;」で閉じられていません").arg(name));
        return false;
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
        if (!inTag) {
            if (c == u'#') {
                inTag = true;
                haveName = false;
                tag = Tag();
                tag.line = line;
                param = Param{QString(), line};
                lineHasText = true;
            } else if (!c.isSpace()) {
                lineHasText = true; // text between tags is ignored, as readers do
            }
            continue;
        }
        if (c == u'#' && !lineHasText)
            return unterminated();
        if (!c.isSpace())
            lineHasText = true;
        if (c == u'\\' && i + 1 < size) {
            ++i;
            if (text[i] == u'\n') {
                ++line;
                lineHasText = false;
            }
            param.text += text[i];
        } else if (c == u':' || c == u';') {
            if (haveName)
                tag.params << param;
            else
                tag.name = param.text.trimmed().toUpper();
            haveName = true;
            param = Param{QString(), line};
            if (c == u';') {
                tags->append(tag);
                inTag = false;
            }
        } else {
            param.text += c;
        }
    }
    if (inTag)
        return unterminated();
    return true;
}

QString value(const Tag &tag)
{
    QStringList parts;
    for (const Param &p : tag.params)
        parts << p.text;
    return parts.join(u':').trimmed();
}

bool readNumber(const QString &text, double *number)
{
    bool ok = false;
    *number = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(*number);
}

// "beat=value,beat=value"; further "=" parts (as #SPEEDS has) are ignored.
bool readBeatList(const Tag &tag, QList<SmBeatValue> *list, QString *error)
{
    list->clear();
    const QString text = value(tag);
    for (const QString &entry : text.split(u',')) {
        if (entry.trimmed().isEmpty())
            continue;
        const QStringList parts = entry.split(u'=');
        SmBeatValue item;
        if (parts.size() < 2 || !readNumber(parts[0], &item.beat)
            || !readNumber(parts[1], &item.value)) {
            *error = lineError(tag.line, QStringLiteral("#%1 の「%2」が読めません")
                                             .arg(tag.name, entry.trimmed()));
            return false;
        }
        list->append(item);
    }
    return true;
}

// Reads a timing tag into `timing`; false when the tag is not one.
bool readTimingTag(const Tag &tag, SmTiming &timing, bool *isTiming, QString *error)
{
    *isTiming = true;
    if (tag.name == QLatin1String("OFFSET")) {
        const QString text = value(tag);
        if (text.isEmpty()) {
            timing.offset = 0;
            return true;
        }
        if (!readNumber(text, &timing.offset)) {
            *error = lineError(tag.line, QStringLiteral("#OFFSET の「%1」が読めません").arg(text));
            return false;
        }
        return true;
    }
    if (tag.name == QLatin1String("BPMS"))
        return readBeatList(tag, &timing.bpms, error);
    if (tag.name == QLatin1String("STOPS") || tag.name == QLatin1String("FREEZES"))
        return readBeatList(tag, &timing.stops, error);
    if (tag.name == QLatin1String("DELAYS"))
        return readBeatList(tag, &timing.delays, error);
    if (tag.name == QLatin1String("WARPS"))
        return readBeatList(tag, &timing.warps, error);
    if (tag.name == QLatin1String("FAKES"))
        return readBeatList(tag, &timing.fakes, error);
    *isTiming = false;
    return true;
}

int columnsOfStyle(const QString &style)
{
    switch (SmStylePlayerKind(style)) {
    case PlayerSingle: return 4;
    case PlayerCouple:
    case PlayerDouble: return 8;
    default: return 0; // taken from the first row
    }
}

// One row: a note character per column, each optionally followed by "{...}"
// (an attack) and "[n]" (a keysound).
bool readRow(const QString &text, SmRow *row)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'{' || c == u'[' || c == u'}' || c == u']')
            return false;
        row->notes += c.toUpper();
        for (const auto &[open, close] : {std::pair{u'{', u'}'}, std::pair{u'[', u']'}}) {
            if (i + 1 < text.size() && text[i + 1] == open) {
                const qsizetype end = text.indexOf(close, i + 2);
                if (end < 0)
                    return false;
                if (open == u'[')
                    ++row->keysounds;
                i = end;
            }
        }
    }
    return true;
}

bool readNotes(const Param &param, const QString &style, QList<SmMeasure> *measures,
               QString *error)
{
    int columns = columnsOfStyle(style);
    SmMeasure measure;
    const QStringList lines = param.text.split(u'\n');
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const int line = param.line + int(k);
        const QStringList pieces = lines[k].split(u',');
        for (qsizetype j = 0; j < pieces.size(); ++j) {
            if (j > 0) {
                measures->append(measure);
                measure.clear();
            }
            const QString text = pieces[j].trimmed();
            if (text.isEmpty())
                continue;
            SmRow row;
            if (!readRow(text, &row)) {
                *error = lineError(line, QStringLiteral("行「%1」の書式が正しくありません").arg(text));
                return false;
            }
            if (columns == 0)
                columns = int(row.notes.size());
            if (row.notes.size() != columns) {
                *error = lineError(line, QStringLiteral("行「%1」が%2列ではありません")
                                             .arg(text).arg(columns));
                return false;
            }
            measure.append(row);
        }
    }
    // A separator at the very end opens no measure.
    if (!measure.isEmpty())
        measures->append(measure);
    return true;
}

// The six values of an .sm #NOTES tag: style, description, difficulty, meter,
// radar values, notes.
bool readSmNotesTag(const Tag &tag, SmChart *chart, QString *error)
{
    if (tag.params.size() < 6) {
        *error = lineError(tag.line, QStringLiteral("#NOTES の項目が足りません"));
        return false;
    }
    chart->line = tag.line;
    chart->style = tag.params[0].text.trimmed();
    chart->description = tag.params[1].text.trimmed();
    chart->difficulty = tag.params[2].text.trimmed();
    chart->meter = tag.params[3].text.trimmed();
    return readNotes(tag.params[5], chart->style, &chart->measures, error);
}

bool isNotesTag(const QString &name)
{
    return name == QLatin1String("NOTES") || name == QLatin1String("NOTES2");
}

} // namespace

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

bool IsSmStep(QChar note)
{
    return note == u'1' || note == u'2' || note == u'4';
}

int SmStepCount(const SmChart &chart)
{
    int count = 0;
    for (const SmMeasure &measure : chart.measures)
        for (const SmRow &row : measure)
            if (std::any_of(row.notes.begin(), row.notes.end(), IsSmStep))
                ++count;
    return count;
}

SmReadResult ReadSm(const QByteArray &bytes)
{
    SmReadResult result;
    QList<Tag> tags;
    if (!tokenize(decode(bytes), &tags, &result.error))
        return result;

    const bool ssc = std::any_of(tags.begin(), tags.end(),
                                 [](const Tag &t) { return t.name == QLatin1String("NOTEDATA"); });
    SmSong song;
    SmChart *chart = nullptr; // the .ssc chart whose section we are in
    for (const Tag &tag : tags) {
        if (ssc && tag.name == QLatin1String("NOTEDATA")) {
            song.charts.append(SmChart());
            chart = &song.charts.last();
            chart->line = tag.line;
            continue;
        }
        if (chart) {
            // Inside a .ssc chart's section.
            const QString v = value(tag);
            bool isTiming = false;
            SmTiming timing = chart->timing.value_or(SmTiming());
            if (!readTimingTag(tag, timing, &isTiming, &result.error))
                return result;
            if (isTiming)
                chart->timing = timing;
            else if (tag.name == QLatin1String("STEPSTYPE"))
                chart->style = v;
            else if (tag.name == QLatin1String("DIFFICULTY"))
                chart->difficulty = v;
            else if (tag.name == QLatin1String("METER"))
                chart->meter = v;
            else if (tag.name == QLatin1String("CREDIT"))
                chart->author = v;
            else if (tag.name == QLatin1String("DESCRIPTION"))
                chart->description = v;
            else if (isNotesTag(tag.name) && !tag.params.isEmpty()) {
                chart->measures.clear();
                // Untrimmed, so that rows keep their line numbers.
                QStringList parts;
                for (const Param &p : tag.params)
                    parts << p.text;
                const Param notes{parts.join(u':'), tag.params.first().line};
                if (!readNotes(notes, chart->style, &chart->measures, &result.error))
                    return result;
            }
            continue;
        }
        bool isTiming = false;
        if (!readTimingTag(tag, song.timing, &isTiming, &result.error))
            return result;
        if (isTiming)
            continue;
        if (tag.name == QLatin1String("TITLE"))
            song.title = value(tag);
        else if (tag.name == QLatin1String("ARTIST"))
            song.artist = value(tag);
        else if (tag.name == QLatin1String("CREDIT"))
            song.credit = value(tag);
        else if (tag.name == QLatin1String("MUSIC"))
            song.music = value(tag);
        else if (!ssc && isNotesTag(tag.name)) {
            SmChart smChart;
            if (!readSmNotesTag(tag, &smChart, &result.error))
                return result;
            song.charts.append(smChart);
        }
    }
    if (song.charts.isEmpty()) {
        result.error = lineError(tags.isEmpty() ? 1 : tags.first().line,
                                 QStringLiteral("StepMania の譜面 (.sm/.ssc) ではありません"));
        return result;
    }
    // An .sm chart has no author of its own, nor has an .ssc chart without a
    // #CREDIT: the song's credit is its author.
    for (SmChart &c : song.charts)
        if (!ssc || c.author.isEmpty())
            c.author = song.credit;
    result.song = song;
    return result;
}

SmReadResult ReadSmFile(const QString &path)
{
    QFile file(path);
    // Devices and pipes may never end; only plain files are charts.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return SmReadResult{std::nullopt, QStringLiteral("ファイル読み込みに失敗しました。")};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return SmReadResult{std::nullopt, QStringLiteral("ファイル読み込みに失敗しました。")};
    return ReadSm(bytes);
}

} // namespace Voske

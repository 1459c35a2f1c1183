#include "formats/juv/ChartFile.h"

#include "chart/model/StepCodes.h"
#include "base/Cp932.h"
#include "base/FileWrite.h"
#include "base/LeadingNumber.h"
#include "base/Platform.h"
#include "chart/model/NameTables.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::ChartFile)
};
} // namespace

namespace {

const char MsdWriteTable[] = "042187A06B309000";
// C, D, E and F have no step of their own; they read as an empty row so the
// rows after them stay in place.
const char MsdReadTable[] = "032A10854C690000";

QString convertCodes(const QString &line, const char *table, int tableSize)
{
    QString result = line.left(5);
    for (qsizetype i = 5; i < line.size(); ++i) {
        const int position = StepCodeValue(line[i]);
        if (position < tableSize)
            result.append(QLatin1Char(table[position]));
    }
    return result;
}

// StartsWithNoCase for an ASCII tag, without building upper-case copies of
// both for every tag and line.
bool hasTag(const QString &line, QStringView tag)
{
    if (line.size() < tag.size())
        return false;
    for (qsizetype i = 0; i < tag.size(); ++i)
        if (line[i].toUpper() != tag[i].toUpper())
            return false;
    return true;
}

struct ReadState
{
    ChartHeader &header;
    BarLines &lines;
    bool msdStyle = false;
};

// The first rule that applies decides what a line is; the order matters, as
// "#Hardcore" is a mode and "#Titles" a title.
void classifyLine(const QString &line, ReadState &state)
{
    ChartHeader &h = state.header;
    const auto is = [&line](QStringView tag) { return hasTag(line, tag); };

    static const QStringList modeTags = [] {
        QStringList tags;
        for (const QString &name : ModeNames())
            tags << u'#' + name;
        return tags;
    }();
    for (qsizetype i = 0; i < modeTags.size(); ++i) {
        if (is(modeTags[i])) {
            h.mode = qint32(i);
            return;
        }
    }
    if (is(u"#TwoPlay"))
        h.playerKind = PlayerCouple;
    else if (is(u"#Double"))
        h.playerKind = PlayerDouble;
    else if (is(u"#Title"))
        h.songTitle = GetTagValue(line);
    else if (is(u"#Tempo"))
        h.tempo = GetTagValue(line);
    else if (is(u"#Comment"))
        h.comment = GetTagValue(line);
    else if (is(u"#Height"))
        h.chartHeight = GetTagValue(line);
    else if (is(u"#Width"))
        h.chartWidth = GetTagValue(line);
    else if (is(u"#Date"))
        h.chartDate = GetTagValue(line);
    else if (is(u"#1.0"))
        h.firstVersion = true;
    else if (is(u"#Artist"))
        h.artist = GetTagValue(line);
    else if (is(u"#Level"))
        h.difficulty = LeadingInt32(GetTagValue(line));
    else if (is(u"#Producer"))
        h.producerName = GetTagValue(line);
    else if (is(u"#MSDStyle"))
        state.msdStyle = true;
    else if (SideOfLine(line) >= 0) {
        if (LeadingNumber(BarTextOf(line)) != 0)
            state.lines.append(state.msdStyle ? ConvertFromMsdStyle(line) : line);
        else
            h.comment = line.mid(1);
    }
}

} // namespace


Chart ReadChart(QIODevice &device, const ChartHeader &previous, ProgressSink &progress)
{
    Chart chart;
    ChartHeader &h = chart.header;
    h.mode = previous.mode;
    h.chartHeight = previous.chartHeight;
    h.chartWidth = previous.chartWidth;
    h.chartDate = previous.chartDate;

    progress.begin(Texts::tr("読込中"), 99);
    BarLines lines;
    ReadState state{h, lines};
    int counter = 0;
    const auto classify = [&](const QString &line) {
        classifyLine(line, state);
        counter = (counter + 1) % 100;
        progress.setValue(counter);
    };
    if (UnicodeByteOrderMark(device.peek(3))) {
        // A file saved as Unicode by another editor: read whole, as its mark says.
        for (const QString &line : SplitTextLines(DecodeFileText(device.readAll())))
            classify(line);
    } else {
        for (;;) {
            bool ended = false;
            classify(ReadTextLine(device, &ended));
            // A device that fails without reaching its end must not keep the loop going.
            if (ended || device.atEnd())
                break;
        }
    }
    // A stable sort puts lines exactly where adding them one by one would.
    SortBarLines(lines);
    chart.lines = std::move(lines);
    progress.end();
    return chart;
}

Result<Chart> ReadChartFile(const QString &path, const ChartHeader &previous,
                            ProgressSink &progress)
{
    // Devices and pipes may never end; only plain files are charts.
    // A missing file is left to the opening, which says so.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return Failed{path + QStringLiteral(": not a plain file")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failed{path + QStringLiteral(": cannot open for reading: ") + file.errorString()};
    if (file.size() > MaxChartFileBytes)
        return Failed{path + QStringLiteral(": larger than %1 MB, which no chart is")
                             .arg(MaxChartFileBytes / (1024 * 1024))};
    return ReadChart(file, previous, progress);
}

QStringList ChartFileLines(const Chart &chart, bool msdStyle, const Clock &clock)
{
    const ChartHeader &h = chart.header;
    QStringList out;
    out << QStringLiteral("#Title ") + h.songTitle;
    if (!h.artist.isEmpty())
        out << QStringLiteral("#Artist ") + h.artist;
    out << u'#' + ModeName(h.mode);
    if (h.playerKind == PlayerCouple)
        out << QStringLiteral("#TwoPlay");
    else if (h.playerKind == PlayerDouble)
        out << QStringLiteral("#Double");
    // Decimal, as the reader reads it, so every level survives a save and an
    // open; 0 to 9 read the same as the hexadecimal text of older files.
    out << QStringLiteral("#Level ") + QString::number(h.difficulty);
    if (h.firstVersion)
        out << QStringLiteral("#1.0");
    if (!h.chartHeight.isEmpty())
        out << QStringLiteral("#Height ") + h.chartHeight;
    if (!h.chartWidth.isEmpty())
        out << QStringLiteral("#Width ") + h.chartWidth;
    if (!h.tempo.isEmpty())
        out << QStringLiteral("#Tempo ") + h.tempo;
    out << QStringLiteral("#Date ") + TodayDateText(clock);
    if (!h.comment.isEmpty())
        out << QStringLiteral("#Comment ") + h.comment;
    if (!h.producerName.isEmpty())
        out << QStringLiteral("#Producer ") + h.producerName;
    if (msdStyle)
        out << QStringLiteral("#MSDStyle");
    out << QString();
    for (const BarLine &line : chart.lines)
        out << (msdStyle ? ConvertToMsdStyle(line.text()) : line.text());
    return out;
}

namespace {

// One line of a chart file as written: code page 932, CR LF.
QByteArray lineBytes(const QString &line)
{
    return ToCp932(line) + "\r\n";
}

} // namespace

QByteArray ChartFileBytes(const Chart &chart, bool msdStyle, const Clock &clock)
{
    QByteArray bytes;
    for (const QString &line : ChartFileLines(chart, msdStyle, clock))
        bytes += lineBytes(line);
    return bytes;
}

QString CharactersLostInChartFile(const Chart &chart)
{
    const ChartHeader &h = chart.header;
    QString text = h.songTitle + h.artist + h.chartHeight + h.chartWidth + h.tempo + h.comment
                   + h.producerName;
    for (const BarLine &line : chart.lines)
        text += line.text();
    return MissingFromCp932(text);
}

Result<void> WriteChartFile(const QString &path, const Chart &chart, bool msdStyle,
                            const Clock &clock, ProgressSink &progress)
{
    const QStringList lines = ChartFileLines(chart, msdStyle, clock);
    const qsizetype headerCount = lines.size() - chart.lines.size();
    progress.begin(Texts::tr("保存中"), int(chart.lines.size()));
    QByteArray bytes;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        bytes += lineBytes(lines[i]);
        if (i >= headerCount)
            progress.setValue(int(i - headerCount + 1));
    }
    // The old file stays until the new one has reached the disk whole.
    const Result<void> written = ReplaceFile(path, bytes);
    progress.end();
    if (!written)
        return Failed{written.reason()};
    return {};
}

QString GetTagValue(const QString &line)
{
    qsizetype i = line.indexOf(u' ');
    if (i < 0)
        return line;
    while (i < line.size() && line[i] == u' ')
        ++i;
    return line.mid(i);
}

QString ConvertToMsdStyle(const QString &line)
{
    return convertCodes(line, MsdWriteTable, int(sizeof MsdWriteTable - 1));
}

QString ConvertFromMsdStyle(const QString &line)
{
    return convertCodes(line, MsdReadTable, int(sizeof MsdReadTable - 1));
}

bool HasRowsMsdCannotHold(const QString &line)
{
    for (qsizetype i = 5; i < line.size(); ++i)
        if (std::popcount(unsigned(StepCodeValue(line[i]))) >= 3)
            return true;
    return false;
}

bool ChartHasRowsMsdCannotHold(const Chart &chart)
{
    return std::any_of(chart.lines.begin(), chart.lines.end(),
                       [](const BarLine &line) { return HasRowsMsdCannotHold(line.text()); });
}

QString TodayDateText(const Clock &clock)
{
    const QDate today = clock.today();
    const auto part = [](int value, int width) {
        return QString::number(std::abs(value)).rightJustified(width, u'0').right(width);
    };
    return part(today.year(), 4) + u'/' + part(today.month(), 2) + u'/' + part(today.day(), 2);
}

} // namespace Voske

// Any bytes as a chart file: reading must never crash, hang or misbehave, and
// what it reads must survive being saved and read again, but for the losses
// the file format itself makes.

#include "FuzzCheck.h"
#include "base/Cp932.h"
#include "base/Platform.h"
#include "chart/model/BarLine.h"
#include "formats/juv/ChartFile.h"

#include <QBuffer>

#include <algorithm>
#include <cstdint>

using namespace Voske;
using namespace Voske::Fuzz;

namespace {

class FixedClock final : public Clock
{
public:
    QDate today() const override { return QDate(1999, 11, 3); }
};

Chart read(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    NullProgress progress;
    return ReadChart(buffer, ChartHeader{}, progress);
}

QByteArray write(const Chart &chart)
{
    QByteArray bytes;
    for (const QString &line : ChartFileLines(chart, false, FixedClock()))
        bytes += ToCp932(line) + "\r\n";
    return bytes;
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const Chart chart = read(input);

    for (qsizetype i = 0; i < chart.lines.size(); ++i) {
        const QString &line = chart.lines[i].text();
        check(line.startsWith(u'#') || line.startsWith(u'$'), "a bar line without a side mark");
        if (i > 0)
            check(!BarLineLessThan(chart.lines[i], chart.lines[i - 1]), "bar lines out of order");
        // MSD-Style keeps every code it can hold.
        const QString codes = line.mid(5);
        if (std::all_of(codes.begin(), codes.end(), isHexDigit) && !HasRowsMsdCannotHold(line))
            check(ConvertFromMsdStyle(ConvertToMsdStyle(line)) == line.left(5) + codes.toUpper(),
                  "MSD-Style lost a step");
    }

    // Bar lines are written exactly as they were read, odd ones included.
    const QStringList written = ChartFileLines(chart, false, FixedClock());
    check(written.mid(written.size() - chart.lines.size()) == chart.lines.texts(),
          "a bar line written differently from how it was read");

    // Saved and read again, the chart is the same, except for what the format
    // cannot carry: the date is the day of saving, a level outside 0 to 9 is
    // written in hexadecimal but read in decimal, a comment loses its leading
    // blanks, and text read from a Unicode file comes back as the code page
    // holds it.
    Chart expected = chart;
    ChartHeader &h = expected.header;
    for (QString *text : {&h.songTitle, &h.artist, &h.tempo, &h.comment, &h.producerName,
                          &h.chartHeight, &h.chartWidth})
        *text = Cp932Form(*text);
    for (BarLine &line : expected.lines)
        line = Cp932Form(line.text());
    SortBarLines(expected.lines);
    expected.header.chartDate = QStringLiteral("1999/11/03");
    while (expected.header.comment.startsWith(u' '))
        expected.header.comment.remove(0, 1);
    Chart again = read(write(chart));
    if (chart.header.difficulty < 0 || chart.header.difficulty > 9)
        again.header.difficulty = expected.header.difficulty;
    check(again == expected, "a saved chart reads back differently");
    return 0;
}

#pragma once

#include "base/Result.h"
#include "base/TextLines.h"
#include "chart/model/ChartDocument.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <optional>

namespace Voske {

class Clock;
class ProgressSink;

// Files above this size are refused before they are read: 999 bars of two
// sides take less than 100 KB, and reading tens of megabytes would hold the
// window for seconds before it could say anything.
constexpr qint64 MaxChartFileBytes = 4LL * 1024 * 1024;

// Reads a chart file into a new chart, or says why there is none (the file's
// path and what failed). `previous` is the open chart's header:
// StepMode, ChartHeight, ChartWidth and ChartDate survive a file that lacks
// their lines; every other field starts afresh. The artist/tempo fill-in is
// the caller's (FillInArtistTempo). No chart, and no progress, when the path
// is not a plain file that can be opened or is larger than
// MaxChartFileBytes. Status "読込中".
Result<Chart> ReadChartFile(const QString &path, const ChartHeader &previous,
                            ProgressSink &progress);

// The reading itself, from any open device; a file that starts with a UTF-8
// or UTF-16 byte-order mark is read as its mark says. Never fails: every line is
// either understood, taken as the comment or ignored.
Chart ReadChart(QIODevice &device, const ChartHeader &previous, ProgressSink &progress);

// Writes the chart, in MSD-Style or not as the caller decided, with CR LF
// line ends in code page 932, replacing the file only when every line has
// been written; on failure the file stays as it was. MSD-Style writes rows of
// three or four panels as empty rows (ChartHasRowsMsdCannotHold tells the
// caller beforehand). On failure the reason is the file's path and what
// failed. Status "保存中".
Result<void> WriteChartFile(const QString &path, const Chart &chart, bool msdStyle,
                            const Clock &clock, ProgressSink &progress);

// Every line of the file as WriteChartFile writes it, without line ends.
QStringList ChartFileLines(const Chart &chart, bool msdStyle, const Clock &clock);

// The whole file as WriteChartFile writes it, for writing elsewhere than to a
// file (a pipe).
QByteArray ChartFileBytes(const Chart &chart, bool msdStyle, const Clock &clock);

// The characters of the chart's texts that code page 932 lacks and a write
// turns into "?", each once; empty when nothing is lost.
QString CharactersLostInChartFile(const Chart &chart);

// The value of a header line: the text after the first blank and the blanks
// that follow it; the whole line when it has no blank.
QString GetTagValue(const QString &line);

// Bar lines to and from MSD-Style: the first five characters stay, each code
// after them becomes one character. Rows of three or four panels have no
// MSD-Style character and are written as "0"; C to F, which no step writes,
// read as "0" so the rows after them keep their places.
QString ConvertToMsdStyle(const QString &line);
QString ConvertFromMsdStyle(const QString &line);

// True when a bar line has a row of three or four panels, which MSD-Style
// cannot hold and writes as an empty row.
bool HasRowsMsdCannotHold(const QString &line);
bool ChartHasRowsMsdCannotHold(const Chart &chart);

// yyyy/mm/dd
QString TodayDateText(const Clock &clock);

} // namespace Voske

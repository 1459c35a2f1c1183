#pragma once

#include "ChartDocument.h"

#include <QIODevice>
#include <QString>

#include <optional>

namespace Voske {

class Clock;
class ProgressSink;
class Prompt;

// Reads a chart file into a new chart. `previous` is the open chart's header:
// StepMode, ChartHeight, ChartWidth and ChartDate survive a file that lacks
// their lines; every other field starts afresh. An empty Artist or Tempo is
// filled from the artist/tempo memory of `settingsFile`. Returns nothing, and
// changes nothing, when the file cannot be opened. Status "読込中".
std::optional<Chart> ReadChartFile(const QString &path, const ChartHeader &previous,
                                   const QString &settingsFile, ProgressSink &progress);

enum class WriteOutcome { Written, Cancelled, Failed };

// Asks the MSD-Style question through `prompt` and writes the chart with CR LF
// line ends in code page 932, replacing the file only when every line has
// been written. Status "保存中".
WriteOutcome WriteChartFile(const QString &path, const Chart &chart, Prompt &prompt,
                            const Clock &clock, ProgressSink &progress);

// One line of a file: ends at CR or LF, which is consumed; a CR LF pair reads
// as a line and a following empty line. The caller tests atEnd() after each call.
QString ReadTextLine(QIODevice &file);

// The value of a header line: the text after the first blank and the blanks
// that follow it; the whole line when it has no blank.
QString GetTagValue(const QString &line);

QString ConvertToMsdStyle(const QString &line);
QString ConvertFromMsdStyle(const QString &line);

// yyyy/mm/dd
QString TodayDateText(const Clock &clock);

} // namespace Voske

#pragma once

#include "base/Result.h"
#include "chart/model/ChartDocument.h"

#include <QString>

class QIODevice;

namespace Voske {

class Clock;
class ProgressSink;

// Chart files as the editor opens and saves them. The editor's session and
// juvtool both read and write through here, so the two cannot drift apart.

// The chart a file holds, as Open takes it: read as ReadChartFile reads it
// (`previous` is the open chart's header), with the artist and tempo the
// settings file remembers for its title filled in where the file has none.
// Fails with the file's path and what failed.
Result<Chart> OpenChartFile(const QString &path, const ChartHeader &previous,
                            const QString &settingsFile, ProgressSink &progress);

// The same from a device already open (standard input); never fails.
Chart OpenChartFrom(QIODevice &device, const ChartHeader &previous, const QString &settingsFile,
                    ProgressSink &progress);

// Writes the chart as Save does once its questions are answered: MSD-Style
// or not, code page 932, CR LF, the file replaced whole or left as it was.
// Fails with the file's path and what failed.
Result<void> SaveChartFile(const QString &path, const Chart &chart, bool msdStyle,
                           const Clock &clock, ProgressSink &progress);

} // namespace Voske

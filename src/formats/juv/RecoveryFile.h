#pragma once

#include "chart/model/ChartDocument.h"
#include "base/FileWrite.h"

#include <QString>

namespace Voske {

class Clock;

// The chart as autosave keeps it while it has unsaved changes: a chart file
// in plain notation, preceded by one line of its own that names the chart's
// file. The chart reader ignores that line (it begins with neither "#" nor
// "$"), so nothing of it can reach a chart.
struct RecoveredChart
{
    Chart chart;
    QString fileName; // empty for an untitled chart
};

// Replaces the recovery file only when every line has been written.
Result<void> WriteRecoveryFile(const QString &path, const Chart &chart,
                               const QString &fileName, const Clock &clock);

// Fails, naming the file, when it cannot be read (with the system's reason)
// or is no recovery file.
Result<RecoveredChart> ReadRecoveryFile(const QString &path);

} // namespace Voske

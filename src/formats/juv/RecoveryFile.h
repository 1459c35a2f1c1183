#pragma once

#include "chart/model/ChartDocument.h"
#include "base/FileWrite.h"

#include <QString>

#include <optional>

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

// Nothing when the file cannot be read or is no recovery file.
std::optional<RecoveredChart> ReadRecoveryFile(const QString &path);

} // namespace Voske

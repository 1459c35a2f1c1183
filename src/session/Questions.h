#pragma once

#include "settings/ExternalApps.h"
#include "base/Platform.h"
#include "chart/model/ChartDocument.h"

#include <functional>
#include <optional>

namespace Voske {

// The questions the window asks before it calls the core, and the reports
// of what the core could not do. The core decides and reports; it asks nobody.

// Asks whether to save in MSD-Style and, for MSD-Style, whether rows of three
// or four panels may become empty. True for MSD-Style, false for the plain
// style, nothing when the user cancels.
std::optional<bool> AskMsdStyle(Prompt &prompt, const Chart &chart);

// Before a chart is written with characters code page 932 lacks, names them
// and asks whether to write them as "?". True to write (also when nothing is
// lost), false to cancel.
bool AskToWriteLostCharacters(Prompt &prompt, const Chart &chart);

// Says that a file could not be written: WriteFailureMessage, with the file
// and the system's reason.
void ReportWriteFailure(Prompt &prompt, const QString &reason);

// Asks for the number of bars to slide by; nothing on Cancel.
std::optional<qint16> AskSlideAmount(Prompt &prompt);

// Says in a message box why a program could not be started; true when it was.
bool ReportLaunch(Prompt &prompt, const Result<void> &started);

enum class ViewOutcome { Canceled, Started, StartFailed };

// Shows the chart in the simulator. With unsaved changes it first asks
// whether to save: Cancel stops, Yes runs the save command (whatever that
// does, the simulator is started afterwards), No goes on. The file name is
// taken after saving, since saving an untitled chart gives it one.
ViewOutcome AskAndViewInSimulator(Launcher &launcher, Prompt &prompt, const QString &simulatorPath,
                                  bool dirty, const std::function<void()> &save,
                                  const std::function<QString()> &fileName);

} // namespace Voske

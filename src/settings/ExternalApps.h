#pragma once

#include "base/Platform.h"
#include "base/Result.h"

#include <QString>
#include <QStringList>

namespace Voske {

// The three programs the user registers (Settings::SimulatorPath and the
// others), as full paths; empty means not registered.
struct RegisteredApps
{
    QString SimulatorPath;
    QString ChartEditorPath;
    QString UnlinkerPath;
};

RegisteredApps ReadRegisteredApps(const QString &settingsFile);

// What the four launch items of the main window's menu show: the registered
// paths and which items are enabled.
struct AppMenuState
{
    RegisteredApps apps;
    bool chartEditorBoot = false;  // "P3X譜面エディタ起動(&E)"
    bool unlinkerBoot = false;     // "P3X Unlinker起動(&U)"
    bool simulatorBoot = false;    // "QUIV起動(&D)"
    bool simulatorView = false;    // "QUIVで見る(&V)"
};

// An item is enabled while its program file can be read; viewing also needs
// the chart to have a file name.
AppMenuState AppMenuStates(const QString &settingsFile, const QString &fileName);

// The arguments the simulator gets to show a chart: the path as one argument,
// whatever it holds, or none for an untitled chart.
QStringList ViewArguments(const QString &fileName);

// Starts a registered program directly, never through a shell; the editor
// goes on whether it started or not. When it could not be started, Failed
// with the message that says so, naming the program.
Result<void> StartRegisteredProgram(Launcher &launcher, const QString &program,
                                    const QStringList &arguments, bool withFocus);

// The three boot commands.
Result<void> BootSimulator(Launcher &launcher, const RegisteredApps &apps);
Result<void> BootChartEditor(Launcher &launcher, const RegisteredApps &apps);
Result<void> BootUnlinker(Launcher &launcher, const RegisteredApps &apps);

// Shows a chart in the simulator, with the focus; an untitled chart starts it
// without one. Whether to save first is the caller's question.
Result<void> ViewInSimulator(Launcher &launcher, const QString &simulatorPath,
                             const QString &fileName);

} // namespace Voske

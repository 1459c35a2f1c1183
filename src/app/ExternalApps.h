#pragma once

#include "app/Platform.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace Voske {

// The three programs the user registers, kept in section "Application" of the
// settings file as full paths; empty means not registered.
struct RegisteredApps
{
    QString SimulatorPath;    // key "QUIV"
    QString ChartEditorPath;  // key "P3XEDIT"
    QString UnlinkerPath;     // key "P3XUNLINKER"
};

inline constexpr const char *ApplicationSection = "Application";
inline constexpr const char *SimulatorKey = "QUIV";
inline constexpr const char *ChartEditorKey = "P3XEDIT";
inline constexpr const char *UnlinkerKey = "P3XUNLINKER";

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

// Starts a registered program directly, never through a shell. When it cannot
// be started, says so in a message box and returns false; the editor goes on.
bool StartRegisteredProgram(Launcher &launcher, Prompt &prompt, const QString &program,
                            const QStringList &arguments, bool withFocus);

// The four launch commands.
bool BootSimulator(Launcher &launcher, Prompt &prompt, const RegisteredApps &apps);
bool BootChartEditor(Launcher &launcher, Prompt &prompt, const RegisteredApps &apps);
bool BootUnlinker(Launcher &launcher, Prompt &prompt, const RegisteredApps &apps);

enum class ViewOutcome { Canceled, Started, StartFailed };

// Shows the chart in the simulator. With unsaved changes it first asks
// whether to save: Cancel stops, Yes runs the save command (whatever that
// does, the simulator is started afterwards), No goes on. The file name is
// taken after saving, since saving an untitled chart gives it one.
ViewOutcome ViewInSimulator(Launcher &launcher, Prompt &prompt, const QString &simulatorPath,
                            bool dirty, const std::function<void()> &save,
                            const std::function<QString()> &fileName);

} // namespace Voske

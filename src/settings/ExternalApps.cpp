/*
 * Reads the three registered program paths, decides which launch menu items are enabled, and
 * starts those programs through a Launcher. AppMenuStates reads the paths through
 * ReadRegisteredApps and checks each file. The boot and view commands all go through
 * StartRegisteredProgram, which turns a failed start into a Failed result with a translated
 * message.
 */
#include "settings/ExternalApps.h"

#include "base/Paths.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QCoreApplication>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    // Gives the Texts struct a tr() with the context "Voske::ExternalApps", so the translation
    // file's entries for this file are looked up under that context.
    Q_DECLARE_TR_FUNCTIONS(Voske::ExternalApps)
};
} // namespace

RegisteredApps ReadRegisteredApps(const QString &settingsFile)
{
    RegisteredApps apps;
    apps.ChartEditorPath = Settings::ChartEditorPath.read(settingsFile);
    apps.UnlinkerPath = Settings::UnlinkerPath.read(settingsFile);
    apps.SimulatorPath = Settings::SimulatorPath.read(settingsFile);
    return apps;
}

AppMenuState AppMenuStates(const QString &settingsFile, const QString &fileName)
{
    AppMenuState state;
    state.apps = ReadRegisteredApps(settingsFile);
    state.chartEditorBoot = FileExists(state.apps.ChartEditorPath);
    state.unlinkerBoot = FileExists(state.apps.UnlinkerPath);
    state.simulatorBoot = FileExists(state.apps.SimulatorPath);
    // Viewing needs both a chart file name and a simulator whose file exists. An untitled chart
    // with a registered simulator therefore enables boot but not view.
    state.simulatorView = !fileName.isEmpty() && state.simulatorBoot;
    return state;
}

QStringList ViewArguments(const QString &fileName)
{
    // Absolute, so that the program finds it from its own folder and a name
    // such as "-x.JUV" is never read as an option.
    return fileName.isEmpty() ? QStringList() : QStringList{AbsoluteChartPath(fileName)};
}

Result<void> StartRegisteredProgram(Launcher &launcher, const QString &program,
                                    const QStringList &arguments, bool withFocus)
{
    if (launcher.start(program, arguments, withFocus))
        return {};
    // The translated message is followed by "\r\n" and the program's path, so the path appears on
    // a line of its own.
    return Failed{Texts::tr("アプリケーションを起動できませんでした。\r\n") + program};
}

Result<void> BootSimulator(Launcher &launcher, const RegisteredApps &apps)
{
    // The three boot commands pass no arguments and no focus. Only ViewInSimulator asks for the
    // focus.
    return StartRegisteredProgram(launcher, apps.SimulatorPath, {}, false);
}

Result<void> BootChartEditor(Launcher &launcher, const RegisteredApps &apps)
{
    return StartRegisteredProgram(launcher, apps.ChartEditorPath, {}, false);
}

Result<void> BootUnlinker(Launcher &launcher, const RegisteredApps &apps)
{
    return StartRegisteredProgram(launcher, apps.UnlinkerPath, {}, false);
}

Result<void> ViewInSimulator(Launcher &launcher, const QString &simulatorPath,
                             const QString &fileName)
{
    // An empty file name gives an empty argument list, so the simulator starts with no chart, yet
    // still with the focus.
    return StartRegisteredProgram(launcher, simulatorPath, ViewArguments(fileName), true);
}

} // namespace Voske

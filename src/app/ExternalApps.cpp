/*
 * Reads the three program paths registered in the settings file, works out which launch menu items
 * to enable, and starts the programs through the given Launcher, reporting any failure through the
 * given Prompt. ViewInSimulator adds a save question and passes the chart's path to the simulator.
 */
#include "ExternalApps.h"

#include "app/CommonModule.h"

namespace Voske {

RegisteredApps ReadRegisteredApps(const QString &settingsFile)
{
    const QString section = QString::fromLatin1(ApplicationSection);
    RegisteredApps apps;
    apps.ChartEditorPath = ReadSetting(settingsFile, section, QString::fromLatin1(ChartEditorKey));
    apps.UnlinkerPath = ReadSetting(settingsFile, section, QString::fromLatin1(UnlinkerKey));
    apps.SimulatorPath = ReadSetting(settingsFile, section, QString::fromLatin1(SimulatorKey));
    return apps;
}

AppMenuState AppMenuStates(const QString &settingsFile, const QString &fileName)
{
    AppMenuState state;
    state.apps = ReadRegisteredApps(settingsFile);
    state.chartEditorBoot = FileExists(state.apps.ChartEditorPath);
    state.unlinkerBoot = FileExists(state.apps.UnlinkerPath);
    state.simulatorBoot = FileExists(state.apps.SimulatorPath);
    // An untitled chart (empty name) keeps viewing disabled even when the simulator item is
    // enabled.
    state.simulatorView = !fileName.isEmpty() && state.simulatorBoot;
    return state;
}

QStringList ViewArguments(const QString &fileName)
{
    return fileName.isEmpty() ? QStringList() : QStringList{fileName};
}

bool StartRegisteredProgram(Launcher &launcher, Prompt &prompt, const QString &program,
                            const QStringList &arguments, bool withFocus)
{
    // On failure the message names the program path on a second line, after the CRLF.
    if (launcher.start(program, arguments, withFocus))
        return true;
    MessageRequest request;
    request.text = QStringLiteral("アプリケーションを起動できませんでした。\r\n") + program;
    request.buttons = Buttons::Ok;
    request.icon = Icon::Exclamation;
    prompt.message(request);
    return false;
}

bool BootSimulator(Launcher &launcher, Prompt &prompt, const RegisteredApps &apps)
{
    // The plain launch commands pass no arguments and no focus request; only viewing asks for
    // focus.
    return StartRegisteredProgram(launcher, prompt, apps.SimulatorPath, {}, false);
}

bool BootChartEditor(Launcher &launcher, Prompt &prompt, const RegisteredApps &apps)
{
    return StartRegisteredProgram(launcher, prompt, apps.ChartEditorPath, {}, false);
}

bool BootUnlinker(Launcher &launcher, Prompt &prompt, const RegisteredApps &apps)
{
    return StartRegisteredProgram(launcher, prompt, apps.UnlinkerPath, {}, false);
}

ViewOutcome ViewInSimulator(Launcher &launcher, Prompt &prompt, const QString &simulatorPath,
                            bool dirty, const std::function<void()> &save,
                            const std::function<QString()> &fileName)
{
    if (dirty) {
        MessageRequest request;
        request.text = QStringLiteral("保存しますか？");
        request.caption = ProgramTitle();
        request.buttons = Buttons::YesNoCancel;
        request.icon = Icon::Question;
        // Any answer but Yes or No, such as Cancel, returns Canceled before anything is started.
        switch (prompt.message(request)) {
        case Answer::Yes:
            // A null save function is skipped, so Yes then acts like No.
            if (save)
                save();
            break;
        case Answer::No:
            break;
        default:
            return ViewOutcome::Canceled;
        }
    }
    // The name is read only now, after any save; a null fileName function gives an empty name and
    // so no arguments.
    return StartRegisteredProgram(launcher, prompt, simulatorPath,
                                  ViewArguments(fileName ? fileName() : QString()), true)
        ? ViewOutcome::Started
        : ViewOutcome::StartFailed;
}

} // namespace Voske

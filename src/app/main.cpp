#include "settings/AppLocations.h"
#include "settings/Language.h"
#include "settings/SettingsKeys.h"
#include "session/CommandLine.h"
#include "base/Platform.h"
#include "ui/platform/ApplicationSetup.h"
#include "session/ChartSession.h"
#include "settings/SettingsFile.h"
#include "ui/platform/EditorServices.h"
#include "ui/mainwindow/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLocale>
#include <QStandardPaths>

#include <cstdio>

namespace {

// The window's icon: the installed theme's, else the one built in, so a copy
// run from its build folder carries it too.
QIcon applicationIcon()
{
    QIcon builtIn;
    for (const int size : {16, 32, 48, 64, 128, 256})
        builtIn.addFile(QStringLiteral(":/icons/voske-%1.png").arg(size));
    return QIcon::fromTheme(QStringLiteral("voske"), builtIn);
}

} // namespace

int main(int argc, char *argv[])
{
    // Help and version are answered before the window system is touched, so
    // they work without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    switch (Voske::StartRequestFromArguments(arguments)) {
    case Voske::StartRequest::ShowHelp:
        std::fputs(Voske::EditorHelpText().toLocal8Bit().constData(), stdout);
        return 0;
    case Voske::StartRequest::ShowVersion:
        std::fputs(Voske::VersionText(QStringLiteral("voske")).toLocal8Bit().constData(), stdout);
        return 0;
    case Voske::StartRequest::OpenEditor:
        break;
    }

    QApplication app(argc, argv);
    Voske::SetUpApplication(app);
    QApplication::setApplicationVersion(QStringLiteral(VOSKE_VERSION));
    // Matches the installed desktop entry, so Wayland compositors and task
    // bars group the window with its launcher.
    QGuiApplication::setDesktopFileName(QStringLiteral(VOSKE_APP_ID));
    QApplication::setWindowIcon(applicationIcon());

    const Voske::AppLocations locations = Voske::ResolveAppLocations(
        QApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        Voske::IsDirectoryWritable);

    // The language is chosen once, before the first window: a change in the
    // menu takes effect at the next start.
    const Voske::Language language = Voske::ChosenLanguage(
        Voske::Settings::InterfaceLanguage.read(Voske::SettingsFilePath(locations.programDirectory)),
        Voske::LanguageOfLocale(QLocale::system().uiLanguages()));
    if (!Voske::UseLanguage(app, language))
        std::fprintf(stderr, "%s\n",
                     qUtf8Printable(Voske::MissingTranslationNote(
                         QStringLiteral("voske"), language,
                         Voske::TranslationDirectories(QApplication::applicationDirPath()))));

    // Every object the editor runs on is made here: the Qt services, the
    // chart session, the window.
    Voske::Services given;
    given.programDirectory = locations.programDirectory;
    given.translationDirectories = Voske::TranslationDirectories(QApplication::applicationDirPath());
    // Out of the user's file dialogs, whatever the layout.
    given.recoveryDirectory = QDir(QStandardPaths::writableLocation(
        QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("recovery"));
    Voske::EditorServices services(given);
    Voske::ChartSession session(services.services(),
                                Voske::SettingsFilePath(locations.programDirectory));
    Voske::MainWindow window(services.services(), session);
    services.setDialogOwner(&window);
    window.setHelpFile(Voske::HelpFileFor(locations.helpFile, Voske::ShownLanguage()));
    window.start(Voske::ChartPathFromArguments(QApplication::arguments()));
    return app.exec();
}

#include "app/AppLocations.h"
#include "app/CommandLine.h"
#include "app/Platform.h"
#include "songinfo/NameTables.h"
#include "ui/QtPlatform.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("voske"));
    QApplication::setApplicationDisplayName(Voske::ProgramTitle());

    // The standard dialogs' buttons and texts in Japanese, like the rest.
    QTranslator qtJapanese;
    if (qtJapanese.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtJapanese);

    Voske::FillNameTables();

    const Voske::AppLocations locations = Voske::ResolveAppLocations(
        QApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        Voske::IsDirectoryWritable);

    Voske::QtBeeper beeper;
    Voske::QtLauncher launcher;
    Voske::SystemClock clock;
    Voske::Services services;
    services.beeper = &beeper;
    services.launcher = &launcher;
    services.clock = &clock;
    services.programDirectory = locations.programDirectory;

    // The window brings its own message boxes and file dialogs, owned by it.
    Voske::frmMain window(services);
    window.setHelpFile(locations.helpFile);
    window.start(Voske::ChartPathFromArguments(QApplication::arguments()));
    return app.exec();
}

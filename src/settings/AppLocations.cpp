/*
 * Chooses where settings, skins and help live from the executable's folder: a copy that is not
 * installed and can write its folder keeps them beside the program; otherwise the user data
 * directory is used, made on the spot.
 */
#include "settings/AppLocations.h"

#include "settings/SettingsFile.h"

#include <QDir>
#include <QTemporaryFile>

namespace Voske {

namespace {
const char HelpFileName[] = "VOSKE.HLP";
}

bool IsDirectoryWritable(const QString &directory)
{
    // The probe gets a random suffix and is removed when it goes out of scope; only whether it
    // opens matters.
    QTemporaryFile probe(JoinPath(directory, QStringLiteral(".voske-write-test-XXXXXX")));
    return probe.open();
}

AppLocations ResolveAppLocations(const QString &executableDirectory,
                                 const QString &userDataDirectory,
                                 const std::function<bool(const QString &)> &canWrite)
{
    const QString sharedData = QDir::cleanPath(executableDirectory + QStringLiteral("/../share/voske"));
    const bool installed = QDir(sharedData).exists();

    AppLocations locations;
    if (!installed && canWrite(executableDirectory)) {
        locations.programDirectory = executableDirectory;
    } else {
        QDir().mkpath(userDataDirectory);
        locations.programDirectory = userDataDirectory;
    }

    const QString besideProgram = JoinPath(executableDirectory, QLatin1String(HelpFileName));
    // A help file beside the program wins; a copy that is not installed uses that path even when
    // no file is there.
    locations.helpFile = FileExists(besideProgram) || !installed
        ? besideProgram
        : JoinPath(sharedData, QLatin1String(HelpFileName));
    return locations;
}

} // namespace Voske

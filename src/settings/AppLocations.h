#pragma once

#include <QString>

#include <functional>

namespace Voske {

// Where the program keeps its settings file and skins, and where its help is.
struct AppLocations
{
    QString programDirectory; // settings file and skin root
    QString helpFile;
};

// The portable layout (the build folder or an unpacked copy) keeps everything
// beside the executable. An installed program (its data lies in
// ../share/voske) or one whose directory cannot be written keeps settings and
// skins in the user's data directory instead, created on first use, so no
// setting is lost silently. `canWrite` is the writability test, replaceable in
// tests since root writes everywhere.
AppLocations ResolveAppLocations(const QString &executableDirectory,
                                 const QString &userDataDirectory,
                                 const std::function<bool(const QString &)> &canWrite);

// True when a file can be created in the directory.
bool IsDirectoryWritable(const QString &directory);

} // namespace Voske

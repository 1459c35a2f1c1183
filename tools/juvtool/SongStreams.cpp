// Songs for the commands that need one, through the media plugin.

#include "Commands.h"

#include "audio/SongStreamPlugin.h"

#include <QCoreApplication>
#include <QDir>

namespace Voske::Tool {

std::unique_ptr<SongStream> OpenSongForTool(const QString &path, ToolContext &context)
{
    // Beside the program in a build folder; in the library folder installed.
    const QString programDir = QCoreApplication::applicationDirPath();
    const Result<SongStreamPlugin *> plugin = LoadSongStreamPlugin(
        {programDir,
         QDir::cleanPath(programDir + QLatin1Char('/')
                         + QStringLiteral(VOSKE_PLUGIN_DIR_FROM_PROGRAM))});
    if (!plugin) {
        FileError(context, path, plugin.reason());
        return nullptr;
    }
    Result<std::unique_ptr<SongStream>> song = plugin.value()->openSong(path);
    if (!song) {
        FileError(context, path, song.reason());
        return nullptr;
    }
    return std::move(song).value();
}

} // namespace Voske::Tool

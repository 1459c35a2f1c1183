#include "session/SongForSm.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace Voske {

SmExportOptions SmOptionsForSong(const ChartSong &song, const QString &smPath)
{
    SmExportOptions options;
    if (song.musicFile.isEmpty())
        return options;
    const QFileInfo music(song.musicFile);
    const QFileInfo sm(smPath);
    options.musicFile = music.absolutePath() == sm.absolutePath() ? music.fileName()
                                                                  : music.absoluteFilePath();
    options.offsetSeconds = -song.offsetMs / 1000.0;
    return options;
}

std::optional<ChartSong> SongFromSmImport(const SmImport &import, const QString &smPath)
{
    if (import.musicFile.trimmed().isEmpty())
        return std::nullopt;
    const QString music =
        QFileInfo(QFileInfo(smPath).absoluteDir(), import.musicFile.trimmed()).absoluteFilePath();
    if (!QFileInfo(music).isFile())
        return std::nullopt;
    const double offsetMs = -import.offsetSeconds * 1000.0;
    if (!std::isfinite(offsetMs) || std::abs(offsetMs) > 3600000.0)
        return std::nullopt;
    return ChartSong{QDir::cleanPath(music), qint32(std::lround(offsetMs))};
}

} // namespace Voske

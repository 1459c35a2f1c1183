/*
 * Keeps the open chart's song together with the chart path it is stored under in the settings
 * file, so it is written only when needed. chartReplaced reloads it, setSong writes at once for a
 * chart with a file, and chartSaved writes a song that an untitled chart or a Save As brought
 * along.
 */
#include "session/OpenChartSong.h"

#include "settings/SongSettings.h"

namespace Voske {

void OpenChartSong::chartReplaced(const QString &chartPath)
{
    if (chartPath.isEmpty()) {
        m_song = {};
        m_keptUnder.clear();
        return;
    }
    m_song = ReadChartSong(m_settingsFile, chartPath);
    m_keptUnder = ChartSongKey(chartPath);
}

Result<void> OpenChartSong::setSong(const QString &chartPath, const ChartSong &song)
{
    if (!chartPath.isEmpty()) {
        // On a failed write, neither m_song nor m_keptUnder changes.
        if (Result<void> written = WriteChartSong(m_settingsFile, chartPath, song); !written)
            return written;
        m_keptUnder = ChartSongKey(chartPath);
    }
    m_song = song;
    return {};
}

Result<void> OpenChartSong::chartSaved(const QString &chartPath)
{
    const QString key = ChartSongKey(chartPath);
    // Nothing to do when the song is already kept under this path or has no music file; e.g. an
    // untitled chart given a song has an empty m_keptUnder, so its first save writes it.
    if (key == m_keptUnder || m_song.musicFile.isEmpty())
        return {};
    if (Result<void> written = WriteChartSong(m_settingsFile, chartPath, m_song); !written)
        return written;
    m_keptUnder = key;
    return {};
}

} // namespace Voske

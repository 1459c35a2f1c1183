#pragma once

#include "base/Result.h"
#include "settings/SongSettings.h"

#include <QString>

namespace Voske {

// The song of the chart that is open. A saved chart's song is kept in the
// settings file under the chart's path; an untitled chart's song is held here
// until the chart is first saved, and a song goes along with Save As.
class OpenChartSong
{
public:
    explicit OpenChartSong(QString settingsFile) : m_settingsFile(std::move(settingsFile)) {}

    const ChartSong &song() const { return m_song; }

    // Another chart is open (empty path: an untitled one): its kept song.
    void chartReplaced(const QString &chartPath);

    // Gives the open chart a song, kept at once when the chart has a file.
    // Fails with why it cannot be kept; then the song stays as it was.
    Result<void> setSong(const QString &chartPath, const ChartSong &song);

    // The chart has been saved under the path: a song not yet kept under it
    // is kept now. Fails with why it could not be.
    Result<void> chartSaved(const QString &chartPath);

private:
    QString m_settingsFile;
    ChartSong m_song;
    QString m_keptUnder; // the chart path under which m_song is kept; empty: not kept
};

} // namespace Voske

#pragma once

#include "PracticeTrack.h"

#include <QString>

namespace Voske {

// Settings of playback kept in the settings file. The song of a chart lives in
// two sections keyed by the chart file's absolute path; the chart file itself
// does not change.
namespace SongKeys {
inline const QString MusicFileSection = QStringLiteral("MusicFile");     // path -> audio file
inline const QString MusicOffsetSection = QStringLiteral("MusicOffset"); // path -> ms, integer
inline const QString PlaybackSection = QStringLiteral("Playback");
inline const QString AssistTick = QStringLiteral("AssistTick"); // "1" or "0"; empty: on
inline const QString SongVolume = QStringLiteral("SongVolume"); // percent 0-100; empty: 100
inline const QString TickVolume = QStringLiteral("TickVolume"); // percent 0-100; empty: 100
} // namespace SongKeys

struct PlaybackPreferences
{
    bool assistTick = true;
    int songVolumePercent = 100;
    int tickVolumePercent = 100;
    bool operator==(const PlaybackPreferences &) const = default;

    MixVolumes volumes() const { return {songVolumePercent / 100.0, tickVolumePercent / 100.0}; }
};

// The key under which a chart file's song is kept: its absolute path.
QString ChartSongKey(const QString &chartPath);

// The song kept for a chart file; no song when none is kept.
ChartSong ReadChartSong(const QString &settingsFile, const QString &chartPath);

// Keeps the song of a chart file, both values with one write. Empty text, or
// why it could not be kept: a chart path or audio file path that the settings
// file cannot hold as written, or a settings file that cannot be written.
QString WriteChartSong(const QString &settingsFile, const QString &chartPath,
                       const ChartSong &song);

PlaybackPreferences ReadPlaybackPreferences(const QString &settingsFile);
bool WritePlaybackPreferences(const QString &settingsFile, const PlaybackPreferences &preferences);

} // namespace Voske

#pragma once

#include "base/FileWrite.h"

#include <QString>

namespace Voske {

// The song of a chart is kept in the settings file under the chart file's
// absolute path; the chart file itself does not change.

// The song of a chart: an audio file and where bar 1 begins in it.
struct ChartSong
{
    QString musicFile;  // empty: no song
    qint32 offsetMs = 0; // time in the song at which bar 1 begins
    bool operator==(const ChartSong &) const = default;
};

// The largest input latency the settings keep, in milliseconds.
constexpr int MaxInputLatencyMs = 500;

// The speeds the editor plays at, in percent, fastest first.
inline constexpr int PlayRatePercents[] = {100, 90, 75, 50};

struct PlaybackPreferences
{
    bool assistTick = true;
    int songVolumePercent = 100;
    int tickVolumePercent = 100;
    int inputLatencyMs = 0; // record mode counts a key press this much earlier
    int ratePercent = 100;  // one of PlayRatePercents
    bool operator==(const PlaybackPreferences &) const = default;
};

// The key under which a chart file's song is kept: its absolute path.
QString ChartSongKey(const QString &chartPath);

// The song kept for a chart file; no song when none is kept.
ChartSong ReadChartSong(const QString &settingsFile, const QString &chartPath);

// Keeps the song of a chart file, both values with one write. Failed, with
// why it could not be kept: a chart path or audio file path that the settings
// file cannot hold as written, or a settings file that cannot be written (the
// file and the system's reason).
Result<void> WriteChartSong(const QString &settingsFile, const QString &chartPath,
                            const ChartSong &song);

PlaybackPreferences ReadPlaybackPreferences(const QString &settingsFile);
Result<void> WritePlaybackPreferences(const QString &settingsFile,
                                      const PlaybackPreferences &preferences);

} // namespace Voske

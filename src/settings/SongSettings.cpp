/*
 * Keeps each chart's song and the playback preferences in the settings file through the declared
 * keys. A chart's song is stored under its absolute path as a MusicFile key and a MusicOffset key.
 * Both are checked before writing, so that what is read back is what was written, and both go into
 * one WriteSettings call. When they are read, playback values are clamped or checked against their
 * allowed values, so text outside those ranges gives defaults or limits.
 */
#include "settings/SongSettings.h"

#include "settings/SettingsFile.h"
#include "base/Cp932.h"
#include "base/LeadingNumber.h"
#include "settings/ProfileFile.h"
#include "settings/SettingsKeys.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::SongSettings)
};
} // namespace

namespace {

// A text the settings file gives back exactly as written: representable in
// its code page, and without blanks at either end, which reading drops.
bool survivesSettingsFile(const QString &text)
{
    // A path ending in a blank would come back without it, because ReadSetting chops trailing
    // blanks. A character outside code page 932 would come back as "?".
    return FromCp932(ToCp932(text)) == text && text.trimmed() == text;
}

int percentOr(const QString &text, int fallback)
{
    // An empty value counts as unset and gives the fallback. Any other text goes through
    // LeadingInt32, so "abc" gives 0 and "150" gives 100.
    if (text.isEmpty())
        return fallback;
    return std::clamp(int(LeadingInt32(text)), 0, 100);
}

} // namespace

QString ChartSongKey(const QString &chartPath)
{
    return QFileInfo(chartPath).absoluteFilePath();
}

ChartSong ReadChartSong(const QString &settingsFile, const QString &chartPath)
{
    const QString key = ChartSongKey(chartPath);
    ChartSong song;
    song.musicFile = Settings::MusicFile.read(settingsFile, key);
    // The offset is read only when there is a song, so a MusicOffset without a MusicFile leaves
    // offsetMs at 0.
    if (!song.musicFile.isEmpty())
        song.offsetMs = LeadingInt32(Settings::MusicOffset.read(settingsFile, key));
    return song;
}

Result<void> WriteChartSong(const QString &settingsFile, const QString &chartPath,
                            const ChartSong &song)
{
    const QString key = ChartSongKey(chartPath);
    const QString offset = QString::number(song.offsetMs);
    // The key is checked with an empty value so that a chart path that cannot be stored is
    // reported separately from an audio path that cannot be stored.
    if (!survivesSettingsFile(key)
        || !ProfileFile::isStorable(Settings::MusicFile.sectionName(), key, QString())) {
        return Failed{Texts::tr("譜面ファイルのパス「%1」は設定ファイルに記録できない文字を含むため、"
                                "曲を設定できません。")
                          .arg(key)};
    }
    if (!survivesSettingsFile(song.musicFile)
        || !ProfileFile::isStorable(Settings::MusicFile.sectionName(), key, song.musicFile)) {
        return Failed{Texts::tr("音声ファイルのパス「%1」は設定ファイルに記録できない文字を含むため、"
                                "設定できません。")
                          .arg(song.musicFile)};
    }
    const Result<void> written =
        WriteSettings(settingsFile, {Settings::MusicFile.entry(key, song.musicFile),
                                     Settings::MusicOffset.entry(key, offset)});
    if (!written)
        return Failed{WriteFailureMessage(written.reason())};
    return {};
}

PlaybackPreferences ReadPlaybackPreferences(const QString &settingsFile)
{
    PlaybackPreferences preferences;
    // Only the exact text "0" turns the tick off; an empty key, "1" or anything else keeps it on.
    preferences.assistTick = Settings::AssistTick.read(settingsFile) != u'0';
    preferences.songVolumePercent = percentOr(Settings::SongVolume.read(settingsFile), 100);
    preferences.tickVolumePercent = percentOr(Settings::TickVolume.read(settingsFile), 100);
    preferences.inputLatencyMs = qBound(0, Settings::InputLatency.read(settingsFile), MaxInputLatencyMs);
    // A rate outside PlayRatePercents, such as 80 or the 0 that an empty key gives, leaves the
    // default of 100.
    const int rate = Settings::PlaybackRate.read(settingsFile);
    if (std::find(std::begin(PlayRatePercents), std::end(PlayRatePercents), rate)
        != std::end(PlayRatePercents))
        preferences.ratePercent = rate;
    return preferences;
}

Result<void> WritePlaybackPreferences(const QString &settingsFile,
                                      const PlaybackPreferences &preferences)
{
    const QString tick = preferences.assistTick ? QStringLiteral("1") : QStringLiteral("0");
    const QList<SettingEntry> entries = {
        Settings::AssistTick.entry(tick),
        Settings::SongVolume.entry(QString::number(preferences.songVolumePercent)),
        Settings::TickVolume.entry(QString::number(preferences.tickVolumePercent)),
        Settings::InputLatency.entry(preferences.inputLatencyMs),
        Settings::PlaybackRate.entry(preferences.ratePercent)};
    return WriteSettings(settingsFile, entries);
}

} // namespace Voske

/*
 * Remembers an artist and a tempo for each song title in the settings file, under the title in
 * upper case, so titles differing only in case share one entry. The built-in song table seeds the
 * memory, registering adds to it, and look-ups read both values under the same key. A title is
 * checked with IsArtistTempoKey before a look-up or a write.
 */
#include "settings/ArtistTempoMemory.h"

#include "settings/BuiltInSongTable.h"
#include "settings/SettingsFile.h"
#include "settings/ProfileFile.h"
#include "settings/SettingsKeys.h"
#include "chart/model/ChartDocument.h"

#include <algorithm>

namespace Voske {

namespace {

ArtistTempo rememberedUnder(const QString &settingsFile, const QString &key)
{
    return {Settings::Artist.read(settingsFile, key), Settings::Tempo.read(settingsFile, key)};
}

} // namespace

QString ArtistTempoKey(const QString &title)
{
    return title.toUpper();
}

bool IsArtistTempoKey(const QString &title)
{
    const QString key = ArtistTempoKey(title);
    // The settings file ignores blanks around a key, so a blank title would
    // become the empty key that no look-up means to ask for.
    const bool blank = std::all_of(key.begin(), key.end(),
                                   [](QChar c) { return c == u' ' || c == u'\t'; });
    // Besides blanks, a key the settings file cannot store is refused, so a look-up never asks
    // for, and a write never makes, an entry under a different key.
    return !blank && ProfileFile::isStorable(Settings::Artist.sectionName(), key, QString());
}

Result<void> SeedArtistTempoMemory(const QString &settingsFile)
{
    QList<SettingEntry> entries;
    // Untitled songs are skipped, and an empty artist or tempo is left unwritten rather than
    // stored empty.
    for (const BuiltInSong &song : LoadBuiltInSongTable()) {
        if (song.title.isEmpty())
            continue;
        const QString key = ArtistTempoKey(song.title);
        if (!song.artist.isEmpty())
            entries.append(Settings::Artist.entry(key, song.artist));
        if (!song.tempo.isEmpty())
            entries.append(Settings::Tempo.entry(key, song.tempo));
    }
    return WriteSettings(settingsFile, entries);
}

ArtistTempo LookUpArtistTempo(const QString &settingsFile, const QString &title)
{
    if (!IsArtistTempoKey(title))
        return {};
    return rememberedUnder(settingsFile, ArtistTempoKey(title));
}

void FillInArtistTempo(ChartHeader &header, const QString &settingsFile)
{
    // Only empty fields are filled, so an artist or tempo already in the header stays as it is.
    const ArtistTempo remembered = rememberedUnder(settingsFile, ArtistTempoKey(header.songTitle));
    if (header.artist.isEmpty())
        header.artist = remembered.artist;
    if (header.tempo.isEmpty())
        header.tempo = remembered.tempo;
}

Result<void> RegisterArtistTempo(const QString &settingsFile, const QString &title,
                                 const QString &artist, const QString &tempo)
{
    // A refused title writes nothing and fails naming the settings file.
    if (!IsArtistTempoKey(title))
        return FileFailure(settingsFile,
                           QStringLiteral("Not a title the memory can keep: ") + title);
    const QString key = ArtistTempoKey(title);
    return WriteSettings(settingsFile,
                         {Settings::Artist.entry(key, artist), Settings::Tempo.entry(key, tempo)});
}

} // namespace Voske

/*
 * Remembers an artist and a tempo for each song title in the settings file. The two values sit in
 * two sections under the same key, the upper-cased title. Seeding writes the whole built-in song
 * table, registering writes one title's pair, and look-up and filling read both sections under
 * that key. IsArtistTempoKey decides which titles can be keys at all, and look-up and registering
 * refuse the other titles.
 */
#include "ArtistTempoMemory.h"

#include "BuiltInSongTable.h"
#include "app/CommonModule.h"
#include "app/ProfileFile.h"
#include "chart/ChartDocument.h"

#include <algorithm>

namespace Voske {

namespace {
const QString artistSection = QStringLiteral("Artist");
const QString tempoSection = QStringLiteral("Tempo");
// Reads the same key from both sections into one pair, artist first.
ArtistTempo rememberedUnder(const QString &settingsFile, const QString &key)
{
    return {ReadSetting(settingsFile, artistSection, key),
            ReadSetting(settingsFile, tempoSection, key)};
}

} // namespace

QString ArtistTempoKey(const QString &title)
{
    // Upper-casing makes "Song" and "SONG" share one entry.
    return title.toUpper();
}

bool IsArtistTempoKey(const QString &title)
{
    const QString key = ArtistTempoKey(title);
    // The settings file ignores blanks around a key, so a blank title would
    // become the empty key that no look-up means to ask for.
    const bool blank = std::all_of(key.begin(), key.end(),
                                   [](QChar c) { return c == u' ' || c == u'\t'; });
    // A title made only of blanks is refused. The key must also be storable in the Artist section,
    // which is checked with an empty value.
    return !blank && ProfileFile::isStorable(artistSection, key, QString());
}

bool SeedArtistTempoMemory(const QString &settingsFile)
{
    QList<SettingEntry> entries;
    for (const BuiltInSong &song : LoadBuiltInSongTable()) {
        // A song without a title has no key. A missing artist or tempo is not written, so no empty
        // value is stored for it.
        if (song.title.isEmpty())
            continue;
        const QString key = ArtistTempoKey(song.title);
        if (!song.artist.isEmpty())
            entries.append({artistSection, key, song.artist});
        if (!song.tempo.isEmpty())
            entries.append({tempoSection, key, song.tempo});
    }
    // All entries go into one write, and its result is the result here.
    return WriteSettings(settingsFile, entries);
}

ArtistTempo LookUpArtistTempo(const QString &settingsFile, const QString &title)
{
    // An unusable title gives an empty pair without reading the file.
    if (!IsArtistTempoKey(title))
        return {};
    return rememberedUnder(settingsFile, ArtistTempoKey(title));
}

void FillInArtistTempo(ChartHeader &header, const QString &settingsFile)
{
    const ArtistTempo remembered = rememberedUnder(settingsFile, ArtistTempoKey(header.SongTitle));
    // Only empty header fields are filled, so a value the user has already given stays.
    if (header.Artist.isEmpty())
        header.Artist = remembered.artist;
    if (header.Tempo.isEmpty())
        header.Tempo = remembered.tempo;
}

bool RegisterArtistTempo(const QString &settingsFile, const QString &title,
                         const QString &artist, const QString &tempo)
{
    if (!IsArtistTempoKey(title))
        return false;
    const QString key = ArtistTempoKey(title);
    // Both values are written in one call, empty ones included.
    return WriteSettings(settingsFile, {{artistSection, key, artist}, {tempoSection, key, tempo}});
}

} // namespace Voske

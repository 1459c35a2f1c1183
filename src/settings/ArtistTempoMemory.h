#pragma once

#include "base/FileWrite.h"

#include <QString>

namespace Voske {

struct ChartHeader;

// The artist/tempo memory: the sections "Artist" and "Tempo" of the settings
// file, keyed by the song title with its letters in upper case (blanks and
// punctuation as typed).

struct ArtistTempo
{
    QString artist; // empty: nothing remembered
    QString tempo;  // empty: nothing remembered
};

// The key a title is remembered under.
QString ArtistTempoKey(const QString &title);

// False for a title that cannot be a key of the settings file: empty or blank
// only, or one the settings writer refuses ("=", a leading "[" or ";", a line
// break).
bool IsArtistTempoKey(const QString &title);

// Writes the built-in table into the memory with one replacement of the file:
// section "Artist" with every row, then "Tempo" with the rows that have one,
// both in table order. The program calls it only when the settings file does
// not exist yet. Fails when the file could not be written.
Result<void> SeedArtistTempoMemory(const QString &settingsFile);

// What the memory holds for a title; nothing for an empty title.
ArtistTempo LookUpArtistTempo(const QString &settingsFile, const QString &title);

// Fills an empty Artist or Tempo of a chart just read from what the memory
// holds under its title's key; an empty title reads the empty key.
void FillInArtistTempo(ChartHeader &header, const QString &settingsFile);

// Remembers both values, also empty ones, which erase what was remembered.
// A title that cannot be a key writes nothing. Fails unless both were stored.
Result<void> RegisterArtistTempo(const QString &settingsFile, const QString &title,
                                 const QString &artist, const QString &tempo);

} // namespace Voske

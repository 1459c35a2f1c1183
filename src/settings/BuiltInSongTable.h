#pragma once

#include <QList>
#include <QString>

namespace Voske {

// One row of the table that seeds the artist/tempo memory on the first run.
struct BuiltInSong
{
    QString title;  // plain ASCII, as it is usually written
    QString artist; // never empty
    QString tempo;  // beats per minute as three digits, or empty when unknown
};

// The rows in their fixed order: the seeded settings file lists them so.
QList<BuiltInSong> LoadBuiltInSongTable();

} // namespace Voske

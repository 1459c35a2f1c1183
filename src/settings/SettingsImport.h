#pragma once

#include "base/FileWrite.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Voske {

// Taking artist/tempo memory entries over from another settings file.

// What a row takes over, by position in the import dialog's choice list:
// nothing, the artist, the tempo, both. The import looks for the letters "A"
// and "T" separately.
const QStringList &ImportChoiceCodes();
QStringList ImportChoiceItems();
inline QString NewRowImportChoice() { return QStringLiteral("AT"); }

struct ImportRow
{
    QString title;  // upper case; identifies the row
    QString artist;
    QString tempo;
    QString choice = NewRowImportChoice();
    bool operator==(const ImportRow &) const = default;
};

// Reads the "[Artist]" and "[Tempo]" sections (header lines matched exactly,
// case included) of another settings file into one row per upper-cased title,
// in the order the titles first appear. Names and values are taken as they
// stand, the value being everything after the first "="; a later entry for a
// title replaces the earlier value. Entries whose title could not be stored as
// a key are left out. Fails, naming the file and why, when it cannot be read
// or is no plain file. A file with a Unicode byte-order mark is read as its
// mark says.
Result<QList<ImportRow>> ReadImportFile(const QString &path);

// The same from the file's bytes.
QList<ImportRow> ReadImportRows(const QByteArray &bytes);

// Writes the chosen values of every row into the settings file with one
// replacement of the file. An empty value is written too and erases what was
// remembered. Fails when the file could not be written.
Result<void> ImportRows(const QString &settingsFile, const QList<ImportRow> &rows);

} // namespace Voske

#pragma once

#include "base/FileWrite.h"
#include "base/Paths.h"

#include <QList>
#include <QString>

namespace Voske {

// Settings file access. Every call opens, reads or writes and
// closes the file, so a value written anywhere is seen by the next read.

// The value of the key, or empty text when the file, section or key is missing.
// Trailing blanks are removed.
QString ReadSetting(const QString &file, const QString &section, const QString &key);

// Writes one key. Fails, writing nothing, when the entry could not be read
// back as written (line breaks, "]" in a section, "=" in a key, a key
// beginning with "[" or ";") or the file cannot be replaced.
Result<void> WriteSetting(const QString &file, const QString &section, const QString &key,
                          const QString &value);

struct SettingEntry
{
    QString section;
    QString key;
    QString value;
};

// How long a write waits for the lock another program holds: a writer holds
// it for milliseconds, so only a stopped one is waited for this long. What
// the editor writes as it closes waits less: a window that has been told to
// close must not stand frozen for the sake of its own position.
constexpr int SettingsLockWaitMs = 8000;
constexpr int ClosingSettingsLockWaitMs = 500;

// Writes several keys with one replacement of the file. Entries that cannot be
// stored are skipped; the others are written. Fails when any entry was skipped
// or the file could not be written. The file is read, changed and replaced
// under a lock file beside it, so that another program writing the same file
// at the same time never undoes this update, nor this one that; a lock not
// had within `lockWaitMs` fails the write.
Result<void> WriteSettings(const QString &file, const QList<SettingEntry> &entries,
                           int lockWaitMs = SettingsLockWaitMs);

// Where the settings file of a program directory lies.
QString SettingsFilePath(const QString &programDirectory);

} // namespace Voske

#pragma once

#include "base/FileWrite.h"

#include <QString>
#include <QStringList>

namespace Voske {

// The charts opened or saved last, newest first, kept in the settings file's
// section "RecentFiles" as the keys File1 to File8.
constexpr int MaxRecentFiles = 8;

// The path put first; an earlier entry for the same file goes, and the list
// keeps at most MaxRecentFiles entries.
QStringList RememberRecentFile(const QStringList &files, const QString &path);
QStringList ForgetRecentFile(const QStringList &files, const QString &path);

QStringList ReadRecentFiles(const QString &settingsFile);
// Writes the whole list with one replacement of the file; unused keys are emptied.
Result<void> WriteRecentFiles(const QString &settingsFile, const QStringList &files);

// The menu caption of entry `index` (from 0): "&1 path", an ampersand of the
// path doubled so it shows as itself.
QString RecentFileCaption(int index, const QString &path);

} // namespace Voske

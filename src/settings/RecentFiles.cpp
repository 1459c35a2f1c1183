/*
 * Keeps the recent-chart list as a plain string list. Callers change it with RememberRecentFile or
 * ForgetRecentFile and store it with WriteRecentFiles, and ReadRecentFiles rebuilds it from the
 * keys File1 to File8. Entries are matched by cleaned path, without regard to case on Windows, so
 * two entries that compare equal are not kept side by side.
 */
#include "settings/RecentFiles.h"

#include "base/Paths.h"
#include "settings/SettingsFile.h"
#include "settings/ProfileFile.h"
#include "settings/SettingsKeys.h"

#include <QDir>

namespace Voske {

namespace {

QString keyOf(int index)
{
    // Index 0 gives the key File1, index 7 gives File8.
    return QStringLiteral("File%1").arg(index + 1);
}

bool sameFile(const QString &a, const QString &b)
{
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    // cleanPath makes "/a/./b" and "/a/b" compare equal; links are not followed, and a relative
    // path is not matched against an absolute one.
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), cs) == 0;
}

} // namespace

QStringList ForgetRecentFile(const QStringList &files, const QString &path)
{
    QStringList kept;
    for (const QString &file : files) {
        if (!sameFile(file, path))
            kept << file;
    }
    return kept;
}

QStringList RememberRecentFile(const QStringList &files, const QString &given)
{
    if (given.isEmpty())
        return files;
    // Kept absolute: a later start in another folder must open the same file.
    const QString path = AbsoluteChartPath(given);
    // Removing the path before prepending it moves a file that is opened again to the front
    // instead of listing it twice; mid then drops the oldest entries beyond MaxRecentFiles.
    QStringList list = ForgetRecentFile(files, path);
    list.prepend(path);
    return list.mid(0, MaxRecentFiles);
}

QStringList ReadRecentFiles(const QString &settingsFile)
{
    const ProfileFile profile = ProfileFile::load(settingsFile);
    QStringList files;
    for (int i = 0; i < MaxRecentFiles; ++i) {
        const QString path = profile.value(Settings::RecentFiles.sectionName(), keyOf(i));
        // An entry edited by hand into a duplicate shows once.
        if (!path.isEmpty() && ForgetRecentFile(files, path).size() == files.size())
            files << path;
    }
    return files;
}

Result<void> WriteRecentFiles(const QString &settingsFile, const QStringList &files)
{
    QList<SettingEntry> entries;
    for (int i = 0; i < MaxRecentFiles; ++i)
        entries.append(Settings::RecentFiles.entry(keyOf(i), files.value(i)));
    return WriteSettings(settingsFile, entries);
}

QString RecentFileCaption(int index, const QString &path)
{
    return QStringLiteral("&%1 ").arg(index + 1) + QString(path).replace(u'&', QStringLiteral("&&"));
}

} // namespace Voske

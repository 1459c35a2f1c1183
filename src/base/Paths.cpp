/*
 * Helpers for path text: cutting at a NUL, joining with the platform's separator, making relative
 * chart paths absolute, and testing that a file opens for reading. They share no state.
 */
#include "base/Paths.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

namespace Voske {

QString CutAtNul(const QString &text)
{
    const int nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString JoinPath(const QString &directory, const QString &name)
{
#ifdef Q_OS_WIN
    const bool endsWithSeparator = directory.endsWith(u'\\') || directory.endsWith(u'/');
    const QChar separator = u'\\';
#else
    const bool endsWithSeparator = directory.endsWith(u'/');
    const QChar separator = u'/';
#endif
    // On Windows a directory already ending in either slash gets none added, so "C:\x\" and "a"
    // give "C:\x\a".
    return endsWithSeparator ? directory + name : directory + separator + name;
}

QString AbsoluteChartPath(const QString &path)
{
    const QFileInfo info(path);
    return path.isEmpty() || !info.isRelative() ? path : QDir::cleanPath(info.absoluteFilePath());
}

bool FileExists(const QString &path)
{
    // A folder or an empty path fails before any open is tried.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

} // namespace Voske

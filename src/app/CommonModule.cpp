/*
 * Keeps settings in a profile file through ProfileFile, and gives path and file helpers. Each read
 * or write loads the whole file again, and WriteSettings saves once after it has applied every
 * entry.
 */
#include "CommonModule.h"

#include "ProfileFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Voske {

QString ReadSetting(const QString &file, const QString &section, const QString &key)
{
    QString value = CutAtNul(ProfileFile::load(file).value(section, key));
    // Only trailing spaces are cut, after the cut at NUL: "a \0b" gives "a".
    while (value.endsWith(u' '))
        value.chop(1);
    return value;
}

bool WriteSetting(const QString &file, const QString &section, const QString &key,
                  const QString &value)
{
    return WriteSettings(file, {{section, key, value}});
}

bool WriteSettings(const QString &file, const QList<SettingEntry> &entries)
{
    ProfileFile profile = ProfileFile::load(file);
    bool allStored = true;
    bool anyStored = false;
    for (const SettingEntry &e : entries) {
        if (profile.setValue(e.section, e.key, e.value))
            anyStored = true;
        else
            allStored = false;
    }
    // When no entry was stored, the file is not saved and the call fails.
    if (!anyStored)
        return false;
    // Entries that were stored are saved even when others failed, yet the result is still false.
    return profile.save(file) && allStored;
}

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
    return endsWithSeparator ? directory + name : directory + separator + name;
}

bool FileExists(const QString &path)
{
    // A directory or an empty path gives false, and so does a file that cannot be opened for
    // reading.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

bool ReplaceFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // On a short write the change is dropped, so the file on disk keeps its old content.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString SettingsFilePath(const QString &programDirectory)
{
    return JoinPath(programDirectory, QStringLiteral("VOSKE.INI"));
}

} // namespace Voske

#include "settings/SettingsFile.h"

#include "settings/ProfileFile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>

namespace Voske {

namespace {

// Another writer holds the lock only while it replaces the file, for
// milliseconds, so it is asked for again soon. A lock that cannot be had
// within the wait (a stopped owner) fails the write, which the caller
// reports; the next write tries again. A window never waits longer than
// that. A lock left by a program that died is taken over.
QString takeLock(QLockFile &lock, int waitMs)
{
    QDeadlineTimer deadline(waitMs);
    while (!lock.tryLock(0)) {
        switch (lock.error()) {
        case QLockFile::LockFailedError:
            if (deadline.hasExpired())
                return QStringLiteral("Locked by another program (%1)").arg(lock.fileName());
            QThread::msleep(QRandomGenerator::global()->bounded(1, 10));
            break;
        case QLockFile::PermissionError:
            return QStringLiteral("Permission denied (%1)").arg(lock.fileName());
        default:
            return QStringLiteral("The lock file cannot be made (%1)").arg(lock.fileName());
        }
    }
    return {};
}

} // namespace

QString ReadSetting(const QString &file, const QString &section, const QString &key)
{
    QString value = CutAtNul(ProfileFile::load(file).value(section, key));
    while (value.endsWith(u' '))
        value.chop(1);
    return value;
}

Result<void> WriteSetting(const QString &file, const QString &section, const QString &key,
                          const QString &value)
{
    return WriteSettings(file, {{section, key, value}});
}

Result<void> WriteSettings(const QString &file, const QList<SettingEntry> &entries,
                           int lockWaitMs)
{
    QStringList refused;
    for (const SettingEntry &e : entries)
        if (!ProfileFile::isStorable(e.section, e.key, e.value))
            refused << u'[' + e.section + u']' + e.key;
    const Result<void> refusal = FileFailure(
        file, QStringLiteral("Cannot be stored: ") + refused.join(QStringLiteral(", ")));
    if (entries.isEmpty())
        return {};
    if (refused.size() == entries.size())
        return refusal;

    QLockFile lock(file + QStringLiteral(".lock"));
    if (const QString reason = takeLock(lock, lockWaitMs); !reason.isEmpty())
        return FileFailure(file, reason);
    // A file that is there but cannot be read is left as it is: written
    // over, it would lose everything but these values.
    const Result<ProfileFile> read = ProfileFile::read(file);
    if (!read)
        return FileFailure(file, read.reason() + QStringLiteral("; left as it is"));
    ProfileFile profile = read.value();
    const QStringList before = profile.lines();
    for (const SettingEntry &e : entries)
        profile.setValue(e.section, e.key, e.value);
    // Values it holds already leave the file alone: no write, no disk sync.
    if (profile.lines() != before) {
        if (const Result<void> written = profile.save(file); !written)
            return written;
    }
    return refused.isEmpty() ? Result<void>() : refusal;
}

QString SettingsFilePath(const QString &programDirectory)
{
    return JoinPath(programDirectory, QStringLiteral("VOSKE.INI"));
}

} // namespace Voske

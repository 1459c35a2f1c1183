#include "session/RecoverySlots.h"

#include "settings/SettingsFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>

namespace Voske {

namespace {

QString chartName(int slot)
{
    return QStringLiteral("recovery-%1.JUV").arg(slot);
}

QString lockPathOf(const QString &chartPath)
{
    return chartPath.left(chartPath.size() - 4) + QStringLiteral(".lock");
}

// A lock that a live editor holds for as long as it runs: never taken for
// stale by its age, only when its process has gone.
std::unique_ptr<QLockFile> tryLock(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

} // namespace

RecoverySlots::RecoverySlots(const QString &directory)
    : m_directory(directory)
{
    QDir().mkpath(directory);
    // A bounded search: a directory that takes no lock at all gives no slot.
    for (int slot = 1; slot <= 1000 && !m_ownLock; ++slot) {
        const QString path = JoinPath(directory, chartName(slot));
        if (QFile::exists(path))
            continue; // live work of another editor, or left to be offered
        m_ownLock = tryLock(lockPathOf(path));
        if (m_ownLock && QFile::exists(path)) {
            // Written by an editor that finished meanwhile: not ours to reuse.
            m_ownLock.reset();
            continue;
        }
        if (m_ownLock)
            m_ownPath = path;
    }
}

RecoverySlots::~RecoverySlots() = default;

QString RecoverySlots::claimOrphan()
{
    dropOrphan();
    QFileInfoList files = QDir(m_directory).entryInfoList({QStringLiteral("recovery-*.JUV")},
                                                          QDir::Files);
    std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.lastModified() > b.lastModified();
    });
    for (const QFileInfo &file : files) {
        const QString path = file.filePath();
        if (path == m_ownPath)
            continue;
        std::unique_ptr<QLockFile> lock = tryLock(lockPathOf(path));
        if (lock && QFile::exists(path)) {
            m_orphanLock = std::move(lock);
            m_orphanPath = path;
            return path;
        }
    }
    return QString();
}

void RecoverySlots::dropOrphan()
{
    if (m_orphanPath.isEmpty())
        return;
    QFile::remove(m_orphanPath);
    m_orphanLock.reset(); // removes the lock file
    m_orphanPath.clear();
}

} // namespace Voske

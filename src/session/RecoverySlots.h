#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace Voske {

// The recovery files of all running editors lie in one directory, each in a
// slot of its own ("recovery-N.JUV") that a lock file ("recovery-N.lock")
// guards while its editor runs. A recovery file whose lock nobody holds was
// left by an editor that did not end normally: that one, and only that one,
// is offered to the next editor that starts.
class RecoverySlots
{
public:
    // Takes a free slot: one whose lock can be taken and that holds no recovery
    // file waiting to be offered. The directory is created when missing.
    explicit RecoverySlots(const QString &directory);
    ~RecoverySlots();
    RecoverySlots(const RecoverySlots &) = delete;
    RecoverySlots &operator=(const RecoverySlots &) = delete;

    // This editor's recovery file; empty when no lock could be taken.
    QString ownPath() const { return m_ownPath; }

    // The newest recovery file left by an editor that no longer runs, now held
    // by this one so no other editor offers it meanwhile; empty when none.
    QString claimOrphan();
    // Removes the claimed file and its lock: it has been offered once.
    void dropOrphan();

private:
    QString m_directory;
    QString m_ownPath;
    std::unique_ptr<QLockFile> m_ownLock;
    QString m_orphanPath;
    std::unique_ptr<QLockFile> m_orphanLock;
};

} // namespace Voske

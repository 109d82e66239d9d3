#pragma once

#include <QLockFile>
#include <QString>

// The lock file beside the archive, held for the whole read, merge and write of a
// synchronisation: two programs (two windows, a window and a scheduled sobytex-lk-cli sync) that
// both read the old archive would each write it without the other's events.
//
// The lock is QLockFile's file, as earlier versions wrote and read it, named after the archive's
// real location: a symbolic link to the archive, a linked folder and the target itself all lead
// to one lock. A lock whose holder is known to be gone is taken over: a process of this computer
// that has ended (QLockFile sees to that), a file that holds no lock at all (empty or garbage,
// left by a crash or a full disk), and a lock another computer took long ago.
class ArchiveLock {
public:
    static constexpr int DefaultWaitMs = 5000;
    // A lock file holds its holder the moment it is created; one that still says nothing after
    // this long never will.
    static constexpr qint64 DamagedAfterMs = 3000;
    // Whether another computer's process lives cannot be asked. A synchronisation holds the lock
    // for seconds, plus the time a person takes over its questions in the window: an hour-old
    // lock of another computer is one whose holder died.
    static constexpr qint64 ForeignStaleAfterMs = 60 * 60 * 1000;

    // Locks the archive of folder; waits up to waitMs for another holder to finish.
    explicit ArchiveLock(const QString &folder, int waitMs = DefaultWaitMs);
    ArchiveLock(const ArchiveLock &) = delete;
    ArchiveLock &operator=(const ArchiveLock &) = delete;

    // Empty once the lock is held; otherwise the message that refuses the synchronisation. A
    // folder that takes no new file gives no refusal here: the archive's own write reports it.
    const QString &refusal() const { return m_refusal; }

    // The lock file of the archive of folder.
    static QString lockPath(const QString &folder);

private:
    void takeOverIfStale();

    QString m_path;
    QLockFile m_lock;
    QString m_refusal;
};

#pragma once

#include <QLockFile>
#include <QString>

// The lock file beside the archive, held for the whole read, merge and write of a
// synchronisation: two programs (two windows, a window and a scheduled sobytex-lk-cli sync) that
// both read the old archive would each write it without the other's events.
class ArchiveLock {
public:
    static constexpr int DefaultWaitMs = 5000;

    // Waits up to waitMs for another holder to finish.
    explicit ArchiveLock(const QString &folder, int waitMs = DefaultWaitMs);
    ArchiveLock(const ArchiveLock &) = delete;
    ArchiveLock &operator=(const ArchiveLock &) = delete;

    // Empty once the lock is held; otherwise the message that refuses the synchronisation. A
    // folder that takes no new file gives no refusal here: the archive's own write reports it.
    const QString &refusal() const { return m_refusal; }

private:
    QLockFile m_lock;
    QString m_refusal;
};

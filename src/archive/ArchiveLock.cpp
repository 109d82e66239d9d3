#include "archive/ArchiveLock.h"

#include "archive/ArchiveMerge.h"
#include "files/FileIo.h"

using namespace Qt::StringLiterals;

namespace {

QString lockPath(const QString &folder)
{
    return ArchivePath(folder) + u".lock"_s;
}

} // namespace

ArchiveLock::ArchiveLock(const QString &folder, int waitMs) : m_lock(lockPath(folder))
{
    // A merge of the largest archive takes well under a second, but a slow disk must not let a
    // second program take the lock from a living first: only a holder that has ended loses it.
    m_lock.setStaleLockTime(0);
    if (m_lock.tryLock(waitMs) || m_lock.error() != QLockFile::LockFailedError)
        return;
    m_refusal =
        u"Архив «%1» сейчас обновляет другая программа (другое окно Sobytex-LK или "
        u"sobytex-lk-cli sync). Архив не изменен: повторите синхронизацию через несколько "
        u"секунд. Если никакая другая программа архив не обновляет, удалите файл «%2»."_s.arg(
            ShownPath(ArchivePath(folder)), ShownPath(lockPath(folder)));
}

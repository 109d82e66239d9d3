#include "archive/ArchiveLock.h"

#include "archive/ArchiveMerge.h"
#include "files/FileIo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace {

// What a lock file says about its holder, read as QLockFile writes it: process id, program,
// computer name, then the computer's and the boot's ids.
struct Holder {
    enum Kind { None, Damaged, ThisComputer, OtherComputer } kind = None;
    qint64 pid = 0;
    QString program;
    QString computer;
    QDateTime since; // the lock file's time
    qint64 ageMs = 0;
};

QString thisComputerName()
{
#ifdef Q_OS_WIN
    // As QLockFile names it there.
    return qEnvironmentVariable("COMPUTERNAME");
#else
    return QSysInfo::machineHostName();
#endif
}

QByteArray chopped(QByteArray line)
{
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

Holder readHolder(const QString &path)
{
    Holder h;
    const QFileInfo info(path);
    if (!info.exists())
        return h;
    h.since = info.lastModified();
    // A clock set apart from the file server's makes a lock look older or younger alike.
    h.ageMs = qAbs(h.since.msecsTo(QDateTime::currentDateTime()));
    h.kind = Holder::Damaged;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return h;
    const QByteArray pidLine = chopped(file.readLine(64));
    const QByteArray programLine = chopped(file.readLine(4096));
    const QByteArray computerLine = chopped(file.readLine(4096));
    const QByteArray computerId = chopped(file.readLine(4096));
    bool ok = false;
    h.pid = pidLine.toLongLong(&ok);
    if (!ok || h.pid <= 0)
        return h;
    h.program = QString::fromUtf8(programLine);
    h.computer = QString::fromUtf8(computerLine);
    // QLockFile's own test: the computer's id where both sides know one, else its name.
    bool same = h.computer.isEmpty() || h.computer == thisComputerName();
    const QByteArray ourId = QSysInfo::machineUniqueId();
    if (!computerId.isEmpty() && !ourId.isEmpty())
        same = computerId == ourId;
    h.kind = same ? Holder::ThisComputer : Holder::OtherComputer;
    return h;
}

bool isStale(const Holder &h)
{
    switch (h.kind) {
    case Holder::Damaged:
        return h.ageMs > ArchiveLock::DamagedAfterMs;
    case Holder::OtherComputer:
        return h.ageMs > ArchiveLock::ForeignStaleAfterMs;
    case Holder::None:
    case Holder::ThisComputer: // QLockFile knows whether the process lives
        break;
    }
    return false;
}

QString shownTime(const QDateTime &time)
{
    return QLocale(QLocale::Russian).toString(time, u"dd.MM.yyyy HH:mm:ss"_s);
}

} // namespace

QString ArchiveLock::lockPath(const QString &folder)
{
    // On Windows the file system itself matches the name without regard to case.
    return RealArchivePath(folder) + u".lock"_s;
}

ArchiveLock::ArchiveLock(const QString &folder, int waitMs)
    : m_path(lockPath(folder)), m_lock(m_path)
{
    // A merge of the largest archive takes well under a second, but a slow disk must not let a
    // second program take the lock from a living first: only a holder known to be gone loses it.
    m_lock.setStaleLockTime(0);
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        takeOverIfStale();
        const qint64 left = deadline.remainingTime();
        if (m_lock.tryLock(static_cast<int>(qMin<qint64>(left, 200))))
            return;
        if (m_lock.error() != QLockFile::LockFailedError)
            return;
        if (deadline.hasExpired())
            break;
    }

    const Holder h = readHolder(m_path);
    const QString archive = ShownPath(ArchivePath(folder));
    const QString lock = ShownPath(m_path);
    switch (h.kind) {
    case Holder::OtherComputer:
        m_refusal =
            QCoreApplication::translate(
                "ArchiveLock",
                "Архив «%1» занят синхронизацией на другом компьютере («%2», программа «%3», с "
                "%4). Архив не изменен. Если синхронизация там еще идет, дождитесь ее конца и "
                "повторите. Если программа на том компьютере закрыта или компьютер выключен, "
                "удалите файл «%5» и повторите синхронизацию. Через час после %4 синхронизация "
                "снимет эту блокировку сама.")
                .arg(archive, h.computer, h.program, shownTime(h.since), lock);
        break;
    case Holder::Damaged:
        m_refusal =
            QCoreApplication::translate(
                "ArchiveLock",
                "Архив «%1» не изменен: файл блокировки «%2» не удалось прочитать. Повторите "
                "синхронизацию; если отказ повторится, а другие программы архив не обновляют, "
                "удалите этот файл.")
                .arg(archive, lock);
        break;
    case Holder::None:
    case Holder::ThisComputer:
        m_refusal = QCoreApplication::translate(
                        "ArchiveLock",
                        "Архив «%1» сейчас обновляет другая программа (другое окно Sobytex-LK или "
                        "sobytex-lk-cli sync). Архив не изменен: повторите синхронизацию через "
                        "несколько секунд. Если никакая другая программа архив не обновляет, "
                        "удалите файл «%2».")
                        .arg(archive, lock);
        break;
    }
}

void ArchiveLock::takeOverIfStale()
{
    if (!isStale(readHolder(m_path)))
        return;
    // Two programs that both find the lock stale must not both remove it: the second would
    // remove the first one's new lock. The one that holds this second lock looks again.
    QLockFile removal(m_path + u".rmlock"_s);
    if (!removal.tryLock(0))
        return;
    if (isStale(readHolder(m_path)))
        QFile::remove(m_path);
}

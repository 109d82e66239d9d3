#pragma once

#include <QFile>
#include <QString>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

// A write that fails while this lives, as on a full disk, and leaves the file named as it was.
// POSIX: no file of this process may grow beyond sizeLimit bytes (the limit binds root too).
// Windows: the file is held open, as a virus scanner or an editor would, so that it cannot be
// replaced; it must be there already.
class WriteFault {
public:
    WriteFault(const QString &heldFile, qint64 sizeLimit) : m_held(heldFile)
    {
#ifdef Q_OS_UNIX
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(sizeLimit), m_old.rlim_max};
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
#else
        Q_UNUSED(sizeLimit);
        m_active = m_held.open(QIODevice::ReadOnly);
#endif
    }
    ~WriteFault()
    {
#ifdef Q_OS_UNIX
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
#endif
    }
    WriteFault(const WriteFault &) = delete;
    WriteFault &operator=(const WriteFault &) = delete;

    bool active() const
    {
        return m_active;
    }

private:
    QFile m_held;
    bool m_active = false;
#ifdef Q_OS_UNIX
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
#endif
};

/*
 * Connects a PanelLine to the master side of a pseudo-terminal while another program uses the
 * slave through a symbolic link. create prepares the pair so that a missing program shows as a
 * hang-up on the master, and serve relies on that to see it come and go. Between those two moments
 * serve carries bytes both ways on a clock in microseconds.
 */
#include "sim/PtyPanel.h"

#include "sim/PanelLine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

// Owns the descriptor and the link, so a return from create at any step releases what was acquired
// by then.
struct PtyPanel::Impl {
    int master = -1;
    QString device;
    QString link;

    ~Impl()
    {
        // Another process may have pointed the link at its own device since, and then it must
        // stay.
        if (!link.isEmpty() && QFileInfo(link).symLinkTarget() == device)
            QFile::remove(link);
        if (master >= 0)
            ::close(master);
    }
};

PtyPanel::PtyPanel(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

PtyPanel::~PtyPanel() = default;

QString PtyPanel::device() const
{
    return d->device;
}

QString PtyPanel::linkPath() const
{
    return d->link;
}

bool PtyPanel::available()
{
    return true;
}

QString PtyPanel::unavailableText()
{
    return QString();
}

std::unique_ptr<PtyPanel> PtyPanel::create(const QString &linkPath, QString *error)
{
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return nullptr;
    };
    auto impl = std::make_unique<Impl>();
    // O_NOCTTY keeps the terminal from becoming this process's controlling one.
    impl->master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (impl->master < 0 || ::grantpt(impl->master) != 0 || ::unlockpt(impl->master) != 0)
        return fail(
            QCoreApplication::translate("PtyPanel", "Не удалось открыть псевдотерминал: %1.")
                .arg(systemReason()));
    // The name lies in a static buffer that a later ptsname call may overwrite, and it is still
    // needed for open and symlink below.
    const char *slave = ::ptsname(impl->master);
    if (!slave)
        return fail(
            QCoreApplication::translate("PtyPanel", "Не удалось узнать имя псевдотерминала: %1.")
                .arg(systemReason()));
    impl->device = QString::fromLocal8Bit(slave);

    // Raw: no echo, no line editing, no translation of bytes in either direction.
    termios tio{};
    if (::tcgetattr(impl->master, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(impl->master, TCSANOW, &tio);
    }
    // Opened and closed once, the slave reports a hang-up on the master until a program opens
    // it: that is how serve() sees the program arrive and leave.
    const int probe = ::open(slave, O_RDWR | O_NOCTTY);
    if (probe < 0)
        return fail(QCoreApplication::translate("PtyPanel", "Не удалось открыть %1: %2.")
                        .arg(impl->device, systemReason()));
    ::close(probe);

    const QFileInfo existing(linkPath);
    // Tested before exists(), which follows links: a dangling link left by an earlier run would
    // count as absent there, and symlink would then fail.
    if (existing.isSymLink()) {
        QFile::remove(linkPath);
    } else if (existing.exists()) {
        return fail(
            QCoreApplication::translate(
                "PtyPanel", "Файл %1 уже существует и не является ссылкой; укажите другой путь.")
                .arg(linkPath));
    }
    if (::symlink(slave, QFile::encodeName(linkPath).constData()) != 0) {
        return fail(
            QCoreApplication::translate("PtyPanel", "Не удалось создать ссылку %1 на %2: %3.")
                .arg(linkPath, impl->device, systemReason()));
    }
    // Set only now, so that a failed create does not remove a link it did not make.
    impl->link = linkPath;
    return std::unique_ptr<PtyPanel>(new PtyPanel(std::move(impl)));
}

bool PtyPanel::serve(PanelLine &simulator, const std::atomic<bool> *stop, int connectTimeoutMs)
{
    const auto stopped = [stop] { return stop && stop->load(); };
    pollfd pfd{d->master, POLLIN, 0};

    QElapsedTimer waiting;
    waiting.start();
    for (;;) {
        pfd.revents = 0;
        ::poll(&pfd, 1, 10);
        // poll reports POLLHUP without being asked for it; once it is gone, a program holds the
        // slave open.
        if (!(pfd.revents & POLLHUP))
            break;
        if (stopped() || (connectTimeoutMs >= 0 && waiting.elapsed() > connectTimeoutMs))
            return false;
        // During a hang-up poll returns at once, so this sleep is what keeps the loop from
        // spinning.
        QThread::msleep(10);
    }

    // The simulator's time starts when the program arrives, not when serve was called.
    QElapsedTimer clock;
    clock.start();
    qint64 finishedAt = -1;
    QByteArray out;
    for (;;) {
        qint64 now = clock.nsecsElapsed() / 1000;
        int waitMs = 20;
        // Rounded up to whole milliseconds: a byte due in 2083 us gives (2083 + 999) / 1000 = 3
        // ms, while rounding down could spin through waits of 0. The limit of 20 ms keeps stop and
        // the simulator's state checked.
        if (const std::optional<qint64> next = simulator.nextTransmitAt(now))
            waitMs = int(std::clamp<qint64>((*next - now + 999) / 1000, 0, 20));
        pfd.revents = 0;
        ::poll(&pfd, 1, waitMs);
        // Read again, since poll may have slept.
        now = clock.nsecsElapsed() / 1000;
        // Handled before the hang-up, because the program's last bytes can arrive together with
        // it.
        if (pfd.revents & POLLIN) {
            char buffer[256];
            const ssize_t n = ::read(d->master, buffer, sizeof buffer);
            for (ssize_t i = 0; i < n; ++i)
                simulator.receive(static_cast<quint8>(buffer[i]), now);
        }
        if (pfd.revents & (POLLHUP | POLLERR))
            break; // the program has closed the line
        out.clear();
        while (const std::optional<quint8> byte = simulator.transmit(now))
            out.append(static_cast<char>(*byte));
        qsizetype written = 0;
        while (written < out.size()) {
            const ssize_t n = ::write(d->master, out.constData() + written,
                                      static_cast<size_t>(out.size() - written));
            if (n < 0 && errno != EINTR)
                break;
            // An interrupted write returns -1, counts as 0 bytes and is repeated.
            written += std::max<ssize_t>(n, 0);
        }
        if (stopped())
            return false;
        // The line stays open for a second more, so the program can still read the last bytes and
        // close it first.
        if (simulator.finished()) {
            if (finishedAt < 0)
                finishedAt = now;
            else if (now - finishedAt > 1'000'000)
                break;
        }
    }
    return simulator.served();
}

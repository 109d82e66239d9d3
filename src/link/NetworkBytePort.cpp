#include "link/NetworkBytePort.h"

#include "link/Telnet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// Decoded bytes kept ahead of the reception; the socket's own buffer is bounded the same way,
// so a peer that sends without end only fills the TCP window.
constexpr qsizetype MaxBuffered = 4096;
constexpr qsizetype MaxPendingEcho = 64;
// The round trip allowed for is bounded, so a link that once stalled does not stretch every
// later read.
constexpr qint64 MaxRoundTripMs = 3000;
// How late a segment of a frame may come after the one before it.
constexpr qint64 JitterAllowanceMs = 1000;
// How long a closing connection waits for the server to close its end.
constexpr int CloseWaitMs = 1000;

// Ends the sending direction: the server reads everything sent, then the end of the stream.
void ShutDownSending(qintptr descriptor)
{
    if (descriptor == -1)
        return;
#ifdef Q_OS_WIN
    ::shutdown(static_cast<SOCKET>(descriptor), SD_SEND);
#else
    ::shutdown(static_cast<int>(descriptor), SHUT_WR);
#endif
}

} // namespace

std::optional<NetworkAddress> NetworkAddress::parse(const QString &text)
{
    static const QRegularExpression form(
        u"^(tcp|rfc2217)://(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9._-]+):([0-9]{1,5})$"_s);
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int port = m.captured(3).toInt();
    if (port < 1 || port > 65535)
        return std::nullopt;
    NetworkAddress address;
    address.protocol = m.captured(1) == u"tcp"_s ? Protocol::Tcp : Protocol::Rfc2217;
    address.host = m.captured(2);
    if (address.host.startsWith(u'['))
        address.host = address.host.mid(1, address.host.size() - 2);
    address.port = static_cast<quint16>(port);
    return address;
}

QString NetworkAddress::hostAndPort() const
{
    const QString shown = host.contains(u':') ? u"[%1]"_s.arg(host) : host;
    return u"%1:%2"_s.arg(shown).arg(port);
}

QString NetworkAddress::text() const
{
    return (protocol == Protocol::Tcp ? u"tcp://"_s : u"rfc2217://"_s) + hostAndPort();
}

bool IsNetworkPortName(const QString &text)
{
    const QString t = text.trimmed();
    return t.startsWith(u"tcp://"_s, Qt::CaseInsensitive) ||
           t.startsWith(u"rfc2217://"_s, Qt::CaseInsensitive);
}

NetworkBytePort::NetworkBytePort(Settings settings) : m_settings(std::move(settings)) {}

NetworkBytePort::~NetworkBytePort()
{
    close();
}

QString NetworkBytePort::connectFailure() const
{
    const QString where = m_settings.address.hostAndPort();
    QString cause;
    switch (m_socket->error()) {
    case QAbstractSocket::ConnectionRefusedError:
        cause = QCoreApplication::translate(
            "NetworkBytePort",
            "соединение отвергнуто: на этом порту сервер не принимает подключений. "
            "Проверьте номер порта и что сервер последовательного порта запущен");
        break;
    case QAbstractSocket::HostNotFoundError:
        cause = QCoreApplication::translate("NetworkBytePort",
                                            "имя узла «%1» не найдено. Проверьте адрес сервера")
                    .arg(m_settings.address.host);
        break;
    case QAbstractSocket::SocketTimeoutError:
        cause = QCoreApplication::translate(
                    "NetworkBytePort",
                    "узел не отвечает (нет ответа за %1 с). Проверьте адрес, сеть и что сервер "
                    "включен")
                    .arg(m_settings.connectTimeoutMs / 1000.0, 0, 'g', 3);
        break;
    default:
        cause = m_socket->errorString();
        break;
    }
    return QCoreApplication::translate("NetworkBytePort", "Не удалось подключиться к %1: %2.")
        .arg(where, cause);
}

QString NetworkBytePort::open()
{
    close();
    m_failure.clear();
    m_received.clear();
    m_pendingEcho.clear();
    m_lastWriteMs = -1;
    m_readAfterWrite = false;
    m_awaitingFirstAfterWrite = false;
    m_roundTripMs = 0;
    m_sawData = false;
    m_lagAllowed = true;
    m_clock.start();

    m_socket = std::make_unique<QTcpSocket>();
    m_socket->setReadBufferSize(MaxBuffered);
    m_socket->connectToHost(m_settings.address.host, m_settings.address.port);
    if (!m_socket->waitForConnected(m_settings.connectTimeoutMs)) {
        const QString text = connectFailure();
        m_socket->abort();
        m_socket.reset();
        return text;
    }
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);

    if (m_settings.address.protocol == NetworkAddress::Protocol::Rfc2217) {
        m_telnet = std::make_unique<Telnet::Decoder>(Telnet::Decoder::Role::Client);
        send(Telnet::clientGreeting() + Telnet::comPortSettings(m_settings.baud));
        // The server confirms each setting; the speed's confirmation is waited for (a server
        // that never confirms is used all the same), DTR and RTS not: a server in front of a
        // device without modem lines never confirms them.
        const qint64 deadline = m_clock.elapsed() + m_settings.negotiationTimeoutMs;
        for (;;) {
            takeFromSocket();
            if (m_telnet->commandSeen(Telnet::ServerOffset + Telnet::SetBaudRate))
                break;
            const qint64 left = deadline - m_clock.elapsed();
            if (!m_failure.isEmpty() || left <= 0)
                break;
            if (!m_socket->waitForReadyRead(int(left)))
                noteFailure();
        }
        if (!m_failure.isEmpty()) {
            const QString text = m_failure;
            close();
            return text;
        }
    }
    // What came before the purge belongs to no transfer.
    m_received.clear();
    return QString();
}

void NetworkBytePort::send(const QByteArray &bytes)
{
    if (!m_socket)
        return;
    m_socket->write(bytes);
    m_socket->flush();
    if (m_socket->bytesToWrite() > 0)
        m_socket->waitForBytesWritten(m_settings.readTimeoutMs);
    noteFailure();
}

void NetworkBytePort::noteFailure()
{
    if (!m_socket || !m_failure.isEmpty())
        return;
    // A wait that timed out leaves its error behind on a connection that is still up.
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        return;
    const QString where = m_settings.address.hostAndPort();
    switch (m_socket->error()) {
    case QAbstractSocket::RemoteHostClosedError:
        m_failure = QCoreApplication::translate(
                        "NetworkBytePort",
                        "Сервер %1 закрыл соединение во время приема. Проверьте, не подключена ли "
                        "к нему другая программа, и повторите прием.")
                        .arg(where);
        break;
    case QAbstractSocket::NetworkError:
    case QAbstractSocket::UnknownSocketError:
        m_failure =
            QCoreApplication::translate(
                "NetworkBytePort",
                "Соединение с %1 разорвано во время приема (%2). Проверьте сеть и повторите "
                "прием.")
                .arg(where, m_socket->errorString());
        break;
    default:
        m_failure = QCoreApplication::translate("NetworkBytePort", "Соединение с %1 прервано: %2.")
                        .arg(where, m_socket->errorString());
        break;
    }
}

// Moves what the socket has into the decoded buffer, as far as the bound allows.
void NetworkBytePort::takeFromSocket()
{
    if (!m_socket)
        return;
    while (m_socket->bytesAvailable() > 0 && qsizetype(m_received.size()) < MaxBuffered) {
        char chunk[512];
        const qint64 room =
            std::min<qint64>(qint64(sizeof chunk), qint64(MaxBuffered) - qint64(m_received.size()));
        const qint64 got = m_socket->read(chunk, room);
        if (got <= 0)
            break;
        if (!m_sawData || m_awaitingFirstAfterWrite) {
            if (m_awaitingFirstAfterWrite && m_lastWriteMs >= 0) {
                const qint64 delay = m_clock.elapsed() - m_lastWriteMs;
                m_roundTripMs = m_roundTripMs == 0 ? delay : std::min(m_roundTripMs, delay);
                m_roundTripMs = std::min(m_roundTripMs, MaxRoundTripMs);
            }
            m_awaitingFirstAfterWrite = false;
            m_sawData = true;
        }
        QByteArray data(chunk, qsizetype(got));
        if (m_telnet) {
            QByteArray decoded;
            QByteArray replies;
            m_telnet->feed(data, decoded, replies);
            if (!replies.isEmpty())
                send(replies);
            data = decoded;
        }
        for (const char c : std::as_const(data)) {
            // The echo of what was written comes first, if the line gives one back at all.
            if (!m_pendingEcho.isEmpty()) {
                if (m_pendingEcho.at(0) == c) {
                    m_pendingEcho.remove(0, 1);
                    continue;
                }
                m_pendingEcho.clear();
            }
            m_received.push_back(static_cast<quint8>(c));
        }
    }
}

// Waits until decoded data is there or the deadline (on m_clock) has passed; false without data.
bool NetworkBytePort::waitForData(qint64 deadline)
{
    for (;;) {
        takeFromSocket();
        if (!m_received.empty())
            return true;
        if (!m_socket || !m_failure.isEmpty())
            return false;
        const qint64 left = deadline - m_clock.elapsed();
        if (left <= 0)
            return false;
        if (!m_socket->waitForReadyRead(int(left))) {
            noteFailure();
            if (!m_failure.isEmpty())
                return false;
        }
    }
}

void NetworkBytePort::purge()
{
    takeFromSocket();
    m_received.clear();
}

std::optional<quint8> NetworkBytePort::readByte()
{
    if (!m_socket)
        return std::nullopt;
    if (m_readAfterWrite) {
        // The echo's read: nothing written can have come back yet.
        m_readAfterWrite = false;
        takeFromSocket();
        return std::nullopt;
    }
    const qint64 now = m_clock.elapsed();
    const qint64 couldArrive =
        m_lastWriteMs >= 0 ? std::max(now, m_lastWriteMs + m_roundTripMs) : now;
    if (!waitForData(couldArrive + readTimeoutMs()))
        return std::nullopt;
    const quint8 byte = m_received.front();
    m_received.pop_front();
    m_lagAllowed = true;
    return byte;
}

int NetworkBytePort::readBytes(quint8 *buffer, int count)
{
    if (!m_socket || count <= 0)
        return 0;
    m_readAfterWrite = false;
    if (!waitForData(m_clock.elapsed() + readTimeoutMs()))
        return 0;
    int got = 0;
    while (got < count && !m_received.empty()) {
        buffer[got++] = m_received.front();
        m_received.pop_front();
    }
    m_lagAllowed = true;
    return got;
}

// The panel sends a frame without a pause, but the server and the network deliver it in
// segments that may lag one another (a server's buffering, a segment sent again). The first read
// after a byte allows for that; once it has passed without one, the line is taken as silent and
// each later read waits only its time-out, as on a serial line.
qint64 NetworkBytePort::readTimeoutMs()
{
    const qint64 allowance = m_lagAllowed ? JitterAllowanceMs + m_roundTripMs : 0;
    m_lagAllowed = false; // given back by the byte that comes
    return m_settings.readTimeoutMs + allowance;
}

void NetworkBytePort::writeByte(quint8 byte)
{
    if (!m_socket || !m_failure.isEmpty())
        return;
    const char c = static_cast<char>(byte);
    send(m_telnet ? Telnet::escape(QByteArrayView(&c, 1)) : QByteArray(1, c));
    if (m_pendingEcho.size() < MaxPendingEcho)
        m_pendingEcho.append(c);
    m_lastWriteMs = m_clock.elapsed();
    m_readAfterWrite = true;
    m_awaitingFirstAfterWrite = true;
}

void NetworkBytePort::close()
{
    if (!m_socket)
        return;
    // Every write has been handed to the system already, the last acknowledgement perhaps still
    // unread by the server. Closing a socket with unread bytes of its own makes the system reset
    // the connection, and a reset throws away what the server has not read yet; so the sending
    // side ends first and what still comes is read until the server closes its end.
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        ShutDownSending(m_socket->socketDescriptor());
        QElapsedTimer waited;
        waited.start();
        while (m_socket->state() == QAbstractSocket::ConnectedState &&
               waited.elapsed() < CloseWaitMs) {
            m_socket->readAll();
            m_socket->waitForReadyRead(static_cast<int>(CloseWaitMs - waited.elapsed()));
        }
    }
    m_socket->abort();
    m_socket.reset();
    m_telnet.reset();
}

QString NetworkBytePort::failure() const
{
    if (!m_failure.isEmpty())
        return m_failure;
    if (!m_clock.isValid())
        return QString();
    return QCoreApplication::translate(
               "NetworkBytePort",
               "Соединение с сервером %1 есть, но прибор не передает: проверьте прибор, его кабель "
               "к серверу и скорость порта на сервере.")
        .arg(m_settings.address.hostAndPort());
}

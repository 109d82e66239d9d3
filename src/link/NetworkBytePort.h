#pragma once

#include "link/BytePort.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <deque>
#include <memory>
#include <optional>

class QTcpSocket;
namespace Telnet {
class Decoder;
}

// A serial server's port: "tcp://HOST:PORT" (raw TCP) or "rfc2217://HOST:PORT" (Telnet with the
// COM port option).
struct NetworkAddress {
    enum class Protocol { Tcp, Rfc2217 };
    Protocol protocol = Protocol::Tcp;
    QString host;
    quint16 port = 0;

    // "tcp://192.168.1.20:4001", "rfc2217://[fe80::1]:2217"; nullopt for anything else.
    static std::optional<NetworkAddress> parse(const QString &text);
    QString text() const;
    // "192.168.1.20:4001", the host of an IPv6 address in brackets.
    QString hostAndPort() const;
};

// Whether text names a network port (starts with tcp:// or rfc2217://, well formed or not).
bool IsNetworkPortName(const QString &text);

// A BytePort over a TCP connection to a serial server, created on the reception thread by open().
//
// Timing. A network link gives back what was written a round trip later, and delivers a frame in
// segments whose gaps jitter. So: the read that follows a write (the reception's read of the
// line's echo) does not wait, and the echo is dropped when it arrives, so an acknowledgement
// costs one round trip, not six; every other read waits its time-out counted from the moment a
// byte could have arrived, that is not before the last write plus the round trip the link has
// shown (the least delay from a write to the next byte seen); and the first read after a byte
// allows the next segment to lag by that round trip and a second more. The
// reception's read budgets thus mean on a network what they mean on a serial line. A connection
// that fails ends every read at once, and failure() names the host, the port and the cause.
class NetworkBytePort : public BytePort {
public:
    struct Settings {
        NetworkAddress address;
        int baud = 1200;
        int readTimeoutMs = 110;
        int connectTimeoutMs = 5000;
        // How long the RFC 2217 server may take to confirm the speed before we go on without.
        int negotiationTimeoutMs = 2000;
    };

    explicit NetworkBytePort(Settings settings);
    ~NetworkBytePort() override;

    QString open() override;
    void purge() override;
    std::optional<quint8> readByte() override;
    int readBytes(quint8 *buffer, int count) override;
    void writeByte(quint8 byte) override;
    void close() override;
    QString failure() const override;

    // The least delay seen from a write to the next byte, in ms; 0 before one.
    qint64 roundTripMs() const { return m_roundTripMs; }

private:
    bool waitForData(qint64 deadline);
    qint64 readTimeoutMs();
    void takeFromSocket();
    void noteFailure();
    void send(const QByteArray &bytes);
    QString connectFailure() const;

    Settings m_settings;
    std::unique_ptr<QTcpSocket> m_socket;
    std::unique_ptr<Telnet::Decoder> m_telnet;
    std::deque<quint8> m_received; // decoded, bounded by MaxBuffered
    QByteArray m_pendingEcho;      // written bytes whose echo has not come, bounded
    QElapsedTimer m_clock;
    qint64 m_lastWriteMs = -1;
    bool m_readAfterWrite = false;
    bool m_awaitingFirstAfterWrite = false;
    qint64 m_roundTripMs = 0;
    bool m_sawData = false;
    bool m_lagAllowed = true;
    QString m_failure;
};

/*
 * Puts a PanelLine behind a listening TCP socket and runs it for one connection per call of serve.
 * Once listen has bound the socket, serve waits for a client and then loops on the calling thread:
 * bytes read from the socket go to receive, and whatever transmit gives goes back, both on one
 * microsecond clock started at the connection. In RFC 2217 mode a Telnet decoder stands between
 * them, so the line sees data bytes alone and outgoing data is escaped.
 */
#include "sim/NetworkPanel.h"

#include "link/Telnet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

using namespace Qt::StringLiterals;

// Defined here because deleting the QTcpServer needs its complete type, which the header only
// forward-declares.
NetworkPanel::~NetworkPanel() = default;

std::unique_ptr<NetworkPanel> NetworkPanel::listen(const QString &host, quint16 port, bool rfc2217,
                                                   QString *error)
{
    std::unique_ptr<NetworkPanel> panel(new NetworkPanel);
    panel->m_rfc2217 = rfc2217;
    panel->m_server = std::make_unique<QTcpServer>();
    // QHostAddress parses numeric addresses and looks up no names, so localhost is translated by
    // hand; another name gives a null address and ends in the error below.
    const QHostAddress address(host == u"localhost"_s ? u"127.0.0.1"_s : host);
    if (address.isNull() || !panel->m_server->listen(address, port)) {
        if (error) {
            *error =
                QCoreApplication::translate("NetworkPanel",
                                            "Не удалось открыть порт %1:%2 для подключений: %3.")
                    .arg(host, QString::number(port),
                         address.isNull() ? QCoreApplication::translate(
                                                "NetworkPanel", "нужен IP-адрес этого компьютера")
                                          : panel->m_server->errorString());
        }
        return nullptr;
    }
    return panel;
}

QString NetworkPanel::address() const
{
    return u"%1:%2"_s.arg(m_server->serverAddress().toString()).arg(m_server->serverPort());
}

bool NetworkPanel::serve(PanelLine &line, const std::atomic<bool> *stop, int connectTimeoutMs)
{
    const auto stopped = [stop] { return stop && stop->load(); };
    QElapsedTimer waiting;
    waiting.start();
    // Waits in 20 ms slices so that a stop is noticed soon; a negative connectTimeoutMs waits
    // without limit.
    while (!m_server->waitForNewConnection(20)) {
        if (stopped() || (connectTimeoutMs >= 0 && waiting.elapsed() > connectTimeoutMs))
            return false;
    }
    const std::unique_ptr<QTcpSocket> socket(m_server->nextPendingConnection());
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    Telnet::Decoder telnet(Telnet::Decoder::Role::Server);

    QElapsedTimer clock;
    clock.start();
    qint64 finishedAt = -1;
    for (;;) {
        qint64 now = clock.nsecsElapsed() / 1000;
        int waitMs = 20;
        // Rounds up to whole milliseconds so the wait does not end before the byte is due: 1500 us
        // ahead gives (1500 + 999) / 1000 = 2 ms. The 20 ms cap keeps the stop flag polled.
        if (const std::optional<qint64> next = line.nextTransmitAt(now))
            waitMs = int(std::clamp<qint64>((*next - now + 999) / 1000, 0, 20));
        if (socket->bytesAvailable() == 0)
            socket->waitForReadyRead(waitMs);
        now = clock.nsecsElapsed() / 1000;
        QByteArray in = socket->read(4096);
        if (m_rfc2217) {
            QByteArray data;
            QByteArray replies;
            telnet.feed(in, data, replies);
            if (!replies.isEmpty())
                socket->write(replies);
            in = data;
        }
        for (const char c : std::as_const(in))
            line.receive(static_cast<quint8>(c), now);
        if (socket->state() != QAbstractSocket::ConnectedState && socket->bytesAvailable() == 0)
            break; // the program has gone
        QByteArray out;
        while (const std::optional<quint8> byte = line.transmit(now))
            out.append(static_cast<char>(*byte));
        if (!out.isEmpty()) {
            socket->write(m_rfc2217 ? Telnet::escape(out) : out);
            socket->flush();
        }
        if (stopped())
            return false;
        // A finished line is still served for over a second, so late bytes from the program are
        // read before the socket closes.
        if (line.finished()) {
            if (finishedAt < 0)
                finishedAt = now;
            else if (now - finishedAt > 1'000'000)
                break;
        }
    }
    if (socket->state() == QAbstractSocket::ConnectedState) {
        socket->waitForBytesWritten(1000);
        socket->disconnectFromHost();
    }
    return line.served();
}

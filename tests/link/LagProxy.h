#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <deque>
#include <memory>
#include <thread>

// A proxy on loopback for one connection, on a thread of its own: it forwards to a target with a
// delay each way (half the round trip, plus up to jitterMs more, bytes kept in order), can cut
// the connection once cutAfterBytes have come from the target, or, with no target, accepts and
// never answers.
class LagProxy {
public:
    struct Options {
        quint16 target = 0; // 0: accept and stay silent
        int roundTripMs = 0;
        int jitterMs = 0;
        qint64 cutAfterBytes = -1; // from the target
    };

    explicit LagProxy(Options options) : m_options(options)
    {
        std::atomic<bool> ready{false};
        m_thread = std::thread([this, &ready] { run(ready); });
        while (!ready.load())
            std::this_thread::yield();
    }
    ~LagProxy()
    {
        m_stop = true;
        m_thread.join();
    }
    quint16 port() const { return m_port.load(); }
    qint64 forwardedFromTarget() const { return m_fromTarget.load(); }

private:
    struct Chunk {
        qint64 dueMs;
        QByteArray bytes;
    };
    struct Direction {
        QTcpSocket *from;
        QTcpSocket *to;
        std::deque<Chunk> queue;
        qint64 lastDue = 0;
    };

    void run(std::atomic<bool> &ready)
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        ready = true;
        while (!m_stop && !server.waitForNewConnection(20)) {
        }
        if (m_stop)
            return;
        std::unique_ptr<QTcpSocket> client(server.nextPendingConnection());
        if (m_options.target == 0) {
            while (!m_stop && client->state() == QAbstractSocket::ConnectedState)
                client->waitForReadyRead(20), client->readAll();
            return;
        }
        QTcpSocket target;
        target.connectToHost(QHostAddress::LocalHost, m_options.target);
        if (!target.waitForConnected(3000))
            return;
        QElapsedTimer clock;
        clock.start();
        Direction up{client.get(), &target, {}, 0};
        Direction down{&target, client.get(), {}, 0};
        auto pump = [&](Direction &d, bool fromTarget) {
            d.from->waitForReadyRead(1);
            QByteArray bytes = d.from->readAll();
            if (!bytes.isEmpty()) {
                if (fromTarget && m_options.cutAfterBytes >= 0 &&
                    m_fromTarget + bytes.size() >= m_options.cutAfterBytes) {
                    bytes.truncate(m_options.cutAfterBytes - m_fromTarget);
                    m_cut = true;
                }
                if (fromTarget)
                    m_fromTarget += bytes.size();
                const int jitter = m_options.jitterMs > 0
                                       ? QRandomGenerator::global()->bounded(m_options.jitterMs + 1)
                                       : 0;
                const qint64 due =
                    std::max(d.lastDue, clock.elapsed() + m_options.roundTripMs / 2 + jitter);
                d.lastDue = due;
                d.queue.push_back({due, bytes});
            }
            while (!d.queue.empty() && d.queue.front().dueMs <= clock.elapsed()) {
                d.to->write(d.queue.front().bytes);
                d.to->flush();
                d.queue.pop_front();
            }
        };
        while (!m_stop) {
            pump(up, false);
            pump(down, true);
            if (m_cut && down.queue.empty()) {
                client->abort(); // a reset, as when the server's network goes
                return;
            }
            // A side that has gone still gets what was on its way to the other.
            if (client->state() != QAbstractSocket::ConnectedState ||
                target.state() != QAbstractSocket::ConnectedState) {
                while (!m_stop && !(up.queue.empty() && down.queue.empty())) {
                    pump(up, false);
                    pump(down, true);
                }
                for (QTcpSocket *side : {&target, client.get()}) {
                    if (side->state() == QAbstractSocket::ConnectedState)
                        side->waitForBytesWritten(1000);
                }
                return;
            }
        }
    }

    Options m_options;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<quint16> m_port{0};
    std::atomic<qint64> m_fromTarget{0};
    bool m_cut = false;
};

#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

using namespace Qt::StringLiterals;

// Debian's ser2net on loopback in front of a device, on a free port, for one test.
class Ser2net {
public:
    static bool available() { return !QStandardPaths::findExecutable(u"ser2net"_s).isEmpty(); }

    // rfc2217: Telnet with the COM port option, else raw TCP.
    Ser2net(const QString &configPath, const QString &device, bool rfc2217)
    {
        // A free port found is free no longer once another test's server takes it before ser2net
        // binds it (the tests run side by side): ser2net then serves nothing and a connection
        // would reach the other test's panel. So the listener must be ser2net's own; else again.
        for (int attempt = 0; attempt < 5 && !m_listening; ++attempt) {
            stop();
            m_port = freePort();
            const QByteArray accepter = rfc2217 ? "telnet(rfc2217),tcp" : "tcp";
            QFile config(configPath);
            if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate))
                qFatal("cannot write %s", qPrintable(configPath));
            config.write("connection: &panel\n  accepter: " + accepter + ",127.0.0.1," +
                         QByteArray::number(m_port) + "\n  connector: serialdev," +
                         device.toUtf8() + ",4800n81,local\n");
            config.close();
            m_process.setProcessChannelMode(QProcess::MergedChannels);
            m_process.start(u"ser2net"_s, {u"-n"_s, u"-d"_s, u"-c"_s, configPath});
            m_process.waitForStarted();
            // Listening once /proc/net/tcp shows the port in state LISTEN on a socket of this
            // process; a probing connection would be served as a transfer.
            for (int i = 0; i < 300 && !m_listening && m_process.state() == QProcess::Running;
                 ++i) {
                m_listening = ownListener();
                if (!m_listening)
                    QThread::msleep(10);
            }
        }
    }
    ~Ser2net() { stop(); }
    quint16 port() const { return m_port; }
    bool listening() const { return m_listening; }

    static quint16 freePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

private:
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
    // Whether a socket of this ser2net listens on m_port.
    bool ownListener() const
    {
        QFile tcp(u"/proc/net/tcp"_s);
        if (!tcp.open(QIODevice::ReadOnly))
            return false;
        const QByteArray needle =
            ':' + QByteArray::number(m_port, 16).toUpper().rightJustified(4, '0') + ' ';
        QByteArray inode;
        for (const QByteArray &line : tcp.readAll().split('\n')) {
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() > 9 && (words[1] + ' ').endsWith(needle) && words[3] == "0A")
                inode = words[9];
        }
        if (inode.isEmpty())
            return false;
        const QString fds = u"/proc/%1/fd"_s.arg(m_process.processId());
        const QString socket = u"socket:["_s + QString::fromLatin1(inode) + u']';
        for (const QString &fd : QDir(fds).entryList(QDir::NoDotAndDotDot | QDir::System))
            // The link's target is no path; Qt gives it after the folder's.
            if (QFile::symLinkTarget(fds + u'/' + fd).endsWith(socket))
                return true;
        return false;
    }

    QProcess m_process;
    quint16 m_port = 0;
    bool m_listening = false;
};

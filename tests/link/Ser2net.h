#pragma once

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
        m_port = freePort();
        const QByteArray accepter = rfc2217 ? "telnet(rfc2217),tcp" : "tcp";
        QFile config(configPath);
        if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(configPath));
        config.write("connection: &panel\n  accepter: " + accepter + ",127.0.0.1," +
                     QByteArray::number(m_port) + "\n  connector: serialdev," + device.toUtf8() +
                     ",4800n81,local\n");
        config.close();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(u"ser2net"_s, {u"-n"_s, u"-d"_s, u"-c"_s, configPath});
        m_process.waitForStarted();
        // Listening once /proc/net/tcp shows the port in state LISTEN; a probing connection
        // would be served as a transfer.
        for (int i = 0; i < 300 && !listening(); ++i)
            QThread::msleep(10);
    }
    ~Ser2net()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
    quint16 port() const { return m_port; }
    bool listening() const
    {
        QFile tcp(u"/proc/net/tcp"_s);
        if (!tcp.open(QIODevice::ReadOnly))
            return false;
        const QByteArray needle =
            ':' + QByteArray::number(m_port, 16).toUpper().rightJustified(4, '0') + ' ';
        for (const QByteArray &line : tcp.readAll().split('\n')) {
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() > 3 && (words[1] + ' ').endsWith(needle) && words[3] == "0A")
                return true;
        }
        return false;
    }

    static quint16 freePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

#pragma once

#include "link/BytePort.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The wire trace: every byte that passed in either direction with its time since the port was
// opened, as text, one line per burst:
//
//   # Sobytex-LK wire trace 1
//   # port tcp://192.168.1.20:4001 4800 8N1
//   0.512 < 55 7E 00 00 ...
//   0.790 > AA FD 0F 00 00 3D
//
// The time is in seconds with milliseconds; "<" came from the panel, ">" went to it. A burst is a
// run of bytes in one direction with no pause over 20 ms (and at most 256 of them). Lines
// starting with "#" are comments; the trace holds nothing but the exchange and the port's
// settings.
namespace WireTrace {
struct Burst {
    qint64 ms = 0;
    bool fromPanel = true;
    QByteArray bytes;
};
// The bursts of a trace's text; nullopt and *error (naming the line) for a malformed one.
std::optional<QList<Burst>> parse(const QByteArray &text, QString *error);
QByteArray formatLine(const Burst &burst);
// The line's speed the header's "# port" line gives, if it gives one.
std::optional<int> baud(const QByteArray &text);
} // namespace WireTrace

// A BytePort that passes everything to another one and writes the trace of it to a file.
class TracingPort : public BytePort {
public:
    // settings: what the trace's header says of the port ("tcp://host:port 4800 8N1").
    TracingPort(std::unique_ptr<BytePort> port, const QString &tracePath, const QString &settings);
    ~TracingPort() override;

    // Whether the trace file could be opened; why not, naming it.
    QString traceError() const { return m_error; }

    QString open() override;
    void purge() override;
    std::optional<quint8> readByte() override;
    int readBytes(quint8 *buffer, int count) override;
    void writeByte(quint8 byte) override;
    void close() override;
    QString failure() const override;

private:
    void note(bool fromPanel, const quint8 *bytes, int count);
    void flush();

    std::unique_ptr<BytePort> m_port;
    QFile m_file;
    QString m_settings;
    QString m_error;
    QElapsedTimer m_clock;
    WireTrace::Burst m_burst;
    qint64 m_lastMs = 0;
};

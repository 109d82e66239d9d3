#include "link/SerialBytePort.h"

#include <QFileInfo>
#include <QSerialPort>
#include <QThread>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 BitsPerByte = 10; // start bit, 8 data bits, stop bit

// QSerialPort adds the \\.\ prefix of a Windows port name itself: "//./COM3" goes to it as "COM3".
QString qtPortName(const QString &device)
{
    for (const QString &prefix : {u"//./"_s, u"\\\\.\\"_s}) {
        if (device.startsWith(prefix))
            return device.mid(prefix.size());
    }
    return device;
}

} // namespace

SerialBytePort::SerialBytePort(Settings settings) : m_settings(std::move(settings)) {}

// Normally close() has already run on the reception thread; this covers a port that a failed
// start left open (its thread is over by then).
SerialBytePort::~SerialBytePort()
{
    close();
}

QString SerialBytePort::open()
{
    close();
    auto serial = std::make_unique<QSerialPort>();
    serial->setPortName(qtPortName(m_settings.device));
    serial->setBaudRate(m_settings.baud == 4800 ? QSerialPort::Baud4800 : QSerialPort::Baud1200);
    serial->setDataBits(QSerialPort::Data8);
    serial->setParity(QSerialPort::NoParity);
    serial->setStopBits(QSerialPort::OneStop);
    serial->setFlowControl(QSerialPort::NoFlowControl);
    if (!serial->open(QIODevice::ReadWrite)) {
        const QFileInfo info(m_settings.device);
        return PortOpenFailureText(m_settings.device, serial->errorString(),
                                   serial->error() == QSerialPort::PermissionError,
                                   info.isReadable() && info.isWritable(), info.group());
    }
    // Modem lines a device cannot set (a pseudo-terminal) are no reason to give up.
    serial->setDataTerminalReady(true);
    serial->setRequestToSend(true);
    serial->clearError();
    if (m_settings.settleMs > 0)
        QThread::msleep(static_cast<unsigned long>(m_settings.settleMs));
    m_serial = std::move(serial);
    // The reception's purge at construction came before this open; the line starts clean here.
    purge();
    return QString();
}

void SerialBytePort::purge()
{
    if (m_serial)
        m_serial->clear(QSerialPort::AllDirections);
}

std::optional<quint8> SerialBytePort::readByte()
{
    if (!m_serial)
        return std::nullopt;
    if (m_serial->bytesAvailable() == 0 && !m_serial->waitForReadyRead(m_settings.readTimeoutMs))
        return std::nullopt;
    char byte = 0;
    if (!m_serial->getChar(&byte))
        return std::nullopt;
    return static_cast<quint8>(byte);
}

int SerialBytePort::readBytes(quint8 *buffer, int count)
{
    if (!m_serial || count <= 0)
        return 0;
    if (m_serial->bytesAvailable() == 0 && !m_serial->waitForReadyRead(m_settings.readTimeoutMs))
        return 0;
    // Bytes are coming: sleep through the wire time of all but the last one still missing, then
    // take what has come. A frame costs a few wake-ups instead of one per byte, and the last
    // byte is not waited for past its arrival. The nap stays within the read time-out, so a stop
    // is seen as soon as before.
    const qint64 missing = count - m_serial->bytesAvailable();
    if (missing > 1) {
        const qint64 wireMs = (missing - 1) * BitsPerByte * 1000 / m_settings.baud;
        const qint64 napMs = std::min<qint64>(wireMs, m_settings.readTimeoutMs);
        if (napMs > 0) {
            QThread::msleep(static_cast<unsigned long>(napMs));
            m_serial->waitForReadyRead(0);
        }
    }
    const qint64 got = m_serial->read(reinterpret_cast<char *>(buffer), count);
    return got > 0 ? static_cast<int>(got) : 0;
}

void SerialBytePort::writeByte(quint8 byte)
{
    if (!m_serial)
        return;
    if (m_serial->putChar(static_cast<char>(byte)))
        m_serial->waitForBytesWritten(m_settings.readTimeoutMs);
}

void SerialBytePort::close()
{
    if (!m_serial)
        return;
    m_serial->close();
    m_serial.reset();
}

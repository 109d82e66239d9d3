#pragma once

#include "link/BytePort.h"

#include <QString>

#include <memory>

class QSerialPort;

// A BytePort over a real serial device: exclusive, 8N1 at the chosen speed, DTR and RTS raised,
// one byte per read within the read time-out, or a run of bytes in a few wake-ups. On Linux a
// QSerialPort (SerialBytePort.cpp), created by open() on the thread that calls it (the reception
// thread) and destroyed by close() on that same thread; on Windows a handle of the Win32 serial
// calls (SerialBytePortWin.cpp), with no software or hardware flow control.
class SerialBytePort : public BytePort {
public:
    struct Settings {
        QString device;          // "/dev/ttyUSB0", "//./COM3"
        int baud = 1200;         // 1200 or 4800
        int readTimeoutMs = 110; // a read waits this long for a byte
        int settleMs = 300;      // the pause after opening, before the first purge
    };

    explicit SerialBytePort(Settings settings);
    ~SerialBytePort() override;

    QString open() override;
    void purge() override;
    std::optional<quint8> readByte() override;
    int readBytes(quint8 *buffer, int count) override;
    void writeByte(quint8 byte) override;
    void close() override;

    const Settings &settings() const { return m_settings; }

private:
    Settings m_settings;
#ifdef Q_OS_WIN
    void *m_handle = nullptr; // the open device's HANDLE (a void *); null while closed
#else
    std::unique_ptr<QSerialPort> m_serial;
#endif
};

// Why a device could not be opened, and what to do about it. permissionProblem: the system
// refused access; deviceAccessible: the current user may read and write the device file (so a
// refusal means another program holds it); ownerGroup: the group owning the device, if any.
QString PortOpenFailureText(const QString &device, const QString &reason, bool permissionProblem,
                            bool deviceAccessible, const QString &ownerGroup);

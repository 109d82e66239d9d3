#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The few operations the transfer protocol needs from a serial line. Production wraps a serial
// device (SerialBytePort: QSerialPort on Linux, the Win32 serial calls on Windows); the built-in
// simulated panel and the tests implement it without hardware.
// Used by one thread at a time.
class BytePort {
public:
    virtual ~BytePort() = default;
    // Readies the line on the calling thread, which then is the only one to use it (a serial
    // port must live on the thread that reads it). Returns why it failed, naming the device, or
    // an empty text. A port that failed to open reads nothing and may still be closed.
    virtual QString open() { return {}; }
    // Drops what is pending in both directions.
    virtual void purge() = 0;
    // One byte, or nothing once the read time-out has passed (or the line failed).
    virtual std::optional<quint8> readByte() = 0;
    // Up to count bytes into buffer; how many, 0 once the read time-out has passed without one.
    // May return fewer than asked: the caller asks again for the rest. A port that can wait for
    // several bytes at once saves a wake-up per byte; by default this is one readByte().
    virtual int readBytes(quint8 *buffer, int count)
    {
        if (count <= 0)
            return 0;
        const std::optional<quint8> byte = readByte();
        if (!byte)
            return 0;
        buffer[0] = *byte;
        return 1;
    }
    virtual void writeByte(quint8 byte) = 0;
    // Idempotent; after it every read gives nothing at once.
    virtual void close() = 0;
    // After a reception without an answer: what the line knows of why, naming it and the cause
    // (a network connection that broke or stayed silent), or an empty text.
    virtual QString failure() const { return {}; }
};

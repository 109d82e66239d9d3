#include "link/SerialBytePort.h"
#include "link/WindowsError.h"

#include <QDir>

#include <windows.h>

#include <algorithm>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 BitsPerByte = 10; // start bit, 8 data bits, stop bit

// "//./COM12" and "\\.\COM12" name the same device; a bare "COM12" gets the device prefix, without
// which COM10 and above cannot be opened.
std::wstring devicePath(const QString &device)
{
    QString path = QDir::toNativeSeparators(device);
    if (!path.startsWith(u"\\\\"_s))
        path.prepend(u"\\\\.\\"_s);
    return path.toStdWString();
}

// Bytes received and not yet read; 0 when the driver cannot tell.
DWORD queued(HANDLE handle)
{
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(handle, &errors, &status))
        return 0;
    return status.cbInQue;
}

} // namespace

SerialBytePort::SerialBytePort(Settings settings) : m_settings(std::move(settings)) {}

SerialBytePort::~SerialBytePort()
{
    close();
}

QString SerialBytePort::open()
{
    close();
    const std::wstring path = devicePath(m_settings.device);
    // Exclusive (no sharing), only an existing device, no overlapped input and output.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const bool busy = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
        return PortOpenFailureText(m_settings.device, WindowsErrorText(error), busy, true,
                                   QString());
    }

    DCB dcb{};
    dcb.DCBlength = sizeof(dcb);
    bool configured = GetCommState(handle, &dcb);
    if (configured) {
        dcb.BaudRate = m_settings.baud == 4800 ? CBR_4800 : CBR_1200;
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        dcb.fBinary = TRUE;
        dcb.fParity = FALSE;
        // A binary protocol: 0x11 and 0x13 are data, and nothing holds the line back.
        dcb.fOutX = FALSE;
        dcb.fInX = FALSE;
        dcb.fOutxCtsFlow = FALSE;
        dcb.fOutxDsrFlow = FALSE;
        dcb.fDsrSensitivity = FALSE;
        dcb.fTXContinueOnXoff = TRUE;
        dcb.fDtrControl = DTR_CONTROL_ENABLE;
        dcb.fRtsControl = RTS_CONTROL_ENABLE;
        dcb.fErrorChar = FALSE;
        dcb.fNull = FALSE;
        dcb.fAbortOnError = FALSE;
        configured = SetCommState(handle, &dcb);
    }
    // A one-byte read waits at most the read time-out (100 ms per byte and 10 ms more by
    // default), a one-byte write as long.
    COMMTIMEOUTS timeouts{};
    const auto readMs = static_cast<DWORD>(std::max(m_settings.readTimeoutMs, 1));
    const DWORD constantMs = std::min<DWORD>(10, readMs);
    timeouts.ReadIntervalTimeout = 1000;
    timeouts.ReadTotalTimeoutMultiplier = readMs - constantMs;
    timeouts.ReadTotalTimeoutConstant = constantMs;
    timeouts.WriteTotalTimeoutMultiplier = readMs - constantMs;
    timeouts.WriteTotalTimeoutConstant = constantMs;
    configured = configured && SetCommTimeouts(handle, &timeouts);
    if (!configured) {
        const DWORD error = GetLastError();
        CloseHandle(handle);
        return PortOpenFailureText(m_settings.device, WindowsErrorText(error), false, true,
                                   QString());
    }
    // Modem lines a device cannot set (a pseudo-terminal under Wine) are no reason to give up.
    EscapeCommFunction(handle, SETDTR);
    EscapeCommFunction(handle, SETRTS);
    if (m_settings.settleMs > 0)
        Sleep(static_cast<DWORD>(m_settings.settleMs));
    m_handle = handle;
    // The reception's purge at construction came before this open; the line starts clean here.
    purge();
    return QString();
}

void SerialBytePort::purge()
{
    if (m_handle)
        PurgeComm(m_handle, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
}

std::optional<quint8> SerialBytePort::readByte()
{
    if (!m_handle)
        return std::nullopt;
    unsigned char byte = 0;
    DWORD got = 0;
    if (!ReadFile(m_handle, &byte, 1, &got, nullptr) || got != 1)
        return std::nullopt;
    return byte;
}

int SerialBytePort::readBytes(quint8 *buffer, int count)
{
    if (!m_handle || count <= 0)
        return 0;
    const HANDLE handle = m_handle;
    int got = 0;
    if (queued(handle) == 0) {
        const std::optional<quint8> first = readByte();
        if (!first)
            return 0;
        buffer[got++] = *first;
    }
    // Bytes are coming: sleep through the wire time of all but the last one still missing, then
    // take what has come, as on Linux. The nap stays within the read time-out.
    const qint64 missing = count - got - static_cast<qint64>(queued(handle));
    if (missing > 1) {
        const qint64 wireMs = (missing - 1) * BitsPerByte * 1000 / m_settings.baud;
        const qint64 napMs = std::min<qint64>(wireMs, m_settings.readTimeoutMs);
        if (napMs > 0)
            Sleep(static_cast<DWORD>(napMs));
    }
    // Only what has arrived, so the read returns at once.
    const DWORD take = std::min<DWORD>(queued(handle), static_cast<DWORD>(count - got));
    DWORD read = 0;
    if (take > 0 && ReadFile(handle, buffer + got, take, &read, nullptr))
        got += static_cast<int>(read);
    return got;
}

void SerialBytePort::writeByte(quint8 byte)
{
    if (!m_handle)
        return;
    DWORD written = 0;
    WriteFile(m_handle, &byte, 1, &written, nullptr);
}

void SerialBytePort::close()
{
    if (!m_handle)
        return;
    CloseHandle(m_handle);
    m_handle = nullptr;
}

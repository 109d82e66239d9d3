#pragma once

#include "link/BytePort.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// One entry of the window's port list (PortNumber).
struct PortEntry {
    enum class Kind { Numbered, Device, Simulated };
    QString text; // what the list shows: "com 3", "/dev/ttyUSB0 — USB-Serial Controller"
    Kind kind = Kind::Numbered;
    QString device; // what to open; empty for the simulated panel
    int number = 0; // N of "com N"
};

// A serial device the system reports.
struct SystemPort {
    QString device; // its path, as QSerialPortInfo::systemLocation gives it
    QString description;
};

// The built-in simulated panel, offered last.
QString SimulatedPanelText(); // "Имитатор прибора (демонстрация)"

// "com N" on Windows: "//./COMN".
QString WindowsComDevice(int number);
// "com N" on Linux: the device the ports map names for it ("comN=/dev/ttyUSB0" under [ports]),
// else /dev/ttyS(N-1).
QString LinuxComDevice(int number, const QString &portsMapPath);
// The ports map: ports.ini in the window program's configuration folder
// (~/.config/Sobytex/sobytex-lk), shared by the window and the command-line tool.
QString PortsMapPath();
// "com N" on this platform.
QString ComDevice(int number);
// "com3", "COM3", "com 3" -> 3; nullopt for anything else.
std::optional<int> ParseComName(const QString &text);

// "com 1" ... "com 10", then the system's devices not already among them, then the simulated
// panel.
QList<PortEntry> BuildPortList(const QList<SystemPort> &systemPorts,
                               const std::function<QString(int)> &comDevice);
// The list as the system is now; call it again to refresh.
QList<PortEntry> ListPorts();

// The port a reception uses for an entry at a speed: a serial device, or the simulated panel
// with a demonstration log (paced at the speed's byte rate when pace is true, so progress shows).
std::unique_ptr<BytePort> CreateBytePort(const PortEntry &entry, int baud, bool pace = true);

#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// One entry of the window's port list (PortNumber).
struct PortEntry {
    enum class Kind { Numbered, Device, Simulated }; // Simulated: added by the application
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

// "com 1" ... "com 10", then the system's devices not already among them.
QList<PortEntry> BuildPortList(const QList<SystemPort> &systemPorts,
                               const std::function<QString(int)> &comDevice);
// The list as the system is now; call it again to refresh.
QList<PortEntry> ListPorts();

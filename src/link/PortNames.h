#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

// One entry of the window's port list (PortNumber).
struct PortEntry {
    // Simulated: added by the application; Network: a serial server's address.
    enum class Kind { Numbered, Device, Simulated, Network };
    QString text; // what the list shows: "com 3", "/dev/ttyUSB0 — USB-Serial Controller"
    Kind kind = Kind::Numbered;
    QString device; // what to open ("rfc2217://host:port" for a network one); empty: simulated
    int number = 0; // N of "com N"
};

// A serial device the system reports.
struct SystemPort {
    QString device; // what to open: on Linux its path, as QSerialPortInfo::systemLocation gives it
    QString description;
    QString name; // how the list names it when not by device: on Windows "COM3"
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

// "com 1" ... "com 10", then the system's devices not already among them, or all of them with
// repeatNumbered (Windows, where the list shows which COM number an adapter got).
QList<PortEntry> BuildPortList(const QList<SystemPort> &systemPorts,
                               const std::function<QString(int)> &comDevice,
                               bool repeatNumbered = false);
// The COM ports Windows reports, as (port name, friendly name) pairs from the device manager and
// the registry: each COM port once, by number, with a friendly name where one came, less the
// "(COM3)" that repeats its name; other names (LPT1) left out.
QList<SystemPort> WindowsSystemPorts(const QList<std::pair<QString, QString>> &found);
// The list as the system is now; call it again to refresh.
QList<PortEntry> ListPorts();

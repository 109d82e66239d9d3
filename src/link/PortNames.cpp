/*
 * Translates between "com N" names and device paths, and builds the port list from them. ComDevice
 * picks the platform's rule: a fixed pattern on Windows, the ports map with a fallback on Linux.
 * BuildPortList takes that rule as a function and puts the numbered entries before the system's
 * devices. WindowsSystemPorts prepares those devices on Windows, using ParseComName to recognise
 * and merge them.
 */
#include "link/PortNames.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <map>

using namespace Qt::StringLiterals;

namespace {

constexpr int NumberedPorts = 10;

// A key for comparison only, not a path to open: "\\.\COM3" and "//./com3" both give "//./com3".
QString samePath(QString device)
{
    return device.replace(u'\\', u'/').toLower();
}

} // namespace

QString WindowsComDevice(int number)
{
    return u"//./COM%1"_s.arg(number);
}

QString LinuxComDevice(int number, const QString &portsMapPath)
{
    // A missing map, or one with no entry for this number, falls through to the default device.
    if (!portsMapPath.isEmpty() && QFileInfo::exists(portsMapPath)) {
        const QSettings map(portsMapPath, QSettings::IniFormat);
        const QString device = map.value(u"ports/com%1"_s.arg(number)).toString().trimmed();
        if (!device.isEmpty())
            return device;
    }
    // Device numbers start at 0, so com 1 is /dev/ttyS0.
    return u"/dev/ttyS%1"_s.arg(number - 1);
}

// The window and the command-line tool have different application names; the map is one file
// for both, in the window program's configuration folder.
QString PortsMapPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           u"/Sobytex/sobytex-lk/ports.ini"_s;
}

QString ComDevice(int number)
{
#ifdef Q_OS_WIN
    return WindowsComDevice(number);
#else
    return LinuxComDevice(number, PortsMapPath());
#endif
}

std::optional<int> ParseComName(const QString &text)
{
    // Accepts 1 to 999 without leading zeros: "com 0", "com03" and "com1000" do not match.
    static const QRegularExpression com(u"^com ?([1-9][0-9]{0,2})$"_s,
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = com.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

QList<PortEntry> BuildPortList(const QList<SystemPort> &systemPorts,
                               const std::function<QString(int)> &comDevice, bool repeatNumbered)
{
    QList<PortEntry> list;
    QStringList numbered;
    for (int n = 1; n <= NumberedPorts; ++n) {
        const QString device = comDevice(n);
        list.append({u"com %1"_s.arg(n), PortEntry::Kind::Numbered, device, n});
        numbered.append(samePath(device));
    }
    for (const SystemPort &port : systemPorts) {
        // Compared with the ten numbered devices as mapped, so an adapter the ports map assigns to
        // com 3 is not listed twice.
        if (port.device.isEmpty() || (!repeatNumbered && numbered.contains(samePath(port.device))))
            continue;
        const QString name = port.name.isEmpty() ? port.device : port.name;
        const QString text = port.description.trimmed().isEmpty()
                                 ? name
                                 : u"%1 — %2"_s.arg(name, port.description.trimmed());
        list.append({text, PortEntry::Kind::Device, port.device, 0});
    }
    return list;
}

QList<SystemPort> WindowsSystemPorts(const QList<std::pair<QString, QString>> &found)
{
    std::map<int, QString> friendly;
    for (const auto &[portName, friendlyName] : found) {
        const std::optional<int> number = ParseComName(portName);
        // ParseComName also takes the typed form "com 3"; a port name with an inner space is
        // refused here.
        if (!number || portName.trimmed().contains(u' '))
            continue;
        QString description = friendlyName.trimmed();
        // "USB-SERIAL CH340 (COM3)" becomes "USB-SERIAL CH340", since the list puts COM3 in front
        // anyway.
        const QString repeated = u"(COM%1)"_s.arg(*number);
        if (description.endsWith(repeated, Qt::CaseInsensitive))
            description = description.chopped(repeated.size()).trimmed();
        // The lookup creates the entry, so a port without a description is still listed; the first
        // description that is not empty stays.
        QString &known = friendly[*number];
        if (known.isEmpty())
            known = description;
    }
    QList<SystemPort> ports;
    // The map runs in numeric order, which puts COM10 after COM9.
    for (const auto &[number, description] : friendly)
        ports.append({WindowsComDevice(number), description, u"COM%1"_s.arg(number)});
    return ports;
}

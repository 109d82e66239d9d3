#include "link/PortNames.h"

#include <QDir>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

constexpr int NumberedPorts = 10;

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
    if (!portsMapPath.isEmpty() && QFileInfo::exists(portsMapPath)) {
        const QSettings map(portsMapPath, QSettings::IniFormat);
        const QString device = map.value(u"ports/com%1"_s.arg(number)).toString().trimmed();
        if (!device.isEmpty())
            return device;
    }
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
    static const QRegularExpression com(u"^com ?([1-9][0-9]{0,2})$"_s,
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = com.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

QList<PortEntry> BuildPortList(const QList<SystemPort> &systemPorts,
                               const std::function<QString(int)> &comDevice)
{
    QList<PortEntry> list;
    QStringList numbered;
    for (int n = 1; n <= NumberedPorts; ++n) {
        const QString device = comDevice(n);
        list.append({u"com %1"_s.arg(n), PortEntry::Kind::Numbered, device, n});
        numbered.append(samePath(device));
    }
    for (const SystemPort &port : systemPorts) {
        if (port.device.isEmpty() || numbered.contains(samePath(port.device)))
            continue;
        const QString text = port.description.trimmed().isEmpty()
                                 ? port.device
                                 : u"%1 — %2"_s.arg(port.device, port.description.trimmed());
        list.append({text, PortEntry::Kind::Device, port.device, 0});
    }
    return list;
}

QList<PortEntry> ListPorts()
{
    QList<SystemPort> system;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        system.append({info.systemLocation(), info.description()});
    return BuildPortList(system, ComDevice);
}

/*
 * Lists the serial devices Qt reports after the numbered ports, leaving out those already
 * numbered.
 */
#include "link/PortNames.h"

#include <QSerialPortInfo>

QList<PortEntry> ListPorts()
{
    QList<SystemPort> system;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        system.append({info.systemLocation(), info.description(), QString()});
    return BuildPortList(system, ComDevice);
}

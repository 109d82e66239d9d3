/*
 * Gives a reception the port for the entry picked in the port list, and puts the simulated panel
 * into that list. An entry's kind alone selects the branch in CreateBytePort, so a list made by
 * WithSimulatedPanel can be handed back entry by entry.
 */
#include "sim/PortFactory.h"

#include "link/NetworkBytePort.h"
#include "link/SerialBytePort.h"
#include "sim/DemoLog.h"
#include "sim/SimulatedPanelPort.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {
// Only marked for translation here; the look-up happens at each call, so the text follows the
// language in force then.
const char *const SimulatedPanelSource =
    QT_TRANSLATE_NOOP("PortList", "Имитатор прибора (демонстрация)");
} // namespace

QString SimulatedPanelText()
{
    return QCoreApplication::translate("PortList", SimulatedPanelSource);
}

QString SimulatedPanelKey()
{
    // Untranslated, so it stays the same when the interface language changes.
    return QString::fromUtf8(SimulatedPanelSource);
}

QList<PortEntry> WithSimulatedPanel(QList<PortEntry> ports)
{
    // The device is empty, so the entry can be told only by its kind.
    ports.append({SimulatedPanelText(), PortEntry::Kind::Simulated, QString(), 0});
    return ports;
}

std::unique_ptr<BytePort> CreateBytePort(const PortEntry &entry, int baud, bool pace)
{
    if (entry.kind == PortEntry::Kind::Simulated) {
        PanelSimulator::Options options;
        options.baud = baud;
        options.pace = pace;
        return std::make_unique<SimulatedPanelPort>(DemoLog::make(), options);
    }
    if (entry.kind == PortEntry::Kind::Network) {
        NetworkBytePort::Settings settings;
        // A malformed address never gets here: it fails to connect, naming what it was given.
        settings.address = NetworkAddress::parse(entry.device).value_or(NetworkAddress());
        if (settings.address.host.isEmpty())
            settings.address.host = entry.device;
        settings.baud = baud;
        return std::make_unique<NetworkBytePort>(settings);
    }
    // Every kind other than the two above is opened as a serial device.
    SerialBytePort::Settings settings;
    settings.device = entry.device;
    settings.baud = baud;
    return std::make_unique<SerialBytePort>(settings);
}

#pragma once

#include "link/BytePort.h"
#include "link/PortNames.h"

#include <QList>
#include <QString>

#include <memory>

// The port list with the built-in simulated panel, and the port a reception uses for any of its
// entries: the link layer knows the serial devices, this layer adds the panel that needs none.

QString SimulatedPanelText(); // "Имитатор прибора (демонстрация)" in the interface's language
QString SimulatedPanelKey(); // the same in Russian, as the user's settings remember the entry

// ports with the simulated panel appended last.
QList<PortEntry> WithSimulatedPanel(QList<PortEntry> ports);

// The port a reception uses for an entry at a speed: a serial device, or the simulated panel with
// a demonstration log (paced at the speed's byte rate when pace is true, so progress shows).
std::unique_ptr<BytePort> CreateBytePort(const PortEntry &entry, int baud, bool pace = true);

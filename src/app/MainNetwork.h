#pragma once

// Private to the main window's files: network ports in the port list, and the wire trace.

#include "link/BytePort.h"
#include "link/PortNames.h"

#include <QList>
#include <QString>

#include <memory>

// "Сетевой порт ...", which asks for an address, in the interface's language.
QString NetworkPortText();
bool IsNetworkPortPrompt(const PortEntry &entry);
// Whether two entries of the port list open the same port, whatever language names them.
bool SamePort(const PortEntry &a, const PortEntry &b);
// How the user's settings remember an entry: its text, the same in every language (the
// simulated panel by its Russian name, as it always was).
QString RememberedPortName(const PortEntry &entry);
// The network ports used last, then "Сетевой порт ...".
QList<PortEntry> NetworkPortEntries();
// Where "Записывать обмен с прибором" writes its traces, as the menu item's status tip says.
QString WireTraceFolder();
QString WireTraceFolderTip();
// port behind a TracingPort writing a new trace file in WireTraceFolder(); throws ActionError
// when the file cannot be made.
std::unique_ptr<BytePort> WithWireTrace(std::unique_ptr<BytePort> port, const PortEntry &entry,
                                        int baud);

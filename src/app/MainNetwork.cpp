/*
 * Handles network ports as entries of the port list, and wraps a port so that its exchange is
 * written to a file. A Network entry with an address in device stands for that address; one with
 * an empty device is the prompt. portChosen turns the prompt into a real entry by asking for an
 * address, storing it in WindowMemory and refreshing the list. The trace file and the menu tip
 * take their folder from the same function, so they agree.
 */
#include "app/MainNetwork.h"

#include "app/Main.h"
#include "app/NetworkPortDialog.h"
#include "app/PortComboBox.h"
#include "app/WindowMemory.h"
#include "common/ActionError.h"
#include "link/NetworkBytePort.h"
#include "link/WireTrace.h"
#include "sim/PortFactory.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

QString NetworkPortText()
{
    return QCoreApplication::translate("PortList", "Сетевой порт ...");
}

bool IsNetworkPortPrompt(const PortEntry &entry)
{
    return entry.kind == PortEntry::Kind::Network && entry.device.isEmpty();
}

bool SamePort(const PortEntry &a, const PortEntry &b)
{
    // Text counts only for Device entries, because the captions of the other kinds may change with
    // the language.
    return a.kind == b.kind && a.device == b.device && a.number == b.number &&
           (a.kind != PortEntry::Kind::Device || a.text == b.text);
}

QString RememberedPortName(const PortEntry &entry)
{
    return entry.kind == PortEntry::Kind::Simulated ? SimulatedPanelKey() : entry.text;
}

QList<PortEntry> NetworkPortEntries()
{
    QList<PortEntry> entries;
    for (const QString &text : WindowMemory::networkPorts()) {
        // Stored text that does not parse as an address is left out of the list.
        if (const std::optional<NetworkAddress> address = NetworkAddress::parse(text))
            entries.append({address->text(), PortEntry::Kind::Network, address->text(), 0});
    }
    entries.append({NetworkPortText(), PortEntry::Kind::Network, QString(), 0});
    return entries;
}

QString WireTraceFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           u"/Sobytex-LK обмен"_s;
}

QString WireTraceFolderTip()
{
    return QCoreApplication::translate("MainWindow",
                                       "Каждый прием записывается в отдельный файл в папке %1")
        .arg(QDir::toNativeSeparators(WireTraceFolder()));
}

std::unique_ptr<BytePort> WithWireTrace(std::unique_ptr<BytePort> port, const PortEntry &entry,
                                        int baud)
{
    const QString folder = WireTraceFolder();
    QDir().mkpath(folder);
    // The quoted parts of the format are literal. The time is written with dashes because Windows
    // allows no colon in file names: 14:07:09 ends the name with "14-07-09.txt".
    const QString path =
        folder + QDateTime::currentDateTime().toString(u"'/обмен 'yyyy-MM-dd HH-mm-ss'.txt'"_s);
    const QString shown = entry.device.isEmpty() ? entry.text : entry.device;
    auto tracing =
        std::make_unique<TracingPort>(std::move(port), path, u"%1 %2 8N1"_s.arg(shown).arg(baud));
    // Checked before the port is handed out; the throw also destroys the wrapper and the port
    // moved into it.
    if (!tracing->traceError().isEmpty())
        throw ActionError(tracing->traceError());
    return tracing;
}

void MainWindow::portChosen(int index)
{
    const PortEntry entry = m_ports.value(index);
    if (entry.kind != PortEntry::Kind::Network || !entry.device.isEmpty()) {
        m_chosenPort = index;
        return;
    }
    NetworkPortDialog dialog(this);
    const QStringList recent = WindowMemory::networkPorts();
    if (!recent.isEmpty()) {
        if (const std::optional<NetworkAddress> last = NetworkAddress::parse(recent.first()))
            dialog.setAddress(*last);
    }
    const std::optional<NetworkAddress> address =
        dialog.exec() == QDialog::Accepted ? dialog.address() : std::nullopt;
    if (!address) {
        // Puts the box back on the last real port. This does not emit activated, so the dialog
        // does not open again.
        PortNumber->setCurrentIndex(m_chosenPort);
        return;
    }
    WindowMemory::addNetworkPort(address->text());
    refreshPorts();
    // The refresh may shift entries, so the new one is found by its address and not by the old
    // index.
    for (int i = 0; i < m_ports.size(); ++i) {
        if (m_ports.at(i).kind == PortEntry::Kind::Network &&
            m_ports.at(i).device == address->text()) {
            PortNumber->setCurrentIndex(i);
            m_chosenPort = i;
            break;
        }
    }
}

#pragma once

#include "sim/PanelLine.h"

#include <QString>

#include <atomic>
#include <memory>

class QTcpServer;

// The panel's end of a line behind a TCP listener, as a serial server would present it: raw, or
// Telnet with the COM port option (RFC 2217), which it accepts and confirms. For the Windows
// build's tests under Wine, which have no pseudo-terminal.
class NetworkPanel {
public:
    ~NetworkPanel();
    // Listens on host:port (port 0: one the system picks). nullptr and *error on failure.
    static std::unique_ptr<NetworkPanel> listen(const QString &host, quint16 port, bool rfc2217,
                                                QString *error);
    // "127.0.0.1:7411"
    QString address() const;

    // Serves one connection as PtyPanel::serve serves one opening of the line.
    bool serve(PanelLine &line, const std::atomic<bool> *stop = nullptr, int connectTimeoutMs = -1);

private:
    NetworkPanel() = default;
    std::unique_ptr<QTcpServer> m_server;
    bool m_rfc2217 = false;
};

#pragma once

#include "link/WireTrace.h"
#include "sim/PanelLine.h"

#include <QList>

// The panel's side of a recorded wire trace played back with its timing: each burst the panel
// sent goes on the line at its time since the program opened the port, whatever the program
// sends; with the line's speed, its bytes one every 10 bits from there, as the panel sent them
// (the trace keeps one time for a burst). A trace of a failing download so fails here the same
// way.
class TracePlayer : public PanelLine {
public:
    // baud 0: each burst at once.
    explicit TracePlayer(const QList<WireTrace::Burst> &bursts, int baud = 0);

    void receive(quint8, qint64) override {}
    std::optional<quint8> transmit(qint64 nowUs) override;
    std::optional<qint64> nextTransmitAt(qint64 nowUs) const override;
    bool finished() const override { return m_burst >= m_bursts.size(); }
    bool served() const override { return finished(); }

private:
    QList<WireTrace::Burst> m_bursts; // the panel's only
    qsizetype m_burst = 0;
    qsizetype m_pos = 0;
    qint64 m_byteUs = 0;
    qint64 m_lineFree = 0; // when the next byte may go
    qint64 dueUs() const;
};

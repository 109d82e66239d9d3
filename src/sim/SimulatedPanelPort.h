#pragma once

#include "link/BytePort.h"
#include "sim/PanelSimulator.h"

#include <QElapsedTimer>

// A BytePort wired to a PanelSimulator in the same process: the built-in simulated panel of the
// window's port list and of "download --port sim". Time is virtual: a read that finds the line
// silent moves the clock on by the read time-out, so a whole transfer takes no real time unless
// the simulator paces its bytes, in which case the port keeps the virtual clock in step with the
// real one (a transfer then lasts as long as on the wire).
class SimulatedPanelPort : public BytePort {
public:
    SimulatedPanelPort(const QByteArray &rawLog, const PanelSimulator::Options &options,
                       int readTimeoutMs = 110);

    QString open() override;
    void purge() override;
    std::optional<quint8> readByte() override;
    void writeByte(quint8 byte) override;
    void close() override;

    const PanelSimulator &simulator() const { return m_simulator; }
    bool isClosed() const { return m_closed; }
    // The virtual clock.
    qint64 nowUs() const { return m_nowUs; }

private:
    void keepPace();

    PanelSimulator m_simulator;
    const qint64 m_readTimeoutUs;
    const bool m_realTime;
    qint64 m_nowUs = 0;
    QElapsedTimer m_clock;
    bool m_closed = false;
};

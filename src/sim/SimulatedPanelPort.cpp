/*
 * Turns waiting for the line into jumps of a virtual clock, m_nowUs: a read moves it to the
 * simulator's next byte or to the end of the time-out, and a written byte is stamped with the time
 * reached so far. open restarts the virtual and the real clock together, because keepPace compares
 * them.
 */
#include "sim/SimulatedPanelPort.h"

#include <QThread>

SimulatedPanelPort::SimulatedPanelPort(const QByteArray &rawLog,
                                       const PanelSimulator::Options &options, int readTimeoutMs)
    : m_simulator(rawLog, options), m_readTimeoutUs(qint64(readTimeoutMs) * 1000),
      m_realTime(options.pace)
{
    m_clock.start();
}

QString SimulatedPanelPort::open()
{
    m_clock.restart();
    m_nowUs = 0;
    m_closed = false;
    return QString();
}

void SimulatedPanelPort::purge()
{
    m_simulator.dropPending();
}

std::optional<quint8> SimulatedPanelPort::readByte()
{
    if (m_closed)
        return std::nullopt;
    const qint64 deadline = m_nowUs + m_readTimeoutUs;
    // A step that brings no byte (the panel giving up at its deadline) is followed by at most
    // one more; the bound only guards against a loop.
    for (int step = 0; step < 4; ++step) {
        const std::optional<qint64> at = m_simulator.nextTransmitAt(m_nowUs);
        // The next byte lies beyond this read: with the default time-out, more than 110,000 us
        // ahead.
        if (!at || *at > deadline)
            break;
        m_nowUs = *at;
        if (const std::optional<quint8> byte = m_simulator.transmit(m_nowUs)) {
            keepPace();
            return byte;
        }
    }
    // A silent read uses up its whole time-out, which lets the simulator's own deadlines come.
    m_nowUs = deadline;
    keepPace();
    return std::nullopt;
}

void SimulatedPanelPort::writeByte(quint8 byte)
{
    if (!m_closed)
        m_simulator.receive(byte, m_nowUs);
}

void SimulatedPanelPort::close()
{
    m_closed = true;
}

void SimulatedPanelPort::keepPace()
{
    if (!m_realTime)
        return;
    // Only the lead over real time is slept off; when real time is ahead, bytes follow without
    // delay until the clocks meet.
    const qint64 aheadUs = m_nowUs - m_clock.nsecsElapsed() / 1000;
    if (aheadUs > 0)
        QThread::usleep(static_cast<unsigned long>(aheadUs));
}

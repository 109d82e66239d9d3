/*
 * Replays recorded bursts byte by byte, with m_burst and m_pos marking the next byte and dueUs its
 * time.
 */
#include "sim/TracePlayer.h"

#include <algorithm>

// Ten bits a byte: 4800 baud gives 10,000,000 / 4800 = 2083 us. Empty bursts are left out because
// transmit reads a byte without checking for one.
TracePlayer::TracePlayer(const QList<WireTrace::Burst> &bursts, int baud)
    : m_byteUs(baud > 0 ? 10'000'000 / baud : 0)
{
    for (const WireTrace::Burst &burst : bursts) {
        if (burst.fromPanel && !burst.bytes.isEmpty())
            m_bursts.append(burst);
    }
}

qint64 TracePlayer::dueUs() const
{
    return std::max(m_bursts.at(m_burst).ms * 1000, m_lineFree);
}

std::optional<quint8> TracePlayer::transmit(qint64 nowUs)
{
    if (finished() || nowUs < dueUs())
        return std::nullopt;
    const qint64 due = dueUs();
    const QByteArray &bytes = m_bursts.at(m_burst).bytes;
    const auto byte = static_cast<quint8>(bytes.at(m_pos));
    if (++m_pos >= bytes.size()) {
        ++m_burst;
        m_pos = 0;
    }
    // Counted from the due time, not nowUs, so late calls do not stretch the playback.
    m_lineFree = due + m_byteUs;
    return byte;
}

std::optional<qint64> TracePlayer::nextTransmitAt(qint64 nowUs) const
{
    if (finished())
        return std::nullopt;
    return std::max(nowUs, dueUs());
}

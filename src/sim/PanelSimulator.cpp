/*
 * Plays the sending side of the transfer as a state machine on the caller's clock. The constructor
 * cuts the raw log into ready frames; transmit and receive both call advance first, which makes
 * the moves that depend on time alone, and then give or take one byte. A frame goes out in Sending
 * and waits in AwaitAck, where a missed deadline repeats it or gives up, and a good
 * acknowledgement leads through Gap to the next frame. m_until is the deadline of the waiting
 * phases, m_lineFree the earliest moment for the next paced byte.
 */
#include "sim/PanelSimulator.h"

#include "decode/RawLog.h"
#include "link/WireFormat.h"

#include <algorithm>
#include <cstring>

PanelSimulator::PanelSimulator(const QByteArray &rawLog, const Options &options)
    : m_options(options)
{
    const auto byteAt = [&rawLog](qsizetype i) {
        return i < rawLog.size() ? static_cast<quint8>(rawLog.at(i)) : quint8(0);
    };
    // The panel sends what its header announces, even past the ring (bytes beyond the raw log
    // go as zeros).
    const int events = byteAt(0) * 256 + byteAt(1);
    const int frames = Frame::countFor(events);
    m_frames.reserve(frames);
    for (int k = 0; k < frames; ++k) {
        const qsizetype from = qsizetype(k) * RawLog::PayloadSize;
        const QByteArray payload =
            from < rawLog.size() ? rawLog.mid(from, RawLog::PayloadSize) : QByteArray();
        m_frames.append(buildFrame(payload));
    }
    m_until = m_options.leadInUs;
}

QByteArray PanelSimulator::buildFrame(QByteArrayView payload)
{
    // Zero-filled first, so a payload shorter than PayloadSize leaves zeros behind it. The CRC
    // comes last because it covers everything before it, Sync and Start included.
    QByteArray frame(Frame::Size, '\0');
    frame[0] = static_cast<char>(Frame::Sync);
    frame[1] = static_cast<char>(Frame::Start);
    std::memcpy(frame.data() + Frame::PayloadOffset, payload.data(),
                static_cast<size_t>(std::min<qsizetype>(payload.size(), RawLog::PayloadSize)));
    const auto *bytes = reinterpret_cast<const quint8 *>(frame.constData());
    frame[Frame::CrcOffset] = static_cast<char>(Frame::crc8(bytes, 0, Frame::CrcOffset - 1));
    return frame;
}

qint64 PanelSimulator::byteTimeUs() const
{
    // Ten bit times per byte, in whole microseconds: 9600 baud gives 1041. With 0 all the bytes of
    // a frame are due at once.
    return m_options.pace && m_options.baud > 0 ? 10'000'000 / m_options.baud : 0;
}

void PanelSimulator::startSending(qint64 nowUs)
{
    if (m_frame >= m_frames.size()) {
        m_phase = Phase::Done;
        return;
    }
    m_sending = m_frames.at(m_frame);
    // The damage is done to the copy in m_sending, so m_frames stays intact and a repeat can go
    // out good. XOR with a nonzero value is sure to change the CRC byte.
    if ((m_attempt == 0 || m_options.corruptAlways) && m_frame == m_options.corruptFrame)
        m_sending[Frame::CrcOffset] = static_cast<char>(m_sending.at(Frame::CrcOffset) ^ 0x5A);
    // The clamp leaves at least one byte, which transmit needs to read, and always drops at least
    // one.
    if (m_attempt == 0 && m_frame == m_options.cutFrame)
        m_sending.truncate(std::clamp(m_options.cutAfter, 1, Frame::Size - 1));
    ++m_attempt;
    ++m_sends;
    m_pos = 0;
    m_ack.clear();
    // After an idle spell the line time is brought up to now; otherwise the missed slots would be
    // made up in a burst.
    m_lineFree = std::max(m_lineFree, nowUs);
    m_phase = Phase::Sending;
}

void PanelSimulator::sendNoise(const QByteArray &noise, qint64 nowUs)
{
    if (noise.isEmpty()) {
        startSending(nowUs);
        return;
    }
    m_noise = noise;
    m_pos = 0;
    m_lineFree = std::max(m_lineFree, nowUs);
    m_phase = Phase::Noise;
}

void PanelSimulator::advance(qint64 nowUs)
{
    switch (m_phase) {
    case Phase::LeadIn:
        if (nowUs >= m_until)
            sendNoise(m_options.noise, nowUs);
        break;
    case Phase::AwaitAck:
        if (nowUs >= m_until) {
            // m_attempt already counts the send that timed out, so maxSends = 3 means three sends
            // in all.
            if (m_attempt >= m_options.maxSends)
                m_phase = Phase::GaveUp;
            else
                startSending(nowUs);
        }
        break;
    case Phase::Gap:
        if (nowUs >= m_until)
            sendNoise(m_options.noiseBetween, nowUs);
        break;
    default:
        break;
    }
}

std::optional<quint8> PanelSimulator::transmit(qint64 nowUs)
{
    advance(nowUs);
    // Echoed bytes go ahead of the panel's own, in any phase, and take no slot on the paced line.
    if (!m_echo.empty()) {
        const quint8 byte = m_echo.front();
        m_echo.pop_front();
        return byte;
    }
    if (m_phase != Phase::Noise && m_phase != Phase::Sending)
        return std::nullopt;
    if (nowUs < m_lineFree)
        return std::nullopt;
    // Each byte's slot follows the previous one's, so a late poll sends what is due at once and
    // the line keeps its speed; no byte ever goes before its slot.
    m_lineFree += byteTimeUs();
    // The last noise byte starts the frame at once, but m_lineFree is already past that byte's
    // slot, so the frame's first byte still waits its turn.
    if (m_phase == Phase::Noise) {
        const auto byte = static_cast<quint8>(m_noise.at(m_pos++));
        if (m_pos >= m_noise.size())
            startSending(nowUs);
        return byte;
    }
    const auto byte = static_cast<quint8>(m_sending.at(m_pos++));
    if (m_pos >= m_sending.size()) {
        m_phase = Phase::AwaitAck;
        // Counted from the end of the last byte's slot, not from the poll that fetched it, so a
        // late poll does not lengthen the wait.
        m_until = m_lineFree + m_options.ackTimeoutUs;
    }
    return byte;
}

std::optional<qint64> PanelSimulator::nextTransmitAt(qint64 nowUs) const
{
    if (!m_echo.empty())
        return nowUs;
    switch (m_phase) {
    case Phase::LeadIn:
    case Phase::AwaitAck:
    case Phase::Gap:
        return std::max(nowUs, m_until);
    case Phase::Noise:
    case Phase::Sending:
        return std::max(nowUs, m_lineFree);
    default:
        return std::nullopt;
    }
}

void PanelSimulator::receive(quint8 byte, qint64 nowUs)
{
    advance(nowUs);
    if (m_options.echo)
        m_echo.push_back(byte);
    if (m_phase != Phase::AwaitAck)
        return; // the panel does not listen while it sends
    m_ack.append(static_cast<char>(byte));
    // Judged only when AckSize bytes are in; startSending drops an incomplete one, so each send
    // collects afresh.
    if (m_ack.size() == Frame::AckSize)
        checkAcknowledgement(nowUs);
}

void PanelSimulator::checkAcknowledgement(qint64 nowUs)
{
    const std::array<quint8, Frame::AckSize> expected = Frame::acknowledgement(m_frame);
    const bool good = std::equal(expected.begin(), expected.end(), m_ack.cbegin(),
                                 [](quint8 a, char b) { return a == static_cast<quint8>(b); });
    m_ack.clear();
    if (!good) {
        // Not for this frame: the panel keeps waiting and sends the frame again at its deadline.
        ++m_badAcks;
        return;
    }
    // silentAfter is compared with the index, from 0, of the frame just acknowledged; after the
    // last frame Done wins over Silent.
    const int acknowledged = m_frame++;
    m_attempt = 0;
    if (m_frame >= m_frames.size())
        m_phase = Phase::Done;
    else if (acknowledged == m_options.silentAfter)
        m_phase = Phase::Silent;
    else {
        m_phase = Phase::Gap;
        m_until = nowUs + m_options.frameGapUs;
    }
}

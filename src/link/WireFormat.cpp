/*
 * Computes the frame count, the acknowledgement and the checksum, the last from a table built
 * once, on first use.
 */
#include "link/WireFormat.h"

namespace {

std::array<quint8, 256> makeCrc8Table()
{
    std::array<quint8, 256> table{};
    for (int i = 0; i < 256; ++i) {
        auto crc = static_cast<quint8>(i);
        // Eight shifts, lowest bit first, work one byte through the polynomial: entry 1 becomes
        // 0x5E, entry 0 stays 0.
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<quint8>((crc & 1) ? (crc >> 1) ^ 0x8C : crc >> 1);
        table[static_cast<size_t>(i)] = crc;
    }
    return table;
}

} // namespace

std::array<quint8, Frame::AckSize> Frame::acknowledgement(int k)
{
    std::array<quint8, AckSize> ack{0xAA, 0xFD, 0x0F, static_cast<quint8>(k & 0xFF), 0x00, 0};
    ack[5] = crc8(ack.data(), 0, 4);
    return ack;
}

int Frame::countFor(int events)
{
    // 10 events give 2 frames, 11 give 3, and 0 still gives 1, the header frame.
    return events % 10 == 0 ? events / 10 + 1 : events / 10 + 2;
}

const std::array<quint8, 256> &Frame::crc8Table()
{
    static const std::array<quint8, 256> table = makeCrc8Table();
    return table;
}

quint8 Frame::crc8(const quint8 *buffer, int first, int last)
{
    const std::array<quint8, 256> &table = crc8Table();
    quint8 crc = 0;
    for (int i = first; i <= last; ++i)
        crc = table[crc ^ buffer[i]];
    return crc;
}

/*
 * Packs a PanelRecord into its 12 bytes, with the code deciding whether bytes 8 and 9 carry an
 * accepted slot or the zone mask, category and unit index.
 */
#include "sim/PanelRecord.h"

namespace {

quint8 bcd(int value)
{
    // Holds for 0..99: 37 becomes 3 << 4 | 7 = 0x37.
    return static_cast<quint8>((value / 10) << 4 | value % 10);
}

} // namespace

std::array<quint8, 12> EncodeRecord(const PanelRecord &record)
{
    const QDate date = record.stamp.date();
    const QTime time = record.stamp.time();
    std::array<quint8, 12> bytes{};
    bytes[0] = record.code;
    bytes[1] = record.source;
    bytes[2] = bcd(time.second());
    bytes[3] = bcd(time.minute());
    bytes[4] = bcd(time.hour());
    bytes[5] = bcd(date.day());
    bytes[6] = bcd(date.month());
    bytes[7] = static_cast<quint8>(date.year() % 100);
    if (record.code == 18) {
        const int slot = record.acceptedSlot < 0 ? 0 : record.acceptedSlot;
        // Low byte first: slot 300 is stored as 0x2C, 0x01.
        bytes[8] = static_cast<quint8>(slot & 0xFF);
        bytes[9] = static_cast<quint8>(slot >> 8);
    } else {
        bytes[8] = record.zoneMask;
        bytes[9] = static_cast<quint8>((record.category & 0x0F) << 4 | (record.unitIndex & 0x0F));
    }
    bytes[10] = static_cast<quint8>(record.objectNumber & 0xFF);
    // Only 12 bits of the object number are kept.
    bytes[11] = static_cast<quint8>((record.objectNumber >> 8) & 0x0F);
    return bytes;
}

#pragma once

#include <QByteArray>

// The panel's log as a reception assembles it: the header payload (event count, newest slot)
// followed by the ring of 12-byte event records.
namespace RawLog {
constexpr int Size = 17000;
constexpr int PayloadSize = 120;
constexpr int RecordSize = 12;
constexpr int MaxEvents = 1400;
constexpr int MaxPayloads = 1 + MaxEvents / 10; // header and 140 event frames

inline QByteArray zeroed()
{
    return QByteArray(Size, '\0');
}
} // namespace RawLog

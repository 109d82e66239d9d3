#pragma once

#include <QtGlobal>

#include <array>

// The transfer frame, the acknowledgement and the CRC-8 as they go over the line: what the
// reception and the simulated panel must agree on, byte for byte.
namespace Frame {
constexpr int Size = 133;
constexpr quint8 Sync = 0x55;  // "U"
constexpr quint8 Start = 0x7E; // "~"
constexpr int PayloadOffset = 4;
constexpr int CrcOffset = 132;
constexpr int AckSize = 6;
// Reads the reception may spend before the first complete frame, and after each one.
constexpr int FirstBudget = 800;
constexpr int NextBudget = 500;

// The acknowledgement of frame k: AA FD 0F k 00 crc.
std::array<quint8, AckSize> acknowledgement(int k);
// F: the header frame and one event frame for every ten events or part of ten.
int countFor(int events);

// Dallas/Maxim CRC-8 (reflected polynomial 0x8C) of buffer[first..last], both included.
quint8 crc8(const quint8 *buffer, int first, int last);
const std::array<quint8, 256> &crc8Table();
} // namespace Frame

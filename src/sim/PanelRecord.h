#pragma once

#include <QDateTime>
#include <QtGlobal>

#include <array>

// One event record as the panel stores it, before encoding: the inverse of the 12-byte record
// layout the decoder reads.
struct PanelRecord {
    quint8 code = 0;     // 0..20
    quint8 source = 0;   // 0 the panel, 1 an РПУ, 2.. an РПД; code 18: the accepting code
    QDateTime stamp;     // seconds, minutes, hours, day, month in BCD; the year as 0..99
    quint8 zoneMask = 0; // zone bits; category 0: low byte of the ОБЪЕКТ number
    quint8 category = 0; // 0..15
    quint8 unitIndex = 0;
    quint16 objectNumber = 0; // 0..4095
    int acceptedSlot = -1;    // code 18: the slot (from 0) of the accepted event
};

std::array<quint8, 12> EncodeRecord(const PanelRecord &record);

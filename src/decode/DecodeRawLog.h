#pragma once

#include "decode/RawLog.h"

#include <QByteArrayView>
#include <QString>

class EventTable;

// What the window shows after decoding: first the message (if any), then the status text.
struct DecodeOutcome {
    bool complete = true; // false: an invalid record stopped decoding
    QString message;      // empty: no message box
    QString status;       // empty: the status line is left as it is
};

// Turns a raw log into rows 1..N of the event table, oldest first. A raw log shorter than
// RawLog::Size reads as if the missing bytes were zero. receivedRecords is the number of event
// records that actually arrived (a reception that ended early); only those are decoded.
DecodeOutcome DecodeRawLog(EventTable &table, QByteArrayView raw,
                           int receivedRecords = RawLog::MaxEvents);

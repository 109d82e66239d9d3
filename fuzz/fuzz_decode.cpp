// The raw log decoder over any buffer: a full reception, and one cut short after the number of
// records that the two bytes after the raw log give (any 16-bit value, negative ones too).

#include "FuzzSupport.h"

#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "decode/DecodeRawLog.h"

#include <algorithm>

namespace {

void decodeAndCheck(QByteArrayView raw, int received)
{
    EventTable table;
    const DecodeOutcome outcome = DecodeRawLog(table, raw, received);

    const auto byteAt = [&raw](qsizetype i) {
        return i < raw.size() ? static_cast<unsigned char>(raw[i]) : 0;
    };
    const int announced = std::min(byteAt(0) * 256 + byteAt(1), RawLog::MaxEvents);
    const int rows = std::clamp(received, 0, announced);
    Fuzz::check(table.rowCount() == rows + 1, "one row per decoded record");
    Fuzz::check(outcome.complete == outcome.message.isEmpty(), "a message only for a bad record");

    static const QByteArray accepted = Cp1251::encode(u"Принял по коду");
    for (int r = 1; r < table.rowCount(); ++r) {
        const QByteArrayView line = table.eventLine(r);
        Fuzz::check(Fuzz::stars(line) == EventTable::FieldCount && line.endsWith('*'),
                    "an event line of six cells");
        // A date cell is dd.mm.yy (a field of 100 or more takes three digits).
        const QByteArrayView date = table.field(1, r);
        Fuzz::check(date.size() >= 8 && date.size() <= 11, "a date cell");
        if (outcome.complete && table.field(3, r) == accepted) {
            const QByteArrayView number = table.field(6, r);
            Fuzz::check(!number.isEmpty() &&
                            std::all_of(number.begin(), number.end(),
                                        [](char c) { return c >= '0' && c <= '9'; }),
                        "an accepted event's number");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input = Fuzz::bytes(data, size);
    const QByteArrayView raw = input.first(std::min<qsizetype>(input.size(), RawLog::Size));
    decodeAndCheck(raw, RawLog::MaxEvents);
    if (input.size() >= RawLog::Size + 2) {
        const auto received =
            static_cast<qint16>(static_cast<unsigned char>(input[RawLog::Size]) |
                                static_cast<unsigned char>(input[RawLog::Size + 1]) << 8);
        decodeAndCheck(raw, received);
    }
    return 0;
}

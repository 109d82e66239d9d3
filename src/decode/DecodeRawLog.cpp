#include "decode/DecodeRawLog.h"

#include "common/EventTable.h"
#include "common/EventVocabulary.h"
#include "decode/Stamp.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <vector>

namespace {

namespace V = EventVocabulary;

constexpr int HeaderSize = RawLog::PayloadSize;
constexpr unsigned FirstZoneCode = V::FirstZoneCode;
constexpr unsigned LastZoneCode = V::LastZoneCode;
constexpr unsigned AutoArmingCode = V::AutoArmingCode;
constexpr unsigned AcceptedCode = V::AcceptedCode;
constexpr unsigned CodeCount = V::CodeCount;

// The vocabulary's texts, encoded once.
struct Texts {
    std::array<QByteArray, CodeCount> event;
    std::array<QByteArray, V::CategoryCount> category;
    QByteArray panel = V::bytes(V::Panel);
    QByteArray rpu = V::bytes(V::Rpu);
    QByteArray rpd = V::bytes(V::Rpd);
    QByteArray rpdZones = V::bytes(V::RpdZones);
    QByteArray autoArming = V::bytes(V::AutoArming);
    QByteArray panicButton = V::bytes(V::PanicButton);
    QByteArray eventNumber = V::bytes(V::EventNumber);
    QByteArray system = V::bytes(V::System);
    QByteArray object = V::bytes(V::Object);
    QByteArray objectAutoArming = V::bytes(V::ObjectAutoArming);
    QByteArray objectNumbered = V::bytes(V::ObjectNumbered);

    Texts()
    {
        for (size_t code = 0; code < event.size(); ++code)
            event[code] = V::bytes(V::Codes[code]);
        for (size_t c = 0; c < category.size(); ++c)
            category[c] = V::bytes(V::Categories[c]);
    }
};

const Texts &texts()
{
    static const Texts t;
    return t;
}

// Bytes past the end of the buffer read as zero.
unsigned byteAt(QByteArrayView raw, qsizetype i)
{
    return i < raw.size() ? static_cast<unsigned char>(raw[i]) : 0u;
}

// Nibbles above 9 are taken as they come: 0x1F reads as 25, 0xA5 as 105.
unsigned bcd(unsigned b)
{
    return (b >> 4) * 10 + (b & 0x0F);
}

struct Record {
    unsigned code = 0;
    unsigned source = 0;
    unsigned second = 0, minute = 0, hour = 0, day = 0, month = 0, year = 0;
    unsigned zoneMask = 0; // byte 8
    unsigned byte9 = 0;
    unsigned objectNumber = 0;

    unsigned category() const { return byte9 >> 4; }
    unsigned unitIndex() const { return byte9 & 0x0F; }
    unsigned rpuNumber() const { return unitIndex() + 1; }
    unsigned rpdNumber() const { return 24 * unitIndex() + source - 1; }
    unsigned objectId() const { return unitIndex() * 256 + zoneMask; }
    // Code 18: the 0-based slot of the accepted event.
    int acceptedSlot() const { return static_cast<int>(byte9 * 256 + zoneMask); }
};

Record readRecord(QByteArrayView raw, int slot)
{
    const qsizetype at = HeaderSize + qsizetype(slot) * RawLog::RecordSize;
    Record r;
    r.code = byteAt(raw, at);
    r.source = byteAt(raw, at + 1);
    r.second = bcd(byteAt(raw, at + 2));
    r.minute = bcd(byteAt(raw, at + 3));
    r.hour = bcd(byteAt(raw, at + 4));
    r.day = bcd(byteAt(raw, at + 5));
    r.month = bcd(byteAt(raw, at + 6));
    r.year = byteAt(raw, at + 7); // a plain number, not BCD
    r.zoneMask = byteAt(raw, at + 8);
    r.byte9 = byteAt(raw, at + 9);
    r.objectNumber = (byteAt(raw, at + 11) & 0x0F) * 256 + byteAt(raw, at + 10);
    return r;
}

void appendPadded(QByteArray &out, unsigned value)
{
    if (value < 10)
        out.append('0');
    out.append(QByteArray::number(value));
}

// "dd.mm.yy*hh:mm:ss*": the first two cells of the row.
QByteArray dateAndTime(const Record &r)
{
    QByteArray out;
    out.reserve(24);
    appendPadded(out, r.day);
    out.append('.');
    appendPadded(out, r.month);
    out.append('.');
    appendPadded(out, r.year);
    out.append('*');
    appendPadded(out, r.hour);
    out.append(':');
    appendPadded(out, r.minute);
    out.append(':');
    appendPadded(out, r.second);
    out.append('*');
    return out;
}

// Columns 3..6 of one row.
struct Cells {
    QByteArray event, area, detail, source;
};

// Fills the cells of a valid record in three passes, a later pass overwriting an earlier one;
// false for an invalid event code.
bool decodeCells(const Record &r, Cells &c)
{
    const Texts &t = texts();
    if (r.code >= CodeCount)
        return false;

    // By event code.
    if (r.code >= 1 && r.code <= 17) {
        c.detail = t.event[r.code];
        if (r.source == 0) {
            c.source = t.panel;
        } else if (r.source == 1) {
            c.source = t.rpu + QByteArray::number(r.rpuNumber());
        } else if (r.objectNumber == 0 || r.code <= 10) {
            c.source = t.rpd + QByteArray::number(r.rpdNumber());
            if (r.objectNumber == 0 && r.code >= FirstZoneCode) {
                if (r.code == AutoArmingCode)
                    c.area.append(t.autoArming);
                c.detail = t.rpd + QByteArray::number(r.rpdNumber()) + t.rpdZones;
                c.source.clear();
            }
        }
    } else if (r.code == 0) {
        c.event = t.event[0];
        c.area = t.panel;
    } else if (r.code == AcceptedCode) {
        c.event = t.event[AcceptedCode];
        c.area = QByteArray::number(r.source);
        c.detail = t.eventNumber;
        c.source = QByteArray::number(r.acceptedSlot() + 1);
    } else { // 19, 20
        c.area = t.event[r.code];
    }

    // Zones.
    if (r.code >= FirstZoneCode && r.code <= LastZoneCode) {
        if (r.zoneMask == 0)
            c.source = t.panicButton;
        else
            c.source.append(V::ZonePattern(r.zoneMask));
    }

    // Category.
    if (r.code == 0 || r.code == AcceptedCode)
        return true;
    const unsigned category = r.category();
    if (category == 0) {
        c.event = t.objectNumbered + QByteArray::number(r.objectId());
    } else if (category <= 3) {
        c.event = t.category[category];
        c.area = t.system;
    } else {
        // Categories 11..15 have no text of their own: column 3 stays as the code left it.
        if (category <= 10)
            c.event = t.category[category];
        c.area = r.code == AutoArmingCode && r.objectNumber == 0 ? t.objectAutoArming : t.object;
        if (r.objectNumber != 0)
            c.area.append(QByteArray::number(r.objectNumber));
    }
    return true;
}

QByteArray eventLine(const QByteArray &dateTime, const Cells &c)
{
    QByteArray line;
    line.reserve(dateTime.size() + c.event.size() + c.area.size() + c.detail.size() +
                 c.source.size() + 4);
    line.append(dateTime);
    for (const QByteArray *cell : {&c.event, &c.area, &c.detail, &c.source}) {
        line.append(*cell);
        line.append('*');
    }
    return line;
}

// The slot shown in each row once the ring is turned so that the oldest event comes first.
std::vector<int> ringOrder(int decoded, int eventCount, int oldestSlot)
{
    // A reception that ended early has only the first slots: they are in time order unless the
    // newest event lies among them.
    int first = 0;
    if (decoded == eventCount)
        first = oldestSlot % eventCount;
    else if (oldestSlot < decoded)
        first = oldestSlot;
    std::vector<int> order(static_cast<size_t>(decoded));
    for (int r = 0; r < decoded; ++r)
        order[static_cast<size_t>(r)] = (first + r) % decoded;
    return order;
}

// How many leading rows are not earlier than the last row. Only rows above the last are examined,
// and a row without a readable stamp (a corrupt three-digit value) ends the examination.
int wrapCount(const std::vector<int> &order, const std::vector<QByteArray> &dateTimes)
{
    const auto last = ParseStamp(dateTimes[static_cast<size_t>(order.back())]);
    if (!last)
        return 0;
    int taken = 0;
    for (size_t r = 0; r + 1 < order.size(); ++r) {
        const auto stamp = ParseStamp(dateTimes[static_cast<size_t>(order[r])]);
        if (!stamp || !StampNotAfter(*last, *stamp))
            break;
        ++taken;
    }
    return taken;
}

void writeRows(EventTable &table, const std::vector<QByteArray> &lines)
{
    qsizetype bytes = 0;
    for (const QByteArray &line : lines)
        bytes += line.size();
    table.reserve(static_cast<int>(lines.size()) + 1, bytes);
    for (const QByteArray &line : lines)
        table.appendEventLine(line);
}

} // namespace

DecodeOutcome DecodeRawLog(EventTable &table, QByteArrayView raw, int receivedRecords)
{
    DecodeOutcome outcome;
    const int eventCount =
        std::min(static_cast<int>(byteAt(raw, 0) * 256 + byteAt(raw, 1)), RawLog::MaxEvents);
    const int oldestSlot = static_cast<int>(byteAt(raw, 2) + byteAt(raw, 3) * 256) + 1;
    const int decoded = std::clamp(receivedRecords, 0, eventCount);

    table.setNumbering(QStringLiteral(" "));
    table.setRowCount(1);
    if (decoded == 0)
        return outcome;

    std::vector<Record> records(static_cast<size_t>(decoded));
    std::vector<QByteArray> dateTimes(static_cast<size_t>(decoded));
    for (int k = 0; k < decoded; ++k) {
        records[static_cast<size_t>(k)] = readRecord(raw, k);
        dateTimes[static_cast<size_t>(k)] = dateAndTime(records[static_cast<size_t>(k)]);
    }

    std::vector<Cells> cells(static_cast<size_t>(decoded));
    for (int k = 0; k < decoded; ++k) {
        if (decodeCells(records[static_cast<size_t>(k)], cells[static_cast<size_t>(k)]))
            continue;
        // Rows from the invalid record on keep only their date and time, in slot order.
        std::vector<QByteArray> lines(static_cast<size_t>(decoded));
        for (int s = 0; s < decoded; ++s)
            lines[static_cast<size_t>(s)] = eventLine(
                dateTimes[static_cast<size_t>(s)], s < k ? cells[static_cast<size_t>(s)] : Cells{});
        writeRows(table, lines);
        outcome.complete = false;
        // Worded here, not with the texts above: in the language shown now.
        outcome.message = QCoreApplication::translate(
            "DecodeRawLog",
            "Ошибка: журнал событий не будет отображен полностью, т.к. события имеют нестандартный "
            "вид. Во избежание такой ошибки необходима очистка журнала после смены ПО прибора!");
        outcome.status = QCoreApplication::translate(
            "DecodeRawLog", "Необходима очистка журнала после смены ПО прибора!");
        return outcome;
    }

    std::vector<int> order = ringOrder(decoded, eventCount, oldestSlot);
    const int moved = wrapCount(order, dateTimes);
    std::rotate(order.begin(), order.begin() + moved, order.end());

    // An accepted event's slot becomes the number of the row that now shows it. A slot that was
    // never decoded has no row and keeps the panel's number.
    std::vector<int> rowOfSlot(static_cast<size_t>(decoded));
    for (int r = 0; r < decoded; ++r)
        rowOfSlot[static_cast<size_t>(order[static_cast<size_t>(r)])] = r + 1;
    for (int k = 0; k < decoded; ++k) {
        const Record &r = records[static_cast<size_t>(k)];
        if (r.code != AcceptedCode || r.acceptedSlot() >= decoded)
            continue;
        cells[static_cast<size_t>(k)].source =
            QByteArray::number(rowOfSlot[static_cast<size_t>(r.acceptedSlot())]);
    }

    std::vector<QByteArray> lines(static_cast<size_t>(decoded));
    for (int r = 0; r < decoded; ++r) {
        const auto slot = static_cast<size_t>(order[static_cast<size_t>(r)]);
        lines[static_cast<size_t>(r)] = eventLine(dateTimes[slot], cells[slot]);
    }
    writeRows(table, lines);
    return outcome;
}

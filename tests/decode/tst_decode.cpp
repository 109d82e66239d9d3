/*
 * Checks how a raw log from the panel becomes rows of an EventTable, and how the stamps in those
 * rows are read and compared. The helpers build a raw buffer from Rec values: recordBytes() packs
 * one record, rawLog() adds the header, and the tests hand the result to DecodeRawLog() and read
 * the cells back. In the order tests the object number names the slot and the minute gives its
 * place in time, so column 4 shows which slot landed in which row. The later tests call the stamp
 * functions directly on text lines, without a buffer.
 */
#include "common/ActionError.h"
#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "decode/DecodeRawLog.h"
#include "decode/RawLog.h"
#include "decode/Stamp.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Decimal 0..159 as the panel's BCD byte (100 and more come out with a high nibble above 9).
constexpr quint8 bcd(int v)
{
    // 59 gives 0x59 and 100 gives 0xA0, which decodes to three digits. From 160 on the high part
    // no longer fits the byte and is cut off.
    return static_cast<quint8>((v / 10) << 4 | (v % 10));
}

// One event record by its fields; date and time bytes as the panel stores them.
struct Rec {
    quint8 code = 1;
    quint8 source = 0;
    quint8 second = 0;
    quint8 minute = 0;
    quint8 hour = bcd(10);
    quint8 day = bcd(5);
    quint8 month = bcd(3);
    quint8 year = 7; // binary
    // Bit 0 is zone 1, so 0x04 is zone 3. Some codes read a number here instead, with byte 9 as
    // its high part: 0x01 and 0x01 make object 257, and 0x2A makes accepted slot 42, shown as 43.
    quint8 zoneMask = 0;
    quint8 byte9 = 0; // category << 4 | unit index
    int objectNumber = 0;
    quint8 spare = 0; // the unused high nibble of byte 11
};

// The object number is split over bytes 10 and 11: 564 is 0x234 and becomes 0x34 and 0x02. A spare
// of 0xF turns the second into 0xF2, which the decoder must still read as 564.
QByteArray recordBytes(const Rec &r)
{
    QByteArray b(RawLog::RecordSize, '\0');
    const quint8 bytes[12] = {r.code,
                              r.source,
                              r.second,
                              r.minute,
                              r.hour,
                              r.day,
                              r.month,
                              r.year,
                              r.zoneMask,
                              r.byte9,
                              static_cast<quint8>(r.objectNumber & 0xFF),
                              static_cast<quint8>((r.objectNumber >> 8 & 0x0F) | r.spare << 4)};
    for (int i = 0; i < RawLog::RecordSize; ++i)
        b[i] = static_cast<char>(bytes[i]);
    return b;
}

// The header stores the count high byte first and the newest slot low byte first: 1400 gives 05
// 78, slot 899 gives 83 03. Slots without a record stay zero, and neither number is checked
// against the records, so tests can announce more events than they supply.
QByteArray rawLog(int count, int newestIndex, const QList<Rec> &records)
{
    QByteArray raw = RawLog::zeroed();
    raw[0] = static_cast<char>(count >> 8);
    raw[1] = static_cast<char>(count & 0xFF);
    raw[2] = static_cast<char>(newestIndex & 0xFF);
    raw[3] = static_cast<char>(newestIndex >> 8);
    for (int k = 0; k < records.size(); ++k)
        raw.replace(RawLog::PayloadSize + k * RawLog::RecordSize, RawLog::RecordSize,
                    recordBytes(records.at(k)));
    return raw;
}

// A record that names its slot (column 4 "объект<slot + 1>") at minute t of the day.
Rec slotRecord(int slot, int t)
{
    // t counts minutes from midnight; 1400, the highest needed for a full ring, is 23:20 and still
    // the same day. The number is slot + 1 because 0 would show no number at all.
    Rec r;
    r.byte9 = 0x70;
    r.objectNumber = slot + 1;
    r.hour = bcd(t / 60);
    r.minute = bcd(t % 60);
    return r;
}

QString slotArea(int slot)
{
    return u"объект"_s + QString::number(slot + 1);
}

// Slots from..to-1.
QList<int> slotRange(int from, int to)
{
    QList<int> out;
    for (int s = from; s < to; ++s)
        out.append(s);
    return out;
}

// A log whose slots are stamped so that the given row order is the time order; slots left out
// come earliest.
QList<Rec> stampedInOrder(int count, const QList<int> &order)
{
    QList<Rec> records;
    // Slots outside the order keep minute 0; the first in it gets minute 1. For {2, 3, 4, 0, 1}
    // slot 2 is stamped 00:01 and slot 0 gets 00:04.
    for (int s = 0; s < count; ++s)
        records.append(slotRecord(s, 0));
    for (int i = 0; i < order.size(); ++i)
        records[order.at(i)] = slotRecord(order.at(i), i + 1);
    return records;
}

QStringList rowCells(const EventTable &t, int row)
{
    QStringList cells;
    for (int c = 0; c < EventTable::ColumnCount; ++c)
        cells.append(t.cell(c, row));
    return cells;
}

void verifySlotOrder(const EventTable &t, const QList<int> &order)
{
    // QCOMPARE and QFAIL return from this helper only: the failure is recorded, but the calling
    // test goes on to its next statement.
    QCOMPARE(t.rowCount(), int(order.size()) + 1);
    for (int r = 1; r <= order.size(); ++r) {
        if (t.cell(4, r) != slotArea(order.at(r - 1)))
            QFAIL(qPrintable(
                u"row %1: %2, expected %3"_s.arg(r).arg(t.cell(4, r), slotArea(order.at(r - 1)))));
    }
}

const QString InvalidMessage =
    u"Ошибка: журнал событий не будет отображен полностью, т.к. события имеют нестандартный вид. "
    u"Во избежание такой ошибки необходима очистка журнала после смены ПО прибора!"_s;
const QString InvalidStatus = u"Необходима очистка журнала после смены ПО прибора!"_s;

} // namespace

class TestDecode : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordCells_data();
    void recordCells();
    void datesAndTimes_data();
    void datesAndTimes();
    void ringOrder_data();
    void ringOrder();
    void wrapCorrection_data();
    void wrapCorrection();
    void crossReferences_data();
    void crossReferences();
    void invalidCodeStopsDecoding();
    void emptyLog();
    void shortBufferReadsAsZero();
    void randomBuffersDecode();

    void parseStamp_data();
    void parseStamp();
    void compareStamps_data();
    void compareStamps();
    void unreadableStampsThrow();
    void isLogLine_data();
    void isLogLine();
};

// Only columns 3 to 6 are listed, since the first three are the same in each row. Texts are
// compared with their blanks: "Тревога " ends in one that belongs to it.
void TestDecode::recordCells_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("cells"); // columns 3..6

    auto row = [](const char *name, const Rec &r, const QStringList &cells) {
        QTest::newRow(name) << recordBytes(r) << cells;
    };
    // In the zone pattern a set bit writes its digit alone and a clear bit writes "- ", so 0x04
    // becomes "- - 3- - - - - ".
    row("panel zone alarm", {.code = 13, .source = 0, .zoneMask = 0x04, .byte9 = 0x70},
        {u"Тревога "_s, u"объект"_s, u"Тревога ШС:"_s, u"пульт- - 3- - - - - "_s});
    row("РПУ no link", {.code = 7, .source = 1, .byte9 = 0x12},
        {u"Неисправность"_s, u"система"_s, u"Нет связи:"_s, u"РПУ3"_s});
    // For code 19 with category 0 the object number comes from byte 8 and the low nibble of byte
    // 9, not from bytes 10 and 11: 0x0C gives 12.
    row("object excluded", {.code = 19, .zoneMask = 0x0C, .byte9 = 0x00},
        {u"ОБЪЕКТ 12"_s, u":ИСКЛЮЧЕН"_s, QString(), QString()});
    row("object back in service", {.code = 20, .zoneMask = 0x01, .byte9 = 0x01},
        {u"ОБЪЕКТ 257"_s, u":ВКЛ.ОБСЛ"_s, QString(), QString()});
    // The accepted slot lies outside this one-event log, so its number stays as the panel gave it.
    row("accepted by code", {.code = 18, .source = 5, .zoneMask = 0x2A, .byte9 = 0x00},
        {u"Принял по коду"_s, u"5"_s, u"Номер события"_s, u"43"_s});
    row("power on", {.code = 0, .byte9 = 0x70, .objectNumber = 9},
        {u"Включение питания:"_s, u"пульт"_s, QString(), QString()});
    row("РПД zone alarm",
        {.code = 13, .source = 2, .zoneMask = 0x01, .byte9 = 0x70, .objectNumber = 0},
        {u"Тревога "_s, u"объект"_s, u"РПД1  ШС:"_s, u"1- - - - - - - "_s});
    // One byte serves twice here: 0x01 is object 1 in column 3 and zone 1 in column 6.
    row("РПД auto-arming", {.code = 16, .source = 2, .zoneMask = 0x01, .byte9 = 0x00},
        {u"ОБЪЕКТ 1"_s, u":  автовзятие"_s, u"РПД1  ШС:"_s, u"1- - - - - - - "_s});
    row("РПД auto-arming of an object", {.code = 16, .source = 2, .zoneMask = 0x02, .byte9 = 0x90},
        {u"Взят "_s, u"объект:  автовзятие"_s, u"РПД1  ШС:"_s, u"- 2- - - - - - "_s});
    row("panel auto-arming of an object", {.code = 16, .zoneMask = 0x81, .byte9 = 0x90},
        {u"Взят "_s, u"объект:  автовзятие"_s, u"автовзятие ШС:"_s, u"пульт1- - - - - - 8"_s});
    row("panel auto-arming, category 0", {.code = 16, .zoneMask = 0xFF, .byte9 = 0x0F},
        {u"ОБЪЕКТ 4095"_s, QString(), u"автовзятие ШС:"_s, u"пульт12345678"_s});
    // The РПД numbers listed here fit 24 × unit index + source − 1: unit 2 with source 3 gives 48
    // + 2 = 50, unit 1 with source 2 gives 25.
    row("РПД 50", {.code = 1, .source = 3, .byte9 = 0x12},
        {u"Неисправность"_s, u"система"_s, u"Неиспр.питания:"_s, u"РПД50"_s});
    row("РПУ 16", {.code = 2, .source = 1, .byte9 = 0x3F},
        {u"Восстановление"_s, u"система"_s, u"Восст.питания:"_s, u"РПУ16"_s});
    row("code 17 from the panel", {.code = 17, .source = 0, .byte9 = 0xA0},
        {u"Снят "_s, u"объект"_s, QString(), u"пульт"_s});
    // A zone event with an empty mask has no zone to show; column 6 then says КТС, without the
    // name of the unit.
    row("КТС from an РПУ", {.code = 13, .source = 1, .zoneMask = 0, .byte9 = 0x72},
        {u"Тревога "_s, u"объект"_s, u"Тревога ШС:"_s, u"КТС"_s});
    row("КТС from an РПД", {.code = 14, .source = 2, .zoneMask = 0, .byte9 = 0x80},
        {u"ПОЖАР "_s, u"объект"_s, u"РПД1  ШС:"_s, u"КТС"_s});
    // A numbered object changes the РПД layout: column 5 keeps the code's own text and column 6
    // holds the pattern alone, where the unnumbered alarm above shows "РПД1  ШС:".
    row("РПД zone event of a numbered object",
        {.code = 13, .source = 2, .zoneMask = 0x80, .byte9 = 0x70, .objectNumber = 17},
        {u"Тревога "_s, u"объект17"_s, u"Тревога ШС:"_s, u"- - - - - - - 8"_s});
    row("РПД device event of a numbered object",
        {.code = 5, .source = 2, .byte9 = 0x61, .objectNumber = 300},
        {u"ВНИМАНИЕ "_s, u"объект300"_s, u"Блокировка РК:"_s, u"РПД25"_s});
    row("two-blank zone text", {.code = 15, .zoneMask = 0x02, .byte9 = 0x10},
        {u"Неисправность"_s, u"система"_s, u"  ШС:"_s, u"пульт- 2- - - - - - "_s});
    row("object number's spare bits ignored",
        {.code = 4, .byte9 = 0x50, .objectNumber = 564, .spare = 0xF},
        {u"Восстановление"_s, u"объект564"_s, u"Восст.вскрытия:"_s, u"пульт"_s});
    // Left open: codes 19 and 20 name their object like every other code.
    row("code 20 of a numbered object", {.code = 20, .byte9 = 0x80, .objectNumber = 5},
        {u"ПОЖАР "_s, u"объект5"_s, QString(), QString()});
    row("code 19, system category", {.code = 19, .byte9 = 0x20},
        {u"Тревога "_s, u"система"_s, QString(), QString()});
    // Left open: categories 11..15 have no text, column 3 stays empty.
    row("category 11", {.code = 3, .byte9 = 0xB0},
        {QString(), u"объект"_s, u"Вскрытие:"_s, u"пульт"_s});
    row("category 15, РПД auto-arming", {.code = 16, .source = 2, .zoneMask = 0x02, .byte9 = 0xF0},
        {QString(), u"объект:  автовзятие"_s, u"РПД1  ШС:"_s, u"- 2- - - - - - "_s});
}

void TestDecode::recordCells()
{
    QFETCH(QByteArray, record);
    QFETCH(QStringList, cells);
    // With one event and newest slot 0 neither rotation nor wrap correction can move the row, so
    // row 1 is the record under test.
    QByteArray raw = rawLog(1, 0, {});
    raw.replace(RawLog::PayloadSize, RawLog::RecordSize, record);

    EventTable t;
    const DecodeOutcome out = DecodeRawLog(t, raw);
    QVERIFY(out.complete);
    QCOMPARE(t.rowCount(), 2);
    QCOMPARE(rowCells(t, 1), QStringList({u" 1"_s, u"05.03.07"_s, u"10:00:00"_s}) + cells);
}

void TestDecode::datesAndTimes_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");

    auto row = [](const char *name, const Rec &r, const QString &date, const QString &time) {
        QTest::newRow(name) << recordBytes(r) << date << time;
    };
    row("ordinary",
        {.second = 0x00, .minute = 0x05, .hour = 0x09, .day = 0x05, .month = 0x03, .year = 0x07},
        u"05.03.07"_s, u"09:05:00"_s);
    // The same byte 0x10 is read as BCD 10 for day and minute but as binary 16 for the year.
    row("two digits",
        {.second = 0x59, .minute = 0x10, .hour = 0x23, .day = 0x10, .month = 0x12, .year = 0x10},
        u"10.12.16"_s, u"23:10:59"_s);
    row("day 09, year 99",
        {.second = 0x01, .minute = 0x00, .hour = 0x00, .day = 0x09, .month = 0x01, .year = 99},
        u"09.01.99"_s, u"00:00:01"_s);
    // Each BCD byte is high nibble × 10 + low nibble with no range check: 0x1F gives 25, 0xA5
    // gives 105, 0xA0 gives 100. The cells then grow to three digits.
    row("nibbles above 9",
        {.second = 0xA0, .minute = 0x1F, .hour = 0x99, .day = 0x1F, .month = 0xA5, .year = 0xFF},
        u"25.105.255"_s, u"99:25:100"_s);
    row("zero", {.second = 0, .minute = 0, .hour = 0, .day = 0, .month = 0, .year = 0},
        u"00.00.00"_s, u"00:00:00"_s);
}

void TestDecode::datesAndTimes()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QByteArray raw = rawLog(1, 0, {});
    raw.replace(RawLog::PayloadSize, RawLog::RecordSize, record);

    EventTable t;
    DecodeRawLog(t, raw);
    QCOMPARE(t.cell(1, 1), date);
    QCOMPARE(t.cell(2, 1), time);
}

void TestDecode::ringOrder_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("newestIndex");
    QTest::addColumn<int>("received");
    QTest::addColumn<QList<int>>("order");

    // The slot after the newest is the oldest, so with 99 as newest the rows start at slot 100 and
    // come round to 99.
    const QList<int> fullRing = slotRange(100, 1400) + slotRange(0, 100);
    QTest::newRow("full ring, newest 99") << 1400 << 99 << 1400 << fullRing;
    QTest::newRow("not wrapped") << 5 << 4 << 1400 << slotRange(0, 5);
    // The start wraps by the count: (6 + 1) % 5 = 2.
    QTest::newRow("newest past the count") << 5 << 6 << 1400 << QList<int>{2, 3, 4, 0, 1};
    QTest::newRow("count above 1400") << 0xFFFF << 99 << 1400 << fullRing;
    QTest::newRow("count 1401") << 1401 << 99 << 1400 << fullRing;
    // The order follows the whole ring and slots not received are skipped: 100 to 699, then 0 to
    // 99.
    QTest::newRow("partial, newest received")
        << 1400 << 99 << 700 << slotRange(100, 700) + slotRange(0, 100);
    // Rotation would begin at slot 900, which was not received; what is left, 0 to 699, is in ring
    // order already.
    QTest::newRow("partial, newest not received") << 1400 << 899 << 700 << slotRange(0, 700);
    QTest::newRow("partial, newest in the last received")
        << 1400 << 699 << 700 << slotRange(0, 700);
    QTest::newRow("partial, small log") << 30 << 29 << 20 << slotRange(0, 20);
    QTest::newRow("header only") << 1400 << 99 << 0 << QList<int>{};
}

void TestDecode::ringOrder()
{
    QFETCH(int, count);
    QFETCH(int, newestIndex);
    QFETCH(int, received);
    QFETCH(QList<int>, order);
    const int slots = std::min(count, RawLog::MaxEvents);

    // Time-ordered stamps would let the wrap correction repair a wrong rotation; an unreadable
    // stamp on the last row keeps it from moving anything.
    QList<Rec> records = stampedInOrder(slots, order);
    if (!order.isEmpty())
        records[order.last()].minute = bcd(100);
    EventTable t;
    const DecodeOutcome out = DecodeRawLog(t, rawLog(count, newestIndex, records), received);
    QVERIFY(out.complete);
    QVERIFY(out.message.isEmpty() && out.status.isEmpty());
    verifySlotOrder(t, order);
    if (!order.isEmpty()) {
        QCOMPARE(t.cell(0, 1), u" 1"_s);
        QCOMPARE(t.cell(0, int(order.size())), u" "_s + QString::number(order.size()));
    }
}

void TestDecode::wrapCorrection_data()
{
    QTest::addColumn<QList<int>>("minutes"); // of slots 0.., in a log that has not wrapped
    QTest::addColumn<QList<int>>("order");

    QTest::newRow("in time order") << QList<int>{1, 2, 3, 4, 5} << QList<int>{0, 1, 2, 3, 4};
    // Leading rows not earlier than the last one go behind it: minutes 10 and 11 against 5. Minute
    // 3 is earlier and ends the examination.
    QTest::newRow("two rows move") << QList<int>{10, 11, 3, 4, 5} << QList<int>{2, 3, 4, 0, 1};
    QTest::newRow("equal to the last moves") << QList<int>{5, 3, 4, 5} << QList<int>{1, 2, 3, 0};
    QTest::newRow("all equal: the last row stays") << QList<int>{7, 7, 7} << QList<int>{2, 0, 1};
    QTest::newRow("one event") << QList<int>{7} << QList<int>{0};
    // A corrupt three-digit minute makes a stamp unreadable: the examination stops there.
    QTest::newRow("unreadable row stops") << QList<int>{10, 100, 3, 5} << QList<int>{1, 2, 3, 0};
    QTest::newRow("unreadable last row") << QList<int>{10, 11, 3, 100} << QList<int>{0, 1, 2, 3};
}

void TestDecode::wrapCorrection()
{
    QFETCH(QList<int>, minutes);
    QFETCH(QList<int>, order);
    QList<Rec> records;
    for (int s = 0; s < minutes.size(); ++s) {
        Rec r = slotRecord(s, 0);
        // Set directly because slotRecord() would turn 100 into 01:40; as a minute it becomes 0xA0
        // and gives the three-digit cell.
        r.minute = bcd(minutes.at(s));
        records.append(r);
    }
    EventTable t;
    // The last slot is the newest, so there is no rotation and a changed order can only come from
    // the correction.
    DecodeRawLog(t, rawLog(int(minutes.size()), int(minutes.size()) - 1, records));
    verifySlotOrder(t, order);
    for (int r = 1; r <= order.size(); ++r)
        QCOMPARE(t.cell(0, r), u" "_s + QString::number(r));
}

void TestDecode::crossReferences_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("newestIndex");
    QTest::addColumn<int>("received");
    QTest::addColumn<QList<int>>("order"); // time order of the slots
    QTest::addColumn<int>("acceptedSlot");
    QTest::addColumn<QString>("number");

    const QList<int> fullRing = slotRange(100, 1400) + slotRange(0, 100);
    // The panel's slot becomes the number of the row that shows it: 149 − 100 + 1 = 50. In the
    // next row slot 50 lies before the start and wraps: 50 − 100 + 1400 + 1 = 1351.
    QTest::newRow("full ring, after the newest")
        << 1400 << 99 << 1400 << fullRing << 149 << u"50"_s;
    QTest::newRow("full ring, before the newest")
        << 1400 << 99 << 1400 << fullRing << 50 << u"1351"_s;
    QTest::newRow("full ring, newest") << 1400 << 99 << 1400 << fullRing << 99 << u"1400"_s;
    QTest::newRow("not wrapped") << 5 << 4 << 1400 << slotRange(0, 5) << 3 << u"4"_s;
    // Rows 1 and 2 go behind the last: slot 4 is now row 3, slot 0 row 4.
    QTest::newRow("after moved rows") << 5 << 4 << 1400 << QList<int>{2, 3, 4, 0, 1} << 4 << u"3"_s;
    QTest::newRow("a moved row") << 5 << 4 << 1400 << QList<int>{2, 3, 4, 0, 1} << 0 << u"4"_s;
    // Full ring with the wrap correction on top of the rotation.
    QTest::newRow("full ring, moved row")
        << 1400 << 99 << 1400 << slotRange(102, 1400) + slotRange(0, 100) + QList<int>{100, 101}
        << 101 << u"1400"_s;
    // Slots 100 and 101 went to the end, so the first row is slot 102 and slot 149 is row 149 −
    // 102 + 1 = 48.
    QTest::newRow("full ring, after moved rows")
        << 1400 << 99 << 1400 << slotRange(102, 1400) + slotRange(0, 100) + QList<int>{100, 101}
        << 149 << u"48"_s;
    QTest::newRow("partial") << 1400 << 99 << 700 << slotRange(100, 700) + slotRange(0, 100) << 150
                             << u"51"_s;
    // No row shows the accepted event: the panel's number stays.
    QTest::newRow("partial, slot not received")
        << 1400 << 99 << 700 << slotRange(100, 700) + slotRange(0, 100) << 900 << u"901"_s;
    QTest::newRow("slot beyond the log") << 5 << 4 << 1400 << slotRange(0, 5) << 7 << u"8"_s;
    // No row has this slot, so slot + 1 is shown as it is: 65536, which no longer fits 16 bits and
    // must not wrap to 0.
    QTest::newRow("slot beyond the ring") << 1400 << 99 << 1400 << fullRing << 0xFFFF << u"65536"_s;
}

void TestDecode::crossReferences()
{
    QFETCH(int, count);
    QFETCH(int, newestIndex);
    QFETCH(int, received);
    QFETCH(QList<int>, order);
    QFETCH(int, acceptedSlot);
    QFETCH(QString, number);

    QList<Rec> records = stampedInOrder(count, order);
    // The referring record sits in row 2 once the rows are in order, which is where the checks
    // look. Only its code, source and reference change, not its stamp, so the order holds. The
    // order needs at least two slots.
    const int holder = order.at(1); // the second row in time order
    records[holder].code = 18;
    records[holder].source = 7;
    // Code 18 takes the slot from byte 8 as the low part and the whole of byte 9 as the high part:
    // 900 is 0x384, stored as 0x84 and 0x03.
    records[holder].zoneMask = static_cast<quint8>(acceptedSlot & 0xFF);
    records[holder].byte9 = static_cast<quint8>(acceptedSlot >> 8);

    EventTable t;
    DecodeRawLog(t, rawLog(count, newestIndex, records), received);
    QCOMPARE(t.rowCount(), int(order.size()) + 1);
    QCOMPARE(t.cell(3, 2), u"Принял по коду"_s);
    QCOMPARE(t.cell(4, 2), u"7"_s);
    QCOMPARE(t.cell(6, 2), number);
}

// Code 21 is the first past the valid range. The texts end at slot 2, but the table still gets a
// row for each of the five events, with number, date and time; slot 4 stays without text although
// its own code is valid.
void TestDecode::invalidCodeStopsDecoding()
{
    // Out of time order and wrapped, so any reordering would show.
    QList<Rec> records;
    for (int s = 0; s < 5; ++s)
        records.append(slotRecord(s, 50 - s));
    records[0].code = 18;
    records[0].zoneMask = 3; // slot 3, shown as 4 unless renumbered
    records[0].byte9 = 0;
    records[2].code = 21;
    records[3].code = 200;

    EventTable t;
    t.setRowCount(2);
    // Newest slot 1 would make slot 2 the first row; after an invalid code the rows keep slot
    // order, and the reference to slot 3 keeps the panel's number 4.
    const DecodeOutcome out = DecodeRawLog(t, rawLog(5, 1, records));
    QVERIFY(!out.complete);
    QCOMPARE(out.message, InvalidMessage);
    QCOMPARE(out.status, InvalidStatus);
    QCOMPARE(t.rowCount(), 6);
    QCOMPARE(rowCells(t, 1),
             QStringList({u" 1"_s, u"05.03.07"_s, u"00:50:00"_s, u"Принял по коду"_s, u"0"_s,
                          u"Номер события"_s, u"4"_s}));
    QCOMPARE(rowCells(t, 2), QStringList({u" 2"_s, u"05.03.07"_s, u"00:49:00"_s, u"Тревога "_s,
                                          u"объект2"_s, u"Неиспр.питания:"_s, u"пульт"_s}));
    for (int r = 3; r <= 5; ++r) {
        const QString time = u"00:%1:00"_s.arg(51 - r);
        QCOMPARE(rowCells(t, r), QStringList({u" "_s + QString::number(r), u"05.03.07"_s, time,
                                              QString(), QString(), QString(), QString()}));
    }
}

void TestDecode::emptyLog()
{
    EventTable t;
    t.setRowCount(2);
    t.setCell(1, 1, u"01.01.07"_s);
    // The first buffer announces no events but carries a record and a newest slot, both to be
    // ignored; the second has no header at all and reads as count 0.
    for (const QByteArray &raw : {rawLog(0, 5, {slotRecord(0, 1)}), QByteArray()}) {
        const DecodeOutcome out = DecodeRawLog(t, raw);
        QVERIFY(out.complete);
        QVERIFY(out.message.isEmpty());
        QVERIFY(out.status.isEmpty());
        QCOMPARE(t.rowCount(), 1);
        QCOMPARE(t.cell(3, 0), EventTable::headings().at(3));
    }
}

void TestDecode::shortBufferReadsAsZero()
{
    // Three events announced, the buffer ends 5 bytes into the third record. The bytes beyond it
    // hold another date and category, which must not be read: the rest of the record reads as
    // zero, and its date 00.00.00, the earliest, sends the two others behind it.
    Rec third{.code = 1, .minute = bcd(3), .hour = 0, .byte9 = 0x70};
    const QByteArray full = rawLog(3, 2, {slotRecord(0, 1), slotRecord(1, 2), third});
    // The five bytes kept are code, source, second, minute and hour, so the time 00:03:00 survives
    // while date, zone mask and byte 9 read as zero.
    const QByteArrayView raw = QByteArrayView(full).first(RawLog::PayloadSize + 2 * 12 + 5);
    EventTable t;
    QVERIFY(DecodeRawLog(t, raw).complete);
    QCOMPARE(t.rowCount(), 4);
    QCOMPARE(rowCells(t, 1), QStringList({u" 1"_s, u"00.00.00"_s, u"00:03:00"_s, u"ОБЪЕКТ 0"_s,
                                          QString(), u"Неиспр.питания:"_s, u"пульт"_s}));
    QCOMPARE(t.cell(4, 2), slotArea(0));
    QCOMPARE(t.cell(4, 3), slotArea(1));

    // A header claiming more than the ring holds, over a buffer of a few bytes.
    const QByteArray tiny("\xFF\xFF\x00", 3);
    QVERIFY(DecodeRawLog(t, tiny).complete);
    QCOMPARE(t.rowCount(), RawLog::MaxEvents + 1);
    QCOMPARE(t.cell(3, RawLog::MaxEvents), u"Включение питания:"_s);
}

void TestDecode::randomBuffersDecode()
{
    // The fixed seed repeats the same buffers on each run, so a failure can be reproduced.
    QRandomGenerator rng(20070305);
    EventTable t;
    int stopped = 0;
    for (int i = 0; i < 3000; ++i) {
        QByteArray raw(rng.bounded(RawLog::Size + 200), '\0');
        for (char &b : raw)
            b = static_cast<char>(rng.bounded(256));
        // Mostly valid codes, so that ordering and cross references run too.
        if (i % 2 == 0) {
            // bounded(21) gives 0 to 20, the valid codes; the other bytes stay random. The odd
            // rounds keep random codes so that decoding also stops.
            for (qsizetype at = RawLog::PayloadSize; at < raw.size(); at += RawLog::RecordSize)
                raw[at] = static_cast<char>(rng.bounded(21));
        }
        // Reaches from −5 to 99 above the ring size, so negative and oversized values are tried; a
        // negative one must count as none received.
        const int received = rng.bounded(-5, RawLog::MaxEvents + 100);
        const DecodeOutcome out = DecodeRawLog(t, raw, received);
        QVERIFY(t.rowCount() >= 1 && t.rowCount() <= RawLog::MaxEvents + 1);
        QVERIFY(t.rowCount() - 1 <= std::max(received, 0));
        QCOMPARE(out.complete, out.message.isEmpty());
        stopped += !out.complete;
        if (t.rowCount() > 1)
            QCOMPARE(t.eventLine(t.rowCount() - 1).count('*'), qsizetype(EventTable::FieldCount));
    }
    QVERIFY(stopped > 0 && stopped < 3000);
}

void TestDecode::parseStamp_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QList<unsigned>>("fields");

    // The text has day, month, year, but the fields run from year to second, largest unit first,
    // so they can be compared in turn.
    QTest::newRow("event line") << Cp1251::encode(u"05.03.07*09:05:00*Тревога *") << true
                                << QList<unsigned>{7, 3, 5, 9, 5, 0};
    QTest::newRow("17 characters")
        << QByteArray("31.12.99*23:59:58") << true << QList<unsigned>{99, 12, 31, 23, 59, 58};
    QTest::newRow("separators not checked")
        << QByteArray("01x02x03x04x05x06") << true << QList<unsigned>{3, 2, 1, 4, 5, 6};
    QTest::newRow("16 characters") << QByteArray("05.03.07*09:05:0") << false << QList<unsigned>{};
    QTest::newRow("marker row") << Cp1251::encode(u" *!!!*ВОЗМОЖНА*ПОТЕРЯ СОБЫТИЙ*ЗА ПЕРИОД*")
                                << false << QList<unsigned>{};
    // Digits are read at fixed places; the extra one shifts the year's place onto ".0".
    QTest::newRow("three-digit month")
        << QByteArray("05.103.07*09:05:00*") << false << QList<unsigned>{};
    QTest::newRow("letter") << QByteArray("05.03.07*09:0a:00*") << false << QList<unsigned>{};
    // A byte above 0x7F is negative where char is signed and must still be turned down as a digit.
    QTest::newRow("Cyrillic byte")
        << QByteArray("05.03.07*09:05:0\xC0*") << false << QList<unsigned>{};
    QTest::newRow("empty") << QByteArray() << false << QList<unsigned>{};
}

void TestDecode::parseStamp()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(QList<unsigned>, fields);
    const std::optional<Stamp> s = ParseStamp(text);
    QCOMPARE(s.has_value(), valid);
    if (valid)
        QCOMPARE(QList<unsigned>(s->fields.begin(), s->fields.end()), fields);
}

void TestDecode::compareStamps_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("aNotAfterB");
    QTest::addColumn<bool>("bNotAfterA");
    QTest::addColumn<int>("order");
    QTest::addColumn<unsigned>("valueA");
    QTest::addColumn<unsigned>("valueB");

    // With equal stamps each is not after the other, and the difference falls to the last field:
    // order 5, the second, with 7 on both sides.
    QTest::newRow("differ after the stamp")
        << QByteArray("05.03.07*09:05:07*a*b*c*d*") << QByteArray("05.03.07*09:05:07*x*") << true
        << true << 5 << 7u << 7u;
    QTest::newRow("new year") << QByteArray("31.12.06*23:59:59*")
                              << QByteArray("01.01.07*00:00:00*") << true << false << 0 << 6u << 7u;
    QTest::newRow("year 99 after 00")
        << QByteArray("01.01.99*00:00:00*") << QByteArray("01.01.00*00:00:00*") << false << true
        << 0 << 99u << 0u;
    QTest::newRow("month and second")
        << QByteArray("05.03.07*09:05:00*") << QByteArray("05.04.07*09:05:59*") << true << false
        << 1 << 3u << 4u;
    QTest::newRow("day") << QByteArray("06.03.07*00:00:00*") << QByteArray("05.03.07*23:59:59*")
                         << false << true << 2 << 6u << 5u;
    QTest::newRow("hour") << QByteArray("05.03.07*09:05:00*") << QByteArray("05.03.07*08:59:59*")
                          << false << true << 3 << 9u << 8u;
    QTest::newRow("minute") << QByteArray("05.03.07*09:04:59*") << QByteArray("05.03.07*09:05:00*")
                            << true << false << 4 << 4u << 5u;
    QTest::newRow("second") << QByteArray("05.03.07*09:05:01*") << QByteArray("05.03.07*09:05:00*")
                            << false << true << 5 << 1u << 0u;
}

void TestDecode::compareStamps()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, aNotAfterB);
    QFETCH(bool, bNotAfterA);
    QFETCH(int, order);
    QFETCH(unsigned, valueA);
    QFETCH(unsigned, valueB);
    QCOMPARE(StampNotAfter(a, b), aNotAfterB);
    QCOMPARE(StampNotAfter(b, a), bNotAfterA);
    const StampDiff d = StampDifference(a, b);
    QCOMPARE(d.order, order);
    QCOMPARE(d.a, valueA);
    QCOMPARE(d.b, valueB);
}

void TestDecode::unreadableStampsThrow()
{
    const QByteArray good("05.03.07*09:05:00*");
    const QByteArray marker(" *!!!*gap*");
    const QByteArray shortText("05.03.07*09:05:0");
    // Each function is tried with the unreadable text in either position, so both arguments are
    // known to be parsed.
    QVERIFY_THROWS_EXCEPTION(ActionError, StampNotAfter(good, marker));
    QVERIFY_THROWS_EXCEPTION(ActionError, StampNotAfter(shortText, good));
    QVERIFY_THROWS_EXCEPTION(ActionError, StampDifference(marker, good));
    QVERIFY_THROWS_EXCEPTION(ActionError, StampDifference(good, shortText));
    try {
        // If nothing were thrown here the message check would be skipped silently; the same call
        // is already required to throw above.
        StampNotAfter(good, marker);
    } catch (const ActionError &e) {
        QVERIFY2(e.message().contains(u" *!!!*gap*"_s), qPrintable(e.message()));
    }
}

void TestDecode::isLogLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("expected"); // 1 true, 0 false, -1 throws

    QTest::newRow("event line") << QByteArray("05.03.07*09:05:00*a*b*c*d*") << 1;
    // The ninth character here is a letter, not the '*' that ends a date, so the marker row has to
    // be recognised by something else than an event line is.
    QTest::newRow("marker row") << Cp1251::encode(u" *!!!*ВОЗМОЖНА*ПОТЕРЯ СОБЫТИЙ*ЗА ПЕРИОД*") << 1;
    QTest::newRow("nine characters") << QByteArray("05.03.07*") << 1;
    QTest::newRow("four-digit year") << QByteArray("05.03.2007*09:05:00*") << 0;
    QTest::newRow("count line padded") << QByteArray("1400     ") << 0;
    // Fewer than nine characters throw instead of giving false: six here, eight in the next row,
    // while nine are enough above.
    QTest::newRow("six empty cells") << QByteArray("******") << -1;
    QTest::newRow("eight characters") << QByteArray(" *abcdef") << -1;
}

void TestDecode::isLogLine()
{
    QFETCH(QByteArray, text);
    QFETCH(int, expected);
    if (expected < 0)
        QVERIFY_THROWS_EXCEPTION(ActionError, IsLogLine(text));
    else
        QCOMPARE(IsLogLine(text), expected == 1);
}

// No application object is created, so the code under test must not need one.
QTEST_APPLESS_MAIN(TestDecode)
#include "tst_decode.moc"

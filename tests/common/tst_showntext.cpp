/*
 * Checks that the texts which the vocabulary, the decoder and the archive put into an event table
 * have an English form and are shown unchanged in Russian. Vocabulary entries are matched by id
 * with their display names, and single cells go through ShownText() row by row. A last test
 * decodes records generated for the combinations the decoder tells apart, adds gap rows and looks
 * for leftover Cyrillic. The tests share the global interface language, which a failing check
 * could leave on English, so cleanup() puts Russian back after each row.
 */
#include "archive/ArchiveMerge.h"
#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "common/EventVocabulary.h"
#include "common/ShownText.h"
#include "common/UiLanguage.h"
#include "decode/DecodeRawLog.h"
#include "decode/RawLog.h"
#include "decode/Stamp.h"

#include <QSet>
#include <QtTest>

using namespace Qt::StringLiterals;
namespace V = EventVocabulary;

namespace {

bool hasCyrillic(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    }
    return false;
}

// One record of every kind the decoder tells apart: every code with every category, from the
// panel, an РПУ and an РПД, with and without an object number, with and without zones.
QList<QByteArray> everyKindOfRecord()
{
    // An ordinary code gives 16 × 3 × 2 × 2 = 192 records, the accepted code 12, since it is taken
    // with category 0 alone.
    QList<QByteArray> records;
    for (int code = 0; code < V::CodeCount; ++code)
        for (int category = 0; category < 16; ++category)
            for (int source : {0, 1, 2})
                for (int object : {0, 17})
                    for (int zones : {0x00, 0x04}) {
                        if (code == V::AcceptedCode && category > 0)
                            continue; // byte 9 is the accepted slot then, not a category
                        // The order is the panel's record layout. The records share the stamp
                        // 05.03.07 10:00:00, and the unit index in byte 9 stays 1; category 7, for
                        // instance, gives 0x71.
                        const quint8 r[12] = {quint8(code),   quint8(source),
                                              0x00,           0x00,
                                              0x10,           0x05,
                                              0x03,           7,
                                              quint8(zones),  quint8(category << 4 | 1),
                                              quint8(object), 0};
                        records.append(QByteArray(reinterpret_cast<const char *>(r), 12));
                    }
    return records;
}

// Needs 1 to RawLog::MaxEvents records. The header holds the count high byte first but the newest
// slot low byte first: 1400 records give 05 78 and 77 05. Naming the last slot as newest leaves
// the ring unrotated.
EventTable decoded(const QList<QByteArray> &records)
{
    QByteArray raw = RawLog::zeroed();
    const auto n = static_cast<int>(records.size());
    raw[0] = static_cast<char>(n >> 8);
    raw[1] = static_cast<char>(n & 0xFF);
    raw[2] = static_cast<char>((n - 1) & 0xFF);
    raw[3] = static_cast<char>((n - 1) >> 8);
    for (int k = 0; k < n; ++k)
        raw.replace(RawLog::PayloadSize + k * RawLog::RecordSize, RawLog::RecordSize,
                    records.at(k));
    EventTable t;
    const DecodeOutcome out = DecodeRawLog(t, raw);
    // The function returns a table, so QVERIFY cannot be used here. An incomplete decode has to
    // stop the run, because it leaves cells empty and those would pass the Cyrillic check
    // unnoticed.
    if (!out.complete)
        qFatal("the records did not decode");
    return t;
}

} // namespace

class TestShownText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { UseUiLanguage(UiLanguage::Russian); }
    void everyEntryHasItsEnglishName();
    void cellsShownInEnglish_data();
    void cellsShownInEnglish();
    void everyDecodedCellAndGapRowIsEnglish();
};

// A display name hangs on the entry's id and carries the entry's own Russian text; a slip in
// either would show another event's name or the Russian one.
void TestShownText::everyEntryHasItsEnglishName()
{
    QHash<QByteArray, QString> russianById;
    for (const V::DisplayName &n : V::DisplayNames()) {
        // The hash would silently overwrite a repeated id, so duplicates are caught before
        // inserting.
        QVERIFY2(!russianById.contains(n.id), n.id);
        russianById.insert(n.id, QString::fromUtf8(n.russian));
    }
    for (const V::Entry *e : V::AllEntries()) {
        // An entry without text shows nothing and needs no display name.
        if (V::text(*e).isEmpty())
            continue;
        QVERIFY2(russianById.contains(e->id), e->id);
        QCOMPARE(russianById.value(e->id), V::text(*e));
    }
    // Headings are looked up by text, not by id, and without their leading blanks, which the
    // display names do not carry.
    for (const QString &heading : EventTable::headings())
        QVERIFY2(std::any_of(russianById.cbegin(), russianById.cend(),
                             [&](const QString &r) { return r == heading.trimmed(); }),
                 qPrintable(heading));

    UseUiLanguage(UiLanguage::English);
    for (const V::Entry *e : V::AllEntries()) {
        const QString shown = V::ShownName(*e);
        QVERIFY2(!hasCyrillic(shown), e->id);
        QCOMPARE(ShownText(V::bytes(*e)), shown);
        // The find bar takes a text without a Russian letter as shown as it is held.
        if (!hasCyrillic(V::text(*e)))
            QCOMPARE(shown, V::text(*e));
    }
    QCOMPARE(V::ShownName(V::Codes[V::AcceptedCode]), u"Accepted by code"_s);
    QCOMPARE(V::ShownName(V::Codes[V::ArmingCode]), QString());
    // Going back in the same test shows that texts looked up in English a moment ago do not linger
    // in Russian.
    UseUiLanguage(UiLanguage::Russian);
    for (const V::Entry *e : V::AllEntries()) {
        QCOMPARE(V::ShownName(*e), V::text(*e));
        QCOMPARE(ShownText(V::bytes(*e)), V::text(*e));
    }
}

void TestShownText::cellsShownInEnglish_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("english");
    const auto row = [](const char *tag, const QString &cell, const QString &english) {
        QTest::newRow(tag) << cell << english;
    };
    row("event", u"Тревога ШС:"_s, u"Zone alarm:"_s);
    row("category with its blank", u"Тревога "_s, u"Alarm "_s);
    row("two leading blanks kept", u"  ШС:"_s, u"  Zone:"_s);
    row("РПД", u"РПД5"_s, u"RPD5"_s);
    row("РПУ", u"РПУ16"_s, u"RPU16"_s);
    row("numbered object", u"объект17"_s, u"object17"_s);
    row("ОБЪЕКТ", u"ОБЪЕКТ 12"_s, u"OBJECT 12"_s);
    row("РПД zones", u"РПД5  ШС:"_s, u"RPD5  Zone:"_s);
    row("panel with zones", u"пульт- - 3- - - - - "_s, u"panel- - 3- - - - - "_s);
    row("РПУ with zones", u"РПУ2- - 3- - - - - "_s, u"RPU2- - 3- - - - - "_s);
    row("РПД with zones", u"РПД50- - - - - - - 8"_s, u"RPD50- - - - - - - 8"_s);
    row("bare zone pattern", u"1- - - - - - - "_s, u"1- - - - - - - "_s);
    row("panic button", u"КТС"_s, u"PB"_s);
    row("auto-arming area", u":  автовзятие"_s, u":  auto-arming"_s);
    row("accepted number", u"43"_s, u"43"_s);
    row("date", u"05.03.07"_s, u"05.03.07"_s);
    row("time", u"09:05:00"_s, u"09:05:00"_s);
    row("older log, numbered arming", u"Взят #5"_s, u"Armed #5"_s);
    row("older log, automatic arming", u"Взят автоматически"_s, u"Armed automatically"_s);
    row("heading with its blanks", u"         Cобытие"_s, u"         Event"_s);
    row("corner heading", u"   №"_s, u"   No."_s);
    row("gap", u"ПОТЕРЯ СОБЫТИЙ"_s, u"HAVE BEEN LOST"_s);
    row("gap period", u"2-3 мес.    !!!"_s, u"2-3 months    !!!"_s);
    row("gap period of years", u"7-8 лет    !!!"_s, u"7-8 years    !!!"_s);
    // A cell is translated whole or not at all: a known prefix such as РПД5 or the frame of a gap
    // period stays Russian when the rest is unknown.
    row("unknown text", u"Что-то иное"_s, u"Что-то иное"_s);
    row("unknown after a prefix", u"РПД5 и ещё"_s, u"РПД5 и ещё"_s);
    row("unknown unit", u"2-3 недель    !!!"_s, u"2-3 недель    !!!"_s);
    row("Latin text", u"Note"_s, u"Note"_s);
    row("empty", QString(), QString());
}

// In English the table's texts read in English, the data in them unchanged; in Russian every
// cell is shown exactly as the table holds it, whatever it is.
void TestShownText::cellsShownInEnglish()
{
    QFETCH(QString, cell);
    QFETCH(QString, english);
    const QByteArray bytes = Cp1251::encode(cell);
    UseUiLanguage(UiLanguage::English);
    QCOMPARE(ShownText(bytes), english);
    QCOMPARE(ShownText(bytes), english); // from the cache now
    QCOMPARE(ShownText(cell), english);
    UseUiLanguage(UiLanguage::Russian);
    QCOMPARE(ShownText(bytes), cell);
    QCOMPARE(ShownText(cell), cell);
}

// Every text the decoder and the archive can write is known: no Cyrillic is left in English.
void TestShownText::everyDecodedCellAndGapRowIsEnglish()
{
    const QList<QByteArray> records = everyKindOfRecord();
    QList<EventTable> tables;
    // A raw log holds at most MaxEvents records, so the list is decoded in slices; the last may be
    // shorter.
    for (qsizetype from = 0; from < records.size(); from += RawLog::MaxEvents)
        tables.append(decoded(records.mid(from, RawLog::MaxEvents)));
    EventTable gaps;
    gaps.setRowCount(1);
    // One gap row for each stamp field, from year to second, each with the values 2 and 3; row 2
    // is the month one checked at the end.
    for (int order = Stamp::Year; order <= Stamp::Second; ++order)
        gaps.appendEventLine(GapMarkerRow(StampDiff{order, 2, 3}));
    // This line ends only five fields; the table adds the sixth, empty.
    gaps.appendEventLine(Cp1251::encode(u" *!!!*ВОЗМОЖНА*ПОТЕРЯ СОБЫТИЙ*ЗА ПЕРИОД*"));
    tables.append(gaps);

    UseUiLanguage(UiLanguage::English);
    int cells = 0;
    for (const EventTable &t : tables)
        for (int r = 0; r < t.rowCount(); ++r)
            for (int c = 0; c < EventTable::ColumnCount; ++c) {
                // Column 0 is no field of the event line, so its text comes from cell(); the
                // others go in as the stored bytes, which exercises both ShownText() overloads.
                const QString shown = c == 0 ? ShownText(t.cell(c, r)) : ShownText(t.field(c, r));
                QVERIFY2(!hasCyrillic(shown), qPrintable(t.cell(c, r)));
                ++cells;
            }
    // Guards against passing with next to nothing checked: at 192 records of seven cells, eight
    // ordinary codes already exceed the limit.
    QVERIFY(cells > 10'000);
    QCOMPARE(ShownText(gaps.field(6, 2)), u"2-3 months    !!!"_s);
}

QTEST_GUILESS_MAIN(TestShownText)
#include "tst_showntext.moc"

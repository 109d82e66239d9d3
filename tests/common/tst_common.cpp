#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "common/EventVocabulary.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

class TestCommon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codecRoundTrip();
    void codecIsWindows1251();
    void newTableHasHeadingsAndNumbers();
    void cellsLiveInOneEventLine();
    void eventLineIsNormalised_data();
    void eventLineIsNormalised();
    void manyReplacementsKeepEveryRow();
    void tablesGrowingPastHugePagesKeepEveryRow();
    void vocabularyTextsFitTheFilesAndCells();
    void holdsEventsKnowsEveryEmptyForm_data();
    void holdsEventsKnowsEveryEmptyForm();
};

void TestCommon::codecRoundTrip()
{
    QVERIFY(Cp1251::codecAvailable());
    const QString text = QStringLiteral("Тревога ШС: №5 ёЁ");
    const QByteArray bytes = Cp1251::encode(text);
    QCOMPARE(bytes.size(), text.size());
    QCOMPARE(static_cast<unsigned char>(bytes.at(0)), 0xD2u);  // Т
    QCOMPARE(static_cast<unsigned char>(bytes.at(12)), 0xB9u); // №
    QCOMPARE(Cp1251::decode(bytes), text);
    QCOMPARE(Cp1251::encode(QStringLiteral("漢")), QByteArray("?"));
}

// The whole upper half, as Windows reads it: a system codec that differs in one byte (on Windows
// the code page comes from the system, on Linux from Qt) would make different files of the same
// events. 0x98 has no character and stands for U+0098.
void TestCommon::codecIsWindows1251()
{
    const QString upper =
        u"ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏђ‘’“”•–—\u0098™љ›њќћџ\u00A0ЎўЈ¤Ґ¦§Ё©Є«¬\u00AD®Ї°±Ііґµ¶·ё№є»јЅѕї"
        u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя"_s;
    QByteArray bytes;
    for (int b = 0x80; b <= 0xFF; ++b)
        bytes.append(static_cast<char>(b));
    QCOMPARE(Cp1251::decode(bytes), upper);
    QCOMPARE(Cp1251::encode(upper), bytes);
    QCOMPARE(Cp1251::unrepresentable(upper), -1);
}

void TestCommon::newTableHasHeadingsAndNumbers()
{
    EventTable t;
    QCOMPARE(t.rowCount(), 15);
    QCOMPARE(t.cell(0, 0), QStringLiteral("   №"));
    QCOMPARE(t.cell(3, 0), QStringLiteral("         Cобытие"));
    QCOMPARE(t.cell(3, 0).at(9).unicode(), u'C'); // Latin capital C
    QCOMPARE(t.cell(6, 0), QStringLiteral("Источник события"));
    QCOMPARE(t.cell(0, 14), QStringLiteral("   14"));
    QCOMPARE(t.cell(1, 1), QString());
    QCOMPARE(t.eventLine(1), QByteArrayView("******"));
}

void TestCommon::cellsLiveInOneEventLine()
{
    EventTable t;
    t.setRowCount(3);
    t.setCell(1, 1, QStringLiteral("05.03.07"));
    t.setCell(3, 1, QStringLiteral("Тревога "));
    t.setCell(6, 1, QStringLiteral("пульт*"));
    QCOMPARE(t.cell(3, 1), QStringLiteral("Тревога "));
    QCOMPARE(t.cell(6, 1), QStringLiteral("пульт ")); // a cell never holds '*'
    QCOMPARE(Cp1251::decode(t.eventLine(1)), QStringLiteral("05.03.07**Тревога ***пульт *"));
    t.setRowCount(2);
    t.setRowCount(3);
    QCOMPARE(t.cell(1, 2), QString());
    t.clearEvents();
    QCOMPARE(t.eventLine(1), QByteArrayView("******"));
    QCOMPARE(t.cell(4, 0), QStringLiteral("       Область события"));
}

void TestCommon::eventLineIsNormalised_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("whole") << QByteArray("a*b*c*d*e*f*") << QByteArray("a*b*c*d*e*f*");
    QTest::newRow("short") << QByteArray("a*b*c") << QByteArray("a*b*****");
    QTest::newRow("long") << QByteArray("a*b*c*d*e*f*g*h") << QByteArray("a*b*c*d*e*f*");
    QTest::newRow("tail") << QByteArray("a*b*c*d*e*f*tail") << QByteArray("a*b*c*d*e*f*");
    QTest::newRow("none") << QByteArray("abc") << QByteArray("******");
    QTest::newRow("empty") << QByteArray() << QByteArray("******");
}

void TestCommon::eventLineIsNormalised()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, stored);
    EventTable t;
    t.setEventLine(1, line);
    QCOMPARE(t.eventLine(1).toByteArray(), stored);
    t.appendEventLine(line);
    QCOMPARE(t.eventLine(t.rowCount() - 1).toByteArray(), stored);
}

void TestCommon::manyReplacementsKeepEveryRow()
{
    EventTable t;
    t.setRowCount(101);
    for (int round = 0; round < 50; ++round) {
        for (int r = 1; r <= 100; ++r)
            t.setEventLine(r, QByteArray::number(round) + "*" + QByteArray(500, 'x') + "*****");
        // copying a row onto another from our own buffer survives the buffer moving
        t.setEventLine(100, t.eventLine(1));
    }
    for (int r = 1; r <= 100; ++r)
        QCOMPARE(t.field(1, r), QByteArrayView("49"));
    QCOMPARE(t.field(2, 100).size(), 500);
}

void TestCommon::tablesGrowingPastHugePagesKeepEveryRow()
{
    // Grown row by row, the index moves from ordinary to huge-page memory on the way; a selection
    // of every other row copies it into a new one.
    constexpr int Rows = 700'000;
    EventTable t;
    t.setRowCount(1);
    for (int r = 1; r <= Rows; ++r)
        t.appendEventLine(QByteArray::number(r) + "*a*b*c*d*e*");
    QCOMPARE(t.rowCount(), Rows + 1);
    for (int r : {1, 2, 4095, 4096, 350'001, Rows})
        QCOMPARE(t.field(1, r), QByteArrayView(QByteArray::number(r)));
    std::vector<int> odd;
    for (int r = 1; r <= Rows; r += 2)
        odd.push_back(r);
    const EventTable s = t.selectedRows(odd);
    QCOMPARE(s.rowCount(), Rows / 2 + 1);
    QCOMPARE(s.field(1, Rows / 2), QByteArrayView(QByteArray::number(Rows - 1)));
    QCOMPARE(s.eventLine(1), QByteArrayView("1*a*b*c*d*e*"));
}

// Every text must survive the trip into a Windows-1251 file and a '*'-separated cell, and every id
// must name one entry, or a display name hung on it would land on the wrong text.
void TestCommon::vocabularyTextsFitTheFilesAndCells()
{
    namespace V = EventVocabulary;
    QSet<QByteArray> ids;
    for (const V::Entry *e : V::AllEntries()) {
        const QString text = V::text(*e);
        QVERIFY2(Cp1251::unrepresentable(text) < 0, e->id);
        QCOMPARE(Cp1251::decode(V::bytes(*e)), text);
        QVERIFY2(!text.contains(u'*'), e->id);
        QVERIFY2(!ids.contains(e->id), e->id);
        ids.insert(e->id);
    }
    QCOMPARE(V::ZonePattern(0x84), QByteArray("- - 3- - - - 8"));
}

void TestCommon::holdsEventsKnowsEveryEmptyForm_data()
{
    QTest::addColumn<int>("rows"); // below the heading row; -1: a grid as constructed
    QTest::addColumn<QByteArray>("firstLine");
    QTest::addColumn<bool>("holds");
    const QByteArray event("05.03.07*09:00:00*a*b*c*d*");
    QTest::newRow("new grid") << -1 << QByteArray() << false;
    QTest::newRow("heading row only") << 0 << QByteArray() << false;
    QTest::newRow("one event") << 1 << event << true;
    QTest::newRow("empty row 1, an event below") << 2 << QByteArray() << false;
    QTest::newRow("empty filter result") << 1 << EventTable().eventLine(0).toByteArray() << false;
    QTest::newRow("marker row") << 1 << QByteArray(" ******") << true;
}

void TestCommon::holdsEventsKnowsEveryEmptyForm()
{
    QFETCH(int, rows);
    QFETCH(QByteArray, firstLine);
    QFETCH(bool, holds);
    EventTable t;
    if (rows >= 0) {
        t.setRowCount(1);
        for (int r = 1; r <= rows; ++r)
            t.appendEventLine(r == 1 ? firstLine : QByteArray("05.03.07*09:00:00*a*b*c*d*"));
    }
    QCOMPARE(t.holdsEvents(), holds);
    QCOMPARE(t.rowCount() > 1 && t.isHeadingCopy(1),
             QTest::currentDataTag() == QByteArray("empty filter result"));
}

QTEST_APPLESS_MAIN(TestCommon)
#include "tst_common.moc"

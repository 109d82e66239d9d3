/*
 * Tests the filter on event tables built in memory: which rows each criterion picks, how a
 * reversed period is corrected and what the report holds when nothing, one row or nearly
 * everything is found. Most tests call RunFilter() on the rows listed below, and the expected
 * results are given as the row numbers noted beside them. RunFilter() changes the criteria it is
 * given, fills the report and throws on a date it cannot read. The last tests check the helpers
 * for matches, date cells and year items on their own.
 */
#include "common/ActionError.h"
#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "decode/Stamp.h"
#include "filter/FilterEngine.h"

#include <QTest>

// Lets QTest keep whole criteria in its data columns.
Q_DECLARE_METATYPE(FilterCriteria)

namespace {

// Rows as the decoder and Open leave them; the comment after each says what should pick it.
const char16_t *const Rows[] = {
    u"05.03.07*09:00:00*Включение питания:*пульт***",                       // 1 pult (col 4)
    u"05.03.07*09:01:00*Неисправность*система*Неиспр.питания:*пульт*",      // 2 pult (col 6)
    u"05.03.07*09:02:00*Тревога *объект*Тревога ШС:*пульт- - 3- - - - - *", // 3 panel zone
    u"06.03.07*10:00:00*Тревога *объект*РПД5  ШС:*- - 3- - - - - *",        // 4 zone 3 alone
    u"06.03.07*10:01:00*Неисправность*система*Нет связи:*РПУ3*",            // 5
    u"06.03.07*10:02:00*Взят *объект17**РПД5*",                             // 6
    u"07.03.07*11:00:00*Снят *объект**РПД96*",                              // 7
    u"07.03.07*11:01:00*Принял по коду*3*Номер события*6*",                 // 8
    u"07.03.07*11:02:00*Принял по коду*4*Номер события*7*",                 // 9
    u"07.03.07*11:03:00*Принял по коду*5*Номер события*7*",                 // 10
    u"08.03.07*12:00:00*Принял по коду*6*Номер события*7*",                 // 11
    u"08.03.07*12:01:00*Принял по коду*03*Номер события*7*",                // 12 not code 3
    u"30.12.06*08:00:00*ОБЪЕКТ 12*:ИСКЛЮЧЕН***",                            // 13
    u"31.12.06*08:00:00*ОБЪЕКТ 12*:ВКЛ.ОБСЛ***",                            // 14
    u"01.01.07*08:00:00*Неисправность*система*Нет связи с МР:*РПД05*",      // 15 not РПД5
    u"02.01.07*08:00:00*ПОЖАР *объект*Пожар ШС:*РПУ2- 2- - - - - - *",      // 16
    u"03.01.07*08:00:00*Тревога *система*Вскрытие:*пульт*",                 // 17
    u"29.12.06*08:00:00*Восстановление*система*Восст.связи с МР:*РПД2*",    // 18
    u" ******",                                                             // 19 marker row
    u"15.03.07*08:00:00*Восстановление*система*Восст.питания:*пульт*",      // 20
    u"15.03.07*09:00:00*Тревога *объект*РПД1  ШС:*- - 34- - - - *",         // 21 not zone 3
    u"16.03.07*09:00:00*ОБЪЕКТ 1*:  автовзятие*РПД1  ШС:*1- - - - - - - *", // 22
    u"14.03.07*09:00:00*Взят автоматически*объект*автовзятие ШС:*пульт1- - - - - - - *", // 23
    u"14.03.07*10:00:00*Взят #*объект999**РПУ4*",                                        // 24
    u"10.03.07*10:00:00*Восстановление*система*Восст.вскрытия:*РПУ1*",                   // 25
    u"10.03.07*11:00:00*Неисправность*система*Блокировка РК:*РПУ1*",                     // 26
    u"11.03.07*11:00:00*Восстановление*система*Восст. РК:*РПУ1*",                        // 27
    u"11.03.07*12:00:00*Восстановление*система*Восст.связи:*РПУ2*",                      // 28
    u"12.03.07*12:00:00*Неисправность*объект*Неиспр. ШС:*РПУ2- 2- - - - - - *",          // 29
    u"12.03.07*13:00:00*Восстановление*объект*Восст. ШС:*пульт- - 3- - - - - *",         // 30
    u"12.03.07*14:00:00*Тревога *объект*  ШС:*пульт1- - - - - - - *",                    // 31
    u"01.01.99*08:00:00*Снят *объект1000**РПД97*",                                       // 32
    u"01.01.05*08:00:00*Снят *объект0**РПД0*",                                           // 33
};

EventTable makeEvents(std::initializer_list<const char16_t *> rows)
{
    EventTable t;
    // Row 0 belongs to the headings, so the first line given becomes row 1.
    t.setRowCount(1);
    for (const char16_t *row : rows)
        t.appendEventLine(Cp1251::encode(row));
    t.setNumbering(QString());
    return t;
}

// The full event table. Its row numbers are those in the comments beside Rows, because row 0 is
// there before the first line is appended.
EventTable fixture()
{
    EventTable t;
    t.setRowCount(1);
    for (const char16_t *row : Rows)
        t.appendEventLine(Cp1251::encode(row));
    return t;
}

// Builds a period from calendar numbers, while the criteria hold zero-based list items: 15 March
// 2007 becomes day 14, month 2 and year 1.
FilterCriteria period(int d1, int m1, int y1, int d2, int m2, int y2)
{
    FilterCriteria c;
    c.byDate = true;
    c.dateFrom = d1 - 1;
    c.monthFrom = m1 - 1;
    // A year below 100 is taken as the two-digit year of a log and turned into an item directly: 7
    // gives 1, and 5 gives -1, the index of a list with nothing selected.
    c.yearFrom = y1 < 100 ? y1 - 6 : YearItem(y1);
    c.dateTo = d2 - 1;
    c.monthTo = m2 - 1;
    c.yearTo = y2 < 100 ? y2 - 6 : YearItem(y2);
    return c;
}

// Translates a report back into row numbers of the event table. Rows are matched by their text
// because the report numbers its rows afresh. The first equal row wins, so the lines in Rows have
// to differ from one another, and a report row that matches none is left out, which makes the
// comparison fail.
QList<int> reportedRows(const EventTable &events, const EventTable &report)
{
    QList<int> rows;
    for (int r = 1; r < report.rowCount(); ++r) {
        for (int e = 1; e < events.rowCount(); ++e) {
            if (events.eventLine(e) == report.eventLine(r)) {
                rows.append(e);
                break;
            }
        }
    }
    return rows;
}

} // namespace

class TestFilterEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void criteria_data();
    void criteria();
    void periodAdjustment_data();
    void periodAdjustment();
    void nothingFoundLeavesHeadingCopy_data();
    void nothingFoundLeavesHeadingCopy();
    void oneRowFound();
    void unreadableDateStopsTheRun();
    void reportAndEventsChangeApart();
    void compactMatches();
    void cellDate_data();
    void cellDate();
    void yearItems();
};

void TestFilterEngine::criteria_data()
{
    QTest::addColumn<FilterCriteria>("criteria");
    QTest::addColumn<QList<int>>("rows");

    // One object is changed step by step. Each data row stores a copy, so later changes do not
    // reach it, and assigning {} returns to the defaults before a new group of cases.
    FilterCriteria c;
    c.bySystem = true;
    c.pult = true;
    // Row 3 has a last cell that begins with пульт but goes on with zone numbers, so a comparison
    // of the beginning alone would wrongly pick it.
    QTest::newRow("pult: whole cell 4 or 6, not a panel zone") << c << QList<int>{1, 2, 17, 20};
    c = {};
    c.bySystem = true;
    c.rpu1 = c.rpu2 = c.rpu3 = c.rpu4 = true;
    QTest::newRow("rpu boxes without Rpu") << c << QList<int>{};
    c.rpu = true;
    c.rpu2 = c.rpu4 = false;
    QTest::newRow("rpu 1 and 3") << c << QList<int>{5, 25, 26, 27};
    c.rpu1 = c.rpu3 = false;
    c.rpu4 = true;
    QTest::newRow("rpu 4") << c << QList<int>{24};
    c = {};
    c.pult = c.alarm = true;
    QTest::newRow("boxes of unchecked groups") << c << QList<int>{};

    c = {};
    c.byObject = c.rpd = true;
    // The bounds are items, so 0 and 95 stand for 01 to 96. Rows 21 and 22 name РПД1 inside a
    // longer cell and are not picked.
    c.rpd1 = 0;
    c.rpd2 = 95;
    QTest::newRow("rpd 01-96: no leading zero, 0 and 97 out") << c << QList<int>{6, 7, 18};
    // Items 4 and 2 mean 05 to 03. A reversed number range is not corrected, unlike a reversed
    // period; it just matches nothing.
    c.rpd1 = 4;
    c.rpd2 = 2;
    QTest::newRow("rpd 05-03 reversed") << c << QList<int>{};
    c.rpd2 = 4;
    QTest::newRow("rpd 05-05") << c << QList<int>{6};
    c = {};
    c.byObject = c.object = true;
    // No bounds are set, so the defaults cover 1 to 999. Both "объект17" and "ОБЪЕКТ 12" count as
    // object numbers, while 0 and 1000 fall outside.
    QTest::newRow("object 1-999, both forms") << c << QList<int>{6, 13, 14, 22, 24};
    // Items 11 and 15 mean 12 to 16, which just leaves out object 17 of row 6.
    c.object1 = 11;
    c.object2 = 15;
    QTest::newRow("object 12-16") << c << QList<int>{13, 14};
    c = {};
    c.byObject = c.zone = true;
    // The default zone item picks rows whose last cell has a device name before the zone pattern,
    // such as "РПУ2- 2-". Rows 4, 21 and 22 hold the pattern alone and are not among them.
    QTest::newRow("zone: every number") << c << QList<int>{3, 16, 23, 29, 30, 31};
    // A single zone number works the other way round: it picks the bare pattern of row 4 but not
    // rows 3 and 30, where пульт stands before it. Row 21 shows 34, which is not zone 3.
    c.zone1 = 3;
    QTest::newRow("zone: only 3rd") << c << QList<int>{4};
    c.zone1 = 1;
    QTest::newRow("zone: only 1st") << c << QList<int>{22};
    c.zone1 = 8;
    QTest::newRow("zone: only 8th") << c << QList<int>{};
    c = {};
    c.byObject = c.objOut = true;
    QTest::newRow("object out of service") << c << QList<int>{13};
    c.objOut = false;
    c.objIn = true;
    QTest::newRow("object back in service") << c << QList<int>{14};
    c.objIn = false;
    c.extModule = true;
    QTest::newRow("extension module") << c << QList<int>{15, 18};

    // Rows 18 and 17 lie one day outside at either end. Day, month and year have to be weighed
    // together, since the start day 30 is greater than the end day 2.
    QTest::newRow("period across a year")
        << period(30, 12, 2006, 2, 1, 2007) << QList<int>{13, 14, 15, 16};
    QTest::newRow("period reversed, end day moved up")
        << period(15, 3, 2007, 10, 3, 2007) << QList<int>{20, 21};
    // The cell says 01.01.99; the two-digit year 99 matches the list year 2099.
    QTest::newRow("period of the last list year")
        << period(1, 1, 2099, 1, 1, 2099) << QList<int>{32};
    // Item -1 counts as year 5, because an item stands for its index plus 6.
    QTest::newRow("year lists with nothing selected: year 5")
        << period(1, 1, 5, 31, 12, 5) << QList<int>{33};

    struct Type {
        const char *name;
        // A pointer to a member, so that the loop below can set a different flag for each table
        // entry.
        bool FilterCriteria::*box;
        QList<int> rows;
    };
    // A row may belong to two types: row 17 counts as an alarm and as tamper. Online covers three
    // wordings in column 3 (rows 6, 23 and 24) but not row 22, which has its автовзятие in column
    // 4.
    const Type types[] = {
        {"online", &FilterCriteria::onLine, {6, 23, 24}},
        {"offline", &FilterCriteria::offLine, {7, 32, 33}},
        {"alarm", &FilterCriteria::alarm, {3, 4, 17, 21, 31}},
        {"fire", &FilterCriteria::fire, {16}},
        {"power fault", &FilterCriteria::disrepairPower, {2}},
        {"power restore", &FilterCriteria::recoverPower, {20}},
        {"tamper", &FilterCriteria::damage, {17}},
        {"tamper restore", &FilterCriteria::recoverDamage, {25}},
        {"rc block", &FilterCriteria::rcBlock, {26}},
        {"rc restore", &FilterCriteria::recoverRC, {27}},
        {"no link", &FilterCriteria::noConnect, {5}},
        {"link restore", &FilterCriteria::recoverConnect, {28}},
    };
    for (const Type &t : types) {
        c = {};
        c.byEvent = true;
        c.*t.box = true;
        QTest::newRow(t.name) << c << t.rows;
    }

    c = {};
    c.byConfirm = true;
    // Items 2 and 4 mean codes 3 to 5. Row 12 holds "03" and is left out, as codes are written
    // without a leading zero.
    c.codeFrom = 2;
    c.codeTo = 4;
    QTest::newRow("codes 03-05") << c << QList<int>{8, 9, 10};
    c.codeFrom = 0;
    c.codeTo = 31;
    QTest::newRow("codes 01-32, no leading zero") << c << QList<int>{8, 9, 10, 11};

    // The period picks row 17, Pult picks 1, 2, 17 and 20, and alarm picks 3, 4, 17, 21 and 31.
    // The result is their union in table order, with row 17 once.
    c = period(3, 1, 2007, 3, 1, 2007);
    c.bySystem = c.pult = true;
    c.byEvent = c.alarm = true;
    QTest::newRow("groups add up, row 17 by three once")
        << c << QList<int>{1, 2, 3, 4, 17, 20, 21, 31};
}

void TestFilterEngine::criteria()
{
    // QFETCH makes a local copy, which RunFilter() may change when it moves the end of a period.
    QFETCH(FilterCriteria, criteria);
    QFETCH(QList<int>, rows);
    const EventTable events = fixture();
    EventTable report;
    RunFilter(criteria, events, report);

    // An empty result still has a row below the headings, so the row checks further down do not
    // apply; nothingFoundLeavesHeadingCopy() covers its contents.
    if (rows.isEmpty()) {
        QCOMPARE(FoundCount(report), 0);
        return;
    }
    QCOMPARE(reportedRows(events, report), rows);
    QCOMPARE(report.rowCount(), rows.size() + 1);
    QCOMPARE(FoundCount(report), rows.size());
    QCOMPARE(report.cell(0, 0), QStringLiteral("   №"));
    QCOMPARE(report.cell(3, 0), EventTable::headings().at(3));
    // The report is numbered from 1 without gaps, whatever the rows were numbered in the event
    // table.
    for (int k = 1; k < report.rowCount(); ++k)
        QCOMPARE(report.cell(0, k), QString::number(k));
}

void TestFilterEngine::periodAdjustment_data()
{
    QTest::addColumn<FilterCriteria>("criteria");
    QTest::addColumn<FilterCriteria>("adjusted");

    FilterCriteria c = period(15, 3, 2007, 10, 3, 2007);
    QTest::newRow("day") << c << period(15, 3, 2007, 15, 3, 2007);
    // March is raised to May. Now the months are equal and day 10 is before 20, so the day is
    // raised as well.
    c = period(20, 5, 2007, 10, 3, 2007);
    QTest::newRow("month, then day") << c << period(20, 5, 2007, 20, 5, 2007);
    // Once 2007 becomes 2008, 25 August is already later than 20 May, and month and day stay as
    // they are.
    c = period(20, 5, 2008, 25, 8, 2007);
    QTest::newRow("year, then month; day already later") << c << period(20, 5, 2008, 25, 8, 2008);
    // The day is compared only when the months are equal; 10 June comes after 20 May although 10
    // is less than 20.
    c = period(20, 5, 2007, 10, 6, 2007);
    QTest::newRow("later month keeps an earlier day") << c << c;
    c = period(20, 5, 2007, 10, 3, 2007);
    c.byDate = false;
    QTest::newRow("not when the period is unchecked") << c << c;
}

void TestFilterEngine::periodAdjustment()
{
    QFETCH(FilterCriteria, criteria);
    QFETCH(FilterCriteria, adjusted);
    EventTable report;
    // The correction is made in the caller's criteria, and that is how a panel can show the moved
    // dates afterwards. The start of the period must never change.
    RunFilter(criteria, fixture(), report);
    QCOMPARE(criteria.dateTo, adjusted.dateTo);
    QCOMPARE(criteria.monthTo, adjusted.monthTo);
    QCOMPARE(criteria.yearTo, adjusted.yearTo);
    QCOMPARE(criteria.dateFrom, adjusted.dateFrom);
    QCOMPARE(criteria.monthFrom, adjusted.monthFrom);
    QCOMPARE(criteria.yearFrom, adjusted.yearFrom);
}

void TestFilterEngine::nothingFoundLeavesHeadingCopy_data()
{
    QTest::addColumn<FilterCriteria>("criteria");
    QTest::addColumn<bool>("emptyTable");
    FilterCriteria c;
    QTest::newRow("no group checked") << c << false;
    c.bySystem = true;
    c.pult = true;
    QTest::newRow("table without event rows") << c << true;
    // The dates of these rows are blank or empty. They are passed over and not treated as
    // unreadable, even by a period that spans all the list years.
    QTest::newRow("period over markers and empty rows only")
        << period(1, 1, 2006, 31, 12, 2099) << true;
}

void TestFilterEngine::nothingFoundLeavesHeadingCopy()
{
    QFETCH(FilterCriteria, criteria);
    QFETCH(bool, emptyTable);
    EventTable events = emptyTable ? makeEvents({u" ******", u"******"}) : fixture();
    // Without a period the table is cut down to its heading row, to cover a log with no events at
    // all.
    if (emptyTable && !criteria.byDate)
        events.setRowCount(1);
    EventTable report = fixture(); // an earlier result, to be replaced
    RunFilter(criteria, events, report);

    // With nothing found the row below the headings is a copy of them. A report with one event
    // also has two rows, as oneRowFound() shows, so the row count alone cannot tell the two apart
    // and FoundCount() has to be asked.
    QCOMPARE(report.rowCount(), 2);
    QCOMPARE(report.cell(0, 0), QStringLiteral("   №"));
    QCOMPARE(report.cell(0, 1), QStringLiteral("1"));
    // Column 0 is left out because it holds a number and not a copy of its heading.
    for (int c = 1; c < EventTable::ColumnCount; ++c) {
        QCOMPARE(report.cell(c, 0), EventTable::headings().at(c));
        QCOMPARE(report.cell(c, 1), EventTable::headings().at(c));
    }
    QCOMPARE(FoundCount(report), 0);
    QCOMPARE(FoundStatus(report), QStringLiteral("После фильтрации найдено 0 событий"));
}

void TestFilterEngine::oneRowFound()
{
    FilterCriteria c;
    c.byEvent = c.fire = true;
    const EventTable events = fixture();
    EventTable report;
    RunFilter(c, events, report);
    QCOMPARE(report.rowCount(), 2);
    QCOMPARE(report.cell(1, 1), QStringLiteral("02.01.07"));
    QCOMPARE(report.cell(6, 1), QStringLiteral("РПУ2- 2- - - - - - "));
    QCOMPARE(FoundStatus(report), QStringLiteral("После фильтрации найдено 1 событий"));
    QCOMPARE(SearchingStatus(), QStringLiteral("Идет поиск событий с заданными параметрами..."));
}

void TestFilterEngine::unreadableDateStopsTheRun()
{
    // Row 2 is a corrupt record printed with a three-digit day; row 1 is picked by Pult first.
    const EventTable events = makeEvents({
        u"05.03.07*09:00:00*Включение питания:*пульт***",
        u"105.03.07*09:01:00*Неисправность*система*Неиспр.питания:*пульт*",
        u"06.03.07*09:02:00*Снят *объект**РПД1*",
    });
    // The period covers the two readable dates, so what stops the run is the damaged cell and not
    // a date out of range.
    FilterCriteria c = period(1, 1, 2006, 31, 12, 2010);
    c.bySystem = c.pult = true;
    // The report starts with recognisable contents, to show below that a failed run leaves it
    // untouched even though row 1 had already matched.
    EventTable report = makeEvents({u"01.01.07*00:00:00*earlier*result***"});
    try {
        RunFilter(c, events, report);
        QFAIL("the run went through an unreadable date");
    } catch (const ActionError &e) {
        // The message has to name both the row and the text of the cell, so that the user can find
        // the record.
        QVERIFY2(e.message().contains(u"строке 2"), qPrintable(e.message()));
        QVERIFY2(e.message().contains(u"«105.03.07»"), qPrintable(e.message()));
    }
    QCOMPARE(report.rowCount(), 2);
    QCOMPARE(report.cell(3, 1), QStringLiteral("earlier"));

    // Pult reads cells 4 and 6 and not the date, so the damaged row is now found like any other.
    c.byDate = false; // without the period the same table filters
    RunFilter(c, events, report);
    QCOMPARE(FoundCount(report), 2);
}

void TestFilterEngine::reportAndEventsChangeApart()
{
    // A report of nearly every row shares the event table's text; neither may see the other's
    // later changes.
    EventTable events = fixture();
    FilterCriteria c = period(1, 1, 2006, 31, 12, 2099);
    EventTable report;
    RunFilter(c, events, report);
    // Of the 33 rows, the marker row has no date and the one from year 5 lies before 2006.
    QCOMPARE(FoundCount(report), 31);
    // eventLine() gives a view into the table's text. The copy keeps the original bytes for the
    // comparison after both tables have changed.
    const QByteArray lastLine = report.eventLine(31).toByteArray();

    report.setCell(3, 1, QStringLiteral("changed"));
    QCOMPARE(events.cell(3, 1), QStringLiteral("Включение питания:"));
    // Rows 1 and 2 are the same in both tables because the period picks both, so a change that
    // leaked across would show in the cell checked below.
    events.setCell(3, 2, QStringLiteral("changed too"));
    events.clearEvents();
    QCOMPARE(report.cell(3, 1), QStringLiteral("changed"));
    QCOMPARE(report.cell(3, 2), QStringLiteral("Неисправность"));
    QCOMPARE(report.eventLine(31), QByteArrayView(lastLine));
    QCOMPARE(report.cell(0, 31), QStringLiteral("31"));
}

void TestFilterEngine::compactMatches()
{
    // Zeros mark rows without a match and are dropped. A number that comes again is dropped as
    // well, and the rest keep the order of first appearance: 3, 1, 2, 7 and not sorted.
    QCOMPARE(CompactMatches({0, 3, 1, 3, 0, 2, 1, 7, 3}), (std::vector<int>{3, 1, 2, 7}));
    QCOMPARE(CompactMatches({0, 0}), std::vector<int>{});
    QCOMPARE(CompactMatches({}), std::vector<int>{});
}

void TestFilterEngine::cellDate_data()
{
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<int>("day"); // -1: fails
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::newRow("date") << QByteArray("05.03.07") << 5 << 3 << 7;
    // The helpers read digits and do not check the calendar, so day 0 and month 0 are accepted.
    QTest::newRow("zeros and 99") << QByteArray("00.00.99") << 0 << 0 << 99;
    // The parts are read at fixed places. The day takes "10", then the month finds ".0" and the
    // year ".0", and both fail.
    QTest::newRow("three-digit day") << QByteArray("105.03.07") << 10 << -1 << -1;
    // A cell that ends early still gives the parts it holds.
    QTest::newRow("short") << QByteArray("05.03") << 5 << 3 << -1;
    QTest::newRow("one character") << QByteArray("5") << -1 << -1 << -1;
    QTest::newRow("blank") << QByteArray(" ") << -1 << -1 << -1;
    // Both characters of a part have to be digits, so "c3" and "0x" fail too.
    QTest::newRow("no digits") << QByteArray("ab.c3.0x") << -1 << -1 << -1;
}

void TestFilterEngine::cellDate()
{
    QFETCH(QByteArray, cell);
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    // Two digits can never give -1, so it can stand for "no value" here.
    QCOMPARE(CellDay(cell).value_or(-1), day);
    QCOMPARE(CellMonth(cell).value_or(-1), month);
    QCOMPARE(CellYear(cell).value_or(-1), year);
}

void TestFilterEngine::yearItems()
{
    QCOMPARE(YearItem(2006), 0);
    QCOMPARE(YearItem(2026), 20);
    QCOMPARE(YearItem(2099), 93);
    // Years just outside the lists give -1 and are not moved to the nearest item.
    QCOMPARE(YearItem(2005), -1);
    QCOMPARE(YearItem(2100), -1);
}

// No application object is created, so code reached from these tests must not depend on one.
QTEST_APPLESS_MAIN(TestFilterEngine)
#include "tst_filterengine.moc"

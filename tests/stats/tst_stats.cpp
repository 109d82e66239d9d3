/*
 * Checks the event statistics against a fixed log and expectations written out by hand. Most tests
 * build the fixture table, pass it to ComputeStats and compare the counts by day, type and source;
 * others feed the classifier, the timeline, the axis ticks and the number wording directly. Counts
 * are turned into short strings first, so that a failure shows all six numbers. The interface
 * language is shared by the whole process: a test that switches to English holds a scope guard
 * that sets Russian again, because the other tests expect Russian labels.
 */
#include "StatsFixture.h"

#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "common/UiLanguage.h"
#include "stats/EventStats.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

// QTest::addColumn and QFETCH pass test data through Qt's meta-type system, which has to know
// these types. The macro must stand at global scope and before the first use, hence its place
// above the anonymous namespace.
Q_DECLARE_METATYPE(EventKind)
Q_DECLARE_METATYPE(SourceKind)
Q_DECLARE_METATYPE(EventTable)

namespace {

// alarms, fires, faults, restorals, arming, other
KindCounts counts(int a, int f, int fa, int r, int arm, int o)
{
    // The positions matter: matchingRowsAgreeWithCounts reads a count by casting an EventKind to
    // an index into the same array.
    return {a, f, fa, r, arm, o};
}

// Gives for example "4 1 2 1 3 4". Comparing strings lets a failed QCOMPARE print both sets of
// counts in full.
QString show(const KindCounts &c)
{
    QStringList parts;
    for (int n : c)
        parts << QString::number(n);
    return parts.join(u' ');
}

// "label: counts" of each source or type, in the order given.
QStringList listed(const std::vector<KeyCounts> &items, const std::function<QString(int)> &label)
{
    // label is called anew on each use, so the same items can be listed again after a language
    // switch without computing them again.
    QStringList out;
    for (const KeyCounts &k : items)
        out << label(k.key) + u": "_s + show(k.counts);
    return out;
}

} // namespace

// QTest pairs each slot with the one of the same name ending in _data and runs it once per data
// row. Every test builds its own table and leaves the language at Russian, so a single test can
// also be run alone.
class TestStats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void classification_data();
    void classification();
    void fixtureCounts();
    void sources_data();
    void sources();
    void reportTables();
    void matchingRowsAgreeWithCounts_data();
    void matchingRowsAgreeWithCounts();
    void timeline();
    void axisTicks_data();
    void axisTicks();
    void words_data();
    void words();
    void summary_data();
    void summary();
};

void TestStats::classification_data()
{
    // event, area and detail are columns 3, 4 and 5 of a log row, after date and time. In fixture
    // row 2 they are "Тревога ", "объект" and "Тревога ШС:", with the blank at the end of the
    // first kept.
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<EventKind>("kind");
    // Column 3, the panel's category, decides first, whatever column 5 says.
    QTest::newRow("alarm") << u"Тревога "_s << u"объект"_s << u"Тревога ШС:"_s << EventKind::Alarm;
    // The same detail counts as a fault further down, where column 3 names an object instead of a
    // category.
    QTest::newRow("system alarm, tamper")
        << u"Тревога "_s << u"система"_s << u"Вскрытие:"_s << EventKind::Alarm;
    QTest::newRow("fire") << u"ПОЖАР "_s << u"объект"_s << u"Пожар ШС:"_s << EventKind::Fire;
    QTest::newRow("fault") << u"Неисправность"_s << u"система"_s << u"Нет связи:"_s
                           << EventKind::Fault;
    // The detail still names the alarm that has ended. Going by it would count one alarm twice,
    // once when raised and once when restored.
    QTest::newRow("restoral of a zone alarm")
        << u"Восстановление"_s << u"объект"_s << u"Тревога ШС:"_s << EventKind::Restoral;
    // All four have an empty detail: the category alone must be enough. The text also serves as
    // the name of the data row.
    for (const QString &armed : {u"Взят "_s, u"Взят #"_s, u"Взят автоматически"_s, u"Снят "_s})
        QTest::newRow(qPrintable(armed))
            << armed << u"объект17"_s << QString() << EventKind::Arming;
    // Fixture row 16 is such an event: it raises the "other" count of the type "Пожар ШС", not its
    // fire count.
    QTest::newRow("attention is no fire yet")
        << u"ВНИМАНИЕ "_s << u"объект"_s << u"Пожар ШС:"_s << EventKind::Other;
    QTest::newRow("power on") << u"Включение питания:"_s << u"пульт"_s << QString()
                              << EventKind::Other;
    QTest::newRow("accepted") << u"Принял по коду"_s << u"3"_s << u"Номер события"_s
                              << EventKind::Other;
    // Category 0 names the object: the event's text decides.
    QTest::newRow("object, zone alarm")
        << u"ОБЪЕКТ 3"_s << QString() << u"Тревога ШС:"_s << EventKind::Alarm;
    QTest::newRow("object, fire") << u"ОБЪЕКТ 3"_s << QString() << u"Пожар ШС:"_s
                                  << EventKind::Fire;
    QTest::newRow("object, tamper")
        << u"ОБЪЕКТ 3"_s << QString() << u"Вскрытие:"_s << EventKind::Fault;
    QTest::newRow("object, link restored")
        << u"ОБЪЕКТ 3"_s << QString() << u"Восст.связи с МР:"_s << EventKind::Restoral;
    QTest::newRow("object, auto-arming zone")
        << u"ОБЪЕКТ 3"_s << QString() << u"автовзятие ШС:"_s << EventKind::Arming;
    // Here the telling text is in the area column, after a colon and two blanks, while the detail
    // holds only the device and its zone mark.
    QTest::newRow("РПД auto-arming")
        << u"ОБЪЕКТ 1"_s << u":  автовзятие"_s << u"РПД1  ШС:"_s << EventKind::Arming;
    // Also text in the area column, but of no listed kind, so it falls to Other.
    QTest::newRow("taken out of service")
        << u"ОБЪЕКТ 12"_s << u":ИСКЛЮЧЕН"_s << QString() << EventKind::Other;
    // "Тревога" lacks the blank at the end that the category in the first row has. It is then no
    // known category, and as it names no object either, the event ends as Other.
    QTest::newRow("case and blanks count")
        << u"Тревога"_s << u"объект"_s << QString() << EventKind::Other;
}

void TestStats::classification()
{
    QFETCH(QString, event);
    QFETCH(QString, area);
    QFETCH(QString, detail);
    QFETCH(EventKind, kind);
    // Classify takes the bytes of the log, not Unicode text, so the columns are encoded just as
    // statsLines() encodes whole rows.
    QCOMPARE(EventVocabulary::Classify(Cp1251::encode(event), Cp1251::encode(area),
                                       Cp1251::encode(detail)),
             kind);
}

void TestStats::fixtureCounts()
{
    const EventStats stats = ComputeStats(statsTable());
    QCOMPARE(stats.events, 15);
    QCOMPARE(stats.undated, 1);
    QCOMPARE(show(stats.totals), show(counts(4, 1, 2, 1, 3, 4)));

    QStringList days;
    for (const DayCounts &d : stats.days)
        days << d.date.toString(u"dd.MM.yyyy"_s) + u": "_s + show(d.counts);
    // Only days with events are listed, by date, so nothing stands between 08.03 and 01.04. The
    // days add up to 3 + 4 + 2 + 3 + 2 = 14, one less than the 15 events, since the undated row
    // belongs to no day.
    QCOMPARE(days, QStringList({u"05.03.2007: 2 0 0 0 0 1"_s, u"06.03.2007: 1 0 1 0 2 0"_s,
                                u"07.03.2007: 0 0 0 0 0 2"_s, u"08.03.2007: 0 1 1 1 0 0"_s,
                                u"01.04.2007: 1 0 0 0 0 1"_s}));

    // Each event has one type, so these counts add up to 15, the undated "Снят" included. Device
    // numbers are dropped: "РПД5  ШС:" of row 4 becomes "ШС РПД". The order is not by count, or
    // "Тревога ШС" with 3 would come first.
    QCOMPARE(listed(stats.types, EventTypeLabel),
             QStringList({u"Включение питания: 0 0 0 0 0 1"_s, u"Восст.питания: 0 0 0 1 0 0"_s,
                          u"Нет связи: 0 0 1 0 0 0"_s, u"Неиспр. ШС: 0 0 1 0 0 0"_s,
                          u"Тревога ШС: 3 0 0 0 0 0"_s, u"Пожар ШС: 0 1 0 0 0 1"_s,
                          u"автовзятие ШС: 0 0 0 0 1 0"_s, u"Принял по коду: 0 0 0 0 0 1"_s,
                          u"ИСКЛЮЧЕН: 0 0 0 0 0 1"_s, u"Взят: 0 0 0 0 1 0"_s,
                          u"Снят: 0 0 0 0 1 0"_s, u"ШС РПД: 1 0 0 0 0 0"_s}));
    // The types as the table shows them in English, in the same order.
    const auto back = qScopeGuard([] { UseUiLanguage(UiLanguage::Russian); });
    // stats is kept: its keys are plain numbers, so only the labels change. The guard is needed
    // because a failed QCOMPARE returns from the function at once and would skip a plain reset at
    // the end.
    UseUiLanguage(UiLanguage::English);
    QCOMPARE(listed(stats.types, EventTypeLabel),
             QStringList({u"Power on: 0 0 0 0 0 1"_s, u"Power restored: 0 0 0 1 0 0"_s,
                          u"No link: 0 0 1 0 0 0"_s, u"Zone fault: 0 0 1 0 0 0"_s,
                          u"Zone alarm: 3 0 0 0 0 0"_s, u"Zone fire: 0 1 0 0 0 1"_s,
                          u"Zone auto-arming: 0 0 0 0 1 0"_s, u"Accepted by code: 0 0 0 0 0 1"_s,
                          u"OUT OF SERVICE: 0 0 0 0 0 1"_s, u"Armed: 0 0 0 0 1 0"_s,
                          u"Disarmed: 0 0 0 0 1 0"_s, u"RPD zone: 1 0 0 0 0 0"_s}));
}

void TestStats::sources_data()
{
    // An event may count for several sources: row 6 raises both object 17 and РПД5. With zones,
    // row 4 counts under zone 1 and zone 8, so 8 events give 9 zone entries.
    QTest::addColumn<SourceKind>("kind");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("english");
    // Both spellings lead to one source: "ОБЪЕКТ 12" in column 3 and "объект17" in column 4. A
    // bare "объект" without a number gives none. The order is by number; sorted as text, 12 would
    // come before 3.
    QTest::newRow("objects") << SourceKind::Object
                             << QStringList({u"объект3: 1 0 0 0 0 0"_s, u"объект5: 0 0 0 0 0 1"_s,
                                             u"объект12: 0 0 0 0 1 1"_s,
                                             u"объект17: 1 0 0 0 2 0"_s})
                             << QStringList({u"object3: 1 0 0 0 0 0"_s, u"object5: 0 0 0 0 0 1"_s,
                                             u"object12: 0 0 0 0 1 1"_s,
                                             u"object17: 1 0 0 0 2 0"_s});
    // One alarm from row 4 and three armings from rows 6, 7 and 14. The device is named in the
    // detail of rows 4 and 7 and in the last column of the other two.
    QTest::newRow("РПД") << SourceKind::Rpd << QStringList({u"РПД5: 1 0 0 0 3 0"_s})
                         << QStringList({u"RPD5: 1 0 0 0 3 0"_s});
    QTest::newRow("РПУ") << SourceKind::Rpu
                         << QStringList({u"РПУ2: 0 1 0 0 0 0"_s, u"РПУ3: 0 0 1 0 0 0"_s})
                         << QStringList({u"RPU2: 0 1 0 0 0 0"_s, u"RPU3: 0 0 1 0 0 0"_s});
    // Each zone with the device or object it belongs to; a pattern of two zones counts both.
    QTest::newRow("zones")
        << SourceKind::Zone
        << QStringList({u"КТС: 0 0 1 0 0 0"_s, u"пульт, ШС 1: 1 0 0 0 0 0"_s,
                        u"пульт, ШС 3: 1 0 0 0 0 0"_s, u"РПУ2, ШС 2: 0 1 0 0 0 0"_s,
                        u"РПД5, ШС 1: 1 0 0 0 0 0"_s, u"РПД5, ШС 2: 0 0 0 0 1 0"_s,
                        u"РПД5, ШС 8: 1 0 0 0 0 0"_s, u"объект5, ШС 8: 0 0 0 0 0 1"_s,
                        u"объект17, ШС 3: 1 0 0 0 0 0"_s})
        << QStringList({u"PB: 0 0 1 0 0 0"_s, u"panel, zone 1: 1 0 0 0 0 0"_s,
                        u"panel, zone 3: 1 0 0 0 0 0"_s, u"RPU2, zone 2: 0 1 0 0 0 0"_s,
                        u"RPD5, zone 1: 1 0 0 0 0 0"_s, u"RPD5, zone 2: 0 0 0 0 1 0"_s,
                        u"RPD5, zone 8: 1 0 0 0 0 0"_s, u"object5, zone 8: 0 0 0 0 0 1"_s,
                        u"object17, zone 3: 1 0 0 0 0 0"_s});
}

// The labels in the language shown; the counts and their order never change with it.
void TestStats::sources()
{
    QFETCH(SourceKind, kind);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, english);
    const auto back = qScopeGuard([] { UseUiLanguage(UiLanguage::Russian); });
    const EventStats stats = ComputeStats(statsTable());
    // A key means something only together with its kind: for an object it is the number itself,
    // for a zone it also holds the owner. So the label function has to carry the kind along.
    const auto label = [kind](int key) { return SourceLabel(kind, key); };
    QCOMPARE(listed(stats.of(kind), label), expected);
    UseUiLanguage(UiLanguage::English);
    QCOMPARE(listed(stats.of(kind), label), english);
    // The language is English at this point, so a letter from the Cyrillic block means that the
    // name of the kind was left untranslated.
    QVERIFY(!SourceKindName(kind).contains(QRegularExpression(u"[\\x{0400}-\\x{04FF}]"_s)));
}

void TestStats::reportTables()
{
    // A report with nothing found holds a copy of the headings: no event.
    EventTable empty;
    // Row 0 holds the headings, so the first line appended becomes row 1. That is why the row
    // numbers expected from MatchingRows equal those in the fixture's comments.
    empty.setRowCount(1);
    empty.appendEventLine(empty.eventLine(0));
    QCOMPARE(ComputeStats(empty).events, 0);
    QCOMPARE(StatsSummary(ComputeStats(empty)), u"Событий нет."_s);
    // The window's table before anything was read: empty rows only.
    QCOMPARE(ComputeStats(EventTable()).events, 0);

    // Top sources: most first, ties in key order, none without the kind.
    const EventStats stats = ComputeStats(statsTable());
    // Five zones have one alarm each: пульт 1 and 3, РПД5 1 and 8, объект17 3. The limit of 3 cuts
    // inside this tie, so the result depends on key order alone.
    const auto top = TopSources(stats.of(SourceKind::Zone), EventKind::Alarm, 3);
    QCOMPARE(listed(top, [](int key) { return SourceLabel(SourceKind::Zone, key); }),
             QStringList({u"пульт, ШС 1: 1 0 0 0 0 0"_s, u"пульт, ШС 3: 1 0 0 0 0 0"_s,
                          u"РПД5, ШС 1: 1 0 0 0 0 0"_s}));
    // РПД5 has events but no faults, so it must be left out, not shown with a zero.
    QCOMPARE(TopSources(stats.of(SourceKind::Rpd), EventKind::Fault, 5).size(), size_t(0));
    // Object 17 has two armings and object 12 has one, so 17 leads although its key is larger.
    // Objects 3 and 5 have none, and the result stays shorter than the limit of 5.
    const auto objects = TopSources(stats.of(SourceKind::Object), EventKind::Arming, 5);
    QCOMPARE(objects.size(), size_t(2));
    QCOMPARE(objects[0].key, 17);
}

void TestStats::matchingRowsAgreeWithCounts_data()
{
    // Plain int, so that -1 can stand beside the values of the enum. For the dates, a null QDate
    // leaves that end open; with both ends open, row 14 without a date matches too.
    QTest::addColumn<int>("kind"); // -1: any
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("source"); // -1: none
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("rows");
    const int alarm = static_cast<int>(EventKind::Alarm);
    const int arming = static_cast<int>(EventKind::Arming);
    QTest::newRow("one day") << -1 << QDate(2007, 3, 6) << QDate(2007, 3, 6) << -1 << 0
                             << QList<int>{4, 5, 6, 7};
    // The fourth alarm, row 15 of 01.04.07, lies outside these dates.
    QTest::newRow("alarms of a week")
        << alarm << QDate(2007, 3, 5) << QDate(2007, 3, 11) << -1 << 0 << QList<int>{2, 3, 4};
    QTest::newRow("object 17, undated row included")
        << -1 << QDate() << QDate() << static_cast<int>(SourceKind::Object) << 17
        << QList<int>{3, 6, 14};
    // Row 4 also belongs to РПД5 but is an alarm, so the kind has to filter it out.
    QTest::newRow("arming of РПД5")
        << arming << QDate() << QDate() << static_cast<int>(SourceKind::Rpd) << 5
        << QList<int>{6, 7, 14};
    // Row 4 has zones 1 and 8 in its pattern; asking for one of them must find the row, and only
    // once.
    QTest::newRow("zone 8 of РПД5")
        << alarm << QDate() << QDate() << static_cast<int>(SourceKind::Zone)
        << ZoneKey(ZoneOwner::Rpd, 5, 8) << QList<int>{4};
    // "РПУ2- 2- - ..." names the device right before its zones, so the event counts for the device
    // as well as for its zone 2.
    QTest::newRow("РПУ2 through its zone pattern")
        << -1 << QDate() << QDate() << static_cast<int>(SourceKind::Rpu) << 2 << QList<int>{10};
}

void TestStats::matchingRowsAgreeWithCounts()
{
    QFETCH(int, kind);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, source);
    QFETCH(int, key);
    QFETCH(QList<int>, rows);
    StatsQuery query;
    // Parts of the query that the data row does not give keep their defaults, which must mean "no
    // restriction".
    if (kind >= 0)
        query.kind = static_cast<EventKind>(kind);
    query.from = from;
    query.to = to;
    if (source >= 0) {
        query.sourceKind = static_cast<SourceKind>(source);
        query.sourceKey = key;
    }
    const EventTable table = statsTable();
    const std::vector<int> found = MatchingRows(table, query);
    QCOMPARE(QList<int>(found.begin(), found.end()), rows);

    // The same number as the counts the window draws for it.
    if (source >= 0) {
        // The counts of a source cover the whole log. The comparison holds because the data rows
        // with a source leave both dates open; a row with a source and a period would need another
        // check.
        const EventStats stats = ComputeStats(table);
        for (const KeyCounts &k : stats.of(static_cast<SourceKind>(source))) {
            // For object 17 no kind is set, so the total 1 + 2 = 3 must equal the number of rows
            // 3, 6 and 14. For the armings of РПД5 the single count, also 3, is taken.
            if (k.key == key)
                QCOMPARE(kind >= 0 ? k.counts[static_cast<size_t>(kind)] : Total(k.counts),
                         int(rows.size()));
        }
    }
}

void TestStats::timeline()
{
    // The second argument of MakeTimeline is the largest number of bars. The finest span that fits
    // is expected: 28 days fit into 28 bars, with 27 they become 4 weeks, and with 3 the weeks are
    // too many and months remain.
    const EventStats stats = ComputeStats(statsTable());
    // 05.03.2007 (a Monday) to 01.04.2007: 28 days.
    Timeline t = MakeTimeline(stats.days, 28);
    QCOMPARE(t.span, BarSpan::Day);
    QCOMPARE(t.bars.size(), size_t(28));
    QCOMPARE(show(t.bars[1].counts), show(counts(1, 0, 1, 0, 2, 0)));
    // Bar 10 is 15.03.2007. Days without events get a bar of zeros, unlike in stats.days, so that
    // the time axis has no gaps.
    QCOMPARE(Total(t.bars[10].counts), 0);
    QCOMPARE(t.bars.back().from, QDate(2007, 4, 1));

    t = MakeTimeline(stats.days, 27);
    QCOMPARE(t.span, BarSpan::Week);
    QCOMPARE(t.bars.size(), size_t(4));
    QCOMPARE(t.bars[0].from, QDate(2007, 3, 5));
    QCOMPARE(t.bars[0].to, QDate(2007, 3, 11));
    // The four days from 05.03 to 08.03 together: alarms 2 + 1 = 3, faults 1 + 1 = 2, other 1 + 2
    // = 3.
    QCOMPARE(show(t.bars[0].counts), show(counts(3, 1, 2, 1, 2, 3)));
    // Weeks begin on Monday, and the empty ones of 12.03 and 19.03 keep their bars. The last week
    // ends on Sunday 01.04, so it takes the events of that day.
    QCOMPARE(t.bars[3].from, QDate(2007, 3, 26));
    QCOMPARE(show(t.bars[3].counts), show(counts(1, 0, 0, 0, 0, 1)));

    t = MakeTimeline(stats.days, 3);
    QCOMPARE(t.span, BarSpan::Month);
    QCOMPARE(t.bars.size(), size_t(2));
    QCOMPARE(t.bars[0].to, QDate(2007, 3, 31));
    // March has 3 + 4 + 2 + 3 = 12 events and April 2; the undated event is in no bar.
    QCOMPARE(Total(t.bars[0].counts), 12);
    QCOMPARE(Total(t.bars[1].counts), 2);

    QVERIFY(MakeTimeline({}, 10).bars.empty());
}

void TestStats::axisTicks_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("maxTicks");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("one day") << QDate(2007, 3, 5) << QDate(2007, 3, 5) << 10
                             << QStringList{u"05.03"_s};
    QTest::newRow("days") << QDate(2007, 3, 5) << QDate(2007, 3, 8) << 10
                          << QStringList{u"05.03"_s, u"06.03"_s, u"07.03"_s, u"08.03"_s};
    // 29 days are too many for 10 ticks, so the step becomes a week. The ticks stand on Mondays:
    // the first is 05.03, not the Sunday on which the range starts.
    QTest::newRow("weeks from Monday")
        << QDate(2007, 3, 4) << QDate(2007, 4, 1) << 10
        << QStringList{u"05.03"_s, u"12.03"_s, u"19.03"_s, u"26.03"_s};
    // The range crosses into another year, so the labels gain the year, which the weeks above do
    // without.
    QTest::newRow("weeks over New Year")
        << QDate(2006, 12, 20) << QDate(2007, 1, 10) << 4
        << QStringList{u"25.12.06"_s, u"01.01.07"_s, u"08.01.07"_s};
    // About 20 Mondays do not fit into 6 ticks. Ticks stand on the first of a month: January has
    // none, as the range starts on the 15th, while 01.06, the last day, still gets one.
    QTest::newRow("months") << QDate(2007, 1, 15) << QDate(2007, 6, 1) << 6
                            << QStringList{u"02.2007"_s, u"03.2007"_s, u"04.2007"_s, u"05.2007"_s,
                                           u"06.2007"_s};
    // 24 months exceed 12 ticks, so every third month is taken, which gives 8.
    QTest::newRow("quarters") << QDate(2006, 1, 1) << QDate(2007, 12, 31) << 12
                              << QStringList{u"01.2006"_s, u"04.2006"_s, u"07.2006"_s,
                                             u"10.2006"_s, u"01.2007"_s, u"04.2007"_s,
                                             u"07.2007"_s, u"10.2007"_s};
    // 2006 gets no tick because its 1 January lies before the start of the range.
    QTest::newRow("years") << QDate(2006, 3, 1) << QDate(2010, 2, 1) << 5
                           << QStringList{u"2007"_s, u"2008"_s, u"2009"_s, u"2010"_s};
    // 100 years against 10 ticks: every tenth year gives exactly 10, so the limit itself is still
    // allowed.
    QTest::newRow("decades, every few years")
        << QDate(2000, 1, 1) << QDate(2099, 1, 1) << 10
        << QStringList{u"2000"_s, u"2010"_s, u"2020"_s, u"2030"_s, u"2040"_s,
                       u"2050"_s, u"2060"_s, u"2070"_s, u"2080"_s, u"2090"_s};
}

void TestStats::axisTicks()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, maxTicks);
    QFETCH(QStringList, labels);
    // The dates and their label format are chosen together; applying the one to the other here
    // checks both.
    const AxisTicks ticks = MakeAxisTicks(from, to, maxTicks);
    QStringList shown;
    for (const QDate &d : ticks.dates)
        shown << d.toString(ticks.format);
    QCOMPARE(shown, labels);
}

void TestStats::words_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("english");
    // Russian takes one of three noun forms by the last digits: 1 and 21 "событие", 2 and 3
    // "события", 0 and 5 "событий". 11, 14 and 112 take "событий" despite their last digit.
    // English has the singular for 1 only, so 21 gives "events".
    QTest::newRow("0") << 0 << u"0 событий"_s << u"0 events"_s;
    QTest::newRow("1") << 1 << u"1 событие"_s << u"1 event"_s;
    QTest::newRow("2") << 2 << u"2 события"_s << u"2 events"_s;
    QTest::newRow("3") << 3 << u"3 события"_s << u"3 events"_s;
    QTest::newRow("5") << 5 << u"5 событий"_s << u"5 events"_s;
    QTest::newRow("11") << 11 << u"11 событий"_s << u"11 events"_s;
    QTest::newRow("14") << 14 << u"14 событий"_s << u"14 events"_s;
    QTest::newRow("21") << 21 << u"21 событие"_s << u"21 events"_s;
    QTest::newRow("112") << 112 << u"112 событий"_s << u"112 events"_s;
    // Thousands are grouped with no-break spaces in Russian, so a number is not split across
    // lines, and with commas in English.
    QTest::newRow("1000002") << 1000002 << u"1\u00a0000\u00a0002 события"_s
                             << u"1,000,002 events"_s;
}

void TestStats::words()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QFETCH(QString, english);
    const auto back = qScopeGuard([] { UseUiLanguage(UiLanguage::Russian); });
    // A lambda, so that the text is made again in whatever language is set at each call; the
    // caller passes Russian forms in both cases.
    const auto events = [n] { return CountWithNoun(n, u"событие"_s, u"события"_s, u"событий"_s); };
    QCOMPARE(events(), text);
    UseUiLanguage(UiLanguage::English);
    QCOMPARE(events(), english);
    UseUiLanguage(UiLanguage::Russian);
    QCOMPARE(events(), text);
}

void TestStats::summary_data()
{
    QTest::addColumn<EventTable>("table");
    QTest::addColumn<QString>("russian");
    QTest::addColumn<QString>("english");
    // The 28 days run from the first to the last dated event, both included, not just the 5 days
    // with events. The sentence about missing dates is expected in this row alone, the one table
    // with an undated event.
    QTest::newRow("days, undated")
        << statsTable()
        << u"Период: с 05.03.2007 по 01.04.2007 (28 дней). Всего 15 событий: тревоги - 4, "
           u"пожары - 1, неисправности - 2, восстановления - 1, взятие и снятие - 3, "
           u"прочие - 4. Без даты: 1 событие."_s
        << u"Period: 05.03.2007 to 01.04.2007 (28 days). 15 events in all: alarms - 4, fires - 1, "
           u"faults - 2, restorals - 1, arming and disarming - 3, other - 4. No date: 1 event."_s;
    // The later event is appended first, so the result may not depend on the order of rows. With a
    // single date, the period has neither a range nor a number of days. StatsRows counts from 0:
    // index 1 is the row marked 2.
    EventTable oneDay;
    oneDay.setRowCount(1);
    oneDay.appendEventLine(Cp1251::encode(StatsRows[1]));
    oneDay.appendEventLine(Cp1251::encode(StatsRows[0]));
    QTest::newRow("one day")
        << oneDay
        << u"Период: 05.03.2007. Всего 2 события: тревоги - 1, пожары - 0, неисправности - 0, "
           u"восстановления - 0, взятие и снятие - 0, прочие - 1."_s
        << u"Period: 05.03.2007. 2 events in all: alarms - 1, fires - 0, faults - 0, "
           u"restorals - 0, arming and disarming - 0, other - 1."_s;
    EventTable twoDays;
    twoDays.setRowCount(1);
    twoDays.appendEventLine(Cp1251::encode(StatsRows[2]));
    twoDays.appendEventLine(Cp1251::encode(StatsRows[3]));
    QTest::newRow("two days, one alarm each")
        << twoDays
        << u"Период: с 05.03.2007 по 06.03.2007 (2 дня). Всего 2 события: тревоги - 2, "
           u"пожары - 0, неисправности - 0, восстановления - 0, взятие и снятие - 0, "
           u"прочие - 0."_s
        << u"Period: 05.03.2007 to 06.03.2007 (2 days). 2 events in all: alarms - 2, fires - 0, "
           u"faults - 0, restorals - 0, arming and disarming - 0, other - 0."_s;
    QTest::newRow("nothing") << EventTable() << u"Событий нет."_s << u"No events."_s;
}

// The summary in the language shown when it is made: the command line's stats print it too.
void TestStats::summary()
{
    QFETCH(EventTable, table);
    QFETCH(QString, russian);
    QFETCH(QString, english);
    const auto back = qScopeGuard([] { UseUiLanguage(UiLanguage::Russian); });
    // Computed once, while Russian is set; the three summaries below must differ by language
    // alone.
    const EventStats stats = ComputeStats(table);
    QCOMPARE(StatsSummary(stats), russian);
    UseUiLanguage(UiLanguage::English);
    QCOMPARE(StatsSummary(stats), english);
    UseUiLanguage(UiLanguage::Russian);
    QCOMPARE(StatsSummary(stats), russian);
}

// Runs with a QCoreApplication, so no display is needed. The .moc file is included below because
// the class with Q_OBJECT is declared in this .cpp.
QTEST_GUILESS_MAIN(TestStats)
#include "tst_stats.moc"

/*
 * Checks which cells a text query finds in a small event table, first as the text is stored and
 * then as it is shown in English, and that a cancelled search gives up early. The query tests run
 * against the same six-row fixture and compare the hits, written as "row:column", including their
 * order. The language is a setting outside the search object, so the language test sets it before
 * building a search and again before running it, then puts Russian back.
 */
#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "common/UiLanguage.h"
#include "filter/CellSearch.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

EventTable fixture()
{
    EventTable t;
    t.setRowCount(1);
    for (const char16_t *line : {
             u"05.03.07*09:00:00*Тревога *объект*Тревога ШС:*пульт- - 3- - - - - *", // 1
             u"05.03.07*09:01:00*ПОЖАР *объект*Пожар ШС:*РПУ2- 2- - - - - - *",      // 2
             u"06.03.07*10:00:00*Взят *объект17**РПД5*",                             // 3
             u"06.03.07*10:01:00*Неисправность*система*Нет связи с МР:*РПД05*",      // 4
             u"07.03.07*11:00:00*Снят *Объект Ёлка**пульт*",                         // 5
             u" ******",                                                             // 6 marker
         })
        t.appendEventLine(Cp1251::encode(QStringView(line)));
    return t;
}

// "row:column" of each cell found.
QStringList cells(const std::vector<CellSearch::Cell> &found)
{
    QStringList out;
    for (CellSearch::Cell c : found)
        out << u"%1:%2"_s.arg(CellSearch::row(c)).arg(CellSearch::column(c));
    return out;
}

} // namespace

class TestCellSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void finds_data();
    void finds();
    void findsWhatIsShownInEnglish_data();
    void findsWhatIsShownInEnglish();
    void stopsWhenCancelled();
};

void TestCellSearch::finds_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("cyrillic, any case") << u"тРЕВОГА"_s << QStringList{u"1:3"_s, u"1:5"_s};
    QTest::newRow("upper-case cell") << u"пожар"_s << QStringList{u"2:3"_s, u"2:5"_s};
    QTest::newRow("letters and punctuation") << u"мр:"_s << QStringList{u"4:5"_s};
    QTest::newRow("ё as е, both ways") << u"елка"_s << QStringList{u"5:4"_s};
    QTest::newRow("Е finds Ё") << u"ЕЛКА"_s << QStringList{u"5:4"_s};
    // Row 4 holds РПД05, and the zero in between keeps it out.
    QTest::newRow("part of a cell, in order") << u"рпд5"_s << QStringList{u"3:6"_s};
    QTest::newRow("each cell once")
        << u"объект"_s << QStringList{u"1:4"_s, u"2:4"_s, u"3:4"_s, u"5:4"_s};
    QTest::newRow("dates") << u"06.03"_s << QStringList{u"3:1"_s, u"4:1"_s};
    // Cells are searched one by one: text across two of them is no match.
    QTest::newRow("not across cells") << u"0709"_s << QStringList{};
    // The asterisk separates the cells of a stored line, so a query that contains one can match no
    // cell.
    QTest::newRow("not across the separator") << u"07*09"_s << QStringList{};
    // The numbering column is the grid's, not the log's.
    QTest::newRow("numbers only in data") << u"6"_s << QStringList{u"3:1"_s, u"4:1"_s};
    QTest::newRow("spaces count") << u"тревога ш"_s << QStringList{u"1:5"_s};
    // An empty query finds nothing, not every cell.
    QTest::newRow("empty") << QString() << QStringList{};
    QTest::newRow("no such letter in the code page") << u"中"_s << QStringList{};
    QTest::newRow("longer than any cell")
        << u"Неисправность Неисправность Неисправность"_s << QStringList{};
}

void TestCellSearch::finds()
{
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    const CellSearch search(query);
    QCOMPARE(cells(search.run(fixture())), expected);
    // canMatch() is about the query alone. It is true for "0709", which merely finds nothing here,
    // and false for an empty query, a letter the code page lacks or a separator.
    QCOMPARE(search.canMatch(), !query.isEmpty() && query != u"中"_s && !query.contains(u'*'));
}

void TestCellSearch::findsWhatIsShownInEnglish_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("english");
    QTest::addColumn<QStringList>("russian");
    const QStringList none;
    QTest::newRow("English word") << u"ALARM"_s << QStringList{u"1:3"_s, u"1:5"_s} << none;
    // The name is translated and the digit is not, so the match has to run over the shown text as
    // a whole.
    QTest::newRow("across a name and a number") << u"rpd5"_s << QStringList{u"3:6"_s} << none;
    QTest::newRow("name with its zone pattern") << u"panel- - 3"_s << QStringList{u"1:6"_s} << none;
    QTest::newRow("spaces count") << u"zone alarm"_s << QStringList{u"1:5"_s} << none;
    QTest::newRow("the Russian word is not shown")
        << u"тревога"_s << none << QStringList{u"1:3"_s, u"1:5"_s};
    QTest::newRow("Russian data the vocabulary lacks")
        << u"ёлка"_s << QStringList{u"5:4"_s} << QStringList{u"5:4"_s};
    QTest::newRow("dates as they are")
        << u"06.03"_s << QStringList{u"3:1"_s, u"4:1"_s} << QStringList{u"3:1"_s, u"4:1"_s};
}

// What the grid shows in English is what the find bar finds; in Russian exactly what it holds.
void TestCellSearch::findsWhatIsShownInEnglish()
{
    QFETCH(QString, query);
    QFETCH(QStringList, english);
    QFETCH(QStringList, russian);
    // A search is built under the same language it is later run under.
    UseUiLanguage(UiLanguage::English);
    const CellSearch inEnglish(query);
    UseUiLanguage(UiLanguage::Russian);
    const CellSearch inRussian(query);
    QCOMPARE(cells(inRussian.run(fixture())), russian);
    UseUiLanguage(UiLanguage::English);
    QCOMPARE(cells(inEnglish.run(fixture())), english);
    // stopsWhenCancelled() comes next and looks for a Russian word as it is stored.
    UseUiLanguage(UiLanguage::Russian);
}

void TestCellSearch::stopsWhenCancelled()
{
    EventTable big;
    big.setRowCount(1);
    const QByteArray line = Cp1251::encode(u"01.01.07*00:00:00*Взят *объект17**РПД5*");
    for (int i = 0; i < 100'000; ++i)
        big.appendEventLine(line);
    const CellSearch search(u"взят"_s);
    std::atomic<bool> cancel{false};
    // A flag that is present but not raised must cost no hits: each line matches once, in column
    // 3.
    QCOMPARE(search.run(big, &cancel).size(), size_t{100'000});
    // The flag is raised before the run starts, so the result does not depend on timing. The limit
    // is a tenth of the hits and not zero, which leaves run() free to look at the flag only now
    // and then.
    cancel = true;
    QVERIFY(search.run(big, &cancel).size() < size_t{10'000});
}

QTEST_GUILESS_MAIN(TestCellSearch)
#include "tst_cellsearch.moc"

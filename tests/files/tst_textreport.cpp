/*
 * Pins down the text report byte by byte: the layout of one event line, the five head lines of
 * each variant, and the finished file. ReportLine turns a number and a star-separated event into
 * one line; BuildTextReport puts the head lines before such lines, taking its events from a log
 * whose first line is their count; WriteTextReport puts the result on disk. The single-line tests
 * come first and the report tests build on them, using ReportLine itself to state the expected
 * event lines.
 */
#include "FilesFixtures.h"
#include "support/TestFiles.h"

#include "common/ActionError.h"
#include "files/LogFile.h"
#include "files/TextReport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace fixtures;

class TestTextReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fieldsStandInTheirColumns();
    void numberColumn_data();
    void numberColumn();
    void lineLayout_data();
    void lineLayout();
    void headLines_data();
    void headLines();
    void headingWordsStartAtTheirColumns_data();
    void headingWordsStartAtTheirColumns();
    void reportOfOneEventHasSixLines();
    void countLineThatLiesIsAnError();
};

// Each field is cut out together with its padding, at offsets that are the running sum of the
// widths: 8 for the number, then 10, 10, 24, 25 and 25, which gives 8, 18, 28, 52, 77 and 102.
// Offsets count from 0, columns from 1, so offset 28 is column 29. The texts are encoded to one
// byte per character first, so padding counted in bytes is also right in characters.
void TestTextReport::fieldsStandInTheirColumns()
{
    const QByteArray line = ReportLine(1, threeEvents().eventLine(1));
    // Columns counted from 1: date 9-16, time 19-26, event 29, area 53, detail 78, source 103.
    QCOMPARE(line.left(8), QByteArray("1)      "));
    QCOMPARE(line.mid(8, 10), QByteArray("05.03.07  "));
    QCOMPARE(line.mid(18, 10), QByteArray("09:05:00  "));
    QCOMPARE(line.mid(28, 24), cp(QStringLiteral("Взятие")).leftJustified(24));
    QCOMPARE(line.mid(52, 25), cp(QStringLiteral("Объект 12")).leftJustified(25));
    QCOMPARE(line.mid(77, 25), cp(QStringLiteral("ШС 3")).leftJustified(25));
    QCOMPARE(line.mid(102), cp(QStringLiteral("Код 01"))); // the source is not padded
}

void TestTextReport::numberColumn_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QByteArray>("line");
    // Everything after the number column, shared by the rows whose number fits its eight columns;
    // in those only the blanks after the bracket vary.
    const QByteArray rest = QByteArray("05.03.07  09:05:00  ") + QByteArray("E").leftJustified(24) +
                            QByteArray("A").leftJustified(25) + QByteArray("D").leftJustified(25) +
                            "S";
    QTest::newRow("1") << qint64(1) << "1)      " + rest;
    QTest::newRow("10") << qint64(10) << "10)     " + rest;
    QTest::newRow("999") << qint64(999) << "999)    " + rest;
    // The largest size that still fits: six digits, the bracket and one blank fill the eight
    // columns exactly.
    QTest::newRow("100000") << qint64(100000) << "100000) " + rest;
    // Past six digits the number column widens; the padding after the date and time takes the
    // shift up, so the event text is back in column 30.
    QTest::newRow("1000000") << qint64(1000000)
                             << QByteArray("1000000)     05.03.0709:05:00") +
                                    QByteArray("E").leftJustified(23) +
                                    QByteArray("A").leftJustified(25) +
                                    QByteArray("D").leftJustified(25) + "S";
}

// The row for 1000000 shows how a shift is absorbed. The number and its five blanks take 13
// columns, the date runs to 21 and the time to 29, both without padding. The event text starts in
// column 30, one late, so it is padded to 23 instead of 24 and the area is back in column 53.
void TestTextReport::numberColumn()
{
    QFETCH(qint64, number);
    QFETCH(QByteArray, line);
    QCOMPARE(ReportLine(number, "05.03.07*09:05:00*E*A*D*S*"), line);
}

void TestTextReport::lineLayout_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("report");
    const QString start = QStringLiteral("1)      ");
    // leftJustified pads but does not cut, so a text longer than its width would come out whole.
    // That is why the row with the long event text spells that part out instead of using this
    // helper.
    const auto w = [](const char16_t *text, int width) {
        return QString::fromUtf16(text).leftJustified(width);
    };
    QTest::newRow("empty detail") << QStringLiteral(
                                         "05.03.07*09:06:30*Тревога ШС*Объект 12**РПД 07*")
                                  << start + w(u"05.03.07", 10) + w(u"09:06:30", 10) +
                                         w(u"Тревога ШС", 24) + w(u"Объект 12", 25) + w(u"", 25) +
                                         QStringLiteral("РПД 07");
    // The padding runs up to a column, not by a fixed width. The 27 characters of the event text
    // start at offset 28 and end at 55, past the area's usual 52, so "Объект 1" follows with no
    // blank between. It ends at 63, and 14 blanks bring the detail back to offset 77.
    QTest::newRow("event text of 24 or more")
        << QStringLiteral("05.03.07*09:06:30*Восстановление питания 220В*Объект 1*-*Прибор*")
        << start + w(u"05.03.07", 10) + w(u"09:06:30", 10) +
               QStringLiteral("Восстановление питания 220ВОбъект 1") + w(u"", 14) + w(u"-", 25) +
               QStringLiteral("Прибор");
    // A lone blank as the date is padded like any other text, and the run of blanks inside the
    // last field is kept.
    QTest::newRow("marker row") << QStringLiteral(
                                       " *!!!*ВОЗМОЖНА*ПОТЕРЯ СОБЫТИЙ*ЗА ПЕРИОД*2-3 мес.    !!!*")
                                << start + w(u" ", 10) + w(u"!!!", 10) + w(u"ВОЗМОЖНА", 24) +
                                       w(u"ПОТЕРЯ СОБЫТИЙ", 25) + w(u"ЗА ПЕРИОД", 25) +
                                       QStringLiteral("2-3 мес.    !!!");
    // Six stars end six empty fields, yet the padding is still written: 8 + 10 + 10 + 24 + 25 + 25
    // = 102 blanks and number characters, with an empty source after them.
    QTest::newRow("every field empty") << QStringLiteral("******") << start.leftJustified(102);
    // Only the first five fields are padded. From the source on, stars are dropped and the texts
    // run together, so f, g and h become "fgh".
    QTest::newRow("text after the sixth star")
        << QStringLiteral("a*b*c*d*e*f*g*h")
        << start + w(u"a", 10) + w(u"b", 10) + w(u"c", 24) + w(u"d", 25) + w(u"e", 25) +
               QStringLiteral("fgh");
}

void TestTextReport::lineLayout()
{
    QFETCH(QString, event);
    QFETCH(QString, report);
    // Decoded before comparing, so that a mismatch is printed as readable text instead of bytes.
    QCOMPARE(Cp1251::decode(ReportLine(1, cp(event))), report);
}

void TestTextReport::headLines_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QStringList>("lines");
    const QString title = QStringLiteral("             ");
    const QString hintA = QStringLiteral("<Для удобства просмотра журнала в параметрах страницы "
                                         "выбрать АЛЬБОМНАЯ ориентация >");
    const QString hintB = QStringLiteral("<Для удобства просмотра журнала в параметрах страницы "
                                         "программы Word выбрать АЛЬБОМНАЯ ориентация >");
    const QString two = QStringLiteral("  ");
    QTest::newRow("save all")
        << int(ReportVariant::SaveAll)
        << QStringList{title + QStringLiteral("Содержимое журнала из файла C:\\logs\\a.doc"), hintA,
                       two,
                       QStringLiteral("№         Дата      Время       Cобытие           Область "
                                      "события       Детализация события         Источник "
                                      "события    "),
                       two};
    QTest::newRow("selection")
        << int(ReportVariant::Selection)
        << QStringList{title + QStringLiteral("Выборка журнала из файла C:\\logs\\a.doc"), hintA,
                       two,
                       QStringLiteral("№         Дата     Время        Cобытие           Область "
                                      "события       Детализация события      Источник события "
                                      "   "),
                       two};
    QTest::newRow("archive")
        << int(ReportVariant::Archive)
        << QStringList{title + QStringLiteral("Содержимое журнала из файла C:\\logs\\a.doc - "
                                              "полный архив событий"),
                       hintB, two,
                       QStringLiteral("№         Дата      Время      Cобытие            Область "
                                      "события       Детализация события         Источник "
                                      "события    "),
                       two};
}

void TestTextReport::headLines()
{
    QFETCH(int, variant);
    QFETCH(QStringList, lines);
    const LineList log = LogLinesFromTable(threeEvents());
    const LineList report = BuildTextReport(log, QStringLiteral("C:\\logs\\a.doc"),
                                            static_cast<ReportVariant>(variant));
    QCOMPARE(report.count(), 5 + 3);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(report.text(i), lines.at(i));
    // The archive hint is longer by "программы Word ", 15 characters: 84 + 15 = 99.
    QCOMPARE(report.line(1).size(), variant == int(ReportVariant::Archive) ? 99 : 84);
    QCOMPARE(report.line(5), QByteArrayView(ReportLine(1, log.line(1))));
    QCOMPARE(report.line(7), QByteArrayView(ReportLine(3, log.line(3))));
}

void TestTextReport::headingWordsStartAtTheirColumns_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QList<int>>("columns");
    // Positions of the heading words, counted from 1. They are not the columns of the fields below
    // them: "Дата" starts in 11, the date itself in 9. They also differ between variants, so a
    // change to one heading must not be copied to the others.
    QTest::newRow("A") << int(ReportVariant::SaveAll) << QList<int>{1, 11, 21, 33, 51, 73, 101};
    QTest::newRow("B") << int(ReportVariant::Selection) << QList<int>{1, 11, 20, 33, 51, 73, 98};
    QTest::newRow("C") << int(ReportVariant::Archive) << QList<int>{1, 11, 21, 32, 51, 73, 101};
}

void TestTextReport::headingWordsStartAtTheirColumns()
{
    QFETCH(int, variant);
    QFETCH(QList<int>, columns);
    // A count of 0 with no event lines is a valid log and still yields the full head, which is all
    // this test needs.
    const LineList report =
        BuildTextReport(LineList::fromBytes("0"), QString(), static_cast<ReportVariant>(variant));
    const QString heading = report.text(3);
    QCOMPARE(heading.size(), variant == int(ReportVariant::Selection) ? 117 : 120);
    QVERIFY(heading.endsWith(QStringLiteral("события    ")));
    const QStringList words = {QStringLiteral("№"),
                               QStringLiteral("Дата"),
                               QStringLiteral("Время"),
                               QStringLiteral("Cобытие"),
                               QStringLiteral("Область события"),
                               QStringLiteral("Детализация события"),
                               QStringLiteral("Источник события")};
    // A word that is not found gives -1 + 1 = 0, which is no column in the table, so a misspelt or
    // missing word fails here too.
    for (int i = 0; i < words.size(); ++i)
        QCOMPARE(heading.indexOf(words.at(i)) + 1, columns.at(i));
    QCOMPARE(heading.at(columns.at(3) - 1).unicode(), u'C'); // Latin, not Cyrillic
}

void TestTextReport::reportOfOneEventHasSixLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("one.txt"));
    // Built by hand in the form BuildTextReport expects: the count first, then as many event
    // lines.
    LineList log;
    log.append("1");
    log.append("05.03.07*09:05:00*E*A*D*S*");
    WriteTextReport(log, path, ReportVariant::SaveAll);
    const QByteArray bytes = readFile(path);
    // Five head lines and one event, the last line ended like the others.
    QCOMPARE(bytes.count("\r\n"), 6);
    QVERIFY(bytes.endsWith(
        "1)      05.03.07  09:05:00  E                       A                        D"
        "                        S\r\n"));
    QVERIFY(bytes.contains(cp(QStringLiteral("журнала из файла ")) +
                           QDir::toNativeSeparators(path).toUtf8() + "\r\n"));
}

void TestTextReport::countLineThatLiesIsAnError()
{
    // A count larger than the one line present, a count that is not a number, and no content at
    // all. Each must throw instead of giving a report that silently lacks events.
    for (const QByteArray &bytes :
         {QByteArray("3\r\nA*\r\n"), QByteArray("x\r\nA*\r\n"), QByteArray()}) {
        QVERIFY_THROWS_EXCEPTION(ActionError,
                                 BuildTextReport(LineList::fromBytes(bytes),
                                                 QStringLiteral("r.doc"), ReportVariant::SaveAll));
    }
}

QTEST_APPLESS_MAIN(TestTextReport)
#include "tst_textreport.moc"

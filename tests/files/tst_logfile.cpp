/*
 * Checks saving, opening and line splitting of event logs against exact bytes, cells and messages.
 * The open tests write a file, pass it to OpenLogFile with an event table and a report table, then
 * look at both the answer and what is left in the tables. That answer comes in two forms: an
 * OpenOutcome for a loaded, absent or foreign file, and a thrown ActionError for a folder, a
 * malformed file or a text whose encoding is refused. The tables matter after a failure too, since
 * some failures leave them alone, some blank them and some keep the rows already read.
 */
#include "FilesFixtures.h"
#include "support/TestFiles.h"

#include "common/ActionError.h"
#include "files/LineList.h"
#include "files/LogFile.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <limits>

using namespace fixtures;

// Qt Test pairs each test slot with the slot of the same name ending in _data and runs the test
// once per row. One object serves the whole run, so m_dir and the files in it are shared between
// tests.
class TestLogFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splitEventLine_data();
    void splitEventLine();
    void proposedName_data();
    void proposedName();
    void reportPath_data();
    void reportPath();
    void parseCountLine_data();
    void parseCountLine();

    void saveWritesCountAndEventLines();
    void saveThenOpenGivesBackEveryCell();
    void openReadsEveryLineEnd();
    void openFillsMissingFieldsWithEmptyCells();
    void openMissingFileChangesNothing();
    void openChecksLineTwo_data();
    void openChecksLineTwo();
    void openStopsOnMalformedFile_data();
    void openStopsOnMalformedFile();
    void openCountAboveLinesKeepsRowsThatExist();
    void openReadsUtf8Files_data();
    void openReadsUtf8Files();
    void openSurvivesArbitraryBytes();
    void openLargeUtf8File();

private:
    // Removed with its contents when the test object is destroyed. Tests give their files
    // different names, and a data-driven test writes its one name again for each row, so a test
    // must write its file before opening it.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

// A star closes a field; it does not separate two. "a*b*tail" therefore gives a and b, and the
// tail is dropped because no star follows it. The result is padded to six fields with empty ones,
// and fields past the sixth are ignored.
void TestLogFile::splitEventLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArrayList>("fields");
    QTest::newRow("six fields") << QByteArray("a*b*c*d*e*f*")
                                << QByteArrayList{"a", "b", "c", "d", "e", "f"};
    QTest::newRow("empty field") << QByteArray("a*b*c*d**f*")
                                 << QByteArrayList{"a", "b", "c", "d", "", "f"};
    QTest::newRow("two fields") << QByteArray("a*b*") << QByteArrayList{"a", "b", "", "", "", ""};
    QTest::newRow("tail dropped") << QByteArray("a*b*tail")
                                  << QByteArrayList{"a", "b", "", "", "", ""};
    QTest::newRow("beyond six") << QByteArray("a*b*c*d*e*f*g*h*")
                                << QByteArrayList{"a", "b", "c", "d", "e", "f"};
    QTest::newRow("no star") << QByteArray("abc") << QByteArrayList{"", "", "", "", "", ""};
    QTest::newRow("empty") << QByteArray() << QByteArrayList{"", "", "", "", "", ""};
}

void TestLogFile::splitEventLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArrayList, fields);
    EventTable::Cells cells;
    EventTable::splitCells(line, cells);
    QByteArrayList split;
    // Starts at 1 because column 0 holds the row number, which is not part of an event line. The
    // remaining columns are the six fields listed in the data rows.
    for (int c = 1; c < EventTable::ColumnCount; ++c)
        split << cells[static_cast<size_t>(c)].toByteArray();
    QCOMPARE(split, fields);
}

// The prefix is kept as given and the day and month are added: 5 March 2007 gives "5-March", with
// no leading zero, an English month name and no year.
void TestLogFile::proposedName_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("name");
    const QString all = QStringLiteral("report-LK_");
    QTest::newRow("5 March") << all << QDate(2007, 3, 5) << QStringLiteral("report-LK_5-March");
    QTest::newRow("31 December") << all << QDate(2024, 12, 31)
                                 << QStringLiteral("report-LK_31-December");
    QTest::newRow("9 September") << all << QDate(2010, 9, 9)
                                 << QStringLiteral("report-LK_9-September");
    QTest::newRow("selection") << QStringLiteral("filtered report-LK_") << QDate(2007, 1, 1)
                               << QStringLiteral("filtered report-LK_1-January");
}

void TestLogFile::proposedName()
{
    QFETCH(QString, prefix);
    QFETCH(QDate, today);
    QFETCH(QString, name);
    QCOMPARE(ProposedName(prefix, today), name);
}

// The flag picks the extension: true gives .doc, false gives .txt. What follows the last dot of
// the file name is replaced, so log.old.mes becomes log.old.doc. A dot in a folder name does not
// count: /tmp/v1.0/log gains .doc at its end and the folder stays as it is.
void TestLogFile::reportPath_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<bool>("asDoc");
    QTest::addColumn<QString>("report");
    QTest::newRow("doc") << QStringLiteral("/tmp/a/report-LK_5-March.mes") << true
                         << QStringLiteral("/tmp/a/report-LK_5-March.doc");
    QTest::newRow("txt") << QStringLiteral("/tmp/a/log.mes") << false
                         << QStringLiteral("/tmp/a/log.txt");
    QTest::newRow("other extension")
        << QStringLiteral("/tmp/log.cfg") << true << QStringLiteral("/tmp/log.doc");
    QTest::newRow("two dots") << QStringLiteral("/tmp/log.old.mes") << true
                              << QStringLiteral("/tmp/log.old.doc");
    QTest::newRow("no extension") << QStringLiteral("/tmp/log") << false
                                  << QStringLiteral("/tmp/log.txt");
    QTest::newRow("dot in folder only")
        << QStringLiteral("/tmp/v1.0/log") << true << QStringLiteral("/tmp/v1.0/log.doc");
}

void TestLogFile::reportPath()
{
    QFETCH(QString, log);
    QFETCH(bool, asDoc);
    QFETCH(QString, report);
    QCOMPARE(ReportPath(log, asDoc), report);
}

// Spaces around the number and a minus sign are accepted here; a negative count is refused later,
// by OpenLogFile. Empty text, a lone sign, letters and a space between digits give no value at
// all, which differs from a valid 0.
void TestLogFile::parseCountLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("value");
    constexpr qint64 Max = std::numeric_limits<qint64>::max();
    QTest::newRow("plain") << QByteArray("1400") << true << qint64(1400);
    QTest::newRow("zero") << QByteArray("0") << true << qint64(0);
    QTest::newRow("spaces") << QByteArray(" 12 ") << true << qint64(12);
    QTest::newRow("negative") << QByteArray("-4") << true << qint64(-4);
    // A number too large for 64 bits is still a number: it is held at the largest qint64 instead
    // of failing. OpenLogFile can then report it as a count above the lines present.
    QTest::newRow("beyond 64 bits") << QByteArray("123456789012345678901234567890") << true << Max;
    QTest::newRow("empty") << QByteArray() << false << qint64(0);
    QTest::newRow("sign only") << QByteArray("-") << false << qint64(0);
    QTest::newRow("letters") << QByteArray("12a") << false << qint64(0);
    QTest::newRow("inner space") << QByteArray("1 2") << false << qint64(0);
    QTest::newRow("event line") << QByteArray("05.03.07*09:05:00*") << false << qint64(0);
}

void TestLogFile::parseCountLine()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, ok);
    QFETCH(qint64, value);
    const std::optional<qint64> n = ParseCountLine(line);
    // Must come before the value is read: QCOMPARE leaves the function on a mismatch, so the
    // optional is dereferenced only when it holds a value.
    QCOMPARE(n.has_value(), ok);
    if (ok)
        QCOMPARE(*n, value);
}

void TestLogFile::saveWritesCountAndEventLines()
{
    const QString log = path(QStringLiteral("three.mes"));
    // Writes two files in one call, the log at the given path and a report beside it, and returns
    // the report's path. The true flag is what makes that path end in .doc.
    const QString report = SaveTableWithReport(threeEvents(), log, true, ReportVariant::SaveAll);
    QCOMPARE(report, path(QStringLiteral("three.doc")));
    // The first line is the count and each event line ends in a star before its CR LF. The empty
    // fifth field of the second event shows as two stars in a row; leaving it out would shift the
    // device into the wrong column on reading.
    QCOMPARE(readFile(log),
             cp(QStringLiteral("3\r\n"
                               "05.03.07*09:05:00*Взятие*Объект 12*ШС 3*Код 01*\r\n"
                               "05.03.07*09:06:30*Тревога ШС*Объект 12**РПД 07*\r\n"
                               "06.03.07*18:00:01*Снятие*Объект 999*ШС 1-4*Прибор*\r\n")));
    const QByteArray reportBytes = readFile(report);
    QVERIFY(reportBytes.endsWith("\r\n"));
    QCOMPARE(reportBytes.count("\r\n"), 8);
    QCOMPARE(reportBytes.count('\n'), 8); // no lone line ends anywhere

    // Every row below the headings counts, filled or not.
    EventTable partly = threeEvents();
    // Grows the table past its three events. The heading row is not counted, so 15 rows give a
    // count of 14, and the count line plus 14 event lines make 15 lines. An unfilled row is
    // written as six stars, one per empty field.
    partly.setRowCount(EventTable::StartRowCount);
    const LineList lines = LogLinesFromTable(partly);
    QCOMPARE(lines.count(), 15);
    QCOMPARE(lines.line(0), QByteArrayView("14"));
    QCOMPARE(lines.line(14), QByteArrayView("******"));
}

void TestLogFile::saveThenOpenGivesBackEveryCell()
{
    const EventTable saved = threeEvents();
    const QString log = path(QStringLiteral("round.mes"));
    SaveTableWithReport(saved, log, false, ReportVariant::SaveAll);

    EventTable events;
    EventTable report = threeEvents();
    // Gives the report table a state of its own before opening, to show below that opening a log
    // resets this table too and does not just fill the event table.
    report.setNumbering(QString());
    const OpenOutcome outcome = OpenLogFile(log, events, report);
    QCOMPARE(outcome.result, OpenOutcome::Loaded);
    QCOMPARE(outcome.message, QString());
    QCOMPARE(outcome.status, QStringLiteral("Чтение журнала из файла (round.mes) завершено."));

    // Three events and the heading row. Column 0 is not stored in the file, so the numbers 1 to 3
    // checked below are made anew on opening.
    QCOMPARE(events.rowCount(), 4);
    for (int r = 1; r <= 3; ++r) {
        QCOMPARE(events.cell(0, r), QString::number(r));
        for (int c = 1; c <= 6; ++c)
            QCOMPARE(events.cell(c, r), saved.cell(c, r));
    }
    QCOMPARE(events.cell(5, 2), QString()); // the empty detail cell
    QCOMPARE(events.cell(3, 0), EventTable::headings().at(3));

    // A blank table is the headings and one empty row, not zero rows. The tests below use the same
    // two checks to recognise a table that was reset.
    QCOMPARE(report.rowCount(), 2);
    QCOMPARE(report.eventLine(1), QByteArrayView("******"));
    QCOMPARE(report.cell(1, 0), EventTable::headings().at(1));
}

void TestLogFile::openReadsEveryLineEnd()
{
    // CR, LF and CR LF all end lines; a NUL ends the text.
    const QString log = path(QStringLiteral("ends.mes"));
    // The tail needs its length given, as a QByteArray built from a plain C string would stop at
    // the leading NUL: 1 byte for the NUL, 26 for the fields and 2 for CR LF make 29. Its literal
    // is split after \0 because the digits of the date would otherwise be read as part of the
    // octal escape.
    QVERIFY(writeFile(log, cp(QStringLiteral("3\r"
                                             "01.02.07*10:00:00*Взятие*a*b*c*\n"
                                             "02.02.07*11:00:00*Снятие*a*b*c*\r\n"
                                             "03.02.07*12:00:00*Норма*a*b*c*\r\n")) +
                               QByteArray("\0"
                                          "04.02.07*12:00:00*x*a*b*c*\r\n",
                                          29)));
    EventTable events;
    EventTable report;
    QCOMPARE(OpenLogFile(log, events, report).result, OpenOutcome::Loaded);
    QCOMPARE(events.rowCount(), 4);
    QCOMPARE(events.cell(3, 1), QStringLiteral("Взятие"));
    QCOMPARE(events.cell(3, 2), QStringLiteral("Снятие"));
    QCOMPARE(events.cell(1, 3), QStringLiteral("03.02.07"));
    QCOMPARE(events.cell(6, 3), QStringLiteral("c"));
}

void TestLogFile::openFillsMissingFieldsWithEmptyCells()
{
    // A short line takes nothing over from the line before it.
    const QString log = path(QStringLiteral("short.mes"));
    // The count is 3 but four event lines follow, so the last one is not loaded. The second event
    // stops after three fields, and the third carries text after its last star, which is dropped
    // as in splitCells.
    QVERIFY(writeFile(log, QByteArray("3\r\n"
                                      "01.02.07*10:00:00*E1*A1*D1*S1*\r\n"
                                      "01.02.07*10:00:01*E2*\r\n"
                                      "01.02.07*10:00:02*E3*A3*D3*S3*extra\r\n"
                                      "01.02.07*10:00:03*not counted*\r\n")));
    EventTable events;
    EventTable report;
    QCOMPARE(OpenLogFile(log, events, report).result, OpenOutcome::Loaded);
    QCOMPARE(events.rowCount(), 4);
    // The line is built from the cells, so the three missing fields come back as three more stars
    // after "E2*".
    QCOMPARE(events.eventLine(2), QByteArrayView("01.02.07*10:00:01*E2****"));
    QCOMPARE(events.cell(4, 2), QString());
    QCOMPARE(events.cell(6, 2), QString());
    QCOMPARE(events.eventLine(3), QByteArrayView("01.02.07*10:00:02*E3*A3*D3*S3*"));
}

void TestLogFile::openMissingFileChangesNothing()
{
    const EventTable before = threeEvents();
    EventTable events = threeEvents();
    EventTable report = threeEvents();
    const OpenOutcome outcome = OpenLogFile(path(QStringLiteral("nowhere.mes")), events, report);
    // An absent file is an ordinary outcome with a status text and no message, not an exception.
    // It is also found out before the tables are touched, which the checks at the end rely on.
    QCOMPARE(outcome.result, OpenOutcome::Missing);
    QCOMPARE(outcome.status, QStringLiteral("Файла не существует."));
    QCOMPARE(outcome.message, QString());
    // A folder is there, and is said to be one; the tables stay as they were all the same.
    try {
        OpenLogFile(m_dir.path(), events, report);
        QFAIL("a folder is no log file");
    } catch (const ActionError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("это папка, а не файл")),
                 qPrintable(e.message()));
    }
    QCOMPARE(events.rowCount(), 4);
    QCOMPARE(events.eventLine(3), before.eventLine(3));
    QCOMPARE(report.eventLine(1), before.eventLine(1));
}

// Line two decides whether the file is a log at all. An event line passes with a two-digit year
// and a star as its ninth character; in "05.03.2007*" the ninth character is a digit. The marker
// row has no date and must pass all the same.
void TestLogFile::openChecksLineTwo_data()
{
    QTest::addColumn<QByteArray>("lineTwo");
    QTest::addColumn<bool>("passes");
    QTest::newRow("date and star") << QByteArray("05.03.07*09:05:00*E*A*D*S*") << true;
    QTest::newRow("marker row") << cp(QStringLiteral(
                                       " *!!!*ВОЗМОЖНА*ПОТЕРЯ СОБЫТИЙ*ЗА ПЕРИОД*2-3 мес.    !!!*"))
                                << true;
    QTest::newRow("four-digit year") << QByteArray("05.03.2007*09:05:00*E*A*D*S*") << false;
    QTest::newRow("plain text") << cp(QStringLiteral("Настройки архива")) << false;
}

void TestLogFile::openChecksLineTwo()
{
    QFETCH(QByteArray, lineTwo);
    QFETCH(bool, passes);
    const QString log = path(QStringLiteral("test.mes"));
    QVERIFY(writeFile(log, "1\r\n" + lineTwo + "\r\n"));
    EventTable events = threeEvents();
    EventTable report = threeEvents();
    const OpenOutcome outcome = OpenLogFile(log, events, report);
    if (passes) {
        QCOMPARE(outcome.result, OpenOutcome::Loaded);
        QCOMPARE(events.rowCount(), 2);
        // Both passing lines have exactly six closed fields, so the row read back equals the line
        // byte for byte. A shorter line would come back with added stars.
        QCOMPARE(events.eventLine(1), QByteArrayView(lineTwo));
        return;
    }
    QCOMPARE(outcome.result, OpenOutcome::NotALogFile);
    QCOMPARE(outcome.message, QStringLiteral("Выбранный файл не соответствует программе!"));
    QCOMPARE(outcome.status, QStringLiteral("Выбранный файл не соответствует программе."));
    // A foreign file blanks both tables, though they held three events before. This is unlike an
    // absent file, which leaves them as they were.
    QCOMPARE(events.rowCount(), 2);
    QCOMPARE(events.eventLine(1), QByteArrayView("******"));
    QCOMPARE(report.rowCount(), 2);
    QCOMPARE(report.eventLine(1), QByteArrayView("******"));
}

// The row count tells how far opening got: 2 is a blank table, 1 is the headings alone, and 3 for
// the huge count is the headings plus the two events that were in the file.
void TestLogFile::openStopsOnMalformedFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rows");       // the event table's row count left behind
    QTest::addColumn<QString>("reason"); // a part of the error text
    const QByteArray event("05.03.07*09:05:00*E*A*D*S*\r\n");
    QTest::newRow("empty") << QByteArray() << 2 << QStringLiteral("пуст");
    QTest::newRow("count line only")
        << QByteArray("0\r\n") << 2 << QStringLiteral("только одна строка");
    QTest::newRow("short line two")
        << QByteArray("1\r\n******\r\n") << 2 << QStringLiteral("короче 9 символов");
    QTest::newRow("count not a number")
        << "three\r\n" + event << 2 << QStringLiteral("первая строка («three»)");
    QTest::newRow("binary count") << QByteArray("\x01\x02\xff\r\n", 5) + event << 2
                                  << QStringLiteral("должна содержать число событий");
    QTest::newRow("negative count")
        << "-1\r\n" + event << 1 << QStringLiteral("отрицательное число событий (-1)");
    // The message must quote the twenty digits as they stand in the file. The parsed value would
    // not do, since ParseCountLine holds it at the largest qint64.
    QTest::newRow("huge count") << "99999999999999999999\r\n" + event + event << 3
                                << QStringLiteral("объявлено событий: 99999999999999999999, а "
                                                  "строк событий в файле: 2");
}

void TestLogFile::openStopsOnMalformedFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);
    QFETCH(QString, reason);
    const QString log = path(QStringLiteral("bad.mes"));
    QVERIFY(writeFile(log, bytes));
    EventTable events = threeEvents();
    EventTable report = threeEvents();
    try {
        OpenLogFile(log, events, report);
        QFAIL("Open accepted a malformed file");
    } catch (const ActionError &e) {
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        // The path is compared in native form, because messages show it with the platform's own
        // separators while m_dir gives forward slashes.
        QVERIFY2(e.message().contains(QDir::toNativeSeparators(log)), qPrintable(e.message()));
    }
    QCOMPARE(events.rowCount(), rows);
    // The report table is blanked in all these cases, even where the event table keeps rows, so it
    // never shows a report of the earlier log.
    QCOMPARE(report.rowCount(), 2);
    QCOMPARE(report.eventLine(1), QByteArrayView("******"));
}

void TestLogFile::openCountAboveLinesKeepsRowsThatExist()
{
    const QString log = path(QStringLiteral("cut.mes"));
    QVERIFY(writeFile(log, QByteArray("5\r\n"
                                      "01.02.07*10:00:00*E1*A*D*S*\r\n"
                                      "01.02.07*10:00:01*E2*A*D*S*\r\n")));
    EventTable events;
    EventTable report;
    try {
        OpenLogFile(log, events, report);
        QFAIL("Open accepted a file with missing lines");
    } catch (const ActionError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("объявлено событий: 5, а строк событий в "
                                                     "файле: 2")),
                 qPrintable(e.message()));
    }
    // The error is thrown after the rows are read: the two events present stay, numbered, and with
    // the headings make 3 rows. No empty rows are added for the three missing events.
    QCOMPARE(events.rowCount(), 3);
    QCOMPARE(events.cell(0, 2), QStringLiteral("2"));
    QCOMPARE(events.cell(3, 2), QStringLiteral("E2"));
}

namespace {

// A log of ASCII events whose last event is in UTF-8, the first byte of its first letter at
// offset letterAt of the file.
QByteArray asciiThenUtf8(qsizetype letterAt)
{
    // The stamp is 18 bytes and stands before the first letter of the last line as well, so it is
    // taken off letterAt along with the header to get the bytes that filler lines must fill.
    const QByteArray stamp = "05.03.07*09:05:00*";
    const QByteArray ascii = stamp + "Alarm*Obj*ZS*Dev*\r\n";
    const QByteArray last = stamp + QStringLiteral("Тревога*Объект*ШС*Прибор*\r\n").toUtf8();
    const qsizetype header = 7; // a count of five digits and CR LF
    const qsizetype body = letterAt - stamp.size() - header;
    // Whole filler lines are 37 bytes each. Holding back 40 bytes leaves room for one more line of
    // adjustable length, with at least 19 bytes of padding in it whatever the remainder.
    const qsizetype full = (body - 40) / ascii.size();
    // The 3 is the star and CR LF that close the padded line. For letterAt 1048576 the body is
    // 1048551 bytes, which gives 28338 filler lines and 24 bytes of padding.
    const qsizetype pad = body - full * ascii.size() - stamp.size() - 3;
    // The count covers the filler lines, the padded line and the last one. It is filled with zeros
    // to five digits so that the header keeps the 7 bytes assumed above; a count of six digits
    // would move the letter.
    QByteArray bytes = QByteArray::number(full + 2).rightJustified(5, '0') + "\r\n";
    for (qsizetype i = 0; i < full; ++i)
        bytes += ascii;
    bytes += stamp + QByteArray(pad, 'x') + "*\r\n" + last;
    return bytes;
}

} // namespace

void TestLogFile::openReadsUtf8Files_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("event"); // of the last row; empty: refused
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<qsizetype>("letterAt"); // where the first non-ASCII byte stands; -1: anywhere
    const QString line = QStringLiteral("1\r\n05.03.07*09:05:00*Тревога ШС*Объект 12**№ 5*\r\n");
    const QByteArray mark("\xEF\xBB\xBF");
    const QString alarm = QStringLiteral("Тревога ШС");
    const qsizetype anywhere = -1;
    QTest::newRow("utf-8") << line.toUtf8() << alarm << QString() << anywhere;
    QTest::newRow("utf-8 with its mark") << mark + line.toUtf8() << alarm << QString() << anywhere;
    QTest::newRow("Windows-1251") << cp(line) << alarm << QString() << anywhere;
    // The mark promises UTF-8 but an editor left the text in Windows-1251.
    QTest::newRow("the mark, then Windows-1251")
        << mark + cp(line) << alarm << QString() << anywhere;
    // The text decides wherever its first non-ASCII byte stands.
    const qsizetype block = 1 << 20;
    // The letter takes two bytes in UTF-8, so here its first byte is the last of the block and its
    // second byte opens the next one. In the row after this the whole first block is ASCII and
    // says nothing about the encoding.
    QTest::newRow("first non-ASCII byte ends the first block")
        << asciiThenUtf8(block - 1) << QStringLiteral("Тревога") << QString() << block - 1;
    QTest::newRow("first non-ASCII byte begins the second block")
        << asciiThenUtf8(block) << QStringLiteral("Тревога") << QString() << block;
    QTest::newRow("first non-ASCII byte far after the first block")
        << asciiThenUtf8(block * 3 / 2) << QStringLiteral("Тревога") << QString() << block * 3 / 2;
    // UTF-8 with a letter Windows-1251 lacks would show a stand-in: refused instead.
    QTest::newRow("utf-8 beyond Windows-1251")
        << QStringLiteral("2\r\n05.03.07*09:05:00*Тревога*Объект**№ 5*\r\n"
                          "05.03.07*09:05:01*Тревога Ω*Объект**№ 5*\r\n")
               .toUtf8()
        << QString() << QStringLiteral("в его строке 3 есть символ «Ω»") << anywhere;
    // Lines that disagree: refused, naming the first one that disagrees.
    const QString utf8Line = QStringLiteral("05.03.07*09:05:00*Тревога ШС*Объект 12**№ 5*\r\n");
    QTest::newRow("utf-8, then Windows-1251")
        << QByteArray("3\r\n05.03.07*09:04:00*Alarm*Obj**5*\r\n") + utf8Line.toUtf8() + cp(utf8Line)
        << QString()
        << QStringLiteral("Строка 3 - в кодировке UTF-8, а строка 4 - в кодировке "
                          "Windows-1251")
        << anywhere;
    QTest::newRow("Windows-1251, then utf-8")
        << QByteArray("2\r\n") + cp(utf8Line) + utf8Line.toUtf8() << QString()
        << QStringLiteral("Строка 2 - в кодировке Windows-1251, а строка 3 - в кодировке UTF-8")
        << anywhere;
    QTest::newRow("utf-8, then Windows-1251 after the announced lines")
        << QByteArray("1\r\n") + utf8Line.toUtf8() + cp(utf8Line) << QString()
        << QStringLiteral("а строка 3 - в кодировке Windows-1251") << anywhere;
    // A Windows-1251 line that happens to be valid UTF-8 ("Мё" is the bytes of U+0338) reads
    // as the rest of its file.
    QTest::newRow("Windows-1251 with a line valid as UTF-8 by chance")
        << QByteArray("2\r\n") + cp(line.mid(3)) +
               cp(QStringLiteral("05.03.07*09:05:01*Мё*A**5*\r\n"))
        << QStringLiteral("Мё") << QString() << anywhere;
}

void TestLogFile::openReadsUtf8Files()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, event);
    QFETCH(QString, refusal);
    QFETCH(qsizetype, letterAt);
    const QString log = path(QStringLiteral("utf8.mes"));
    QVERIFY(writeFile(log, bytes));
    // Checks the test data, not the reader: if the letter were not at the intended offset, the
    // block boundary cases would pass without testing a boundary. The cast is needed because char
    // may be signed, and a byte such as 0xD0 would then compare as negative.
    if (letterAt >= 0) {
        const auto nonAscii = std::find_if(bytes.cbegin(), bytes.cend(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x80;
        });
        QCOMPARE(nonAscii - bytes.cbegin(), letterAt);
    }
    EventTable events;
    EventTable report;
    if (!refusal.isEmpty()) {
        try {
            OpenLogFile(log, events, report);
            QFAIL("a text with characters Windows-1251 lacks must be refused");
        } catch (const ActionError &e) {
            QVERIFY2(e.message().contains(refusal) &&
                         e.message().contains(QDir::toNativeSeparators(log)),
                     qPrintable(e.message()));
        }
        // The encoding is judged before events are stored: even the rows with good lines ahead of
        // the bad one leave a blank table.
        QCOMPARE(events.rowCount(), 2);
        return;
    }
    QCOMPARE(OpenLogFile(log, events, report).result, OpenOutcome::Loaded);
    const int last = events.rowCount() - 1;
    QCOMPARE(events.cell(3, last), event);
    // The files with a single event all end in this field. The number sign exists in Windows-1251
    // but takes three bytes in UTF-8, so it checks more than the two-byte Cyrillic letters do.
    if (last == 1)
        QCOMPARE(events.cell(6, 1), QStringLiteral("№ 5"));
    QCOMPARE(QString::fromLatin1(events.field(1, 1)), QStringLiteral("05.03.07"));
}

void TestLogFile::openSurvivesArbitraryBytes()
{
    // Whatever the bytes, Open ends with a result or an error, with no more rows than lines.
    QRandomGenerator random(470);
    const QString log = path(QStringLiteral("noise.mes"));
    for (int round = 0; round < 200; ++round) {
        // Lengths run from 0 to 1999, so an empty file is possible. Odd rounds get a count from -5
        // to 49 and a date in front, without which random bytes would hardly get past the check of
        // line two.
        QByteArray bytes(static_cast<qsizetype>(random.bounded(2000)), Qt::Uninitialized);
        for (char &b : bytes)
            b = static_cast<char>(random.bounded(256));
        // Some rounds look like a log file from the second line on.
        if (round % 2)
            bytes = QByteArray::number(random.bounded(-5, 50)) + "\r\n05.03.07*" + bytes;
        QVERIFY(writeFile(log, bytes));
        EventTable events;
        EventTable report;
        try {
            OpenLogFile(log, events, report);
        } catch (const ActionError &e) {
            QVERIFY(!e.message().isEmpty());
        }
        // Checked after an error as well as after a result. The allowance of 2 covers a blank
        // table, which has two rows even when the file has no lines. A count larger than the file
        // must not create rows.
        QVERIFY(events.rowCount() <= LineList::fromBytes(bytes).count() + 2);
    }
}

void TestLogFile::openLargeUtf8File()
{
    // A UTF-8 log longer than one block, a two-byte letter cut by the block's end.
    QByteArray bytes = "20000\r\n";
    // 66 bytes in UTF-8, so 20000 of them make 1320000 bytes and run past the first block of
    // 1048576.
    const QByteArray event =
        QStringLiteral("05.03.07*09:05:00*Тревога*Объект*ШС*Прибор*\r\n").toUtf8();
    for (int i = 0; i < 20000; ++i)
        bytes += event;
    QVERIFY(bytes.size() > (1 << 20));
    // Guards the layout: after the 7-byte header the block's last byte is byte 26 of an event
    // line, the first half of the fifth letter of the event name. Changing the count's digits or
    // the event text can move it and leave the cut letter untested.
    QVERIFY(static_cast<unsigned char>(bytes.at((1 << 20) - 1)) >=
            0xC0); // a lead byte ends the block
    const QString log = path(QStringLiteral("big-utf8.mes"));
    QVERIFY(writeFile(log, bytes));
    EventTable events;
    EventTable report;
    QCOMPARE(OpenLogFile(log, events, report).result, OpenOutcome::Loaded);
    QCOMPARE(events.rowCount(), 20001);
    QCOMPARE(events.cell(3, 20000), QStringLiteral("Тревога"));
}

// Runs the tests without creating an application object. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file, and its meta-object code has to be
// compiled along with it.
QTEST_APPLESS_MAIN(TestLogFile)
#include "tst_logfile.moc"

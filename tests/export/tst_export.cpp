// CSV and PDF of a table: what a spreadsheet reads back, what the pages hold; the command-line
// tool's export of both.
#include "ExportFixtures.h"
#include "support/PdfText.h"
#include "support/TestFiles.h"

#include "common/ActionError.h"
#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "export/CsvExport.h"
#include "export/CsvWriter.h"
#include "export/ExportActions.h"
#include "export/JsonLinesExport.h"
#include "export/PdfExport.h"
#include "export/TablePages.h"
#include "export/XlsxExport.h"
#include "export/ZipWriter.h"
#include "files/FileIo.h"
#include "files/LogFile.h"
#include "stats/EventStats.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace fixtures;
using namespace Qt::StringLiterals;

namespace {

// Records of an RFC 4180 text with ';' between fields. Every record must end with CR LF; a line
// end outside quotes that is not CR LF, or text after a closing quote, fails the parse.
std::optional<QList<QStringList>> parseCsv(const QByteArray &utf8)
{
    // Works on UTF-16 units after decoding, so i and n count characters of the text and not bytes.
    // Callers cut off the three-byte byte order mark first, or it would become part of the first
    // heading. An empty text gives an empty list, which differs from std::nullopt, the answer to a
    // malformed one.
    const QString text = QString::fromUtf8(utf8);
    QList<QStringList> records;
    QStringList record;
    QString field;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (text.at(i) == u'"') {
            // Reads a quoted field from behind its opening quote. Separators and line ends are
            // plain characters here, so a cell with a line break stays one field. Running out of
            // text before the closing quote fails the parse.
            for (++i;; ++i) {
                if (i >= n)
                    return std::nullopt;
                if (text.at(i) == u'"') {
                    // A doubled quote stands for one: of "a""b" the field keeps a"b. The extra
                    // step together with the loop's own passes both quotes; a single quote ends
                    // the field and leaves i just behind it.
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        field += u'"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text.at(i);
            }
            if (i < n && text.at(i) != u';' && text.at(i) != u'\r')
                return std::nullopt;
        }
        // Reads an unquoted field. After a quoted one this loop ends at once, since i already
        // stands at a separator or CR. A quote inside an unquoted field is an error, so a writer
        // that forgets to quote such a cell is caught.
        for (; i < n && text.at(i) != u';' && text.at(i) != u'\r' && text.at(i) != u'\n'; ++i) {
            if (text.at(i) == u'"')
                return std::nullopt;
            field += text.at(i);
        }
        if (i >= n)
            return std::nullopt; // the last record lacks its CR LF
        // std::exchange hands over the field and leaves an empty one for the next, so ";;" gives
        // an empty string between its neighbours.
        record << std::exchange(field, QString());
        if (text.at(i) == u';') {
            ++i;
            continue;
        }
        // Only CR directly followed by LF closes a record. A bare LF, or a CR that belongs to a
        // cell written without quotes, is refused here.
        if (text.at(i) != u'\r' || i + 1 >= n || text.at(i + 1) != u'\n')
            return std::nullopt;
        i += 2;
        records << std::exchange(record, QStringList());
    }
    return records;
}

// A row of distinct texts for row i, so that each can be found on its page.
QStringList eventRow(int i)
{
    // The day runs through 01 to 28, so every date is valid in March, and the minute through 00 to
    // 59. Row 1 gives 02.03.07 10:01:00 and "Объект 1001"; row 28 gives 01.03.07 again, but
    // "Объект 1028" still sets it apart.
    return {u"%1.03.07"_s.arg(1 + i % 28, 2, 10, QLatin1Char('0')),
            u"10:%1:00"_s.arg(i % 60, 2, 10, QLatin1Char('0')),
            u"Тревога ШС"_s,
            u"Объект %1"_s.arg(1000 + i),
            u"ШС 3"_s,
            u"РПД 07"_s};
}

// Builds count events with eventRow. Row 0 of a table holds its headings, so counting from 1 makes
// table row r hold eventRow(r), which the page checks rely on.
EventTable manyEvents(int count)
{
    QList<QStringList> rows;
    for (int i = 1; i <= count; ++i)
        rows << eventRow(i);
    return tableOf(rows);
}

// The heading row looked for on the PDF pages. Its fourth text begins with a Latin C, so it does
// not equal the one in CleanHeadings although both look the same; replacing one list with the
// other breaks the comparison.
const QStringList Headings = {u"№"_s,
                              u"Дата"_s,
                              u"Время"_s,
                              u"Cобытие"_s,
                              u"Область события"_s,
                              u"Детализация события"_s,
                              u"Источник события"_s};

// The headings expected in CSV files and workbooks, spelled with Cyrillic letters throughout. A
// workbook adds an eighth column, which its tests append or cut off themselves.
const QStringList CleanHeadings = {u"№"_s,
                                   u"Дата"_s,
                                   u"Время"_s,
                                   u"Событие"_s,
                                   u"Область события"_s,
                                   u"Детализация события"_s,
                                   u"Источник события"_s};

// U+2060, the invisible word joiner that the CSV writer puts before a cell a spreadsheet would
// reinterpret. It is one UTF-16 unit, so the tests take it off again by removing one character.
const QString Mark = u"\u2060"_s;

// A row as the exports give it: its number, then its cells without their trailing blanks.
QStringList exportedCells(const EventTable &table, int row)
{
    // Column 0 comes from the row's index and not from the table's cell. Only blanks at the end
    // go: "Взятие    " becomes "Взятие", the " " that starts a gap row becomes empty, and "  =1+1"
    // keeps its leading blanks.
    QStringList cells{QString::number(row)};
    for (int c = 1; c < EventTable::ColumnCount; ++c) {
        QString cell = table.cell(c, row);
        while (cell.endsWith(u' '))
            cell.chop(1);
        cells << cell;
    }
    return cells;
}

// What one run of the command-line tool left behind. The standard output stays raw bytes, because
// tests compare it byte for byte with files.
struct Run {
    int exitCode = -1;
    QString err;
    QByteArray out;
};

// Runs the tool to its end with dir as its working directory, so the tests can pass relative file
// names and expect them back in messages. A tool that cannot start, takes over two minutes or
// crashes gives exit code -1, which no test expects.
Run runCli(const QStringList &args, const QString &dir)
{
    QProcess process;
    process.setWorkingDirectory(dir);
    process.start(QStringLiteral(SOBYTEX_CLI), args);
    Run result;
    // On a timeout the default Run is returned with empty outputs, and the destructor of QProcess
    // kills the tool if it still runs.
    if (!process.waitForFinished(120000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.err = QString::fromUtf8(process.readAllStandardError());
    result.out = process.readAllStandardOutput();
    return result;
}

// Why the workbook cannot be read back here; empty when it can.
QString noOpenpyxl()
{
    // Tries the import in the same interpreter that workbookCells starts. Another python3 found
    // through PATH could have other packages, and the answer would then say nothing about the real
    // reading.
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {u"-c"_s, u"import openpyxl"_s});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return u"/usr/bin/python3 with openpyxl (python3-openpyxl) is not installed; "
               u"script/bootstrap installs it"_s;
    return {};
}

// The cells of a workbook as sheet_cells.py reads them with openpyxl.
QJsonObject workbookCells(const QString &path)
{
    // A failed script gives an empty object with the script's own words in the test log. The
    // caller's next comparison then fails on a missing value, so the warning is the place to look
    // for the cause.
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {QStringLiteral(SOBYTEX_SHEET_CELLS), path});
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        qWarning("%s", python.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// The first sheet's cell values row by row; numbers as their text, empty cells as "".
QList<QStringList> sheetTexts(const QJsonObject &book, int sheet = 0)
{
    QList<QStringList> rows;
    // A missing sheet or key yields an undefined JSON value, whose array is empty, so a bad
    // workbook gives no rows and no crash.
    for (const QJsonValue &row : book[u"sheets"_s][sheet][u"rows"_s].toArray()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray()) {
            const QJsonValue v = cell[u"v"_s];
            // The script gives numbers as JSON numbers, and QString::number writes a double with
            // six significant digits. Row numbers up to 999999 come out as plain digits; 1000000
            // would read "1e+06" and match no row number.
            cells << (v.isDouble() ? QString::number(v.toDouble()) : v.toString());
        }
        rows << cells;
    }
    return rows;
}

} // namespace

// Each test writes its files below a temporary folder of its own, then reads them back by a
// parser, Python, Calc or pdftotext that shares no code with the writer. A test whose outside tool
// is missing skips itself. A slot ending in _data feeds the slot of the same name, which runs once
// per row.
class TestExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void csvRoundTrip();
    void csvMarksWhatASpreadsheetWouldReinterpret_data();
    void csvMarksWhatASpreadsheetWouldReinterpret();
    void jsonLinesCarryEveryCell();
    void workbookCellsAndLayout();
    void workbookOfManyPiecesReadsBack();
    void zip64ArchiveReadsBack();
    void workbookRefusesACellExcelCannotHold();
    void zipWritingStopsCleanlyOnAFailure_data();
    void zipWritingStopsCleanlyOnAFailure();
    void spreadsheetShowsTheTableText();
    void csvOfChosenRowsKeepsTheirNumbers();
    void documentTitleNamesTheLog_data();
    void documentTitleNamesTheLog();
    void pdfPagesHoldEveryRow();
    void pdfMarksArchiveGapsAndCutsOverlongTexts();
    void stoppedPdfLeavesTheOldFile();
    void cliExportsEveryFormat();
    void cliExportRefuses_data();
    void cliExportRefuses();

private:
    // Only joins the name to the folder; subfolders such as "csv" must be made before a file is
    // written into them.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestExport::init()
{
    // Qt Test calls init before every test function and every data row. Replacing the pointer
    // deletes the former folder with its files, so no run sees what another wrote and the folder
    // listings can be compared exactly.
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestExport::csvRoundTrip()
{
    // The rows hold padding, a separator, quotes, an empty cell, a gap row, and both CR LF and a
    // lone LF inside cells: what can shift fields or records if the quoting goes wrong.
    const EventTable table = tableOf({
        {u"05.03.07"_s, u"09:05:00"_s, u"Взятие    "_s, u"Объект 12"_s, u"ШС 3  "_s, u"Код 01"_s},
        {u"05.03.07"_s, u"09:06:30"_s, u"Тревога; ШС"_s, u"Объект \"Склад\""_s, QString(),
         u"РПД 07"_s},
        {u" "_s, u"!!!"_s, u"ВОЗМОЖНА"_s, u"ПОТЕРЯ СОБЫТИЙ"_s, u"ЗА ПЕРИОД"_s,
         u"2-3 мес.    !!!"_s},
        {u"06.03.07"_s, u"18:00:01"_s, u"Снятие"_s, u"строка 1\r\nстрока 2"_s, u"line\nbreak"_s,
         u"ёЁ №5 \"\""_s},
    });
    WriteCsv(path(u"t.csv"_s), table, AllRows(table));
    const QByteArray bytes = readFile(path(u"t.csv"_s));

    // The UTF-8 byte order mark, by which a spreadsheet knows the encoding. The later mid(3) calls
    // step over these three bytes.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // Clean headings: no padding, the Cyrillic С of "Событие".
    QVERIFY(bytes.mid(3).startsWith(u"№;Дата;Время;Событие;Область события;Детализация "
                                    u"события;Источник события\r\n"_s.toUtf8()));
    // The date and time begin with digits and so carry the mark, while the words do not. The
    // padding of "Взятие    " and "ШС 3  " is gone.
    QVERIFY(bytes.contains(
        u"\r\n1;\u206005.03.07;\u206009:05:00;Взятие;Объект 12;ШС 3;Код 01\r\n"_s.toUtf8()));
    // The cell with the separator is quoted, the inner quotes are doubled, and the empty cell
    // leaves two separators side by side.
    QVERIFY(bytes.contains(
        u"\r\n2;\u206005.03.07;\u206009:06:30;\"Тревога; ШС\";\"Объект \"\"Склад\"\"\";;РПД 07\r\n"_s
            .toUtf8()));

    const std::optional<QList<QStringList>> records = parseCsv(bytes.mid(3));
    QVERIFY(records);
    // One heading and four rows. The line breaks inside the cells of row 4 would raise this count
    // if they ended a record.
    QCOMPARE(records->size(), 5);
    QCOMPARE(records->first(), CleanHeadings);
    for (int r = 1; r <= 4; ++r) {
        QStringList read = records->at(r);
        for (QString &cell : read) {
            // The mark belongs to the file and not to the cell, so it comes off before the
            // comparison with the table.
            if (cell.startsWith(Mark))
                cell.remove(0, 1);
        }
        QCOMPARE(read, exportedCells(table, r));
    }
}

void TestExport::csvMarksWhatASpreadsheetWouldReinterpret_data()
{
    // Each row pairs a cell with whether it must be marked. Leading blanks do not hide a number or
    // truth value (" 5", " FALSE"), truth values count in both languages and any case but only as
    // whole words ("Trues" stays), and digits behind letters do no harm ("ШС 1-4"). Blanks alone
    // need no mark.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("marked");
    // Formulas (OWASP's leading characters), numbers, dates, times, truth values.
    for (const QString &cell : {u"=1+1"_s,  u"+7"_s,       u"-"_s,        u"- - 3- - - - 8"_s,
                                u"@x"_s,    u"\tx"_s,      u"\rx"_s,      u"05"_s,
                                u" 5"_s,    u"12:00:01"_s, u"05.03.07"_s, u"(5)"_s,
                                u".5"_s,    u"%1"_s,       u"#N/A"_s,     u"$5"_s,
                                u"№5"_s,    u"ИСТИНА"_s,   u"ложь"_s,     u"True"_s,
                                u" FALSE"_s})
        QTest::newRow(qPrintable(cell)) << cell << true;
    // Words stay as they are.
    for (const QString &cell : {u"Тревога ШС"_s, u"РПД5"_s, u"ШС 1-4"_s, u"объект 12"_s,
                                u"Истинная тревога"_s, u"Trues"_s, QString(), u"   "_s})
        QTest::newRow(qPrintable(u"word "_s + cell)) << cell << false;
}

void TestExport::csvMarksWhatASpreadsheetWouldReinterpret()
{
    QFETCH(QString, cell);
    QFETCH(bool, marked);
    // The rule exists twice, for Unicode text and for Windows-1251 bytes. Both must give the same
    // answer, so a change to one has to be made in the other.
    QCOMPARE(CsvWriter::needsMark(cell), marked);
    QCOMPARE(CsvWriter::needsMarkCp1251(Cp1251::encode(cell)), marked);
    QByteArray bytes;
    {
        // Writes the cell through both ways in, as bytes and as text, into one record. The flush
        // inside the block brings the record to the sink before bytes is read.
        CsvWriter csv([&bytes](QByteArrayView b) { bytes.append(b); });
        csv.textCp1251(Cp1251::encode(cell));
        csv.text(cell);
        csv.endRecord();
        csv.flush();
    }
    // "\rx" parses only if the writer quotes it: bare, its CR would not be followed by LF and the
    // record would be refused.
    const std::optional<QList<QStringList>> records = parseCsv(bytes.mid(3));
    QVERIFY(records);
    // The cell is expected back whole, so "   " keeps its three blanks: CsvWriter does not trim.
    // The trimming seen in csvRoundTrip happens before the cells reach it.
    const QString expected = (marked ? Mark : QString()) + cell;
    QCOMPARE(records->first(), (QStringList{expected, expected}));
}

void TestExport::jsonLinesCarryEveryCell()
{
    // Here craftedTable keeps its real CR and LF, since the table goes straight from memory to the
    // writer and must come out with both escaped.
    const QList<std::pair<const char *, EventTable>> tables = {{"demo", demoTable()},
                                                               {"every code", everyCodeTable()},
                                                               {"archive", archiveTable()},
                                                               {"crafted", craftedTable()}};
    const QStringList keys = {u"number"_s, u"date"_s,   u"time"_s,   u"timestamp"_s, u"event"_s,
                              u"area"_s,   u"detail"_s, u"source"_s, u"kind"_s,      u"gap"_s};
    for (const auto &[name, table] : tables) {
        WriteJsonLines(path(u"t.jsonl"_s), table, AllRows(table));
        const QByteArray bytes = readFile(path(u"t.jsonl"_s));
        // Lines end with a bare LF, and no raw CR may appear anywhere. The crafted cell "\r=1+1"
        // would put one there if it were not escaped.
        QVERIFY2(bytes.endsWith('\n') && !bytes.contains('\r'), name);
        // The last LF is cut off first, or the split would add an empty line. One line for each
        // row below the headings also shows that the LF inside a crafted cell was escaped.
        const QList<QByteArray> lines = bytes.chopped(1).split('\n');
        QCOMPARE(lines.size(), table.rowCount() - 1);
        // The braces set all counts to zero; the loop only adds to them.
        KindCounts kinds{};
        int gaps = 0;
        for (int row = 1; row < table.rowCount(); ++row) {
            QJsonParseError error{};
            const QJsonDocument doc = QJsonDocument::fromJson(lines.at(row - 1), &error);
            QVERIFY2(error.error == QJsonParseError::NoError && doc.isObject(),
                     lines.at(row - 1).constData());
            const QJsonObject o = doc.object();
            // Ten keys in every line, gap rows included: a value that does not exist is written as
            // null and its key is not left out.
            QCOMPARE(o.keys().size(), keys.size());
            const QStringList cells = exportedCells(table, row);
            QCOMPARE(o[u"number"_s].toInt(), row);
            // Puts the seven values back in column order, so one comparison with exportedCells
            // covers them all and reports the first that differs.
            QCOMPARE((QStringList{QString::number(o[u"number"_s].toInt()), o[u"date"_s].toString(),
                                  o[u"time"_s].toString(), o[u"event"_s].toString(),
                                  o[u"area"_s].toString(), o[u"detail"_s].toString(),
                                  o[u"source"_s].toString()}),
                     cells);
            // QDate reads a two-digit year as 19xx, so 05.03.07 is first 1907; a hundred years
            // more give 2007. The empty date of a gap row stays invalid through the addition and
            // leads to the null branch.
            const QDate date = QDate::fromString(cells.at(1), u"dd.MM.yy"_s).addYears(100);
            const QTime time = QTime::fromString(cells.at(2), u"HH:mm:ss"_s);
            if (date.isValid() && time.isValid())
                QCOMPARE(o[u"timestamp"_s].toString(), QDateTime(date, time).toString(Qt::ISODate));
            else
                QVERIFY(o[u"timestamp"_s].isNull());
            // Looks at the raw field, because exportedCells has already cut the single blank of a
            // gap row's date down to an empty text.
            const bool gap = table.field(1, row) == QByteArrayView(" ");
            QCOMPARE(o[u"gap"_s].toBool(), gap);
            gaps += gap;
            if (gap) {
                // A gap row is no event, so it has no kind. Leaving the loop here also keeps it
                // out of the counts that are compared with the statistics.
                QVERIFY(o[u"kind"_s].isNull());
                continue;
            }
            // Finds the kind by its written key. A key that matches none adds to no count, and the
            // totals below then differ.
            for (int k = 0; k < KindCount; ++k) {
                if (o[u"kind"_s].toString() == QLatin1String(KindKey(static_cast<EventKind>(k))))
                    ++kinds[static_cast<size_t>(k)];
            }
        }
        // Each event's kind as the statistics count it.
        QCOMPARE(kinds, ComputeStats(table).totals);
        // Only archiveTable has gap rows, two of them; in the other tables no event may be taken
        // for one.
        QCOMPARE(gaps, QByteArrayView(name) == "archive" ? 2 : 0);
    }
}

void TestExport::workbookCellsAndLayout()
{
    if (const QString why = noOpenpyxl(); !why.isEmpty())
        QSKIP(qPrintable(why));
    // Five rows, of which 2 and 4 are gaps, so events and gaps alternate and a style that slips to
    // a neighbouring row shows.
    const EventTable table = archiveTable();
    WriteXlsx(path(u"a.xlsx"_s), table, AllRows(table), u"Содержимое журнала из файла а.mes"_s);
    const QJsonObject book = workbookCells(path(u"a.xlsx"_s));
    QCOMPARE(book[u"title"_s].toString(), u"Содержимое журнала из файла а.mes"_s);
    const QJsonObject sheet = book[u"sheets"_s][0].toObject();
    QCOMPARE(sheet[u"name"_s].toString(), u"Журнал"_s);
    // The pane is frozen at A2, which keeps the heading row in view. The filter spans eight
    // columns, A to H, and six rows: the headings and five rows.
    QCOMPARE(sheet[u"freeze"_s].toString(), u"A2"_s);
    QCOMPARE(sheet[u"filter"_s].toString(), u"A1:H6"_s);
    const QJsonArray rows = sheet[u"rows"_s].toArray();
    QCOMPARE(rows.size(), 6);
    const QList<QStringList> texts = sheetTexts(book);
    QCOMPARE(texts.first(), CleanHeadings + QStringList{u"Дата и время"_s});
    for (const QJsonValue &cell : rows.first().toArray())
        QVERIFY(cell[u"bold"_s].toBool());
    // The row number must be a true number, while the next six columns are texts or empty. A date
    // such as 05.03.07 thus stays the log's own text, and the real date stands apart in the eighth
    // column.
    for (int row = 1; row <= 5; ++row) {
        const QJsonArray cells = rows.at(row).toArray();
        QCOMPARE(texts.at(row).mid(0, 7), exportedCells(table, row));
        QCOMPARE(cells.at(0)[u"t"_s].toString(), u"n"_s);
        for (int c = 1; c < 7; ++c)
            QVERIFY(cells.at(c)[u"t"_s].toString() == u"s"_s || cells.at(c)[u"v"_s].isNull());
        const bool gap = row == 2 || row == 4;
        // A gap is told apart by italics and a fill, checked here on its fourth cell; an event may
        // have neither.
        QCOMPARE(cells.at(3)[u"italic"_s].toBool(), gap);
        QCOMPARE(cells.at(3)[u"fill"_s].isString(), gap);
        if (gap) {
            // A gap row has no date to give, so its eighth cell stays empty. For an event the cell
            // is a real date with a number format, which a spreadsheet can sort and reckon with.
            QVERIFY(cells.at(7)[u"v"_s].isNull());
        } else {
            QCOMPARE(cells.at(7)[u"t"_s].toString(), u"d"_s);
            QCOMPARE(cells.at(7)[u"fmt"_s].toString(), u"dd.mm.yyyy hh:mm:ss"_s);
        }
    }
    QCOMPARE(rows.at(5).toArray().at(7)[u"v"_s].toString(), u"2007-09-02T23:59:59"_s);

    // Rows beyond a sheet go on in the next, each with its headings and filter.
    WriteXlsx(path(u"b.xlsx"_s), table, AllRows(table), u"T"_s, {}, 2);
    // The last argument allows two rows a sheet besides the headings, so five rows make sheets of
    // 2, 2 and 1. Their filters end at H3, H3 and H2.
    const QJsonArray sheets = workbookCells(path(u"b.xlsx"_s))[u"sheets"_s].toArray();
    QCOMPARE(sheets.size(), 3);
    QStringList numbers;
    // The first sheet has the plain name and the next are numbered from 2. The row numbers are
    // gathered over all sheets, which shows that they run on and that no row is lost or doubled at
    // a border.
    for (int s = 0; s < 3; ++s) {
        const QJsonObject part = sheets.at(s).toObject();
        QCOMPARE(part[u"name"_s].toString(), s == 0 ? u"Журнал"_s : u"Журнал %1"_s.arg(s + 1));
        QCOMPARE(part[u"freeze"_s].toString(), u"A2"_s);
        const QJsonArray partRows = part[u"rows"_s].toArray();
        QCOMPARE(part[u"filter"_s].toString(), u"A1:H%1"_s.arg(partRows.size()));
        QCOMPARE(partRows.first()[0][u"v"_s].toString(), u"№"_s);
        for (qsizetype r = 1; r < partRows.size(); ++r)
            numbers << QString::number(partRows.at(r)[0][u"v"_s].toInt());
    }
    QCOMPARE(numbers, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    // Fitted: each column at least as wide as its longest text, none wider than 84.
    const QJsonObject widths = sheet[u"widths"_s].toObject();
    const QStringList letters{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s, u"G"_s};
    for (int c = 0; c < 7; ++c) {
        // The texts include the heading row, so a heading longer than every cell below it also
        // sets the least width. The eighth column is not measured here.
        qsizetype longest = 0;
        for (const QStringList &r : texts)
            longest = qMax(longest, r.at(c).size());
        const double width = widths[letters.at(c)].toDouble();
        QVERIFY2(width >= static_cast<double>(longest) && width <= 84,
                 qPrintable(u"%1: %2 for %3"_s.arg(letters.at(c)).arg(width).arg(longest)));
    }
}

void TestExport::workbookOfManyPiecesReadsBack()
{
#ifdef Q_OS_WIN
    QSKIP("reading the workbook back takes Debian's python3 and LibreOffice, which Windows has "
          "not; script/windows compares the Windows tool's workbooks cell by cell");
#endif
    // The skips stand before any writing, so a machine without the programs spends no time on the
    // large workbook.
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    if (soffice.isEmpty())
        QSKIP("LibreOffice Calc (soffice, libreoffice-calc-nogui) is not installed; "
              "script/bootstrap installs it");
    if (const QString why = noOpenpyxl(); !why.isEmpty())
        QSKIP(qPrintable(why));
    // Rows enough for several pieces deflated at once, and texts a reader of the sheet's
    // escapes would change: "_x0041_" must not come back as "A".
    QList<QStringList> rows;
    for (int i = 1; i <= 5000; ++i)
        rows << eventRow(i);
    // Index 2500 is table row 2501, well inside the sheet. "_x00G1_" has a digit that is not
    // hexadecimal and "_x004" is too short, so both only resemble an escape and must come back
    // letter for letter as well.
    rows[2500] = QStringList{u"01.03.07"_s, u"10:00:00"_s,      u"_x0041_"_s,
                             u"<&>\"'"_s,   u"a_x00G1_b__x_"_s, u"_x004"_s};
    const EventTable table = tableOf(rows);
    QDir(m_dir->path()).mkpath(u"in"_s);
    // A title from a file's name may hold what XML must escape or cannot hold at all.
    WriteXlsx(path(u"in/book.xlsx"_s), table, AllRows(table), u"a&b <1> \x01\"c\""_s);

    // Python's own reading of the archive, every member's CRC checked.
    QProcess python;
    // testzip returns None when each member's checksum agrees. The second line printed confirms
    // that the sheet's XML is over a million bytes before compression, so the row count must not
    // be cut much without a look at this.
    python.start(u"/usr/bin/python3"_s,
                 {u"-c"_s,
                  u"import sys, zipfile\n"
                  u"z = zipfile.ZipFile(sys.argv[1])\n"
                  u"print(z.testzip())\n"
                  u"print(z.getinfo('xl/worksheets/sheet1.xml').file_size > 1000000)"_s,
                  path(u"in/book.xlsx"_s)});
    QVERIFY(python.waitForFinished(60000));
    QCOMPARE(python.readAllStandardError(), QByteArray());
    QCOMPARE(python.readAllStandardOutput(), QByteArray("None\nTrue\n"));
    // The markup characters come back as they were, and the control character U+0001, which XML
    // 1.0 cannot hold even escaped, is left out.
    QCOMPARE(workbookCells(path(u"in/book.xlsx"_s))[u"title"_s].toString(), u"a&b <1> \"c\""_s);

    // Calc reads it as a user's spreadsheet would.
    QProcess office;
    // LibreOffice keeps its profile below HOME. A HOME in the temporary folder keeps the user's
    // settings out of the result and is removed with the folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, path(u"home"_s));
    office.setProcessEnvironment(env);
    office.setWorkingDirectory(path(u"in"_s));
    // The result has the same name as its source, so it goes to a folder of its own and the later
    // reading cannot pick up the file WriteXlsx made.
    office.start(soffice, {u"--headless"_s, u"--convert-to"_s, u"xlsx"_s, u"--outdir"_s,
                           path(u"calc"_s), u"book.xlsx"_s});
    QVERIFY(office.waitForFinished(240000) && office.exitCode() == 0);
    const QJsonObject book = workbookCells(path(u"calc/book.xlsx"_s));
    const QList<QStringList> texts = sheetTexts(book);
    QCOMPARE(texts.size(), table.rowCount());
    const QJsonArray sheetRows = book[u"sheets"_s][0][u"rows"_s].toArray();
    // Every row is compared and not a sample, since a fault at the seam of two pieces may touch a
    // single row. Row 2501 with its lookalike escapes is among them.
    for (int row = 1; row < table.rowCount(); ++row) {
        QCOMPARE(texts.at(row).mid(0, 7), exportedCells(table, row));
        QCOMPARE(sheetRows.at(row)[0][u"t"_s].toString(), u"n"_s);
        QCOMPARE(sheetRows.at(row)[3][u"t"_s].toString(), u"s"_s);
        QCOMPARE(sheetRows.at(row)[7][u"t"_s].toString(), u"d"_s);
    }
    // Row 5000 worked through: 5000 % 28 is 16, so day 17, and 5000 % 60 is 20, so 10:20.
    QCOMPARE(texts.last().at(7), u"2007-03-17T10:20:00"_s);
}

void TestExport::zip64ArchiveReadsBack()
{
#ifdef Q_OS_WIN
    QSKIP("reading the archive back takes Debian's python3, which Windows has not");
#endif
    if (QStandardPaths::findExecutable(u"python3"_s, {u"/usr/bin"_s}).isEmpty())
        QSKIP("/usr/bin/python3 is not installed; script/bootstrap installs it");
    // ZIP64 records wherever they may stand, as a member or an archive past 4 GiB has them:
    // a member in pieces made on several threads, and one made whole.
    QByteArray streamed;
    // Makes 4000 numbers that depend on the piece and the place in it, so exchanged or repeated
    // pieces change the checksum. The product passes 32 bits (47999 * 2654435761 is about 1.3e14),
    // hence qint64 from the start.
    const auto piece = [](int i) {
        QByteArray bytes;
        for (int k = 0; k < 4000; ++k)
            bytes += QByteArray::number((qint64{i} * 4000 + k) * 2654435761LL) + ' ';
        return bytes;
    };
    // The same pieces joined in order are what the member must unpack to, however the threads take
    // turns.
    for (int i = 0; i < 12; ++i)
        streamed += piece(i);
    const QByteArray small = "<small/>";
    QByteArray archive;
    // Neither member comes near 4 GiB, yet both are expected below to carry ZIP64 fields, so the
    // format can be tested without a giant file.
    ZipWriter zip([&archive](QByteArrayView bytes) { archive += bytes; }, 4, 0);
    zip.add("small.xml", small);
    // The size of the whole member is given before any piece is made, so it has to be the exact
    // sum of the twelve pieces.
    zip.addPieces("big.xml", 12, static_cast<uint64_t>(streamed.size()),
                  [&](int i, PieceBuffer &buffer) { buffer.append(piece(i)); });
    zip.finish();
    QVERIFY(writeFile(path(u"z.zip"_s), archive));

    // For each member Python prints its name, its size, whether its extra data begins with header
    // ID 0x0001, the ZIP64 field in little-endian order, and the SHA-1 of its unpacked bytes.
    QProcess python;
    python.start(u"/usr/bin/python3"_s,
                 {u"-c"_s,
                  u"import hashlib, sys, zipfile\n"
                  u"z = zipfile.ZipFile(sys.argv[1])\n"
                  u"print(z.testzip())\n"
                  u"for i in z.infolist():\n"
                  u"    print(i.filename, i.file_size, i.extra[:2] == b'\\x01\\x00',\n"
                  u"          hashlib.sha1(z.read(i)).hexdigest())"_s,
                  path(u"z.zip"_s)});
    QVERIFY(python.waitForFinished(60000));
    QCOMPARE(python.readAllStandardError(), QByteArray());
    const auto sha1 = [](const QByteArray &b) {
        return QCryptographicHash::hash(b, QCryptographicHash::Sha1).toHex();
    };
    // Members are expected in the order they were added, each with True for its ZIP64 field.
    QCOMPARE(python.readAllStandardOutput(), "None\nsmall.xml " + QByteArray::number(small.size()) +
                                                 " True " + sha1(small) + "\nbig.xml " +
                                                 QByteArray::number(streamed.size()) + " True " +
                                                 sha1(streamed) + "\n");
    // The end of the central directory points to its ZIP64 record.
    QVERIFY(archive.contains(QByteArray::fromHex("504b0606")));
    // This is the signature of the ZIP64 locator, which leads a reader to the record with the
    // signature checked above.
    QVERIFY(archive.contains(QByteArray::fromHex("504b0607")));
}

void TestExport::workbookRefusesACellExcelCannotHold()
{
    // A spreadsheet's cell holds 32767 characters: a longer one fails the writing, which
    // leaves the file that was there.
    QVERIFY(writeFile(path(u"t.xlsx"_s), "old"));
    EventTable table = tableOf({eventRow(1)});
    // Column 4 of the only row gets one character more than a cell may hold. The message must name
    // the row, so that a user can find the cell in a long log.
    table.setCell(4, 1, QString(32768, u'ж'));
    try {
        WriteXlsx(path(u"t.xlsx"_s), table, AllRows(table), u"T"_s);
        QFAIL("a cell of 32768 characters was written");
    } catch (const ActionError &e) {
        QVERIFY2(e.message().contains(u"в строке 1 текст ячейки длиннее 32767 знаков"_s),
                 qPrintable(e.message()));
    }
    // The refusal comes while the workbook is being made, yet the target still holds its former
    // bytes: a failed export must not replace it.
    QCOMPARE(readFile(path(u"t.xlsx"_s)), QByteArray("old"));
    // Exactly 32767 characters are still accepted, which fixes the limit from both sides. The file
    // now begins with the signature of a ZIP member, so the old one was replaced.
    table.setCell(4, 1, QString(32767, u'ж'));
    WriteXlsx(path(u"t.xlsx"_s), table, AllRows(table), u"T"_s);
    QVERIFY(readFile(path(u"t.xlsx"_s)).startsWith("PK\x03\x04"));
}

void TestExport::zipWritingStopsCleanlyOnAFailure_data()
{
    // The failure comes from either end: from the sink that takes the finished bytes, or from the
    // function that makes a piece.
    QTest::addColumn<bool>("sinkFails");
    QTest::newRow("the disk fills") << true;
    QTest::newRow("a piece fails") << false;
}

void TestExport::zipWritingStopsCleanlyOnAFailure()
{
    // A failure while pieces are made on several threads ends the writing with that failure,
    // every thread stopped, and no piece written after it.
    QFETCH(bool, sinkFails);
    qint64 written = 0;
    ZipWriter zip(
        [&](QByteArrayView bytes) {
            // Lets somewhat over 100000 bytes through and then throws on each call, so the failure
            // falls in the middle of the member while pieces are still being made.
            if (sinkFails && written > 100000)
                throw ActionError(u"full"_s);
            written += bytes.size();
        },
        4);
    // Set by the callback to the latest piece reported; -1 would mean that none was.
    int last = -1;
    try {
        zip.addPieces(
            "part.xml", 200, 200 * 100000,
            [&](int piece, PieceBuffer &buffer) {
                // The exception must travel to the caller of addPieces, where the catch below
                // expects its own message unchanged.
                if (!sinkFails && piece == 120)
                    throw ActionError(u"piece %1"_s.arg(piece));
                // The factors reach about 1.6e11 for the last pieces, beyond an int, so the
                // reckoning is done in qint64.
                for (int i = 0; i < 5000; ++i)
                    buffer.append(QByteArray::number((qint64{piece} * 7919 + i) * 104729));
            },
            [&](int piece) { last = piece; });
        QFAIL("the failure was not thrown");
    } catch (const ActionError &e) {
        QCOMPARE(e.message(), sinkFails ? u"full"_s : u"piece 120"_s);
    }
    // With piece 120 failing, piece 119 must be the last one reported: those before it are written
    // in order, and later ones that other threads may have made are dropped. With a failing sink
    // the exact piece depends on the compressed sizes, so the test asks only that the end was not
    // reached.
    QVERIFY2(sinkFails ? last < 199 : last == 119, qPrintable(QString::number(last)));
}

void TestExport::spreadsheetShowsTheTableText()
{
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    if (soffice.isEmpty())
        QSKIP("LibreOffice Calc (soffice, libreoffice-calc-nogui) is not installed; "
              "script/bootstrap installs it");
    if (const QString why = noOpenpyxl(); !why.isEmpty())
        QSKIP(qPrintable(why));
    // The crafted table appears twice. The one that goes through a log file has blanks where CR
    // and LF stood; the "window-" one keeps them and is written straight from memory. The prefix
    // of the name picks the way below.
    const QList<std::pair<QString, EventTable>> tables = {{u"demo"_s, demoTable()},
                                                          {u"codes"_s, everyCodeTable()},
                                                          {u"archive"_s, archiveTable()},
                                                          {u"crafted"_s, craftedTable(true)},
                                                          {u"window-crafted"_s, craftedTable()}};
    QDir(m_dir->path()).mkpath(u"csv"_s);
    QDir(m_dir->path()).mkpath(u"xlsx"_s);
    // Filled in the same order as tables, one entry for each, because the comparison at the end
    // pairs the two by index.
    QList<EventTable> opened;
    for (const auto &[name, table] : tables) {
        if (name.startsWith(u"window"_s)) {
            // The window's own writing of a table in memory, a cell starting with CR included.
            opened << table;
            WriteCsv(path(u"csv/"_s + name + u".csv"_s), table, AllRows(table));
            WriteXlsx(path(u"xlsx/"_s + name + u".xlsx"_s), table, AllRows(table), name);
            continue;
        }
        // The expectation is the table as read back from the log file, since that is what the tool
        // sees; how the log itself stores a cell is not judged here.
        WriteLogFile(path(name + u".mes"_s), table);
        EventTable events;
        EventTable report;
        QCOMPARE(OpenLogFile(path(name + u".mes"_s), events, report).result, OpenOutcome::Loaded);
        opened << events;
        for (const QString &format : {u"csv"_s, u"xlsx"_s}) {
            const Run run = runCli({u"export"_s, name + u".mes"_s, u"--format"_s, format,
                                    u"--out"_s, format + u"/"_s + name + u"."_s + format},
                                   m_dir->path());
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        }
    }
    // Calc reads the CSV as a user opening it would (';', '"', UTF-8), and reads and saves the
    // workbook; both come back as workbooks of its own.
    const auto convert = [&](const QStringList &options, const QString &from, const QString &to) {
        // Converts every table in one run of Calc, as starting it is slow. The name in from is
        // both the folder and the file extension.
        QProcess office;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A profile of its own below the temporary folder, shared by both conversions.
        env.insert(u"HOME"_s, path(u"home"_s));
        office.setProcessEnvironment(env);
        office.setWorkingDirectory(path(from));
        QStringList args = QStringList{u"--headless"_s} + options +
                           QStringList{u"--convert-to"_s, u"xlsx"_s, u"--outdir"_s, path(to)};
        for (const auto &t : tables)
            args << t.first + u"."_s + from;
        office.start(soffice, args);
        return office.waitForFinished(240000) && office.exitCode() == 0;
    };
    // 59 and 34 are the character codes of the separator and the quote, 76 stands for UTF-8, and 1
    // is the first line to read.
    QVERIFY(convert({u"--infilter=CSV:59,34,76,1"_s}, u"csv"_s, u"calc-csv"_s));
    QVERIFY(convert({}, u"xlsx"_s, u"calc-xlsx"_s));

    for (qsizetype t = 0; t < tables.size(); ++t) {
        const QString &name = tables.at(t).first;
        const EventTable &table = opened.at(t);
        for (const QString &from : {u"csv"_s, u"xlsx"_s}) {
            const QJsonObject book =
                workbookCells(path(u"calc-"_s + from + u"/"_s + name + u".xlsx"_s));
            const QJsonArray rows = book[u"sheets"_s][0][u"rows"_s].toArray();
            // A line break inside a cell that Calc took for the end of a row would make this count
            // too high.
            QCOMPARE(rows.size(), table.rowCount());
            const QList<QStringList> texts = sheetTexts(book);
            // Cut to seven because the workbook has the date and time as an eighth column, which
            // the CSV lacks.
            QCOMPARE(texts.first().mid(0, 7), CleanHeadings);
            for (int row = 1; row < table.rowCount(); ++row) {
                const QJsonArray cells = rows.at(row).toArray();
                const QStringList expected = exportedCells(table, row);
                const QString where = u"%1 %2 row %3"_s.arg(name, from).arg(row);
                // The number column carries no mark in the CSV either, so Calc reads it as a
                // number from both formats.
                QCOMPARE(cells.at(0)[u"t"_s].toString(), u"n"_s);
                for (int c = 1; c < 7; ++c) {
                    const QJsonObject cell = cells.at(c).toObject();
                    QString text = cell[u"v"_s].toString();
                    // Text, never a formula; in the CSV the mark keeps a cell a text exactly
                    // where the rule puts it.
                    QVERIFY2(cell[u"t"_s].toString() == u"s"_s || cell[u"v"_s].isNull(),
                             qPrintable(where + u" "_s + cell[u"t"_s].toString() + u" "_s + text));
                    QString want = expected.at(c);
                    if (from == u"csv"_s) {
                        // The rule is asked about the trimmed cell, the one that was written, and
                        // before CR is replaced below, while the text is still the table's own.
                        QVERIFY2(text.startsWith(Mark) == CsvWriter::needsMark(want),
                                 qPrintable(where + u": "_s + text));
                        // Both sides of the comparison are now without the mark; the workbook
                        // needs none, since its cells state their type.
                        if (text.startsWith(Mark))
                            text.remove(0, 1);
                        // Calc keeps a line break inside a quoted field as LF, its own.
                        want.replace(u'\r', u'\n');
                    }
                    // For a workbook nothing was replaced, so a CR in a cell must come back as CR.
                    QVERIFY2(text == want, qPrintable(where + u": "_s + text + u" != "_s + want));
                }
                // Only events have a real date in the eighth column; the blank date cell of a gap
                // row excuses it.
                if (from == u"xlsx"_s && !table.cell(1, row).trimmed().isEmpty())
                    QVERIFY2(cells.at(7)[u"t"_s].toString() == u"d"_s, qPrintable(where));
            }
        }
    }
}

void TestExport::csvOfChosenRowsKeepsTheirNumbers()
{
    const EventTable table = threeEvents();
    // The rows are given out of order on purpose: the file must follow the list, and the number
    // column must show each row's place in the table, 3 and then 1, not 1 and 2.
    WriteCsv(path(u"t.csv"_s), table, {3, 1});
    const std::optional<QList<QStringList>> records = parseCsv(readFile(path(u"t.csv"_s)).mid(3));
    QVERIFY(records);
    // The headings and the two chosen rows; row 2 must not appear.
    QCOMPARE(records->size(), 3);
    QCOMPARE(records->at(1).first(), u"3"_s);
    QCOMPARE(records->at(1).at(4), u"Объект 999"_s);
    QCOMPARE(records->at(2).first(), u"1"_s);
}

void TestExport::documentTitleNamesTheLog_data()
{
    QTest::addColumn<bool>("part");
    QTest::addColumn<bool>("archive");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("panelReadAt");
    QTest::addColumn<QString>("title");
    // The title depends on where the log came from: a file gives its name, a panel the time it was
    // read, and with neither only the bare words remain. A selection changes the opening word, and
    // an archive adds a closing phrase.
    QTest::newRow("file") << false << false << u"журнал.mes"_s << QString()
                          << u"Содержимое журнала из файла журнал.mes"_s;
    QTest::newRow("panel") << false << false << QString() << u"19.12.2026 15:40"_s
                           << u"Содержимое журнала прибора, считанного 19.12.2026 15:40"_s;
    QTest::newRow("selection") << true << false << u"журнал.mes"_s << QString()
                               << u"Выборка журнала из файла журнал.mes"_s;
    QTest::newRow("archive") << false << true << u"Archive_Sobytex-LK.mes"_s << QString()
                             << u"Содержимое журнала из файла Archive_Sobytex-LK.mes - полный "
                                u"архив событий"_s;
    QTest::newRow("unknown") << false << false << QString() << QString() << u"Содержимое журнала"_s;
}

void TestExport::documentTitleNamesTheLog()
{
    QFETCH(bool, part);
    QFETCH(bool, archive);
    QFETCH(QString, fileName);
    QFETCH(QString, panelReadAt);
    QFETCH(QString, title);
    // The archive flag only chooses the table. DocumentTitle gets no such flag, so it has to
    // recognise an archive by the gap rows among the events.
    const EventTable table = archive ? archiveTable() : threeEvents();
    const ExportSource source{table, AllRows(table), part, {fileName, panelReadAt}};
    QCOMPARE(DocumentTitle(source), title);
}

void TestExport::pdfPagesHoldEveryRow()
{
    if (!havePdfText())
        QSKIP("pdftotext (poppler-utils) is not installed; script/bootstrap installs it");
    // Two full pages and one row: the last page holds that row alone.
    const EventTable sample = manyEvents(100);
    // Laid out only to learn how many rows a page takes with the PDF's page layout and resolution;
    // the number is measured so that a change of fonts or margins does not break the test.
    TablePages sized(sample, AllRows(sample), QString());
    sized.layOut(TablePages::pdfPageLayout(), PdfResolution);
    const int perPage = sized.rowsPerPage();
    // A wide range that still catches a layout gone wrong, such as rows of no height or a page
    // with hardly any.
    QVERIFY2(perPage >= 25 && perPage <= 45, qPrintable(QString::number(perPage)));

    // With 30 rows a page, for instance, this makes 61 rows: 1 to 30, 31 to 60, and 61 alone.
    const int rows = 2 * perPage + 1;
    const EventTable table = manyEvents(rows);
    const QString title = u"Содержимое журнала из файла /папка/отчет.pdf"_s;
    TablePages pages(table, AllRows(table), title);
    QVERIFY(WritePdf(path(u"t.pdf"_s), pages));
    QCOMPARE(pages.pageCount(), 3);

    const std::optional<QStringList> text = pdfPages(path(u"t.pdf"_s));
    QVERIFY(text);
    QCOMPARE(text->size(), 3);
    for (int p = 0; p < 3; ++p) {
        const QString &page = text->at(p);
        QVERIFY2(page.contains(title), qPrintable(page.left(300)));
        QVERIFY2(hasLine(page, Headings), qPrintable(page.left(400)));
        QVERIFY(page.contains(u"стр. %1 из 3"_s.arg(p + 1)));
        // Each page holds its own rows, whole.
        const int first = p * perPage + 1;
        // The last page is not full, so its range ends with the table: in the example page 3
        // begins and ends at 61.
        const int last = qMin(rows, first + perPage - 1);
        // Looks for every row on every page and not only for the expected ones. A row repeated
        // after a page break fails as surely as one that is missing.
        for (int r = 1; r <= rows; ++r) {
            const QStringList cells = eventRow(r);
            const bool here = hasLine(page, {QString::number(r), cells.at(0), cells.at(1),
                                             cells.at(2), cells.at(3), cells.at(4), cells.at(5)});
            QVERIFY2(here == (r >= first && r <= last),
                     qPrintable(u"row %1 on page %2"_s.arg(r).arg(p + 1)));
        }
    }
}

void TestExport::pdfMarksArchiveGapsAndCutsOverlongTexts()
{
    if (!havePdfText())
        QSKIP("pdftotext (poppler-utils) is not installed; script/bootstrap installs it");
    // The text grows past 300 characters and ends in a word found nowhere else. If that word turns
    // up on the page, the text was not cut.
    QString overlong = u"Источник с очень длинным названием"_s;
    while (overlong.size() < 300)
        overlong += u" и еще слова"_s;
    overlong += u" КОНЕЦ"_s;
    const EventTable table = tableOf({
        eventRow(1),
        {u" "_s, u"!!!"_s, u"ВОЗМОЖНА"_s, u"ПОТЕРЯ СОБЫТИЙ"_s, u"ЗА ПЕРИОД"_s,
         u"2-3 мес.    !!!"_s},
        {u"07.03.07"_s, u"11:00:00"_s, u"Снятие"_s, u"Объект 5"_s, u"ШС 1"_s, overlong},
    });
    const ExportSource source{table, AllRows(table), false, {u"архив.mes"_s, QString()}};
    // The source says nothing of an archive; the variant follows from the gap row in the table.
    QCOMPARE(ExportVariant(source), ReportVariant::Archive);
    // The printing date is handed in, so the foot of the page does not depend on the day the test
    // runs.
    WriteSourcePdf(path(u"a.pdf"_s), source, QDate(2026, 12, 19));

    const std::optional<QStringList> text = pdfPages(path(u"a.pdf"_s));
    QVERIFY(text);
    QCOMPARE(text->size(), 1);
    const QString &page = text->first();
    // Named after the log, not the PDF; the foot gives the period, the events (gap rows are
    // none) and the printing date.
    QVERIFY2(page.contains(u"Содержимое журнала из файла архив.mes - полный архив событий"_s),
             qPrintable(page.left(300)));
    QVERIFY(!page.contains(m_dir->path()) && !page.contains(u"a.pdf"_s));
    // The period runs from eventRow(1), the 2nd of March, to the 7th. Three rows give two events,
    // because the gap between them does not count.
    QVERIFY2(
        page.contains(u"Период: 02.03.2007 – 07.03.2007 · 2 события · напечатано 19.12.2026"_s),
        qPrintable(page.right(400)));
    // The gap reads as one band of words, not as a date and an event.
    QVERIFY2(page.contains(u"!!! ВОЗМОЖНА ПОТЕРЯ СОБЫТИЙ ЗА ПЕРИОД 2-3 мес. !!!"_s),
             qPrintable(page));
    // An overlong text ends in "…" within the page; the row's other cells stay in place.
    QVERIFY2(hasLine(page, {u"3"_s, u"07.03.07"_s, u"Снятие"_s, u"Объект 5"_s,
                            u"Источник с очень длинным"_s, u"…"_s}),
             qPrintable(page));
    QVERIFY(!page.contains(u"КОНЕЦ"_s));
}

void TestExport::stoppedPdfLeavesTheOldFile()
{
    QVERIFY(writeFile(path(u"t.pdf"_s), "old"));
    // At no more than 45 rows a page, the bound held in pdfPagesHoldEveryRow, 200 rows take at
    // least five pages, so there is something to stop in the middle.
    const EventTable table = manyEvents(200);
    TablePages pages(table, AllRows(table), u"T"_s);
    int calls = 0;
    // A callback that returns false stops the writing, and WritePdf then returns false without
    // throwing. It refuses once done reaches total - 1: with five pages it is called for 1, 2, 3
    // and 4.
    QVERIFY(!WritePdf(path(u"t.pdf"_s), pages, [&calls](int done, int total) {
        ++calls;
        return done < total - 1;
    }));
    // One call fewer than there are pages: one for each finished page, and none after the refusal.
    QCOMPARE(calls, pages.pageCount() - 1);
    QCOMPARE(readFile(path(u"t.pdf"_s)), QByteArray("old"));
    // The old file is the only one in the folder, so the stopped writing left no half-made file
    // beside it.
    QCOMPARE(entries(m_dir->path()), QStringList{u"t.pdf"_s});
}

void TestExport::cliExportsEveryFormat()
{
    // The variant of the table without CR and LF inside cells, because it goes through a log file
    // here.
    SaveTableWithReport(craftedTable(true), path(u"three.mes"_s), true, ReportVariant::SaveAll);
    EventTable events;
    EventTable report;
    QCOMPARE(OpenLogFile(path(u"three.mes"_s), events, report).result, OpenOutcome::Loaded);
    // Written in this process from the same opened log, these serve as the reference for the bytes
    // the tool produces.
    WriteCsv(path(u"window.csv"_s), events, AllRows(events));
    WriteJsonLines(path(u"window.jsonl"_s), events, AllRows(events));

    // The files the window writes, to a file and to the standard output alike.
    for (const QString &format : {u"csv"_s, u"jsonl"_s}) {
        const QString out = u"out."_s + format;
        const Run file = runCli(
            {u"export"_s, u"three.mes"_s, u"--format"_s, format, u"--out"_s, out}, m_dir->path());
        QCOMPARE(file.exitCode, 0);
        // The notice goes to the standard error, which leaves the standard output to the data
        // alone when --out is "-".
        QCOMPARE(file.err.trimmed(), u"Записано в "_s + out);
        QCOMPARE(readFile(path(out)), readFile(path(u"window."_s + format)));
        const Run piped =
            runCli({u"export"_s, u"three.mes"_s, u"--format"_s, format, u"--out"_s, u"-"_s},
                   m_dir->path());
        QCOMPARE(piped.exitCode, 0);
        QCOMPARE(piped.out, readFile(path(out)));
    }
    // The show command with jsonl must give the same bytes as the export.
    const Run shown = runCli({u"show"_s, u"three.mes"_s, u"--format"_s, u"jsonl"_s}, m_dir->path());
    QCOMPARE(shown.exitCode, 0);
    QCOMPARE(shown.out, readFile(path(u"window.jsonl"_s)));
    const Run xlsxOut = runCli(
        {u"export"_s, u"three.mes"_s, u"--format"_s, u"xlsx"_s, u"--out"_s, u"-"_s}, m_dir->path());
    // Exit code 2 is the one the tool also uses for a faulty command line. Nothing may reach the
    // standard output before the refusal.
    QCOMPARE(xlsxOut.exitCode, 2);
    QVERIFY2(xlsxOut.err.contains(u"Формат xlsx пишется только в файл"_s), qPrintable(xlsxOut.err));
    QVERIFY(xlsxOut.out.isEmpty());

    // The statistics' CSV through the same writer: mark, separator, line ends, protection.
    const Run stats = runCli({u"stats"_s, u"three.mes"_s, u"--format"_s, u"csv"_s}, m_dir->path());
    QCOMPARE(stats.exitCode, 0);
    QVERIFY2(stats.out.startsWith(u"\uFEFFДата;Тревоги;Пожары;Неисправности;Восстановления;"
                                  u"Взятие и снятие;Прочие;Всего\r\n"_s.toUtf8()),
             stats.out.constData());
    // The date at the start of the record has the invisible mark before it, so the rule for cells
    // holds in the statistics too.
    QVERIFY2(stats.out.contains(u"\r\n\u206005.03.2007;"_s.toUtf8()), stats.out.constData());
    QVERIFY(stats.out.endsWith("\r\n"));

    const Run xlsx =
        runCli({u"export"_s, u"three.mes"_s, u"--format"_s, u"xlsx"_s, u"--out"_s, u"out.xlsx"_s},
               m_dir->path());
    QCOMPARE(xlsx.exitCode, 0);
    // A plain condition and no QSKIP, since a skip would also end the PDF checks below, which do
    // not need openpyxl.
    if (noOpenpyxl().isEmpty()) {
        const QJsonObject book = workbookCells(path(u"out.xlsx"_s));
        QCOMPARE(book[u"title"_s].toString(), u"Содержимое журнала из файла three.mes"_s);
        const QList<QStringList> texts = sheetTexts(book);
        QCOMPARE(texts.size(), events.rowCount());
        for (int row = 1; row < events.rowCount(); ++row)
            QCOMPARE(texts.at(row).mid(0, 7), exportedCells(events, row));
    }

    // A skip here drops only the PDF part; the checks above have already run.
    if (!havePdfText())
        QSKIP("pdftotext (poppler-utils) is not installed; script/bootstrap installs it");
    // The options stand in another order than before, --out ahead of --format, and must be
    // understood just the same.
    const Run pdf =
        runCli({u"export"_s, u"three.mes"_s, u"--out"_s, u"out.pdf"_s, u"--format"_s, u"pdf"_s},
               m_dir->path());
    QCOMPARE(pdf.exitCode, 0);
    const std::optional<QStringList> text = pdfPages(path(u"out.pdf"_s));
    QVERIFY(text);
    QCOMPARE(text->size(), 1);
    QVERIFY(text->first().contains(u"Содержимое журнала из файла three.mes"_s));
    // The title names the log that was read, not the file being written.
    QVERIFY(!text->first().contains(u"out.pdf"_s));
    QVERIFY(hasLine(text->first(), {u"4"_s, u"06.03.07"_s, u"12:00:02"_s}));
    QVERIFY(text->first().contains(u"стр. 1 из 1"_s));

    // A long document reports its progress as it goes.
    const QByteArray line = manyEvents(1).eventLine(1).toByteArray();
    // One event's line repeated 7000 times makes a log long enough for well over a hundred pages,
    // without building a table of that size.
    QVERIFY(writeFile(path(u"long.mes"_s), logFileBytes(QList<QByteArray>(7000, line))));
    const Run longPdf =
        runCli({u"export"_s, u"long.mes"_s, u"--format"_s, u"pdf"_s, u"--out"_s, u"long.pdf"_s},
               m_dir->path());
    QCOMPARE(longPdf.exitCode, 0);
    const QStringList said = longPdf.err.trimmed().split(u'\n');
    // Nine progress lines and the closing notice. The progress is reported in steps and not page
    // by page, or a document this long would print far more lines.
    QCOMPARE(said.size(), 10);
    QVERIFY2(said.first().startsWith(u"Подготовлено страниц: "_s) &&
                 said.at(8).startsWith(u"Подготовлено страниц: "_s),
             qPrintable(longPdf.err));
    QCOMPARE(said.last(), u"Записано в long.pdf"_s);
}

void TestExport::cliExportRefuses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("files"); // the folder's files afterwards
    // The folder as the test sets it up: the foreign file, and the log with the report that is
    // saved beside it. Each row expects exactly this list, so a refused export may leave no output
    // file, not even an empty one.
    const QStringList before{u"foreign.mes"_s, u"three.doc"_s, u"three.mes"_s};
    QTest::newRow("no format") << QStringList{u"three.mes"_s, u"--out"_s, u"x.csv"_s} << 2
                               << u"Использование"_s << before;
    // Exit code 2 marks a command line that cannot be carried out as written; the rows further
    // down, where the files themselves are at fault, expect 1.
    QTest::newRow("unknown format")
        << QStringList{u"three.mes"_s, u"--format"_s, u"xls"_s, u"--out"_s, u"x.xls"_s} << 2
        << u"Неизвестный формат «xls»: возможны csv, jsonl, xlsx, pdf."_s << before;
    QTest::newRow("no out") << QStringList{u"three.mes"_s, u"--format"_s, u"csv"_s} << 2
                            << u"Использование"_s << before;
    // The same file under another spelling: comparing the two names as texts would miss it, and
    // the export would then overwrite the log it reads.
    QTest::newRow("out is the log")
        << QStringList{u"three.mes"_s, u"--format"_s, u"csv"_s, u"--out"_s, u"./three.mes"_s} << 1
        << u"один и тот же файл"_s << before;
    QTest::newRow("not a log") << QStringList{u"foreign.mes"_s, u"--format"_s, u"pdf"_s, u"--out"_s,
                                              u"x.pdf"_s}
                               << 1 << u"Выбранный файл не соответствует программе!"_s << before;
    QTest::newRow("missing log") << QStringList{u"none.mes"_s, u"--format"_s, u"csv"_s, u"--out"_s,
                                                u"x.csv"_s}
                                 << 1 << u"Файла не существует."_s << before;
}

void TestExport::cliExportRefuses()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(QStringList, files);
    // Made anew for each data row, since init gives every row an empty folder.
    SaveTableWithReport(threeEvents(), path(u"three.mes"_s), true, ReportVariant::SaveAll);
    // Text with a number and a date, yet not in the form of a log, so the refusal has to come from
    // the content and not from the name.
    QVERIFY(writeFile(path(u"foreign.mes"_s), "1\r\n2007-03-05 10:00:00\r\n"));
    // Taken before the run. The listing alone would not show a log whose bytes were changed under
    // the same name.
    const QByteArray log = readFile(path(u"three.mes"_s));

    const Run run = runCli(QStringList{u"export"_s} + args, m_dir->path());
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(entries(m_dir->path()), files);
    QCOMPARE(readFile(path(u"three.mes"_s)), log);
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"

// CSV and PDF of a table: what a spreadsheet reads back, what the pages hold; the command-line
// tool's export of both.
#include "files/FilesFixtures.h"
#include "support/PdfText.h"
#include "support/TestFiles.h"

#include "common/ActionError.h"
#include "common/EventTable.h"
#include "export/CsvExport.h"
#include "export/ExportActions.h"
#include "export/PdfExport.h"
#include "export/TablePages.h"
#include "files/FileIo.h"
#include "files/LogFile.h"

#include <QFileInfo>
#include <QProcess>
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
    const QString text = QString::fromUtf8(utf8);
    QList<QStringList> records;
    QStringList record;
    QString field;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (text.at(i) == u'"') {
            for (++i;; ++i) {
                if (i >= n)
                    return std::nullopt;
                if (text.at(i) == u'"') {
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
        for (; i < n && text.at(i) != u';' && text.at(i) != u'\r' && text.at(i) != u'\n'; ++i) {
            if (text.at(i) == u'"')
                return std::nullopt;
            field += text.at(i);
        }
        if (i >= n)
            return std::nullopt; // the last record lacks its CR LF
        record << std::exchange(field, QString());
        if (text.at(i) == u';') {
            ++i;
            continue;
        }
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
    return {u"%1.03.07"_s.arg(1 + i % 28, 2, 10, QLatin1Char('0')),
            u"10:%1:00"_s.arg(i % 60, 2, 10, QLatin1Char('0')),
            u"Тревога ШС"_s,
            u"Объект %1"_s.arg(1000 + i),
            u"ШС 3"_s,
            u"РПД 07"_s};
}

EventTable manyEvents(int count)
{
    QList<QStringList> rows;
    for (int i = 1; i <= count; ++i)
        rows << eventRow(i);
    return tableOf(rows);
}

const QStringList Headings = {u"№"_s,
                              u"Дата"_s,
                              u"Время"_s,
                              u"Cобытие"_s,
                              u"Область события"_s,
                              u"Детализация события"_s,
                              u"Источник события"_s};

struct Run {
    int exitCode = -1;
    QString err;
};

Run runCli(const QStringList &args, const QString &dir)
{
    QProcess process;
    process.setWorkingDirectory(dir);
    process.start(QStringLiteral(SOBYTEX_CLI), args);
    Run result;
    if (!process.waitForFinished(120000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void csvRoundTrip();
    void csvOfChosenRowsKeepsTheirNumbers();
    void pdfPagesHoldEveryRow();
    void pdfMarksArchiveGapsAndCutsOverlongTexts();
    void stoppedPdfLeavesTheOldFile();
    void cliExportsBothFormats();
    void cliExportRefuses_data();
    void cliExportRefuses();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestExport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestExport::csvRoundTrip()
{
    const EventTable table = tableOf({
        {u"05.03.07"_s, u"09:05:00"_s, u"Взятие"_s, u"Объект 12"_s, u"ШС 3"_s, u"Код 01"_s},
        {u"05.03.07"_s, u"09:06:30"_s, u"Тревога; ШС"_s, u"Объект \"Склад\""_s, QString(),
         u"РПД 07"_s},
        {u" "_s, u"!!!"_s, u"ВОЗМОЖНА"_s, u"ПОТЕРЯ СОБЫТИЙ"_s, u"ЗА ПЕРИОД"_s,
         u"2-3 мес.    !!!"_s},
        {u"06.03.07"_s, u"18:00:01"_s, u"Снятие"_s, u"строка 1\r\nстрока 2"_s, u"line\nbreak"_s,
         u"ёЁ №5 \"\""_s},
    });
    WriteCsv(path(u"t.csv"_s), table, AllRows(table));
    const QByteArray bytes = readFile(path(u"t.csv"_s));

    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // The headings exactly as the table shows them, the Latin C of "Cобытие" included.
    QVERIFY(
        bytes.mid(3).startsWith(u"   №;    Дата;  Время;         Cобытие;       Область "
                                u"события;  Детализация события;Источник события\r\n"_s.toUtf8()));
    QVERIFY(bytes.contains(
        u"\r\n2;05.03.07;09:06:30;\"Тревога; ШС\";\"Объект \"\"Склад\"\"\";;РПД 07\r\n"_s
            .toUtf8()));

    const std::optional<QList<QStringList>> records = parseCsv(bytes.mid(3));
    QVERIFY(records);
    QCOMPARE(records->size(), 5);
    QCOMPARE(records->first(), EventTable::headings());
    for (int r = 1; r <= 4; ++r) {
        QStringList expected{QString::number(r)};
        for (int c = 1; c < EventTable::ColumnCount; ++c)
            expected << table.cell(c, r);
        QCOMPARE(records->at(r), expected);
    }
}

void TestExport::csvOfChosenRowsKeepsTheirNumbers()
{
    const EventTable table = threeEvents();
    WriteCsv(path(u"t.csv"_s), table, {3, 1});
    const std::optional<QList<QStringList>> records = parseCsv(readFile(path(u"t.csv"_s)).mid(3));
    QVERIFY(records);
    QCOMPARE(records->size(), 3);
    QCOMPARE(records->at(1).first(), u"3"_s);
    QCOMPARE(records->at(1).at(4), u"Объект 999"_s);
    QCOMPARE(records->at(2).first(), u"1"_s);
}

void TestExport::pdfPagesHoldEveryRow()
{
    if (!havePdfText())
        QSKIP("pdftotext (poppler-utils) is not installed; script/bootstrap installs it");
    // Two full pages and one row: the last page holds that row alone.
    const EventTable sample = manyEvents(100);
    TablePages sized(sample, AllRows(sample), QString());
    sized.layOut(TablePages::pdfPageLayout(), PdfResolution);
    const int perPage = sized.rowsPerPage();
    QVERIFY2(perPage >= 25 && perPage <= 45, qPrintable(QString::number(perPage)));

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
        const int last = qMin(rows, first + perPage - 1);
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
    const ExportSource source{table, AllRows(table), false};
    QCOMPARE(ExportVariant(source), ReportVariant::Archive);
    WriteSourcePdf(path(u"a.pdf"_s), source);

    const std::optional<QStringList> text = pdfPages(path(u"a.pdf"_s));
    QVERIFY(text);
    QCOMPARE(text->size(), 1);
    const QString &page = text->first();
    QVERIFY2(page.contains(u"Содержимое журнала из файла %1 - полный архив событий"_s.arg(
                 ShownPath(QFileInfo(path(u"a.pdf"_s)).absoluteFilePath()))),
             qPrintable(page.left(300)));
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
    const EventTable table = manyEvents(200);
    TablePages pages(table, AllRows(table), u"T"_s);
    int calls = 0;
    QVERIFY(!WritePdf(path(u"t.pdf"_s), pages, [&calls](int done, int total) {
        ++calls;
        return done < total - 1;
    }));
    QCOMPARE(calls, pages.pageCount() - 1);
    QCOMPARE(readFile(path(u"t.pdf"_s)), QByteArray("old"));
    QCOMPARE(entries(m_dir->path()), QStringList{u"t.pdf"_s});
}

void TestExport::cliExportsBothFormats()
{
    SaveTableWithReport(threeEvents(), path(u"three.mes"_s), true, ReportVariant::SaveAll);
    EventTable events;
    EventTable report;
    QCOMPARE(OpenLogFile(path(u"three.mes"_s), events, report).result, OpenOutcome::Loaded);
    WriteCsv(path(u"window.csv"_s), events, AllRows(events));

    const Run csv =
        runCli({u"export"_s, u"three.mes"_s, u"--format"_s, u"csv"_s, u"--out"_s, u"out.csv"_s},
               m_dir->path());
    QCOMPARE(csv.exitCode, 0);
    QCOMPARE(csv.err.trimmed(), u"Записано в out.csv"_s);
    QCOMPARE(readFile(path(u"out.csv"_s)), readFile(path(u"window.csv"_s)));

    if (!havePdfText())
        QSKIP("pdftotext (poppler-utils) is not installed; script/bootstrap installs it");
    const Run pdf =
        runCli({u"export"_s, u"three.mes"_s, u"--out"_s, u"out.pdf"_s, u"--format"_s, u"pdf"_s},
               m_dir->path());
    QCOMPARE(pdf.exitCode, 0);
    const std::optional<QStringList> text = pdfPages(path(u"out.pdf"_s));
    QVERIFY(text);
    QCOMPARE(text->size(), 1);
    QVERIFY(text->first().contains(u"Содержимое журнала из файла "_s + native(path(u"out.pdf"_s))));
    QVERIFY(hasLine(text->first(), {u"3"_s, u"06.03.07"_s, u"18:00:01"_s, u"Снятие"_s,
                                    u"Объект 999"_s, u"ШС 1-4"_s, u"Прибор"_s}));
    QVERIFY(text->first().contains(u"стр. 1 из 1"_s));

    // A long document reports its progress as it goes.
    const QByteArray line = manyEvents(1).eventLine(1).toByteArray();
    QVERIFY(writeFile(path(u"long.mes"_s), logFileBytes(QList<QByteArray>(7000, line))));
    const Run longPdf =
        runCli({u"export"_s, u"long.mes"_s, u"--format"_s, u"pdf"_s, u"--out"_s, u"long.pdf"_s},
               m_dir->path());
    QCOMPARE(longPdf.exitCode, 0);
    const QStringList said = longPdf.err.trimmed().split(u'\n');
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
    const QStringList before{u"foreign.mes"_s, u"three.doc"_s, u"three.mes"_s};
    QTest::newRow("no format") << QStringList{u"three.mes"_s, u"--out"_s, u"x.csv"_s} << 2
                               << u"Использование"_s << before;
    QTest::newRow("unknown format")
        << QStringList{u"three.mes"_s, u"--format"_s, u"xls"_s, u"--out"_s, u"x.xls"_s} << 2
        << u"Неизвестный формат «xls»: возможны csv, pdf."_s << before;
    QTest::newRow("no out") << QStringList{u"three.mes"_s, u"--format"_s, u"csv"_s} << 2
                            << u"Использование"_s << before;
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
    SaveTableWithReport(threeEvents(), path(u"three.mes"_s), true, ReportVariant::SaveAll);
    QVERIFY(writeFile(path(u"foreign.mes"_s), "1\r\n2007-03-05 10:00:00\r\n"));
    const QByteArray log = readFile(path(u"three.mes"_s));

    const Run run = runCli(QStringList{u"export"_s} + args, m_dir->path());
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(entries(m_dir->path()), files);
    QCOMPARE(readFile(path(u"three.mes"_s)), log);
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"

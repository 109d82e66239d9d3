// The window's "Печать ...", "Сохранить в PDF ..." and "Экспорт в CSV ...": which table and
// rows they take, their dialogs, long documents, answered by script.
#include "support/FindWidget.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include "app/Main.h"
#include "app/PrintDialogs.h"
#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "filter/CriteriaPanel.h"
#include "link/BytePort.h"
#include "sim/DemoLog.h"
#include "sim/SimulatedPanelPort.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QItemSelectionModel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Prints to a PDF file instead of a printer, as if the user pressed "print" in the dialog.
class ScriptedPrintDialogs : public PrintDialogs {
public:
    // Must be set before a run with print left true, since run() hands it to the printer as the
    // output file name.
    QString pdfPath;
    // False plays the user closing the dialog: run() then returns false before it touches the
    // printer's output, so no file appears.
    bool print = true;
    // The dialogs the window asked for, in order. It is not cleared between actions, so a test
    // sees all calls since its Window was made.
    QStringList calls;
    // The page orientation at the latest dialog. run() records it even when print is false, so a
    // cancelled preview can still be checked.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;

    bool preview(QPrinter &printer, const std::function<void(QPrinter &)> &paint) override
    {
        calls << u"preview"_s;
        return run(printer, paint);
    }
    // Passes run() an empty paint function, so this only redirects the printer to the PDF and
    // reports the choice. preview() also paints inside the call.
    bool choosePrinter(QPrinter &printer) override
    {
        calls << u"print dialog"_s;
        // The window paints after the dialog; the PDF file is set up here as a printer would be.
        return run(printer, {});
    }

private:
    bool run(QPrinter &printer, const std::function<void(QPrinter &)> &paint)
    {
        orientation = printer.pageLayout().orientation();
        if (!print)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        // An empty std::function tests as false, and calling one would throw
        // std::bad_function_call, so the print dialog's path has to skip this.
        if (paint)
            paint(printer);
        return true;
    }
};

// count events a minute apart, alarms and disarmings in turn.
QByteArray logOf(int count)
{
    QList<QByteArray> lines;
    // Event n falls at 08:00 plus n - 1 minutes: event 40 is at 08:39. The tests' expected times
    // rest on this.
    const QDateTime start(QDate(2007, 3, 1), QTime(8, 0));
    for (int i = 0; i < count; ++i) {
        // Index 0 is event 1, so odd event numbers are alarms and even ones disarmings: 40 events
        // hold 20 alarms. The trailing space is padding that the CSV test expects to be gone from
        // the exported field.
        const QString event = i % 2 == 0 ? u"Тревога "_s : u"Снят "_s;
        // The running number is repeated in the "объект" text, so a test can recognise a row by
        // it. The "ШС" number runs from 1 to 96 and then starts again: event 96 has 96, event 97
        // has 1.
        lines << Cp1251::encode(start.addSecs(60 * i).toString(u"dd.MM.yy*HH:mm:ss"_s) + u"*"_s +
                                event +
                                u"*объект %1*Тревога ШС:%2*пульт*"_s.arg(i + 1).arg(i % 96 + 1));
    }
    return logFileBytes(lines);
}

// A main window with scripted answers and its own temporary directory. The order of members
// matters: prompts must exist before form, which is constructed with it and goes on using it, and
// must outlive it. Tests change prompts.files and prompts.answers after construction, just before
// the action that uses them.
struct Window {
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form{prompts, QDate(2007, 3, 15)};
    // Shared with the form, so a test can set pdfPath and print and read calls while the window
    // uses the same object.
    std::shared_ptr<ScriptedPrintDialogs> printer = std::make_shared<ScriptedPrintDialogs>();
    QTemporaryDir dir;

    Window() { form.setPrintDialogs(printer); }
    QString path(const QString &name) const { return dir.filePath(name); }

    // Loads a log of the given size through the window's own load button. A failed check in here
    // returns from this helper only; the test marks itself failed but goes on with its next line.
    void open(int events)
    {
        QVERIFY(writeFile(path(u"log.mes"_s), logOf(events)));
        prompts.files = {path(u"log.mes"_s)};
        childNamed<QPushButton>(form, "LoadButton")->click();
        // The event table counts its heading as a row, so 40 events give 41 rows.
        QCOMPARE(form.events().rowCount(), events + 1);
        // Drops what loading recorded, so that later comparisons, and indexes such as
        // dialogs.at(0), concern the export alone.
        prompts.take();
        prompts.dialogs.clear();
    }
    // Rows are counted from 1 with both ends included, and all seven columns are taken. The grid's
    // model has no heading row, unlike the form's event table: rows 5 to 7 are model rows 4 to 6,
    // which hold events 5 to 7. An earlier selection is replaced.
    void selectRows(QTableView *grid, int first, int last)
    {
        QAbstractItemModel *model = grid->model();
        grid->selectionModel()->select(
            QItemSelection(model->index(first - 1, 0), model->index(last - 1, 6)),
            QItemSelectionModel::ClearAndSelect);
    }
    // The running numbers of a CSV file's records after its heading.
    QStringList csvNumbers(const QString &file) const
    {
        QStringList numbers;
        // Splitting at line feeds is enough because the generated events contain none. The piece
        // after the last line end is empty and is skipped below; index 0 is the heading.
        const QList<QByteArray> lines = readFile(file).split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (!lines.at(i).isEmpty())
                numbers << QString::fromUtf8(lines.at(i).left(lines.at(i).indexOf(';')));
        }
        return numbers;
    }
};

// Both ends are included: numbers(5, 7) gives "5", "6", "7". If first is greater than last the
// list is empty.
QStringList numbers(int first, int last)
{
    QStringList out;
    for (int i = first; i <= last; ++i)
        out << QString::number(i);
    return out;
}

// The counts are fixed in the text, so it fits only a test that opens 40 events and selects
// exactly three rows, as 5 to 7 or 2 to 4. The "question: " prefix marks the kind of prompt in the
// recorded list.
const QString SelectionQuestion =
    u"question: В таблице выделено строк: 3 из 40. Взять только выделенные строки?\n«Да» - "
    u"только выделенные, «Нет» - всю таблицу."_s;

} // namespace

// Qt Test runs the private slots in the order declared here. The tests share no state: each builds
// its own window and temporary directory.
class TestExportActions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nothingToExport();
    void csvTakesTheShownTableOrTheSelectedRows();
    void excelTakesTheSelectedRowsAndNamesTheLog();
    void pdfAndPrintLayTheTableOut();
    void pdfOfADownloadNamesThePanel();
    void longDocumentsAreAnnouncedFirst();
    void failedWritesAreReported();
    void previewShowsThePages();
};

// Covers two empty cases: no log loaded, and a report without events. Both must end in a message
// before a file dialog or print dialog opens.
void TestExportActions::nothingToExport()
{
    Window w;
    childNamed<QAction>(w.form, "ExportCsv")->trigger();
    childNamed<QAction>(w.form, "ExportXlsx")->trigger();
    childNamed<QAction>(w.form, "SavePdf")->trigger();
    childNamed<QAction>(w.form, "PrintTable")->trigger();
    QCOMPARE(w.prompts.take(), (QStringList{u"message: Нет событий для записи!"_s,
                                            u"message: Нет событий для записи!"_s,
                                            u"message: Нет событий для записи!"_s,
                                            u"message: Нет событий для печати!"_s}));
    // The refusal has to come first: a user must not be asked for a file name and then told there
    // is nothing to write.
    QVERIFY(w.prompts.dialogs.isEmpty());
    QVERIFY(w.printer->calls.isEmpty());

    // A filter run that found nothing leaves the headings in the report's first row: no event.
    w.open(40);
    childNamed<QTabWidget>(w.form, "PageControl1")->setCurrentIndex(1);
    childNamed<QCheckBox>(w.form, "ByEvent")->click();
    // The generated log has only alarms and disarmings, so filtering by this event finds nothing.
    childNamed<QCheckBox>(w.form, "Fire")->setChecked(true);
    childNamed<QPushButton>(w.form, "RunSearch")->click();
    // The search moves from the criteria tab, index 1, to the report tab, index 2, even with
    // nothing found. The exports below therefore act on the report and not on the 40 loaded
    // events.
    QCOMPARE(childNamed<QTabWidget>(w.form, "PageControl1")->currentIndex(), 2);
    w.prompts.take();
    childNamed<QAction>(w.form, "ExportCsv")->trigger();
    childNamed<QAction>(w.form, "PrintTable")->trigger();
    QCOMPARE(w.prompts.take(), (QStringList{u"message: Нет событий для записи!"_s,
                                            u"message: Нет событий для печати!"_s}));
    QVERIFY(w.prompts.dialogs.isEmpty());
    QVERIFY(w.printer->calls.isEmpty());
}

// Three sources in turn: the whole event table, its selected rows, and the report table. The
// running numbers in the first CSV column show which rows were taken.
void TestExportActions::csvTakesTheShownTableOrTheSelectedRows()
{
    Window w;
    w.open(40);

    // The whole event table.
    w.prompts.files = {w.path(u"all.csv"_s)};
    childNamed<QAction>(w.form, "ExportCsv")->trigger();
    // With no rows selected there is nothing to ask, so the export goes straight to the file
    // dialog.
    QCOMPARE(w.prompts.take(), QStringList());
    QCOMPARE(w.prompts.dialogs.size(), 1);
    // Taking the entry out empties the list, so the two dialogs of the selection exports below are
    // at indexes 0 and 1.
    const FileDialogSpec spec = w.prompts.dialogs.takeFirst();
    QCOMPARE(spec.title, u"Экспорт в CSV"_s);
    QCOMPARE(spec.filter, u"Таблицы CSV (*.csv)|*.csv|Все файлы|*.*"_s);
    QCOMPARE(spec.defaultSuffix, u"csv"_s);
    QVERIFY2(spec.proposedName.startsWith(u"report-LK_"_s), qPrintable(spec.proposedName));
    QCOMPARE(w.form.statusText(), u"Записано в "_s + native(w.path(u"all.csv"_s)));
    QCOMPARE(w.csvNumbers(w.path(u"all.csv"_s)), numbers(1, 40));

    // Selected rows: asked, and taken only with "yes".
    w.selectRows(childNamed<QTableView>(w.form, "StringGrid1"), 5, 7);
    // Answers and files are used up in order: "yes" goes with chosen.csv and rows 5 to 7, "no"
    // with whole.csv and all 40.
    w.prompts.answers = {true, false};
    w.prompts.files = {w.path(u"chosen.csv"_s), w.path(u"whole.csv"_s)};
    childNamed<QAction>(w.form, "ExportCsv")->trigger();
    childNamed<QAction>(w.form, "ExportCsv")->trigger();
    QCOMPARE(w.prompts.take(), (QStringList{SelectionQuestion, SelectionQuestion}));
    // The proposed name follows the answer: "filtered " stands in front only when the selection
    // was taken.
    QVERIFY(w.prompts.dialogs.at(0).proposedName.startsWith(u"filtered report-LK_"_s));
    QVERIFY(w.prompts.dialogs.at(1).proposedName.startsWith(u"report-LK_"_s));
    QCOMPARE(w.csvNumbers(w.path(u"chosen.csv"_s)), numbers(5, 7));
    QCOMPARE(w.csvNumbers(w.path(u"whole.csv"_s)), numbers(1, 40));

    // On the report tab: the report table, numbered as it shows its rows.
    CriteriaPanel *panel = childNamed<CriteriaPanel>(w.form, "Panel1");
    childNamed<QTabWidget>(w.form, "PageControl1")->setCurrentIndex(1);
    childNamed<QCheckBox>(*panel, "ByEvent")->click();
    childNamed<QCheckBox>(*panel, "Alarm")->setChecked(true);
    childNamed<QPushButton>(*panel, "RunSearch")->click();
    QCOMPARE(childNamed<QTabWidget>(w.form, "PageControl1")->currentIndex(), 2);
    // 20 alarms among 40 events, plus the heading row.
    QCOMPARE(w.form.report().rowCount(), 21);
    w.prompts.files = {w.path(u"report.csv"_s)};
    childNamed<QAction>(w.form, "ExportCsv")->trigger();
    // No question is expected here, although rows 5 to 7 were selected in the event table: the
    // export looks at the table of the shown tab.
    QCOMPARE(w.prompts.take(), QStringList());
    // The alarms are events 1, 3, 5 up to 39, but the report numbers its own rows, so the file
    // must say 1 to 20.
    QCOMPARE(w.csvNumbers(w.path(u"report.csv"_s)), numbers(1, 20));
    const QByteArray report = readFile(w.path(u"report.csv"_s));
    // The dates and times keep their look in a spreadsheet (the mark), the event no padding.
    QVERIFY2(report.contains(u"\r\n20;\u206001.03.07;\u206008:38:00;Тревога;объект 39;"_s.toUtf8()),
             report.right(300).constData());
    QVERIFY(!report.contains(u"Снят"_s.toUtf8()));
}

void TestExportActions::excelTakesTheSelectedRowsAndNamesTheLog()
{
    Window w;
    w.open(40);
    w.selectRows(childNamed<QTableView>(w.form, "StringGrid1"), 5, 7);
    w.prompts.answers = {true};
    w.prompts.files = {w.path(u"chosen.xlsx"_s)};
    childNamed<QAction>(w.form, "ExportXlsx")->trigger();
    QCOMPARE(w.prompts.take(), QStringList{SelectionQuestion});
    const FileDialogSpec spec = w.prompts.dialogs.takeFirst();
    QCOMPARE(spec.title, u"Экспорт в Excel"_s);
    QCOMPARE(spec.filter, u"Книги Excel (*.xlsx)|*.xlsx|Все файлы|*.*"_s);
    QCOMPARE(spec.defaultSuffix, u"xlsx"_s);
    QVERIFY(spec.proposedName.startsWith(u"filtered report-LK_"_s));
    QCOMPARE(w.form.statusText(), u"Записано в "_s + native(w.path(u"chosen.xlsx"_s)));

    // The workbook as openpyxl reads it: its title names the log and says it is a selection.
#ifdef Q_OS_WIN
    // Wine starts a Linux /usr/bin/python3 but never sees it end; script/windows compares the
    // Windows tool's workbooks cell by cell instead.
    QSKIP("reading the workbook back takes Debian's python3-openpyxl, which Windows has not");
#endif
    QProcess python;
    // Python puts the arguments that follow the -c text into sys.argv from index 1, so the script
    // gets the workbook's path there. It prints the title and then the first column of the sheet.
    python.start(u"/usr/bin/python3"_s, {u"-c"_s,
                                         u"import openpyxl, sys\n"
                                         u"b = openpyxl.load_workbook(sys.argv[1])\n"
                                         u"print(b.properties.title)\n"
                                         u"print([r[0].value for r in b.active.iter_rows()])"_s,
                                         w.path(u"chosen.xlsx"_s)});
    if (!python.waitForStarted(60000))
        QSKIP("/usr/bin/python3 is not there (a Windows build); script/bootstrap installs it");
    QVERIFY(python.waitForFinished(60000));
    // Only a missing openpyxl is a reason to skip. Another failure of the script falls through to
    // the comparison below, which then fails on its output.
    if (python.exitCode() != 0 &&
        python.readAllStandardError().contains("No module named 'openpyxl'"))
        QSKIP("python3-openpyxl is not installed; script/bootstrap installs it");
    // The numbers are printed without quotes, unlike the heading, so the cells hold real numbers
    // and not text.
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()),
             u"Выборка журнала из файла log.mes\n['№', 5, 6, 7]\n"_s);
}

// Saves the whole table as a PDF, then prints: first with the preview cancelled, then three
// selected rows with it accepted. The text is read back from the files with pdftotext.
void TestExportActions::pdfAndPrintLayTheTableOut()
{
    if (!havePdfText())
        QSKIP("pdftotext (poppler-utils) is not installed; script/bootstrap installs it");
    Window w;
    w.open(40);

    w.prompts.files = {w.path(u"log.pdf"_s)};
    childNamed<QAction>(w.form, "SavePdf")->trigger();
    QCOMPARE(w.prompts.take(), QStringList());
    const FileDialogSpec spec = w.prompts.dialogs.takeFirst();
    QCOMPARE(spec.title, u"Сохранить в PDF"_s);
    QCOMPARE(spec.defaultSuffix, u"pdf"_s);
    QCOMPARE(w.form.statusText(), u"Записано в "_s + native(w.path(u"log.pdf"_s)));
    std::optional<QStringList> pages = pdfPages(w.path(u"log.pdf"_s));
    QVERIFY(pages);
    QCOMPARE(pages->size(), 2);
    // The log's own name, not the PDF's path; each page's foot says the period, the count and
    // the printing date.
    const QString today = QDate::currentDate().toString(u"dd.MM.yyyy"_s);
    for (const QString &page : *pages) {
        QVERIFY2(page.contains(u"Содержимое журнала из файла log.mes"_s),
                 qPrintable(page.left(200)));
        QVERIFY2(
            page.contains(u"Период: 01.03.2007 – 01.03.2007 · 40 событий · напечатано "_s + today),
            qPrintable(page.right(300)));
        QVERIFY(!page.contains(w.path(u"log.pdf"_s)) && !page.contains(u"log.pdf"_s));
    }
    QVERIFY(pages->at(1).contains(u"стр. 2 из 2"_s));
    // The last row must have reached the last page whole. Event 40 has index 39: 08:39, odd and so
    // a disarming, and 39 % 96 + 1 = 40.
    QVERIFY(hasLine(pages->at(1), {u"40"_s, u"01.03.07"_s, u"08:39:00"_s, u"Снят"_s, u"объект 40"_s,
                                   u"Тревога ШС:40"_s, u"пульт"_s}));

    // Printing: the preview first, on landscape pages titled without a file.
    w.printer->pdfPath = w.path(u"printed.pdf"_s);
    // A cancelled preview must leave the status text as it was, so it still names the saved PDF.
    const QString before = w.form.statusText();
    w.printer->print = false;
    childNamed<QAction>(w.form, "PrintTable")->trigger();
    QCOMPARE(w.printer->calls, QStringList{u"preview"_s});
    // Recorded although the preview was cancelled, because run() notes the orientation before it
    // looks at print.
    QCOMPARE(w.printer->orientation, QPageLayout::Landscape);
    QCOMPARE(w.form.statusText(), before);
    QVERIFY(!QFile::exists(w.path(u"printed.pdf"_s)));

    w.printer->print = true;
    w.selectRows(childNamed<QTableView>(w.form, "StringGrid1"), 2, 4);
    w.prompts.answers = {true};
    childNamed<QAction>(w.form, "PrintTable")->trigger();
    // One question only: the cancelled print before it had no selection and so asked nothing.
    QCOMPARE(w.prompts.take(), QStringList{SelectionQuestion});
    QCOMPARE(w.form.statusText(), u"Отправлено на печать страниц: 1."_s);
    pages = pdfPages(w.path(u"printed.pdf"_s));
    QVERIFY(pages);
    QCOMPARE(pages->size(), 1);
    QCOMPARE(pages->at(0).trimmed().section(u'\n', 0, 0).trimmed(),
             u"Выборка журнала из файла log.mes"_s);
    // The foot counts the printed rows, not the log's 40, and the noun takes the Russian form for
    // 3 ("события") where 40 takes "событий".
    QVERIFY2(pages->at(0).contains(u"3 события · напечатано "_s + today),
             qPrintable(pages->at(0).right(300)));
    QVERIFY(hasLine(pages->at(0), {u"2"_s, u"08:01:00"_s, u"объект 2"_s}));
    QVERIFY(hasLine(pages->at(0), {u"4"_s, u"08:03:00"_s, u"объект 4"_s}));
    // Row 5 is the first after the selection, so its absence shows that printing stopped at the
    // last selected row.
    QVERIFY(!pages->at(0).contains(u"объект 5"_s));
}

// The table can also come from the panel, and then there is no log file to name. The document must
// give the panel and the reading time instead.
void TestExportActions::pdfOfADownloadNamesThePanel()
{
    if (!havePdfText())
        QSKIP("pdftotext (poppler-utils) is not installed; script/bootstrap installs it");
    Window w;
    w.form.setReceptionPause(1);
    // Replaces the real port with a simulated panel, so no device is needed. The port entry and
    // the number passed in are ignored; the fixed seed and start time keep the demo log of 25
    // events the same in each run.
    w.form.setPortFactory([](const PortEntry &, int) -> std::unique_ptr<BytePort> {
        return std::make_unique<SimulatedPanelPort>(
            DemoLog::make(DemoLog::DefaultSeed, 25, QDateTime(QDate(2007, 3, 14), QTime(18, 0))),
            PanelSimulator::Options(), 5);
    });
    childNamed<QPushButton>(w.form, "ReadButton")->click();
    // Reception goes on in the event loop. This macro keeps processing events while it polls, for
    // at most 20 seconds; a plain check here would come too early.
    QTRY_VERIFY_WITH_TIMEOUT(!w.form.receptionRunning(), 20000);
    QCOMPARE(w.form.events().rowCount(), 26);
    w.prompts.take();

    w.prompts.files = {w.path(u"panel.pdf"_s)};
    childNamed<QAction>(w.form, "SavePdf")->trigger();
    const std::optional<QStringList> pages = pdfPages(w.path(u"panel.pdf"_s));
    QVERIFY(pages);
    const QString &page = pages->first();
    // The panel and the time the download ended, as the status bar's source field says them.
    const QRegularExpression title(
        u"Содержимое журнала прибора, считанного (\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d)"_s);
    // The time caught here is compared with the window's source text below, so the test need not
    // know when the download ended, only that both places agree.
    const QRegularExpressionMatch match = title.match(page);
    QVERIFY2(match.hasMatch(), qPrintable(page.left(300)));
    QVERIFY2(w.form.sourceText().startsWith(u"Прибор, считан "_s + match.captured(1)),
             qPrintable(w.form.sourceText()));
    QVERIFY2(page.contains(u" · 25 событий · напечатано "_s), qPrintable(page.right(300)));
    QVERIFY(!page.contains(u"panel.pdf"_s));
}

// The same document is first declined and then agreed to. Declining must leave no trace; agreeing
// must print exactly the number of pages that was announced.
void TestExportActions::longDocumentsAreAnnouncedFirst()
{
    Window w;
    w.open(8000);
    // Created after the log is open, so progress shown while loading is not counted.
    QSignalSpy progress(childNamed<QProgressBar>(w.form, "pb1"), &QProgressBar::valueChanged);

    // No answers are set, so the scripted prompts decline both questions.
    childNamed<QAction>(w.form, "SavePdf")->trigger();
    childNamed<QAction>(w.form, "PrintTable")->trigger();
    const QStringList asked = w.prompts.take();
    QCOMPARE(asked.size(), 2);
    QVERIFY2(asked.at(0).startsWith(u"question: Документ займет "_s) &&
                 asked.at(0).endsWith(u" стр. (строк таблицы: 8000), его подготовка займет "
                                      u"время. Продолжить?"_s),
             qPrintable(asked.at(0)));
    QVERIFY(w.prompts.dialogs.isEmpty());
    QVERIFY(w.printer->calls.isEmpty());
    QCOMPARE(progress.size(), 0);

    // Agreed: no preview of so many pages; the print dialog, then the pages with progress.
    const int pageCount = asked.at(1).section(u' ', 3, 3).toInt();
    QVERIFY2(pageCount > 200, qPrintable(asked.at(1)));
    w.printer->pdfPath = w.path(u"printed.pdf"_s);
    w.prompts.answers = {true};
    childNamed<QAction>(w.form, "PrintTable")->trigger();
    QCOMPARE(w.printer->calls, QStringList{u"print dialog"_s});
    QCOMPARE(w.form.statusText(), u"Отправлено на печать страниц: %1."_s.arg(pageCount));
    QVERIFY(progress.size() > 2);
    // The bar has to return to 0 and the override cursor has to be gone, or the window would go on
    // looking busy after the work is done.
    QCOMPARE(childNamed<QProgressBar>(w.form, "pb1")->value(), 0);
    QVERIFY(!QApplication::overrideCursor());
    // Checked this late so that the announcement, the progress and the page count in the status
    // text are tested even without pdftotext.
    if (!havePdfText())
        QSKIP("pdftotext (poppler-utils) is not installed; script/bootstrap installs it");
    const std::optional<QStringList> pages = pdfPages(w.path(u"printed.pdf"_s));
    QVERIFY(pages);
    QCOMPARE(pages->size(), pageCount);
    // One arg() call replaces both places of %1, giving the same number as page and as total.
    QVERIFY(pages->last().contains(u"стр. %1 из %1"_s.arg(pageCount)));
    QVERIFY(pages->last().contains(u"объект 8000"_s));
}

void TestExportActions::failedWritesAreReported()
{
    Window w;
    w.open(40);
    const QString before = w.form.statusText();
    // The directory "нет" is not made in the temporary directory, so neither file can be created.
    const QString csv = w.path(u"нет/t.csv"_s);
    const QString pdf = w.path(u"нет/t.pdf"_s);
    w.prompts.files = {csv, pdf};
    childNamed<QAction>(w.form, "ExportCsv")->trigger();
    childNamed<QAction>(w.form, "SavePdf")->trigger();
    QCOMPARE(w.prompts.errors.size(), 2);
    QVERIFY2(w.prompts.errors.at(0).startsWith(u"Не удается создать файл «%1»"_s.arg(native(csv))),
             qPrintable(w.prompts.errors.at(0)));
    QVERIFY2(w.prompts.errors.at(1).startsWith(u"Не удается создать файл «%1»"_s.arg(native(pdf))),
             qPrintable(w.prompts.errors.at(1)));
    // A failed write must not claim success: the status text stays as before, and the progress bar
    // and cursor are back at rest.
    QCOMPARE(w.form.statusText(), before);
    QCOMPARE(childNamed<QProgressBar>(w.form, "pb1")->value(), 0);
    QVERIFY(!QApplication::overrideCursor());

#ifndef Q_OS_WIN // there the writer's own temporary name of that length fails already
    // A name one character too long is found out before the document is made.
    const QString longCsv = w.path(QString(252, u'c') + u".csv"_s);
    const QString longPdf = w.path(QString(252, u'p') + u".pdf"_s);
    w.prompts.files = {longCsv, longPdf};
    childNamed<QAction>(w.form, "ExportCsv")->trigger();
    childNamed<QAction>(w.form, "SavePdf")->trigger();
    // The error list is not cleared in between: two from the missing directory and two from here.
    // The loop skips the first two.
    QCOMPARE(w.prompts.errors.size(), 4);
    for (const QString &error : w.prompts.errors.mid(2))
        QVERIFY2(error.contains(u"имя файла или путь к нему слишком длинные"_s), qPrintable(error));
    QCOMPARE(w.form.statusText(), before);
#endif
}

// Builds the window by hand, because the Window helper would install the scripted dialogs and the
// real preview would not open.
void TestExportActions::previewShowsThePages()
{
    // Qt's own preview, as the program shows it; its picture goes with the window's others.
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form{prompts, QDate(2007, 3, 15)};
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(u"log.mes"_s), logOf(40)));
    prompts.files = {dir.filePath(u"log.mes"_s)};
    childNamed<QPushButton>(form, "LoadButton")->click();
    form.show();
    const QString before = form.statusText();

    bool seen = false;
    // Queued before the action is triggered, because the preview is modal and trigger() does not
    // return while it is open. The dialog's own event loop runs this function.
    QTimer::singleShot(0, [&] {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        QVERIFY(preview);
        auto *pages = preview->findChild<QPrintPreviewWidget *>();
        QVERIFY(pages);
        QCOMPARE(pages->pageCount(), 2);
        QCOMPARE(preview->printer()->pageLayout().orientation(), QPageLayout::Landscape);
        // Saving a picture does not create missing directories, so the path is made first.
        QDir().mkpath(QStringLiteral(SOBYTEX_SCREENSHOT_DIR));
        preview->grab().save(QStringLiteral(SOBYTEX_SCREENSHOT_DIR "/print-preview.png"));
        // A failed check above returns from this function only. The flag, set after the checks,
        // lets the test itself confirm that they were all reached and passed.
        seen = true;
        // Closes the preview as a cancel, which lets trigger() return; the status text must then
        // be unchanged.
        preview->reject();
    });
    childNamed<QAction>(form, "PrintTable")->trigger();
    QVERIFY(seen);
    QCOMPARE(form.statusText(), before);
}

// Creates the QApplication that the widgets need and runs the test class. The include after it is
// required because a class with Q_OBJECT is declared in a source file, so its generated code must
// be compiled here.
QTEST_MAIN(TestExportActions)
#include "tst_exportactions.moc"

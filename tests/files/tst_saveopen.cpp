/*
 * Runs the save and open actions against a real temporary folder, with scripted replies standing
 * in for the dialogs. The tests queue file choices in prompts.files and yes/no replies in
 * prompts.answers, call an action, then compare its status, the dialogs, messages and errors that
 * prompts recorded, and what the folder holds. A save produces two files, the log at the chosen
 * path and a report whose path is derived from it, so the failure tests check what became of both.
 * init() must have made the folder before path() can name anything in it.
 */
#include "FilesFixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"
#include "support/WriteFault.h"

#include "files/LogFile.h"
#include "files/SaveOpenActions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace fixtures;

namespace {

// The save actions take the date as an argument, so the names they propose do not depend on the
// day the tests run. This date gives "report-LK_5-March": the day without a leading zero, the
// month as an English word.
const QDate FifthOfMarch(2007, 3, 5);

} // namespace

class TestSaveOpen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();

    void saveAllRefusesEmptyTable();
    void saveAllCancelledChangesNothing();
    void saveAllWritesLogAndReport_data();
    void saveAllWritesLogAndReport();
    void saveAllStopsWhenLogCannotBeWritten();
    void saveAllReportFailureLeavesLogSaved();
    void failedReplaceKeepsOldFile();
    void readOnlyFolderKeepsOldFile();
    void logNeverReplacedByItsReport_data();
    void logNeverReplacedByItsReport();

    void saveSelectionRefusesEmptyReport_data();
    void saveSelectionRefusesEmptyReport();
    void saveSelectionWritesSelectedRows();

    void openCancelledChangesNothing();
    void openReportsEachOutcome_data();
    void openReportsEachOutcome();

private:
    // Dereferences m_dir, so it works only after init(). Qt Test calls a _data function before
    // init() runs for its rows, so the tables must hold bare names such as "log.doc" and leave it
    // to the test function to turn them into full paths.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Owns the folder of the current run: replacing or destroying the pointer deletes the folder
    // and what is in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before each test function, and again for each data row. The assignment
// destroys the previous QTemporaryDir, so a file written by one row cannot satisfy or disturb the
// checks of the next.
void TestSaveOpen::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestSaveOpen::saveAllRefusesEmptyTable()
{
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    // A usable file name is queued although no dialog may appear. If the action did ask, the save
    // could go ahead and would show up in saveDialogs and in the folder, instead of ending quietly
    // like a cancelled one.
    prompts.files.append(path(QStringLiteral("x.mes")));
    bool logSaved = false;
    const QString status = SaveAllAction(EventTable(), prompts, FifthOfMarch, true, logSaved);
    QCOMPARE(status, QString());
    QCOMPARE(prompts.messages, QStringList{QStringLiteral("Нет событий для записи!")});
    QVERIFY(prompts.saveDialogs.isEmpty());
    QVERIFY(!logSaved);
    QVERIFY(entries(m_dir->path()).isEmpty());
}

void TestSaveOpen::saveAllCancelledChangesNothing()
{
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    // std::nullopt plays the user closing the dialog without a choice. Unlike the refusal of an
    // empty table, this must end without any message, since the user already knows that nothing
    // was saved.
    prompts.files.append(std::nullopt);
    bool logSaved = false;
    QCOMPARE(SaveAllAction(threeEvents(), prompts, FifthOfMarch, true, logSaved), QString());
    QVERIFY(!logSaved);
    QVERIFY(prompts.messages.isEmpty() && prompts.errors.isEmpty());
    QCOMPARE(prompts.saveDialogs.size(), 1);
    const FileDialogSpec &spec = prompts.saveDialogs.first();
    QCOMPARE(spec.title, QStringLiteral("Сохранить всё содержимое журнала"));
    QCOMPARE(spec.filter, QStringLiteral("Файлы конфигурации (*.mes)|*.mes|Все файлы|*.*"));
    QCOMPARE(spec.defaultSuffix, QStringLiteral("mes"));
    QCOMPARE(spec.proposedName, QStringLiteral("report-LK_5-March"));
}

void TestSaveOpen::saveAllWritesLogAndReport_data()
{
    QTest::addColumn<bool>("asDoc");
    QTest::addColumn<QString>("reportName");
    QTest::newRow("doc") << true << QStringLiteral("log.doc");
    QTest::newRow("txt") << false << QStringLiteral("log.txt");
}

void TestSaveOpen::saveAllWritesLogAndReport()
{
    QFETCH(bool, asDoc);
    QFETCH(QString, reportName);
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    prompts.files.append(path(QStringLiteral("log.mes")));
    bool logSaved = false;
    const QString status = SaveAllAction(threeEvents(), prompts, FifthOfMarch, asDoc, logSaved);
    const QString report = native(path(reportName));
    QCOMPARE(status, QStringLiteral("Записано в ") + report);
    QVERIFY(logSaved);
    QVERIFY(prompts.errors.isEmpty() && prompts.messages.isEmpty());
    // The report's name sorts before the log in one row (log.doc, log.mes) and after it in the
    // other (log.mes, log.txt), so the expected names are sorted before they are compared with the
    // folder listing.
    QStringList files{QStringLiteral("log.mes"), reportName};
    files.sort();
    QCOMPARE(entries(m_dir->path()), files);
    // Four line ends for three events: the count line comes first, then one line per event.
    QCOMPARE(readFile(path(QStringLiteral("log.mes"))).count("\r\n"), 4);
    QVERIFY(readFile(path(reportName))
                .startsWith(cp(QStringLiteral("             Содержимое журнала из файла ") +
                               report + QStringLiteral("\r\n"))));
}

void TestSaveOpen::saveAllStopsWhenLogCannotBeWritten()
{
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    // Nothing creates missing-folder, so the log cannot be written there. One error and an empty
    // folder show that the action stopped at the log and did not go on to the report.
    const QString log = path(QStringLiteral("missing-folder/log.mes"));
    prompts.files.append(log);
    bool logSaved = false;
    QCOMPARE(SaveAllAction(threeEvents(), prompts, FifthOfMarch, true, logSaved), QString());
    QVERIFY(!logSaved);
    QCOMPARE(prompts.errors.size(), 1);
    QVERIFY2(prompts.errors.first().contains(native(log)), qPrintable(prompts.errors.first()));
    QVERIFY(entries(m_dir->path()).isEmpty());
}

void TestSaveOpen::saveAllReportFailureLeavesLogSaved()
{
    // The report's writing fails once both files have been made sure of (a disk that fills, an
    // old report held open by another program): the log is written, the report is not.
    const QString report = path(QStringLiteral("log.doc"));
    // Known content for the earlier report, so that the last check can tell an untouched file from
    // one that was truncated or partly overwritten.
    const QByteArray old("old report\r\n");
    QVERIFY(writeFile(report, old));
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    prompts.files.append(path(QStringLiteral("log.mes")));
    prompts.answers = {true}; // replace the old report
    bool logSaved = false;
    {
        // The log of three events fits; the report, some 700 bytes, does not.
        const WriteFault fault(report, 300);
        if (!fault.active())
            QSKIP("cannot make the write fail here");
        // The status is empty although the log was written, because the save as a whole did not
        // succeed. Only logSaved tells the caller that the events are on disk, so the two results
        // have to be checked separately.
        QCOMPARE(SaveAllAction(threeEvents(), prompts, FifthOfMarch, true, logSaved), QString());
    }
    // The fault's scope has ended by here, so it cannot affect the reading back of the files
    // below.
    QVERIFY(logSaved);
    QCOMPARE(prompts.errors.size(), 1);
    QVERIFY2(prompts.errors.first().contains(native(report)), qPrintable(prompts.errors.first()));
    // The user learns that the events themselves are saved.
    QVERIFY2(prompts.errors.first().startsWith(
                 QStringLiteral("Журнал «") + native(path(QStringLiteral("log.mes"))) +
                 QStringLiteral("» записан: события в нем сохранены.")),
             qPrintable(prompts.errors.first()));
    // The count line "3" shows that the new log is in place, while the report must still hold its
    // old bytes.
    QCOMPARE(readFile(path(QStringLiteral("log.mes"))).left(3), QByteArray("3\r\n"));
    QCOMPARE(readFile(report), old);
}

void TestSaveOpen::failedReplaceKeepsOldFile()
{
    // Saving over an earlier log fails (the file system refuses to grow the file, or another
    // program holds the old one): the earlier log stays byte for byte and no half-written file
    // is left behind.
    const QString log = path(QStringLiteral("log.mes"));
    // These 33 bytes, 3 for the count line and 30 for the event, also serve as the size limit
    // below. The new log cannot fit: its first event alone, "05.03.07*09:05:00*Взятие*Объект 12*ШС
    // 3*Код 01*", takes 47 bytes.
    const QByteArray old("1\r\n01.01.07*00:00:00*old*a*b*c*\r\n");
    QVERIFY(writeFile(log, old));
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    prompts.files.append(log);
    prompts.answers = {true}; // replace it
    bool logSaved = false;
    {
        const WriteFault fault(log, old.size());
        if (!fault.active())
            QSKIP("cannot make the write fail here");
        SaveAllAction(threeEvents(), prompts, FifthOfMarch, true, logSaved);
    }
    QVERIFY(!logSaved);
    QCOMPARE(prompts.errors.size(), 1);
    QVERIFY2(prompts.errors.first().contains(native(log)), qPrintable(prompts.errors.first()));
#ifdef Q_OS_UNIX
    // The system's own reason must reach the user along with the file name. EFBIG is the error for
    // a file grown past its permitted size; the check is limited to Unix, where the fault shows up
    // as that code.
    QVERIFY2(prompts.errors.first().contains(qt_error_string(EFBIG)),
             qPrintable(prompts.errors.first()));
#endif
    QCOMPARE(readFile(log), old);
    // A leftover temporary file, or a report written in spite of the failed log, would appear here
    // as a second name.
    QCOMPARE(entries(m_dir->path()), QStringList{QStringLiteral("log.mes")});
}

void TestSaveOpen::readOnlyFolderKeepsOldFile()
{
#ifdef Q_OS_UNIX
    // The superuser may create files even in a folder without write permission, so the save would
    // succeed and the checks below would fail for no fault of the action.
    if (geteuid() == 0)
        QSKIP("file permissions do not bind the superuser");
#else
    QSKIP("a folder's read-only attribute does not keep new files out of it on Windows");
#endif
    const QString log = path(QStringLiteral("log.mes"));
    const QByteArray old("old\r\n");
    QVERIFY(writeFile(log, old));
    // Read and execute without write: the folder can still be listed and entered, but no file can
    // be created, renamed or removed in it. The log's own permissions stay as they were.
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner);
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    prompts.files.append(log);
    prompts.answers = {true}; // replace it
    bool logSaved = false;
    SaveAllAction(threeEvents(), prompts, FifthOfMarch, true, logSaved);
    // Write permission is restored before the first check, because a failed QVERIFY or QCOMPARE
    // returns at once and QTemporaryDir could then not delete the folder's content.
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!logSaved);
    QCOMPARE(prompts.errors.size(), 1);
    QVERIFY2(prompts.errors.first().contains(native(log)), qPrintable(prompts.errors.first()));
    QCOMPARE(readFile(log), old);
}

void TestSaveOpen::logNeverReplacedByItsReport_data()
{
    QTest::addColumn<bool>("selection");
    QTest::addColumn<bool>("asDoc");
    QTest::addColumn<QString>("name");   // chosen in the dialog
    QTest::addColumn<QString>("linkTo"); // the report's name is a link to this file first
    QTest::addColumn<QByteArray>("old"); // the chosen file's content before; empty: none
    // Three ways for log and report to be one file, each tried with both save actions, six rows in
    // all. In the first two the chosen name already has the report's suffix, so ReportPath gives
    // the same path back. In the third the paths differ, x.mes and x.doc, but x.doc is a link to
    // x.mes, so comparing names alone would miss it.
    for (const bool selection : {false, true}) {
        const QByteArray which = selection ? "selection: " : "save all: ";
        QTest::newRow((which + "x.txt, .txt reports").constData())
            << selection << false << QStringLiteral("x.txt") << QString() << QByteArray();
        QTest::newRow((which + "x.doc, .doc reports, over an earlier log").constData())
            << selection << true << QStringLiteral("x.doc") << QString()
            << QByteArray("1\r\n01.01.07*00:00:00*old*a*b*c*\r\n");
        QTest::newRow((which + "report name links to the log").constData())
            << selection << true << QStringLiteral("x.mes") << QStringLiteral("x.mes")
            << QByteArray("old\r\n");
    }
}

void TestSaveOpen::logNeverReplacedByItsReport()
{
    QFETCH(bool, selection);
    QFETCH(bool, asDoc);
    QFETCH(QString, name);
    QFETCH(QString, linkTo);
    QFETCH(QByteArray, old);
    const QString log = path(name);
    if (!old.isEmpty())
        QVERIFY(writeFile(log, old));
    if (!linkTo.isEmpty()) {
#ifndef Q_OS_UNIX
        QSKIP("symbolic links are POSIX only here (QFile::link makes a shortcut on Windows)");
#endif
        // The target is the bare name "x.mes", which a symbolic link resolves against its own
        // folder, so the link leads to the log written above.
        QVERIFY(QFile::link(linkTo, ReportPath(log, asDoc)));
    }
    // Taken after the earlier log and the link are in place, so that both count as content the
    // refused save has to leave alone.
    const QStringList before = entries(m_dir->path());

    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    prompts.files.append(log);
    bool logSaved = false;
    // SaveSelectionAction has no logSaved argument, so in the selection rows the flag simply keeps
    // its initial false; the check on it below tests the save-all rows.
    const QString status =
        selection ? SaveSelectionAction(threeEvents(), prompts, FifthOfMarch, asDoc)
                  : SaveAllAction(threeEvents(), prompts, FifthOfMarch, asDoc, logSaved);
    QCOMPARE(status, QString());
    QVERIFY(!logSaved);
    QCOMPARE(prompts.errors.size(), 1);
    const QString error = prompts.errors.first();
    QVERIFY2(error.startsWith(QStringLiteral("Журнал не записан")) && error.contains(native(log)) &&
                 error.contains(QStringLiteral("другим именем")),
             qPrintable(error));
    // Nothing written: the folder holds what it held, the earlier file byte for byte.
    QCOMPARE(entries(m_dir->path()), before);
    if (!old.isEmpty())
        QCOMPARE(readFile(log), old);
}

void TestSaveOpen::saveSelectionRefusesEmptyReport_data()
{
    QTest::addColumn<QString>("firstCell");
    QTest::newRow("nothing matched") << QStringLiteral("    Дата");
    QTest::newRow("empty") << QString();
}

void TestSaveOpen::saveSelectionRefusesEmptyReport()
{
    QFETCH(QString, firstCell);
    EventTable report = threeEvents();
    // Only the first field of the first event row is changed, to a heading word or to nothing; the
    // other two events stay in the table. The refusal therefore has to come from this cell and not
    // from the number of rows.
    report.setCell(1, 1, firstCell);
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    prompts.files.append(path(QStringLiteral("sel.mes")));
    QCOMPARE(SaveSelectionAction(report, prompts, FifthOfMarch, true), QString());
    QCOMPARE(prompts.messages, QStringList{QStringLiteral("Нет событий для записи!")});
    QVERIFY(entries(m_dir->path()).isEmpty());
}

void TestSaveOpen::saveSelectionWritesSelectedRows()
{
    EventTable report = threeEvents();
    // Row 0 is the heading, so three rows leave events 1 and 2.
    report.setRowCount(3); // two selected events
    report.setNumbering(QString());
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    const QString log = path(QStringLiteral("sel.mes"));
    prompts.files.append(log);
    const QString status = SaveSelectionAction(report, prompts, FifthOfMarch, false);
    const QString reportPath = native(path(QStringLiteral("sel.txt")));
    QCOMPARE(status, QStringLiteral("Записано в ") + reportPath);
    QCOMPARE(prompts.saveDialogs.size(), 1);
    QCOMPARE(prompts.saveDialogs.first().title, QStringLiteral("Сохранить выбранное"));
    QCOMPARE(prompts.saveDialogs.first().defaultSuffix, QStringLiteral("mes"));
    QCOMPARE(prompts.saveDialogs.first().filter, LogFileFilter());
    QCOMPARE(prompts.saveDialogs.first().proposedName,
             QStringLiteral("filtered report-LK_5-March"));

    // The count line and two events.
    QCOMPARE(readFile(log).count("\r\n"), 3);
    const LineList reportLines = ReadLineList(path(QStringLiteral("sel.txt")));
    // Five head lines and two events.
    QCOMPARE(reportLines.count(), 7);
    QCOMPARE(reportLines.text(0),
             QStringLiteral("             Выборка журнала из файла ") + reportPath);
    // Five blanks between "Дата" and "Время" mark the heading of a selection; the one for a full
    // save has six there.
    QVERIFY(reportLines.text(3).startsWith(QStringLiteral("№         Дата     Время        C")));

    // The selection opens as a log file: exactly the selected events, numbered from 1.
    EventTable events;
    EventTable reportAfter;
    // Reads the log back into fresh tables, so the comparisons below cover the whole way from the
    // table to the file and back, including the count line the reader depends on.
    QCOMPARE(OpenLogFile(log, events, reportAfter).result, OpenOutcome::Loaded);
    QCOMPARE(events.rowCount(), 3);
    QCOMPARE(events.cell(0, 1), QStringLiteral("1"));
    QCOMPARE(events.eventLine(1), report.eventLine(1));
    QCOMPARE(events.eventLine(2), report.eventLine(2));
}

void TestSaveOpen::openCancelledChangesNothing()
{
    EventTable events = threeEvents();
    EventTable report = threeEvents();
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    prompts.files.append(std::nullopt);
    const OpenOutcome outcome = OpenAction(prompts, events, report);
    QCOMPARE(outcome.result, OpenOutcome::Cancelled);
    QCOMPARE(outcome.status, QString());
    // The heading row and three events, as before the call.
    QCOMPARE(events.rowCount(), 4);
    QCOMPARE(report.eventLine(3), threeEvents().eventLine(3));
    QCOMPARE(prompts.openDialogs.size(), 1);
    const FileDialogSpec &spec = prompts.openDialogs.first();
    QCOMPARE(spec.title, QStringLiteral("Открыть файл с событиями"));
    QCOMPARE(spec.filter, LogFileFilter());
    QCOMPARE(spec.defaultSuffix, QStringLiteral("cfg"));
    QCOMPARE(spec.proposedName, QString());
}

void TestSaveOpen::openReportsEachOutcome_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("errors");
    // The rows differ in the channel used as well as in the result: a loaded or missing file is
    // told by the status alone, a foreign file by status and message, a malformed one by a single
    // error with an empty status. The enum is stored as int, a type Qt Test can already keep in a
    // column.
    QTest::newRow("loaded") << QByteArray("1\r\n05.03.07*09:05:00*E*A*D*S*\r\n")
                            << int(OpenOutcome::Loaded)
                            << QStringLiteral("Чтение журнала из файла (in.mes) завершено.")
                            << QStringList() << 0;
    QTest::newRow("missing") << QByteArray() << int(OpenOutcome::Missing)
                             << QStringLiteral("Файла не существует.") << QStringList() << 0;
    QTest::newRow("not a log file")
        << QByteArray("1\r\n2007-03-05 09:05:00 E\r\n") << int(OpenOutcome::NotALogFile)
        << QStringLiteral("Выбранный файл не соответствует программе.")
        << QStringList{QStringLiteral("Выбранный файл не соответствует программе!")} << 0;
    // The event line is the same as in the "loaded" row; only the count line differs, "x" instead
    // of "1". A bad count is thus a failure with an error, not the milder "not a log file".
    QTest::newRow("malformed") << QByteArray("x\r\n05.03.07*09:05:00*E*A*D*S*\r\n")
                               << int(OpenOutcome::Failed) << QString() << QStringList() << 1;
}

void TestSaveOpen::openReportsEachOutcome()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, result);
    QFETCH(QString, status);
    QFETCH(QStringList, messages);
    QFETCH(int, errors);
    const QString file = path(QStringLiteral("in.mes"));
    // The "missing" row skips this, so the action is given a path at which no file exists.
    if (!bytes.isEmpty())
        QVERIFY(writeFile(file, bytes));
    EventTable events;
    EventTable report;
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    prompts.files.append(file);
    const OpenOutcome outcome = OpenAction(prompts, events, report);
    QCOMPARE(int(outcome.result), result);
    QCOMPARE(outcome.status, status);
    QCOMPARE(prompts.messages, messages);
    QCOMPARE(prompts.errors.size(), errors);
}

// No application object is created: the dialogs are scripted, so no event loop is needed. The
// class is defined in this .cpp file, so the moc output has to be included after it.
QTEST_APPLESS_MAIN(TestSaveOpen)
#include "tst_saveopen.moc"

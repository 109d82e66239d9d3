/*
 * Tests synchronisation at three levels: the analysis, check and merge functions called directly,
 * the interactive action driven by scripted prompts, and the command line program run as a child
 * process. Logs are built from single letters or days of March, and merged results are turned back
 * into letters, so that an expected archive reads as a short string. Each test or data row gets a
 * fresh temporary folder from init(), and cleanup() restores the working directory. That directory
 * is shared state: child processes inherit it and resolve relative names and Settings.set against
 * it, so tests set it before they start a program.
 */
#include "archive/ArchiveLock.h"
#include "archive/ArchiveMerge.h"
#include "archive/SaveSync.h"
#include "archive/SettingsFile.h"
#include "archive/SyncAnalysis.h"
#include "common/ActionError.h"
#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "files/LineList.h"
#include "files/TextReport.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"
#include "support/WriteFault.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// Letters stand for distinct event lines in time order, a minute apart; an upper-case letter is
// another event with the same stamp as its lower-case one; '|' is a gap's marker row.
QByteArray letterLine(char letter)
{
    // For example 'c' has index 2 and becomes an event at 10:12:00 with the tag c, while 'C' has
    // the same stamp and the tag "повтор c". From a to z the minutes run from 10 to 35, so they
    // keep two digits and letters in alphabetical order are in time order. '|' is not meant as
    // input; it comes out of letterOf.
    const bool upper = letter >= 'A' && letter <= 'Z';
    const int index = (upper ? letter - 'A' : letter - 'a');
    const QString tag = upper ? u"повтор "_s + QChar(u'a' + index) : QString(QLatin1Char(letter));
    return Cp1251::encode(
        u"05.03.07*10:%1:00*Тревога *объект*%2*пульт*"_s.arg(10 + index).arg(tag));
}

// What a line stands for, back to its letter ('|' for a marker row, '?' for anything else).
char letterOf(QByteArrayView line)
{
    // A marker's text varies with its period, so it is recognised by its form and not by
    // comparison with one fixed line.
    if (IsMarkerRow(line))
        return '|';
    // The whole line is compared with freshly built ones, so a single changed byte is enough to
    // keep it from matching its letter.
    for (char c = 'a'; c <= 'z'; ++c) {
        if (line == letterLine(c))
            return c;
        if (line == letterLine(static_cast<char>(c - 'a' + 'A')))
            return static_cast<char>(c - 'a' + 'A');
    }
    // No expected string contains '?', so a damaged or foreign line makes the comparison fail at a
    // visible place.
    return '?';
}

// Keeps the bytes the views of an EventLines point into.
struct Lines {
    // QByteArray keeps its characters in shared heap storage, so the views stay valid while this
    // list lives, even when the constructor was given a temporary such as letterLines("abc").
    QByteArrayList store;
    EventLines views;
    explicit Lines(const QByteArrayList &lines) : store(lines)
    {
        for (const QByteArray &l : std::as_const(store))
            views.push_back(l);
    }
};

// Lines follow the order of the letters and are not sorted, so a test can also describe equal
// stamps ("Bbc") or a repeated event ("abcbd").
QByteArrayList letterLines(const QByteArray &letters)
{
    QByteArrayList out;
    for (char c : letters)
        out << letterLine(c);
    return out;
}

// The reverse of letterLines, with marker rows shown too: two events, a gap and two more events
// read "ab|cd".
QByteArray lettersOf(const EventLines &lines)
{
    QByteArray out;
    for (QByteArrayView l : lines)
        out += letterOf(l);
    return out;
}

// An event on a day of March 2007.
QByteArray dayLine(int day, int hour = 10)
{
    // Both numbers are padded to two digits: day 4 at the default hour gives "04.03.07*10:00:00*".
    // Lines of one day with different hours are distinct events but count as one date for the days
    // to keep.
    return Cp1251::encode(u"%1.03.07*%2:00:00*Взят *объект1**РПД1*"_s.arg(day, 2, 10, QChar(u'0'))
                              .arg(hour, 2, 10, QChar(u'0')));
}

EventTable tableOf(const QByteArrayList &lines)
{
    EventTable t;
    // The table starts with one row that holds no event, and the lines come after it. That is why
    // tableChecks expects the second event line to be called row 2.
    t.setRowCount(1);
    for (const QByteArray &l : lines)
        t.appendEventLine(l);
    return t;
}

// Compared as the complete return value of the action and the merge, and searched for in the
// program's output, so a change of this text affects both kinds of test.
const QString Status = u"Синхронизация завершена. Данные записаны в файл Archive_Sobytex-LK."_s;
// Just a fragment of the message: the text around it names the archive and differs from case to
// case.
const QString Busy = u"сейчас обновляет другая программа"_s;

// The code of -1 is what a run keeps when it could not be started or did not end in time; it
// differs from the exit codes 0, 1, 2 and 4 that the tests expect.
struct CliRun {
    int code = -1;
    QString out;
    QString err;
};

// sobytex-lk-cli sync with args, in the working directory.
CliRun runSync(const QStringList &args)
{
    // No working directory is set on the process, so it inherits the test's own. Callers set that
    // first and can then pass bare file names.
    QProcess p;
    p.start(QStringLiteral(SOBYTEX_CLI), QStringList{u"sync"_s} + args);
    // Fails both when the program did not start and when it is still running after a minute; in
    // the second case the destructor of QProcess ends it.
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Every file of a folder with its bytes, to show that nothing changed.
QMap<QString, QByteArray> folderBytes(const QString &dir)
{
    // Hidden files are included, so a leftover under a dotted name would show up as a difference
    // too. Subfolders are not looked into.
    QMap<QString, QByteArray> out;
    for (const QString &name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
        out.insert(name, readFile(QDir(dir).filePath(name)));
    return out;
}

// The report a synchronisation writes for an archive of these lines.
QByteArray archiveReportOf(const QByteArrayList &lines, const QString &name)
{
    // The text comes from the same builder the program uses. Comparing with it shows that a report
    // on disk belongs to a given set of events, not that its layout is right.
    LineList log = LineList::fromBytes(logFileBytes(lines));
    return BuildTextReport(log, name, ReportVariant::Archive).toBytes();
}

// A file with these bytes, dated age seconds back.
bool writeDated(const QString &path, const QByteArray &bytes, int age)
{
    if (!writeFile(path, bytes))
        return false;
    // The time is set after the content is written, since writing would move it to the present
    // again. ReadWrite opens the file without truncating it, which WriteOnly alone would do.
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(QDateTime::currentDateTime().addSecs(-age),
                                                         QFileDevice::FileModificationTime);
}

} // namespace

// Qt Test calls init() and cleanup() around each data row as well as around each plain test, so
// rows never see the files of the row before them.
class TestArchive : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void boundaryAnalysis_data();
    void boundaryAnalysis();
    void gapPlansCarryTheStampDifference();
    void markerRow_data();
    void markerRow();
    void retentionWindow_data();
    void retentionWindow();
    void retentionStopsAtAShortLine();

    void tableChecks();
    void chosenFileChecks_data();
    void chosenFileChecks();
    void archiveBeginningWithAMarkerIsSynchronised();

    void mergeWritesArchiveAndReportInTheFolder();
    void failedWriteKeepsThePreviousArchive();
    void failedReportSaysTheArchiveWasWritten();

    void actionDeclinedOpensSettings();
    void actionEndsSilently();
    void actionOverlapThenSecondSyncRefused();
    void chosenFileInUtf8_data();
    void chosenFileInUtf8();
    void actionGapQuestion();
    void actionRefusesAForeignFile();
    void actionReportsAMalformedFile();
    void actionWaitsForAnotherSynchronisation();
    void archiveReportNeverReplacesTheChosenFile();

    void settingsFile();

    void commandLine();
    void commandLineSettingsProblems();
    void parallelSynchronisationsLoseNothing();

    void commandLineBesideAnArchive_data();
    void commandLineBesideAnArchive();
    void archiveCopiesAreDatedAndFew();
    void lockFiles_data();
    void lockFiles();
    void lockThroughALinkIsTheTargetsLock();
    void linkAndTargetSynchroniseInTurn();
    void reportOutOfStepIsWrittenAgain_data();
    void reportOutOfStepIsWrittenAgain();

private:
    // Owned by hand because a new folder is needed for each run; null between cleanup() and the
    // next init().
    QTemporaryDir *m_dir = nullptr;
    // The directory the test began in, read before the test can change it.
    QString m_startDir;
};

void TestArchive::init()
{
    m_startDir = QDir::currentPath();
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
}

void TestArchive::cleanup()
{
    // Leave the folder before deleting it: Windows does not remove the current directory of a
    // process, and elsewhere the next test would start in a directory that is gone.
    QDir::setCurrent(m_startDir);
    delete m_dir;
    m_dir = nullptr;
}

// Rows go by the number of the rule expected to decide. Several rules share a refusal: rules 7 and
// 15 both give 6, and rules 8 and 13 both give 7. That is why rule and refusal are separate
// columns.
void TestArchive::boundaryAnalysis_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("refusal");  // 0: a plan
    QTest::addColumn<int>("kind");     // MergePlan::Kind of a plan
    QTest::addColumn<int>("position"); // k or j of an overlap plan
    QTest::addColumn<QByteArray>("merged");

    // T1..TR are the table's events, F1..FN the file's. An event "lost in" the other side falls
    // within its time but is not among its events.
    const int none = -1;
    // Stands in for the kind in rows that end in a refusal. The test returns before it reads kind,
    // position and merged there, so their values do not matter.
    QTest::newRow("identical") << QByteArray("abc") << QByteArray("abc") << 1 << 1 << none << 0
                               << QByteArray();
    // An identical file and one inside the table fall under the same rule: F1 and FN are both
    // among the table's events.
    QTest::newRow("file inside table")
        << QByteArray("abcde") << QByteArray("bcd") << 1 << 1 << none << 0 << QByteArray();
    QTest::newRow("one event, in table")
        << QByteArray("abc") << QByteArray("b") << 1 << 1 << none << 0 << QByteArray();
    // Here the table brings nothing new, since b and c already close the file. A second
    // synchronisation with the same table ends in this row.
    QTest::newRow("table at the file's end")
        << QByteArray("bc") << QByteArray("abc") << 2 << 2 << none << 0 << QByteArray();
    // Both end in c. T1 is b, which lies between a and c in time, yet the file goes straight from
    // a to c.
    QTest::newRow("same last event, table's first lost in the file")
        << QByteArray("bc") << QByteArray("ac") << 3 << 3 << none << 0 << QByteArray();
    QTest::newRow("same last event, file's first lost in the table")
        << QByteArray("ac") << QByteArray("bc") << 4 << 4 << none << 0 << QByteArray();
    // The position is T1's place in the file counted from 1. T1 is c, the third line of "abcd", so
    // the two lines before it are kept and the table follows: "ab" + "cdef".
    QTest::newRow("overlap, file first")
        << QByteArray("cdef") << QByteArray("abcd") << 5 << 0 << int(MergePlan::OverlapFileFirst)
        << 3 << QByteArray("abcdef");
    // T1 twice in the file: the table continues it where the two agree, nothing between the
    // copies is lost; where they agree nowhere, the first copy counts as before.
    QTest::newRow("overlap, file first, T1 twice, the later copy agrees")
        << QByteArray("bde") << QByteArray("abcbd") << 5 << 0 << int(MergePlan::OverlapFileFirst)
        << 4 << QByteArray("abcbde");
    // At the first c the file reads c, d, c against the table's c, d, e and they part. At the last
    // line just c is left to compare and it agrees, so the position is 5 and the result is "abcd"
    // + "cde".
    QTest::newRow("overlap, file first, T1 twice, the file's last line")
        << QByteArray("cde") << QByteArray("abcdc") << 5 << 0 << int(MergePlan::OverlapFileFirst)
        << 5 << QByteArray("abcdcde");
    // From the first b the file's remaining b, c, b equals the start of the table, so position 2
    // is taken although another b stands at 4.
    QTest::newRow("overlap, file first, T1 twice, the first copy agrees")
        << QByteArray("bcbe") << QByteArray("abcb") << 5 << 0 << int(MergePlan::OverlapFileFirst)
        << 2 << QByteArray("abcbe");
    // From position 2 the file has c where the table has x, and from position 4 it has d. With no
    // agreement the first copy is used: "a" + "bxde".
    QTest::newRow("overlap, file first, T1 twice, no copy agrees")
        << QByteArray("bxde") << QByteArray("abcbd") << 5 << 0 << int(MergePlan::OverlapFileFirst)
        << 2 << QByteArray("abxde");
    // FN is c, the table's second event. T1 is b, which falls between a and c but is missing from
    // the file, so the two contradict each other.
    QTest::newRow("file's last in the table, table's first lost in the file")
        << QByteArray("bcd") << QByteArray("ac") << 6 << 5 << none << 0 << QByteArray();
    QTest::newRow("file's last in the table, file's first lost in the table")
        << QByteArray("acd") << QByteArray("bc") << 7 << 6 << none << 0 << QByteArray();
    QTest::newRow("table at the file's start")
        << QByteArray("bc") << QByteArray("bcd") << 8 << 7 << none << 0 << QByteArray();
    // T1 is B and F1 is b, two events with the same stamp. The file's start is found in the table,
    // but the table begins with an event of that very stamp which the file lacks, so no overlap is
    // planned.
    QTest::newRow("overlap, the first events share a stamp")
        << QByteArray("Bbc") << QByteArray("bcd") << 9 << 5 << none << 0 << QByteArray();
    QTest::newRow("overlap, table first")
        << QByteArray("abcd") << QByteArray("cdef") << 10 << 0 << int(MergePlan::OverlapTableFirst)
        << 2 << QByteArray("abcdef");
    // d stands at 2 and at 4 in the file. Going on after the first one adds "edf"; going on after
    // the second would add just "f" and lose e and d.
    QTest::newRow("overlap, table first, TR twice in the file")
        << QByteArray("abcd") << QByteArray("cdedf") << 10 << 0 << int(MergePlan::OverlapTableFirst)
        << 2 << QByteArray("abcdedf");
    // F1 twice in the table: the file goes on from the copy at which the two agree.
    QTest::newRow("overlap, table first, F1 twice, the later copy agrees")
        << QByteArray("abcb") << QByteArray("bcbd") << 10 << 0 << int(MergePlan::OverlapTableFirst)
        << 3 << QByteArray("abcbd");
    // At the table's first b the next events are x and c, which differ. At its last b the one
    // remaining event agrees, so the file goes on after its first line: "abxb" + "cbd".
    QTest::newRow("overlap, table first, F1 twice, only the table's last copy agrees")
        << QByteArray("abxb") << QByteArray("bcbd") << 10 << 0 << int(MergePlan::OverlapTableFirst)
        << 1 << QByteArray("abxbcbd");
    // From b the table goes on with c and the file with d, so nothing agrees. The position falls
    // back to the first c in the file, its third line, and the result is "abc" + "e".
    QTest::newRow("overlap, table first, no agreement keeps the first position")
        << QByteArray("abc") << QByteArray("bdce") << 10 << 0 << int(MergePlan::OverlapTableFirst)
        << 3 << QByteArray("abce");
    // TR is c, between the file's b and d in time but not among its events, so the file cannot
    // simply continue the table.
    QTest::newRow("file's first in the table, table's last lost in the file")
        << QByteArray("abc") << QByteArray("bd") << 11 << 8 << none << 0 << QByteArray();
    QTest::newRow("file's first in the table, file's last lost in the table")
        << QByteArray("abd") << QByteArray("bc") << 12 << 9 << none << 0 << QByteArray();
    // The counterpart of a table at the file's start: again the file already has every event of
    // the table, and the same refusal is given.
    QTest::newRow("table inside file")
        << QByteArray("bcd") << QByteArray("abcde") << 13 << 7 << none << 0 << QByteArray();
    QTest::newRow("table's last in the file, table's first lost in the file")
        << QByteArray("bd") << QByteArray("ade") << 14 << 10 << none << 0 << QByteArray();
    QTest::newRow("table's last in the file, file's first lost in the table")
        << QByteArray("ad") << QByteArray("bde") << 15 << 6 << none << 0 << QByteArray();
    QTest::newRow("table's first in the file, table's last lost in the file")
        << QByteArray("bc") << QByteArray("abd") << 16 << 11 << none << 0 << QByteArray();
    QTest::newRow("table's first in the file, file's last lost in the table")
        << QByteArray("bd") << QByteArray("abc") << 17 << 9 << none << 0 << QByteArray();
    // The file ends at 10:11 and the table starts at 10:12, with no event in common. The plan puts
    // a marker row between the two sets and has no position, hence 0.
    QTest::newRow("gap, file first") << QByteArray("cd") << QByteArray("ab") << 18 << 0
                                     << int(MergePlan::GapFileFirst) << 0 << QByteArray("ab|cd");
    // The file's last event B and the table's first event b share the stamp 10:11. With the file
    // first that still makes a gap; with the table first, equal stamps are refused under rule 22.
    QTest::newRow("gap, file first, equal stamps count as before")
        << QByteArray("bc") << QByteArray("aB") << 18 << 0 << int(MergePlan::GapFileFirst) << 0
        << QByteArray("aB|bc");
    QTest::newRow("nothing shared, file first, table starts inside the file")
        << QByteArray("bd") << QByteArray("ac") << 19 << 12 << none << 0 << QByteArray();
    // a and d enclose b and c in time, but neither b nor c is in the file, so there is no place at
    // which one could continue the other.
    QTest::newRow("nothing shared, table within the file's span")
        << QByteArray("bc") << QByteArray("ad") << 20 << 13 << none << 0 << QByteArray();
    QTest::newRow("nothing shared, file within the table's span")
        << QByteArray("ad") << QByteArray("bc") << 21 << 14 << none << 0 << QByteArray();
    QTest::newRow("nothing shared, table first, file starts inside the table")
        << QByteArray("ac") << QByteArray("bd") << 22 << 15 << none << 0 << QByteArray();
    QTest::newRow("nothing shared, table first, touching stamps are no gap")
        << QByteArray("ab") << QByteArray("Bc") << 22 << 15 << none << 0 << QByteArray();
    // The mirror of rule 18: the table is older here and comes first, and the marker separates the
    // two in the same way.
    QTest::newRow("gap, table first") << QByteArray("ab") << QByteArray("cd") << 23 << 0
                                      << int(MergePlan::GapTableFirst) << 0 << QByteArray("ab|cd");
}

void TestArchive::boundaryAnalysis()
{
    QFETCH(QByteArray, table);
    QFETCH(QByteArray, file);
    QFETCH(int, rule);
    QFETCH(int, refusal);
    QFETCH(int, kind);
    QFETCH(int, position);
    QFETCH(QByteArray, merged);

    const Lines t(letterLines(table));
    const Lines f(letterLines(file));
    // The table is the first argument and the file the second. Swapping them is not neutral, as
    // the paired rows for file first and table first show.
    const BoundaryDecision d = AnalyseBoundaries(t.views, f.views);
    QCOMPARE(d.rule, rule);
    // A refusal and a plan exclude each other: a row with a refusal number expects no plan, and
    // one with a plan expects an empty refusal text.
    if (refusal) {
        QVERIFY(!d.plan);
        QCOMPARE(d.refusal, SyncRefusal(refusal));
        return;
    }
    QVERIFY(d.plan);
    QVERIFY(d.refusal.isEmpty());
    QCOMPARE(int(d.plan->kind), kind);
    QCOMPARE(d.plan->position, position);
    // Storage for the text of a gap's row. The merged list holds views, so this array has to live
    // as long as the list is used; for an overlap it is not needed.
    QByteArray marker;
    QCOMPARE(lettersOf(MergedEvents(*d.plan, t.views, f.views, marker)), merged);
}

void TestArchive::gapPlansCarryTheStampDifference()
{
    // File 28.02.07 .. 28.02.07 23:59:59, table from 05.03.07 08:00:00: the months differ.
    const Lines f({"28.02.07*20:00:00*Vzyat *1**1*", "28.02.07*23:59:59*Snyat *1**1*"});
    // One event is enough for a table: it is then both the first and the last.
    const Lines t({"05.03.07*08:00:00*Vzyat *2**2*"});
    BoundaryDecision d = AnalyseBoundaries(t.views, f.views);
    QVERIFY(d.plan);
    QCOMPARE(int(d.plan->kind), int(MergePlan::GapFileFirst));
    // The years agree, so the month is the coarsest part that differs and is the one reported. The
    // values are the two month numbers, 2 and 3, not a length of time: the real distance is under
    // five days.
    QCOMPARE(d.plan->gap.order, int(Stamp::Month));
    QCOMPARE(d.plan->gap.a, 2u);
    QCOMPARE(d.plan->gap.b, 3u);
    QByteArray marker;
    const EventLines merged = MergedEvents(*d.plan, t.views, f.views, marker);
    // Two lines of the file, the marker and one line of the table; the marker is at index 2.
    QCOMPARE(merged.size(), size_t(4));
    QCOMPARE(Cp1251::decode(merged[2]),
             u" *!!!*ВОЗМОЖНА*ПОТЕРЯ СОБЫТИЙ*ЗА ПЕРИОД*2-3 мес.    !!!*"_s);

    // The other way round the table's last event is the older boundary.
    d = AnalyseBoundaries(f.views, t.views);
    // The sets have changed sides, so now the older one is the table. a stays the value of the
    // older boundary and b that of the newer one, whichever side they come from.
    QVERIFY(d.plan);
    QCOMPARE(int(d.plan->kind), int(MergePlan::GapTableFirst));
    QCOMPARE(d.plan->gap.a, 2u);
    QCOMPARE(d.plan->gap.b, 3u);
}

void TestArchive::markerRow_data()
{
    QTest::addColumn<QByteArray>("older");
    QTest::addColumn<QByteArray>("newer");
    QTest::addColumn<QString>("period");
    // Two hours apart, but the year is looked at first, so the row says 7-8 years.
    QTest::newRow("years") << QByteArray("31.12.07*23:00:00*") << QByteArray("01.01.08*01:00:00*")
                           << u"7-8 лет"_s;
    // Shows the two-digit years as they stand, older first and without a leading zero; the pair is
    // not sorted by size, hence 99-0.
    QTest::newRow("century") << QByteArray("31.12.99*23:00:00*") << QByteArray("01.01.00*01:00:00*")
                             << u"99-0 лет"_s;
    QTest::newRow("months") << QByteArray("28.02.07*23:59:59*") << QByteArray("05.03.07*08:00:00*")
                            << u"2-3 мес."_s;
    // The day numbers lose their leading zeros: 01 and 09 are written as 1-9.
    QTest::newRow("days") << QByteArray("01.03.07*23:00:00*") << QByteArray("09.03.07*01:00:00*")
                          << u"1-9 дн."_s;
    // The minutes are left out once the hours differ: from 09:59 to 12:00 reads 9-12.
    QTest::newRow("hours") << QByteArray("01.03.07*09:59:00*") << QByteArray("01.03.07*12:00:00*")
                           << u"9-12 час."_s;
    QTest::newRow("minutes") << QByteArray("01.03.07*09:05:59*") << QByteArray("01.03.07*09:07:00*")
                             << u"5-7 мин."_s;
    QTest::newRow("seconds") << QByteArray("01.03.07*09:05:01*") << QByteArray("01.03.07*09:05:30*")
                             << u"1-30 сек."_s;
    // When no part differs the seconds are what remains, and both numbers are the same. The text
    // after the stamp (a and b) has no influence.
    QTest::newRow("equal stamps") << QByteArray("01.03.07*09:05:15*a*")
                                  << QByteArray("01.03.07*09:05:15*b*") << u"15-15 сек."_s;
}

void TestArchive::markerRow()
{
    QFETCH(QByteArray, older);
    QFETCH(QByteArray, newer);
    QFETCH(QString, period);
    const QByteArray row = GapMarkerRow(StampDifference(older, newer));
    QCOMPARE(Cp1251::decode(row),
             u" *!!!*ВОЗМОЖНА*ПОТЕРЯ СОБЫТИЙ*ЗА ПЕРИОД*"_s + period + u"    !!!*"_s);
    // Six separators, as many as letterLine and dayLine have, so the row can be read in fields
    // like an event.
    QCOMPARE(row.count('*'), 6);
    QVERIFY(IsMarkerRow(row));
    // Bytes after the last separator do not stop the row from counting as a log line.
    QVERIFY(IsLogLine(row + "padding"));
}

void TestArchive::retentionWindow_data()
{
    // Lines are days of March (0 stands for a marker row); the result is the days kept.
    QTest::addColumn<QList<int>>("days");
    // How many distinct dates to keep, counted back from the last line; not a number of lines and
    // not a span of calendar days.
    QTest::addColumn<int>("keep");
    QTest::addColumn<QList<int>>("kept");
    // Counting from the end, day 5 is the one date allowed. Both of its lines stay and the result
    // starts at index 3.
    QTest::newRow("one date of three") << QList<int>{3, 3, 4, 5, 5} << 1 << QList<int>{5, 5};
    QTest::newRow("two dates of three") << QList<int>{3, 3, 4, 5, 5} << 2 << QList<int>{4, 5, 5};
    // There are fewer dates than allowed, so the start is the first line and nothing is cut.
    QTest::newRow("all fit") << QList<int>{3, 4, 5} << 366 << QList<int>{3, 4, 5};
    QTest::newRow("exactly the dates") << QList<int>{3, 4, 5} << 3 << QList<int>{3, 4, 5};
    // Reaching the first line with one date too many still cuts it off.
    QTest::newRow("first line one date too many") << QList<int>{4, 5} << 1 << QList<int>{5};
    QTest::newRow("first date of several lines") << QList<int>{4, 4, 5} << 1 << QList<int>{5};
    // The cut lands on the marker: the archive does not begin with it.
    QTest::newRow("marker left first is dropped")
        << QList<int>{1, 1, 0, 5, 5} << 1 << QList<int>{5, 5};
    // A marker between the cut date and the one before it does not let an extra date in.
    QTest::newRow("marker near the cut") << QList<int>{1, 0, 2, 5} << 1 << QList<int>{5};
    // Days 5 and 4 are the two dates. The marker between them is inside what is kept and stays
    // where it is.
    QTest::newRow("marker kept inside")
        << QList<int>{3, 3, 4, 0, 5, 5} << 2 << QList<int>{4, 0, 5, 5};
    // The marker counts as no date: 5 and 1 are the two dates, so all three lines stay.
    QTest::newRow("marker passed over in the count")
        << QList<int>{1, 0, 5} << 2 << QList<int>{1, 0, 5};
}

void TestArchive::retentionWindow()
{
    QFETCH(QList<int>, days);
    QFETCH(int, keep);
    QFETCH(QList<int>, kept);
    // Its numbers are of no concern here; the row just has to be recognised as a marker.
    const QByteArray marker = GapMarkerRow(StampDiff{Stamp::Day, 1, 5});
    QByteArrayList lines;
    for (int d : days)
        lines << (d == 0 ? marker : dayLine(d));
    const Lines merged(lines);
    // The result is the index of the first line to keep; everything from there to the end stays.
    const int start = RetentionStart(merged.views, keep);
    QList<int> got;
    // Back to the notation of the data rows: the first two characters are the day, so "05" becomes
    // 5 and a marker becomes 0.
    for (int i = start; i < lines.size(); ++i)
        got << (IsMarkerRow(lines[i]) ? 0 : lines[i].left(2).toInt());
    QCOMPARE(got, kept);
}

void TestArchive::retentionStopsAtAShortLine()
{
    // Beyond the cut a short line is never reached; within the window it stops the action.
    const Lines beyond({"junk", dayLine(4), dayLine(5)});
    // One date is wanted. Day 4 is already the second date, so the count stops there and the start
    // is index 2, before "junk" is looked at.
    QCOMPARE(RetentionStart(beyond.views, 1), 2);
    const Lines within({"junk", dayLine(4), dayLine(5)});
    // With three dates allowed, days 5 and 4 do not fill the window and the count goes on to
    // "junk", which is too short to hold a date.
    QVERIFY_THROWS_EXCEPTION(ActionError, RetentionStart(within.views, 3));
}

void TestArchive::tableChecks()
{
    // Filled by the check with the table's event lines. One object serves several calls here, so
    // the size checked further down also shows that lines do not pile up from call to call.
    EventLines lines;
    EventTable empty;
    // No value means that the table may be used. value_or turns that into an empty string, so that
    // a missing refusal is reported as a plain difference of texts.
    QCOMPARE(CheckTableForSync(empty, lines).value_or(QString()),
             u"Вкладка 'Содержимое журнала' пустая. Синхронизация событий невозможна."_s);

    // Only the first and the last row are compared.
    const EventTable unordered = tableOf({dayLine(5), dayLine(1), dayLine(4)});
    // Day 5 first and day 4 last: the first row is later than the last one.
    QCOMPARE(CheckTableForSync(unordered, lines).value_or(QString()),
             u"Синхронизация событий невозможна, т.к. события на вкладке 'Содержимое журнала' не "
             u"в хронологическом порядке."_s);
    const EventTable middleOut = tableOf({dayLine(1), dayLine(9), dayLine(4)});
    // Day 9 in the middle is later than the last row, day 4, and the table is still accepted.
    QVERIFY(!CheckTableForSync(middleOut, lines));
    QCOMPARE(lines.size(), size_t(3));
    QCOMPARE(lines[1], QByteArrayView(dayLine(9)));

    // An opened archive whose last row is a marker has no date to compare.
    const EventTable marker = tableOf({dayLine(1), GapMarkerRow(StampDiff{})});
    try {
        CheckTableForSync(marker, lines);
        QFAIL("a marker row as the table's boundary must stop the action");
    } catch (const ActionError &e) {
        // The message names the row, so that the user can find it in the table.
        QVERIFY2(e.message().contains(u"строки 2"_s), qPrintable(e.message()));
    }
}

void TestArchive::chosenFileChecks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal"); // empty: an ActionError naming the file is expected
    QTest::addColumn<QString>("errorPart");
    // Full event lines of two days, used to build files in which just one thing is wrong.
    const QByteArray d1 = dayLine(1);
    const QByteArray d2 = dayLine(2);
    // The count is in order, but the date is not written as in a log. This is a foreign file,
    // which is refused with a message and not reported as an error.
    QTest::newRow("not a log file") << QByteArray("2\r\n2007-03-01 10:00 Взят\r\nx\r\n")
                                    << u"Синхронизация событий "
                                       u"невозможна, т.к. указанный файл "
                                       u"не соответствует программе!"_s
                                    << QString();
    // The count is right and both lines are events, but day 2 stands before day 1.
    QTest::newRow("unordered") << ("2\r\n" + d2 + "\r\n" + d1 + "\r\n")
                               << u"Синхронизация событий невозможна, т.к. события указанного "
                                  u"файла не в хронологическом порядке."_s
                               << QString();
    // One line is the count alone, and even a count of 0 does not make it an empty log that could
    // be used.
    QTest::newRow("one line") << QByteArray("0\r\n") << QString() << u"меньше двух строк"_s;
    QTest::newRow("empty") << QByteArray() << QString() << u"меньше двух строк"_s;
    // "01.03" has five characters; the length is checked before anything is read from the line.
    QTest::newRow("short line 2") << QByteArray("1\r\n01.03\r\n") << QString()
                                  << u"короче 9 символов"_s;
    // The event line is good, so the file passes as a log and the error is about the count.
    QTest::newRow("count not a number")
        << ("x1\r\n" + d1 + "\r\n") << QString() << u"не является числом"_s;
    QTest::newRow("count zero") << ("0\r\n" + d1 + "\r\n") << QString() << u"событий: 0"_s;
    QTest::newRow("count negative") << ("-3\r\n" + d1 + "\r\n") << QString() << u"событий: -3"_s;
    QTest::newRow("event line without a date")
        << ("3\r\n" + d1 + "\r\nx\r\n" + d2 + "\r\n") << QString()
        << u"строка 3 («x») короче 8 символов"_s;
    // Announces three events and holds two. The line break at the end does not count as another
    // line.
    QTest::newRow("fewer lines than announced")
        << ("3\r\n" + d1 + "\r\n" + d2 + "\r\n") << QString() << u"строк событий в файле: 2"_s;
    // Too large for an integer, yet it is treated as a count that the file does not fill, and not
    // as text that is no number.
    QTest::newRow("huge count") << ("99999999999999999999999\r\n" + d1 + "\r\n") << QString()
                                << u"строк событий в файле: 1"_s;
    QTest::newRow("boundary without a stamp")
        << ("2\r\n" + d1 + "\r\nxx.03.07*10:00:00*Взят *\r\n") << QString() << u"строке 3"_s;
    // A marker has no stamp, so without a single event there is no boundary to compare by.
    QTest::newRow("only marker rows")
        << QByteArray("1\r\n *!!!*x*y*z*w*\r\n") << QString() << u"только отметки"_s;
}

void TestArchive::chosenFileChecks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    QFETCH(QString, errorPart);
    const LineList lines = LineList::fromBytes(bytes);
    // Used for the texts alone: the lines are passed in from memory and nothing is read from this
    // path.
    const QString path = u"/data/журнал.mes"_s;
    EventLines file;
    // The check has three outcomes: no value when the file may be used, a refusal text, or an
    // ActionError. Rows with a refusal end here, the others must throw.
    if (!refusal.isEmpty()) {
        QCOMPARE(CheckChosenFile(lines, path, file).value_or(QString()), refusal);
        return;
    }
    try {
        CheckChosenFile(lines, path, file);
        QFAIL("a malformed file must stop the action");
    } catch (const ActionError &e) {
        // The path appears with the separators of the platform, so the test converts it in the
        // same way.
        QVERIFY2(e.message().contains(QDir::toNativeSeparators(path)), qPrintable(e.message()));
        QVERIFY2(e.message().contains(errorPart), qPrintable(e.message()));
    }
}

void TestArchive::archiveBeginningWithAMarkerIsSynchronised()
{
    // Older archives could begin with a marker row; such a file is read by its first and last
    // events, and the table overlapping its end continues it.
    const QByteArray marker = GapMarkerRow(StampDiff{Stamp::Day, 1, 5});
    const LineList lines = LineList::fromBytes(
        logFileBytes({marker, letterLine('a'), letterLine('b'), letterLine('c')}));
    EventLines file;
    QVERIFY(!CheckChosenFile(lines, u"archive.mes"_s, file));
    // The leading marker has been left out, so F1 is a real event with a stamp.
    QCOMPARE(lettersOf(file), QByteArray("abc"));
    const Lines table(letterLines("cde"));
    const BoundaryDecision d = AnalyseBoundaries(table.views, file);
    // T1 is c, the file's last event, which makes this the overlap with the file first.
    QCOMPARE(d.rule, 5);
    QByteArray storage;
    // The marker of the old archive does not return: two lines of the file and then the table.
    QCOMPARE(lettersOf(MergedEvents(*d.plan, table.views, file, storage)), QByteArray("abcde"));
}

void TestArchive::mergeWritesArchiveAndReportInTheFolder()
{
    // The working directory is elsewhere: the folder given is where the files go.
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
    // Two dates in three lines, days 4 and 5, while the file below has days 1 and 2. The plan is a
    // gap with six rows in order: 1, 2, marker, 4, 5, 5.
    const Lines t({dayLine(4), dayLine(5, 11), dayLine(5, 12)});
    const Lines f({dayLine(1), dayLine(2)});
    const BoundaryDecision d = AnalyseBoundaries(t.views, f.views);
    QVERIFY(d.plan);
    const QString status =
        MergeIntoArchive(*d.plan, t.views, f.views, ArchiveSettings{2, 0}, m_dir->path());
    QCOMPARE(status, Status);

    const QByteArray archive = readFile(m_dir->filePath(u"Archive_Sobytex-LK.mes"_s));
    // Two dates kept: the file's events are cut off, and the marker with them.
    QCOMPARE(archive, logFileBytes({dayLine(4), dayLine(5, 11), dayLine(5, 12)}));
    // The second setting is 0, so the report is a .txt and no .doc appears.
    QVERIFY(!QFile::exists(m_dir->filePath(u"Archive_Sobytex-LK.doc"_s)));
    const LineList report = ReadLineList(m_dir->filePath(u"Archive_Sobytex-LK.txt"_s));
    QCOMPARE(report.text(0), QString(13, u' ') +
                                 u"Содержимое журнала из файла "
                                 u"Archive_Sobytex-LK.txt - полный архив событий"_s);
    // Five lines that are not events, and one for each of the three events.
    QCOMPARE(report.count(), 5 + 3);
    QVERIFY(!QFile::exists(QDir::temp().filePath(u"Archive_Sobytex-LK.mes"_s)));

    // Three dates kept: the marker row stays between the two sets, laid out as an event.
    MergeIntoArchive(*d.plan, t.views, f.views, ArchiveSettings{3, 1}, m_dir->path());
    // With three dates the cut falls on day 2, so the marker is now inside what is kept. The
    // setting 1 makes the report a .doc this time.
    const LineList archive3 = ReadLineList(m_dir->filePath(u"Archive_Sobytex-LK.mes"_s));
    QCOMPARE(archive3.count(), 6);
    // The count in the first line includes the marker: one event of day 2, the marker and three
    // events of the table.
    QCOMPARE(archive3.line(0), QByteArrayView("5"));
    QCOMPARE(archive3.line(1), QByteArrayView(dayLine(2)));
    QCOMPARE(Cp1251::decode(archive3.line(2)),
             u" *!!!*ВОЗМОЖНА*ПОТЕРЯ СОБЫТИЙ*ЗА ПЕРИОД*2-4 дн.    !!!*"_s);
    const LineList report3 = ReadLineList(m_dir->filePath(u"Archive_Sobytex-LK.doc"_s));
    QCOMPARE(report3.count(), 5 + 5);
    // Five lines come before the entries, so the marker, as the second entry, is at index 6. It
    // gets a number like an event, but the rest of its first column stays blank.
    QVERIFY(report3.text(6).startsWith(u"2)"_s + QString(6, u' ') + u" "_s)); // the marker row
}

void TestArchive::failedWriteKeepsThePreviousArchive()
{
    const QString archivePath = m_dir->filePath(u"Archive_Sobytex-LK.mes"_s);
    const QByteArray previous = logFileBytes({dayLine(1)});
    QVERIFY(writeFile(archivePath, previous));
    // 400 lines of 42 characters and a line break come to 17600 bytes, far beyond the 4096 at
    // which writing is made to fail, so the failure comes in the middle of the archive.
    QByteArrayList many;
    for (int i = 0; i < 400; ++i)
        many << letterLine('a');
    const Lines t(many);
    const Lines f({dayLine(1)});
    // Built by hand, because the many equal lines are there for their size and are not meant to go
    // through the analysis.
    const MergePlan plan{MergePlan::GapFileFirst, 0, StampDifference(dayLine(1), many[0])};

    QString error;
    {
        // In force until the end of this block, so the files are read back after it has been
        // lifted.
        const WriteFault fault(archivePath, 4096);
        QVERIFY(fault.active());
        try {
            MergeIntoArchive(plan, t.views, f.views, ArchiveSettings{}, m_dir->path());
        } catch (const ActionError &e) {
            error = e.message();
        }
    }
    QVERIFY2(error.contains(QDir::toNativeSeparators(archivePath)), qPrintable(error));
    // The old archive is still there byte for byte: a failed write must not leave a shortened file
    // under its name.
    QCOMPARE(readFile(archivePath), previous);
    // The report comes after the archive, so when the archive fails no report is begun.
    QVERIFY(!QFile::exists(m_dir->filePath(u"Archive_Sobytex-LK.doc"_s)));
    // The one file left is the old archive; no half-written or temporary file remains beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{u"Archive_Sobytex-LK.mes"_s});
}

void TestArchive::failedReportSaysTheArchiveWasWritten()
{
    // The disk fills up between the archive and its wider report: the archive holds the events,
    // and the error says so as well as what failed.
    QByteArrayList many;
    for (int i = 0; i < 400; ++i)
        many << letterLine('a');
    const Lines t(many);
    const Lines f({dayLine(1)});
    const MergePlan plan{MergePlan::GapFileFirst, 0, StampDifference(dayLine(1), many[0])};
    const QString archivePath = m_dir->filePath(u"Archive_Sobytex-LK.mes"_s);
    const QString reportPath = m_dir->filePath(u"Archive_Sobytex-LK.doc"_s);

    // Both cases are needed because the message differs: an archive that was there is called
    // updated, a new one written.
    for (const bool existed : {false, true}) {
        if (existed)
            QVERIFY(writeFile(archivePath, logFileBytes({dayLine(1)})));
        else
            QFile::remove(archivePath);
        // An older report is in place each time, so that the failure can be seen to leave it as it
        // was.
        QVERIFY(writeFile(reportPath, "old report"));
        QString error;
        {
            // The limit lies between the two sizes: the archive has somewhat over 17600 bytes and
            // fits into 24576, the report of the same events has wider lines and does not.
            const WriteFault fault(reportPath, 24 * 1024);
            QVERIFY(fault.active());
            try {
                MergeIntoArchive(plan, t.views, f.views, ArchiveSettings{}, m_dir->path());
            } catch (const ActionError &e) {
                error = e.message();
            }
        }
        // The count line, the event of the file, the marker and the 400 lines of the table. The
        // archive is complete although the call threw.
        QCOMPARE(LineList::fromBytes(readFile(archivePath)).count(), 1 + 1 + 1 + 400);
        QCOMPARE(readFile(reportPath), QByteArray("old report"));
        const QString written = existed ? u"обновлен"_s : u"записан"_s;
        QVERIFY2(error.startsWith(
                     u"Архив «%1» %2"_s.arg(QDir::toNativeSeparators(archivePath), written)),
                 qPrintable(error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(reportPath)), qPrintable(error));
        QVERIFY2(error.contains(u"отчет к архиву не записан"_s), qPrintable(error));
    }
}

void TestArchive::actionDeclinedOpensSettings()
{
    const EventTable table = tableOf(letterLines("abc"));
    ScriptedPrompts prompts{ScriptedPrompts::Complain};
    // A no to the start question, which asks whether to go on with the current settings.
    prompts.answers = {false};
    // A file is on offer, so the empty list of dialogs below shows that the action did not ask for
    // one.
    prompts.files = {m_dir->filePath(u"never.mes"_s)};
    int dialogShown = 0;
    // The third argument supplies the settings and the fourth opens the settings dialog. The
    // counter stands in for that dialog; declining must open it exactly once.
    const QString status = SaveSyncAction(
        table, prompts, [] { return ArchiveSettings{}; }, [&] { ++dialogShown; });
    QCOMPARE(status, QString());
    QCOMPARE(dialogShown, 1);
    QCOMPARE(prompts.questions, QStringList{SyncStartQuestion()});
    QVERIFY(prompts.questions.first().endsWith(u"с текущими настройками? "_s));
    QVERIFY(prompts.dialogs.isEmpty());
    QVERIFY(prompts.messages.isEmpty() && prompts.errors.isEmpty());
}

void TestArchive::actionEndsSilently()
{
    const EventTable table = tableOf(letterLines("abc"));
    const auto settings = [] { return ArchiveSettings{}; };

    // The empty table is refused before any question.
    ScriptedPrompts empty{ScriptedPrompts::Complain};
    // The empty table needs no scripted answer: the one message is all that the user gets to see.
    QCOMPARE(SaveSyncAction(EventTable(), empty, settings, {}), QString());
    QCOMPARE(empty.messages.size(), 1);
    QVERIFY(empty.questions.isEmpty());

    // Cancelled dialog, a path with no file: nothing said, nothing written.
    for (const std::optional<QString> &choice :
         {std::optional<QString>(), std::optional<QString>(m_dir->filePath(u"missing.mes"_s))}) {
        ScriptedPrompts prompts{ScriptedPrompts::Complain};
        prompts.answers = {true};
        prompts.files = {choice};
        QCOMPARE(SaveSyncAction(table, prompts, settings, {}), QString());
        QCOMPARE(prompts.dialogs.size(), 1);
        QCOMPARE(prompts.dialogs.first().title, u"Указать файл с событиями"_s);
        QCOMPARE(prompts.dialogs.first().defaultSuffix, u"mes"_s);
        QCOMPARE(prompts.dialogs.first().proposedName, QString());
        QVERIFY(prompts.messages.isEmpty() && prompts.errors.isEmpty());
    }
    // The folder is empty, so neither an archive nor a lock file was left behind.
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

void TestArchive::actionOverlapThenSecondSyncRefused()
{
    const QString chosen = m_dir->filePath(u"download-1.mes"_s);
    QVERIFY(writeFile(chosen, logFileBytes(letterLines("abcd"))));
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
    const EventTable table = tableOf(letterLines("cdef"));
    int settingsRead = 0;
    const auto settings = [&] {
        // Counts how often the action asks for the settings. It must be once, so that the days to
        // keep and the kind of report come from the same reading.
        ++settingsRead;
        return ArchiveSettings{366, 1};
    };

    ScriptedPrompts prompts{ScriptedPrompts::Complain};
    prompts.answers = {true};
    prompts.files = {chosen};
    // The table's c is the third event of the file, so a and b are kept and the table follows.
    QCOMPARE(SaveSyncAction(table, prompts, settings, {}), Status);
    QCOMPARE(settingsRead, 1);
    QVERIFY(prompts.messages.isEmpty() && prompts.errors.isEmpty());
    // The archive goes beside the chosen file, although the working directory was moved elsewhere.
    const QString archive = m_dir->filePath(u"Archive_Sobytex-LK.mes"_s);
    QCOMPARE(readFile(archive), logFileBytes(letterLines("abcdef")));
    QVERIFY(QFile::exists(m_dir->filePath(u"Archive_Sobytex-LK.doc"_s)));
    // The chosen file has another name than the archive and is read, not changed.
    QCOMPARE(readFile(chosen), logFileBytes(letterLines("abcd")));

    // The same table against the new archive: everything is there already.
    ScriptedPrompts again{ScriptedPrompts::Complain};
    again.answers = {true};
    again.files = {archive};
    QCOMPARE(SaveSyncAction(table, again, settings, {}), QString());
    // The table c, d, e, f now closes the archive a to f, which is the case of the table at the
    // file's end.
    QCOMPARE(again.messages, QStringList{SyncRefusal(2)});
    QCOMPARE(readFile(archive), logFileBytes(letterLines("abcdef")));
}

void TestArchive::chosenFileInUtf8_data()
{
    // Bytes put before the text, and whether the text after them is really UTF-8. The two are
    // independent, as the last row shows.
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("utf-8") << QByteArray() << true;
    QTest::newRow("utf-8 with its mark") << QByteArray("\xEF\xBB\xBF") << true;
    // An editor put the mark before text it left in Windows-1251: the text is what it is.
    QTest::newRow("the mark, then Windows-1251") << QByteArray("\xEF\xBB\xBF") << false;
}

void TestArchive::chosenFileInUtf8()
{
    // An archive saved again from a text editor arrives in UTF-8: its events are the same
    // events, and the new archive is written in Windows-1251 like every other.
    QFETCH(QByteArray, mark);
    QFETCH(bool, utf8);
    const QString chosen = m_dir->filePath(u"edited.mes"_s);
    const QByteArray text = logFileBytes(letterLines("abcd"));
    // In the UTF-8 rows the Cyrillic letters take two bytes each, so without conversion no line
    // would equal the table's and no overlap would be found.
    QVERIFY(writeFile(chosen, mark + (utf8 ? Cp1251::decode(text).toUtf8() : text)));
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
    ScriptedPrompts prompts{ScriptedPrompts::Complain};
    prompts.answers = {true};
    prompts.files = {chosen};
    QCOMPARE(SaveSyncAction(tableOf(letterLines("cdef")), prompts,
                            [] {
                                return ArchiveSettings{366, 1};
                            },
                            {}),
             Status);
    QVERIFY(prompts.messages.isEmpty() && prompts.errors.isEmpty());
    // Equal bytes mean that the archive has neither the mark nor any UTF-8 left in it.
    QCOMPARE(readFile(m_dir->filePath(u"Archive_Sobytex-LK.mes"_s)),
             logFileBytes(letterLines("abcdef")));
}

void TestArchive::actionGapQuestion()
{
    const QString chosen = m_dir->filePath(u"old.mes"_s);
    QVERIFY(writeFile(chosen, logFileBytes(letterLines("ab"))));
    const EventTable table = tableOf(letterLines("de"));
    const auto settings = [] { return ArchiveSettings{}; };

    ScriptedPrompts no{ScriptedPrompts::Complain};
    // Yes to the start, no to the gap question. The second question comes after the file has been
    // chosen and read, since the gap is not known before.
    no.answers = {true, false};
    no.files = {chosen};
    QCOMPARE(SaveSyncAction(table, no, settings, {}), QString());
    QCOMPARE(no.questions, (QStringList{SyncStartQuestion(), SyncGapQuestion()}));
    QCOMPARE(no.questions.last(), u"Внимание! Синхронизируемые пакеты событий не имеют общей "
                                  u"границы. События будут синхронизированы с временным "
                                  u"разрывом. Продожить?"_s);
    QVERIFY(no.messages.isEmpty() && no.errors.isEmpty());
    // After the no there is just the chosen file: no archive, no report and no lock file.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{u"old.mes"_s});

    ScriptedPrompts yes{ScriptedPrompts::Complain};
    yes.answers = {true, true};
    yes.files = {chosen};
    QCOMPARE(SaveSyncAction(table, yes, settings, {}), Status);
    const LineList archive = ReadLineList(m_dir->filePath(u"Archive_Sobytex-LK.mes"_s));
    // The count line, a, b, the marker, d and e; the marker is at index 3.
    QCOMPARE(archive.count(), 6);
    // b is at 10:11 and d at 10:13, so the hours agree and the minutes are reported.
    QCOMPARE(Cp1251::decode(archive.line(3)),
             u" *!!!*ВОЗМОЖНА*ПОТЕРЯ СОБЫТИЙ*ЗА ПЕРИОД*11-13 мин.    !!!*"_s);
}

void TestArchive::actionRefusesAForeignFile()
{
    const QString chosen = m_dir->filePath(u"notes.txt"_s);
    // The first line is no number either, yet the user is told that the file is a foreign one.
    // That refusal comes before any complaint about the count.
    QVERIFY(writeFile(chosen, "Список дел\r\nкупить батарейки в пульт\r\n"));
    ScriptedPrompts prompts{ScriptedPrompts::Complain};
    prompts.answers = {true};
    prompts.files = {chosen};
    QCOMPARE(
        SaveSyncAction(tableOf(letterLines("ab")), prompts, [] { return ArchiveSettings{}; }, {}),
        QString());
    QCOMPARE(prompts.messages, QStringList{u"Синхронизация событий невозможна, т.к. указанный "
                                           u"файл не соответствует программе!"_s});
}

void TestArchive::actionReportsAMalformedFile()
{
    // Announces a million events and holds two: reported, nothing written, no huge allocation.
    const QString chosen = m_dir->filePath(u"cut.mes"_s);
    QByteArray bytes = logFileBytes(letterLines("ab"));
    // Replaces the one digit of the count "2", and leaves the event lines as they are.
    bytes.replace(0, 1, "1000000");
    QVERIFY(writeFile(chosen, bytes));
    ScriptedPrompts prompts{ScriptedPrompts::Complain};
    prompts.answers = {true};
    prompts.files = {chosen};
    QCOMPARE(
        SaveSyncAction(tableOf(letterLines("bc")), prompts, [] { return ArchiveSettings{}; }, {}),
        QString());
    // A malformed file goes to the errors, unlike the refusals above, which are plain messages.
    QCOMPARE(prompts.errors.size(), 1);
    QVERIFY2(prompts.errors.first().contains(QDir::toNativeSeparators(chosen)),
             qPrintable(prompts.errors.first()));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{u"cut.mes"_s});
}

void TestArchive::actionWaitsForAnotherSynchronisation()
{
    // Another program holds the archive's folder: after a few seconds the action gives up, says
    // why and writes nothing; once the other is done, it goes ahead.
    const QString chosen = m_dir->filePath(u"download-1.mes"_s);
    QVERIFY(writeFile(chosen, logFileBytes(letterLines("abcd"))));
    // The name is the contract between programs: the archive's name with .lock added. Taking it
    // here plays the part of the other program.
    QLockFile other(m_dir->filePath(u"Archive_Sobytex-LK.mes.lock"_s));
    // A timeout of 0 means that the lock is taken now or not at all.
    QVERIFY(other.tryLock(0));
    const EventTable table = tableOf(letterLines("cdef"));
    const auto settings = [] { return ArchiveSettings{366, 1}; };

    ScriptedPrompts held{ScriptedPrompts::Complain};
    held.answers = {true};
    held.files = {chosen};
    QCOMPARE(SaveSyncAction(table, held, settings, {}), QString());
    // A busy archive is no error but a message, which tells the user to repeat the
    // synchronisation.
    QVERIFY(held.errors.isEmpty());
    QCOMPARE(held.messages.size(), 1);
    QVERIFY2(held.messages.first().contains(u"сейчас обновляет другая программа"_s) &&
                 held.messages.first().contains(u"повторите синхронизацию"_s) &&
                 held.messages.first().contains(
                     QDir::toNativeSeparators(m_dir->filePath(u"Archive_Sobytex-LK.mes"_s))),
             qPrintable(held.messages.first()));
    // The lock file still belongs to the other holder: the action that gave up must not remove it.
    // The names are listed in alphabetical order.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files),
             (QStringList{u"Archive_Sobytex-LK.mes.lock"_s, u"download-1.mes"_s}));

    other.unlock();
    ScriptedPrompts free{ScriptedPrompts::Complain};
    free.answers = {true};
    free.files = {chosen};
    QCOMPARE(SaveSyncAction(table, free, settings, {}), Status);
    QCOMPARE(readFile(m_dir->filePath(u"Archive_Sobytex-LK.mes"_s)),
             logFileBytes(letterLines("abcdef")));
    // After a successful run the action has released and removed its own lock.
    QVERIFY(!QFile::exists(m_dir->filePath(u"Archive_Sobytex-LK.mes.lock"_s)));
}

void TestArchive::archiveReportNeverReplacesTheChosenFile()
{
    // The chosen file bears the name the archive's report gets (.doc and .txt reports alike):
    // writing would replace it; nothing is written and the user is told which file and why.
    for (const quint8 asDoc : {quint8(1), quint8(0)}) {
        // A folder of its own for each turn, so that the listing at the end holds nothing of the
        // other one.
        QTemporaryDir dir;
        const QString chosen =
            QDir(dir.path())
                .filePath(asDoc ? u"Archive_Sobytex-LK.doc"_s : u"Archive_Sobytex-LK.txt"_s);
        const QByteArray before = logFileBytes(letterLines("abcd"));
        QVERIFY(writeFile(chosen, before));
        ScriptedPrompts prompts{ScriptedPrompts::Complain};
        prompts.answers = {true};
        prompts.files = {chosen};
        QCOMPARE(SaveSyncAction(tableOf(letterLines("cdef")), prompts,
                                [asDoc] {
                                    return ArchiveSettings{366, asDoc};
                                },
                                {}),
                 QString());
        QCOMPARE(prompts.messages, QStringList{ArchiveReportOverChosenFile(chosen)});
        QVERIFY(prompts.messages.first().contains(QDir::toNativeSeparators(chosen)));
        QCOMPARE(readFile(chosen), before);
        // Not even the archive was written, although its own name would have been free: the check
        // comes before the first write.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList{QFileInfo(chosen).fileName()});
    }
}

void TestArchive::settingsFile()
{
    const QString path = m_dir->filePath(u"Settings.set"_s);

    // First run: defaults, and nothing is created by reading.
    SettingsLoad load = LoadSettingsFile(path);
    QVERIFY(!load.exists);
    QVERIFY(load.problem.isEmpty());
    QCOMPARE(load.settings.archiveDays, 366);
    // In memory 1 stands for .doc. In the file it is the other way round: the second line is 0 for
    // .doc, as the bytes written below show.
    QCOMPARE(load.settings.reportAsDoc, quint8(1));
    QVERIFY(!QFile::exists(path));
    // The lines that were read are passed back in, so that saving can keep the ones it does not
    // understand.
    SaveSettingsFile(path, load.lines, load.settings);
    QCOMPARE(readFile(path), QByteArray("366\r\n0\r\n"));

    // Lines after the second stay as they were.
    QVERIFY(writeFile(path, Cp1251::encode(u"30\r\n0\r\nзаметка\r\n"_s)));
    load = LoadSettingsFile(path);
    QCOMPARE(load.settings.archiveDays, 30);
    // The setting 0 for .txt is written as 1 in the second line.
    SaveSettingsFile(path, load.lines, ArchiveSettings{7, 0});
    QCOMPARE(readFile(path), Cp1251::encode(u"7\r\n1\r\nзаметка\r\n"_s));
    load = LoadSettingsFile(path);
    QCOMPARE(load.settings.archiveDays, 7);
    QCOMPARE(load.settings.reportAsDoc, quint8(0));

    // Hand-edited values: days held to the range, a type other than 0 means ".txt".
    QVERIFY(writeFile(path, "1000\n5\n"));
    load = LoadSettingsFile(path);
    QVERIFY(load.problem.isEmpty());
    QCOMPARE(load.settings.archiveDays, 366);
    QCOMPARE(load.settings.reportAsDoc, quint8(0));

    // An unreadable file gives the defaults, names itself and what is wrong, and stays.
    // No days at all would cut an archive to its newest date: that is no silent choice either.
    const QList<QPair<QByteArray, QString>> broken = {{"много\r\n0\r\n", u"строка 1"_s},
                                                      {"30\r\n", u"меньше двух строк"_s},
                                                      {"30\r\ndoc\r\n", u"строка 2"_s},
                                                      {"0\r\n1\r\n", u"указано дней: 0,"_s},
                                                      {"-5\r\n0\r\n", u"указано дней: -5,"_s}};
    // Too many days are cut to the limit, but 0 and -5 are treated like unreadable text: both
    // settings go back to their defaults, even when the other line was good.
    for (const auto &[bytes, what] : broken) {
        QVERIFY(writeFile(path, bytes));
        load = LoadSettingsFile(path);
        QCOMPARE(load.settings.archiveDays, 366);
        QCOMPARE(load.settings.reportAsDoc, quint8(1));
        // Two wordings of one problem, for the window and for the command line; both must name the
        // file and the reason.
        for (const QString &problem : {load.problem, load.problemForCommandLine}) {
            QVERIFY2(problem.contains(QDir::toNativeSeparators(path)), qPrintable(problem));
            QVERIFY2(problem.contains(what), qPrintable(problem));
        }
        // Reading never repairs the file: the user's text is still there to be corrected.
        QCOMPARE(readFile(path), bytes);
    }

    // A folder of that name: one full stop after the reason; the window's text sends the user to
    // its dialog, the command line's to the file.
    QFile::remove(path);
    QVERIFY(QDir(m_dir->path()).mkdir(u"Settings.set"_s));
    load = LoadSettingsFile(path);
    QCOMPARE(load.settings.archiveDays, 366);
    const QString head =
        u"Файл настроек «%1» не прочитан: это папка, а не файл. Действуют "
        u"настройки по умолчанию (366 дней, *.doc)"_s.arg(QDir::toNativeSeparators(path));
    QCOMPARE(load.problem, head + u"; файл будет перезаписан, когда вы нажмете OK в окне «Общие "
                                  u"настройки»."_s);
    QCOMPARE(load.problemForCommandLine, head + u". Исправьте или удалите этот файл."_s);
}

void TestArchive::commandLine()
{
    QVERIFY(QDir::setCurrent(m_dir->path()));
    QVERIFY(writeFile(u"table.mes"_s, logFileBytes(letterLines("cdef"))));
    QVERIFY(writeFile(u"gap.mes"_s, logFileBytes(letterLines("ij"))));
    QVERIFY(QDir().mkdir(u"arch"_s));
    QVERIFY(writeFile(u"arch/old.mes"_s, logFileBytes(letterLines("abcd"))));
    // Lies in the working directory, where the program looks for it. The 1 in the second line
    // means .txt.
    QVERIFY(writeFile(u"Settings.set"_s, "366\r\n1\r\n"));

    struct Run {
        int code;
        QString out;
        QString err;
    };
    const auto run = [](const QStringList &args) {
        QProcess p;
        p.start(QStringLiteral(SOBYTEX_CLI), QStringList{u"sync"_s} + args);
        if (!p.waitForFinished(60000))
            return Run{-1, {}, {}};
        return Run{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                   QString::fromUtf8(p.readAllStandardError())};
    };

    Run r = run({u"table.mes"_s, u"arch/old.mes"_s});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.contains(Status), qPrintable(r.out + r.err));
    // The archive is made in arch, beside the chosen file, and not in the working directory.
    QCOMPARE(readFile(u"arch/Archive_Sobytex-LK.mes"_s), logFileBytes(letterLines("abcdef")));
    QVERIFY(QFile::exists(u"arch/Archive_Sobytex-LK.txt"_s)); // Settings.set says ".txt"

    // Nothing new: every event of the table is in the archive already. A code of its own, so a
    // script tells it from a refusal.
    r = run({u"table.mes"_s, u"arch/Archive_Sobytex-LK.mes"_s});
    QCOMPARE(r.code, 4);
    QVERIFY2(r.err.contains(SyncRefusal(2)), qPrintable(r.err));
    QVERIFY(writeFile(u"middle.mes"_s, logFileBytes(letterLines("cd"))));
    // c and d lie inside a to f: another refusal than the one above, but again the table has
    // nothing that the archive lacks, so the code is 4 as well.
    r = run({u"middle.mes"_s, u"arch/Archive_Sobytex-LK.mes"_s});
    QCOMPARE(r.code, 4);
    QVERIFY2(r.err.contains(SyncRefusal(7)), qPrintable(r.err));
    // The file within the table is a refusal: the table holds events the archive lacks.
    r = run({u"table.mes"_s, u"middle.mes"_s});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(SyncRefusal(1)), qPrintable(r.err));

    // A gap needs --yes; without it the question is shown and nothing is written.
    r = run({u"gap.mes"_s, u"table.mes"_s});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(SyncGapQuestion()), qPrintable(r.err));
    QVERIFY(!QFile::exists(u"Archive_Sobytex-LK.mes"_s));
    r = run(
        {u"gap.mes"_s, u"table.mes"_s, u"--yes"_s, u"--days"_s, u"1"_s, u"--report"_s, u"doc"_s});
    QCOMPARE(r.code, 0);
    // The count line, c to f, the marker, i and j. Even --days 1 cuts nothing, since the letters
    // all share one date.
    QCOMPARE(LineList::fromBytes(readFile(u"Archive_Sobytex-LK.mes"_s)).count(), 8);
    // The option --report takes precedence over Settings.set, which asks for .txt.
    QVERIFY(QFile::exists(u"Archive_Sobytex-LK.doc"_s));

    // Code 2 is for a wrong command line: a missing argument, days out of range or an unknown
    // report type. A file that does not exist is a failure of the run and gives 1.
    QCOMPARE(run({u"table.mes"_s}).code, 2);
    QCOMPARE(run({u"table.mes"_s, u"gap.mes"_s, u"--days"_s, u"0"_s}).code, 2);
    QCOMPARE(run({u"table.mes"_s, u"gap.mes"_s, u"--report"_s, u"pdf"_s}).code, 2);
    QCOMPARE(run({u"missing.mes"_s, u"gap.mes"_s}).code, 1);
}

void TestArchive::commandLineSettingsProblems()
{
    // A file-first gap over four dates: the days to keep decide how much of it stays.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    QVERIFY(writeFile(u"table.mes"_s, logFileBytes({dayLine(4), dayLine(5)})));
    QVERIFY(writeFile(u"old.mes"_s, logFileBytes({dayLine(1), dayLine(2)})));
    // The option --replace-archive is there for the second run: by then the first has left an
    // archive beside old.mes, which is not the chosen file.
    const auto run = [] {
        QProcess p;
        p.start(QStringLiteral(SOBYTEX_CLI), {u"sync"_s, u"table.mes"_s, u"old.mes"_s, u"--yes"_s,
                                              u"--report"_s, u"txt"_s, u"--replace-archive"_s});
        p.waitForFinished(60000);
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardError()));
    };

    // Zero days: said, and the archive keeps every date instead of one.
    QVERIFY(writeFile(u"Settings.set"_s, "0\r\n1\r\n"));
    // The defaults supply the days to keep, while --report on the command line still decides the
    // type of report.
    auto [code, err] = run();
    QCOMPARE(code, 0);
    QVERIFY2(err.contains(u"указано дней: 0, а нужно от 1 до 366. Действуют настройки по "
                          u"умолчанию (366 дней, *.doc). Исправьте или удалите этот файл."_s),
             qPrintable(err));
    // OK is a button of the settings dialog, which a user of the command line does not have.
    QVERIFY2(!err.contains(u"OK"_s), qPrintable(err));
    // The count line, four events and the marker. A limit of one date would have left two lines:
    // the count and day 5.
    QCOMPARE(readFile(u"Archive_Sobytex-LK.mes"_s).count("\r\n"), 1 + 4 + 1);

    // A folder: the reason ends with one full stop, and no dialog is mentioned.
    QVERIFY(QFile::remove(u"Settings.set"_s));
    QVERIFY(QDir().mkdir(u"Settings.set"_s));
    // The variables of the first run are used again, so the checks below see the output of the
    // second.
    std::tie(code, err) = run();
    QCOMPARE(code, 0);
    QVERIFY2(err.contains(u"не прочитан: это папка, а не файл. Действуют"_s), qPrintable(err));
    QVERIFY2(!err.contains(u".."_s) && !err.contains(u"OK"_s), qPrintable(err));
}

void TestArchive::parallelSynchronisationsLoseNothing()
{
    // Twenty programs synchronise one archive at once, each with the events of its own day.
    // Each either writes its events, which the final archive then holds, or is refused; none
    // reports success for events that are not there.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    // A long first day keeps each program reading and writing for a while, as a real archive
    // does, so that their work overlaps.
    QByteArrayList first;
    for (int i = 0; i < 60000; ++i) {
        // 60000 steps of 1.44 seconds fill the 86400 seconds of a day. The last one, 59999, gives
        // 86398, which is 23:59:58, so the date never runs over and the order holds.
        const int second = i * 36 / 25; // spread over the day
        first << Cp1251::encode(
            u"01.03.07*%1:%2:%3*Взят *объект1**РПД1*"_s.arg(second / 3600, 2, 10, QChar(u'0'))
                .arg(second / 60 % 60, 2, 10, QChar(u'0'))
                .arg(second % 60, 2, 10, QChar(u'0')));
    }
    QVERIFY(writeFile(u"Archive_Sobytex-LK.mes"_s, logFileBytes(first)));
    constexpr int Runs = 20;
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < Runs; ++i) {
        // Run i brings day i + 2, so the days go from 2 to 21 and none of them touches the long
        // first day.
        const QString table = u"day%1.mes"_s.arg(i + 2);
        QVERIFY(writeFile(table, logFileBytes({dayLine(i + 2, 10), dayLine(i + 2, 11)})));
        runs.push_back(std::make_unique<QProcess>());
        // Started without waiting in between, so that the programs compete for the archive. --yes
        // is needed because every new day is a gap after the one before.
        runs.back()->start(
            QStringLiteral(SOBYTEX_CLI),
            {u"sync"_s, table, u"Archive_Sobytex-LK.mes"_s, u"--yes"_s, u"--report"_s, u"txt"_s});
    }
    QList<int> written;
    for (int i = 0; i < Runs; ++i) {
        QProcess &p = *runs[static_cast<size_t>(i)];
        // Twice the usual time, as the programs take turns at the lock.
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        if (p.exitCode() == 0) {
            // Remembers the days reported as written; they are looked up in the archive when all
            // programs have ended.
            written << i + 2;
            continue;
        }
        // Which days get in depends on the order of the runs. If day 9 is written first, day 5
        // falls within the archive's span without being in it, and is refused.
        QCOMPARE(p.exitCode(), 1);
        // Refused: the events of a later day are there already, or the archive stayed busy.
        QVERIFY2(err.contains(u"Архивный файл не обновлен"_s) ||
                     err.contains(u"сейчас обновляет другая программа"_s),
                 qPrintable(err));
    }
    // If every run were refused, the loop below would check nothing and the test would pass
    // without meaning.
    QVERIFY(!written.isEmpty());
    const QByteArray archive = readFile(u"Archive_Sobytex-LK.mes"_s);
    for (int day : std::as_const(written)) {
        QVERIFY2(
            archive.contains(dayLine(day, 10)) && archive.contains(dayLine(day, 11)),
            qPrintable(u"the events of day %1 were reported written but are missing"_s.arg(day)));
    }
    QVERIFY(!QFile::exists(u"Archive_Sobytex-LK.mes.lock"_s));
}

void TestArchive::commandLineBesideAnArchive_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("replace");       // --replace-archive given
    QTest::addColumn<QByteArray>("archive"); // the archive's letters afterwards
    QTest::addColumn<bool>("refused");

    QTest::newRow("another log, refused") << u"other.mes"_s << false << QByteArray("abcd") << true;
    // The table's c is the second event of b, c, d, so the result is b followed by c to f; a
    // survives just in the copy.
    QTest::newRow("another log, --replace-archive")
        << u"other.mes"_s << true << QByteArray("bcdef") << false;
    // Synchronising with the archive itself loses nothing, so no option is needed.
    QTest::newRow("the archive itself")
        << u"Archive_Sobytex-LK.mes"_s << false << QByteArray("abcdef") << false;
    QTest::newRow("a link to the archive")
        << u"link.mes"_s << false << QByteArray("abcdef") << false;
}

void TestArchive::commandLineBesideAnArchive()
{
    // The archive holds a, b, c, d; the other log b, c, d; the table c, d, e, f. Merged with the
    // other log, the new archive would hold b..f and lose a.
    QFETCH(QString, chosen);
    QFETCH(bool, replace);
    QFETCH(QByteArray, archive);
    QFETCH(bool, refused);
    QVERIFY(QDir::setCurrent(m_dir->path()));
    const QString archivePath = m_dir->filePath(u"Archive_Sobytex-LK.mes"_s);
    const QByteArray before = logFileBytes(letterLines("abcd"));
    QVERIFY(writeFile(archivePath, before));
    QVERIFY(writeFile(u"other.mes"_s, logFileBytes(letterLines("bcd"))));
    QVERIFY(writeFile(u"table.mes"_s, logFileBytes(letterLines("cdef"))));
    if (chosen == u"link.mes"_s) {
#ifdef Q_OS_WIN
        QSKIP("symbolic links need rights that a Windows user seldom has");
#endif
        // A relative target is resolved from the folder of the link, which is the folder of the
        // archive here.
        QVERIFY(QFile::link(u"Archive_Sobytex-LK.mes"_s, chosen));
    }
    // Taken after all files are in place and before the program runs, as the state that a refusal
    // must leave.
    const auto untouched = folderBytes(m_dir->path());

    QStringList args{u"table.mes"_s, chosen, u"--report"_s, u"txt"_s};
    if (replace)
        args << u"--replace-archive"_s;
    const CliRun r = runSync(args);
    const QStringList copies = ArchiveCopies(archivePath);
    if (refused) {
        QCOMPARE(r.code, 1);
        // Of a, b, c and d the merged result would lack just a: four events, one of them missing.
        QVERIFY2(r.err.contains(u"Событий в нем: 4; из них в новом архиве не было бы: 1."_s) &&
                     r.err.contains(native(archivePath)) && r.err.contains(u"--replace-archive"_s),
                 qPrintable(r.err));
        // The same names with the same bytes: no archive, report, copy or lock file was added.
        QCOMPARE(folderBytes(m_dir->path()), untouched);
        QVERIFY(copies.isEmpty());
        const CliRun help = runSync({u"--help"_s});
        QVERIFY2(help.out.contains(u"--replace-archive"_s) && help.out.contains(u"(копия от "_s),
                 qPrintable(help.out));
        return;
    }
    QVERIFY2(r.code == 0 && r.out.contains(Status), qPrintable(r.out + r.err));
    QCOMPARE(readFile(archivePath), logFileBytes(letterLines(archive)));
    // The archive replaced is kept beside it.
    QCOMPARE(copies.size(), 1);
    // The copy holds the archive as it was before the run, so even a deliberate replacement can be
    // undone.
    QCOMPARE(readFile(copies.first()), before);
    QVERIFY(QFileInfo(chosen).exists());
    // The link is still a link: the new archive went to its target instead of taking the place of
    // the link.
    if (chosen == u"link.mes"_s)
        QVERIFY(QFileInfo(chosen).isSymbolicLink());
}

void TestArchive::archiveCopiesAreDatedAndFew()
{
    // Eight archives replaced one after the other, most within one second: the five latest
    // stay, in the order they were made, named so that a person sees what and when they are.
    const QString archivePath = m_dir->filePath(u"Archive_Sobytex-LK.mes"_s);
    const Lines t(letterLines("ab"));
    const Lines f({dayLine(1)});
    const MergePlan plan{MergePlan::GapFileFirst, 0, StampDifference(dayLine(1), letterLine('a'))};
    for (int round = 0; round < 8; ++round) {
        // A different single event in each round marks the archive, so that a copy can be traced
        // to the round whose merge replaced it.
        QVERIFY(writeFile(archivePath, logFileBytes({dayLine(round + 1)})));
        QCOMPARE(MergeIntoArchive(plan, t.views, f.views, ArchiveSettings{}, m_dir->path()),
                 Status);
    }
    const QStringList copies = ArchiveCopies(archivePath);
    QCOMPARE(copies.size(), KeptArchiveCopies);
    // Written out as a number because the offset in the loop below depends on it.
    QCOMPARE(KeptArchiveCopies, 5);
    // The optional number at the end tells apart copies made within the same second.
    const QRegularExpression name(u"^Archive_Sobytex-LK \\(копия от "
                                  u"\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d(-\\d+)?\\)\\.mes$"_s);
    for (int i = 0; i < copies.size(); ++i) {
        QVERIFY2(name.match(QFileInfo(copies.at(i)).fileName()).hasMatch(),
                 qPrintable(copies.at(i)));
        // Rounds 0 to 7 held days 1 to 8. The copies of days 1 to 3 are gone, so copy 0 holds day
        // 4 and copy 4 holds day 8; the list runs from oldest to newest.
        QCOMPARE(readFile(copies.at(i)), logFileBytes({dayLine(i + 4)}));
    }
    // The archive, its report and the five copies.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 2 + KeptArchiveCopies);
}

void TestArchive::lockFiles_data()
{
    QTest::addColumn<QString>("holder"); // none, held (by this test), dead, file
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("age");          // seconds
    QTest::addColumn<QStringList>("said"); // in the refusal; empty: the lock is taken

    // Five lines in the form that the test also writes for an ended process: process number,
    // program, computer, machine id and boot id. The names belong to no computer that runs the
    // test.
    const QByteArray otherComputer = "4242\nsobytex-lk\nother-pc\nother-machine-id\nboot\n";
    QTest::newRow("no lock") << u"none"_s << QByteArray() << 0 << QStringList();
    QTest::newRow("live lock of this computer")
        << u"held"_s << QByteArray() << 0 << QStringList{Busy};
    // Its age is 0, so it is taken because its process has ended and not because it is old.
    QTest::newRow("ended process of this computer")
        << u"dead"_s << QByteArray() << 0 << QStringList();
    QTest::newRow("empty, a minute old") << u"file"_s << QByteArray() << 60 << QStringList();
    QTest::newRow("garbage, a minute old")
        << u"file"_s << QByteArray("\x01\x02 not a lock\n") << 60 << QStringList();
    // A lock without content names no owner, and the synchronisation gets past it even when it is
    // new.
    QTest::newRow("empty, just made") << u"file"_s << QByteArray() << 0 << QStringList();
    // Whether a process on another computer still runs cannot be seen from here, so a recent lock
    // is respected. The message names the computer and says what the user can do.
    QTest::newRow("other computer, a minute old")
        << u"file"_s << otherComputer << 60
        << QStringList{u"на другом компьютере («other-pc»"_s, u"удалите файл"_s,
                       u"Через час после"_s};
    // Two hours is more than the hour that the message speaks of, so this lock no longer holds
    // anyone up.
    QTest::newRow("other computer, two hours old")
        << u"file"_s << otherComputer << 7200 << QStringList();
}

void TestArchive::lockFiles()
{
    QFETCH(QString, holder);
    QFETCH(QByteArray, bytes);
    QFETCH(int, age);
    QFETCH(QStringList, said);
    QVERIFY(QDir::setCurrent(m_dir->path()));
    const QString archivePath = m_dir->filePath(u"Archive_Sobytex-LK.mes"_s);
    const QString lockPath = archivePath + u".lock"_s;
    QVERIFY(writeFile(archivePath, logFileBytes(letterLines("abcd"))));
    QVERIFY(writeFile(u"table.mes"_s, logFileBytes(letterLines("cdef"))));

    // Constructing it takes nothing; it is locked in the "held" case alone and released when the
    // test function ends.
    QLockFile held(lockPath);
    if (holder == u"held"_s) {
        QVERIFY(held.tryLock(0));
    } else if (holder == u"dead"_s) {
        // What a program of this computer that has ended left behind.
        QProcess ended;
        // A real run supplies a process number that was in use a moment ago and no longer is.
        ended.start(QStringLiteral(SOBYTEX_CLI), {u"--help"_s});
        QVERIFY(ended.waitForStarted());
        // Read before waiting for the end, since QProcess reports 0 for a process that has
        // finished.
        const qint64 pid = ended.processId();
        QVERIFY(ended.waitForFinished());
        // The computer, machine and boot are the present ones, so the process number can be judged
        // here.
        bytes = QByteArray::number(pid) + "\nsobytex-lk-cli\n" +
                QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
                QSysInfo::bootUniqueId() + '\n';
        QVERIFY(writeDated(lockPath, bytes, age));
    } else if (holder == u"file"_s) {
        QVERIFY(writeDated(lockPath, bytes, age));
    }

    const CliRun r =
        runSync({u"table.mes"_s, u"Archive_Sobytex-LK.mes"_s, u"--report"_s, u"txt"_s});
    if (said.isEmpty()) {
        QVERIFY2(r.code == 0 && r.out.contains(Status), qPrintable(r.out + r.err));
        QCOMPARE(readFile(archivePath), logFileBytes(letterLines("abcdef")));
        // The stale lock was taken over and then removed like one of the program's own.
        QVERIFY(!QFile::exists(lockPath));
        return;
    }
    QCOMPARE(r.code, 1);
    for (const QString &text : std::as_const(said))
        QVERIFY2(r.err.contains(text), qPrintable(r.err));
    QVERIFY2(r.err.contains(native(lockPath)), qPrintable(r.err));
    QCOMPARE(readFile(archivePath), logFileBytes(letterLines("abcd")));
    // A program that was refused must leave the lock of another in place.
    QVERIFY(QFile::exists(lockPath));
    // In the "held" case the content was written by QLockFile and not by this test, so there is
    // nothing to compare it with.
    if (holder == u"file"_s)
        QCOMPARE(readFile(lockPath), bytes);
}

void TestArchive::lockThroughALinkIsTheTargetsLock()
{
#ifdef Q_OS_WIN
    QSKIP("symbolic links need rights that a Windows user seldom has");
#endif
    // real/ holds the archive; other/ a link to it, linked/ is a link to the folder. Whichever
    // way a synchronisation reaches the archive, it waits for one that reached it another way.
    QDir dir(m_dir->path());
    // Three names lead to one archive: directly, through a link to the file and through a link to
    // its folder.
    QVERIFY(dir.mkdir(u"real"_s) && dir.mkdir(u"other"_s));
    QVERIFY(QFile::link(dir.filePath(u"real"_s), dir.filePath(u"linked"_s)));
    const QString archivePath = dir.filePath(u"real/Archive_Sobytex-LK.mes"_s);
    QVERIFY(writeFile(archivePath, logFileBytes(letterLines("abcd"))));
    QVERIFY(QFile::link(archivePath, dir.filePath(u"other/Archive_Sobytex-LK.mes"_s)));
    QVERIFY(writeFile(dir.filePath(u"table.mes"_s), logFileBytes(letterLines("cdef"))));
    QVERIFY(QDir::setCurrent(m_dir->path()));

    const QStringList ways{u"real"_s, u"other"_s, u"linked"_s};
    for (const QString &held : {u"real"_s, u"other"_s}) {
        // Taken in this process, once through the folder itself and once through the link. It ends
        // with the turn of the loop, so the next turn and the run after the loop find the archive
        // free.
        const ArchiveLock lock(dir.filePath(held));
        QVERIFY(lock.refusal().isEmpty());
        // Each waits its few seconds for the lock: all three at once.
        std::vector<std::unique_ptr<QProcess>> runs;
        for (const QString &way : ways) {
            runs.push_back(std::make_unique<QProcess>());
            runs.back()->start(QStringLiteral(SOBYTEX_CLI),
                               {u"sync"_s, u"table.mes"_s, way + u"/Archive_Sobytex-LK.mes"_s});
        }
        for (size_t i = 0; i < runs.size(); ++i) {
            QVERIFY(runs[i]->waitForFinished(60000));
            const QString err = QString::fromUtf8(runs[i]->readAllStandardError());
            // Each run must fail for this very reason; the text printed on failure names the way
            // held and the way tried.
            QVERIFY2(runs[i]->exitCode() == 1 && err.contains(Busy),
                     qPrintable(held + u" held, through "_s + ways.at(static_cast<qsizetype>(i)) +
                                u": "_s + err));
        }
        QCOMPARE(readFile(archivePath), logFileBytes(letterLines("abcd")));
    }
    // With nobody holding the lock, the same command through the link goes through. The events
    // overlap, so --yes is not needed.
    const CliRun r = runSync({u"table.mes"_s, u"other/Archive_Sobytex-LK.mes"_s});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(readFile(archivePath), logFileBytes(letterLines("abcdef")));
    QVERIFY(QFileInfo(dir.filePath(u"other/Archive_Sobytex-LK.mes"_s)).isSymbolicLink());
    // The lock and the copy are beside the archive itself; only the report goes beside the link.
    QCOMPARE(entries(dir.filePath(u"other"_s)),
             (QStringList{u"Archive_Sobytex-LK.doc"_s, u"Archive_Sobytex-LK.mes"_s}));
    // One copy for the one successful run; the six refused runs made none.
    QCOMPARE(ArchiveCopies(archivePath).size(), 1);
}

void TestArchive::linkAndTargetSynchroniseInTurn()
{
#ifdef Q_OS_WIN
    QSKIP("symbolic links need rights that a Windows user seldom has");
#endif
    // Two programs synchronise one archive at once, one through a link to it, one through the
    // archive itself, each with its own day. First while a third holds the archive: neither may
    // write, whenever it starts. Then on their own: each writes its events, which the archive
    // then holds, or is refused; none reports success for events that are not there.
    QDir dir(m_dir->path());
    QVERIFY(dir.mkdir(u"real"_s) && dir.mkdir(u"other"_s));
    QVERIFY(QDir::setCurrent(m_dir->path()));
    QByteArrayList first;
    for (int i = 0; i < 60000; ++i) {
        // The same even spread over 24 hours as in the test with twenty programs; the size makes
        // it likely that the two runs overlap.
        const int second = i * 36 / 25;
        first << Cp1251::encode(
            u"01.03.07*%1:%2:%3*Взят *объект1**РПД1*"_s.arg(second / 3600, 2, 10, QChar(u'0'))
                .arg(second / 60 % 60, 2, 10, QChar(u'0'))
                .arg(second % 60, 2, 10, QChar(u'0')));
    }
    // Kept to show later that the refused runs did not change a byte of the archive.
    const QByteArray start = logFileBytes(first);
    const QString archivePath = dir.filePath(u"real/Archive_Sobytex-LK.mes"_s);
    QVERIFY(writeFile(archivePath, start));
    QVERIFY(QFile::link(archivePath, dir.filePath(u"other/Archive_Sobytex-LK.mes"_s)));
    // Run 0 brings day 2 through the link and run 1 brings day 3 through the archive itself.
    const QStringList chosen{u"other/Archive_Sobytex-LK.mes"_s, u"real/Archive_Sobytex-LK.mes"_s};
    for (int i = 0; i < 2; ++i)
        QVERIFY(writeFile(u"day%1.mes"_s.arg(i + 2),
                          logFileBytes({dayLine(i + 2, 10), dayLine(i + 2, 11)})));
    // Used twice: first while the archive is locked, then with it free. The caller receives the
    // running processes and has to wait for them.
    const auto startBoth = [&] {
        std::vector<std::unique_ptr<QProcess>> runs;
        for (int i = 0; i < 2; ++i) {
            runs.push_back(std::make_unique<QProcess>());
            runs.back()->start(QStringLiteral(SOBYTEX_CLI),
                               {u"sync"_s, u"day%1.mes"_s.arg(i + 2), chosen.at(i), u"--yes"_s,
                                u"--report"_s, u"txt"_s});
        }
        return runs;
    };

    {
        // Locks by the name beside the real archive. The run that comes through the link is
        // stopped by it too, so both must arrive at this one file.
        QLockFile other(archivePath + u".lock"_s);
        QVERIFY(other.tryLock(0));
        auto runs = startBoth();
        for (auto &p : runs) {
            QVERIFY(p->waitForFinished(60000));
            const QString err = QString::fromUtf8(p->readAllStandardError());
            QVERIFY2(p->exitCode() == 1 && err.contains(Busy), qPrintable(err));
        }
        // Checked while the lock is still held, after both runs have ended.
        QCOMPARE(readFile(archivePath), start);
    }

    auto runs = startBoth();
    QList<int> written;
    for (int i = 0; i < 2; ++i) {
        QProcess &p = *runs[static_cast<size_t>(i)];
        QVERIFY(p.waitForFinished(120000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        if (p.exitCode() == 0) {
            // Run i stands for day i + 2, as in the file names above.
            written << i + 2;
            continue;
        }
        // When day 3 gets in first, day 2 lies inside the archive's span without being in it and
        // is refused. Day 2 first lets both in.
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(err.contains(u"Архивный файл не обновлен"_s) || err.contains(Busy),
                 qPrintable(err));
    }
    QVERIFY(!written.isEmpty());
    const QByteArray archive = readFile(archivePath);
    for (int day : std::as_const(written)) {
        QVERIFY2(archive.contains(dayLine(day, 10)) && archive.contains(dayLine(day, 11)),
                 qPrintable(u"day %1 was reported written but is missing"_s.arg(day)));
    }
    QVERIFY(QFileInfo(dir.filePath(u"other/Archive_Sobytex-LK.mes"_s)).isSymbolicLink());
    QVERIFY(!QFile::exists(archivePath + u".lock"_s));
    // The folder of the link must have no lock file of its own: with two locks the runs would not
    // see each other.
    QVERIFY(!entries(dir.filePath(u"other"_s)).join(u'|').contains(u".lock"_s));
}

void TestArchive::reportOutOfStepIsWrittenAgain_data()
{
    QTest::addColumn<QString>("report"); // what the archive's report is before the next sync
    QTest::addColumn<bool>("rewritten");

    QTest::newRow("the report of the archive before") << u"before"_s << true;
    QTest::newRow("no report") << u"none"_s << true;
    QTest::newRow("report cut short") << u"cut"_s << true;
    // The content is right and just the time is older than the archive's, so a comparison of times
    // alone would have it written again for nothing.
    QTest::newRow("report in step, dated before its archive") << u"older time"_s << false;
}

void TestArchive::reportOutOfStepIsWrittenAgain()
{
    // A synchronisation ended between writing the archive and its report (as a killed one does)
    // left the report of the archive before. The next synchronisation, though it has nothing new,
    // writes the report of the archive as it is; one in step stays as it was.
    QFETCH(QString, report);
    QFETCH(bool, rewritten);
    QVERIFY(QDir::setCurrent(m_dir->path()));
    const QString archivePath = m_dir->filePath(u"Archive_Sobytex-LK.mes"_s);
    const QString reportPath = m_dir->filePath(u"Archive_Sobytex-LK.txt"_s);
    // The report of the archive as it is before the first run, kept to be put back later as the
    // outdated one.
    const QByteArray reportBefore =
        archiveReportOf(letterLines("abcd"), u"Archive_Sobytex-LK.txt"_s);
    QVERIFY(writeFile(archivePath, logFileBytes(letterLines("abcd"))));
    QVERIFY(writeFile(reportPath, reportBefore));
    QVERIFY(writeFile(u"table.mes"_s, logFileBytes(letterLines("cdef"))));
    const QStringList args{u"table.mes"_s, u"Archive_Sobytex-LK.mes"_s, u"--report"_s, u"txt"_s};
    // The first run is a normal one and leaves an archive and a report that match.
    QCOMPARE(runSync(args).code, 0);
    const QByteArray inStep = archiveReportOf(letterLines("abcdef"), u"Archive_Sobytex-LK.txt"_s);
    QCOMPARE(readFile(reportPath), inStep);

    // Now the report is brought into the state of the row while the archive stays at a to f.
    if (report == u"before"_s)
        QVERIFY(writeFile(reportPath, reportBefore));
    else if (report == u"none"_s)
        QVERIFY(QFile::remove(reportPath));
    else if (report == u"cut"_s)
        QVERIFY(writeFile(reportPath, inStep.left(inStep.size() - 40)));
    else
        QVERIFY(writeDated(reportPath, inStep, 24 * 3600));
    // Read after the state has been set up, so that the comparison at the end concerns the second
    // run alone.
    const QDateTime reportTime = QFileInfo(reportPath).lastModified();
    const auto archiveBytes = readFile(archivePath);

    const CliRun r = runSync(args);
    // The table is in the archive already, so the run still ends with that refusal, whether or not
    // a report was written.
    QVERIFY2(r.code != 0 && r.err.contains(SyncRefusal(2)), qPrintable(r.out + r.err));
    QCOMPARE(readFile(archivePath), archiveBytes);
    // In every row the report ends up matching the archive.
    QCOMPARE(readFile(reportPath), inStep);
    // The user is told when the report was put right, and not told when there was nothing to do.
    QCOMPARE(r.err.contains(u"Archive_Sobytex-LK.txt» не совпадал с архивом"_s), rewritten);
    // The bytes would be equal even after a needless rewrite; the unchanged time shows that the
    // file was left alone.
    if (!rewritten)
        QCOMPARE(QFileInfo(reportPath).lastModified(), reportTime);
}

// Creates no application object: the prompts are scripted and the child processes are waited for
// with blocking calls.
QTEST_APPLESS_MAIN(TestArchive)
#include "tst_archive.moc"

/*
 * Runs the built command-line program as a child process and checks its exit code, its two output
 * streams and the files it leaves behind. Each test function and data row starts from a fresh
 * temporary directory filled by init(), and run() makes that directory the working one, so tests
 * hand the program bare file names and look at the results through path(). The codes expected here
 * are 0 for success, 1 when the work itself fails and 2 when the command line is wrong. Console
 * texts are compared in Russian, so a reworded message has to be changed here too.
 */
#include "FilesFixtures.h"
#include "support/TestFiles.h"

#include "decode/RawLog.h"
#include "files/LogFile.h"
#include "files/TextReport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace fixtures;
using namespace Qt::StringLiterals;

namespace {

// What one finished process left. An exitCode of -1 means it did not start, did not end in time or
// crashed.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// A raw log of three good records (or with the second one invalid) at 10:00, 10:01, 10:02.
QByteArray rawLog(bool invalidSecond)
{
    // Builds the image a decode command reads. The loop index k goes into byte 3 of a record,
    // giving minutes 00, 01 and 02, and k + 1 into byte 10, so no two records are equal.
    QByteArray raw = RawLog::zeroed();
    raw[1] = 3;
    raw[2] = 2;
    for (int k = 0; k < 3; ++k) {
        const char record[RawLog::RecordSize] = {
            1, 0, 0, static_cast<char>(k), 0x10, 0x05, 0x03, 7, 0, 0, static_cast<char>(k + 1), 0};
        // Record k starts at PayloadSize + k * RecordSize. Replacing a stretch by one of equal
        // length keeps the size of the image and the place of what follows.
        raw.replace(RawLog::PayloadSize + k * RawLog::RecordSize, RawLog::RecordSize, record,
                    RawLog::RecordSize);
    }
    // Overwrites only the first byte of record k = 1. Its date and time bytes stay, which is why
    // the decoded line can still show 10:01:00.
    if (invalidSecond)
        raw[RawLog::PayloadSize + RawLog::RecordSize] = static_cast<char>(0xEE);
    return raw;
}

} // namespace

// The show, report and decode commands of the command-line tool, run as a user runs them.
class TestFilesCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void exitCodes_data();
    void exitCodes();
    void repeatedOptionIsNamed_data();
    void repeatedOptionIsNamed();
    void showPrintsAlignedTable();
    void reportWritesTheVariant();
    void decodeWritesLogAndReport();
    void decodeInvalidRecordStillWritesTable();
    void showFailsWhenItsOutputCannotBeWritten();

private:
    Run run(const QStringList &args) const;
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before every test function and again before every data row, so no test sees
// files written by another.
void TestFilesCli::init()
{
    // Assigning a new directory destroys the previous QTemporaryDir, which removes its directory
    // from the disk.
    m_dir = std::make_unique<QTemporaryDir>();
    SaveTableWithReport(threeEvents(), path(QStringLiteral("three.mes")), true,
                        ReportVariant::SaveAll);
    // The first line announces 5 events but only one event line follows; the "show cut" row
    // expects both numbers in the error.
    QVERIFY(writeFile(path(QStringLiteral("cut.mes")),
                      "5\r\n" + threeEvents().eventLine(1).toByteArray() + "\r\n"));
    QVERIFY(writeFile(path(QStringLiteral("foreign.mes")), "1\r\n2007-03-05 10:00:00\r\n"));
    QVERIFY(writeFile(path(QStringLiteral("raw.bin")), rawLog(false)));
}

// Starts the program without a shell, so each list item arrives as exactly one argument and needs
// no quoting.
Run TestFilesCli::run(const QStringList &args) const
{
    QProcess process;
    process.setWorkingDirectory(m_dir->path());
    process.start(QStringLiteral(SOBYTEX_CLI), args);
    Run result;
    // After 60 seconds, or if the program could not start, the untouched Run goes back: code -1
    // and no texts, which fails the comparison in the caller.
    if (!process.waitForFinished(60000))
        return result;
    // After a crash exitCode() has no valid meaning, so a crash is turned into -1 and cannot pass
    // for an expected code.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

void TestFilesCli::exitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("stderrPart");
    const QString ok;
    QTest::newRow("show") << QStringList{u"show"_s, u"three.mes"_s} << 0
                          << u"Чтение журнала из файла (three.mes) завершено."_s;
    QTest::newRow("show help") << QStringList{u"show"_s, u"--help"_s} << 0 << ok;
    QTest::newRow("show no file") << QStringList{u"show"_s} << 2 << u"Использование"_s;
    QTest::newRow("show missing") << QStringList{u"show"_s, u"none.mes"_s} << 1
                                  << u"«none.mes»: Файла не существует."_s;
    QTest::newRow("show foreign") << QStringList{u"show"_s, u"foreign.mes"_s} << 1
                                  << u"«foreign.mes»: Выбранный файл не соответствует программе!"_s;
    QTest::newRow("show cut") << QStringList{u"show"_s, u"cut.mes"_s} << 1
                              << u"объявлено событий: 5, а строк событий в файле: 1"_s;
    QTest::newRow("report help") << QStringList{u"report"_s, u"--help"_s} << 0 << ok;
    QTest::newRow("report no out")
        << QStringList{u"report"_s, u"three.mes"_s} << 2 << u"Использование"_s;
    QTest::newRow("report bad variant") << QStringList{u"report"_s, u"three.mes"_s, u"--out"_s,
                                                       u"r.txt"_s,  u"--variant"_s, u"pdf"_s}
                                        << 2 << u"«pdf»"_s;
    // The output names the log being read. The command line is well formed, so the refusal counts
    // as failed work, code 1 and not 2.
    QTest::newRow("report over its log")
        << QStringList{u"report"_s, u"three.mes"_s, u"--out"_s, u"three.mes"_s} << 1
        << u"один и тот же файл"_s;
    // The directory no/such does not exist in the fresh working directory, so the report cannot be
    // created there.
    QTest::newRow("report unwritable")
        << QStringList{u"report"_s, u"three.mes"_s, u"--out"_s, u"no/such/r.txt"_s} << 1
        << u"r.txt"_s;
    QTest::newRow("decode help") << QStringList{u"decode"_s, u"--help"_s} << 0 << ok;
    QTest::newRow("decode no out")
        << QStringList{u"decode"_s, u"raw.bin"_s} << 2 << u"Использование"_s;
    QTest::newRow("decode bad report")
        << QStringList{u"decode"_s, u"raw.bin"_s, u"--out"_s, u"d.mes"_s, u"--report"_s, u"pdf"_s}
        << 2 << u"«pdf»"_s;
    QTest::newRow("decode missing raw")
        << QStringList{u"decode"_s, u"none.bin"_s, u"--out"_s, u"d.mes"_s}
        << 1
#ifdef Q_OS_WIN
        // The reason is the system's own text, in the system's language.
        << u"«none.bin»: "_s;
#else
        << u"«none.bin»: Файл или каталог не существует."_s;
#endif
}

void TestFilesCli::exitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, stderrPart);
    const Run r = run(args);
    // The message is checked before the code, so that a failing row prints what the program really
    // said.
    QVERIFY2(r.err.contains(stderrPart), qPrintable(r.err));
    QCOMPARE(r.exitCode, code);
    // Help goes to standard output and opens with the usage line of the command asked about, which
    // is the first argument.
    if (args.contains(u"--help"_s))
        QVERIFY(r.out.startsWith(u"Использование: sobytex-lk-cli "_s + args.first()));
}

// Every option of every command given twice: said as such, whatever else the line holds.
void TestFilesCli::repeatedOptionIsNamed_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("option");
    // The options listed must each appear in the line with a value right after them, since the
    // loop below takes the value from there.
    struct Command {
        const char *line; // a valid line of the command
        QStringList options;
    };
    const Command commands[] = {
        {"decode raw.bin --out d.mes --report txt", {u"--out"_s, u"--report"_s}},
        {"report three.mes --out r.txt --variant all", {u"--out"_s, u"--variant"_s}},
        {"filter three.mes --out f.mes --report txt --rpu 1 --object 1-9 --rpd 1-9 --zone all "
         "--period 01.03.2007-31.03.2007 --type alarm --code 1-2",
         {u"--out"_s, u"--report"_s, u"--rpu"_s, u"--object"_s, u"--rpd"_s, u"--zone"_s,
          u"--period"_s, u"--type"_s, u"--code"_s}},
        {"sync three.mes cut.mes --days 5 --report txt", {u"--days"_s, u"--report"_s}},
        {"export three.mes --format csv --out e.csv", {u"--format"_s, u"--out"_s}},
        {"stats three.mes --by day --format text", {u"--by"_s, u"--format"_s}},
        {"download --port sim --speed 1200 --out g.mes --raw g.bin --report txt --time-limit 9",
         {u"--port"_s, u"--speed"_s, u"--out"_s, u"--raw"_s, u"--report"_s, u"--time-limit"_s}},
#ifndef Q_OS_WIN // simulate needs a pseudo-terminal
        {"simulate --link l --events 5 --seed 1 --speed 4800 --silent-after 2",
         {u"--link"_s, u"--events"_s, u"--seed"_s, u"--speed"_s, u"--silent-after"_s}},
        {"simulate --link l --raw raw.bin", {u"--raw"_s}},
#endif
    };
    for (const Command &c : commands) {
        // Splitting at single spaces means that no value may contain a space, and that a line
        // joined from several literals needs a space at each joint.
        const QStringList line = QString::fromLatin1(c.line).split(u' ');
        for (const QString &option : c.options) {
            // For --report in the decode line the option is word 4, so the value is word 5, "txt".
            // The row "decode --report" then runs the whole line with "--report txt" added at its
            // end.
            const QString value = line.at(line.indexOf(option) + 1);
            // Given once more at the end, with the same value.
            QTest::addRow("%s %s", qPrintable(line.first()), qPrintable(option))
                << line + QStringList{option, value} << option;
        }
    }
}

void TestFilesCli::repeatedOptionIsNamed()
{
    QFETCH(QStringList, args);
    QFETCH(QString, option);
    // The names of the files before the run. The same list afterwards shows that the command was
    // refused before it created any output, even for lines that would otherwise be valid.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::Files);
    const Run r = run(args);
    QVERIFY2(
        r.err.contains(u"Параметр «%1» указан больше одного раза: укажите его один раз. "
                       u"Параметры команды: sobytex-lk-cli %2 --help"_s.arg(option, args.first())),
        qPrintable(r.err));
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), before);
}

void TestFilesCli::showPrintsAlignedTable()
{
    const Run r = run({u"show"_s, u"three.mes"_s});
    QCOMPARE(r.exitCode, 0);
    // Dropping empty parts removes the one after the last line break, leaving the heading and
    // three events.
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), u"№  Дата      Время     Cобытие     Область события  Детализация "
                          u"события  Источник события"_s);
    // Index 2 is the second event, as the heading has index 0. "Объект 12" fills 9 of 15
    // characters and the next column is blank, so 6 + 2 + 19 + 2 = 29 spaces precede the source.
    QCOMPARE(lines.at(2), u"2  05.03.07  09:06:30  Тревога ШС  Объект 12"
                          u"                             РПД 07"_s);
    // Every cell starts under its heading.
    for (const QString &heading : {u"Время"_s, u"Область события"_s, u"Источник события"_s}) {
        // The position is taken from the heading line. A column that is blank for some event, such
        // as "Детализация события" for the second one, cannot be in this list, because a non-space
        // is required at that position.
        const qsizetype column = lines.at(0).indexOf(heading);
        for (int i = 1; i < lines.size(); ++i)
            QVERIFY2(lines.at(i).at(column - 1) == u' ' && lines.at(i).at(column) != u' ',
                     qPrintable(lines.at(i)));
    }
}

void TestFilesCli::reportWritesTheVariant()
{
    const Run r = run(
        {u"report"_s, u"three.mes"_s, u"--out"_s, u"sel.txt"_s, u"--variant"_s, u"selection"_s});
    QCOMPARE(r.exitCode, 0);
    // The expected text comes from calling BuildTextReport here on the same log, so this checks
    // the file the command wrote against the library and does not pin the layout itself.
    const LineList expected =
        BuildTextReport(ReadLineList(path(u"three.mes"_s)),
                        QDir::toNativeSeparators(path(u"sel.txt"_s)), ReportVariant::Selection);
    QCOMPARE(readFile(path(u"sel.txt"_s)), expected.toBytes());

    QCOMPARE(
        run({u"report"_s, u"three.mes"_s, u"--out"_s, u"arch.doc"_s, u"--variant"_s, u"archive"_s})
            .exitCode,
        0);
    // The title names the report file, arch.doc, and not the log it was made from.
    QCOMPARE(ReadLineList(path(u"arch.doc"_s)).text(0),
             u"             Содержимое журнала из файла arch.doc - полный архив событий"_s);
}

void TestFilesCli::decodeWritesLogAndReport()
{
    // Report type 1 in the settings file: *.txt.
    QVERIFY(writeFile(path(u"Settings.set"_s), "366\r\n1\r\n"));
    // No --report is given, so the type comes from the settings file in the working directory, and
    // the report lands beside the log as d.txt.
    const Run r = run({u"decode"_s, u"raw.bin"_s, u"--out"_s, u"d.mes"_s});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.contains(u"Записано в "_s + QDir::toNativeSeparators(path(u"d.txt"_s))),
             qPrintable(r.err));
    const LineList log = ReadLineList(path(u"d.mes"_s));
    QCOMPARE(log.count(), 4);
    QCOMPARE(log.line(0), QByteArrayView("3"));
    QVERIFY(log.line(3).startsWith("05.03.07*10:02:00*"));
    QCOMPARE(ReadLineList(path(u"d.txt"_s)).count(), 8);
    QVERIFY(!QFile::exists(path(u"d.doc"_s)));

    // The settings file still asks for a report, but the option wins: n.mes is the only file named
    // n.*, and its bytes equal those of d.mes, so the report choice does not touch the log.
    QCOMPARE(
        run({u"decode"_s, u"raw.bin"_s, u"--out"_s, u"n.mes"_s, u"--report"_s, u"none"_s}).exitCode,
        0);
    QCOMPARE(readFile(path(u"n.mes"_s)), readFile(path(u"d.mes"_s)));
    QCOMPARE(QDir(m_dir->path()).entryList({u"n.*"_s}), QStringList{u"n.mes"_s});
}

void TestFilesCli::decodeInvalidRecordStillWritesTable()
{
    QVERIFY(writeFile(path(u"bad.bin"_s), rawLog(true).left(400))); // short: read as zero padded
    const Run r = run({u"decode"_s, u"bad.bin"_s, u"--out"_s, u"b.mes"_s, u"--report"_s, u"doc"_s});
    // The bad record makes the command fail, yet both the log and the report must still be written
    // in full.
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(u"Необходима очистка журнала после смены ПО прибора!"_s),
             qPrintable(r.err));
    const LineList log = ReadLineList(path(u"b.mes"_s));
    QCOMPARE(log.count(), 4);
    // The invalid record keeps its place, date and time, and its remaining fields are empty, so
    // the later events do not move up.
    QCOMPARE(log.line(2), QByteArrayView("05.03.07*10:01:00*****"));
    QVERIFY(QFile::exists(path(u"b.doc"_s)));
}

void TestFilesCli::showFailsWhenItsOutputCannotBeWritten()
{
#ifdef Q_OS_LINUX
    // A full disk behind the output: the table never arrived, and the tool says so.
    QProcess process;
    // run() captures standard output, while this test must send it to a device, so it sets up its
    // own process.
    process.setWorkingDirectory(m_dir->path());
    // Every write to /dev/full fails with "no space left". With buffered output such an error may
    // surface only at the flush, so the program has to check that as well.
    process.setStandardOutputFile(u"/dev/full"_s);
    process.start(QStringLiteral(SOBYTEX_CLI), {u"show"_s, u"three.mes"_s});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(err.contains(u"Таблица событий не выведена"_s), qPrintable(err));
    // The word that a successful show prints must be absent, or the user would read both failure
    // and success.
    QVERIFY2(!err.contains(u"завершено"_s), qPrintable(err));
#else
    QSKIP("needs /dev/full");
#endif
}

// Supplies a main() with a QCoreApplication but no GUI. The .moc include has to stay below the
// class, because the generated code needs its definition.
QTEST_GUILESS_MAIN(TestFilesCli)
#include "tst_filescli.moc"

// The files of the command-line tool's commands: none writes over another of its own files, by
// whatever path it is named, and download makes sure of its outputs before it opens the port
// and writes what it can after the transfer.
#include "FilesFixtures.h"
#include "support/TestFiles.h"

#include "decode/RawLog.h"
#include "files/LogFile.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <system_error>
#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

using namespace fixtures;
using namespace Qt::StringLiterals;

namespace {

// A run that timed out, could not start or crashed keeps exit code -1, which matches neither the 0
// nor the 1 the tests expect, so such a run cannot pass as a refusal.
struct Run {
    int exitCode = -1;
    QString err; // stderr, then stdout
};

// Every entry under dir: a link's target, a folder, or a file's bytes.
QMap<QString, QByteArray> snapshot(const QString &dir)
{
    // The map is ordered by relative path, so two snapshots compare equal whatever order the file
    // system lists its entries in, and a file added, removed or changed makes them differ.
    QMap<QString, QByteArray> entries;
    // Hidden and system entries count too, so that a leftover temporary file with a leading dot or
    // a dangling link still shows up. Without FollowSymlinks the iterator does not descend into
    // linked folders.
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = QDir(dir).relativeFilePath(info.filePath());
        // The link test has to come first: isDir() and reading both follow a link, so a link
        // replaced by a plain file with the same bytes would otherwise go unnoticed.
        if (info.isSymLink())
            entries[name] = "link to " + QFile::encodeName(info.symLinkTarget());
        else if (info.isDir())
            entries[name] = "folder";
        else
            entries[name] = readFile(info.filePath());
    }
    return entries;
}

} // namespace

// Each test prepares a temporary folder, runs the real command-line tool in it as a child process,
// and judges it by exit code, printed text and the files left behind. For refusals, a snapshot
// taken just before the run must equal one taken after it. The _data functions supply the rows; a
// test and its _data function must agree on column names and types.
class TestCliOutputs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each data row, so a row starts in an empty folder and sees nothing
    // of the rows before it.
    void init();
    void oneFileNeverTwice_data();
    void oneFileNeverTwice();
    void downloadChecksOutputsBeforeThePort_data();
    void downloadChecksOutputsBeforeThePort();
    void downloadWritesWhatItCan_data();
    void downloadWritesWhatItCan();
    void downloadReplacesOnlyWhenTold_data();
    void downloadReplacesOnlyWhenTold();

private:
    // fileSizeLimit: no file of the tool may grow beyond it (POSIX only); negative: no limit.
    Run run(const QStringList &args, qint64 fileSizeLimit = -1) const;
    // The tests need absolute paths, while the tool is mostly given bare names, which it resolves
    // from its working directory, the same folder.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCliOutputs::init()
{
    // Assigning the new folder destroys the previous QTemporaryDir, which removes that row's
    // files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

Run TestCliOutputs::run(const QStringList &args, qint64 fileSizeLimit) const
{
    QProcess process;
    process.setWorkingDirectory(m_dir->path());
#ifdef Q_OS_UNIX
    if (fileSizeLimit >= 0) {
        // A disk that fills: no file of the tool may grow beyond the limit.
        process.setChildProcessModifier([fileSizeLimit] {
            // This runs in the child between fork and exec. Both the limit and an ignored signal
            // survive exec, so they bind the tool and not the test. Only the soft limit is
            // changed; getrlimit supplies the hard one, which must be passed back as it was.
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(fileSizeLimit);
            setrlimit(RLIMIT_FSIZE, &limit);
            // By default SIGXFSZ kills the process that writes past the limit. Ignored, it lets
            // the write fail with EFBIG, so that the tool can report the error.
            std::signal(SIGXFSZ, SIG_IGN);
        });
    }
#else
    Q_UNUSED(fileSizeLimit);
#endif
    process.start(QStringLiteral(SOBYTEX_CLI), args);
    Run result;
    // The limit is 60 seconds. It also returns false when the program could not be started. After
    // kill() a second wait reaps the child before the QProcess is destroyed, and the result keeps
    // -1 and an empty text.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // After a crash exitCode() has no meaning, so -1 stands in for it.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.err =
        QString::fromUtf8(process.readAllStandardError() + process.readAllStandardOutput());
    return result;
}

void TestCliOutputs::oneFileNeverTwice_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("says");

    const QString refused = u"Ничего не записано: "_s;
    const QString ownReport = u"Журнал не записан: отчет пишется рядом с журналом"_s;
    // Fills the first column and returns the row, so the caller streams the other two, code and
    // says, in column order. The arguments are split at each single space, so names here cannot
    // contain one: "raw.bin --out rawlink.bin" after decode gives four arguments.
    const auto row = [](const char *name, const QString &command,
                        const QString &args) -> QTestData & {
        return QTest::newRow(name) << (QStringList{command} + args.split(u' '));
    };
    // three.mes a log; link.mes a symbolic and hard.mes a hard link to it; in.txt a log named
    // .txt; raw.bin a raw log, rawlink.bin a link to it and panel.doc a copy; sub/ a folder;
    // Archive_Sobytex-LK.mes an archive and Archive_Sobytex-LK.txt a log named like its report.
    row("filter over its input", u"filter"_s,
        u"three.mes --out three.mes --period 01.03.2007-31.03.2007"_s)
        << 1 << refused;
    row("filter, input spelt another way", u"filter"_s,
        u"./sub/../three.mes --out three.mes --period 01.03.2007-31.03.2007"_s)
        << 1 << refused;
    row("filter over a symbolic link to its input", u"filter"_s,
        u"three.mes --out link.mes --period 01.03.2007-31.03.2007"_s)
        << 1 << refused;
    // Unlike a symbolic link, a hard link has no target to resolve: both names are equally real,
    // and only the identity of the file shows that they are one.
    row("filter over a hard link to its input", u"filter"_s,
        u"three.mes --out hard.mes --period 01.03.2007-31.03.2007"_s)
        << 1 << refused;
    // The report takes the log's name with its own extension: in.mes with txt gives in.txt, which
    // is the input.
    row("filter's report over its input", u"filter"_s,
        u"in.txt --out in.mes --report txt --period 01.03.2007-31.03.2007"_s)
        << 1 << refused;
    // Here the log itself is called sel.doc, so its doc report would get the very same name. This
    // clash has a message of its own, ownReport.
    row("filter's report over its own log", u"filter"_s,
        u"three.mes --out sel.doc --report doc --period 01.03.2007-31.03.2007"_s)
        << 1 << ownReport;
    row("decode's report over the raw log", u"decode"_s,
        u"panel.doc --out panel.mes --report doc"_s)
        << 1 << refused;
    row("decode over a link to the raw log", u"decode"_s, u"raw.bin --out rawlink.bin"_s)
        << 1 << refused;
    row("decode's report over its own log", u"decode"_s, u"raw.bin --out same.txt --report txt"_s)
        << 1 << ownReport;
    row("report over a hard link to its log", u"report"_s, u"three.mes --out hard.mes"_s)
        << 1 << refused;
    row("download, raw and log one file", u"download"_s, u"--port sim --raw q.mes --out q.mes"_s)
        << 1 << refused;
    // Neither name exists yet, so there is no file whose identity could be compared; the clash has
    // to be found from the paths. Both lead to q.mes in the working folder.
    row("download, raw and log one new file spelt two ways", u"download"_s,
        u"--port sim --raw sub/../q.mes --out ./q.mes"_s)
        << 1 << refused;
    row("download, raw over the report", u"download"_s,
        u"--port sim --out q.mes --raw q.doc --report doc"_s)
        << 1 << refused;
    row("download's report over its own log", u"download"_s,
        u"--port sim --out q.txt --report txt"_s)
        << 1 << ownReport;
    // The first argument is the log to synchronise from, the second the chosen file. The result
    // goes to Archive_Sobytex-LK.mes, which here is the first argument.
    row("sync from the archive into itself", u"sync"_s,
        u"Archive_Sobytex-LK.mes three.mes --days 366"_s)
        << 1 << refused;
    row("sync, archive report over the chosen file", u"sync"_s,
        u"three.mes Archive_Sobytex-LK.txt --report txt"_s)
        << 1 << refused;
    row("simulate, link over its raw log", u"simulate"_s, u"--link rawlink.bin --raw rawlink.bin"_s)
        << 1 << refused;
    // What stays allowed: the archive chosen to be updated in place; one file read twice (the
    // analysis, not the check, turns that one away).
    row("sync updates the chosen archive", u"sync"_s, u"three.mes Archive_Sobytex-LK.mes"_s)
        << 0 << u"Синхронизация завершена."_s;
    row("sync of a log with itself", u"sync"_s, u"in.txt in.txt --report doc"_s)
        << 1 << u"все события из указанного файла содержатся"_s;
}

void TestCliOutputs::oneFileNeverTwice()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, says);
#ifndef Q_OS_UNIX
    // Without these links the rows have nothing to test. Rows with hard links still run, since
    // std::filesystem makes those on Windows as well.
    if (args.contains(u"link.mes"_s) || args.contains(u"rawlink.bin"_s))
        QSKIP("symbolic links are POSIX only here (QFile::link makes a shortcut on Windows)");
    if (args.first() == u"simulate"_s)
        QSKIP("simulate needs a pseudo-terminal");
#endif

    const QByteArray log = LogLinesFromTable(threeEvents()).toBytes();
    QVERIFY(writeFile(path(u"three.mes"_s), log));
    QVERIFY(writeFile(path(u"in.txt"_s), log));
    // The archive holds an older event and the first of the three.
    const EventTable archive = tableOf({
        {u"04.03.07"_s, u"08:00:00"_s, u"Снятие"_s, u"Объект 12"_s, u"ШС 3"_s, u"Код 01"_s},
        {u"05.03.07"_s, u"09:05:00"_s, u"Взятие"_s, u"Объект 12"_s, u"ШС 3"_s, u"Код 01"_s},
    });
    // Two of the three events in three.mes are not in this archive, so the sync row that is
    // allowed has something to add.
    QVERIFY(writeFile(path(u"Archive_Sobytex-LK.mes"_s), LogLinesFromTable(archive).toBytes()));
    QVERIFY(writeFile(path(u"Archive_Sobytex-LK.txt"_s), log));
#ifdef Q_OS_UNIX
    // The target is a bare name, which the system resolves from the folder that holds the link.
    QVERIFY(QFile::link(u"three.mes"_s, path(u"link.mes"_s)));
#endif
    // The overload with an error code does not throw, so a file system without hard links ends the
    // test with a readable reason.
    std::error_code linkError;
    std::filesystem::create_hard_link(QFileInfo(path(u"three.mes"_s)).filesystemFilePath(),
                                      QFileInfo(path(u"hard.mes"_s)).filesystemFilePath(),
                                      linkError);
    QVERIFY2(!linkError, linkError.message().c_str());
    QByteArray raw = RawLog::zeroed();
    raw[1] = 1;
    const char record[RawLog::RecordSize] = {1, 0, 0, 0, 0x10, 0x05, 0x03, 7, 0, 0, 1, 0};
    // As many bytes are put in as are taken out, so the buffer keeps the length of a raw log.
    raw.replace(RawLog::PayloadSize, RawLog::RecordSize, record, RawLog::RecordSize);
    QVERIFY(writeFile(path(u"raw.bin"_s), raw));
    QVERIFY(writeFile(path(u"panel.doc"_s), raw));
#ifdef Q_OS_UNIX
    QVERIFY(QFile::link(u"raw.bin"_s, path(u"rawlink.bin"_s)));
#endif
    // The rows spelt with sub/.. need this folder: POSIX path lookup fails if a component before
    // the dots is missing.
    QVERIFY(QDir(m_dir->path()).mkdir(u"sub"_s));
    const QMap<QString, QByteArray> before = snapshot(m_dir->path());

    const Run r = run(args);
    // The text is checked before the exit code, because this check prints the tool's whole output
    // when it fails.
    QVERIFY2(r.err.contains(says), qPrintable(r.err));
    QCOMPARE(r.exitCode, code);
    // The row that expects 0 rewrites the archive, so an unchanged folder is required of the
    // failing rows only.
    if (code != 0) {
        // Refused before anything was written or a port opened.
        QVERIFY2(!r.err.contains(u"Выполняется процесс передачи"_s), qPrintable(r.err));
        QCOMPARE(snapshot(m_dir->path()), before);
    }
}

void TestCliOutputs::downloadChecksOutputsBeforeThePort_data()
{
    // args follows "download --port sim"; names is the path that the refusal has to mention.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("names");
    QTest::newRow("--raw in a folder that does not exist")
        << QStringList{u"--raw"_s, u"none/q.bin"_s, u"--out"_s, u"q.mes"_s} << u"none/q.bin"_s;
    QTest::newRow("--out in a folder that does not exist")
        << QStringList{u"--raw"_s, u"q.bin"_s, u"--out"_s, u"none/q.mes"_s} << u"none/q.mes"_s;
    QTest::newRow("a folder where the report goes")
        << QStringList{u"--out"_s, u"dir.mes"_s, u"--report"_s, u"doc"_s} << u"dir.doc"_s;
    QTest::newRow("--out in a read-only folder")
        << QStringList{u"--raw"_s, u"q.bin"_s, u"--out"_s, u"locked/q.mes"_s} << u"locked/q.mes"_s;
    // A log named without an extension gets one for its report: 252 + 4 characters, one too many.
    const QString longName(252, u'a');
    // The log's own name of 252 characters fits the usual limit of 255, so it is the report's name
    // of 256 that must be refused.
    QTest::newRow("a report name too long")
        << QStringList{u"--out"_s, longName, u"--report"_s, u"doc"_s} << longName + u".doc"_s;
}

void TestCliOutputs::downloadChecksOutputsBeforeThePort()
{
    QFETCH(QStringList, args);
    QFETCH(QString, names);
    QVERIFY(QDir(m_dir->path()).mkdir(u"dir.doc"_s));
    QVERIFY(QDir(m_dir->path()).mkdir(u"locked"_s));
#ifndef Q_OS_UNIX
    // Picks out the row with the long name, the one whose names column reaches 256 characters.
    if (names.size() > 255)
        QSKIP("Windows refuses the log's own temporary name of that length already");
    if (names.startsWith(u"locked"_s))
        QSKIP("a folder's read-only attribute does not keep new files out of it on Windows");
#else
    // Read-only: a medium of its own for the superuser, whom permissions do not bind.
    const QByteArray locked = QFile::encodeName(path(u"locked"_s));
    bool mounted = false;
    if (geteuid() == 0) {
#ifdef Q_OS_LINUX
        // The medium is mounted read-only from the start and is empty. If mounting fails, only the
        // row that uses this folder is skipped; the others do not depend on it.
        mounted = ::mount("sobytex-test", locked.constData(), "tmpfs",
                          MS_RDONLY | MS_NOSUID | MS_NODEV, "size=64k") == 0;
#endif
        if (!mounted && names.startsWith(u"locked"_s))
            QSKIP("no read-only medium: cannot mount here, and permissions do not bind root");
    } else {
        // Read and search rights stay, so the folder can still be listed and looked into, but no
        // entry can be created in it.
        QFile::setPermissions(path(u"locked"_s), QFile::ReadOwner | QFile::ExeOwner);
    }
#endif
    const QMap<QString, QByteArray> before = snapshot(m_dir->path());

    const Run r = run(QStringList{u"download"_s, u"--port"_s, u"sim"_s} + args);
#ifdef Q_OS_LINUX
    // Undone before the first check, because a failed QCOMPARE returns from the function at once
    // and would leave the mount behind, and with it a folder that cannot be removed.
    if (mounted)
        ::umount2(locked.constData(), MNT_DETACH);
#endif
    QFile::setPermissions(path(u"locked"_s),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(native(names)) &&
                 r.err.contains(u"Прием не начат: порт не открывался, ничего не записано."_s),
             qPrintable(r.err));
    QVERIFY2(!r.err.contains(u"Выполняется процесс передачи"_s), qPrintable(r.err));
    QCOMPARE(snapshot(m_dir->path()), before);
}

void TestCliOutputs::downloadWritesWhatItCan_data()
{
    // The built-in panel's 300 events: the raw log has 17000 bytes, the log about 18 KB, the
    // report about 35 KB. A disk that fills after the raw log or after the log.
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("logWritten");
    // The limit holds for each file separately, not for their sum: 17500 lets the 17000 bytes of
    // the raw log through and stops the log of about 18 KB.
    QTest::newRow("log fails") << 17500 << false;
    // 25000 is enough for the raw log and the log, but not for the report of about 35 KB.
    QTest::newRow("report fails") << 25000 << true;
}

void TestCliOutputs::downloadWritesWhatItCan()
{
    QFETCH(int, limit);
    QFETCH(bool, logWritten);
#ifndef Q_OS_UNIX
    QSKIP("needs a file size limit to make the writes fail");
#endif
    const Run r = run({u"download"_s, u"--port"_s, u"sim"_s, u"--raw"_s, u"q.bin"_s, u"--out"_s,
                       u"q.mes"_s, u"--report"_s, u"txt"_s},
                      limit);
    // The transfer itself succeeds, yet one file that could not be written is enough for exit code
    // 1.
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(u"Прием журнала событий успешно завершен. Всего 300 событий."_s),
             qPrintable(r.err));
    const QString rawNamed = u"сырой журнал «%1»"_s.arg(native(path(u"q.bin"_s)));
    const QString logNamed = u"файл журнала «%1»"_s.arg(native(path(u"q.mes"_s)));
    const QString reportNamed = u"отчет «%1»"_s.arg(native(path(u"q.txt"_s)));
    // When the log fails, the report is listed as not written too, with the reason that it only
    // follows a log. The raw log counts as written in both rows.
    const QString summary =
        logWritten
            ? u"Записано: %1, %2. Не записано: %3."_s.arg(rawNamed, logNamed, reportNamed)
            : u"Записано: %1. Не записано: %2, %3 (он пишется только вслед за журналом)."_s.arg(
                  rawNamed, logNamed, reportNamed);
    QVERIFY2(r.err.contains(summary), qPrintable(r.err));
    QCOMPARE(readFile(path(u"q.bin"_s)).size(), RawLog::Size);
    // A log that failed partway must leave no shortened file under its name.
    QCOMPARE(QFile::exists(path(u"q.mes"_s)), logWritten);
    if (logWritten)
        QVERIFY(readFile(path(u"q.mes"_s)).startsWith("300\r\n"));
    QVERIFY(!QFile::exists(path(u"q.txt"_s)));
}

// A panel's log may be gone from the panel: download replaces none of its files unless told,
// and finds that out before the port opens.
void TestCliOutputs::downloadReplacesOnlyWhenTold_data()
{
    QTest::addColumn<QStringList>("there");
    QTest::addColumn<bool>("overwrite");
    // The rows with a single file show that any one of the three is enough to stop the whole
    // download.
    QTest::newRow("log there") << QStringList{u"q.mes"_s} << false;
    QTest::newRow("raw log there") << QStringList{u"q.bin"_s} << false;
    QTest::newRow("report there") << QStringList{u"q.txt"_s} << false;
    QTest::newRow("all three there") << QStringList{u"q.mes"_s, u"q.txt"_s, u"q.bin"_s} << false;
    QTest::newRow("all three there, --overwrite")
        << QStringList{u"q.mes"_s, u"q.txt"_s, u"q.bin"_s} << true;
}

void TestCliOutputs::downloadReplacesOnlyWhenTold()
{
    QFETCH(QStringList, there);
    QFETCH(bool, overwrite);
    // The old text differs from what download writes, so a replaced file would change the
    // snapshot. std::as_const keeps the loop from detaching the list.
    for (const QString &name : std::as_const(there))
        QVERIFY(writeFile(path(name), "old\r\n"));
    const QMap<QString, QByteArray> before = snapshot(m_dir->path());

    QStringList args{u"download"_s, u"--port"_s, u"sim"_s,      u"--out"_s, u"q.mes"_s,
                     u"--raw"_s,    u"q.bin"_s,  u"--report"_s, u"txt"_s};
    if (overwrite)
        args << u"--overwrite"_s;
    const Run r = run(args);
    if (overwrite) {
        QCOMPARE(r.exitCode, 0);
        QVERIFY(readFile(path(u"q.mes"_s)).startsWith("300\r\n"));
        QCOMPARE(readFile(path(u"q.bin"_s)).size(), RawLog::Size);
        // The report opens with a run of spaces, which the old text does not.
        QVERIFY(readFile(path(u"q.txt"_s)).startsWith("             "));
        return;
    }
    QCOMPARE(r.exitCode, 1);
    // Maps each file to the words the message uses for it, so the refusal must tie the right
    // option to the right path.
    const QMap<QString, QString> roles{{u"q.mes"_s, u"Файл журнала --out"_s},
                                       {u"q.txt"_s, u"Отчет к --out"_s},
                                       {u"q.bin"_s, u"Сырой журнал --raw"_s}};
    // With three files there, each must be named in the same run; stopping at the first would fail
    // the row.
    for (const QString &name : std::as_const(there)) {
        const QString said =
            u"%1 «%2» уже существует."_s.arg(roles.value(name), native(path(name)));
        QVERIFY2(r.err.contains(said), qPrintable(r.err));
    }
    QVERIFY2(r.err.contains(u"Укажите другое имя файла или добавьте --overwrite"_s) &&
                 r.err.contains(u"Прием не начат: порт не открывался, ничего не записано."_s),
             qPrintable(r.err));
    QVERIFY2(!r.err.contains(u"Выполняется процесс передачи"_s), qPrintable(r.err));
    QCOMPARE(snapshot(m_dir->path()), before);
}

// The test needs no window system, so its main creates a QCoreApplication. The .moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCliOutputs)
#include "tst_clioutputs.moc"

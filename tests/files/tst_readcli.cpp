// Every command of the command-line tool that reads a log file, run as a user runs it, on files it
// cannot take as they are: more event lines than announced, two encodings, a folder, a path too
// long, a folder that may not be entered; and on files whose shape would take many times their
// size in memory, under a limit on the child's memory.
#include "FilesFixtures.h"
#include "support/TestFiles.h"

#include "archive/ArchiveMerge.h"
#include "files/LogFile.h"
#include "files/TextReport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace fixtures;
using namespace Qt::StringLiterals;

namespace {

struct Run {
    int exitCode = -1; // -1: killed by a signal or not run
    QString err;
};

// How a child runs besides its arguments.
struct ChildLimits {
    bool otherUser = false; // as an unprivileged user when the test runs as the superuser
    qint64 dataBytes = 0;   // RLIMIT_DATA; 0: none
};

#ifdef Q_OS_UNIX
constexpr uid_t Nobody = 65534;

// Runs sobytex-lk-cli in dir with its stdout thrown away and its stderr in a file.
Run runCli(const QStringList &args, const QString &dir, const ChildLimits &limits = {})
{
    const QByteArray errPath = QFile::encodeName(QDir(dir).filePath(u"stderr.txt"_s));
    QList<QByteArray> argBytes{QByteArray(SOBYTEX_CLI)};
    for (const QString &a : args)
        argBytes << QFile::encodeName(a);
    std::vector<char *> argv;
    for (QByteArray &a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const QByteArray dirBytes = QFile::encodeName(dir);
    const bool dropRoot = limits.otherUser && geteuid() == 0;

    const pid_t pid = fork();
    if (pid == 0) {
        // Only calls that are safe between fork and exec.
        const int err = ::open(errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int null = ::open("/dev/null", O_WRONLY);
        if (err < 0 || null < 0 || dup2(null, 1) < 0 || dup2(err, 2) < 0 ||
            chdir(dirBytes.constData()) != 0)
            _exit(127);
        if (limits.dataBytes > 0) {
            const rlimit data{static_cast<rlim_t>(limits.dataBytes),
                              static_cast<rlim_t>(limits.dataBytes)};
            if (setrlimit(RLIMIT_DATA, &data) != 0)
                _exit(127);
        }
        if (dropRoot && (setgid(Nobody) != 0 || setuid(Nobody) != 0))
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Run run;
    if (pid < 0)
        return run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = QString::fromUtf8(readFile(QString::fromLocal8Bit(errPath)));
    QFile::remove(QString::fromLocal8Bit(errPath));
    return run;
}
#else
Run runCli(const QStringList &args, const QString &dir, const ChildLimits & = {})
{
    QProcess process;
    process.setWorkingDirectory(dir);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral(SOBYTEX_CLI), args);
    Run run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
#endif

QByteArray eventAt(int second)
{
    return cp(u"05.03.07*10:%1:%2*Тревога ШС*Объект 12*ШС 3*РПД 07*"_s
                  .arg(second / 60, 2, 10, QLatin1Char('0'))
                  .arg(second % 60, 2, 10, QLatin1Char('0')));
}

// A log announcing `announced` events followed by these event lines.
QByteArray logWith(int announced, const QList<QByteArray> &lines)
{
    QByteArray bytes = QByteArray::number(announced) + "\r\n";
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// The reading commands, each with what it writes; FILE stands for the file it reads. sync reads
// two: the table (as Open) and the chosen file (refused on a count that disagrees).
QList<QPair<QString, QStringList>> readingCommands()
{
    return {
        {u"show"_s, {u"show"_s, u"FILE"_s}},
        {u"stats"_s, {u"stats"_s, u"FILE"_s}},
        {u"export"_s, {u"export"_s, u"FILE"_s, u"--format"_s, u"csv"_s, u"--out"_s, u"out.csv"_s}},
        {u"filter"_s,
         {u"filter"_s, u"FILE"_s, u"--out"_s, u"sel.mes"_s, u"--report"_s, u"none"_s, u"--period"_s,
          u"01.01.2007-31.12.2007"_s}},
        {u"report"_s, {u"report"_s, u"FILE"_s, u"--out"_s, u"r.txt"_s}},
        {u"sync table"_s, {u"sync"_s, u"FILE"_s, u"older/old.mes"_s, u"--yes"_s}},
        {u"sync chosen"_s, {u"sync"_s, u"table.mes"_s, u"FILE"_s, u"--yes"_s}},
    };
}

} // namespace

class TestReadCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void eachCommandSaysWhatItCannotTake_data();
    void eachCommandSaysWhatItCannotTake();
    void readersStayWithinTwiceTheFile_data();
    void readersStayWithinTwiceTheFile();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestReadCli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The table and an older log in a folder of its own, a day before, so that sync has work.
    QVERIFY(writeFile(path(u"table.mes"_s), logWith(2, {eventAt(0), eventAt(1)})));
    QVERIFY(QDir(m_dir->path()).mkdir(u"older"_s));
    QVERIFY(writeFile(path(u"older/old.mes"_s),
                      logWith(1, {cp(u"04.03.07*10:00:00*Взятие*Объект 12*ШС 3*Код 01*"_s)})));
}

void TestReadCli::eachCommandSaysWhatItCannotTake_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("neverSays");
    const QString missing = u"Файла не существует."_s;
    for (const auto &[command, args] : readingCommands()) {
        const bool chosen = command == u"sync chosen"_s;
        // The chosen file of sync is refused, every other reader loads what is announced.
        QTest::addRow("%s, more lines than announced", qPrintable(command))
            << command << args << u"extra"_s << (chosen ? 1 : 0)
            << (chosen ? u"объявлено событий: 2, а строк событий в нем: 3"_s
                       : u"в первой строке объявлено событий: 2, а строк событий в файле: 3"_s)
            << QString();
        QTest::addRow("%s, two encodings", qPrintable(command))
            << command << args << u"mixed"_s << 1
            << u"Строка 2 - в кодировке UTF-8, а строка 3 - в кодировке Windows-1251"_s
            << QString();
        QTest::addRow("%s, a folder", qPrintable(command))
            << command << args << u"folder"_s << 1 << u"это папка, а не файл"_s << missing;
        QTest::addRow("%s, a path too long", qPrintable(command))
            << command << args << u"long"_s << 1 << u"слишком длинные для системы"_s << missing;
        QTest::addRow("%s, a folder that may not be entered", qPrintable(command))
            << command << args << u"locked"_s << 1 << u"нет доступа к папке"_s << missing;
        QTest::addRow("%s, no file", qPrintable(command))
            << command << args << u"missing"_s << 1
            << (chosen ? u"не найден: синхронизировать не с чем."_s : missing) << QString();
    }
}

void TestReadCli::eachCommandSaysWhatItCannotTake()
{
    QFETCH(QString, command);
    QFETCH(QStringList, args);
    QFETCH(QString, situation);
    QFETCH(int, code);
    QFETCH(QString, says);
    QFETCH(QString, neverSays);

    QString file = path(u"in.mes"_s);
    ChildLimits limits;
    if (situation == u"extra"_s) {
        QVERIFY(writeFile(file, logWith(2, {eventAt(2), eventAt(3), eventAt(4)})));
    } else if (situation == u"mixed"_s) {
        // Saved in UTF-8 by an editor, then a line added in Windows-1251.
        QVERIFY(writeFile(file, QByteArray("2\r\n") + Cp1251::decode(eventAt(2)).toUtf8() + "\r\n" +
                                    eventAt(3) + "\r\n"));
    } else if (situation == u"folder"_s) {
        QVERIFY(QDir(m_dir->path()).mkdir(u"in.mes"_s));
    } else if (situation == u"long"_s) {
#ifdef Q_OS_WIN
        QSKIP("Windows opens long paths its own way; the system's refusal is a POSIX one here");
#endif
        file = path(QString(300, u'a') + u".mes"_s);
    } else if (situation == u"locked"_s) {
#ifdef Q_OS_WIN
        QSKIP("folder permissions that keep a user out are POSIX ones here");
#else
        // The child runs as an ordinary user: the superuser passes every permission.
        QVERIFY(QDir(m_dir->path()).mkdir(u"locked"_s));
        file = path(u"locked/in.mes"_s);
        QVERIFY(writeFile(file, logWith(2, {eventAt(2), eventAt(3)})));
        QVERIFY(::chmod(QFile::encodeName(path(u"locked"_s)).constData(), 0700) == 0);
        if (geteuid() == 0) {
            QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0777) == 0);
            QVERIFY(::chmod(QFile::encodeName(path(u"older"_s)).constData(), 0777) == 0);
            for (const QString &name : {u"table.mes"_s, u"older/old.mes"_s})
                QVERIFY(::chmod(QFile::encodeName(path(name)).constData(), 0666) == 0);
            limits.otherUser = true;
        } else {
            QVERIFY(::chmod(QFile::encodeName(path(u"locked"_s)).constData(), 0) == 0);
        }
#endif
    }
    for (QString &a : args) {
        if (a == u"FILE"_s)
            a = file;
    }

    const Run run = runCli(args, m_dir->path(), limits);
#ifdef Q_OS_UNIX
    ::chmod(QFile::encodeName(path(u"locked"_s)).constData(), 0700);
#endif
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    if (!neverSays.isEmpty())
        QVERIFY2(!run.err.contains(neverSays), qPrintable(run.err));
    QCOMPARE(run.exitCode, code);
    if (situation == u"extra"_s && code == 0) {
        // Said once, and the announced events are what the command worked on.
        QCOMPARE(run.err.count(u"а строк событий в файле: 3"_s), command == u"show"_s ? 2 : 1);
        if (command == u"report"_s)
            QCOMPARE(readFile(path(u"r.txt"_s)).count("\r\n"), 5 + 2);
    }
    // A refusal writes nothing: no archive beside either file.
    if (code != 0) {
        QVERIFY(!QFile::exists(path(QLatin1String(ArchiveFileName))));
        QVERIFY(!QFile::exists(path(u"older/"_s + QLatin1String(ArchiveFileName))));
    }
}

void TestReadCli::readersStayWithinTwiceTheFile_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("head");    // the file's first lines
    QTest::addColumn<QByteArray>("pattern"); // repeated after them to the file's size
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("says");
    const QByteArray hugeCount = "99999999\r\n" + eventAt(0) + "\r\n";
    const QByteArray event = eventAt(1) + "\r\n";
    const QString tooShort = u"строки в нем слишком короткие для журнала событий"_s;
    for (const auto &[command, args] : readingCommands()) {
        if (command.startsWith(u"sync"_s))
            continue; // its reader refuses short lines as it reads them (tst_filefaults)
        QTest::addRow("%s, blank lines", qPrintable(command))
            << args << hugeCount << QByteArray("\n") << 1 << tooShort;
        QTest::addRow("%s, blank lines in CR LF", qPrintable(command))
            << args << hugeCount << QByteArray("\r\n") << 1 << tooShort;
        QTest::addRow("%s, lines of a letter", qPrintable(command))
            << args << hugeCount << QByteArray("x\n") << 1 << tooShort;
        // As many events as announced: the same limit holds a real log of that size.
        QTest::addRow("%s, a log", qPrintable(command))
            << args << QByteArray() << event << 0 << QString();
    }
}

// Peak memory is measured by refusing more: the child may take twice the file and the tool's own
// start-up, and a reader that takes more fails to allocate and dies instead of answering.
void TestReadCli::readersStayWithinTwiceTheFile()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer maps terabytes of shadow memory, so no data limit lets the tool start; "
          "the ordinary build measures this");
#elif !defined(Q_OS_LINUX)
    QSKIP("limits a child's memory with RLIMIT_DATA, which only Linux applies to every mapping");
#else
    QFETCH(QStringList, args);
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, pattern);
    QFETCH(int, code);
    QFETCH(QString, says);

    constexpr qint64 FileBytes = 12 << 20;
    const QString file = path(u"shape.mes"_s);
    const qsizetype times = (FileBytes - head.size() - 16) / pattern.size();
    const QByteArray count = head.isEmpty() ? QByteArray::number(times) + "\r\n" : QByteArray();
    QVERIFY(writeFile(file, count + head + pattern.repeated(times)));
    for (QString &a : args) {
        if (a == u"FILE"_s)
            a = file;
    }
    // What the tool takes to start and read a small log: its libraries' data, the reading
    // buffers. Found by halving, as it differs between builds (sanitizers take far more).
    const auto startsWithin = [&](qint64 limit) {
        return runCli({u"show"_s, path(u"table.mes"_s)}, m_dir->path(), {false, limit}).exitCode ==
               0;
    };
    qint64 low = 1 << 20;
    qint64 high = qint64(4) << 30;
    QVERIFY2(startsWithin(high), "the tool does not start even with 4 GB");
    while (high - low > (1 << 20)) {
        const qint64 mid = (low + high) / 2;
        (startsWithin(mid) ? high : low) = mid;
    }
    const qint64 limit = high + 2 * FileBytes + (24 << 20);

    const Run run = runCli(args, m_dir->path(), {false, limit});
    QVERIFY2(run.exitCode == code,
             qPrintable(u"exit %1 within %2 MB (start-up %3 MB): %4"_s.arg(run.exitCode)
                            .arg(limit >> 20)
                            .arg(high >> 20)
                            .arg(run.err)));
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
#endif
}

QTEST_GUILESS_MAIN(TestReadCli)
#include "tst_readcli.moc"

// File faults the superuser cannot wave away: a full disk and a read-only medium (a small file
// system of the test's own), a folder or a pipe where a file should be, a file gone after it was
// chosen, and files of 100 MB that are no log at all. Each write that fails names the file and
// the reason and leaves what was there byte for byte.

#include "FilesFixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include "archive/ArchiveMerge.h"
#include "archive/SaveSync.h"
#include "archive/SettingsFile.h"
#include "common/ActionError.h"
#include "files/FileWriter.h"
#include "files/LogFile.h"
#include "files/SaveOpenActions.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <functional>
#include <thread>
#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

using namespace fixtures;

namespace {

const QDate FifthOfMarch(2007, 3, 5);

#ifdef Q_OS_UNIX
bool isFifo(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}
#endif

// An event line of 5 March 2007 at the given second of the day.
QByteArray eventAt(int second)
{
    return cp(
        QStringLiteral("05.03.07*%1:%2:%3*Тревога *объект17*Тревога ШС:*пульт1- - - - - - - *")
            .arg(second / 3600, 2, 10, QLatin1Char('0'))
            .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(second % 60, 2, 10, QLatin1Char('0')));
}

QByteArray logOf(int first, int count)
{
    QList<QByteArray> lines;
    for (int i = 0; i < count; ++i)
        lines << eventAt(first + i);
    return logFileBytes(lines);
}

EventTable tableOf(int first, int count)
{
    EventTable table;
    table.setRowCount(1);
    for (int i = 0; i < count; ++i)
        table.appendEventLine(eventAt(first + i));
    return table;
}

// A tmpfs of the test's own on a folder: it can be filled up or made read-only, which binds
// the superuser as well. Needs the right to mount (Linux, CAP_SYS_ADMIN); mounted() says.
class OwnFileSystem {
public:
    explicit OwnFileSystem(const QString &folder) : m_folder(QFile::encodeName(folder))
    {
#ifdef Q_OS_LINUX
        m_mounted = ::mount("sobytex-test", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                            "size=256k,mode=0755") == 0;
#endif
    }
    ~OwnFileSystem()
    {
#ifdef Q_OS_LINUX
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
#endif
    }
    bool mounted() const
    {
        return m_mounted;
    }
    bool makeReadOnly()
    {
#ifdef Q_OS_LINUX
        return m_mounted &&
               ::mount(nullptr, m_folder.constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, "size=256k,mode=0755") == 0;
#else
        return false;
#endif
    }
    // Takes the space that is left.
    void fill()
    {
        QFile filler(QString::fromLocal8Bit(m_folder) + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

#ifdef Q_OS_UNIX
// Without a file system of our own: no file of this process may grow at all while it lives.
class NoFileGrows {
public:
    NoFileGrows()
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoFileGrows()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};
#endif

enum class Writer { SaveAll, Selection, Archive, Settings };
enum class Fault { FullDisk, ReadOnly, Folder, Pipe };

// What one child process of the command-line tool did.
struct ChildRun {
    int exitCode = -1;
    QString errors;
    long peakKb = -1; // -1: not measured
    bool hung = false;
};

#ifdef Q_OS_UNIX
// Runs sobytex-lk-cli in dir and measures its peak memory (wait4); killed after 120 s.
ChildRun runCli(const QStringList &args, const QString &dir)
{
    ChildRun run;
    const QByteArray errPath = QFile::encodeName(QDir(dir).filePath(QStringLiteral("stderr.txt")));
    QList<QByteArray> argBytes{QByteArray(SOBYTEX_CLI)};
    for (const QString &a : args)
        argBytes << QFile::encodeName(a);
    std::vector<char *> argv;
    for (QByteArray &a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    const QByteArray dirBytes = QFile::encodeName(dir);
    posix_spawn_file_actions_addchdir_np(&actions, dirBytes.constData());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;

    int status = 0;
    rusage usage{};
    for (int waited = 0;; waited += 50) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid)
            break;
        if (waited > 120000) {
            run.hung = true;
            ::kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            break;
        }
        QThread::msleep(50);
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKb = usage.ru_maxrss;
    run.errors = QString::fromUtf8(readFile(QString::fromLocal8Bit(errPath)));
    QFile::remove(QString::fromLocal8Bit(errPath));
    return run;
}
#else
// Runs sobytex-lk-cli in dir; killed after 120 s. Its memory is measured on Linux, where the
// same reading code runs.
ChildRun runCli(const QStringList &args, const QString &dir)
{
    ChildRun run;
    QProcess process;
    process.setWorkingDirectory(dir);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral(SOBYTEX_CLI), args);
    if (!process.waitForFinished(120000)) {
        run.hung = true;
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}
#endif

// 100 MB in blocks of 1 MiB, never all of it in memory.
bool writeHuge(const QString &path, const std::function<void(QByteArray &)> &block)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes(1 << 20, '\0');
    for (int i = 0; i < 100; ++i) {
        block(bytes);
        if (file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(Fault)

class TestFileFaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void failedWriteKeepsWhatWasThere_data();
    void failedWriteKeepsWhatWasThere();
    void fileGoneAfterChoosing();
    void pipeChosenForReading();
    void hugeFileThatIsNoLog_data();
    void hugeFileThatIsNoLog();
    void fileHeldOpenByAnotherProgram_data();
    void fileHeldOpenByAnotherProgram();
    void readOnlyFileKeepsItsText();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestFileFaults::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestFileFaults::failedWriteKeepsWhatWasThere_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<Fault>("fault");
    const std::pair<const char *, Writer> writers[] = {{"save all", Writer::SaveAll},
                                                       {"save selection", Writer::Selection},
                                                       {"archive", Writer::Archive},
                                                       {"settings", Writer::Settings}};
    const std::pair<const char *, Fault> faults[] = {{"full disk", Fault::FullDisk},
                                                     {"read-only medium", Fault::ReadOnly},
                                                     {"a folder", Fault::Folder},
                                                     {"a pipe", Fault::Pipe}};
    for (const auto &[writerName, writer] : writers) {
        for (const auto &[faultName, fault] : faults)
            QTest::addRow("%s, %s", writerName, faultName) << writer << fault;
    }
}

void TestFileFaults::failedWriteKeepsWhatWasThere()
{
    QFETCH(Writer, writer);
    QFETCH(Fault, fault);
#ifndef Q_OS_UNIX
    if (fault == Fault::FullDisk || fault == Fault::ReadOnly)
        QSKIP("needs a file system of the test's own or a file size limit (POSIX)");
    if (fault == Fault::Pipe)
        QSKIP("named pipes do not live among the files on Windows");
#endif
    const QString folder = m_dir->filePath(QStringLiteral("medium"));
    QVERIFY(QDir().mkpath(folder));
    OwnFileSystem fileSystem(folder);
    const auto at = [&folder](const char *name) {
        return QDir(folder).filePath(QLatin1String(name));
    };

    // The file the writer replaces, and what the folder holds before.
    QString target;
    switch (writer) {
    case Writer::SaveAll:
        target = at("log.mes");
        break;
    case Writer::Selection:
        target = at("selection.mes");
        break;
    case Writer::Archive:
        target = at(ArchiveFileName);
        break;
    case Writer::Settings:
        target = at(SettingsFileName);
        break;
    }
    const QByteArray old =
        writer == Writer::Settings ? QByteArray("30\r\n1\r\nkept\r\n") : logOf(0, 3);
    // The archive is synchronised with an older log beside it; the archive is rewritten.
    const QString chosen = writer == Writer::Archive ? at("chosen.mes") : QString();
    if (!chosen.isEmpty())
        QVERIFY(writeFile(chosen, logOf(0, 3)));
    const QString report = writer == Writer::Settings ? QString() : ReportPath(target, true);
#ifdef Q_OS_UNIX
    std::unique_ptr<NoFileGrows> noGrowth;
#endif
    if (fault == Fault::Folder) {
        QVERIFY(QDir().mkdir(target));
    } else if (fault == Fault::Pipe) {
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0644), 0);
#endif
    } else {
        QVERIFY(writeFile(target, old));
        if (!report.isEmpty())
            QVERIFY(writeFile(report, "old report\r\n"));
    }

    QString reason;
#ifdef Q_OS_UNIX
    if (fault == Fault::FullDisk) {
        if (fileSystem.mounted()) {
            fileSystem.fill();
            reason = qt_error_string(ENOSPC);
        } else {
            noGrowth = std::make_unique<NoFileGrows>();
            reason = qt_error_string(EFBIG);
        }
    } else if (fault == Fault::ReadOnly) {
        if (!fileSystem.makeReadOnly()) {
            if (geteuid() == 0)
                QSKIP("no read-only medium: cannot mount here, and permissions do not bind root");
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        }
    }
#endif
    if (fault == Fault::Folder)
        reason = QStringLiteral("это папка");
    else if (fault == Fault::Pipe)
        reason = QStringLiteral("не обычный файл");
    const QStringList before = entries(folder);

    ScriptedPrompts prompts{ScriptedPrompts::GoOn};
    bool logSaved = false;
    switch (writer) {
    case Writer::SaveAll:
        prompts.files = {target};
        SaveAllAction(tableOf(100, 40), prompts, FifthOfMarch, true, logSaved);
        QVERIFY(!logSaved);
        break;
    case Writer::Selection:
        prompts.files = {target};
        SaveSelectionAction(tableOf(100, 40), prompts, FifthOfMarch, true);
        break;
    case Writer::Archive:
        // The archive is the chosen file itself where it can be read, else the log beside it.
        prompts.files = {fault == Fault::Folder || fault == Fault::Pipe ? chosen : target};
        QCOMPARE(SaveSyncAction(tableOf(1, 40), prompts, [] { return ArchiveSettings{}; }, {}),
                 QString());
        break;
    case Writer::Settings:
        try {
            SaveSettingsFile(target, LineList::fromBytes(old), ArchiveSettings{7, 0});
        } catch (const ActionError &e) {
            prompts.errors << e.message();
        }
        break;
    }
#ifdef Q_OS_UNIX
    noGrowth.reset();
#endif
    if (fault == Fault::ReadOnly && !fileSystem.mounted())
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.messages.join(u'\n')));
    QCOMPARE(prompts.errors.size(), 1);
    const QString error = prompts.errors.first();
    QVERIFY2(error.contains(native(target)), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    // What was there stays, and no half-written file is left beside it.
    QCOMPARE(entries(folder), before);
    if (fault == Fault::Folder) {
        QVERIFY(QFileInfo(target).isDir());
        QVERIFY(entries(target).isEmpty());
    } else if (fault == Fault::Pipe) {
#ifdef Q_OS_UNIX
        QVERIFY(isFifo(target));
#endif
    } else {
        QCOMPARE(readFile(target), old);
        if (!report.isEmpty())
            QCOMPARE(readFile(report), QByteArray("old report\r\n"));
    }
}

void TestFileFaults::fileGoneAfterChoosing()
{
    const QString log = m_dir->filePath(QStringLiteral("gone.mes"));

    // Open: the file was there in the dialog and is gone when it is read.
    EventTable events = tableOf(0, 5);
    EventTable report = tableOf(0, 2);
    ScriptedPrompts prompts{ScriptedPrompts::GoOn};
    prompts.files = {log};
    const auto comeAndGo = [&log] {
        QVERIFY(writeFile(log, logOf(0, 3)));
        QVERIFY(QFile::remove(log));
    };
    prompts.during(QStringLiteral("file: "), comeAndGo);
    const OpenOutcome opened = OpenAction(prompts, events, report);
    QCOMPARE(opened.result, OpenOutcome::Missing);
    QCOMPARE(opened.status, QStringLiteral("Файла не существует."));
    QVERIFY(prompts.messages.isEmpty() && prompts.errors.isEmpty());
    QCOMPARE(events.rowCount(), 6); // the tables are not touched
    QCOMPARE(events.eventLine(5), tableOf(0, 5).eventLine(5));
    QCOMPARE(report.rowCount(), 3);

    // Save with synchronisation: the action ends without a word and writes nothing.
    prompts.during(QStringLiteral("file: "), comeAndGo);
    const QString status =
        SaveSyncAction(tableOf(1, 5), prompts, [] { return ArchiveSettings{}; }, {});
    QCOMPARE(status, QString());
    QVERIFY(prompts.messages.isEmpty() && prompts.errors.isEmpty());
    QCOMPARE(entries(m_dir->path()), QStringList());
}

void TestFileFaults::pipeChosenForReading()
{
#ifndef Q_OS_UNIX
    QSKIP("named pipes do not live among the files on Windows");
#else
    // Opening a pipe waits for a writer that never comes: each reader refuses it at once.
    const QString pipe = m_dir->filePath(QStringLiteral("pipe.mes"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);

    EventTable events = tableOf(0, 5);
    EventTable report;
    ScriptedPrompts prompts{ScriptedPrompts::GoOn};
    prompts.files = {pipe};
    QCOMPARE(OpenAction(prompts, events, report).result, OpenOutcome::Failed);
    QCOMPARE(prompts.errors.size(), 1);
    QVERIFY2(prompts.errors.first().contains(native(pipe)), qPrintable(prompts.errors.first()));
    QVERIFY2(prompts.errors.first().contains(QStringLiteral("не обычный файл")),
             qPrintable(prompts.errors.first()));
    QCOMPARE(events.rowCount(), 2); // emptied, as for any file that cannot be read

    const SettingsLoad settings = LoadSettingsFile(pipe);
    QVERIFY2(settings.problem.contains(QStringLiteral("не обычный файл")),
             qPrintable(settings.problem));
    QCOMPARE(settings.settings.archiveDays, 366);

    // A pipe chosen to synchronise with is no file: the action ends as for a missing one.
    prompts.errors.clear();
    QCOMPARE(SaveSyncAction(tableOf(1, 5), prompts, [] { return ArchiveSettings{}; }, {}),
             QString());
    QVERIFY(prompts.messages.isEmpty() && prompts.errors.isEmpty());
    QVERIFY(isFifo(pipe));
#endif
}

void TestFileFaults::hugeFileThatIsNoLog_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("head");    // the file's first bytes
    QTest::addColumn<QByteArray>("pattern"); // repeated through the rest; empty: random bytes
    QTest::addColumn<QString>("says");
    const QByteArray none;
    const QByteArray letter = QStringLiteral("я").toUtf8(); // taken for a UTF-8 log
    // Random bytes hold a NUL before the first line end, which ends the text there.
    QTest::newRow("open, random bytes")
        << QStringLiteral("show") << none << QByteArray() << QStringLiteral("только одна строка");
    QTest::newRow("open, no line end")
        << QStringLiteral("show") << none << QByteArray("7") << QStringLiteral("длиннее 4 МБ");
    QTest::newRow("open, UTF-8 without line end")
        << QStringLiteral("show") << none << letter << QStringLiteral("длиннее 4 МБ");
    QTest::newRow("archive, random bytes")
        << QStringLiteral("sync") << none << QByteArray() << QStringLiteral("меньше двух строк");
    QTest::newRow("archive, no line end")
        << QStringLiteral("sync") << none << QByteArray("7") << QStringLiteral("длиннее 4 МБ");
    // Lines of a byte or two: refused as read, before an index of them outgrows the file.
    QTest::newRow("archive, blank lines") << QStringLiteral("sync") << none << QByteArray("\n")
                                          << QStringLiteral("короче 9 символов");
    QTest::newRow("archive, tiny lines after a good start")
        << QStringLiteral("sync") << "99999999\r\n" + eventAt(0) + "\r\n"
        << QByteArray("x\n") << QStringLiteral("короче 8 символов");
}

void TestFileFaults::hugeFileThatIsNoLog()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, pattern);
    QFETCH(QString, says);

    const QString table = m_dir->filePath(QStringLiteral("table.mes"));
    QVERIFY(writeFile(table, logOf(0, 20)));
    // The tool's own footprint, to measure the huge file's against.
    const ChildRun small = runCli({QStringLiteral("show"), table}, m_dir->path());
    QCOMPARE(small.exitCode, 0);

    const QString huge = m_dir->filePath(QStringLiteral("huge.mes"));
    QRandomGenerator generator(470);
    bool first = true;
    QVERIFY(writeHuge(huge, [&](QByteArray &block) {
        if (pattern.isEmpty()) {
            generator.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        } else {
            for (qsizetype i = 0; i < block.size(); ++i)
                block[i] = pattern.at(i % pattern.size());
        }
        if (first)
            block.replace(0, head.size(), head);
        first = false;
    }));
    const QStringList args = command == QStringLiteral("show")
                                 ? QStringList{command, huge}
                                 : QStringList{command, table, huge, QStringLiteral("--yes")};
    const ChildRun run = runCli(args, m_dir->path());
    QFile::remove(huge);

    QVERIFY(!run.hung);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains(says), qPrintable(run.errors));
    QVERIFY2(run.errors.contains(native(huge)), qPrintable(run.errors));
    QVERIFY(!QFile::exists(m_dir->filePath(QLatin1String(ArchiveFileName))));
    // Far less than the file: it is never held in memory whole.
    if (run.peakKb < 0)
        return;
    QVERIFY2(run.peakKb - small.peakKb < 48 * 1024,
             qPrintable(QStringLiteral("%1 KB against %2 KB").arg(run.peakKb).arg(small.peakKb)));
}

void TestFileFaults::fileHeldOpenByAnotherProgram_data()
{
    QTest::addColumn<int>("heldMs"); // -1: for the whole write
    QTest::newRow("let go after a moment") << 300;
    QTest::newRow("held throughout") << -1;
}

// A virus scanner, an indexer or another synchronisation may have the old file open when the
// new one is moved over it; Windows refuses to replace an open file.
void TestFileFaults::fileHeldOpenByAnotherProgram()
{
    QFETCH(int, heldMs);
    const QString target = m_dir->filePath(QStringLiteral("Archive_Sobytex-LK.txt"));
    QVERIFY(writeFile(target, "old text"));
    QFile holder(target);
    QVERIFY(holder.open(QIODevice::ReadOnly));
    std::thread release;
    if (heldMs >= 0) {
        release = std::thread([&holder, heldMs] {
            QThread::msleep(static_cast<unsigned long>(heldMs));
            holder.close();
        });
    }
    QString error;
    try {
        WriteBytes(target, "new text");
    } catch (const ActionError &e) {
        error = e.message();
    }
    if (release.joinable())
        release.join();
    holder.close();
#ifdef Q_OS_WIN
    const bool replaced = heldMs >= 0;
#else
    const bool replaced = true; // the holder keeps the old text under no name
#endif
    if (replaced) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(readFile(target), QByteArray("new text"));
    } else {
        QVERIFY2(
            error.startsWith(QStringLiteral("Не удается записать файл «%1»: ")
                                 .arg(QDir::toNativeSeparators(target))) &&
                error.endsWith(QStringLiteral("Прежний файл, если он был, остался без изменений.")),
            qPrintable(error));
        QCOMPARE(readFile(target), QByteArray("old text"));
    }
    QCOMPARE(entries(m_dir->path()), QStringList{QStringLiteral("Archive_Sobytex-LK.txt")});
}

void TestFileFaults::readOnlyFileKeepsItsText()
{
    const QString target = m_dir->filePath(QStringLiteral("report.txt"));
    QVERIFY(writeFile(target, "old text"));
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadUser));
    if (QFileInfo(target).isWritable())
        QSKIP("file permissions do not bind the superuser");
    QString error;
    try {
        CheckCanWrite(target);
    } catch (const ActionError &e) {
        error = e.message();
    }
    QVERIFY2(
        error.startsWith(
            QStringLiteral("Не удается создать файл «%1»: ").arg(QDir::toNativeSeparators(target))),
        qPrintable(error));
    QCOMPARE(readFile(target), QByteArray("old text"));
    QCOMPARE(entries(m_dir->path()), QStringList{QStringLiteral("report.txt")});
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
}

QTEST_GUILESS_MAIN(TestFileFaults)
#include "tst_filefaults.moc"

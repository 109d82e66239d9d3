// Benchmarks of the core over a million-event log: each figure is the median of several runs,
// printed as "name: value (target)". It reports; it never fails on a missed target.
#include "BenchData.h"

#include "archive/SaveSync.h"
#include "common/ActionError.h"
#include "common/EventTable.h"
#include "common/UiLanguage.h"
#include "common/UserPrompts.h"
#include "decode/DecodeRawLog.h"
#include "files/LogFile.h"
#include "filter/CellSearch.h"
#include "filter/FilterEngine.h"
#include "link/LagProxy.h"
#include "link/ReceptionThread.h"
#include "link/Ser2net.h"
#include "sim/DemoLog.h"
#include "stats/EventStats.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program; runProcess passes it on so that the child gets the
// same environment.
extern char **environ;

namespace {

constexpr int MillionEvents = 1000000;

// Flushed after each figure, so that with stdout piped or redirected the figures already measured
// are out before a long step starts or a later one throws.
void print(const QString &line)
{
    std::puts(line.toUtf8().constData());
    std::fflush(stdout);
}

// Taken by value because sorting reorders it. With an even count it gives the upper of the two
// middle values: 1, 2, 3, 4 gives 3. An empty list gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Milliseconds of one call, median over reps.
double timeIt(int reps, const std::function<void()> &work,
              const std::function<void()> &prepare = {})
{
    std::vector<double> ms;
    for (int i = 0; i < reps; ++i) {
        // Runs before the clock starts, so restoring files for the next run is not counted in the
        // figure.
        if (prepare)
            prepare();
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    return median(ms);
}

// One run of a whole program, as a user starts it: wall time and the CPU time it used.
struct ProcessRun {
    // Stays -1 unless the program ended by itself; one killed by a signal has no exit code and so
    // counts as failed.
    int exitCode = -1;
    double wallMs = 0;
    double cpuMs = 0;
};

// User and system time together. A timeval holds whole seconds and microseconds: 1 s and 250000 us
// make 1250 ms.
double cpuMsOf(const rusage &usage)
{
    const auto ms = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Spawned and reaped by hand: wait4 gives the child's own CPU time, which QProcess does not.
// Its output goes to logPath, for a look when it fails.
ProcessRun runProcess(const QString &program, const QStringList &args, const QString &logPath)
{
    // Owns the strings that argv points into, so it has to stay alive and unchanged until the
    // program is spawned.
    std::vector<QByteArray> bytes{QFile::encodeName(program)};
    for (const QString &a : args)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    const QByteArray log = QFile::encodeName(logPath);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads end of file at once instead of waiting for input from the terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // The actions run in the order they were added: descriptor 1 is already the log file here, so
    // stderr joins stdout in it. Put before the open, this would send stderr to the benchmark's
    // own stdout.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    ProcessRun run;
    QElapsedTimer t;
    // Started before the spawn, so the wall time includes loading and starting the program.
    t.start();
    pid_t pid = 0;
    // argv[0] has to be a path, as PATH is not searched. The error number is the return value, not
    // errno, and so it goes straight to qt_error_string.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw ActionError(
            QStringLiteral("cannot start %1: %2").arg(program, qt_error_string(spawned)));
    int status = 0;
    rusage usage{};
    // A signal to the benchmark can interrupt the wait with EINTR while the child still runs, so
    // it is simply repeated. The call also reaps the child and fills usage with its CPU time.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.wallMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
    run.cpuMs = cpuMsOf(usage);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Median wall time of a program's runs; a failed run stops the benchmark.
double timeProcess(int reps, const QString &program, const QStringList &args,
                   const QString &logPath, const std::function<void()> &prepare = {})
{
    std::vector<double> ms;
    for (int i = 0; i < reps; ++i) {
        if (prepare)
            prepare();
        const ProcessRun run = runProcess(program, args, logPath);
        // Thrown at the first failure, before the time is stored: a program that gives up early
        // would otherwise lower the median and look fast.
        if (run.exitCode != 0)
            throw ActionError(QStringLiteral("%1 %2 failed (exit %3), see %4")
                                  .arg(program, args.join(u' '))
                                  .arg(run.exitCode)
                                  .arg(logPath));
        ms.push_back(run.wallMs);
    }
    return median(ms);
}

// The command-line program is expected in the same directory as the benchmark's own executable.
QString cliPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/sobytex-lk-cli");
}

// Peak resident memory of this process so far, in KiB.
QString ensureMillionLog(const QString &dataDir)
{
    QDir().mkpath(dataDir);
    const QString path = dataDir + QStringLiteral("/million-v2.mes");
    // A file from an earlier run is used as it stands, which saves the generation and keeps
    // figures comparable between runs. After a change to MakeBenchLog it must be deleted, or the
    // name changed, for the new log to be used.
    if (!QFileInfo::exists(path)) {
        std::fprintf(stderr, "bench: generating %s\n", qPrintable(path));
        // The fixed start and the fixed seed give the same log whenever it is generated. At about
        // 30 s an event it ends in December of the same year.
        const QDateTime first(QDate(2021, 1, 1), QTime(8, 0));
        WriteLineList(path, MakeBenchLog(MillionEvents, first, 1));
    }
    return path;
}

// The yardstick for the other figures: converting the same file on the same machine. Dividing by
// it makes results from faster and slower machines comparable. The time includes starting the
// iconv process, and its output is discarded so that no disk writing is counted.
double iconvMs(const QString &path, int reps)
{
    return timeIt(reps, [&] {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("CP1251"),
                                          QStringLiteral("-t"), QStringLiteral("UTF-8"), path});
        p.waitForFinished(-1);
    });
}

// Answers yes and picks the prepared file, as a user synchronising would.
class BenchPrompts : public UserPrompts {
public:
    explicit BenchPrompts(QString file) : m_file(std::move(file)) {}
    void message(const QString &text) override
    {
        // Goes to stderr, so that stdout carries the figures alone.
        std::fprintf(stderr, "bench: %s\n", qPrintable(text));
    }
    void error(const QString &text) override { message(text); }
    bool question(const QString &) override { return true; }
    // Both dialogs answer with the same path, so it does not matter which of them the action
    // opens.
    std::optional<QString> saveFile(const FileDialogSpec &) override { return m_file; }
    std::optional<QString> openFile(const FileDialogSpec &) override { return m_file; }

private:
    QString m_file;
};

// The limits match those that figures() gives to the command-line filter: objects from 500, rpd
// from 40, zone 3, codes 2 to 5. Change both together, or the in-process and whole-process figures
// stop describing the same work.
FilterCriteria everyGroup()
{
    FilterCriteria c;
    c.bySystem = c.pult = c.rpu = c.rpu1 = c.rpu2 = c.rpu3 = c.rpu4 = true;
    c.byObject = c.object = c.rpd = c.zone = c.objOut = c.objIn = c.extModule = true;
    c.object1 = 500;
    c.rpd1 = 40;
    c.zone1 = 3;
    c.byDate = true;
    c.dateFrom = 0, c.monthFrom = 5, c.yearFrom = YearItem(2022);
    c.dateTo = 30, c.monthTo = 5, c.yearTo = YearItem(2022);
    c.byEvent = c.onLine = c.offLine = c.alarm = c.fire = c.disrepairPower = c.recoverPower = true;
    c.damage = c.recoverDamage = c.rcBlock = c.recoverRC = c.noConnect = c.recoverConnect = true;
    c.byConfirm = true;
    c.codeFrom = 2;
    c.codeTo = 5;
    return c;
}

// A 1400-event table whose first 1000 events are the archive's last ones.
EventTable overlappingTable(const LineList &archive)
{
    EventTable t;
    // Row 0 is not an event, so events start at row 1; this is why event counts elsewhere are
    // rowCount() - 1.
    t.setRowCount(1);
    const int n = archive.count() - 1;
    for (int i = n - 999; i <= n; ++i)
        t.appendEventLine(archive.line(i));
    // The first 17 characters are the date, a star and the time, as MakeBenchLog writes them. Qt
    // reads a two-digit year as 19yy, but only the two digits are written again, so the new lines
    // still continue the archive.
    const QDateTime last =
        QDateTime::fromString(QString::fromLatin1(archive.line(n).first(17).toByteArray()),
                              QStringLiteral("dd.MM.yy*HH:mm:ss"));
    // Starting a minute after the last archived event, and adding at least a second for each,
    // keeps these 400 later than everything in the archive. Only the 1000 copied events overlap.
    const LineList newer = MakeBenchLog(400, last.addSecs(60), 7);
    // Starts at 1 to pass over the count line.
    for (int i = 1; i < newer.count(); ++i)
        t.appendEventLine(newer.line(i));
    t.setNumbering(QString());
    return t;
}

// Runs in a child process started by figures(), which reads the printed KiB from its stdout. Peak
// memory never goes down within a process, so only a fresh one shows what opening the file alone
// takes. The exit code is 1 when no events were loaded.
int hold(const QString &path)
{
    EventTable events;
    EventTable report;
    OpenLogFile(path, events, report);
    std::printf("%ld\n", PeakKiB());
    return events.rowCount() > 1 ? 0 : 1;
}

// Measures in a fixed order, since later steps use earlier results: the iconv time divides most
// figures, the table left by the open step is the one saved, filtered, counted and searched, and
// the synchronisation table and archive copy also serve the command-line runs.
int figures(const QString &dataDir, int reps)
{
    const QString million = ensureMillionLog(dataDir);
    // A megabyte is 1 << 20 bytes here, the same unit as the peak below, which is KiB divided by
    // 1024.
    const double fileMB = static_cast<double>(QFileInfo(million).size()) / (1 << 20);
    print(QStringLiteral("file: %1 events, %2 MB").arg(MillionEvents).arg(fileMB, 0, 'f', 1));

    const double iconv = iconvMs(million, reps);
    print(QStringLiteral("iconv_1M: %1 ms (baseline I)").arg(iconv, 0, 'f', 1));

    const QByteArray ring = DemoLog::make(DemoLog::DefaultSeed, 1400);
    // One decoding is short, so it is repeated ten times as often as the others to steady the
    // median. Each run decodes into a new table.
    const double decode = timeIt(reps * 10, [&] {
        EventTable t;
        DecodeRawLog(t, ring);
    });
    print(QStringLiteral("decode_1400: %1 ms (no target)").arg(decode, 0, 'f', 2));

    EventTable events;
    EventTable report;
    const double open = timeIt(reps, [&] {
        // Replacing the table is inside the clock, so from the second run on the time also covers
        // letting go of the previous million rows. The last run's table stays for the steps below.
        events = EventTable();
        OpenLogFile(million, events, report);
    });
    print(QStringLiteral("open_1M: %1 ms = %2 x I (at most 3 x I)")
              .arg(open, 0, 'f', 1)
              .arg(open / iconv, 0, 'f', 2));

    // This process has already done other work and its own peak would include it, so the same
    // executable is started again in its hold mode.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("hold"), million});
    child.waitForFinished(-1);
    const double peakMB = child.readAllStandardOutput().trimmed().toDouble() / 1024.0;
    print(QStringLiteral("open_1M_peak: %1 MB = %2 x file (at most 3 x file)")
              .arg(peakMB, 0, 'f', 1)
              .arg(peakMB / fileMB, 0, 'f', 2));

    // Deleted with everything in it when the function ends, unlike dataDir, which keeps its files
    // for the next run.
    QTemporaryDir out;
    const QString saved = out.filePath(QStringLiteral("saved.mes"));
    const double save =
        timeIt(reps, [&] { SaveTableWithReport(events, saved, true, ReportVariant::SaveAll); });
    print(QStringLiteral("save_1M: %1 ms = %2 x I (at most 3 x I)")
              .arg(save, 0, 'f', 1)
              .arg(save / iconv, 0, 'f', 2));

    FilterCriteria criteria = everyGroup();
    EventTable selection;
    const double filter = timeIt(reps, [&] { RunFilter(criteria, events, selection); });
    print(QStringLiteral("filter_1M_every_group: %1 ms = %2 x I, %3 rows found (at most 1 x I)")
              .arg(filter, 0, 'f', 1)
              .arg(filter / iconv, 0, 'f', 2)
              .arg(FoundCount(selection)));

    EventStats stats;
    const double statistics = timeIt(reps, [&] { stats = ComputeStats(events); });
    print(QStringLiteral("stats_1M: %1 ms = %2 x I, %3 events over %4 days (well under 1000 ms)")
              .arg(statistics, 0, 'f', 1)
              .arg(statistics / iconv, 0, 'f', 2)
              .arg(stats.events)
              .arg(stats.days.size()));
    // Find: the snapshot the find bar takes, then every cell searched, a rare text and one
    // found in most rows.
    const double snapshot = timeIt(reps, [&] { EventTable copy(events); });
    print(QStringLiteral("find_1M_snapshot: %1 ms (no target)").arg(snapshot, 0, 'f', 1));
    for (const QString &query : {QStringLiteral("ПОЖАР"), QStringLiteral("объект")}) {
        // Built outside the clock, so only the search itself is timed; found keeps the last run's
        // count for the printed line.
        const CellSearch search(query);
        size_t found = 0;
        const double find = timeIt(reps, [&] { found = search.run(events).size(); });
        print(QStringLiteral("find_1M \"%1\": %2 ms = %3 x I, %4 cells found (no target: "
                             "off the window's thread)")
                  .arg(query)
                  .arg(find, 0, 'f', 1)
                  .arg(find / iconv, 0, 'f', 2)
                  .arg(found));
    }

    // The same in the English interface, where the cells are searched as they are shown.
    UseUiLanguage(UiLanguage::English);
    // Each search is built after the language switch above, with words as the English interface
    // shows them.
    for (const QString &query : {QStringLiteral("FIRE"), QStringLiteral("object")}) {
        const CellSearch search(query);
        size_t found = 0;
        const double find = timeIt(reps, [&] { found = search.run(events).size(); });
        print(QStringLiteral("find_1M_english \"%1\": %2 ms = %3 x I, %4 cells found (no target: "
                             "off the window's thread)")
                  .arg(query)
                  .arg(find, 0, 'f', 1)
                  .arg(find / iconv, 0, 'f', 2)
                  .arg(found));
    }
    // Switched back so that the synchronisation below is not measured in English.
    UseUiLanguage(UiLanguage::Russian);

    // Built once, outside the clock, and const, so each repetition synchronises the same 1400
    // events.
    const EventTable table = overlappingTable(ReadLineList(million));
    const QString chosen = out.filePath(QStringLiteral("archive-copy.mes"));
    const double sync = timeIt(
        reps,
        [&] {
            BenchPrompts prompts(chosen);
            const QString status = SaveSyncAction(
                table, prompts,
                [] {
                    // The 366 is the same value that the command-line run below passes as --days,
                    // so both figures describe one job.
                    return ArchiveSettings{366, 1};
                },
                [] {});
            // An empty status is taken as nothing done; without this check such a run would be
            // reported as a very fast one.
            if (status.isEmpty())
                throw ActionError(QStringLiteral("synchronisation wrote nothing"));
        },
        [&] {
            // QFile::copy does not overwrite an existing file, so the previous copy has to go
            // first. The fresh copy gives each run the same million events to start from.
            QFile::remove(chosen);
            QFile::copy(million, chosen);
            // A new archive each time: beside an earlier one the synchronisation would also
            // weigh what replacing it loses and keep a copy of it.
            QFile::remove(out.filePath(QStringLiteral("Archive_Sobytex-LK.mes")));
        });
    print(QStringLiteral("sync_1400_with_1M: %1 ms = %2 x I (at most 4 x I)")
              .arg(sync, 0, 'f', 1)
              .arg(sync / iconv, 0, 'f', 2));

    // The same actions as whole sobytex-lk-cli processes: start-up, open and writing included.
    const QString tableFile = dataDir + QStringLiteral("/table-1400.mes");
    // Kept in dataDir between runs, like the million-event log its first 1000 events come from. If
    // that log is generated anew with other contents, this file must be deleted too, or the two no
    // longer overlap.
    if (!QFileInfo::exists(tableFile))
        SaveTableWithReport(table, tableFile, false, ReportVariant::SaveAll);
    const QString log = out.filePath(QStringLiteral("cli.log"));
    const double cliSync =
        timeProcess(reps, cliPath(),
                    {QStringLiteral("sync"), tableFile, chosen, QStringLiteral("--days"),
                     QStringLiteral("366"), QStringLiteral("--report"), QStringLiteral("txt")},
                    log, [&] {
                        // The same reset as for the in-process figure, as this run also changes
                        // the files it works on.
                        QFile::remove(chosen);
                        QFile::copy(million, chosen);
                        QFile::remove(out.filePath(QStringLiteral("Archive_Sobytex-LK.mes")));
                    });
    print(QStringLiteral("cli_sync_1400_with_1M: %1 ms = %2 x I (at most 4 x I)")
              .arg(cliSync, 0, 'f', 1)
              .arg(cliSync / iconv, 0, 'f', 2));

    // Nothing has to be restored between these runs: the million-event log is only the input, and
    // the selection goes to the temporary directory.
    const double cliFilter =
        timeProcess(reps, cliPath(),
                    {QStringLiteral("filter"),
                     million,
                     QStringLiteral("--out"),
                     out.filePath(QStringLiteral("selection.mes")),
                     QStringLiteral("--report"),
                     QStringLiteral("txt"),
                     QStringLiteral("--pult"),
                     QStringLiteral("--rpu"),
                     QStringLiteral("1,2,3,4"),
                     QStringLiteral("--object"),
                     QStringLiteral("500-999"),
                     QStringLiteral("--rpd"),
                     QStringLiteral("40-96"),
                     QStringLiteral("--zone"),
                     QStringLiteral("3"),
                     QStringLiteral("--obj-out"),
                     QStringLiteral("--obj-in"),
                     QStringLiteral("--ext-module"),
                     QStringLiteral("--period"),
                     QStringLiteral("01.06.2022-30.06.2022"),
                     QStringLiteral("--type"),
                     QStringLiteral("online,offline,alarm,fire,power-fault,power-restore,tamper,"
                                    "tamper-restore,rc-block,rc-restore,no-link,link-restore"),
                     QStringLiteral("--code"),
                     QStringLiteral("2-5")},
                    log);
    print(QStringLiteral("cli_filter_1M_every_group: %1 ms = %2 x I (open, filter and save the "
                         "selection it finds; at most 3 + 1 + 3 x I)")
              .arg(cliFilter, 0, 'f', 1)
              .arg(cliFilter / iconv, 0, 'f', 2));

    const double cliReport =
        timeProcess(reps, cliPath(),
                    {QStringLiteral("report"), million, QStringLiteral("--out"),
                     out.filePath(QStringLiteral("report.txt"))},
                    log);
    print(QStringLiteral("cli_report_1M: %1 ms = %2 x I (open and write the report; at most 3 + 3 "
                         "x I)")
              .arg(cliReport, 0, 'f', 1)
              .arg(cliReport / iconv, 0, 'f', 2));
    return 0;
}

// A full 1400-event download from the simulated panel over a pseudo-terminal, paced at 4800 baud
// with echo: sobytex-lk-cli simulate on one side, sobytex-lk-cli download on the other, as a user
// would run them. Through a serial port (QSerialPort), then through Debian's ser2net in front of
// the same pseudo-terminal in raw TCP and RFC 2217 mode, and through a loopback proxy adding
// 300 ms round trips in front of ser2net.
enum class Via { Serial, Ser2netRaw, Ser2netRfc2217, Proxy300 };

// The download's wall time; its CPU share of it in *cpuShare.
double downloadOnce(Via via, int events, int baud, const QTemporaryDir &dir,
                    double *cpuShare = nullptr)
{
    // The simulator is told to offer its pseudo-terminal under this name; the download or ser2net
    // then opens it as a serial port.
    const QString link = dir.filePath(QStringLiteral("panel"));
    const QString saved = dir.filePath(QStringLiteral("download.mes"));
    // Without this, a file left by the previous repetition could be counted as this run's result.
    QFile::remove(saved);
    QProcess simulator;
    simulator.start(cliPath(),
                    {QStringLiteral("simulate"), QStringLiteral("--link"), link,
                     QStringLiteral("--events"), QString::number(events), QStringLiteral("--pace"),
                     QStringLiteral("--speed"), QString::number(baud)});
    // Output may arrive in pieces, so it waits until a whole line is there. It gives up when 10 s
    // pass without new output or the simulator ends, and the READY check then fails.
    while (!simulator.canReadLine() && simulator.waitForReadyRead(10000)) {
    }
    if (!simulator.readLine().startsWith("READY"))
        throw ActionError(QStringLiteral("the simulator did not start: %1")
                              .arg(QString::fromLocal8Bit(simulator.readAllStandardError())));
    // Declared after the simulator and in this order because destruction runs backwards: the proxy
    // goes first, then ser2net, then the simulator whose pseudo-terminal they lead to. This holds
    // when an exception leaves the function too.
    std::unique_ptr<Ser2net> server;
    std::unique_ptr<LagProxy> proxy;
    QString port = link;
    if (via != Via::Serial) {
        server = std::make_unique<Ser2net>(dir.filePath(QStringLiteral("ser2net.yaml")), link,
                                           via == Via::Ser2netRfc2217);
        if (!server->listening())
            throw ActionError(QStringLiteral("ser2net did not start"));
        quint16 tcp = server->port();
        // The proxy takes over the port number, so the path becomes download, proxy, ser2net,
        // pseudo-terminal. Its address below is a plain tcp one, because ser2net runs in raw mode
        // for this case.
        if (via == Via::Proxy300) {
            proxy = std::make_unique<LagProxy>(LagProxy::Options{tcp, 300, 0, -1});
            tcp = proxy->port();
        }
        port = (via == Via::Ser2netRfc2217 ? QStringLiteral("rfc2217://127.0.0.1:%1")
                                           : QStringLiteral("tcp://127.0.0.1:%1"))
                   .arg(tcp);
    }
    // Only the download program is timed; the simulator, ser2net and the proxy are already up.
    const ProcessRun run =
        runProcess(cliPath(),
                   {QStringLiteral("download"), QStringLiteral("--port"), port,
                    QStringLiteral("--speed"), QString::number(baud), QStringLiteral("--out"),
                    saved, QStringLiteral("--report"), QStringLiteral("none")},
                   dir.filePath(QStringLiteral("download.log")));
    simulator.waitForFinished(10000);
    // The count line is not an event. An exit code of 0 is not enough: a download with missing or
    // extra events is refused as well, since its time would mean nothing.
    const int received = ReadLineList(saved).count() - 1;
    if (run.exitCode != 0 || received != events)
        throw ActionError(QStringLiteral("the download via %1 failed (exit %2, %3 events)")
                              .arg(port)
                              .arg(run.exitCode)
                              .arg(received));
    std::fprintf(stderr, "bench: download via %s: %.0f ms, CPU %.0f ms\n",
                 port.toUtf8().constData(), run.wallMs, run.cpuMs);
    // In percent: 600 ms of CPU time in a 30000 ms download is 2 %.
    if (cpuShare)
        *cpuShare = 100.0 * run.cpuMs / run.wallMs;
    return run.wallMs;
}

int download(int reps)
{
    constexpr int Events = 1400;
    constexpr int Baud = 4800;
    const int frames = Frame::countFor(Events);
    // Frames from the panel; acknowledgements from the program, and the panel's echo of them.
    const qint64 wireBytes = qint64(frames) * Frame::Size + 2 * qint64(frames) * Frame::AckSize;
    // Ten bits a byte, so 4800 baud carries 480 bytes a second and 4800 bytes take 10000 ms. Both
    // directions are added up, as if they never overlapped.
    const double wireMs = static_cast<double>(wireBytes) * 10.0 * 1000.0 / Baud;

    QTemporaryDir dir;
    std::vector<double> ratios;
    std::vector<double> cpuShares;
    for (int i = 0; i < reps; ++i) {
        double cpuShare = 0;
        // Dividing by the wire time leaves only what the program adds: 1.02 means 2 % longer than
        // the line itself needs.
        ratios.push_back(downloadOnce(Via::Serial, Events, Baud, dir, &cpuShare) / wireMs);
        cpuShares.push_back(cpuShare);
    }
    print(QStringLiteral("download_1400_at_4800: %1 x wire time of %2 bytes both ways (%3 ms) "
                         "(at most 1.02 x)")
              .arg(median(ratios), 0, 'f', 3)
              .arg(wireBytes)
              .arg(wireMs, 0, 'f', 0));
    print(QStringLiteral("download_cpu: %1 % of wall time, whole download process (at most 2 %)")
              .arg(median(cpuShares), 0, 'f', 2));
    // Not an error: the serial figures above are complete without ser2net, so the exit code stays
    // 0.
    if (!Ser2net::available()) {
        print(QStringLiteral("download_network: skipped, ser2net is not installed"));
        return 0;
    }
    for (const auto &[via, name] : {std::pair{Via::Ser2netRaw, "ser2net_tcp"},
                                    std::pair{Via::Ser2netRfc2217, "ser2net_rfc2217"}}) {
        std::vector<double> through;
        for (int i = 0; i < reps; ++i)
            through.push_back(downloadOnce(via, Events, Baud, dir) / wireMs);
        print(QStringLiteral("download_1400_at_4800_%1: %2 x wire time (at most 1.03 x)")
                  .arg(QString::fromLatin1(name))
                  .arg(median(through), 0, 'f', 3));
    }
    // The bound: the wire time, one round trip for each frame, and 5 % more.
    const double boundMs = (wireMs + frames * 300.0) * 1.05;
    // Kept in milliseconds, not as ratios: the delay grows with the number of frames, so the limit
    // is a sum. Ten frames would add 3000 ms to the wire time before the 5 %.
    std::vector<double> lagged;
    for (int i = 0; i < reps; ++i)
        lagged.push_back(downloadOnce(Via::Proxy300, Events, Baud, dir));
    print(QStringLiteral("download_1400_at_4800_rtt300: %1 ms; wire time + %2 round trips = %3 "
                         "ms (at most %4 ms, + 5 %)")
              .arg(median(lagged), 0, 'f', 0)
              .arg(frames)
              .arg(wireMs + frames * 300.0, 0, 'f', 0)
              .arg(boundMs, 0, 'f', 0));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to exist before the modes run, as they ask it for the paths of the executables.
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    try {
        // Meant for the child process of figures(), so the usage text leaves it out. A missing
        // argument reads as an empty string, so a call without a mode falls through to the usage
        // text and exit code 2.
        if (args.value(0) == QStringLiteral("hold"))
            return hold(args.value(1));
        if (args.value(0) == QStringLiteral("figures"))
            return figures(args.value(1, QStringLiteral("bench-data")),
                           args.value(2, QStringLiteral("5")).toInt());
        // One repetition by default, because the simulated line is paced and each download takes
        // as long as a real one.
        if (args.value(0) == QStringLiteral("download"))
            return download(args.value(1, QStringLiteral("1")).toInt());
    } catch (const ActionError &e) {
        std::fprintf(stderr, "bench: %s\n", e.message().toUtf8().constData());
        return 1;
    }
    std::fputs("usage: sobytex-bench figures [DATA_DIR] [REPS] | download [REPS] | hold FILE.mes\n",
               stderr);
    return 2;
}

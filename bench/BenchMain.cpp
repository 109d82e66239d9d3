// Benchmarks of the core over a million-event log: each figure is the median of several runs,
// printed as "name: value (target)". It reports; it never fails on a missed target.
#include "BenchData.h"

#include "common/ActionError.h"
#include "common/EventTable.h"
#include "decode/DecodeRawLog.h"
#include "files/LogFile.h"
#include "sim/DemoLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int MillionEvents = 1000000;

void print(const QString &line)
{
    std::puts(line.toUtf8().constData());
    std::fflush(stdout);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Milliseconds of one call, median over reps.
double timeIt(int reps, const std::function<void()> &work)
{
    std::vector<double> ms;
    for (int i = 0; i < reps; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    return median(ms);
}

// Peak resident memory of this process so far, in KiB.
long peakKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

QString ensureMillionLog(const QString &dataDir)
{
    QDir().mkpath(dataDir);
    const QString path = dataDir + QStringLiteral("/million.mes");
    if (!QFileInfo::exists(path)) {
        std::fprintf(stderr, "bench: generating %s\n", qPrintable(path));
        const QDateTime first(QDate(2021, 1, 1), QTime(8, 0));
        WriteLineList(path, MakeBenchLog(MillionEvents, first, 1));
    }
    return path;
}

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

int hold(const QString &path)
{
    EventTable events;
    EventTable report;
    OpenLogFile(path, events, report);
    std::printf("%ld\n", peakKiB());
    return events.rowCount() > 1 ? 0 : 1;
}

int figures(const QString &dataDir, int reps)
{
    const QString million = ensureMillionLog(dataDir);
    const double fileMB = static_cast<double>(QFileInfo(million).size()) / (1 << 20);
    print(QStringLiteral("file: %1 events, %2 MB").arg(MillionEvents).arg(fileMB, 0, 'f', 1));

    const double iconv = iconvMs(million, reps);
    print(QStringLiteral("iconv_1M: %1 ms (baseline I)").arg(iconv, 0, 'f', 1));

    const QByteArray ring = DemoLog::make(DemoLog::DefaultSeed, 1400);
    const double decode = timeIt(reps * 10, [&] {
        EventTable t;
        DecodeRawLog(t, ring);
    });
    print(QStringLiteral("decode_1400: %1 ms (no target)").arg(decode, 0, 'f', 2));

    EventTable events;
    EventTable report;
    const double open = timeIt(reps, [&] {
        events = EventTable();
        OpenLogFile(million, events, report);
    });
    print(QStringLiteral("open_1M: %1 ms = %2 x I (at most 3 x I)")
              .arg(open, 0, 'f', 1)
              .arg(open / iconv, 0, 'f', 2));

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("hold"), million});
    child.waitForFinished(-1);
    const double peakMB = child.readAllStandardOutput().trimmed().toDouble() / 1024.0;
    print(QStringLiteral("open_1M_peak: %1 MB = %2 x file (at most 3 x file)")
              .arg(peakMB, 0, 'f', 1)
              .arg(peakMB / fileMB, 0, 'f', 2));

    QTemporaryDir out;
    const QString saved = out.filePath(QStringLiteral("saved.mes"));
    const double save = timeIt(reps, [&] {
        SaveTableWithReport(events, saved, true, ReportVariant::SaveAll);
    });
    print(QStringLiteral("save_1M: %1 ms = %2 x I (at most 3 x I)")
              .arg(save, 0, 'f', 1)
              .arg(save / iconv, 0, 'f', 2));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    try {
        if (args.value(0) == QStringLiteral("hold"))
            return hold(args.value(1));
        if (args.value(0) == QStringLiteral("figures"))
            return figures(args.value(1, QStringLiteral("bench-data")), args.value(2, QStringLiteral("5")).toInt());
    } catch (const ActionError &e) {
        std::fprintf(stderr, "bench: %s\n", e.message().toUtf8().constData());
        return 1;
    }
    std::fputs("usage: sobytex-bench figures [DATA_DIR] [REPS] | hold FILE.mes\n", stderr);
    return 2;
}

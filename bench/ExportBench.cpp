// Exports of a large log as the window and `sobytex-lk-cli export` write them.
//   sobytex-bench-export FILE --only csv|jsonl|xlsx [REPS]
//     one format, the best of REPS writings (3), side by side with `iconv -f CP1251 -t UTF-8` of
//     the same file, and the peak memory of this process (the table held included) against the
//     file's size: run once per format, so that each peak is its own.
//   sobytex-bench-export FILE [PDF_ROWS | --full]
//     a PDF of the first rows (20000, or every row), with pages a second.
#include "BenchData.h"

#include "common/EventTable.h"
#include "export/CsvExport.h"
#include "export/ExportActions.h"
#include "export/JsonLinesExport.h"
#include "export/PdfExport.h"
#include "export/TablePages.h"
#include "export/XlsxExport.h"
#include "files/LogFile.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

double msSince(const QElapsedTimer &t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

double megabytes(const QString &path)
{
    return static_cast<double>(QFileInfo(path).size()) / (1 << 20);
}

// The shortest run, not the median: other load on the machine can only add time, so the minimum is
// nearest to the cost of the work. Runs of 120, 100 and 130 ms give 100.
double bestMs(int reps, const std::function<void()> &work)
{
    double best = 1e300;
    for (int i = 0; i < reps; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, msSince(t));
    }
    return best;
}

// Times iconv first, then loads the table once and writes it reps times. The file is written to a
// temporary directory that goes away on return, so its size has to be read before that.
int oneFormat(const QString &log, const QString &format, int reps)
{
    // iconv runs as a separate process, so its memory does not enter the peak printed at the end.
    const double iconv = bestMs(reps, [&] {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("CP1251"),
                                          QStringLiteral("-t"), QStringLiteral("UTF-8"), log});
        p.waitForFinished(-1);
    });
    EventTable events;
    EventTable report;
    OpenLogFile(log, events, report);
    const std::vector<int> rows = AllRows(events);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("all.") + format);
    std::function<void()> work;
    double limit = 0;
    if (format == QStringLiteral("csv")) {
        // The lambdas hold references to out, events and rows, which is fine because work is only
        // called inside this function, while they still exist.
        work = [&] { WriteCsv(out, events, rows); };
        limit = 1.5;
    } else if (format == QStringLiteral("jsonl")) {
        work = [&] { WriteJsonLines(out, events, rows); };
        limit = 2;
    } else if (format == QStringLiteral("xlsx")) {
        work = [&] { WriteXlsx(out, events, rows, QStringLiteral("Содержимое журнала")); };
        limit = 5;
    } else {
        std::fprintf(stderr, "unknown format %s\n", qPrintable(format));
        return 2;
    }
    const double ms = bestMs(reps, work);
    const double file = megabytes(log);
    // Read after the writings, so it covers the loading and the largest of them. The peak cannot
    // be reset, and a second format in the same process would show at least the first one's
    // figure.
    const double peak = static_cast<double>(PeakKiB()) / 1024.0;
    std::printf("export_%s_%d_rows: %.0f ms = %.2f x I (I = iconv %.0f ms; target %.1f x I), "
                "%.1f MB\n",
                qPrintable(format), static_cast<int>(rows.size()), ms, ms / iconv, iconv, limit,
                megabytes(out));
    std::printf("export_%s_peak: %.1f MB = %.2f x file (%.1f MB; target 2 x file)\n",
                qPrintable(format), peak, peak / file, file);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The PDF part lays out and paints text, and Qt's fonts need a QGuiApplication, not just a
    // QCoreApplication.
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fputs("usage: sobytex-bench-export FILE --only csv|jsonl|xlsx [REPS]\n"
                   "       sobytex-bench-export FILE [PDF_ROWS | --full]\n",
                   stderr);
        return 2;
    }
    if (args.size() > 2 && args.at(1) == QStringLiteral("--only"))
        return oneFormat(args.at(0), args.at(2), args.size() > 3 ? args.at(3).toInt() : 3);

    EventTable events;
    EventTable report;
    OpenLogFile(args.at(0), events, report);
    // Row 0 is not an event.
    const int rows = events.rowCount() - 1;
    // The request is cut to what the log holds: 50000 rows asked of a 30000-event log give 30000.
    int pdfRows = qMin(rows, 20000);
    if (args.size() > 1)
        pdfRows = args.at(1) == QStringLiteral("--full") ? rows : qMin(rows, args.at(1).toInt());
    QTemporaryDir dir;
    QElapsedTimer t;

    // Table rows to export, numbered from 1 because row 0 is not an event: three rows give 1, 2,
    // 3.
    std::vector<int> slice(static_cast<size_t>(pdfRows));
    for (int i = 0; i < pdfRows; ++i)
        slice[static_cast<size_t>(i)] = i + 1;
    const ExportSource source{events, slice, false, {}};
    t.start();
    // Lays the pages out without writing a file, to time the page count on its own. The count is
    // used again below for pages a second.
    TablePages estimate(source.table, source.rows, QString());
    estimate.layOut(TablePages::pdfPageLayout(), PdfResolution);
    std::printf("export_pdf_page_count_%d_rows: %d pages in %.0f ms\n", pdfRows,
                estimate.pageCount(), msSince(t));

    const QString pdf = dir.filePath(QStringLiteral("slice.pdf"));
    // Restarted so that the layout above is not counted in the writing time.
    t.restart();
    WriteSourcePdf(pdf, source, QDate::currentDate());
    const double ms = msSince(t);
    // The last figure scales the time by rows: 20000 rows in 10000 ms are 0.5 ms a row, so 1400
    // events take about 0.7 s.
    std::printf("export_pdf_%d_rows: %.0f ms, %d pages, %.0f pages/s, %.1f MB (1400 events: ~%.1f "
                "s)\n",
                pdfRows, ms, estimate.pageCount(), estimate.pageCount() * 1000.0 / ms,
                megabytes(pdf), ms / pdfRows * 1400 / 1000);
    std::printf("export_peak: %.1f MB\n", static_cast<double>(PeakKiB()) / 1024.0);
    return 0;
}

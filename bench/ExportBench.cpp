// Exports of a large log as the window and `sobytex-lk-cli export` write them: CSV of every
// row, and a PDF of the first rows (or of every row with --full), with pages a second.
#include "BenchData.h"

#include "common/EventTable.h"
#include "export/CsvExport.h"
#include "export/ExportActions.h"
#include "export/PdfExport.h"
#include "export/TablePages.h"
#include "files/LogFile.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

double msSince(const QElapsedTimer &t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

double megabytes(const QString &path)
{
    return static_cast<double>(QFileInfo(path).size()) / (1 << 20);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fputs("usage: sobytex-bench-export FILE.mes [PDF_ROWS | --full]\n", stderr);
        return 2;
    }
    EventTable events;
    EventTable report;
    OpenLogFile(args.at(0), events, report);
    const int rows = events.rowCount() - 1;
    int pdfRows = qMin(rows, 20000);
    if (args.size() > 1)
        pdfRows = args.at(1) == QStringLiteral("--full") ? rows : qMin(rows, args.at(1).toInt());
    QTemporaryDir dir;

    const QString csv = dir.filePath(QStringLiteral("all.csv"));
    QElapsedTimer t;
    t.start();
    WriteCsv(csv, events, AllRows(events));
    std::printf("export_csv_%d_rows: %.0f ms, %.1f MB\n", rows, msSince(t), megabytes(csv));

    std::vector<int> slice(static_cast<size_t>(pdfRows));
    for (int i = 0; i < pdfRows; ++i)
        slice[static_cast<size_t>(i)] = i + 1;
    const ExportSource source{events, slice, false, {}};
    t.restart();
    TablePages estimate(source.table, source.rows, QString());
    estimate.layOut(TablePages::pdfPageLayout(), PdfResolution);
    std::printf("export_pdf_page_count_%d_rows: %d pages in %.0f ms\n", pdfRows,
                estimate.pageCount(), msSince(t));

    const QString pdf = dir.filePath(QStringLiteral("slice.pdf"));
    t.restart();
    WriteSourcePdf(pdf, source, QDate::currentDate());
    const double ms = msSince(t);
    std::printf("export_pdf_%d_rows: %.0f ms, %d pages, %.0f pages/s, %.1f MB (1400 events: ~%.1f "
                "s)\n",
                pdfRows, ms, estimate.pageCount(), estimate.pageCount() * 1000.0 / ms,
                megabytes(pdf), ms / pdfRows * 1400 / 1000);
    std::printf("export_peak: %.1f MB\n", static_cast<double>(PeakKiB()) / 1024.0);
    return 0;
}

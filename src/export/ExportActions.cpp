/*
 * Carries out the user's exports of an event table to CSV, Excel and PDF. ChooseExportSource
 * settles which rows are taken, and the resulting ExportSource then feeds the title, the foot
 * note, the proposed file name and the writers. The three export actions share exportToFile, which
 * asks for a path, checks it, runs the writing and turns an ActionError into a message. An empty
 * returned string means that nothing was reported as written.
 */
#include "export/ExportActions.h"

#include "common/ActionError.h"
#include "common/Cp1251.h"
#include "common/UserPrompts.h"
#include "decode/Stamp.h"
#include "export/CsvExport.h"
#include "export/PdfExport.h"
#include "export/TablePages.h"
#include "export/XlsxExport.h"
#include "files/FileIo.h"
#include "files/FileWriter.h"
#include "files/LogFormat.h"
#include "files/SaveDialog.h"
#include "stats/EventStats.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// A part of the table gets a different name prefix, so its file is not proposed under the name of
// a full report.
QString proposedName(const ExportSource &source, const QDate &today)
{
    return ProposedName(
        source.part ? QStringLiteral("filtered report-LK_") : QStringLiteral("report-LK_"), today);
}

// Without a runner the work is done right here, and its progress goes nowhere.
void runIn(const WorkRunner &run, const LongWork &work)
{
    if (run)
        run(work);
    else
        work([](int) {});
}

// The exports' messages, in the interface's language.
class ExportMessages {
    // Provides tr() in a translation context of this name without the class being a QObject.
    Q_DECLARE_TR_FUNCTIONS(ExportMessages)
};

QString written(const QString &path)
{
    return ExportMessages::tr("Записано в ") + ShownPath(path);
}

// Asks for the file, makes sure it can be written before the work, then writes it on the
// runner; returns the status text, or nothing when the user cancelled or the write failed.
QString exportToFile(const FileDialogSpec &spec, UserPrompts &prompts, const WorkRunner &run,
                     const std::function<void(const QString &path, const Progress &)> &write)
{
    const std::optional<QString> path = ChooseFileToSave(prompts, spec);
    if (!path)
        return {};
    try {
        // Made sure of before the work, not found out once the whole file is made.
        CheckCanWrite(*path);
        // The write callback gets the path and the runner's progress; the status text is made only
        // after the runner has returned.
        runIn(run, [&](const Progress &progress) { write(*path, progress); });
        return written(*path);
    } catch (const ActionError &e) {
        // Only ActionError is turned into a message here; other exceptions pass through to the
        // caller.
        prompts.error(e.message());
        return {};
    }
}

} // namespace

// The selection is only a suggestion: it may hold repeats, the heading row or rows past the end,
// in any order. With 10 rows, {3, 0, 3, 12} is reduced to {3}, and the user is then asked whether
// to take 1 row of 10. A table without events gives the caller's message and nullopt.
std::optional<ExportSource> ChooseExportSource(const EventTable &shown, bool reportTable,
                                               std::vector<int> selected, UserPrompts &prompts,
                                               const QString &noEvents)
{
    if (!shown.holdsEvents()) {
        prompts.message(noEvents);
        return std::nullopt;
    }
    ExportSource source{shown, {}, reportTable, {}};
    const int rows = shown.rowCount() - 1;
    // std::unique removes only neighbouring repeats, so the sort has to come first. It also puts
    // the exported rows in table order.
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    selected.erase(std::remove_if(selected.begin(), selected.end(),
                                  [rows](int row) { return row < 1 || row > rows; }),
                   selected.end());
    const auto count = static_cast<int>(selected.size());
    // No question when nothing usable is selected or when every row is: both mean the whole table.
    if (count > 0 && count < rows &&
        prompts.question(
            ExportMessages::tr("В таблице выделено строк: %1 из %2. Взять только выделенные "
                               "строки?\n«Да» - только выделенные, «Нет» - всю таблицу.")
                .arg(count)
                .arg(rows))) {
        // The count was taken before this move, which empties the local list.
        source.rows = std::move(selected);
        source.part = true;
    } else {
        source.rows = AllRows(shown);
    }
    return source;
}

// A chosen part is a Selection whatever its rows hold. Otherwise one row whose first cell is
// exactly a single blank makes the whole source an Archive; an empty cell does not match.
ReportVariant ExportVariant(const ExportSource &source)
{
    if (source.part)
        return ReportVariant::Selection;
    const bool marked = std::any_of(source.rows.begin(), source.rows.end(), [&](int row) {
        return source.table.field(1, row) == QByteArrayView(" ");
    });
    return marked ? ReportVariant::Archive : ReportVariant::SaveAll;
}

QString DocumentTitle(const ExportSource &source)
{
    const ReportVariant variant = ExportVariant(source);
    const UiLanguage l = source.language;
    // QT_TRANSLATE_NOOP only marks the literal for the translation tools; ExportWord picks the
    // text for the source's language at run time.
    QString title = variant == ReportVariant::Selection
                        ? ExportWord(l, QT_TRANSLATE_NOOP("ExportText", "Выборка журнала"))
                        : ExportWord(l, QT_TRANSLATE_NOOP("ExportText", "Содержимое журнала"));
    // A file name takes precedence over the time of reading from the panel. With neither, the
    // title names no origin.
    if (!source.origin.fileName.isEmpty())
        title +=
            ExportWord(l, QT_TRANSLATE_NOOP("ExportText", " из файла ")) + source.origin.fileName;
    else if (!source.origin.panelReadAt.isEmpty())
        title += ExportWord(l, QT_TRANSLATE_NOOP("ExportText", " прибора, считанного ")) +
                 source.origin.panelReadAt;
    if (variant == ReportVariant::Archive)
        title += ExportWord(l, QT_TRANSLATE_NOOP("ExportText", " - полный архив событий"));
    return title;
}

// Joins up to three parts: the period, the number of events and the printing date. Rows that are
// not events are passed over. An event whose date cannot be read is still counted but does not
// affect the period.
QString PagesFootNote(const ExportSource &source, const QDate &printed)
{
    int events = 0;
    QDate first;
    QDate last;
    for (const int row : source.rows) {
        if (!CountsAsEvent(source.table, row))
            continue;
        ++events;
        const QDate date = CellDate(source.table.field(1, row));
        if (!date.isValid())
            continue;
        // Both ends are searched for, since nothing here relies on the rows being in date order:
        // 05.03.07 followed by 01.02.07 gives 01.02.2007 – 05.03.2007.
        if (!first.isValid() || date < first)
            first = date;
        if (!last.isValid() || date > last)
            last = date;
    }
    const UiLanguage l = source.language;
    QStringList parts;
    // Without a single readable date the period is left out and the note starts with the count.
    if (first.isValid()) {
        const QString format = QStringLiteral("dd.MM.yyyy");
        parts << ExportWord(l, QT_TRANSLATE_NOOP("ExportText", "Период: %1 – %2"))
                     .arg(first.toString(format), last.toString(format));
    }
    // Russian pages count in Russian whatever the interface's language (the command line's).
    if (l == UiLanguage::Russian)
        parts << CountWithNoun(UiLanguage::Russian, events, QStringLiteral("событие"),
                               QStringLiteral("события"), QStringLiteral("событий"));
    else
        parts << QCoreApplication::translate("ExportText", "%n событий", nullptr, events);
    parts << ExportWord(l, QT_TRANSLATE_NOOP("ExportText", "напечатано ")) +
                 printed.toString(QStringLiteral("dd.MM.yyyy"));
    return parts.join(QStringLiteral(" · "));
}

// The title and the foot note come from the same source as the rows, so all three describe the
// same choice.
TablePages SourcePages(const ExportSource &source, const QDate &printed)
{
    TablePages pages(source.table, source.rows, DocumentTitle(source), source.language);
    pages.setFootNote(PagesFootNote(source, printed));
    return pages;
}

// Up to and including LongDocumentPages the answer is yes without asking; above it the user
// decides.
bool AgreeToPages(int pages, int rows, UserPrompts &prompts)
{
    if (pages <= LongDocumentPages)
        return true;
    return prompts.question(
        ExportMessages::tr("Документ займет %1 стр. (строк таблицы: %2), его подготовка "
                           "займет время. Продолжить?")
            .arg(pages)
            .arg(rows));
}

// The date serves only the proposed file name; the records themselves do not carry it.
QString ExportCsvAction(const ExportSource &source, UserPrompts &prompts, const QDate &today,
                        const WorkRunner &run)
{
    const FileDialogSpec spec{ExportMessages::tr("Экспорт в CSV"),
                              ExportMessages::tr("Таблицы CSV (*.csv)|*.csv|Все файлы|*.*"),
                              QStringLiteral("csv"), proposedName(source, today)};
    return exportToFile(spec, prompts, run, [&](const QString &path, const Progress &progress) {
        WriteCsv(path, source.table, source.rows, progress, source.language);
    });
}

QString ExportXlsxAction(const ExportSource &source, UserPrompts &prompts, const QDate &today,
                         const WorkRunner &run)
{
    const FileDialogSpec spec{ExportMessages::tr("Экспорт в Excel"),
                              ExportMessages::tr("Книги Excel (*.xlsx)|*.xlsx|Все файлы|*.*"),
                              QStringLiteral("xlsx"), proposedName(source, today)};
    return exportToFile(spec, prompts, run, [&](const QString &path, const Progress &progress) {
        // Unlike the CSV, the workbook also receives the document title and a limit of rows per
        // sheet.
        WriteXlsx(path, source.table, source.rows, DocumentTitle(source), progress, XlsxSheetRows,
                  source.language);
    });
}

// Shows no prompts and catches nothing, so errors reach the caller; SavePdfAction runs it inside
// exportToFile, which reports them.
void WriteSourcePdf(const QString &path, const ExportSource &source, const QDate &printed,
                    const std::function<bool(int done, int total)> &progress)
{
    TablePages pages = SourcePages(source, printed);
    WritePdf(path, pages, progress);
}

QString SavePdfAction(const ExportSource &source, UserPrompts &prompts, const QDate &today,
                      const WorkRunner &run)
{
    // A trial layout made only to count pages, hence the empty title. It uses the PDF page layout
    // and resolution, because the count depends on them. WriteSourcePdf builds its own pages
    // later.
    TablePages estimate(source.table, source.rows, QString(), source.language);
    estimate.layOut(TablePages::pdfPageLayout(), PdfResolution);
    // Asked before the file dialog, so a user who declines a long document never has to choose a
    // name.
    if (!AgreeToPages(estimate.pageCount(), static_cast<int>(source.rows.size()), prompts))
        return {};
    const FileDialogSpec spec{ExportMessages::tr("Сохранить в PDF"),
                              ExportMessages::tr("Документы PDF (*.pdf)|*.pdf|Все файлы|*.*"),
                              QStringLiteral("pdf"), proposedName(source, today)};
    return exportToFile(spec, prompts, run, [&](const QString &path, const Progress &progress) {
        WriteSourcePdf(path, source, today, [&progress](int done, int total) {
            // Turns pages into a percentage, rounded down: 3 of 8 gives 37. The product is taken
            // in 64 bits so that multiplying by 100 cannot overflow an int.
            progress(static_cast<int>(static_cast<qint64>(done) * 100 / total));
            return true;
        });
    });
}

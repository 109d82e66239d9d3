#pragma once

#include "common/EventTable.h"
#include "common/UiLanguage.h"
#include "files/TextReport.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class TablePages;
class UserPrompts;

// What a table shows: a log file, named without its folders, or the log read from the panel at
// a time.
struct LogOrigin {
    QString fileName;    // "журнал.mes"
    QString panelReadAt; // "19.12.2026 15:40"
};

// The window's "Печать ...", "Сохранить в PDF ...", "Экспорт в CSV ..." and "Экспорт в Excel ...":
// plain actions over a table, with every dialog going through the prompts. The command-line tool
// writes the same files from the same functions.

// What an export takes: the rows of one table. The table is a copy sharing the shown one's text,
// so a writing on a worker thread reads a table nobody changes.
struct ExportSource {
    EventTable table;
    std::vector<int> rows; // rows >= 1 of table, in order
    bool part = false;     // the report table's rows or rows the user selected: a selection
    LogOrigin origin;
    // The language of what is written: the window's exports take the interface's; the command
    // line's files stay Russian.
    UiLanguage language = UiLanguage::Russian;
};

// The rows an export of the shown table takes. With rows selected (and not all of them) it asks
// whether to take only those. nullopt, after the message noEvents, when the table holds no event
// (nothing loaded, or a filter run that found nothing).
std::optional<ExportSource> ChooseExportSource(const EventTable &shown, bool reportTable,
                                               std::vector<int> selected, UserPrompts &prompts,
                                               const QString &noEvents);

// The text report's variant the pages are titled after: a selection, an archive (a table with
// marker rows), or the whole log.
ReportVariant ExportVariant(const ExportSource &source);
// The title of a document of the rows, naming what they are and where they came from:
// "Содержимое журнала из файла журнал.mes", "Выборка журнала прибора, считанного 19.12.2026
// 15:40", "... - полный архив событий".
QString DocumentTitle(const ExportSource &source);
// The line each page's foot carries: the period (first and last date), the number of events and
// the printing date.
QString PagesFootNote(const ExportSource &source, const QDate &printed);
// The pages of the rows, titled and with their foot note.
TablePages SourcePages(const ExportSource &source, const QDate &printed);

// Documents of more pages than this are announced with their page count before they are made.
constexpr int LongDocumentPages = 200;
// The question before a long document; true to go on, and at once for a short one.
bool AgreeToPages(int pages, int rows, UserPrompts &prompts);

// How a long writing runs: the window hands it to a worker thread and shows its progress
// (0..100) meanwhile, rethrowing what the work threw; by default it runs in place.
using Progress = std::function<void(int percent)>;
using LongWork = std::function<void(const Progress &progress)>;
using WorkRunner = std::function<void(const LongWork &work)>;

// Each asks for a file, writes it and returns the status text ("Записано в ..."); empty when
// cancelled or refused. A failure is shown through prompts.error.
QString ExportCsvAction(const ExportSource &source, UserPrompts &prompts, const QDate &today,
                        const WorkRunner &run = {});
QString ExportXlsxAction(const ExportSource &source, UserPrompts &prompts, const QDate &today,
                         const WorkRunner &run = {});
QString SavePdfAction(const ExportSource &source, UserPrompts &prompts, const QDate &today,
                      const WorkRunner &run = {});

// The PDF file of the rows (SourcePages). progress as TablePages::paint. Throws ActionError naming
// the file and the reason.
void WriteSourcePdf(const QString &path, const ExportSource &source, const QDate &printed,
                    const std::function<bool(int done, int total)> &progress = {});

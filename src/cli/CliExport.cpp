#include "cli/Cli.h"

#include "common/ActionError.h"
#include "common/EventTable.h"
#include "export/CsvExport.h"
#include "export/ExportActions.h"
#include "files/FileIo.h"
#include "files/LogFile.h"

#include <cstdio>

namespace {

const char Help[] =
    "Использование: sobytex-lk-cli export ФАЙЛ.mes --format csv|pdf --out ФАЙЛ\n"
    "\n"
    "Открывает файл журнала так же, как кнопка «Открыть файл», и записывает всю таблицу\n"
    "событий, как пункты меню «Файл»:\n"
    "  --format csv  «Экспорт в CSV»: UTF-8 с меткой BOM, поля через ';', строка заголовков\n"
    "                столбцов, кавычки по RFC 4180, строки через CR LF\n"
    "  --format pdf  «Сохранить в PDF»: альбомные страницы A4 с заголовком, заголовками\n"
    "                столбцов на каждой странице и номерами «стр. N из M»\n"
    "Коды выхода: 0 успех, 1 ошибка, 2 неверный вызов.\n";

int usage()
{
    std::fputs(Help, stderr);
    return ExitUsage;
}

} // namespace

int runExport(const QStringList &arguments)
{
    QStringList args = arguments;
    if (takeHelp(args))
        return printHelp(Help);
    bool missingValue = false;
    const std::optional<QString> out = takeOption(args, QStringLiteral("--out"), &missingValue);
    const std::optional<QString> format =
        takeOption(args, QStringLiteral("--format"), &missingValue);
    const std::optional<InputAndOut> files = inputAndOut(args, out, missingValue);
    if (!files || !format)
        return usage();
    const bool pdf = *format == QStringLiteral("pdf");
    if (!pdf && *format != QStringLiteral("csv")) {
        printErr(QStringLiteral("Неизвестный формат «%1»: возможны csv, pdf.").arg(*format));
        return ExitUsage;
    }
    if (!filesAreDistinct({{CommandFile::Input, QStringLiteral("файл журнала"), files->input},
                           {CommandFile::Output, QStringLiteral("файл --out"), files->out}}))
        return ExitFailure;

    EventTable events;
    EventTable report;
    try {
        const OpenOutcome outcome = OpenLogFile(files->input, events, report);
        if (outcome.result != OpenOutcome::Loaded) {
            printErr(QStringLiteral("«%1»: %2")
                         .arg(ShownPath(files->input),
                              outcome.message.isEmpty() ? outcome.status : outcome.message));
            return ExitFailure;
        }
        // More event lines than announced: loaded as announced, and said.
        if (!outcome.message.isEmpty())
            printErr(outcome.message);
        const ExportSource source{events, AllRows(events), false};
        if (pdf) {
            // A long document tells how far it has got, every tenth of its pages.
            int shown = 0;
            WriteSourcePdf(files->out, source, [&shown](int done, int total) {
                const int tenth = done * 10 / total;
                if (total > LongDocumentPages && tenth > shown && done < total) {
                    shown = tenth;
                    printErr(QStringLiteral("Подготовлено страниц: %1 из %2").arg(done).arg(total));
                }
                return true;
            });
        } else
            WriteCsv(files->out, source.table, source.rows);
        printErr(QStringLiteral("Записано в ") + ShownPath(files->out));
        return ExitOk;
    } catch (const ActionError &e) {
        printErr(e.message());
        return ExitFailure;
    }
}

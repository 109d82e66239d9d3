/*
 * Writes a fixed-column text report from one log file. runReport settles the variant and the file
 * names, loads the log into an EventTable and lets WriteTextReport fetch lines from that table
 * through a callback. The variant is passed to the writer and also decides whether the title is a
 * full path or a bare file name.
 */
#include "cli/Cli.h"

#include "common/ActionError.h"
#include "common/EventTable.h"
#include "files/FileIo.h"
#include "files/LogFile.h"
#include "files/TextReport.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The variant words here have to stay in step with the comparisons in runReport.
const char Help[] = QT_TRANSLATE_NOOP(
    "Cli",
    "Использование: sobytex-lk-cli report ФАЙЛ.mes --out ОТЧЕТ [--variant all|selection|archive]\n"
    "\n"
    "Открывает файл журнала так же, как кнопка «Открыть файл», и пишет по нему текстовый\n"
    "отчет с фиксированными столбцами (Windows-1251, CR LF) в файл ОТЧЕТ.\n"
    "  --variant all        отчет «Сохранить всё» (по умолчанию)\n"
    "  --variant selection  отчет «Сохранить выбранное»\n"
    "  --variant archive    отчет архива (в заголовке - имя файла без папки)\n"
    "Коды выхода: 0 успех, 1 ошибка, 2 неверный вызов.\n");

int usage()
{
    return printUsage(Help);
}

} // namespace

int runReport(const QStringList &arguments)
{
    QStringList args = arguments;
    if (takeHelp(args))
        return printHelp(Help);
    bool missingValue = false;
    const std::optional<QString> out = takeOption(args, QStringLiteral("--out"), &missingValue);
    const std::optional<QString> variantName =
        takeOption(args, QStringLiteral("--variant"), &missingValue);
    // Only the file arguments are compulsory; a missing --variant is not a wrong call.
    const std::optional<InputAndOut> files = inputAndOut(args, out, missingValue);
    if (!files)
        return usage();

    // An absent option equals no text, so both comparisons fail and SaveAll stays. The test of
    // variantName in the last branch is needed because an absent option also differs from "all"
    // and would be reported as unknown.
    ReportVariant variant = ReportVariant::SaveAll;
    if (variantName == QStringLiteral("selection")) {
        variant = ReportVariant::Selection;
    } else if (variantName == QStringLiteral("archive")) {
        variant = ReportVariant::Archive;
    } else if (variantName && variantName != QStringLiteral("all")) {
        printErr(Cli::tr("Неизвестный вид отчета «%1»: возможны all, selection, archive.")
                     .arg(*variantName));
        return ExitUsage;
    }

    const QString &logPath = files->input;
    // Both title forms come from this: for "/tmp/a.txt" the archive variant shows "a.txt", the
    // others the full path.
    const QFileInfo reportInfo(files->out);
    if (!filesAreDistinct({{CommandFile::Input, Cli::tr("файл журнала"), logPath},
                           {CommandFile::Output, Cli::tr("отчет --out"), files->out}}))
        return ExitFailure;

    // The callback given to WriteTextReport refers to this table, so it has to stay alive and
    // unchanged until the writer returns. The count passed is one below rowCount(): 11 rows give
    // 10.
    EventTable events;
    EventTable report;
    try {
        const OpenOutcome outcome = OpenLogFile(logPath, events, report);
        // Any result but Loaded ends the command before the report file is touched; the status
        // text stands in when there is no message.
        if (outcome.result != OpenOutcome::Loaded) {
            printErr(Cli::tr("«%1»: %2")
                         .arg(ShownPath(logPath),
                              outcome.message.isEmpty() ? outcome.status : outcome.message));
            return ExitFailure;
        }
        // More event lines than announced: loaded as announced, and said.
        if (!outcome.message.isEmpty())
            printErr(outcome.message);
        // The window's reports name their own full path; the archive's its bare name.
        const QString title = variant == ReportVariant::Archive
                                  ? reportInfo.fileName()
                                  : ShownPath(reportInfo.absoluteFilePath());
        // Straight from the table: a copy of the log beside it would double what is held.
        WriteTextReport(files->out, title, variant, events.rowCount() - 1,
                        [&events](int row) { return events.eventLine(row); });
        // Reached only if the writer returned normally, as an ActionError goes straight to the
        // handler below.
        printErr(Cli::tr("Записано в %1").arg(ShownPath(files->out)));
        return ExitOk;
    } catch (const ActionError &e) {
        printErr(e.message());
        return ExitFailure;
    }
}

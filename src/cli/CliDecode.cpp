/*
 * Turns a raw log file into an event log and, unless the choice is none, a report beside it.
 * Arguments and output paths are settled first; then the input is read, decoded into an EventTable
 * and saved. An ActionError from that second stage becomes a message and ExitFailure, while a
 * RepeatedOption from the parsing is left to the caller.
 */
#include "cli/Cli.h"

#include "common/ActionError.h"
#include "common/EventTable.h"
#include "decode/DecodeRawLog.h"
#include "decode/RawLog.h"
#include "files/FileIo.h"
#include "files/LogFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char Help[] = QT_TRANSLATE_NOOP(
    "Cli",
    "Использование: sobytex-lk-cli decode СЫРОЙ_ЖУРНАЛ --out ФАЙЛ.mes [--report doc|txt|none]\n"
    "\n"
    "Разбирает сырой журнал прибора (17000 байт, как их собирает прием; более короткий\n"
    "дополняется нулями) и записывает события так же, как «Сохранить всё»: файл журнала\n"
    ".mes и рядом текстовый отчет. Вид отчета берется из Settings.set в рабочей папке,\n"
    "если не задан --report (none - без отчета). Сообщения - в stderr.\n"
    "Коды выхода: 0 успех, 1 ошибка (при неверной записи журнала таблица все равно\n"
    "записывается), 2 неверный вызов.\n");

int usage()
{
    return printUsage(Help);
}

} // namespace

int runDecode(const QStringList &arguments)
{
    QStringList args = arguments;
    if (takeHelp(args))
        return printHelp(Help);
    bool missingValue = false;
    const std::optional<QString> out = takeOption(args, QStringLiteral("--out"), &missingValue);
    const std::optional<QString> reportOption =
        takeOption(args, QStringLiteral("--report"), &missingValue);
    const std::optional<InputAndOut> files = inputAndOut(args, out, missingValue);
    if (!files)
        return usage();
    // reportChoice reads an empty string as "not given", so without this test an explicitly empty
    // --report would silently take the type from the settings.
    if (reportOption && reportOption->isEmpty())
        return usage();
    const std::optional<ReportChoice> choice = reportChoice(reportOption.value_or(QString()));
    if (!choice) {
        // reportOption holds a value here: without one, reportChoice receives an empty string, for
        // which it never returns nullopt.
        printErr(
            Cli::tr("Неизвестный вид отчета «%1»: возможны doc, txt, none.").arg(*reportOption));
        return ExitUsage;
    }

    const QString &rawPath = files->input;
    const std::optional<QString> reportPath = reportBeside(files->out, *choice);
    if (!reportPath)
        return ExitFailure;
    QList<CommandFile> used{{CommandFile::Input, Cli::tr("сырой журнал"), rawPath},
                            {CommandFile::Output, Cli::tr("файл журнала --out"), files->out}};
    // An empty path means that no report was asked for, so there is nothing to compare.
    if (!reportPath->isEmpty())
        used.append({CommandFile::Report, Cli::tr("отчет к --out"), *reportPath});
    if (!filesAreDistinct(used))
        return ExitFailure;

    try {
        // Past its fixed size nothing of a raw log is read, so a wrong file costs no memory.
        const QByteArray raw = ReadHead(rawPath, RawLog::Size);
        EventTable events;
        const DecodeOutcome outcome = DecodeRawLog(events, raw);
        // Neither text ends the command: whatever events were decoded are still saved, and only
        // outcome.complete decides the exit code afterwards.
        if (!outcome.message.isEmpty())
            printErr(outcome.message);
        if (!outcome.status.isEmpty())
            printErr(outcome.status);

        if (!events.holdsEvents()) {
            printErr(Cli::tr("Нет событий для записи!"));
            return ExitFailure;
        }
        // Named by its full path, as the window's save dialog names it.
        const QString logPath = QFileInfo(files->out).absoluteFilePath();
        // This is the path shown at the end. With a report it becomes the one SaveTableWithReport
        // returns.
        QString written = logPath;
        if (choice->write)
            written = SaveTableWithReport(events, logPath, choice->asDoc, ReportVariant::SaveAll);
        else
            WriteLogFile(logPath, events);
        printErr(Cli::tr("Записано в %1").arg(ShownPath(written)));
        // Exit code 1 can therefore come with files on disk, when the table was saved from an
        // incomplete decoding.
        return outcome.complete ? ExitOk : ExitFailure;
    } catch (const ActionError &e) {
        printErr(e.message());
        return ExitFailure;
    }
}

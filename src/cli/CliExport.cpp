/*
 * Exports the event table of one log file as CSV, JSON Lines, XLSX or PDF. The call is checked
 * first, from options to file names, so a wrong call ends before the log is opened. The log is
 * then loaded into an EventTable, wrapped with its row list in an ExportSource and handed to the
 * writer for the chosen format. The two line-based formats can also go through a byte sink to
 * standard output. Failures thrown as ActionError end in one handler that prints the message and
 * sets the exit code.
 */
#include "cli/Cli.h"

#include "common/ActionError.h"
#include "common/EventTable.h"
#include "export/CsvExport.h"
#include "export/ExportActions.h"
#include "export/JsonLinesExport.h"
#include "export/XlsxExport.h"
#include "files/FileIo.h"
#include "files/LogFile.h"

#include <QDate>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// QT_TRANSLATE_NOOP only marks the literal for extraction under the context "Cli"; the array keeps
// the source text. Since that text is also the translation key, editing it detaches existing
// translations.
const char Help[] = QT_TRANSLATE_NOOP(
    "Cli",
    "Использование: sobytex-lk-cli export ФАЙЛ.mes --format csv|jsonl|xlsx|pdf --out ФАЙЛ\n"
    "\n"
    "Открывает файл журнала так же, как кнопка «Открыть файл», и записывает всю таблицу\n"
    "событий, как пункты меню «Файл»:\n"
    "  --format csv   «Экспорт в CSV»: UTF-8 с меткой BOM, поля через ';', строки через\n"
    "                 CR LF, кавычки по RFC 4180; заголовки «№;Дата;Время;Событие;Область\n"
    "                 события;Детализация события;Источник события», значения без\n"
    "                 хвостовых пробелов. Ячейка, которую таблица Excel или Calc приняла бы\n"
    "                 за формулу, число, дату или время (первый знак после пробелов - не\n"
    "                 буква: = + - @, табуляция, CR, цифра, скобка ...; а также TRUE,\n"
    "                 FALSE, ИСТИНА, ЛОЖЬ), начинается с невидимого знака U+2060 (WORD\n"
    "                 JOINER): она остается текстом и видна так же, как в таблице.\n"
    "  --format jsonl JSON Lines (UTF-8, по объекту на строку таблицы, LF после каждого):\n"
    "                 number - номер строки; date, time - дата и время как в таблице;\n"
    "                 timestamp - местное время ISO 8601 \"2007-03-05T09:05:00\" или null;\n"
    "                 event, area, detail, source - «Событие», «Область события»,\n"
    "                 «Детализация события», «Источник события»; kind - вид события, как\n"
    "                 его считает статистика: alarms, fires, faults, restorals, arming,\n"
    "                 other (null для строки, которая не событие); gap - true для строки\n"
    "                 архива о возможной потере событий\n"
    "  --format xlsx  «Экспорт в Excel»: книга Excel, все ячейки таблицы - текст, номер -\n"
    "                 число, столбец «Дата и время» - дата и время; строки потери событий\n"
    "                 выделены\n"
    "  --format pdf   «Сохранить в PDF»: альбомные страницы A4 с заголовком, заголовками\n"
    "                 столбцов на каждой странице, периодом, числом событий, датой печати\n"
    "                 и номерами «стр. N из M»\n"
    "--out - пишет csv и jsonl в стандартный вывод.\n"
    "Коды выхода: 0 успех, 1 ошибка, 2 неверный вызов.\n");

int usage()
{
    return printUsage(Help);
}

} // namespace

int runExport(const QStringList &arguments)
{
    // A working copy, because options are taken out of the list one by one and what remains is
    // read as file arguments. Help is looked for first, so it is answered even if the rest of the
    // call is wrong.
    QStringList args = arguments;
    if (takeHelp(args))
        return printHelp(Help);
    bool missingValue = false;
    const std::optional<QString> out = takeOption(args, QStringLiteral("--out"), &missingValue);
    const std::optional<QString> format =
        takeOption(args, QStringLiteral("--format"), &missingValue);
    // Has to follow both takeOption calls: only then is args free of options and missingValue
    // final.
    const std::optional<InputAndOut> files = inputAndOut(args, out, missingValue);
    if (!files || !format)
        return usage();
    // The match is exact and case-sensitive, so "CSV" is refused. The branches below rely on this
    // check: their last else can only mean csv.
    if (!QStringList{u"csv"_s, u"jsonl"_s, u"xlsx"_s, u"pdf"_s}.contains(*format)) {
        printErr(Cli::tr("Неизвестный формат «%1»: возможны csv, jsonl, xlsx, pdf.").arg(*format));
        return ExitUsage;
    }
    const bool toStdout = files->out == u"-";
    const bool stream = *format == u"csv" || *format == u"jsonl";
    // One arg() call fills both places of %1, so for pdf the hint ends in "ФАЙЛ.pdf".
    if (toStdout && !stream) {
        printErr(Cli::tr("Формат %1 пишется только в файл: укажите --out ФАЙЛ.%1.").arg(*format));
        return ExitUsage;
    }
    // Compared before anything is opened, so that an output naming the log itself is refused
    // before a writer could replace it. "-" is exempt because it names no file.
    if (!toStdout && !filesAreDistinct({{CommandFile::Input, Cli::tr("файл журнала"), files->input},
                                        {CommandFile::Output, Cli::tr("файл --out"), files->out}}))
        return ExitFailure;

    EventTable events;
    EventTable report;
    try {
        const OpenOutcome outcome = OpenLogFile(files->input, events, report);
        if (outcome.result != OpenOutcome::Loaded) {
            // The two-argument arg() substitutes in one pass, so a file name that contains "%2" is
            // printed as it is.
            printErr(Cli::tr("«%1»: %2")
                         .arg(ShownPath(files->input),
                              outcome.message.isEmpty() ? outcome.status : outcome.message));
            return ExitFailure;
        }
        // More event lines than announced: loaded as announced, and said.
        if (!outcome.message.isEmpty())
            printErr(outcome.message);
        const ExportSource source{
            events, AllRows(events), false, {QFileInfo(files->input).fileName(), QString()}};
        if (toStdout) {
            StandardOutput output;
            // The sink refers to output, which therefore has to outlive the writer call. It hands
            // no result back to the writer, so the exit code is taken from finish() below.
            const ByteSink sink = [&output](QByteArrayView bytes) { output.write(bytes); };
            if (*format == u"csv")
                WriteCsvTo(sink, source.table, source.rows);
            else
                WriteJsonLinesTo(sink, source.table, source.rows);
            return output.finish(Cli::tr("Таблица событий не выведена")) ? ExitOk : ExitFailure;
        }
        if (*format == u"pdf") {
            // A long document tells how far it has got, every tenth of its pages.
            int shown = 0;
            WriteSourcePdf(files->out, source, QDate::currentDate(), [&shown](int done, int total) {
                // Integer division makes the step: with 250 pages, done = 24 gives 0 and prints
                // nothing, 25 gives 1 and prints, 26 to 49 stay at 1 and are silent. Needs a
                // nonzero total.
                const int tenth = done * 10 / total;
                // The last page is left out, as the final "written" line follows it.
                if (total > LongDocumentPages && tenth > shown && done < total) {
                    shown = tenth;
                    printErr(Cli::tr("Подготовлено страниц: %1 из %2").arg(done).arg(total));
                }
                return true;
            });
        } else if (*format == u"xlsx") {
            WriteXlsx(files->out, source.table, source.rows, DocumentTitle(source));
        } else if (*format == u"jsonl") {
            WriteJsonLines(files->out, source.table, source.rows);
        } else {
            WriteCsv(files->out, source.table, source.rows);
        }
        // No writer result is examined here: a failure arrives as ActionError and skips this line.
        printErr(Cli::tr("Записано в %1").arg(ShownPath(files->out)));
        return ExitOk;
    } catch (const ActionError &e) {
        printErr(e.message());
        return ExitFailure;
    }
}

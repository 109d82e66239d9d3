/*
 * Prints the events of one journal file on standard output, as an aligned table or as JSON Lines,
 * while messages go to standard error. runShow checks the arguments, loads the file into an
 * EventTable and passes it to printEvents, which picks the writer by format and interface
 * language. Both table writers go over the table twice: the first pass finds the column widths,
 * the second pads the rows and sends them out in blocks of about a megabyte. Row 0 is not an
 * event, so the loops over rows start at 1 and the last event has the number rowCount() - 1.
 */
#include "cli/Cli.h"

#include "common/ActionError.h"
#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "common/ShownText.h"
#include "export/CsvExport.h"
#include "export/JsonLinesExport.h"
#include "files/FileIo.h"
#include "files/LogFile.h"

#include <QDir>

#include <array>

namespace {

const char Help[] = QT_TRANSLATE_NOOP(
    "Cli",
    "Использование: sobytex-lk-cli show ФАЙЛ.mes [--format table|jsonl]\n"
    "\n"
    "Открывает файл журнала так же, как кнопка «Открыть файл», и печатает его события\n"
    "(UTF-8). Сообщения - в stderr.\n"
    "  --format table  таблица с выровненными столбцами (по умолчанию)\n"
    "  --format jsonl  JSON Lines: по объекту на строку, поля как у «export --format jsonl»\n"
    "                  (см. sobytex-lk-cli export --help)\n"
    "Коды выхода: 0 успех, 1 файл не открыт или вывод не записан, 2 неверный вызов.\n");

// The table as text: columns as wide as their longest cell, two spaces between them. Cells are
// padded as Windows-1251 bytes, one byte a character, and each row converted once: in Russian the
// cells are shown as the table holds them.
void printTable(const EventTable &events, StandardOutput &output)
{
    constexpr int Columns = EventTable::ColumnCount;
    QStringList headings;
    for (const QString &h : EventTable::headings())
        headings << h.trimmed();
    const int rows = events.rowCount();

    std::array<qsizetype, Columns> width{};
    for (int c = 0; c < Columns; ++c)
        width[static_cast<size_t>(c)] = headings.at(c).size();
    // Column 0 is not read from the table: the row number is printed there, so its longest cell is
    // the last number. With 1201 rows that is 1200, four characters.
    width[0] = qMax(width[0], QString::number(rows - 1).size());
    for (int r = 1; r < rows; ++r) {
        for (int c = 1; c < Columns; ++c)
            width[static_cast<size_t>(c)] =
                qMax(width[static_cast<size_t>(c)], events.field(c, r).size());
    }

    QByteArray out;
    out.reserve(1 << 20);
    QByteArray row;
    // Ends the row being built. The padding after the last column is cut first, so lines carry no
    // trailing spaces; row itself is left for the caller to empty.
    const auto finishRow = [&] {
        while (row.endsWith(' '))
            row.chop(1);
        row.append('\n');
        out.append(Cp1251::decode(row).toUtf8());
        // The limit is 1048576 - 4096 = 1044480 bytes, so after a check that does not write, a row
        // of up to 4096 bytes still fits the reserved block. A longer row is not lost, the buffer
        // only grows. resize(0) keeps the reserved memory for the next block.
        if (out.size() > (1 << 20) - 4096) {
            output.write(out);
            out.resize(0);
        }
    };
    for (int c = 0; c < Columns; ++c)
        row.append(Cp1251::encode(headings.at(c)).leftJustified(width[static_cast<size_t>(c)] + 2));
    finishRow();
    for (int r = 1; r < rows; ++r) {
        // Still holds the previous row, at first the headings, because finishRow only copies it
        // out.
        row.resize(0);
        row.append(QByteArray::number(r).leftJustified(width[0] + 2));
        for (int c = 1; c < Columns; ++c) {
            const QByteArrayView cell = events.field(c, r);
            row.append(cell);
            // The count cannot be negative, as the width is the maximum over these same cells. A
            // cell of 7 bytes in a column of 10 gets 10 + 2 - 7 = 5 spaces.
            row.append(width[static_cast<size_t>(c)] + 2 - cell.size(), ' ');
        }
        finishRow();
    }
    // Sends what stayed below the limit; for a table without events that is the heading line
    // alone.
    output.write(out);
}

// The same table in another language: every cell and heading as the window shows it there,
// padded by characters.
void printShownTable(const EventTable &events, StandardOutput &output)
{
    constexpr int Columns = EventTable::ColumnCount;
    QStringList headings;
    for (const QString &h : EventTable::headings())
        headings << ShownText(h).trimmed();
    const int rows = events.rowCount();

    std::array<qsizetype, Columns> width{};
    for (int c = 0; c < Columns; ++c)
        width[static_cast<size_t>(c)] = headings.at(c).size();
    width[0] = qMax(width[0], QString::number(rows - 1).size());
    // Widths are taken from the shown text, not the stored bytes, since a translated cell can be
    // longer or shorter than its source. The printing loop must therefore pass each cell through
    // ShownText in the same way.
    for (int r = 1; r < rows; ++r) {
        for (int c = 1; c < Columns; ++c)
            width[static_cast<size_t>(c)] =
                qMax(width[static_cast<size_t>(c)], ShownText(events.field(c, r)).size());
    }

    QByteArray out;
    out.reserve(1 << 20);
    // Kept as QString until the row is finished: padding UTF-8 bytes instead would misalign cells
    // whose characters take more than one byte.
    QString row;
    const auto finishRow = [&] {
        while (row.endsWith(u' '))
            row.chop(1);
        row.append(u'\n');
        out.append(row.toUtf8());
        if (out.size() > (1 << 20) - 4096) {
            output.write(out);
            out.resize(0);
        }
    };
    for (int c = 0; c < Columns; ++c)
        row.append(headings.at(c).leftJustified(width[static_cast<size_t>(c)] + 2));
    finishRow();
    for (int r = 1; r < rows; ++r) {
        row.resize(0);
        row.append(QString::number(r).leftJustified(width[0] + 2));
        for (int c = 1; c < Columns; ++c)
            row.append(
                ShownText(events.field(c, r)).leftJustified(width[static_cast<size_t>(c)] + 2));
        finishRow();
    }
    output.write(out);
}

// The events as the format asks; false when they could not all be written.
bool printEvents(const EventTable &events, bool jsonLines)
{
    StandardOutput output;
    // The language matters only for the tables; JSON Lines goes through the export's writer, which
    // is given a function that passes its bytes on to output.
    if (jsonLines)
        WriteJsonLinesTo([&output](QByteArrayView bytes) { output.write(bytes); }, events,
                         AllRows(events));
    else if (CurrentUiLanguage() == UiLanguage::Russian)
        printTable(events, output);
    else
        printShownTable(events, output);
    // The writes above are not checked one by one; finish() gives the result for the whole output.
    return output.finish(Cli::tr("Таблица событий не выведена"));
}

} // namespace

int runShow(const QStringList &arguments)
{
    QStringList args = arguments;
    if (takeHelp(args))
        return printHelp(Help);
    bool missingValue = false;
    const QString format = takeOption(args, QStringLiteral("--format"), &missingValue)
                               .value_or(QStringLiteral("table"));
    // The option has been taken out of args by now, so exactly the file name must remain. A
    // leading dash is read as an unknown option; a file really named that way can be given as
    // ./-name.mes.
    if (missingValue || args.size() != 1 || args.first().startsWith(QLatin1Char('-')))
        return printUsage(Help);
    if (format != u"table" && format != u"jsonl") {
        printErr(Cli::tr("Неизвестный формат «%1»: возможны table, jsonl.").arg(format));
        return ExitUsage;
    }
    const bool jsonLines = format == u"jsonl";
    const QString path = args.first();
    EventTable events;
    EventTable report;
    try {
        const OpenOutcome outcome = OpenLogFile(path, events, report);
        if (outcome.result != OpenOutcome::Loaded) {
            printErr(Cli::tr("«%1»: %2")
                         .arg(ShownPath(path),
                              outcome.message.isEmpty() ? outcome.status : outcome.message));
            return ExitFailure;
        }
        // More event lines than announced: loaded as announced, and said.
        if (!outcome.message.isEmpty())
            printErr(outcome.message);
        if (!printEvents(events, jsonLines))
            return ExitFailure;
        // The status follows the events, so it is not printed when writing them failed.
        printErr(outcome.status);
        return ExitOk;
    } catch (const ActionError &e) {
        // A file cut short has had the rows it holds numbered and loaded, as the window shows
        // them; print those too.
        if (events.numbering().isEmpty() && events.rowCount() > 1)
            printEvents(events, jsonLines);
        // The exit code is a failure even when the rows above were printed in full, which is why
        // the result of that printing is not looked at.
        printErr(e.message());
        return ExitFailure;
    }
}

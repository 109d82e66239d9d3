#include "cli/Cli.h"

#include "common/ActionError.h"
#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "files/FileIo.h"
#include "files/LogFile.h"

#include <QDir>

#include <array>
#include <cerrno>
#include <cstdio>

namespace {

const char Help[] = "Использование: sobytex-lk-cli show ФАЙЛ.mes\n"
                    "\n"
                    "Открывает файл журнала так же, как кнопка «Открыть файл», и печатает его\n"
                    "события таблицей с выровненными столбцами (UTF-8). Сообщения - в stderr.\n"
                    "Коды выхода: 0 успех, 1 файл не открыт, 2 неверный вызов.\n";

// The first failure of writing the table out, as the system gave it (0: none so far).
int outputError = 0;

void writeOut(const QByteArray &bytes)
{
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) !=
            static_cast<size_t>(bytes.size()) &&
        outputError == 0)
        outputError = errno != 0 ? errno : EIO;
}

// The table as text: columns as wide as their longest cell, two spaces between them. Cells are
// padded as Windows-1251 bytes, one byte a character, and each row converted once. False when
// the text could not all be written (a full disk, a closed output).
bool printTable(const EventTable &events)
{
    constexpr int Columns = EventTable::ColumnCount;
    QStringList headings;
    for (const QString &h : EventTable::headings())
        headings << h.trimmed();
    const int rows = events.rowCount();

    std::array<qsizetype, Columns> width{};
    for (int c = 0; c < Columns; ++c)
        width[static_cast<size_t>(c)] = headings.at(c).size();
    width[0] = qMax(width[0], QString::number(rows - 1).size());
    for (int r = 1; r < rows; ++r) {
        for (int c = 1; c < Columns; ++c)
            width[static_cast<size_t>(c)] =
                qMax(width[static_cast<size_t>(c)], events.field(c, r).size());
    }

    QByteArray out;
    out.reserve(1 << 20);
    QByteArray row;
    const auto finishRow = [&] {
        while (row.endsWith(' '))
            row.chop(1);
        row.append('\n');
        out.append(Cp1251::decode(row).toUtf8());
        if (out.size() > (1 << 20) - 4096) {
            writeOut(out);
            out.resize(0);
        }
    };
    for (int c = 0; c < Columns; ++c)
        row.append(Cp1251::encode(headings.at(c)).leftJustified(width[static_cast<size_t>(c)] + 2));
    finishRow();
    for (int r = 1; r < rows; ++r) {
        row.resize(0);
        row.append(QByteArray::number(r).leftJustified(width[0] + 2));
        for (int c = 1; c < Columns; ++c) {
            const QByteArrayView cell = events.field(c, r);
            row.append(cell);
            row.append(width[static_cast<size_t>(c)] + 2 - cell.size(), ' ');
        }
        finishRow();
    }
    writeOut(out);
    errno = 0;
    if (std::fflush(stdout) != 0 && outputError == 0)
        outputError = errno != 0 ? errno : EIO;
    return outputError == 0;
}

int outputFailed()
{
    printErr(QStringLiteral("Таблица событий не выведена: запись в стандартный вывод не удалась "
                            "(%1). Проверьте, куда направлен вывод, и свободное место на диске.")
                 .arg(qt_error_string(outputError)));
    return ExitFailure;
}

} // namespace

int runShow(const QStringList &arguments)
{
    QStringList args = arguments;
    if (takeHelp(args))
        return printHelp(Help);
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-'))) {
        std::fputs(Help, stderr);
        return ExitUsage;
    }
    const QString path = args.first();
    EventTable events;
    EventTable report;
    try {
        const OpenOutcome outcome = OpenLogFile(path, events, report);
        if (outcome.result != OpenOutcome::Loaded) {
            printErr(QStringLiteral("«%1»: %2")
                         .arg(ShownPath(path),
                              outcome.message.isEmpty() ? outcome.status : outcome.message));
            return ExitFailure;
        }
        // More event lines than announced: loaded as announced, and said.
        if (!outcome.message.isEmpty())
            printErr(outcome.message);
        if (!printTable(events))
            return outputFailed();
        printErr(outcome.status);
        return ExitOk;
    } catch (const ActionError &e) {
        // A file cut short has had the rows it holds numbered and loaded, as the window shows
        // them; print those too.
        if (events.numbering().isEmpty() && events.rowCount() > 1 && !printTable(events))
            outputFailed();
        printErr(e.message());
        return ExitFailure;
    }
}

/*
 * Holds the rules a log file and its report share: how the count line is read and written, and how
 * the report's path follows from the log's. A table becomes lines with its count first, and
 * parsing that first line gives the count back. The report path is derived by text alone, so a log
 * can map onto itself; the last function compares the two as files and returns a refusal for the
 * caller to show. Nothing here writes to disk.
 */
#include "files/LogFormat.h"

#include "common/EventTable.h"
#include "files/FileIo.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <limits>

QString LogFileFilter()
{
    return QCoreApplication::translate("LogFormat",
                                       "Файлы конфигурации (*.mes)|*.mes|Все файлы|*.*");
}

QString ProposedName(const QString &prefix, const QDate &today)
{
    static const char *const Months[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    const int month = today.month();
    // An invalid QDate has month 0, so the prefix alone is proposed and the month table is not
    // read out of range.
    if (month < 1 || month > 12)
        return prefix;
    return prefix + QString::number(today.day()) + QLatin1Char('-') +
           QLatin1String(Months[month - 1]);
}

QString ReportPath(const QString &logPath, bool reportAsDoc)
{
    const QString extension = reportAsDoc ? QStringLiteral(".doc") : QStringLiteral(".txt");
    const QString name = QFileInfo(logPath).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || name.isEmpty())
        return logPath + extension;
    // Only the last extension goes, and dots in folder names don't count: "a.b/x.y.mes" becomes
    // "a.b/x.y.txt".
    return logPath.first(logPath.size() - (name.size() - dot)) + extension;
}

std::optional<qint64> ParseCountLine(QByteArrayView line)
{
    line = line.trimmed();
    bool negative = false;
    if (!line.isEmpty() && (line.front() == '-' || line.front() == '+')) {
        negative = line.front() == '-';
        line = line.sliced(1);
    }
    // A blank line or a lone sign ends here as no number.
    if (line.isEmpty())
        return std::nullopt;
    constexpr qint64 Max = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (char c : line) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const int digit = c - '0';
        // The test comes before the multiplication, which could overflow. 922337203685477580
        // followed by 7 still gives the exact maximum; followed by 8 it saturates, and further
        // digits keep it there.
        value = value > (Max - digit) / 10 ? Max : value * 10 + digit;
    }
    return negative ? -value : value;
}

LineList LogLinesFromTable(const EventTable &table)
{
    const int rows = table.rowCount();
    qsizetype bytes = 16;
    for (int r = 1; r < rows; ++r)
        bytes += table.eventLine(r).size();
    LineList lines;
    lines.reserve(rows, bytes);
    lines.append(QByteArray::number(rows - 1));
    for (int r = 1; r < rows; ++r)
        lines.append(table.eventLine(r));
    return lines;
}

QString ReportOverLogProblem(const QString &logPath, bool reportAsDoc)
{
    const QString reportPath = ReportPath(logPath, reportAsDoc);
    if (!IsSameFile(logPath, reportPath))
        return {};
    return QCoreApplication::translate(
               "LogFormat", "Журнал не записан: отчет пишется рядом с журналом в файл «%1» (имя "
                            "журнала с расширением %2), а это сам файл журнала «%3», и отчет "
                            "заменил бы журнал. Сохраните журнал под другим именем, например с "
                            "расширением .mes.")
        .arg(ShownPath(reportPath), reportAsDoc ? QStringLiteral(".doc") : QStringLiteral(".txt"),
             ShownPath(logPath));
}

#include "files/LogFile.h"

#include "common/ActionError.h"
#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "decode/Stamp.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A bad first line as the error shows it: short, with control characters made visible.
QString snippet(QByteArrayView line)
{
    constexpr qsizetype Max = 40;
    QString text = Cp1251::decode(line.first(qMin(line.size(), Max)));
    for (QChar &c : text) {
        if (c.unicode() < 0x20)
            c = QLatin1Char('?');
    }
    if (line.size() > Max)
        text += QChar(0x2026);
    return text;
}

// A log file someone saved from a modern editor arrives in UTF-8. Windows-1251 Cyrillic text is
// practically never valid UTF-8, so valid UTF-8 with any non-ASCII byte is taken for UTF-8.
QByteArray asCp1251(QByteArray bytes)
{
    const QByteArrayView bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom))
        return Cp1251::encode(QString::fromUtf8(QByteArrayView(bytes).sliced(bom.size())));
    const char *p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n && static_cast<unsigned char>(p[i]) < 0x80)
        ++i;
    if (i == n || !QByteArrayView(p + i, n - i).isValidUtf8())
        return bytes;
    return Cp1251::encode(QString::fromUtf8(bytes));
}

} // namespace

QString LogFileFilter()
{
    return QStringLiteral("Файлы конфигурации (*.mes)|*.mes|Все файлы|*.*");
}

QByteArray FormatEventLine(const EventTable &table, int row)
{
    return table.eventLine(row).toByteArray();
}

std::array<QByteArray, 6> SplitEventLine(QByteArrayView line)
{
    std::array<QByteArray, 6> fields;
    size_t k = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size() && k < fields.size(); ++i) {
        if (line[i] != '*')
            continue;
        fields[k++] = line.sliced(start, i - start).toByteArray();
        start = i + 1;
    }
    return fields;
}

QString ProposedName(const QString &prefix, const QDate &today)
{
    static const char *const Months[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    const int month = today.month();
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
    if (line.isEmpty())
        return std::nullopt;
    constexpr qint64 Max = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (char c : line) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const int digit = c - '0';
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

QString SaveTableWithReport(const EventTable &table, const QString &logPath, bool reportAsDoc,
                            ReportVariant variant, const std::function<void()> &logWritten)
{
    const LineList lines = LogLinesFromTable(table);
    WriteLineList(logPath, lines);
    if (logWritten)
        logWritten();
    const QString reportPath = ReportPath(logPath, reportAsDoc);
    WriteTextReport(lines, reportPath, variant, shown(reportPath));
    return reportPath;
}

OpenOutcome OpenLogFile(const QString &path, EventTable &events, EventTable &report)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return {OpenOutcome::Missing, QString(), QStringLiteral("Файла не существует.")};

    report.clearEvents();
    report.setRowCount(2);
    events.clearEvents();
    events.setRowCount(2);

    const LineList lines = LineList::fromBytes(asCp1251(ReadBytes(path)));

    const QString name = shown(path);
    if (lines.count() == 0)
        throw ActionError(QStringLiteral("Файл «%1» пуст: в нем нет журнала событий. Выберите "
                                         "файл журнала событий (*.mes).")
                              .arg(name));
    if (lines.count() == 1)
        throw ActionError(QStringLiteral("В файле «%1» только одна строка и нет ни одной строки "
                                         "событий. Выберите файл журнала событий (*.mes).")
                              .arg(name));
    if (lines.line(1).size() < 9)
        throw ActionError(QStringLiteral("Файл «%1» не является журналом событий: его вторая "
                                         "строка короче 9 символов. Выберите файл журнала "
                                         "событий (*.mes).")
                              .arg(name));
    if (!IsLogLine(lines.line(1))) {
        return {OpenOutcome::NotALogFile,
                QStringLiteral("Выбранный файл не соответствует программе!"),
                QStringLiteral("Выбранный файл не соответствует программе.")};
    }

    const std::optional<qint64> announced = ParseCountLine(lines.line(0));
    if (!announced)
        throw ActionError(QStringLiteral("Файл «%1» поврежден: первая строка («%2») должна "
                                         "содержать число событий.")
                              .arg(name, snippet(lines.line(0))));
    events.setNumbering(QString());
    if (*announced < 0) {
        events.setRowCount(1);
        throw ActionError(QStringLiteral("Файл «%1» поврежден: в первой строке отрицательное "
                                         "число событий (%2).")
                              .arg(name)
                              .arg(*announced));
    }

    // Only lines that are there become rows: the count line alone never decides an allocation.
    const int present = lines.count() - 1;
    const int rows = static_cast<int>(qMin<qint64>(*announced, present));
    qsizetype bytes = 1 << 16;
    for (int i = 1; i <= rows; ++i)
        bytes += lines.line(i).size();
    events.setRowCount(1);
    events.reserve(rows + 1, bytes);
    for (int i = 1; i <= rows; ++i)
        events.appendEventLine(lines.line(i));

    if (*announced > present)
        throw ActionError(QStringLiteral("Файл «%1» поврежден или записан не до конца: в первой "
                                         "строке объявлено событий: %2, а строк событий в файле: "
                                         "%3. В таблицу загружены события, которые есть в файле.")
                              .arg(name, snippet(lines.line(0).trimmed()))
                              .arg(present));

    return {OpenOutcome::Loaded, QString(),
            QStringLiteral("Чтение журнала из файла (") + info.fileName() +
                QStringLiteral(") завершено.")};
}

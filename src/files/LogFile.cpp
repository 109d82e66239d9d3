#include "files/LogFile.h"

#include "common/ActionError.h"
#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "decode/Stamp.h"
#include "files/FileWriter.h"
#include "files/LineReader.h"

#include <QFileInfo>

#include <limits>

namespace {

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

// A peek at the file's first block: a UTF-8 mark, or non-ASCII text that is valid UTF-8 (a
// sequence cut by the end of the block aside).
bool looksLikeUtf8(QByteArrayView head, qint64 fileSize)
{
    if (head.startsWith(QByteArrayView("\xEF\xBB\xBF")))
        return true;
    qsizetype i = 0;
    while (i < head.size() && static_cast<unsigned char>(head[i]) < 0x80)
        ++i;
    if (i == head.size())
        return false;
    const QByteArrayView rest = head.sliced(i);
    const qsizetype cut = head.size() < fileSize ? qMin<qsizetype>(3, rest.size() - 1) : 0;
    for (qsizetype drop = 0; drop <= cut; ++drop) {
        if (rest.chopped(drop).isValidUtf8())
            return true;
    }
    return false;
}

// Open from the count line on, over the file's lines as next() gives them.
template <typename Next>
OpenOutcome readLog(const QString &name, const QString &status, EventTable &events, qint64 fileSize,
                    const std::function<void(int)> &progress, Next next)
{
    const std::optional<QByteArrayView> first = next();
    if (!first)
        throw ActionError(QStringLiteral("Файл «%1» пуст: в нем нет журнала событий. Выберите "
                                         "файл журнала событий (*.mes).")
                              .arg(name));
    const QByteArray countLine = first->toByteArray();
    std::optional<QByteArrayView> line = next();
    if (!line)
        throw ActionError(QStringLiteral("В файле «%1» только одна строка и нет ни одной строки "
                                         "событий. Выберите файл журнала событий (*.mes).")
                              .arg(name));
    if (line->size() < 9)
        throw ActionError(QStringLiteral("Файл «%1» не является журналом событий: его вторая "
                                         "строка короче 9 символов. Выберите файл журнала "
                                         "событий (*.mes).")
                              .arg(name));
    if (!IsLogLine(*line)) {
        return {OpenOutcome::NotALogFile,
                QStringLiteral("Выбранный файл не соответствует программе!"),
                QStringLiteral("Выбранный файл не соответствует программе.")};
    }

    const std::optional<qint64> announced = ParseCountLine(countLine);
    if (!announced)
        throw ActionError(QStringLiteral("Файл «%1» поврежден: первая строка («%2») должна "
                                         "содержать число событий.")
                              .arg(name, snippet(countLine)));
    events.setNumbering(QString());
    events.setRowCount(1);
    if (*announced < 0)
        throw ActionError(QStringLiteral("Файл «%1» поврежден: в первой строке отрицательное "
                                         "число событий (%2).")
                              .arg(name)
                              .arg(*announced));

    // Rows come only from lines that are there: the count line alone never decides an
    // allocation, only how far to read.
    const qint64 wanted = qMin<qint64>(*announced, std::numeric_limits<int>::max() - 1);
    const qint64 likelyRows = qMin<qint64>(wanted, fileSize / 24 + 16);
    events.reserve(static_cast<int>(likelyRows) + 1,
                   static_cast<qsizetype>(qMin<qint64>(fileSize, likelyRows * 128)) + (1 << 16));
    // Progress goes by the bytes taken, counted per line and reported once a percent more.
    qint64 taken = first->size() + line->size() + 4;
    qint64 nextReport = 0;
    int percent = 0;
    const qint64 onePercent = qMax<qint64>(fileSize / 100, 1);
    qint64 present = 0;
    while (present < wanted && line) {
        events.appendEventLine(*line);
        if (progress && taken >= nextReport) {
            percent = static_cast<int>(qMin<qint64>(taken / onePercent, 100));
            progress(percent);
            nextReport = (percent + 1) * onePercent;
        }
        if (++present < wanted) {
            line = next();
            if (line)
                taken += line->size() + 2;
        }
    }
    if (progress && percent < 100)
        progress(100);
    if (present < *announced)
        throw ActionError(QStringLiteral("Файл «%1» поврежден или записан не до конца: в первой "
                                         "строке объявлено событий: %2, а строк событий в файле: "
                                         "%3. В таблицу загружены события, которые есть в файле.")
                              .arg(name, snippet(countLine.trimmed()))
                              .arg(present));
    return {OpenOutcome::Loaded, QString(), status};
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

QString ReportOverLogProblem(const QString &logPath, bool reportAsDoc)
{
    const QString reportPath = ReportPath(logPath, reportAsDoc);
    if (!IsSameFile(logPath, reportPath))
        return {};
    return QStringLiteral("Журнал не записан: отчет пишется рядом с журналом в файл «%1» (имя "
                          "журнала с расширением %2), а это сам файл журнала «%3», и отчет "
                          "заменил бы журнал. Сохраните журнал под другим именем, например с "
                          "расширением .mes.")
        .arg(ShownPath(reportPath), reportAsDoc ? QStringLiteral(".doc") : QStringLiteral(".txt"),
             ShownPath(logPath));
}

QString SaveTableWithReport(const EventTable &table, const QString &logPath, bool reportAsDoc,
                            ReportVariant variant, const std::function<void()> &logWritten)
{
    if (const QString problem = ReportOverLogProblem(logPath, reportAsDoc); !problem.isEmpty())
        throw ActionError(problem);
    // Written straight from the table: the event lines are the rows' own bytes.
    const int events = table.rowCount() - 1;
    FileWriter log(logPath);
    log.appendLine(QByteArray::number(events));
    for (int r = 1; r <= events; ++r)
        log.appendLine(table.eventLine(r));
    log.commit();
    if (logWritten)
        logWritten();
    const QString reportPath = ReportPath(logPath, reportAsDoc);
    WriteTextReport(reportPath, ShownPath(reportPath), variant, events,
                    [&table](int row) { return table.eventLine(row); });
    return reportPath;
}

OpenOutcome OpenLogFile(const QString &path, EventTable &events, EventTable &report,
                        const std::function<void(int)> &progress)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return {OpenOutcome::Missing, QString(), QStringLiteral("Файла не существует.")};

    report.clearEvents();
    report.setRowCount(2);
    events.clearEvents();
    events.setRowCount(2);

    LineReader reader(path);
    const QString name = ShownPath(path);
    const QString status = QStringLiteral("Чтение журнала из файла (") + info.fileName() +
                           QStringLiteral(") завершено.");
    if (looksLikeUtf8(reader.head(), reader.fileSize())) {
        // Converted in one piece, so first a pass that stops at a line too long for a log.
        while (reader.next()) {
        }
        const LineList lines = LineList::fromBytes(asCp1251(ReadBytes(path)));
        int i = 0;
        const auto next = [&]() -> std::optional<QByteArrayView> {
            if (i >= lines.count())
                return std::nullopt;
            return lines.line(i++);
        };
        return readLog(name, status, events, reader.fileSize(), progress, next);
    }
    return readLog(name, status, events, reader.fileSize(), progress,
                   [&reader] { return reader.next(); });
}

LineList ReadLogLines(const QString &path)
{
    return LineList::fromBytes(asCp1251(ReadText(path)));
}

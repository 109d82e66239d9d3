#include "files/LogFile.h"

#include "common/ActionError.h"
#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "decode/Stamp.h"
#include "files/FileIo.h"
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

QString SaveTableWithReport(const EventTable &table, const QString &logPath, bool reportAsDoc,
                            ReportVariant variant, const std::function<void()> &logWritten)
{
    if (const QString problem = ReportOverLogProblem(logPath, reportAsDoc); !problem.isEmpty())
        throw ActionError(problem);
    // Both files are made sure of before either is written: a report with a folder in its way,
    // a name too long or no right to write it leaves the log as it was, not half a save.
    const QString reportPath = ReportPath(logPath, reportAsDoc);
    FileWriter log(logPath);
    try {
        CheckCanWrite(reportPath);
    } catch (const ActionError &e) {
        throw ActionError(QStringLiteral("Журнал не записан: отчет к нему записать не удастся. ") +
                          e.message());
    }
    // Written straight from the table: the event lines are the rows' own bytes.
    const int events = table.rowCount() - 1;
    log.appendLine(QByteArray::number(events));
    for (int r = 1; r <= events; ++r)
        log.appendLine(table.eventLine(r));
    log.commit();
    if (logWritten)
        logWritten();
    try {
        WriteTextReport(reportPath, ShownPath(reportPath), variant, events,
                        [&table](int row) { return table.eventLine(row); });
    } catch (const ActionError &e) {
        // The events are on disk: an error about the report alone would read as a failed save.
        throw ActionError(QStringLiteral("Журнал «%1» записан: события в нем сохранены. Но отчет "
                                         "к журналу не записан. %2")
                              .arg(ShownPath(logPath), e.message()));
    }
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

    LogLineReader reader(path);
    const QString name = ShownPath(path);
    const QString status = QStringLiteral("Чтение журнала из файла (") + info.fileName() +
                           QStringLiteral(") завершено.");
    return readLog(name, status, events, reader.fileSize(), progress,
                   [&reader] { return reader.next(); });
}

namespace {

const QByteArrayView Utf8Mark("\xEF\xBB\xBF");

bool hasNonAscii(QByteArrayView line)
{
    for (char c : line) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

} // namespace

LogLineReader::LogLineReader(const QString &path) : m_path(path), m_reader(path) {}

std::optional<QByteArrayView> LogLineReader::next()
{
    std::optional<QByteArrayView> line = m_reader.next();
    if (!line)
        return std::nullopt;
    if (++m_lines == 1 && line->startsWith(Utf8Mark))
        line = line->sliced(Utf8Mark.size());
    // Lines before the first non-ASCII one read the same either way.
    if (m_text == Text::Undecided && hasNonAscii(*line))
        decide(*line);
    if (m_text != Text::Utf8)
        return line;
    m_converted = Cp1251::encode(QString::fromUtf8(*line));
    return QByteArrayView(m_converted);
}

// Windows-1251 Cyrillic text is practically never valid UTF-8, so a text that is valid UTF-8
// from its first non-ASCII line to its end is taken for UTF-8. That line almost always settles
// it at once; only a text that keeps reading as UTF-8 is read on to its end here.
void LogLineReader::decide(QByteArrayView line)
{
    m_text = Text::Cp1251;
    if (!line.isValidUtf8())
        return;
    LineReader ahead(m_path);
    for (int i = 1; i < m_lines; ++i)
        ahead.next();
    int number = m_lines;
    int badLine = 0;
    char32_t badChar = 0;
    while (const std::optional<QByteArrayView> next = ahead.next()) {
        QByteArrayView text = *next;
        if (number == 1 && text.startsWith(Utf8Mark))
            text = text.sliced(Utf8Mark.size());
        if (!text.isValidUtf8())
            return;
        if (badLine == 0 && hasNonAscii(text)) {
            const QString decoded = QString::fromUtf8(text);
            const qsizetype at = Cp1251::unrepresentable(decoded);
            if (at >= 0) {
                badLine = number;
                badChar = QStringView(decoded)
                              .sliced(at)
                              .first(qMin<qsizetype>(2, decoded.size() - at))
                              .toUcs4()
                              .at(0);
            }
        }
        ++number;
    }
    if (badLine != 0) {
        const QString shown =
            QChar::isPrint(badChar)
                ? QString::fromUcs4(&badChar, 1)
                : QStringLiteral("U+%1").arg(QString::number(badChar, 16).toUpper(), 4,
                                             QLatin1Char('0'));
        throw ActionError(QStringLiteral("Файл «%1» записан в кодировке UTF-8, и в его строке %2 "
                                         "есть символ «%3», которого нет в кодировке Windows-1251 "
                                         "журналов программы. Файл не прочитан: замените этот "
                                         "символ или сохраните файл в кодировке Windows-1251.")
                              .arg(ShownPath(m_path), QString::number(badLine), shown));
    }
    m_text = Text::Utf8;
}

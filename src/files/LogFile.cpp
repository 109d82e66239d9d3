#include "files/LogFile.h"

#include "common/ActionError.h"
#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "decode/Stamp.h"
#include "files/FileIo.h"
#include "files/FileWriter.h"
#include "files/LineReader.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstring>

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

// Beyond twice the file's own size, what its table may take whatever the file's shape.
constexpr qint64 TableAllowance = 16 << 20;
// What the event table takes for each row besides its text: where the row's text begins and its
// length.
constexpr qint64 RowIndexBytes = 2 * sizeof(qsizetype);

// Open from the count line on, over the file's lines as next() gives them.
template <typename Next>
OpenOutcome readLog(const QString &name, const QString &fileName, EventTable &events,
                    qint64 fileSize, const LogSurvey &survey,
                    const std::function<void(int)> &progress, Next next)
{
    const std::optional<QByteArrayView> first = next();
    if (!first)
        throw ActionError(QCoreApplication::translate(
                              "LogFile", "Файл «%1» пуст: в нем нет журнала событий. Выберите "
                                         "файл журнала событий (*.mes).")
                              .arg(name));
    const QByteArray countLine = first->toByteArray();
    std::optional<QByteArrayView> line = next();
    if (!line)
        throw ActionError(QCoreApplication::translate(
                              "LogFile", "В файле «%1» только одна строка и нет ни одной строки "
                                         "событий. Выберите файл журнала событий (*.mes).")
                              .arg(name));
    if (line->size() < 9)
        throw ActionError(QCoreApplication::translate(
                              "LogFile", "Файл «%1» не является журналом событий: его вторая "
                                         "строка короче 9 символов. Выберите файл журнала "
                                         "событий (*.mes).")
                              .arg(name));
    if (!IsLogLine(*line)) {
        return {
            OpenOutcome::NotALogFile,
            QCoreApplication::translate("LogFile", "Выбранный файл не соответствует программе!"),
            QCoreApplication::translate("LogFile", "Выбранный файл не соответствует программе.")};
    }

    const std::optional<qint64> announced = ParseCountLine(countLine);
    if (!announced)
        throw ActionError(QCoreApplication::translate(
                              "LogFile", "Файл «%1» поврежден: первая строка («%2») должна "
                                         "содержать число событий.")
                              .arg(name, snippet(countLine)));
    // A row costs its index entry besides its text: lines of a byte or two (a file of blank lines
    // under a count line) would take many times the file. Such a file is no log of the program,
    // whose lines hold a date, a time and an event.
    const qint64 rows = survey.takenLines;
    if (rows * RowIndexBytes + survey.takenBytes > 2 * fileSize + TableAllowance)
        throw ActionError(QCoreApplication::translate(
                              "LogFile", "Файл «%1» не прочитан: строки в нем слишком короткие "
                                         "для журнала событий. Строк событий в нем: %2, символов "
                                         "в строке в среднем: %3, а в строке журнала одни только "
                                         "дата и время события занимают 17 символов. Выберите "
                                         "файл журнала событий (*.mes).")
                              .arg(name, QString::number(rows),
                                   QString::number(survey.takenChars / qMax<qint64>(rows, 1))));
    events.setNumbering(QString());
    events.setRowCount(1);
    if (*announced < 0)
        throw ActionError(QCoreApplication::translate(
                              "LogFile", "Файл «%1» поврежден: в первой строке отрицательное "
                                         "число событий (%2).")
                              .arg(name, QString::number(*announced)));

    // Rows come only from lines that are there: the count line alone never decides an
    // allocation, only how far to read.
    const qint64 wanted = qMin<qint64>(*announced, std::numeric_limits<int>::max() - 1);
    // The text room is the whole text's: what an emptied table still holds (its headings, and
    // less than the waste it compacts at) comes on top.
    events.reserve(static_cast<int>(qMin(wanted, rows)) + 1,
                   static_cast<qsizetype>(survey.takenBytes) + (1 << 17));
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
        throw ActionError(QCoreApplication::translate(
                              "LogFile", "Файл «%1» поврежден или записан не до конца: в первой "
                                         "строке объявлено событий: %2, а строк событий в файле: "
                                         "%3. В таблицу загружены события, которые есть в файле.")
                              .arg(name, snippet(countLine.trimmed()), QString::number(present)));
    if (survey.eventLines > *announced) {
        // Kept as the count line says, and said: the lines after it may be events.
        return {
            OpenOutcome::Loaded,
            QCoreApplication::translate(
                "LogFile", "В файле «%1» больше строк событий, чем объявлено в его первой "
                           "строке: в первой строке объявлено событий: %2, а строк событий в "
                           "файле: %3. Загружены только первые %2, не загружено строк: %4. "
                           "Если это тоже события, исправьте число в первой строке "
                           "файла на %3 и откройте файл снова.")
                .arg(name, QString::number(*announced), QString::number(survey.eventLines),
                     QString::number(survey.eventLines - *announced)),
            QCoreApplication::translate("LogFile",
                                        "Чтение журнала из файла (%1) завершено, но не "
                                        "целиком: объявлено событий: %2, а строк событий в "
                                        "файле: %3.")
                .arg(fileName, QString::number(*announced), QString::number(survey.eventLines))};
    }
    return {OpenOutcome::Loaded, QString(),
            QCoreApplication::translate("LogFile", "Чтение журнала из файла (%1) завершено.")
                .arg(fileName)};
}

} // namespace

namespace {

// Written straight from the table: the event lines are the rows' own bytes.
void writeLog(FileWriter &log, const EventTable &table)
{
    const int events = table.rowCount() - 1;
    log.appendLine(QByteArray::number(events));
    for (int r = 1; r <= events; ++r)
        log.appendLine(table.eventLine(r));
    log.commit();
}

} // namespace

void WriteLogFile(const QString &logPath, const EventTable &table)
{
    FileWriter log(logPath);
    writeLog(log, table);
}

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
        throw ActionError(QCoreApplication::translate(
                              "LogFile", "Журнал не записан: отчет к нему записать не удастся. ") +
                          e.message());
    }
    const int events = table.rowCount() - 1;
    writeLog(log, table);
    if (logWritten)
        logWritten();
    try {
        WriteTextReport(reportPath, ShownPath(reportPath), variant, events,
                        [&table](int row) { return table.eventLine(row); });
    } catch (const ActionError &e) {
        // The events are on disk: an error about the report alone would read as a failed save.
        throw ActionError(QCoreApplication::translate(
                              "LogFile", "Журнал «%1» записан: события в нем сохранены. Но отчет "
                                         "к журналу не записан. %2")
                              .arg(ShownPath(logPath), e.message()));
    }
    return reportPath;
}

OpenOutcome OpenLogFile(const QString &path, EventTable &events, EventTable &report,
                        const std::function<void(int)> &progress)
{
    const QFileInfo info(path);
    const InputPath input = CheckInputPath(path);
    if (input.state == InputPath::Missing)
        return {OpenOutcome::Missing, QString(),
                QCoreApplication::translate("LogFile", "Файла не существует.")};
    // What keeps the file out of reach is said with the tables as they were; a pipe or a device
    // is refused when it is to be read, after the tables are emptied.
    if (input.state == InputPath::Unreadable)
        throw ActionError(input.problem);

    report.clearEvents();
    report.setRowCount(2);
    events.clearEvents();
    events.setRowCount(2);

    LogLineReader reader(path);
    const QString name = ShownPath(path);
    return readLog(name, info.fileName(), events, reader.fileSize(), reader.survey(), progress,
                   [&reader] { return reader.next(); });
}

namespace {

const QByteArrayView Utf8Mark("\xEF\xBB\xBF");

// Eight bytes at a time: the survey looks at every line of a million-line archive.
bool hasNonAscii(QByteArrayView line)
{
    const char *p = line.data();
    const qsizetype n = line.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, sizeof word);
        if (word & 0x8080808080808080ull)
            return true;
    }
    for (; i < n; ++i) {
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return true;
    }
    return false;
}

// One line as the survey sees it.
struct LineShape {
    bool nonAscii = false;
    bool blank = true;    // nothing but spaces and tabs
    qsizetype stored = 0; // the bytes the event table keeps for it
};

// stored is counted only when asked for: it takes a look for each '*'.
LineShape shapeOf(QByteArrayView line, bool countStored)
{
    LineShape shape;
    const char *const p = line.data();
    const char *const end = p + line.size();
    const char *q = p;
    while (q < end && (*q == ' ' || *q == '\t'))
        ++q;
    shape.blank = q == end;
    shape.nonAscii = !shape.blank && hasNonAscii(QByteArrayView(q, end - q));
    if (!countStored)
        return shape;
    int stars = 0;
    qsizetype lastStar = -1; // of the first six
    for (q = p; stars < EventTable::FieldCount && q < end; ++stars) {
        const void *star = std::memchr(q, '*', static_cast<size_t>(end - q));
        if (!star)
            break;
        q = static_cast<const char *>(star);
        lastStar = q - p;
        ++q;
    }
    // As EventTable keeps an event line: the text up to its sixth '*', the missing '*' added, and
    // nothing for a row whose cells are all empty.
    shape.stored = lastStar + 1 == stars ? 0 : lastStar + 1 + (EventTable::FieldCount - stars);
    return shape;
}

QString shownChar(char32_t c)
{
    return QChar::isPrint(c)
               ? QString::fromUcs4(&c, 1)
               : QStringLiteral("U+%1").arg(QString::number(c, 16).toUpper(), 4, QLatin1Char('0'));
}

[[noreturn]] void throwBeyondCp1251(const QString &path, qint64 line, char32_t c)
{
    throw ActionError(QCoreApplication::translate(
                          "LogFile", "Файл «%1» записан в кодировке UTF-8, и в его строке %2 "
                                     "есть символ «%3», которого нет в кодировке Windows-1251 "
                                     "журналов программы. Файл не прочитан: замените этот "
                                     "символ или сохраните файл в кодировке Windows-1251.")
                          .arg(ShownPath(path), QString::number(line), shownChar(c)));
}

// How a line of a log file is written.
enum class LineText {
    Ascii,      // either encoding
    Cp1251,     // not valid UTF-8
    Utf8,       // valid UTF-8 of characters Windows-1251 holds
    Utf8Beyond, // valid UTF-8 with a character Windows-1251 lacks, or Windows-1251 by chance
};

const char *encodingName(LineText text)
{
    return text == LineText::Cp1251 ? "Windows-1251" : "UTF-8";
}

} // namespace

namespace {

// The survey of a log file, one line at a time in file order: the encoding settled (or the file
// refused) and the event lines counted.
class LogSurveyor {
public:
    // countStored: whether the survey's takenBytes is wanted (the table's room on Open).
    LogSurveyor(const QString &path, bool countStored) : m_path(path), m_countStored(countStored) {}

    // Takes the next line; line 1 loses its UTF-8 byte-order mark. Throws ActionError for a file
    // in two encodings or a UTF-8 text that Windows-1251 cannot hold.
    void take(QByteArrayView &line);
    // After the last line. Throws as take() does.
    void finish();
    const LogSurvey &survey() const { return m_survey; }
    bool utf8() const { return m_decided == LineText::Utf8; }

private:
    QString m_path;
    bool m_countStored;
    LogSurvey m_survey;
    qint64 m_number = 0;   // the line's number in the file, from 1
    qint64 m_lastText = 1; // the last line that is not blank (the count line at least)
    qint64 m_wanted = 0;
    LineText m_decided = LineText::Ascii;
    qint64 m_decidedAt = 0;
    qint64 m_beyondAt =
        0; // the first valid UTF-8 line beyond Windows-1251 before the text is known
    char32_t m_beyondChar = 0;
};

void LogSurveyor::take(QByteArrayView &line)
{
    ++m_number;
    if (m_number == 1) {
        if (line.startsWith(Utf8Mark))
            line = line.sliced(Utf8Mark.size());
        m_survey.announced = ParseCountLine(line);
        m_wanted = m_survey.announced ? qMax<qint64>(*m_survey.announced, 0) : 0;
    }
    const LineShape shape = shapeOf(line, m_countStored);
    if (m_number > 1) {
        if (!shape.blank)
            m_lastText = m_number;
        if (m_number - 1 <= m_wanted) {
            ++m_survey.takenLines;
            m_survey.takenChars += line.size();
            m_survey.takenBytes += shape.stored;
        }
    }
    if (!shape.nonAscii)
        return;
    LineText text = LineText::Cp1251;
    char32_t beyond = 0;
    if (line.isValidUtf8()) {
        const QString decoded = QString::fromUtf8(line);
        const qsizetype at = Cp1251::unrepresentable(decoded);
        text = at < 0 ? LineText::Utf8 : LineText::Utf8Beyond;
        if (at >= 0)
            beyond = QStringView(decoded)
                         .sliced(at)
                         .first(qMin<qsizetype>(2, decoded.size() - at))
                         .toUcs4()
                         .at(0);
    }
    if (text == LineText::Utf8Beyond) {
        if (m_decided == LineText::Utf8)
            throwBeyondCp1251(m_path, m_number, beyond);
        if (m_decided == LineText::Ascii && m_beyondAt == 0) {
            m_beyondAt = m_number;
            m_beyondChar = beyond;
        }
        return;
    }
    if (m_decided == LineText::Ascii) {
        m_decided = text;
        m_decidedAt = m_number;
        if (text == LineText::Utf8 && m_beyondAt != 0)
            throwBeyondCp1251(m_path, m_beyondAt, m_beyondChar);
        return;
    }
    if (text != m_decided)
        throw ActionError(QCoreApplication::translate(
                              "LogFile", "Файл «%1» не прочитан: его строки записаны в разных "
                                         "кодировках. Строка %2 - в кодировке %3, а строка "
                                         "%4 - в кодировке %5. Сохраните весь файл в одной "
                                         "кодировке (Windows-1251, как пишет программа, или "
                                         "UTF-8) и выберите его снова.")
                              .arg(ShownPath(m_path), QString::number(m_decidedAt),
                                   QLatin1String(encodingName(m_decided)),
                                   QString::number(m_number), QLatin1String(encodingName(text))));
}

void LogSurveyor::finish()
{
    // Valid UTF-8 to the end, some of it beyond Windows-1251.
    if (m_decided == LineText::Ascii && m_beyondAt != 0)
        throwBeyondCp1251(m_path, m_beyondAt, m_beyondChar);
    m_survey.eventLines = m_lastText - 1;
}

// Room for the lines 1..wanted of a file of size bytes, never for what its first line merely
// claims.
void reserveLines(LineList &lines, qint64 wanted, qint64 size)
{
    const qint64 likely = qMin(wanted, size / 9 + 2);
    lines.reserve(static_cast<int>(qMin<qint64>(likely, std::numeric_limits<int>::max())),
                  qMin(size, likely * 128) + 64);
}

} // namespace

// One pass through the file before any line is given: nothing is loaded from a file that is then
// refused, and the table gets room once, for what the file holds.
LogLineReader::LogLineReader(const QString &path) : m_path(path), m_reader(path)
{
    LineReader reader(path);
    LogSurveyor surveyor(path, true);
    while (std::optional<QByteArrayView> line = reader.next())
        surveyor.take(*line);
    surveyor.finish();
    m_survey = surveyor.survey();
    m_utf8 = surveyor.utf8();
}

LogSurvey ReadLogLines(const QString &path, LineList &lines,
                       const std::function<bool(QByteArrayView)> &keepOn)
{
    lines.clear();
    qint64 wanted = 2;
    {
        // Windows-1251 (or ASCII) text, the files the program writes, is kept as it is read: one
        // pass, surveyed on the way.
        LineReader reader(path);
        LogSurveyor surveyor(path, false);
        while (std::optional<QByteArrayView> line = reader.next()) {
            surveyor.take(*line);
            if (lines.count() == 0) {
                wanted = qMax<qint64>(2, surveyor.survey().announced.value_or(0) + 1);
                reserveLines(lines, wanted, reader.fileSize());
            }
            if (lines.count() < wanted) {
                lines.append(*line);
                if (lines.count() > 2 && keepOn && !keepOn(*line))
                    wanted = lines.count();
            }
        }
        surveyor.finish();
        if (!surveyor.utf8())
            return surveyor.survey();
    }
    // UTF-8 text is converted line by line as LogLineReader gives it.
    lines.clear();
    LogLineReader reader(path);
    reserveLines(lines, wanted, reader.fileSize());
    while (lines.count() < wanted) {
        const std::optional<QByteArrayView> line = reader.next();
        if (!line)
            break;
        lines.append(*line);
        if (lines.count() > 2 && keepOn && !keepOn(*line))
            break;
    }
    return reader.survey();
}

std::optional<QByteArrayView> LogLineReader::next()
{
    std::optional<QByteArrayView> line = m_reader.next();
    if (!line)
        return std::nullopt;
    if (++m_lines == 1 && line->startsWith(Utf8Mark))
        line = line->sliced(Utf8Mark.size());
    if (!m_utf8 || !hasNonAscii(*line))
        return line;
    m_converted = Cp1251::encode(QString::fromUtf8(*line));
    return QByteArrayView(m_converted);
}

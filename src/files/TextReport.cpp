#include "files/TextReport.h"

#include "common/ActionError.h"
#include "common/Cp1251.h"
#include "files/FileIo.h"
#include "files/FileWriter.h"
#include "files/LineReader.h"
#include "files/LogFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <array>
#include <charconv>
#include <cstring>

namespace {

// The texts are kept already encoded, so the head lines join bytes without converting the fixed
// parts for each report.
struct VariantTexts {
    QByteArray titlePrefix;
    QByteArray titleSuffix;
    QByteArray hint;
    QByteArray heading;
};

// The texts are function statics, encoded on the first call; the returned reference stays valid
// after the call.
const VariantTexts &textsOf(ReportVariant variant)
{
    // "Cобытие" in the headings begins with a Latin C, as every report of the panel's program has.
    static const QByteArray HintA = Cp1251::encode(
        u"<Для удобства просмотра журнала в параметрах страницы выбрать АЛЬБОМНАЯ ориентация >");
    static const QByteArray HintB =
        Cp1251::encode(u"<Для удобства просмотра журнала в параметрах страницы программы Word "
                       u"выбрать АЛЬБОМНАЯ ориентация >");
    static const VariantTexts SaveAll{
        Cp1251::encode(u"             Содержимое журнала из файла "), QByteArray(), HintA,
        Cp1251::encode(u"№         Дата      Время       Cобытие           Область события       "
                       u"Детализация события         Источник события    ")};
    static const VariantTexts Selection{
        Cp1251::encode(u"             Выборка журнала из файла "), QByteArray(), HintA,
        Cp1251::encode(u"№         Дата     Время        Cобытие           Область события       "
                       u"Детализация события      Источник события    ")};
    static const VariantTexts Archive{
        Cp1251::encode(u"             Содержимое журнала из файла "),
        Cp1251::encode(u" - полный архив событий"), HintB,
        Cp1251::encode(u"№         Дата      Время      Cобытие            Область события       "
                       u"Детализация события         Источник события    ")};
    switch (variant) {
    case ReportVariant::Selection:
        return Selection;
    case ReportVariant::Archive:
        return Archive;
    case ReportVariant::SaveAll:
        break;
    }
    return SaveAll;
}

// Where the text after the 1st..5th '*' of an event line is padded to.
constexpr qsizetype FieldEnds[] = {18, 28, 52, 77, 102};

// Written through a pointer into room made once: a million-line report lays out its lines at
// the speed it writes them.
void layOutLine(QByteArray &out, qint64 number, QByteArrayView line)
{
    const qsizetype base = out.size();
    constexpr qsizetype NumberRoom = 32; // digits, ')' and the spaces after them
    // Room for the worst case, since the writes below check no bounds. Padding only ever brings
    // the line up to a column end, so all of it together stays within the last one, 102, however
    // many fields are short. The pointer is taken after the resize, which may move the buffer.
    out.resize(base + NumberRoom + line.size() + FieldEnds[4]);
    char *const begin = out.data() + base;
    char *q = std::to_chars(begin, begin + 24, number).ptr;
    const qsizetype length = q - begin;
    *q++ = ')';
    // The number column is 8 wide up to six digits; longer numbers get five spaces.
    const qsizetype gap = length <= 6 ? 7 - length : 5;
    // Number 7 takes one digit, ')' and six spaces, 8 columns in all; 123456 gets one space and
    // also ends at 8. 1234567 gets five spaces and ends at 13, which leaves the first field less
    // room before its column end.
    std::memset(q, ' ', static_cast<size_t>(gap));
    q += gap;

    const char *p = line.data();
    const qsizetype n = line.size();
    int stars = 0;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] != '*')
            continue;
        std::memcpy(q, p + runStart, static_cast<size_t>(i - runStart));
        q += i - runStart;
        runStart = i + 1;
        // Column ends count from the start of the line, number included. For event 7, "ab*cd*e"
        // puts "ab" at 8 and pads from 10 to 18, puts "cd" there and pads from 20 to 28, where "e"
        // follows. A field that reaches or passes its end gets no space after it, and later fields
        // fall back into line once they fit. From the sixth '*' on, the star is dropped without
        // padding.
        if (stars < 5 && q - begin < FieldEnds[stars]) {
            const qsizetype pad = FieldEnds[stars] - (q - begin);
            std::memset(q, ' ', static_cast<size_t>(pad));
            q += pad;
        }
        ++stars;
    }
    // The text after the last '*' is copied unpadded; a line with no '*' is copied here whole.
    std::memcpy(q, p + runStart, static_cast<size_t>(n - runStart));
    q += n - runStart;
    // Cuts off the unused part of the room, which would otherwise end up in the report.
    out.truncate(q - out.constData());
}

} // namespace

// Gives the title as text, with titleName passed through unencoded; the head line of the report
// encodes it to Windows-1251 instead.
QString ReportTitle(ReportVariant variant, const QString &titleName)
{
    const VariantTexts &texts = textsOf(variant);
    return Cp1251::decode(texts.titlePrefix) + titleName + Cp1251::decode(texts.titleSuffix);
}

QByteArray ReportLine(qint64 number, QByteArrayView eventLine)
{
    QByteArray out;
    out.reserve(eventLine.size() + 112);
    layOutLine(out, number, eventLine);
    return out;
}

namespace {

// Lines 1-5: title, hint, two spaces, heading, two spaces.
std::array<QByteArray, 5> headLines(const QString &titleName, ReportVariant variant)
{
    const VariantTexts &texts = textsOf(variant);
    QByteArray title = texts.titlePrefix;
    title.append(Cp1251::encode(titleName));
    title.append(texts.titleSuffix);
    return {title, texts.hint, QByteArray("  "), texts.heading, QByteArray("  ")};
}

// The number of event lines the count line announces, when the list holds them.
int eventCount(const LineList &logLines, const QString &titleName)
{
    const std::optional<qint64> announced =
        logLines.isEmpty() ? std::nullopt : ParseCountLine(logLines.line(0));
    if (!announced)
        throw ActionError(QCoreApplication::translate(
                              "TextReport", "Отчет «%1» не составлен: первая строка журнала не "
                                            "содержит числа событий.")
                              .arg(titleName));
    const int present = logLines.count() - 1;
    // A count of 5 over 3 event lines throws; a count of 3 over 5 passes, and the last two lines
    // stay out of the report.
    if (*announced > present)
        throw ActionError(
            QCoreApplication::translate("TextReport",
                                        "Отчет «%1» не составлен: в журнале объявлено событий: "
                                        "%2, а строк событий: %3.")
                .arg(titleName, QString::number(*announced), QString::number(present)));
    // The count is no greater than present, an int, so the cast loses nothing. A negative count
    // becomes 0 and gives a report of head lines alone.
    return static_cast<int>(qMax<qint64>(*announced, 0));
}

} // namespace

LineList BuildTextReport(const LineList &logLines, const QString &titleName, ReportVariant variant)
{
    const int events = eventCount(logLines, titleName);
    qsizetype bytes = 1024;
    for (int i = 1; i <= events; ++i)
        bytes += logLines.line(i).size() + 100;

    LineList report;
    report.reserve(events + 5, bytes);
    for (const QByteArray &line : headLines(titleName, variant))
        report.append(line);
    QByteArray scratch;
    scratch.reserve(512);
    for (int j = 1; j <= events; ++j) {
        // Resizing to zero keeps the allocated buffer for the next line, where clear() would free
        // it. The reset is needed because layOutLine appends to what is there.
        scratch.resize(0);
        layOutLine(scratch, j, logLines.line(j));
        report.append(scratch);
    }
    return report;
}

void WriteTextReport(const QString &reportPath, const QString &titleName, ReportVariant variant,
                     int count, const std::function<QByteArrayView(int)> &lineAt)
{
    FileWriter file(reportPath);
    AppendTextReport(file, titleName, variant, count, lineAt);
    // Reached only after the last line: an exception from lineAt or from appending leaves the file
    // uncommitted.
    file.commit();
}

// Leaves the commit to the caller, who can add more to the same file before or after the report.
void AppendTextReport(FileWriter &file, const QString &titleName, ReportVariant variant, int count,
                      const std::function<QByteArrayView(int)> &lineAt)
{
    for (const QByteArray &line : headLines(titleName, variant))
        file.appendLine(line);
    QByteArray scratch;
    scratch.reserve(512);
    for (int j = 1; j <= count; ++j) {
        scratch.resize(0);
        layOutLine(scratch, j, lineAt(j));
        file.appendLine(scratch);
    }
}

// Lays out the report line by line again and compares bytes, stopping at the first difference, so
// neither report is held in memory whole. The title, variant and count must be those the report
// was written with.
bool TextReportMatches(const QString &reportPath, const QString &titleName, ReportVariant variant,
                       int count, const std::function<QByteArrayView(int)> &lineAt)
{
    if (!QFileInfo(reportPath).isFile())
        return false;
    try {
        LineReader reader(reportPath);
        const auto nextIs = [&reader](QByteArrayView expected) {
            const std::optional<QByteArrayView> line = reader.next();
            // A file that ends early gives no line here and so doesn't match.
            return line && *line == expected;
        };
        for (const QByteArray &line : headLines(titleName, variant)) {
            if (!nextIs(line))
                return false;
        }
        QByteArray scratch;
        scratch.reserve(512);
        for (int j = 1; j <= count; ++j) {
            scratch.resize(0);
            layOutLine(scratch, j, lineAt(j));
            if (!nextIs(scratch))
                return false;
        }
        // Anything left after the last expected line means the file is not this report.
        return !reader.next();
    } catch (const ActionError &) {
        // A read error counts as no match, and so does an ActionError thrown by lineAt.
        return false;
    }
}

void WriteTextReport(const LineList &logLines, const QString &reportPath, ReportVariant variant,
                     const QString &titleName)
{
    const QString title = titleName.isEmpty() ? ShownPath(reportPath) : titleName;
    WriteTextReport(reportPath, title, variant, eventCount(logLines, title),
                    [&logLines](int j) { return logLines.line(j); });
}

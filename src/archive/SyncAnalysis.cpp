#include "archive/SyncAnalysis.h"

#include "common/ActionError.h"
#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "files/FileIo.h"
#include "files/LineList.h"
#include "files/LogFile.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The first positions (1-based, 0: absent) of a and b among the lines, in one pass.
void firstPositions(const EventLines &lines, QByteArrayView a, QByteArrayView b, int &posA,
                    int &posB)
{
    posA = 0;
    posB = 0;
    const int n = static_cast<int>(lines.size());
    for (int i = 0; i < n && (posA == 0 || posB == 0); ++i) {
        const QByteArrayView line = lines[static_cast<size_t>(i)];
        if (posA == 0 && line == a)
            posA = i + 1;
        if (posB == 0 && line == b)
            posB = i + 1;
    }
}

// Whether the lines of `newer` from its start and those of `older` from index `from` on are the
// same as far as both go.
bool agreesFrom(const EventLines &older, size_t from, const EventLines &newer)
{
    const size_t n = std::min(older.size() - from, newer.size());
    for (size_t i = 0; i < n; ++i) {
        if (older[from + i] != newer[i])
            return false;
    }
    return true;
}

// The most lines at the end of `older` that are the lines at the start of `newer`, fewer than
// `limit`: a prefix-function match of newer's start over older's end, linear even where one line
// repeats throughout.
size_t longestOverlap(const EventLines &older, const EventLines &newer, size_t limit)
{
    const size_t length = std::min({older.size(), newer.size(), limit});
    if (length == 0)
        return 0;
    std::vector<size_t> border(length, 0);
    for (size_t i = 1, q = 0; i < length; ++i) {
        while (q > 0 && newer[i] != newer[q])
            q = border[q - 1];
        if (newer[i] == newer[q])
            ++q;
        border[i] = q;
    }
    size_t q = 0;
    for (size_t i = older.size() - length; i < older.size(); ++i) {
        while (q > 0 && older[i] != newer[q])
            q = border[q - 1];
        if (older[i] == newer[q])
            ++q;
    }
    return q;
}

// A line as an error text shows it: decoded and cut to a readable length.
QString shownLine(QByteArrayView line)
{
    constexpr qsizetype Shown = 60;
    QString text = Cp1251::decode(line.first(qMin(line.size(), Shown)));
    if (line.size() > Shown)
        text += u"…"_s;
    return text;
}

BoundaryDecision refuse(int rule, int refusal)
{
    BoundaryDecision d;
    d.rule = rule;
    d.refusal = SyncRefusal(refusal);
    return d;
}

BoundaryDecision plan(int rule, MergePlan::Kind kind, int position, StampDiff gap = {})
{
    BoundaryDecision d;
    d.rule = rule;
    d.plan = MergePlan{kind, position, gap};
    return d;
}

} // namespace

QString SyncRefusal(int number)
{
    // Translated when shown, in the language of that moment.
    static const char *const texts[] = {
        QT_TRANSLATE_NOOP("SyncAnalysis",
                          "Архивный файл не обновлен, т.к. все события из указанного файла "
                          "содержатся на вкладке 'Содержимое журнала'."),
        QT_TRANSLATE_NOOP("SyncAnalysis", "Архивный файл не обновлен, т.к. все события на вкладке "
                                          "'Содержимое журнала' содержатся в указанном файле."),
        QT_TRANSLATE_NOOP(
            "SyncAnalysis",
            "Архивный файл не обновлен, т.к. верхняя граница событий на вкладке 'Содержимое "
            "журнала' попадает в область потеренных данных указанного файла."),
        QT_TRANSLATE_NOOP(
            "SyncAnalysis",
            "Архивный файл не обновлен, т.к. верхняя граница событий указанного файла попадает в "
            "область потеренных данных на вкладке 'Содержимое журнала'."),
        QT_TRANSLATE_NOOP(
            "SyncAnalysis",
            "Архивный файл не обновлен, т.к. верхняя граница событий на вкладке 'Содержимое "
            "журнала' попала в область потеренных событий указанного файла."),
        QT_TRANSLATE_NOOP(
            "SyncAnalysis",
            "Архивный файл не обновлен, т.к. верхняя граница событий указанного файла попала в "
            "область потеренных событий на вкладке 'Содержимое журнала'."),
        QT_TRANSLATE_NOOP("SyncAnalysis", "Архивный файл не обновлен, т.к. все события  на вкладке "
                                          "'Содержимое журнала' содержатся в указанном файле."),
        QT_TRANSLATE_NOOP(
            "SyncAnalysis",
            "Архивный файл не обновлен, т.к. нижняя граница событий на вкладке 'Содержимое "
            "журнала' попала в область потеренных событий указанного файла."),
        QT_TRANSLATE_NOOP("SyncAnalysis",
                          "Архивный файл не обновлен, т.к. нижняя граница событий указанного файла "
                          "попала в область потеренных событий на вкладке 'Содержимое журнала'."),
        QT_TRANSLATE_NOOP("SyncAnalysis",
                          "Архивный файл не обновлен, т.к. верхняя граница событий на вкладке "
                          "'Содержимое журнала' в область потеренных событий указанного файла."),
        QT_TRANSLATE_NOOP("SyncAnalysis",
                          "Архивный файл не обновлен, т.к. нижняя граница событий на вкладке "
                          "'Содержимое журнала' в область потеренных событий указанного файла."),
        QT_TRANSLATE_NOOP("SyncAnalysis",
                          "Архивный файл не обновлен, т.к. нижняя граница указанного файла "
                          "попадает в область потеренных событий на вкладке 'Содержимое журнала'."),
        QT_TRANSLATE_NOOP(
            "SyncAnalysis",
            "Архивный файл не обновлен, т.к. и верхняя и нижняя границы событий на вкладке "
            "'Содержимое журнала' попадают в область потеренных событий  указанного файла."),
        QT_TRANSLATE_NOOP(
            "SyncAnalysis",
            "Архивный файл не обновлен, т.к. и верхняя и нижняя границы указанного файла попадают "
            "в область потеренных событий на вкладке 'Содержимое журнала'."),
        QT_TRANSLATE_NOOP("SyncAnalysis",
                          "Архивный файл не обновлен, т.к. верхняя граница указанного файла "
                          "попадает в область потеренных событий на вкладке 'Содержимое журнала'."),
    };
    Q_ASSERT(number >= 1 && number <= 15);
    return QCoreApplication::translate("SyncAnalysis", texts[number - 1]);
}

bool IsMarkerRow(QByteArrayView line)
{
    return line.startsWith(" *");
}

BoundaryDecision AnalyseBoundaries(const EventLines &table, const EventLines &file)
{
    Q_ASSERT(!table.empty() && !file.empty());
    const QByteArrayView t1 = table.front();
    const QByteArrayView tr = table.back();
    const QByteArrayView f1 = file.front();
    const QByteArrayView fn = file.back();

    int fnInT = 0;
    int f1InT = 0;
    firstPositions(table, fn, f1, fnInT, f1InT);
    int j = 0; // TR in F
    int k = 0; // T1 in F
    firstPositions(file, tr, t1, j, k);

    const bool f1NotAfterT1 = StampNotAfter(f1, t1); // otherwise T1 < F1
    if (fnInT && f1InT)
        return refuse(1, 1);
    if (fnInT) {
        if (j && k)
            return refuse(2, 2);
        if (j)
            return f1NotAfterT1 ? refuse(3, 3) : refuse(4, 4);
        if (k) {
            // T1 may stand in the file more than once (two equal events in one second, a clock
            // set back): the table continues the file where the two agree all along, so nothing
            // between two copies is dropped. Where they agree nowhere, the first copy counts.
            if (!agreesFrom(file, static_cast<size_t>(k - 1), table)) {
                if (const size_t overlap = longestOverlap(file, table, table.size() - 1))
                    k = static_cast<int>(file.size() - overlap + 1);
            }
            return plan(5, MergePlan::OverlapFileFirst, k);
        }
        return f1NotAfterT1 ? refuse(6, 5) : refuse(7, 6);
    }
    if (f1InT) {
        if (j && k)
            return refuse(8, 7);
        if (j) {
            if (f1NotAfterT1)
                return refuse(9, 5);
            // Likewise the file continues the table from the first copy of F1 in the table at
            // which the two agree: the most lines of the file that the table already holds.
            if (const size_t overlap = longestOverlap(table, file, file.size() - 1))
                j = static_cast<int>(overlap);
            return plan(10, MergePlan::OverlapTableFirst, j);
        }
        return StampNotAfter(tr, fn) ? refuse(11, 8) : refuse(12, 9);
    }
    if (j && k)
        return refuse(13, 7);
    if (j)
        return f1NotAfterT1 ? refuse(14, 10) : refuse(15, 6);
    if (k)
        return StampNotAfter(tr, fn) ? refuse(16, 11) : refuse(17, 9);
    if (f1NotAfterT1) {
        if (StampNotAfter(fn, t1))
            return plan(18, MergePlan::GapFileFirst, 0, StampDifference(fn, t1));
        return StampNotAfter(fn, tr) ? refuse(19, 12) : refuse(20, 13);
    }
    if (StampNotAfter(f1, tr))
        return StampNotAfter(fn, tr) ? refuse(21, 14) : refuse(22, 15);
    return plan(23, MergePlan::GapTableFirst, 0, StampDifference(tr, f1));
}

std::optional<QString> CheckTableForSync(const EventTable &events, EventLines &table)
{
    table.clear();
    if (!events.holdsEvents())
        return QCoreApplication::translate(
            "SyncAnalysis",
            "Вкладка 'Содержимое журнала' пустая. Синхронизация событий невозможна.");
    const int rows = events.rowCount() - 1;
    table.reserve(static_cast<size_t>(rows));
    for (int r = 1; r <= rows; ++r)
        table.push_back(events.eventLine(r));
    const auto stampOf = [&](int row) {
        const QByteArrayView line = table[static_cast<size_t>(row - 1)];
        if (const auto s = ParseStamp(line))
            return *s;
        throw ActionError(QCoreApplication::translate(
                              "SyncAnalysis",
                              "Синхронизация событий невозможна: у строки %1 вкладки 'Содержимое "
                              "журнала' («%2») нет даты и времени. Первая и последняя строки "
                              "таблицы должны быть событиями; откройте или считайте такой журнал "
                              "и повторите синхронизацию.")
                              .arg(row)
                              .arg(shownLine(line)));
    };
    if (!StampNotAfter(stampOf(1), stampOf(rows)))
        return QCoreApplication::translate(
            "SyncAnalysis",
            "Синхронизация событий невозможна, т.к. события на вкладке 'Содержимое журнала' "
            "не в хронологическом порядке.");
    return std::nullopt;
}

namespace {

ActionError malformedFile(const QString &path, const QString &what)
{
    return ActionError(QCoreApplication::translate(
                           "SyncAnalysis",
                           "Синхронизация событий невозможна: файл «%1» поврежден или не является "
                           "журналом событий (%2). Архив не изменен; выберите другой файл.")
                           .arg(ShownPath(path), what));
}

// Lines 1 and 2 of the chosen file: the refusal, or nullopt and the count the first announces.
// Throws for a malformed file.
std::optional<QString> checkHead(const LineList &lines, const QString &path, qint64 &count)
{
    if (lines.count() < 2)
        throw malformedFile(path,
                            QCoreApplication::translate("SyncAnalysis", "в нем меньше двух строк"));
    if (lines.line(1).size() < 9)
        throw malformedFile(
            path, QCoreApplication::translate("SyncAnalysis", "строка 2 короче 9 символов"));
    if (!IsLogLine(lines.line(1)))
        return QCoreApplication::translate(
            "SyncAnalysis",
            "Синхронизация событий невозможна, т.к. указанный файл не соответствует "
            "программе!");
    const auto announced = ParseCountLine(lines.line(0));
    if (!announced)
        throw malformedFile(path, QCoreApplication::translate(
                                      "SyncAnalysis", "строка 1 «%1» не является числом событий")
                                      .arg(shownLine(lines.line(0))));
    if (*announced < 1)
        throw malformedFile(
            path, QCoreApplication::translate("SyncAnalysis", "в строке 1 указано событий: %1")
                      .arg(*announced));
    count = *announced;
    return std::nullopt;
}

// An event line holds at least its date; a marker row is far longer. Shorter text among the
// event lines is damage, and refusing it keeps the lines' index in proportion to the file.
bool tooShortForAnEvent(QByteArrayView line)
{
    return line.size() < 8;
}

void checkEventLineLength(QByteArrayView line, int index, const QString &path)
{
    if (tooShortForAnEvent(line))
        throw malformedFile(
            path, QCoreApplication::translate("SyncAnalysis",
                                              "строка %1 («%2») короче 8 символов, в ней нет даты "
                                              "события")
                      .arg(index + 1)
                      .arg(shownLine(line)));
}

} // namespace

std::optional<QString> CheckChosenFile(const LineList &lines, const QString &path, EventLines &file)
{
    file.clear();
    qint64 count = 0;
    if (const auto refusal = checkHead(lines, path, count))
        return refusal;
    const qint64 present = lines.count() - 1;
    for (int i = 1; i <= qMin(count, present); ++i)
        checkEventLineLength(lines.line(i), i, path);
    if (count > present)
        throw malformedFile(
            path,
            QCoreApplication::translate(
                "SyncAnalysis", "в строке 1 объявлено событий: %1, а строк событий в файле: %2")
                .arg(count)
                .arg(present));

    // Lines 2..N+1 are F1..FN. An older archive may begin (or, edited, end) with a marker row:
    // its boundaries are the first and the last line that can carry a date and time.
    int first = 1;
    int last = static_cast<int>(count);
    while (first <= last && IsMarkerRow(lines.line(first)))
        ++first;
    while (last >= first && IsMarkerRow(lines.line(last)))
        --last;
    if (first > last)
        throw malformedFile(
            path, QCoreApplication::translate(
                      "SyncAnalysis", "в нем только отметки о разрыве, нет ни одного события"));
    const auto stampOf = [&](int index) {
        const QByteArrayView line = lines.line(index);
        if (const auto s = ParseStamp(line))
            return *s;
        throw malformedFile(
            path,
            QCoreApplication::translate(
                "SyncAnalysis", "в строке %1 («%2») нет даты и времени вида ДД.ММ.ГГ*ЧЧ:ММ:СС")
                .arg(index + 1)
                .arg(shownLine(line)));
    };
    const Stamp f1 = stampOf(first);
    const Stamp fn = stampOf(last);
    if (!StampNotAfter(f1, fn))
        return QCoreApplication::translate(
            "SyncAnalysis", "Синхронизация событий невозможна, т.к. события указанного файла не в "
                            "хронологическом порядке.");
    file.reserve(static_cast<size_t>(last - first + 1));
    for (int i = first; i <= last; ++i)
        file.push_back(lines.line(i));
    return std::nullopt;
}

std::optional<QString> ReadChosenFile(const QString &path, LineList &lines, EventLines &file)
{
    file.clear();
    // Only lines 2..N+1 are events; the survey counts the rest. A short event line stops the
    // keeping (CheckChosenFile names it), so a huge file of tiny lines is never held.
    const LogSurvey survey =
        ReadLogLines(path, lines, [](QByteArrayView line) { return !tooShortForAnEvent(line); });
    qint64 count = 0;
    if (const auto refusal = checkHead(lines, path, count))
        return refusal;
    // The events after line N+1 would be left out of the archive, and the file is usually the
    // archive itself: they would be gone for good.
    if (const qint64 present = survey.eventLines; present > count)
        return QCoreApplication::translate(
                   "SyncAnalysis",
                   "Синхронизация событий невозможна: в первой строке указанного файла «%1» "
                   "объявлено событий: %2, а строк событий в нем: %3. Архив не взял бы последние "
                   "%4 из них, и они были бы потеряны. Ничего не записано. Если это события, "
                   "исправьте число в первой строке файла на %3 (если нет - удалите лишние "
                   "строки) и повторите синхронизацию.")
            .arg(ShownPath(path), QString::number(count), QString::number(present),
                 QString::number(present - count));
    return CheckChosenFile(lines, path, file);
}

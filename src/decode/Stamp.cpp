/*
 * Reads the date and time at the start of an event line by fixed character positions and compares
 * the results. ParseStamp turns text into six numbers, and the text overloads of the comparisons
 * go through parseOrThrow, so unreadable text becomes an ActionError there and a nullopt in
 * ParseStamp itself. The Cell functions read a lone date cell with their own two-digit reader and
 * never throw.
 */
#include "decode/Stamp.h"

#include "common/ActionError.h"
#include "common/Cp1251.h"

#include <QCoreApplication>

namespace {

int digit(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// 1-based positions of the two digits of year, month, day, hour, minute, second.
constexpr int Positions[6][2] = {{7, 8}, {4, 5}, {1, 2}, {10, 11}, {13, 14}, {16, 17}};

// The message quotes at most the first 40 bytes, so a long damaged line still fits in it.
Stamp parseOrThrow(QByteArrayView text)
{
    if (const auto s = ParseStamp(text))
        return *s;
    QString shown = Cp1251::decode(text.first(qMin<qsizetype>(text.size(), 40)));
    throw ActionError(QCoreApplication::translate(
                          "Stamp",
                          "Не удается прочитать дату и время события в строке «%1»: ожидается "
                          "вид ДД.ММ.ГГ*ЧЧ:ММ:СС.")
                          .arg(shown));
}

} // namespace

std::optional<Stamp> ParseStamp(QByteArrayView text)
{
    if (text.size() < 17)
        return std::nullopt;
    Stamp s;
    // Only the twelve digit positions are looked at: separators and ranges are not checked, so
    // month 13 is read as 13.
    for (int f = 0; f < 6; ++f) {
        const int hi = digit(text[Positions[f][0] - 1]);
        const int lo = digit(text[Positions[f][1] - 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        s.fields[static_cast<size_t>(f)] = static_cast<unsigned>(hi * 10 + lo);
    }
    return s;
}

bool StampNotAfter(const Stamp &a, const Stamp &b)
{
    // The first differing field decides: 31.12.06 against 01.01.07 ends at the year, 6 < 7, and
    // day and month are not reached.
    for (size_t f = 0; f < 6; ++f) {
        if (a.fields[f] != b.fields[f])
            return a.fields[f] < b.fields[f];
    }
    return true;
}

bool StampNotAfter(QByteArrayView a, QByteArrayView b)
{
    return StampNotAfter(parseOrThrow(a), parseOrThrow(b));
}

StampDiff StampDifference(const Stamp &a, const Stamp &b)
{
    for (size_t f = 0; f < 6; ++f) {
        if (a.fields[f] != b.fields[f])
            return StampDiff{static_cast<int>(f), a.fields[f], b.fields[f]};
    }
    return StampDiff{Stamp::Second, a.fields[Stamp::Second], b.fields[Stamp::Second]};
}

StampDiff StampDifference(QByteArrayView a, QByteArrayView b)
{
    return StampDifference(parseOrThrow(a), parseOrThrow(b));
}

bool IsLogLine(QByteArrayView text)
{
    // Must come before the reads below, which index up to character 9.
    if (text.size() < 9)
        throw ActionError(QCoreApplication::translate(
            "Stamp",
            "Строка событий слишком коротка (меньше 9 символов): файл поврежден или не является "
            "журналом событий."));
    return text[8] == '*' || text[1] == '*';
}

namespace {

std::optional<int> twoDigits(QByteArrayView cell, qsizetype at)
{
    if (cell.size() < at + 2)
        return std::nullopt;
    const char a = cell[at];
    const char b = cell[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return std::nullopt;
    return (a - '0') * 10 + (b - '0');
}

} // namespace

std::optional<int> CellDay(QByteArrayView cell)
{
    return twoDigits(cell, 0);
}
std::optional<int> CellMonth(QByteArrayView cell)
{
    return twoDigits(cell, 3);
}
std::optional<int> CellYear(QByteArrayView cell)
{
    return twoDigits(cell, 6);
}

QDate CellDate(QByteArrayView cell)
{
    const auto d = CellDay(cell);
    const auto m = CellMonth(cell);
    const auto y = CellYear(cell);
    if (!d || !m || !y)
        return QDate();
    // QDate rejects impossible days: "31.02.07" has readable digits but gives an invalid date.
    return QDate(2000 + *y, *m, *d);
}

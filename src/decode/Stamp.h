#pragma once

#include <QByteArrayView>
#include <QDate>

#include <array>
#include <optional>

// The date and time at the start of an event line ("05.03.07*09:05:00*..."), read back into
// numbers so that rows can be ordered and compared. The year has no century: 99 is after 00.
struct Stamp {
    enum Field { Year = 0, Month, Day, Hour, Minute, Second };
    std::array<unsigned, 6> fields{}; // in falling order of significance
};

// Where two stamps first differ: the field's order (0 year .. 5 second) and its two values;
// (Second, a, b) when they are equal.
struct StampDiff {
    int order = Stamp::Second;
    unsigned a = 0;
    unsigned b = 0;
};

// Fails (nullopt) when the text is shorter than 17 characters or a position read is no digit.
std::optional<Stamp> ParseStamp(QByteArrayView text);

// a is earlier than or equal to b. Throws ActionError when either stamp cannot be read.
bool StampNotAfter(QByteArrayView a, QByteArrayView b);
bool StampNotAfter(const Stamp &a, const Stamp &b);

// Throws ActionError when either stamp cannot be read.
StampDiff StampDifference(QByteArrayView a, QByteArrayView b);
StampDiff StampDifference(const Stamp &a, const Stamp &b);

// The number at characters 1-2, 4-5 and 7-8 of a date cell ("05.03.07" gives 5, 3, 7);
// nullopt when the cell is too short or the two characters are not both digits.
std::optional<int> CellDay(QByteArrayView cell);
std::optional<int> CellMonth(QByteArrayView cell);
std::optional<int> CellYear(QByteArrayView cell);
// The date of a date cell "dd.mm.yy" (years 2000..2099); invalid when it is not a calendar date.
QDate CellDate(QByteArrayView cell);

// An event line (character 9 is '*') or a marker row (character 2 is '*'). Throws ActionError
// when the text is shorter than 9 characters.
bool IsLogLine(QByteArrayView text);

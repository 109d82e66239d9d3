#pragma once

#include "common/EventVocabulary.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class EventTable;

// What the statistics count an event as (EventVocabulary::Classify tells it).
using EventKind = EventVocabulary::Kind;
constexpr int KindCount = EventVocabulary::KindCount;
using KindCounts = std::array<int, KindCount>;

int Total(const KindCounts &counts);
// "Тревоги", "Пожары", "Неисправности", "Восстановления", "Взятие и снятие", "Прочие".
QString KindName(EventKind kind);
// "alarms", "fires", "faults", "restorals", "arming", "other": the command line's keys.
const char *KindKey(EventKind kind);

// The sources an event is counted for. A key is the number the row shows (object, РПД, РПУ); a
// zone's key also names the device or object it belongs to (ZoneKey).
enum class SourceKind { Object, Zone, Rpd, Rpu };
constexpr int SourceKindCount = 4;
// "Объекты", "ШС", "РПД", "РПУ".
QString SourceKindName(SourceKind kind);

// Whose zone: the panel, an РПУ, an РПД, a numbered object, or nothing the row names.
enum class ZoneOwner { None, Panel, Rpu, Rpd, Object };
// zone 1..8, or PanicButton for "КТС".
constexpr int PanicButton = 9;
int ZoneKey(ZoneOwner owner, int ownerNumber, int zone);

// The source as the table writes it: "объект17", "РПД5", "РПУ2", "пульт, ШС 3", "РПД5, КТС".
QString SourceLabel(SourceKind kind, int key);

// Every source of one kind that a row names (a zone event names each zone its pattern sets).
struct RowSources {
    int object = -1;
    int rpd = -1;
    int rpu = -1;
    int zoneCount = 0;
    std::array<int, 8> zones{}; // ZoneKey of each zone
};
RowSources SourcesOf(QByteArrayView event, QByteArrayView area, QByteArrayView detail,
                     QByteArrayView source);

// The event type: an index into EventTypeLabel, read from the texts the decoder writes for the
// panel's event code.
int EventTypeOf(QByteArrayView event, QByteArrayView area, QByteArrayView detail);
int EventTypeCount();
QString EventTypeLabel(int type);

struct DayCounts {
    QDate date;
    KindCounts counts{};
};
struct KeyCounts {
    int key = 0;
    KindCounts counts{};
};

// The counts of one table in one pass. Events are the rows below the heading row that hold an
// event: empty rows, marker rows and a report's copy of the headings (its sign of an empty
// result) are not events.
struct EventStats {
    int events = 0;
    // Events whose date cell is not a calendar date: in the totals, not among the days.
    int undated = 0;
    KindCounts totals{};
    std::vector<DayCounts> days;                                 // days with events, oldest first
    std::array<std::vector<KeyCounts>, SourceKindCount> sources; // by key, ascending
    std::vector<KeyCounts> types;                                // by type index, ascending

    QDate first() const { return days.empty() ? QDate() : days.front().date; }
    QDate last() const { return days.empty() ? QDate() : days.back().date; }
    const std::vector<KeyCounts> &of(SourceKind kind) const
    {
        return sources[static_cast<size_t>(kind)];
    }
};

EventStats ComputeStats(const EventTable &table);
// Whether ComputeStats counts the row (>= 1) as an event; cells as EventTable::cells gives them.
bool CountsAsEvent(const EventTable &table, int row, const std::array<QByteArrayView, 7> &cells);
bool CountsAsEvent(const EventTable &table, int row);

// The n sources with the most events of a kind, most first (ties by key); none with 0.
std::vector<KeyCounts> TopSources(const std::vector<KeyCounts> &sources, EventKind kind, int n);

// Bars along the date axis: one a day while they fit, else one a week (from Monday) or a month.
enum class BarSpan { Day, Week, Month };
struct Bar {
    QDate from;
    QDate to; // inclusive
    KindCounts counts{};
};
struct Timeline {
    BarSpan span = BarSpan::Day;
    std::vector<Bar> bars; // consecutive, empty ones included
};
Timeline MakeTimeline(const std::vector<DayCounts> &days, int maxBars);

// Labelled ticks of the date axis from..to, at most maxTicks: every day, every 7 days (Mondays),
// months (1st), quarters or years, whichever is the finest that fits.
struct AxisTicks {
    std::vector<QDate> dates;
    QString format; // for QDate::toString: "dd.MM", "MM.yyyy", "yyyy"
};
AxisTicks MakeAxisTicks(const QDate &from, const QDate &to, int maxTicks);

// The period and the totals in words: «С 05.03.2007 по 16.03.2007 (12 дней) - 5 событий: ...».
QString StatsSummary(const EventStats &stats);
// "1 событие", "3 события", "11 событий".
QString CountWithNoun(int n, const QString &one, const QString &few, const QString &many);

// Which events a bar of the window stands for: all the conditions given hold.
struct StatsQuery {
    std::optional<EventKind> kind;
    QDate from; // with to: dates from..to inclusive
    QDate to;
    std::optional<SourceKind> sourceKind;
    int sourceKey = 0;
    std::optional<int> type;
};
// The rows (1..) that the query selects, in table order: exactly the events ComputeStats
// counted under those conditions.
std::vector<int> MatchingRows(const EventTable &table, const StatsQuery &query);

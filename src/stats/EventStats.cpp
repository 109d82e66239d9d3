/*
 * Turns a table into event counts by kind: in total, per day, per source and per event type.
 * ComputeStats walks the rows once, classifies each counted row and adds its kind to flat arrays
 * for days and types and to hash maps for sources. A second stage turns those into the lists of
 * EventStats, dropping empty entries and leaving each list in ascending order. TopSources then
 * picks the leaders of one kind from such a list and relies on that order to settle ties.
 */
#include "stats/EventStats.h"

#include "common/EventTable.h"
#include "common/EventVocabulary.h"
#include "decode/Stamp.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Where a day's counts go in a flat table: two-digit year, month 1..12, day 1..31.
constexpr int DaySlots = 100 * 12 * 31;
// 05.03.07 gives (7 * 12 + 2) * 31 + 4 = 2670. Each month gets 31 slots, so 31.02 passes here and
// is caught later, when slotDate makes an invalid date of it. The slot fits DaySlots only while
// the year is 0..99.
int daySlot(QByteArrayView date)
{
    const auto d = CellDay(date);
    const auto m = CellMonth(date);
    const auto y = CellYear(date);
    if (!d || !m || !y || *d < 1 || *d > 31 || *m < 1 || *m > 12)
        return -1;
    return (*y * 12 + (*m - 1)) * 31 + (*d - 1);
}
// The inverse of daySlot: 2670 / 372 = 7 gives 2007, 2670 / 31 % 12 = 2 gives March, 2670 % 31 = 4
// gives the 5th.
QDate slotDate(int slot)
{
    return QDate(2000 + slot / (12 * 31), slot / 31 % 12 + 1, slot % 31 + 1);
}

int kindIndex(EventKind kind)
{
    return static_cast<int>(kind);
}

} // namespace

EventStats ComputeStats(const EventTable &table)
{
    EventStats stats;
    std::vector<KindCounts> days(DaySlots);
    std::array<std::unordered_map<int, KindCounts>, SourceKindCount> sources;
    std::vector<KindCounts> types(static_cast<size_t>(EventTypeCount()));
    const auto add = [](KindCounts &counts, int kind) { ++counts[static_cast<size_t>(kind)]; };

    EventTable::Cells cells;
    for (int row = 1; row < table.rowCount(); ++row) {
        const QByteArrayView line = table.eventLine(row);
        EventTable::splitCells(line, cells);
        if (!IsCountedEvent(table, row, line, cells))
            continue;
        const int kind = kindIndex(EventVocabulary::Classify(cells[3], cells[4], cells[5]));
        ++stats.events;
        add(stats.totals, kind);
        if (const int slot = daySlot(cells[1]); slot >= 0)
            add(days[static_cast<size_t>(slot)], kind);
        else
            ++stats.undated;
        add(types[static_cast<size_t>(EventTypeOf(cells[3], cells[4], cells[5]))], kind);

        const RowSources s = SourcesOf(cells[3], cells[4], cells[5], cells[6]);
        if (s.object >= 0)
            add(sources[static_cast<size_t>(SourceKind::Object)][s.object], kind);
        if (s.rpd >= 0)
            add(sources[static_cast<size_t>(SourceKind::Rpd)][s.rpd], kind);
        if (s.rpu >= 0)
            add(sources[static_cast<size_t>(SourceKind::Rpu)][s.rpu], kind);
        // An event that names several zones counts once for each, so zone counts can add up to
        // more than stats.events.
        for (int z = 0; z < s.zoneCount; ++z)
            add(sources[static_cast<size_t>(SourceKind::Zone)][s.zones[static_cast<size_t>(z)]],
                kind);
    }

    for (int slot = 0; slot < DaySlots; ++slot) {
        const KindCounts &counts = days[static_cast<size_t>(slot)];
        const int total = Total(counts);
        if (total == 0)
            continue;
        const QDate date = slotDate(slot);
        if (date.isValid())
            stats.days.push_back({date, counts});
        else
            stats.undated += total; // 31.02 and the like
    }
    for (size_t k = 0; k < sources.size(); ++k) {
        for (const auto &[key, counts] : sources[k])
            stats.sources[k].push_back({key, counts});
        // The hash map yields its keys in no set order.
        std::sort(stats.sources[k].begin(), stats.sources[k].end(),
                  [](const KeyCounts &a, const KeyCounts &b) { return a.key < b.key; });
    }
    for (int type = 0; type < EventTypeCount(); ++type) {
        if (Total(types[static_cast<size_t>(type)]) > 0)
            stats.types.push_back({type, types[static_cast<size_t>(type)]});
    }
    return stats;
}

std::vector<KeyCounts> TopSources(const std::vector<KeyCounts> &sources, EventKind kind, int n)
{
    const auto k = static_cast<size_t>(kindIndex(kind));
    std::vector<KeyCounts> top;
    for (const KeyCounts &s : sources) {
        if (s.counts[k] > 0)
            top.push_back(s);
    }
    std::stable_sort(top.begin(), top.end(), [k](const KeyCounts &a, const KeyCounts &b) {
        return a.counts[k] > b.counts[k];
    });
    // A negative n passes this test too, and std::max turns it into an empty result.
    if (static_cast<int>(top.size()) > n)
        top.resize(static_cast<size_t>(std::max(n, 0)));
    return top;
}

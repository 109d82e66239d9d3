#pragma once

#include "common/CountWithNoun.h"
#include "stats/EventClasses.h"
#include "stats/KindCounts.h"
#include "stats/StatsQuery.h"
#include "stats/StatsSummary.h"
#include "stats/Timeline.h"

#include <QDate>

#include <array>
#include <vector>

class EventTable;

// The statistics of a table, one job a file: EventClasses (what a row is counted as), this file
// (the counts in one pass), Timeline (bars and axis), StatsSummary (the words), StatsQuery (the
// rows behind a bar). Including this header gives them all.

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

// The n sources with the most events of a kind, most first (ties by key); none with 0.
std::vector<KeyCounts> TopSources(const std::vector<KeyCounts> &sources, EventKind kind, int n);

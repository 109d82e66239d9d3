#pragma once

#include "stats/EventClasses.h"

#include <QDate>

#include <optional>
#include <vector>

class EventTable;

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

#pragma once

#include <QString>

struct EventStats;

// The period and the totals in words: «С 05.03.2007 по 16.03.2007 (12 дней) - 5 событий: ...».
QString StatsSummary(const EventStats &stats);

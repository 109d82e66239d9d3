#pragma once

#include <QString>

struct EventStats;

// The period and the totals in words, in the language shown: «Период: с 05.03.2007 по 16.03.2007
// (12 дней). Всего 5 событий: ...», "Period: 05.03.2007 to 16.03.2007 (12 days). 5 events in all:
// ...".
QString StatsSummary(const EventStats &stats);

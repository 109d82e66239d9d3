#pragma once

// What the statistics window's parts share: the kinds and sources in the order they are drawn,
// and the texts of counts and periods.

#include "common/EventTable.h"
#include "stats/EventStats.h"

#include <QFont>
#include <QWidget>

namespace StatsText {

inline constexpr EventKind Kinds[] = {EventKind::Alarm,    EventKind::Fire,   EventKind::Fault,
                                      EventKind::Restoral, EventKind::Arming, EventKind::Other};
inline constexpr SourceKind Sources[] = {SourceKind::Object, SourceKind::Zone, SourceKind::Rpd,
                                         SourceKind::Rpu};

inline int count(const KindCounts &counts, EventKind kind)
{
    return counts[static_cast<size_t>(kind)];
}

// "1 событие", "3 события", "5 событий"; "1 event", "5 events".
QString events(int n);
QString dayText(const QDate &date);
QString periodText(const QDate &from, const QDate &to);
// The kinds with events, one a line: "тревоги - 2".
QString kindLines(const KindCounts &counts);
QFont boldFont(const QWidget *w);

} // namespace StatsText

#pragma once

#include "stats/KindCounts.h"

#include <QDate>
#include <QString>

#include <vector>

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

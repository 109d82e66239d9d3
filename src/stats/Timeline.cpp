/*
 * Lays out the date axis: bars that hold summed day counts, and the dates to label. Both functions
 * try steps from fine to coarse and take the first that fits the caller's limit. MakeTimeline
 * builds the bars first and then adds the days to them, so it needs valid dates sorted oldest
 * first. MakeAxisTicks works from the two end dates alone.
 */
#include "stats/Timeline.h"

Timeline MakeTimeline(const std::vector<DayCounts> &days, int maxBars)
{
    Timeline timeline;
    if (days.empty())
        return timeline;
    const QDate first = days.front().date;
    const QDate last = days.back().date;
    // Qt numbers Monday 1 to Sunday 7, so a Monday moves by 0 days and a Sunday by -6.
    const auto weekStart = [](const QDate &d) { return d.addDays(1 - d.dayOfWeek()); };
    const auto monthStart = [](const QDate &d) { return QDate(d.year(), d.month(), 1); };

    QDate from;
    if (first.daysTo(last) + 1 <= maxBars) {
        timeline.span = BarSpan::Day;
        from = first;
    } else if (weekStart(first).daysTo(weekStart(last)) / 7 + 1 <= maxBars) {
        timeline.span = BarSpan::Week;
        from = weekStart(first);
    } else {
        // Months are the last resort, so their number may exceed maxBars.
        timeline.span = BarSpan::Month;
        from = monthStart(first);
    }
    const auto next = [&](const QDate &d) {
        switch (timeline.span) {
        case BarSpan::Day:
            return d.addDays(1);
        case BarSpan::Week:
            return d.addDays(7);
        case BarSpan::Month:
            break;
        }
        return d.addMonths(1);
    };
    for (QDate d = from; d <= last; d = next(d))
        timeline.bars.push_back({d, next(d).addDays(-1), {}});

    size_t bar = 0;
    for (const DayCounts &day : days) {
        // Bars have no gaps and the last one reaches the last day, so with ascending days the
        // index only moves forward and stays in range.
        while (day.date > timeline.bars[bar].to)
            ++bar;
        for (size_t k = 0; k < day.counts.size(); ++k)
            timeline.bars[bar].counts[k] += day.counts[k];
    }
    return timeline;
}

AxisTicks MakeAxisTicks(const QDate &from, const QDate &to, int maxTicks)
{
    AxisTicks ticks;
    if (!from.isValid() || !to.isValid() || to < from)
        return ticks;
    const QString dayFormat =
        from.year() == to.year() ? QStringLiteral("dd.MM") : QStringLiteral("dd.MM.yy");
    // Steps from the finest: days, weeks from Monday, months, quarters, years.
    struct Step {
        int months; // 0: days
        int days;
        const QString format;
    };
    const Step steps[] = {
        {0, 1, dayFormat},
        {0, 7, dayFormat},
        {1, 0, QStringLiteral("MM.yyyy")},
        {3, 0, QStringLiteral("MM.yyyy")},
        {12, 0, QStringLiteral("yyyy")},
    };
    for (const Step &step : steps) {
        std::vector<QDate> dates;
        QDate d;
        // With 7-day steps a Wednesday moves (8 - 3) % 7 = 5 days to Monday, and a Monday stays.
        // With quarters May gives 4 / 3 * 3 + 1 = 4, so 1 April; the loop below skips such a start
        // when it lies before from.
        if (step.months == 0)
            d = step.days == 7 ? from.addDays((8 - from.dayOfWeek()) % 7) : from;
        else
            d = QDate(from.year(), (from.month() - 1) / step.months * step.months + 1, 1);
        for (; d <= to; d = step.months ? d.addMonths(step.months) : d.addDays(step.days)) {
            if (d >= from)
                dates.push_back(d);
        }
        ticks.dates = std::move(dates);
        ticks.format = step.format;
        if (static_cast<int>(ticks.dates.size()) <= maxTicks)
            break;
    }
    // Years are the coarsest step: over many decades, every few years.
    if (maxTicks > 0 && static_cast<int>(ticks.dates.size()) > maxTicks) {
        // Rounding up keeps the limit: 25 dates with maxTicks 10 give every = 3 and 9 ticks.
        const size_t every = (ticks.dates.size() + static_cast<size_t>(maxTicks) - 1) /
                             static_cast<size_t>(maxTicks);
        std::vector<QDate> thinned;
        for (size_t i = 0; i < ticks.dates.size(); i += every)
            thinned.push_back(ticks.dates[i]);
        ticks.dates = std::move(thinned);
    }
    return ticks;
}

/*
 * Builds the summary text from finished EventStats. A table without events gets a fixed sentence;
 * otherwise the period, the total with its split by kind, and the undated count are joined in that
 * order, the first and last only when there is something to say. The sentences go through
 * translation, while the counts by kind are written in the interface language's number format.
 */
#include "stats/StatsSummary.h"

#include "common/CountWithNoun.h"
#include "common/UiLanguage.h"
#include "stats/EventStats.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

QString StatsSummary(const EventStats &stats)
{
    const auto events = [](int n) {
        return CountWithNoun(n, QStringLiteral("событие"), QStringLiteral("события"),
                             QStringLiteral("событий"));
    };
    if (stats.events == 0)
        return QCoreApplication::translate("Stats", "Событий нет.");
    QString text;
    // When all events are undated, days is empty and the period is left out.
    if (!stats.days.empty()) {
        const QString format = QStringLiteral("dd.MM.yyyy");
        // Both end days count: 05.03 and 16.03 are 11 days apart, so span is 12.
        const int span = static_cast<int>(stats.first().daysTo(stats.last())) + 1;
        text = span == 1 ? QCoreApplication::translate("Stats", "Период: %1. ")
                               .arg(stats.first().toString(format))
                         : QCoreApplication::translate("Stats", "Период: с %1 по %2 (%3). ")
                               .arg(stats.first().toString(format), stats.last().toString(format),
                                    CountWithNoun(span, QStringLiteral("день"),
                                                  QStringLiteral("дня"), QStringLiteral("дней")));
    }
    QStringList parts;
    const QLocale numbers(CurrentUiLanguage() == UiLanguage::English ? QLocale::English
                                                                     : QLocale::Russian);
    for (int k = 0; k < KindCount; ++k) {
        parts << KindName(static_cast<EventKind>(k)).toLower() + QStringLiteral(" - ") +
                     numbers.toString(stats.totals[static_cast<size_t>(k)]);
    }
    text += QCoreApplication::translate("Stats", "Всего %1: %2.")
                .arg(events(stats.events), parts.join(u", "));
    if (stats.undated > 0)
        text += QCoreApplication::translate("Stats", " Без даты: %1.").arg(events(stats.undated));
    return text;
}

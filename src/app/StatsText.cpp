/*
 * Builds the texts and the bold font that the statistics share, with dates as day.month.year and
 * kinds in the order of Kinds.
 */
#include "app/StatsText.h"

#include <QStringList>

namespace StatsText {

QString events(int n)
{
    return CountWithNoun(n, QStringLiteral("событие"), QStringLiteral("события"),
                         QStringLiteral("событий"));
}

QString dayText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString periodText(const QDate &from, const QDate &to)
{
    return from == to ? dayText(from) : dayText(from) + QStringLiteral(" - ") + dayText(to);
}

QString kindLines(const KindCounts &counts)
{
    QStringList lines;
    for (EventKind k : Kinds) {
        // Kinds without events are left out, so counts that are all zero give an empty string;
        // StatsChart checks the total before it adds these lines.
        if (count(counts, k) > 0)
            lines << KindName(k).toLower() + QStringLiteral(" - ") +
                         QString::number(count(counts, k));
    }
    return lines.join(u'\n');
}

QFont boldFont(const QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    return f;
}

} // namespace StatsText

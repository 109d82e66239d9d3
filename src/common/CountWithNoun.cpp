#include "common/CountWithNoun.h"

#include <QLocale>

QString CountWithNoun(int n, const QString &one, const QString &few, const QString &many)
{
    const int lastTwo = n % 100;
    const int last = n % 10;
    const QString &noun = lastTwo >= 11 && lastTwo <= 14 ? many
                          : last == 1                    ? one
                          : last >= 2 && last <= 4       ? few
                                                         : many;
    return QLocale(QLocale::Russian).toString(n) + u' ' + noun;
}

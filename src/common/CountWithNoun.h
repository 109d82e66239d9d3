#pragma once

#include "common/UiLanguage.h"

#include <QString>

// A number with its noun in the form the number takes, in the language shown. Russian: "1 событие",
// "3 события", "11 событий" (one, few, many), the number written as Russian writes it. English:
// the translation of "%n" and the many form in the context CountWithNoun ("1 event", "12 events"),
// the number written as English writes it; a noun the translation lacks stays Russian.
QString CountWithNoun(int n, const QString &one, const QString &few, const QString &many);
// The same in the language given, whatever is shown: what a file holds is Russian in any
// interface.
QString CountWithNoun(UiLanguage language, int n, const QString &one, const QString &few,
                      const QString &many);

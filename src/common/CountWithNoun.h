#pragma once

#include <QString>

// A number with its Russian noun in the form the number takes: "1 событие", "3 события",
// "11 событий" (one, few, many), the number written as Russian writes it.
QString CountWithNoun(int n, const QString &one, const QString &few, const QString &many);

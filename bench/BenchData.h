#pragma once

#include "files/LineList.h"

#include <QDateTime>

// Realistic log lines for benchmarks: the cell texts the decoder writes, one event every few
// minutes, oldest first.
LineList MakeBenchLog(int events, const QDateTime &first, quint32 seed);

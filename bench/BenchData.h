#pragma once

#include "files/LineList.h"

#include <QDateTime>

// Realistic log lines for benchmarks: the cell texts the decoder writes, one event every few
// minutes, oldest first.
LineList MakeBenchLog(int events, const QDateTime &first, quint32 seed);

// The process's peak resident memory so far, in KiB; -1 where the system does not say.
long PeakKiB();

#pragma once

#include "sim/PanelRecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

// A realistic raw log for the simulated panel: arming and disarming, alarms and fires confirmed
// by code, faults and their restorals, tamper, links, РПУ and РПД sources, objects excluded and
// included, spread over recent weeks up to a given moment, in a ring that has wrapped.
namespace DemoLog {

constexpr int DefaultEvents = 300;
constexpr quint32 DefaultSeed = 470;

// The events in time order, oldest first; each "Принял по коду" record already points at the
// slot its accepted event gets from arrange() with the same newestIndex.
QList<PanelRecord> events(quint32 seed, int count, const QDateTime &end, int newestIndex);
// The newest slot a log of count events gets from seed (in the middle of the ring).
int newestIndexFor(quint32 seed, int count);
// The raw log (17000 bytes): header with the count and newestIndex, then the records, the newest
// at slot newestIndex and the oldest in the slot after it.
QByteArray arrange(const QList<PanelRecord> &timeOrdered, int newestIndex);
// All of it: at most 1400 events, the newest at end.
QByteArray make(quint32 seed = DefaultSeed, int count = DefaultEvents,
                const QDateTime &end = QDateTime::currentDateTime());

} // namespace DemoLog

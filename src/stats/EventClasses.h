#pragma once

#include "common/EventTable.h"
#include "stats/KindCounts.h"

#include <QByteArrayView>
#include <QString>

#include <array>

// What the statistics read a row as: its kind's names, the sources it names and its event type,
// from the texts the decoder writes (common/EventVocabulary.h).

// "Тревоги", "Пожары", "Неисправности", "Восстановления", "Взятие и снятие", "Прочие".
QString KindName(EventKind kind);
// "alarms", "fires", "faults", "restorals", "arming", "other": the command line's keys.
const char *KindKey(EventKind kind);

// The sources an event is counted for. A key is the number the row shows (object, РПД, РПУ); a
// zone's key also names the device or object it belongs to (ZoneKey).
enum class SourceKind { Object, Zone, Rpd, Rpu };
constexpr int SourceKindCount = 4;
// "Объекты", "ШС", "РПД", "РПУ".
QString SourceKindName(SourceKind kind);

// Whose zone: the panel, an РПУ, an РПД, a numbered object, or nothing the row names.
enum class ZoneOwner { None, Panel, Rpu, Rpd, Object };
// zone 1..8, or PanicButton for "КТС".
constexpr int PanicButton = 9;
int ZoneKey(ZoneOwner owner, int ownerNumber, int zone);

// The source as the table writes it: "объект17", "РПД5", "РПУ2", "пульт, ШС 3", "РПД5, КТС"; in
// English as the table shows it: "object17", "RPD5", "RPU2", "panel, zone 3", "RPD5, PB".
QString SourceLabel(SourceKind kind, int key);

// Every source of one kind that a row names (a zone event names each zone its pattern sets).
struct RowSources {
    int object = -1;
    int rpd = -1;
    int rpu = -1;
    int zoneCount = 0;
    std::array<int, 8> zones{}; // ZoneKey of each zone
};
RowSources SourcesOf(QByteArrayView event, QByteArrayView area, QByteArrayView detail,
                     QByteArrayView source);

// The event type: an index into EventTypeLabel, read from the texts the decoder writes for the
// panel's event code.
int EventTypeOf(QByteArrayView event, QByteArrayView area, QByteArrayView detail);
int EventTypeCount();
QString EventTypeLabel(int type);

// Whether row r (>= 1, its line and cells given) is counted: empty rows, marker rows and a
// report's copy of the headings (its sign of an empty result) are not events.
bool IsCountedEvent(const EventTable &table, int row, QByteArrayView line,
                    const EventTable::Cells &cells);
// The same for a row whose cells are given or split here.
bool CountsAsEvent(const EventTable &table, int row, const EventTable::Cells &cells);
bool CountsAsEvent(const EventTable &table, int row);

/*
 * Classifies the rows of a decoded event table by comparing the bytes of their cells with the
 * decoder's vocabulary. EventTypeOf and SourcesOf turn a row into small integers, and
 * EventTypeLabel and SourceLabel turn those back into text for display. Type numbers are positions
 * in TypeRules, and zone keys are packed by ZoneKey and unpacked by SourceLabel, so each pair must
 * change together. IsCountedEvent tells the rows that are events from the others.
 */
#include "stats/EventClasses.h"

#include "common/EventVocabulary.h"
#include "common/ShownText.h"

#include <QCoreApplication>

#include <cstring>

namespace {

namespace V = EventVocabulary;

inline bool same(QByteArrayView a, QByteArrayView b)
{
    // memcmp must not be given a null pointer even for a length of 0, and an empty view may hold
    // one.
    return a.size() == b.size() &&
           (a.isEmpty() || std::memcmp(a.data(), b.data(), static_cast<size_t>(a.size())) == 0);
}

inline bool startsWith(QByteArrayView text, QByteArrayView prefix)
{
    // The length test comes first because first() needs at least that many bytes.
    return text.size() >= prefix.size() && same(text.first(prefix.size()), prefix);
}

// Decimal digits as the decoder writes numbers (no sign, no leading zero); -1 otherwise.
int number(QByteArrayView digits)
{
    // Seven digits at most keep the result within 9,999,999, so n cannot overflow. "0" is
    // accepted, "07" is not.
    if (digits.isEmpty() || digits.size() > 7 || (digits[0] == '0' && digits.size() > 1))
        return -1;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The digits must fill the rest of the cell: text after them gives -1, as a missing prefix does.
int numberAfter(QByteArrayView cell, QByteArrayView prefix)
{
    return startsWith(cell, prefix) ? number(cell.sliced(prefix.size())) : -1;
}

// Event types: the decoder's text for each panel event code, and where it stands.
struct TypeRule {
    int column;
    const V::Entry *text;
};
// The position of a rule is its event type number, so inserting or moving one renumbers the types
// after it. Codes 0 to 16 stand at their own number; code 17 has no rule, so code 18 stands at 17.
const TypeRule TypeRules[] = {
    {V::CodeColumn(0), &V::Codes[0]},
    {V::CodeColumn(1), &V::Codes[1]},
    {V::CodeColumn(2), &V::Codes[2]},
    {V::CodeColumn(3), &V::Codes[3]},
    {V::CodeColumn(4), &V::Codes[4]},
    {V::CodeColumn(5), &V::Codes[5]},
    {V::CodeColumn(6), &V::Codes[6]},
    {V::CodeColumn(7), &V::Codes[7]},
    {V::CodeColumn(8), &V::Codes[8]},
    {V::CodeColumn(9), &V::Codes[9]},
    {V::CodeColumn(10), &V::Codes[10]},
    {V::CodeColumn(11), &V::Codes[11]},
    {V::CodeColumn(12), &V::Codes[12]},
    {V::CodeColumn(13), &V::Codes[13]},
    {V::CodeColumn(14), &V::Codes[14]},
    {V::CodeColumn(15), &V::Codes[15]},
    {V::CodeColumn(16), &V::Codes[16]},
    {V::CodeColumn(18), &V::Codes[18]},
    {V::CodeColumn(19), &V::Codes[19]},
    {V::CodeColumn(20), &V::Codes[20]},
    // Arming and disarming carry no event text (code 17): their category names them.
    {3, &V::ArmedCategory},
    {3, &V::ArmedNumbered},
    {3, &V::ArmedAutomatically},
    {3, &V::DisarmedCategory},
};
// Returned by EventTypeOf without a look-up, so it must stay the position of the rule for code 16.
constexpr int AutoArmingType = 16;
constexpr int TypeRuleCount = static_cast<int>(std::size(TypeRules));
// A zone event of an РПД whose column 5 names the device instead of the event.
constexpr int RpdZoneType = TypeRuleCount;
// This type and RpdZoneType lie past the end of the table and have no text there; EventTypeLabel
// names them itself.
constexpr int OtherType = TypeRuleCount + 1;

// The vocabulary as bytes ready for comparing, with the type rules grouped by column so that a
// cell is tried only against texts that can stand in it.
struct Texts {
    struct Rule {
        QByteArray text;
        // The rule's position in TypeRules.
        int value;
    };
    std::array<std::vector<Rule>, EventTable::ColumnCount> types;
    QByteArray object = V::bytes(V::Object);
    QByteArray objectNumbered = V::bytes(V::ObjectNumbered);
    QByteArray rpd = V::bytes(V::Rpd);
    QByteArray rpu = V::bytes(V::Rpu);
    QByteArray panel = V::bytes(V::Panel);
    QByteArray rpdZones = V::bytes(V::RpdZones);
    QByteArray panicButton = V::bytes(V::PanicButton);
    QByteArray accepted = V::bytes(V::Codes[V::AcceptedCode]);
    QByteArray autoArming = V::bytes(V::AutoArming);

    Texts()
    {
        // Rules keep their table order within a column, and lookUp returns the first match, so the
        // earlier rule would win between equal texts.
        for (int t = 0; t < TypeRuleCount; ++t)
            types[static_cast<size_t>(TypeRules[t].column)].push_back(
                {V::bytes(*TypeRules[t].text), t});
    }
};

const Texts &texts()
{
    // Built at the first call and kept to the end of the program, so the conversion is done once
    // and not for each row.
    static const Texts t;
    return t;
}

int lookUp(const std::vector<Texts::Rule> &rules, QByteArrayView cell)
{
    for (const Texts::Rule &r : rules) {
        if (same(cell, r.text))
            return r.value;
    }
    return -1;
}

// "РПДn  ШС:" in column 5: the РПД number, else -1.
int rpdOfZoneDetail(QByteArrayView detail)
{
    const Texts &t = texts();
    // Something must stand before the suffix, or there is no number to read.
    if (detail.size() <= t.rpdZones.size() || !detail.endsWith(t.rpdZones))
        return -1;
    return numberAfter(detail.chopped(t.rpdZones.size()), t.rpd);
}

// A zone pattern at the end of column 6, read from the right (zone z is its digit or "- ");
// the zones' mask, and what stands before it in prefixLength. 0 when there is none.
unsigned zoneMaskAtEnd(QByteArrayView source, qsizetype &prefixLength)
{
    // "12- - - - - - " is read from zone 8 down: six pairs of "- " are skipped, then 2 and 1 set
    // their bits, giving mask 3 and prefixLength 0. A digit counts only in its own zone's place;
    // anything else there ends the reading with 0 and leaves prefixLength alone. A pattern with no
    // zone set also gives 0.
    qsizetype end = source.size();
    unsigned mask = 0;
    for (int zone = 8; zone >= 1; --zone) {
        if (end >= 1 && source[end - 1] == static_cast<char>('0' + zone)) {
            mask |= 1u << (zone - 1);
            end -= 1;
        } else if (end >= 2 && source[end - 1] == ' ' && source[end - 2] == '-') {
            end -= 2;
        } else {
            return 0;
        }
    }
    prefixLength = end;
    return mask;
}

int kindIndex(EventKind kind)
{
    return static_cast<int>(kind);
}

} // namespace

int Total(const KindCounts &counts)
{
    int sum = 0;
    for (int n : counts)
        sum += n;
    return sum;
}

QString KindName(EventKind kind)
{
    switch (kind) {
    case EventKind::Alarm:
        return QCoreApplication::translate("Stats", "Тревоги");
    case EventKind::Fire:
        return QCoreApplication::translate("Stats", "Пожары");
    case EventKind::Fault:
        return QCoreApplication::translate("Stats", "Неисправности");
    case EventKind::Restoral:
        return QCoreApplication::translate("Stats", "Восстановления");
    case EventKind::Arming:
        return QCoreApplication::translate("Stats", "Взятие и снятие");
    case EventKind::Other:
        // Left to the return after the switch, which also serves a value outside the enumeration.
        break;
    }
    return QCoreApplication::translate("Stats", "Прочие");
}

const char *KindKey(EventKind kind)
{
    // Indexed by the enumerator's value, so the order must follow EventKind. These keys are not
    // translated.
    static const char *const keys[] = {"alarms", "fires", "faults", "restorals", "arming", "other"};
    return keys[kindIndex(kind)];
}

QString SourceKindName(SourceKind kind)
{
    switch (kind) {
    case SourceKind::Object:
        return QCoreApplication::translate("Stats", "Объекты");
    case SourceKind::Zone:
        return QCoreApplication::translate("Stats", "ШС");
    case SourceKind::Rpd:
        return QCoreApplication::translate("Stats", "РПД");
    case SourceKind::Rpu:
        break;
    }
    return QCoreApplication::translate("Stats", "РПУ");
}

int ZoneKey(ZoneOwner owner, int ownerNumber, int zone)
{
    // The number has 20 bits, from bit 4 to bit 23. A larger one would run into the owner above
    // it, so the zone is then counted without an owner.
    if (ownerNumber < 0 || ownerNumber >= (1 << 20))
        owner = ZoneOwner::None;
    // These owners have no number; clearing it keeps one zone from getting several keys.
    if (owner == ZoneOwner::None || owner == ZoneOwner::Panel)
        ownerNumber = 0;
    // The owner starts at bit 24 and the zone takes the low 4 bits. Number 5 with zone 3 gives (5
    // << 4) | 3 = 83, plus the owner's bits.
    return (static_cast<int>(owner) << 24) | (ownerNumber << 4) | zone;
}

QString SourceLabel(SourceKind kind, int key)
{
    // For these kinds the key is the plain number; only a zone's key is packed.
    switch (kind) {
    case SourceKind::Object:
        return ShownText(V::text(V::Object)) + QString::number(key);
    case SourceKind::Rpd:
        return ShownText(V::text(V::Rpd)) + QString::number(key);
    case SourceKind::Rpu:
        return ShownText(V::text(V::Rpu)) + QString::number(key);
    case SourceKind::Zone:
        break;
    }
    // Undoes ZoneKey: for a low part of 83, 83 & 0xF is zone 3 and 83 >> 4 is number 5.
    const int zone = key & 0xF;
    const int ownerNumber = (key >> 4) & 0xFFFFF;
    const QString name = zone == PanicButton
                             ? ShownText(V::text(V::PanicButton))
                             : QCoreApplication::translate("Stats", "ШС %1").arg(zone);
    // An owner with a number is named by a second call with the plain number as its key.
    switch (static_cast<ZoneOwner>(key >> 24)) {
    case ZoneOwner::Panel:
        return ShownText(V::text(V::Panel)) + QStringLiteral(", ") + name;
    case ZoneOwner::Rpu:
        return SourceLabel(SourceKind::Rpu, ownerNumber) + QStringLiteral(", ") + name;
    case ZoneOwner::Rpd:
        return SourceLabel(SourceKind::Rpd, ownerNumber) + QStringLiteral(", ") + name;
    case ZoneOwner::Object:
        return SourceLabel(SourceKind::Object, ownerNumber) + QStringLiteral(", ") + name;
    case ZoneOwner::None:
        break;
    }
    return name;
}

RowSources SourcesOf(QByteArrayView event, QByteArrayView area, QByteArrayView detail,
                     QByteArrayView source)
{
    const Texts &t = texts();
    RowSources s;
    s.object = numberAfter(area, t.object);
    // The object's number may stand in the event text instead, where another prefix introduces it.
    if (s.object < 0)
        s.object = numberAfter(event, t.objectNumbered);
    const int rpdZones = rpdOfZoneDetail(detail);
    // The device named in the detail cell goes before one in the source cell. Each number stays -1
    // when nothing names it.
    s.rpd = rpdZones >= 0 ? rpdZones : numberAfter(source, t.rpd);
    s.rpu = numberAfter(source, t.rpu);
    if (same(event, t.accepted)) // column 6 holds an event number there
        return s;

    qsizetype prefixLength = 0;
    unsigned mask = 0;
    // This text takes up the whole cell, so prefixLength stays 0 and the owner is sought in the
    // other columns, as for a bare pattern.
    if (same(source, t.panicButton))
        mask = 1u << (PanicButton - 1);
    else
        mask = zoneMaskAtEnd(source, prefixLength);
    if (mask == 0)
        return s;
    const QByteArrayView prefix = source.first(prefixLength);
    ZoneOwner owner = ZoneOwner::None;
    int ownerNumber = 0;
    // With nothing before the zones, the owner comes from the rest of the row: the РПД of the
    // detail cell first, then the object, else none.
    if (prefix.isEmpty()) {
        if (rpdZones >= 0) {
            owner = ZoneOwner::Rpd;
            ownerNumber = rpdZones;
        } else if (s.object >= 0) {
            owner = ZoneOwner::Object;
            ownerNumber = s.object;
        }
    } else if (same(prefix, t.panel)) {
        owner = ZoneOwner::Panel;
    } else if (const int rpu = numberAfter(prefix, t.rpu); rpu >= 0) {
        owner = ZoneOwner::Rpu;
        ownerNumber = rpu;
        // The earlier reading of this cell gave -1: the pattern adds at least eight characters
        // after the number, more than number() accepts.
        s.rpu = rpu;
    } else {
        // The object and device numbers found so far are kept; only the zones are left out.
        return s; // not a pattern the decoder writes
    }
    // Bit zone - 1 stands for the zone, so mask 3 adds zones 1 and 2, in rising order.
    for (int zone = 1; zone <= PanicButton; ++zone) {
        if (mask & (1u << (zone - 1)))
            s.zones[static_cast<size_t>(s.zoneCount++)] = ZoneKey(owner, ownerNumber, zone);
    }
    return s;
}

int EventTypeOf(QByteArrayView event, QByteArrayView area, QByteArrayView detail)
{
    const Texts &t = texts();
    // The order decides when several cells match: the detail cell goes first, then the event, then
    // the area.
    for (const auto &[column, cell] : {std::pair{5, detail}, {3, event}, {4, area}}) {
        const int type = lookUp(t.types[static_cast<size_t>(column)], cell);
        if (type >= 0)
            return type;
    }
    // Reached only when no cell holds a known text. A detail cell that names a device's zones
    // leaves the area cell to tell automatic arming from other zone events.
    if (rpdOfZoneDetail(detail) >= 0)
        return same(area, t.autoArming) ? AutoArmingType : RpdZoneType;
    return OtherType;
}

int EventTypeCount()
{
    // Types run from 0 to OtherType: 24 rules and the two types after them make 26.
    return OtherType + 1;
}

QString EventTypeLabel(int type)
{
    // Must come before the range test, which would name this type as one of the others, since it
    // equals TypeRuleCount.
    if (type == RpdZoneType)
        return QCoreApplication::translate("Stats", "ШС РПД");
    if (type < 0 || type >= TypeRuleCount)
        return QCoreApplication::translate("Stats", "Прочие");
    // Trimmed first, because a space at either end would hide a colon from the loops below.
    QString text = ShownText(V::text(*TypeRules[type].text)).trimmed();
    while (text.startsWith(u':'))
        text.remove(0, 1);
    while (text.endsWith(u':'))
        text.chop(1);
    return text;
}

bool IsCountedEvent(const EventTable &table, int /*row*/, QByteArrayView line,
                    const EventTable::Cells &cells)
{
    // A row is left out when its line is empty or six asterisks, or when cell 1 is a single space
    // or a heading's date. The line is compared whole, so asterisks within a longer text do not
    // exclude it.
    return !line.isEmpty() && !same(line, "******") && !same(cells[1], " ") &&
           !table.isHeadingDate(cells[1]);
}

bool CountsAsEvent(const EventTable &table, int row, const EventTable::Cells &cells)
{
    // For callers that already hold the cells: only the line is fetched from the table.
    return IsCountedEvent(table, row, table.eventLine(row), cells);
}

bool CountsAsEvent(const EventTable &table, int row)
{
    return CountsAsEvent(table, row, table.cells(row));
}

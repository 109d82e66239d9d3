#include "stats/EventStats.h"

#include "common/EventTable.h"
#include "common/EventVocabulary.h"
#include "decode/Stamp.h"

#include <QLocale>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

namespace V = EventVocabulary;

using Cells = EventTable::Cells;

inline bool same(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() &&
           (a.isEmpty() || std::memcmp(a.data(), b.data(), static_cast<size_t>(a.size())) == 0);
}

inline bool startsWith(QByteArrayView text, QByteArrayView prefix)
{
    return text.size() >= prefix.size() && same(text.first(prefix.size()), prefix);
}

// Decimal digits as the decoder writes numbers (no sign, no leading zero); -1 otherwise.
int number(QByteArrayView digits)
{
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

int numberAfter(QByteArrayView cell, QByteArrayView prefix)
{
    return startsWith(cell, prefix) ? number(cell.sliced(prefix.size())) : -1;
}

// Event types: the decoder's text for each panel event code, and where it stands.
struct TypeRule {
    int column;
    const V::Entry *text;
};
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
constexpr int AutoArmingType = 16;
constexpr int TypeRuleCount = static_cast<int>(std::size(TypeRules));
// A zone event of an РПД whose column 5 names the device instead of the event.
constexpr int RpdZoneType = TypeRuleCount;
constexpr int OtherType = TypeRuleCount + 1;

struct Texts {
    struct Rule {
        QByteArray text;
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
        for (int t = 0; t < TypeRuleCount; ++t)
            types[static_cast<size_t>(TypeRules[t].column)].push_back(
                {V::bytes(*TypeRules[t].text), t});
    }
};

const Texts &texts()
{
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
    if (detail.size() <= t.rpdZones.size() || !detail.endsWith(t.rpdZones))
        return -1;
    return numberAfter(detail.chopped(t.rpdZones.size()), t.rpd);
}

// A zone pattern at the end of column 6, read from the right (zone z is its digit or "- ");
// the zones' mask, and what stands before it in prefixLength. 0 when there is none.
unsigned zoneMaskAtEnd(QByteArrayView source, qsizetype &prefixLength)
{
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

// Where a day's counts go in a flat table: two-digit year, month 1..12, day 1..31.
constexpr int DaySlots = 100 * 12 * 31;
int daySlot(QByteArrayView date)
{
    const auto d = CellDay(date);
    const auto m = CellMonth(date);
    const auto y = CellYear(date);
    if (!d || !m || !y || *d < 1 || *d > 31 || *m < 1 || *m > 12)
        return -1;
    return (*y * 12 + (*m - 1)) * 31 + (*d - 1);
}
QDate slotDate(int slot)
{
    return QDate(2000 + slot / (12 * 31), slot / 31 % 12 + 1, slot % 31 + 1);
}

// A row is an event unless it is empty, a marker or the report's copy of the headings.
bool isEvent(const EventTable &table, int row, QByteArrayView line, const Cells &cells)
{
    return !line.isEmpty() && !same(line, "******") && !same(cells[1], " ") &&
           !table.isHeadingCopy(row);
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
        return QStringLiteral("Тревоги");
    case EventKind::Fire:
        return QStringLiteral("Пожары");
    case EventKind::Fault:
        return QStringLiteral("Неисправности");
    case EventKind::Restoral:
        return QStringLiteral("Восстановления");
    case EventKind::Arming:
        return QStringLiteral("Взятие и снятие");
    case EventKind::Other:
        break;
    }
    return QStringLiteral("Прочие");
}

const char *KindKey(EventKind kind)
{
    static const char *const keys[] = {"alarms", "fires", "faults", "restorals", "arming", "other"};
    return keys[kindIndex(kind)];
}

QString SourceKindName(SourceKind kind)
{
    switch (kind) {
    case SourceKind::Object:
        return QStringLiteral("Объекты");
    case SourceKind::Zone:
        return QStringLiteral("ШС");
    case SourceKind::Rpd:
        return QStringLiteral("РПД");
    case SourceKind::Rpu:
        break;
    }
    return QStringLiteral("РПУ");
}

int ZoneKey(ZoneOwner owner, int ownerNumber, int zone)
{
    if (ownerNumber < 0 || ownerNumber >= (1 << 20))
        owner = ZoneOwner::None;
    if (owner == ZoneOwner::None || owner == ZoneOwner::Panel)
        ownerNumber = 0;
    return (static_cast<int>(owner) << 24) | (ownerNumber << 4) | zone;
}

QString SourceLabel(SourceKind kind, int key)
{
    switch (kind) {
    case SourceKind::Object:
        return V::text(V::Object) + QString::number(key);
    case SourceKind::Rpd:
        return V::text(V::Rpd) + QString::number(key);
    case SourceKind::Rpu:
        return V::text(V::Rpu) + QString::number(key);
    case SourceKind::Zone:
        break;
    }
    const int zone = key & 0xF;
    const int ownerNumber = (key >> 4) & 0xFFFFF;
    const QString name =
        zone == PanicButton ? V::text(V::PanicButton) : QStringLiteral("ШС %1").arg(zone);
    switch (static_cast<ZoneOwner>(key >> 24)) {
    case ZoneOwner::Panel:
        return V::text(V::Panel) + QStringLiteral(", ") + name;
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
    if (s.object < 0)
        s.object = numberAfter(event, t.objectNumbered);
    const int rpdZones = rpdOfZoneDetail(detail);
    s.rpd = rpdZones >= 0 ? rpdZones : numberAfter(source, t.rpd);
    s.rpu = numberAfter(source, t.rpu);
    if (same(event, t.accepted)) // column 6 holds an event number there
        return s;

    qsizetype prefixLength = 0;
    unsigned mask = 0;
    if (same(source, t.panicButton))
        mask = 1u << (PanicButton - 1);
    else
        mask = zoneMaskAtEnd(source, prefixLength);
    if (mask == 0)
        return s;
    const QByteArrayView prefix = source.first(prefixLength);
    ZoneOwner owner = ZoneOwner::None;
    int ownerNumber = 0;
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
        s.rpu = rpu;
    } else {
        return s; // not a pattern the decoder writes
    }
    for (int zone = 1; zone <= PanicButton; ++zone) {
        if (mask & (1u << (zone - 1)))
            s.zones[static_cast<size_t>(s.zoneCount++)] = ZoneKey(owner, ownerNumber, zone);
    }
    return s;
}

int EventTypeOf(QByteArrayView event, QByteArrayView area, QByteArrayView detail)
{
    const Texts &t = texts();
    for (const auto &[column, cell] : {std::pair{5, detail}, {3, event}, {4, area}}) {
        const int type = lookUp(t.types[static_cast<size_t>(column)], cell);
        if (type >= 0)
            return type;
    }
    if (rpdOfZoneDetail(detail) >= 0)
        return same(area, t.autoArming) ? AutoArmingType : RpdZoneType;
    return OtherType;
}

int EventTypeCount()
{
    return OtherType + 1;
}

QString EventTypeLabel(int type)
{
    if (type == RpdZoneType)
        return QStringLiteral("ШС РПД");
    if (type < 0 || type >= TypeRuleCount)
        return QStringLiteral("Прочие");
    QString text = V::text(*TypeRules[type].text).trimmed();
    while (text.startsWith(u':'))
        text.remove(0, 1);
    while (text.endsWith(u':'))
        text.chop(1);
    return text;
}

bool CountsAsEvent(const EventTable &table, int row, const Cells &cells)
{
    return isEvent(table, row, table.eventLine(row), cells);
}

bool CountsAsEvent(const EventTable &table, int row)
{
    return CountsAsEvent(table, row, table.cells(row));
}

EventStats ComputeStats(const EventTable &table)
{
    EventStats stats;
    std::vector<KindCounts> days(DaySlots);
    std::array<std::unordered_map<int, KindCounts>, SourceKindCount> sources;
    std::vector<KindCounts> types(static_cast<size_t>(EventTypeCount()));
    const auto add = [](KindCounts &counts, int kind) { ++counts[static_cast<size_t>(kind)]; };

    Cells cells;
    for (int row = 1; row < table.rowCount(); ++row) {
        const QByteArrayView line = table.eventLine(row);
        EventTable::splitCells(line, cells);
        if (!isEvent(table, row, line, cells))
            continue;
        const int kind = kindIndex(V::Classify(cells[3], cells[4], cells[5]));
        ++stats.events;
        add(stats.totals, kind);
        if (const int slot = daySlot(cells[1]); slot >= 0)
            add(days[static_cast<size_t>(slot)], kind);
        else
            ++stats.undated;
        add(types[static_cast<size_t>(EventTypeOf(cells[3], cells[4], cells[5]))], kind);

        const RowSources s = SourcesOf(cells[3], cells[4], cells[5], cells[6]);
        if (s.object >= 0)
            add(sources[static_cast<size_t>(SourceKind::Object)][s.object], kind);
        if (s.rpd >= 0)
            add(sources[static_cast<size_t>(SourceKind::Rpd)][s.rpd], kind);
        if (s.rpu >= 0)
            add(sources[static_cast<size_t>(SourceKind::Rpu)][s.rpu], kind);
        for (int z = 0; z < s.zoneCount; ++z)
            add(sources[static_cast<size_t>(SourceKind::Zone)][s.zones[static_cast<size_t>(z)]],
                kind);
    }

    for (int slot = 0; slot < DaySlots; ++slot) {
        const KindCounts &counts = days[static_cast<size_t>(slot)];
        const int total = Total(counts);
        if (total == 0)
            continue;
        const QDate date = slotDate(slot);
        if (date.isValid())
            stats.days.push_back({date, counts});
        else
            stats.undated += total; // 31.02 and the like
    }
    for (size_t k = 0; k < sources.size(); ++k) {
        for (const auto &[key, counts] : sources[k])
            stats.sources[k].push_back({key, counts});
        std::sort(stats.sources[k].begin(), stats.sources[k].end(),
                  [](const KeyCounts &a, const KeyCounts &b) { return a.key < b.key; });
    }
    for (int type = 0; type < EventTypeCount(); ++type) {
        if (Total(types[static_cast<size_t>(type)]) > 0)
            stats.types.push_back({type, types[static_cast<size_t>(type)]});
    }
    return stats;
}

std::vector<KeyCounts> TopSources(const std::vector<KeyCounts> &sources, EventKind kind, int n)
{
    const auto k = static_cast<size_t>(kindIndex(kind));
    std::vector<KeyCounts> top;
    for (const KeyCounts &s : sources) {
        if (s.counts[k] > 0)
            top.push_back(s);
    }
    std::stable_sort(top.begin(), top.end(), [k](const KeyCounts &a, const KeyCounts &b) {
        return a.counts[k] > b.counts[k];
    });
    if (static_cast<int>(top.size()) > n)
        top.resize(static_cast<size_t>(std::max(n, 0)));
    return top;
}

Timeline MakeTimeline(const std::vector<DayCounts> &days, int maxBars)
{
    Timeline timeline;
    if (days.empty())
        return timeline;
    const QDate first = days.front().date;
    const QDate last = days.back().date;
    const auto weekStart = [](const QDate &d) { return d.addDays(1 - d.dayOfWeek()); };
    const auto monthStart = [](const QDate &d) { return QDate(d.year(), d.month(), 1); };

    QDate from;
    if (first.daysTo(last) + 1 <= maxBars) {
        timeline.span = BarSpan::Day;
        from = first;
    } else if (weekStart(first).daysTo(weekStart(last)) / 7 + 1 <= maxBars) {
        timeline.span = BarSpan::Week;
        from = weekStart(first);
    } else {
        timeline.span = BarSpan::Month;
        from = monthStart(first);
    }
    const auto next = [&](const QDate &d) {
        switch (timeline.span) {
        case BarSpan::Day:
            return d.addDays(1);
        case BarSpan::Week:
            return d.addDays(7);
        case BarSpan::Month:
            break;
        }
        return d.addMonths(1);
    };
    for (QDate d = from; d <= last; d = next(d))
        timeline.bars.push_back({d, next(d).addDays(-1), {}});

    size_t bar = 0;
    for (const DayCounts &day : days) {
        while (day.date > timeline.bars[bar].to)
            ++bar;
        for (size_t k = 0; k < day.counts.size(); ++k)
            timeline.bars[bar].counts[k] += day.counts[k];
    }
    return timeline;
}

AxisTicks MakeAxisTicks(const QDate &from, const QDate &to, int maxTicks)
{
    AxisTicks ticks;
    if (!from.isValid() || !to.isValid() || to < from)
        return ticks;
    const QString dayFormat =
        from.year() == to.year() ? QStringLiteral("dd.MM") : QStringLiteral("dd.MM.yy");
    // Steps from the finest: days, weeks from Monday, months, quarters, years.
    struct Step {
        int months; // 0: days
        int days;
        const QString format;
    };
    const Step steps[] = {
        {0, 1, dayFormat},
        {0, 7, dayFormat},
        {1, 0, QStringLiteral("MM.yyyy")},
        {3, 0, QStringLiteral("MM.yyyy")},
        {12, 0, QStringLiteral("yyyy")},
    };
    for (const Step &step : steps) {
        std::vector<QDate> dates;
        QDate d;
        if (step.months == 0)
            d = step.days == 7 ? from.addDays((8 - from.dayOfWeek()) % 7) : from;
        else
            d = QDate(from.year(), (from.month() - 1) / step.months * step.months + 1, 1);
        for (; d <= to; d = step.months ? d.addMonths(step.months) : d.addDays(step.days)) {
            if (d >= from)
                dates.push_back(d);
        }
        ticks.dates = std::move(dates);
        ticks.format = step.format;
        if (static_cast<int>(ticks.dates.size()) <= maxTicks)
            break;
    }
    // Years are the coarsest step: over many decades, every few years.
    if (maxTicks > 0 && static_cast<int>(ticks.dates.size()) > maxTicks) {
        const size_t every = (ticks.dates.size() + static_cast<size_t>(maxTicks) - 1) /
                             static_cast<size_t>(maxTicks);
        std::vector<QDate> thinned;
        for (size_t i = 0; i < ticks.dates.size(); i += every)
            thinned.push_back(ticks.dates[i]);
        ticks.dates = std::move(thinned);
    }
    return ticks;
}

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

QString StatsSummary(const EventStats &stats)
{
    const auto events = [](int n) {
        return CountWithNoun(n, QStringLiteral("событие"), QStringLiteral("события"),
                             QStringLiteral("событий"));
    };
    if (stats.events == 0)
        return QStringLiteral("Событий нет.");
    QString text;
    if (!stats.days.empty()) {
        const QString format = QStringLiteral("dd.MM.yyyy");
        const int span = static_cast<int>(stats.first().daysTo(stats.last())) + 1;
        text = span == 1 ? QStringLiteral("Период: %1. ").arg(stats.first().toString(format))
                         : QStringLiteral("Период: с %1 по %2 (%3). ")
                               .arg(stats.first().toString(format), stats.last().toString(format),
                                    CountWithNoun(span, QStringLiteral("день"),
                                                  QStringLiteral("дня"), QStringLiteral("дней")));
    }
    QStringList parts;
    const QLocale russian(QLocale::Russian);
    for (int k = 0; k < KindCount; ++k) {
        parts << KindName(static_cast<EventKind>(k)).toLower() + QStringLiteral(" - ") +
                     russian.toString(stats.totals[static_cast<size_t>(k)]);
    }
    text += QStringLiteral("Всего %1: %2.").arg(events(stats.events), parts.join(u", "));
    if (stats.undated > 0)
        text += QStringLiteral(" Без даты: %1.").arg(events(stats.undated));
    return text;
}

std::vector<int> MatchingRows(const EventTable &table, const StatsQuery &query)
{
    std::vector<int> rows;
    Cells cells;
    for (int row = 1; row < table.rowCount(); ++row) {
        const QByteArrayView line = table.eventLine(row);
        EventTable::splitCells(line, cells);
        if (!isEvent(table, row, line, cells))
            continue;
        if (query.kind && V::Classify(cells[3], cells[4], cells[5]) != *query.kind)
            continue;
        if (query.from.isValid()) {
            const QDate date = CellDate(cells[1]);
            if (!date.isValid() || date < query.from || date > query.to)
                continue;
        }
        if (query.type && EventTypeOf(cells[3], cells[4], cells[5]) != *query.type)
            continue;
        if (query.sourceKind) {
            const RowSources s = SourcesOf(cells[3], cells[4], cells[5], cells[6]);
            bool found = false;
            switch (*query.sourceKind) {
            case SourceKind::Object:
                found = s.object == query.sourceKey;
                break;
            case SourceKind::Rpd:
                found = s.rpd == query.sourceKey;
                break;
            case SourceKind::Rpu:
                found = s.rpu == query.sourceKey;
                break;
            case SourceKind::Zone:
                found = std::find(s.zones.begin(), s.zones.begin() + s.zoneCount,
                                  query.sourceKey) != s.zones.begin() + s.zoneCount;
                break;
            }
            if (!found)
                continue;
        }
        rows.push_back(row);
    }
    return rows;
}

#include "sim/DemoLog.h"

#include "decode/RawLog.h"

#include <QRandomGenerator>

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr qint64 Day = 86400;

// Where events come from: the panel, РПУ units, РПД devices with or without an object number.
struct Site {
    quint8 source;
    quint8 unitIndex;
    quint16 objectNumber;
    int zones;
};
constexpr Site Sites[] = {
    {0, 0, 0, 4},   // the panel
    {1, 0, 0, 8},   // РПУ1
    {1, 2, 0, 4},   // РПУ3
    {2, 0, 17, 4},  // РПД1, object 17
    {3, 0, 18, 2},  // РПД2, object 18
    {6, 0, 0, 8},   // РПД5, no object
    {2, 1, 112, 4}, // РПД25, object 112
};
constexpr int SiteCount = int(std::size(Sites));
constexpr quint16 Objects[] = {17, 18, 112, 305};

// Installers' day: few events at night, most in working hours.
constexpr int HourWeight[24] = {1, 1, 1, 1, 1, 2, 4,  8, 10, 8, 6, 6,
                                6, 6, 6, 6, 7, 9, 10, 8, 5,  3, 2, 1};

struct Fault {
    quint8 restoreCode;
    int site;
    quint8 zoneMask;
};

class Generator {
public:
    Generator(quint32 seed, int count, const QDateTime &end, int newestIndex)
        : m_rng(seed), m_count(count), m_end(end), m_w(newestIndex + 1)
    {
    }

    QList<PanelRecord> run();

private:
    int pick(int bound) { return static_cast<int>(m_rng.bounded(static_cast<quint32>(bound))); }
    std::vector<qint64> times();
    // The ring turns the decoder's cross reference into a row number only for a full ring or
    // for an accepted event in the part after the wrap; confirm only those.
    bool confirmable(int index) const
    {
        return m_count == RawLog::MaxEvents || index >= m_count - m_w;
    }
    int slotOf(int index) const { return (m_w + index) % m_count; }

    PanelRecord arming();
    PanelRecord zoneEvent(quint8 code, quint8 category, int site, quint8 mask);
    PanelRecord newFault();
    PanelRecord restoral();
    PanelRecord exclusion();

    QRandomGenerator m_rng;
    const int m_count;
    const QDateTime m_end;
    const int m_w;
    QDate m_firstDay;
    std::vector<Fault> m_faults;
    std::set<std::pair<int, int>> m_armed; // (site, zone)
    std::set<quint16> m_excluded;
};

std::vector<qint64> Generator::times()
{
    // Seconds from the start of the first day, naive calendar (no clock changes).
    const int days = std::clamp(m_count / 12, 7, 60);
    m_firstDay = m_end.date().addDays(-(days - 1));
    const qint64 endSecs = qint64(days - 1) * Day + m_end.time().msecsSinceStartOfDay() / 1000;
    const qint64 last = std::max(qint64(days - 1) * Day, endSecs - pick(1800));
    std::set<qint64> chosen{last};
    int weightSum = 0;
    for (int w : HourWeight)
        weightSum += w;
    while (int(chosen.size()) < m_count) {
        int r = pick(weightSum);
        int hour = 0;
        while (r >= HourWeight[hour])
            r -= HourWeight[hour++];
        const qint64 t = qint64(pick(days)) * Day + hour * 3600 + pick(3600);
        if (t < last)
            chosen.insert(t);
    }
    return {chosen.begin(), chosen.end()};
}

PanelRecord Generator::zoneEvent(quint8 code, quint8 category, int site, quint8 mask)
{
    PanelRecord r;
    r.code = code;
    r.category = category;
    r.source = Sites[site].source;
    r.unitIndex = Sites[site].unitIndex;
    r.objectNumber = Sites[site].objectNumber;
    r.zoneMask = mask;
    return r;
}

PanelRecord Generator::arming()
{
    const int site = pick(SiteCount);
    const int zone = pick(Sites[site].zones);
    const auto mask = static_cast<quint8>(1 << zone);
    const bool armed = m_armed.count({site, zone}) > 0;
    if (armed) {
        m_armed.erase({site, zone});
        return zoneEvent(15, 10, site, mask); // "Снят "
    }
    m_armed.insert({site, zone});
    const bool automatic = pick(6) == 0;
    return zoneEvent(automatic ? 16 : 15, 9, site, mask); // "Взят "
}

PanelRecord Generator::newFault()
{
    const int site = pick(SiteCount);
    const Site &s = Sites[site];
    PanelRecord r = zoneEvent(0, 1, site, 0);
    r.zoneMask = 0;
    switch (pick(6)) {
    case 0: // mains or battery
        r.code = 1;
        m_faults.push_back({2, site, 0});
        break;
    case 1: // tamper: an object's device warns, the panel's own case is a system fault
        r.code = 3;
        r.category = s.objectNumber != 0 ? 6 : 1;
        m_faults.push_back({4, site, 0});
        break;
    case 2: // a unit or device stops answering
        if (s.source == 0) {
            r.code = 9; // the panel's link with the МР
            m_faults.push_back({10, site, 0});
        } else {
            r.code = 7;
            m_faults.push_back({8, site, 0});
        }
        break;
    case 3: // radio channel jammed
        r = zoneEvent(5, 1, 0, 0);
        m_faults.push_back({6, 0, 0});
        break;
    default: { // a broken zone loop
        const auto mask = static_cast<quint8>(1 << pick(s.zones));
        r = zoneEvent(11, 4, site, mask);
        m_faults.push_back({12, site, mask});
        break;
    }
    }
    return r;
}

PanelRecord Generator::restoral()
{
    const size_t i = static_cast<size_t>(pick(int(m_faults.size())));
    const Fault f = m_faults[i];
    m_faults.erase(m_faults.begin() + static_cast<std::ptrdiff_t>(i));
    const quint8 category = f.restoreCode == 12 ? 5 : 3;
    return zoneEvent(f.restoreCode, category, f.site, f.zoneMask);
}

PanelRecord Generator::exclusion()
{
    const quint16 object = Objects[pick(int(std::size(Objects)))];
    PanelRecord r;
    const bool excluded = m_excluded.count(object) > 0;
    r.code = excluded ? 20 : 19;
    if (excluded)
        m_excluded.erase(object);
    else
        m_excluded.insert(object);
    r.category = 0; // "ОБЪЕКТ n", n from the unit index and the zone byte
    r.unitIndex = static_cast<quint8>(object >> 8);
    r.zoneMask = static_cast<quint8>(object & 0xFF);
    return r;
}

QList<PanelRecord> Generator::run()
{
    QList<PanelRecord> records;
    if (m_count <= 0)
        return records;
    const std::vector<qint64> at = times();
    records.reserve(m_count);
    int toConfirm = -1;
    for (int i = 0; i < m_count; ++i) {
        PanelRecord r;
        const int roll = pick(100);
        if (i == 0) {
            r.code = 0; // the log begins when the panel was powered
        } else if (toConfirm >= 0) {
            r.code = 18;
            r.source = static_cast<quint8>(1 + pick(8)); // the user code that accepted it
            r.acceptedSlot = slotOf(toConfirm);
            toConfirm = -1;
        } else if (roll < 40) {
            r = arming();
        } else if (roll < 50) {
            const bool fire = roll >= 47;
            const int site = pick(SiteCount);
            const auto mask = static_cast<quint8>(1 << pick(Sites[site].zones));
            r = fire ? zoneEvent(14, 8, site, mask) : zoneEvent(13, 7, site, mask);
            if (confirmable(i) && pick(4) != 0)
                toConfirm = i;
        } else if (roll < 62 && !m_faults.empty()) {
            r = restoral();
        } else if (roll < 80) {
            r = m_faults.size() < 6 ? newFault() : restoral();
        } else if (roll < 86) {
            r = exclusion();
        } else if (roll < 88) {
            r.code = 0;
        } else {
            r = m_faults.empty() ? arming() : restoral();
        }
        const qint64 t = at[static_cast<size_t>(i)];
        r.stamp = QDateTime(m_firstDay.addDays(t / Day), QTime(0, 0).addSecs(int(t % Day)));
        records.append(r);
    }
    return records;
}

} // namespace

QList<PanelRecord> DemoLog::events(quint32 seed, int count, const QDateTime &end, int newestIndex)
{
    count = std::clamp(count, 0, RawLog::MaxEvents);
    return Generator(seed, count, end, newestIndex).run();
}

int DemoLog::newestIndexFor(quint32 seed, int count)
{
    count = std::clamp(count, 0, RawLog::MaxEvents);
    if (count < 4)
        return std::max(count - 1, 0);
    // A different stream from the events', so the ring's turn does not shape them.
    QRandomGenerator rng(seed ^ 0x9E3779B9u);
    return count / 2 + static_cast<int>(rng.bounded(static_cast<quint32>(count / 4))) - 1;
}

QByteArray DemoLog::arrange(const QList<PanelRecord> &timeOrdered, int newestIndex)
{
    QByteArray raw = RawLog::zeroed();
    const int n = std::min(int(timeOrdered.size()), RawLog::MaxEvents);
    raw[0] = static_cast<char>(n >> 8);
    raw[1] = static_cast<char>(n & 0xFF);
    raw[2] = static_cast<char>(newestIndex & 0xFF);
    raw[3] = static_cast<char>(newestIndex >> 8);
    for (int i = 0; i < n; ++i) {
        const int slot = (newestIndex + 1 + i) % n;
        const std::array<quint8, 12> bytes = EncodeRecord(timeOrdered.at(i));
        std::copy(bytes.begin(), bytes.end(),
                  raw.begin() + RawLog::PayloadSize + RawLog::RecordSize * slot);
    }
    return raw;
}

QByteArray DemoLog::make(quint32 seed, int count, const QDateTime &end)
{
    const int newest = newestIndexFor(seed, count);
    return arrange(events(seed, count, end, newest), newest);
}

/*
 * Turns the panel's criteria into byte-exact tests and copies every event row that passes at least
 * one of them into the report table. RunFilter corrects the period, builds a Matcher from the
 * result, tests the event rows in order and builds the report from the row numbers it collected.
 * The Matcher does its encoding in the constructor and is only read afterwards, so later changes
 * to the criteria do not reach it. Criteria are alternatives: a row that fails one can still be
 * selected by another. The found count and its status text are read from the finished report, so
 * they describe a run only after RunFilter has returned.
 */
#include "filter/FilterEngine.h"

#include "common/ActionError.h"
#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "common/EventVocabulary.h"
#include "decode/Stamp.h"

#include <QCoreApplication>

#include <array>
#include <cstring>

namespace {

namespace V = EventVocabulary;

using Cells = EventTable::Cells;

inline bool same(QByteArrayView a, QByteArrayView b)
{
    // An empty view may hold a null pointer, which memcmp must not be given even for zero bytes,
    // so empty texts are settled by their size.
    return a.size() == b.size() &&
           (a.isEmpty() || std::memcmp(a.data(), b.data(), static_cast<size_t>(a.size())) == 0);
}

// The number written after prefix the way the decoder writes numbers (decimal, no sign, no
// leading zero); -1 when the cell is not prefix followed by such a number.
int numberAfter(QByteArrayView cell, QByteArrayView prefix)
{
    const qsizetype digits = cell.size() - prefix.size();
    // The digit count is tested first because first() needs a cell at least as long as the prefix.
    // Nine digits at most keep the sum within int. With prefix "A", "A12" gives 12, while "A",
    // "A012" and "A1x" give -1.
    if (digits < 1 || digits > 9 || !same(cell.first(prefix.size()), prefix))
        return -1;
    const char *p = cell.data() + prefix.size();
    if (p[0] == '0' && digits > 1)
        return -1;
    int n = 0;
    for (qsizetype i = 0; i < digits; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        n = n * 10 + (p[i] - '0');
    }
    return n;
}

// Packs a date into one number that sorts in calendar order: year 6, month 3, day 15 gives 60315.
int dateKey(int year, int month, int day)
{
    return year * 10000 + month * 100 + day;
}

// The "по:" date moved up to the "от:" one where it lies before it, field by field.
void adjustPeriod(FilterCriteria &c)
{
    // The order matters, as each later test relies on the fields already corrected. From items
    // 3/5/10 (year/month/day) to 2/2/4 ends as 3/5/10, a single day; to 2/7/4 ends as 3/7/4,
    // because month 7 already lies after month 5.
    if (c.yearTo < c.yearFrom)
        c.yearTo = c.yearFrom;
    if (c.monthTo < c.monthFrom && c.yearTo == c.yearFrom)
        c.monthTo = c.monthFrom;
    if (c.dateTo < c.dateFrom && c.monthTo == c.monthFrom && c.yearTo == c.yearFrom)
        c.dateTo = c.dateFrom;
}

// The counted criteria turned into byte texts once per run, so that testing a row allocates
// nothing.
class Matcher {
public:
    explicit Matcher(const FilterCriteria &c);
    bool isEmpty() const { return m_empty; }
    // Throws ActionError when the date criterion meets a date it cannot read.
    bool selects(const Cells &cells, int row) const;

private:
    // Passes when the cell is prefix followed by a number from low to high, both included. Nothing
    // swaps the bounds, so a low above high matches no row.
    struct NumberTest {
        int column;
        QByteArray prefix;
        int low;
        int high;
        int guardColumn; // 0: none; else this column must equal guardText
        QByteArray guardText;
    };
    void exact(int column, const V::Entry &text)
    {
        m_exact[static_cast<size_t>(column)].push_back(V::bytes(text));
    }
    bool dateSelects(QByteArrayView date, int row) const;

    // Indexed by column. selects() scans from column 3 on, so a text stored under a lower column
    // would never be compared.
    std::array<std::vector<QByteArray>, EventTable::ColumnCount> m_exact;
    std::vector<NumberTest> m_numbers;
    bool m_date = false;
    int m_dateFrom = 0;
    int m_dateTo = 0;
    bool m_empty = true;
};

Matcher::Matcher(const FilterCriteria &c)
{
    // Inner boxes count only while their category box is checked. The system, object and event
    // categories add no test by themselves; the date and confirmation categories do.
    if (c.bySystem) {
        if (c.pult) {
            exact(4, V::Panel);
            exact(6, V::Panel);
        }
        if (c.rpu) {
            const bool units[] = {c.rpu1, c.rpu2, c.rpu3, c.rpu4};
            for (int u = 0; u < 4; ++u) {
                if (units[u])
                    m_exact[6].push_back(V::bytes(V::Rpu) + QByteArray::number(u + 1));
            }
        }
    }
    if (c.byObject) {
        if (c.rpd)
            m_numbers.push_back({6, V::bytes(V::Rpd), c.rpd1 + 1, c.rpd2 + 1, 0, {}});
        if (c.object) {
            // Either column is enough to select the row. Items count from 0 and numbers from 1, so
            // items 0 to 998 test for 1 to 999.
            m_numbers.push_back({4, V::bytes(V::Object), c.object1 + 1, c.object2 + 1, 0, {}});
            m_numbers.push_back(
                {3, V::bytes(V::ObjectNumbered), c.object1 + 1, c.object2 + 1, 0, {}});
        }
        if (c.zone) {
            // No selected item (-1) is treated like item 0, every zone.
            if (c.zone1 <= 0) {
                for (const V::Entry *t : V::ZoneEvents)
                    exact(5, *t);
            } else if (c.zone1 <= 8) {
                // One bit per zone: zone 3 passes 1u << 2, which is 4.
                m_exact[6].push_back(V::ZonePattern(1u << (c.zone1 - 1)));
            }
        }
        if (c.objOut)
            exact(4, V::Codes[V::ExcludedCode]);
        if (c.objIn)
            exact(4, V::Codes[V::IncludedCode]);
        if (c.extModule) {
            exact(5, V::Codes[9]);
            exact(5, V::Codes[10]);
        }
    }
    if (c.byDate) {
        m_date = true;
        // The keys use two-digit years, so items 0/0/0 give 60101. They are only compared, so a
        // bound such as 31 February does no harm.
        m_dateFrom = dateKey(c.yearFrom + 6, c.monthFrom + 1, c.dateFrom + 1);
        m_dateTo = dateKey(c.yearTo + 6, c.monthTo + 1, c.dateTo + 1);
    }
    if (c.byEvent) {
        if (c.onLine) {
            for (const V::Entry *t : V::ArmedTexts)
                exact(3, *t);
        }
        if (c.offLine)
            exact(3, V::DisarmedCategory);
        if (c.alarm)
            exact(3, V::AlarmCategory);
        if (c.fire)
            exact(3, V::FireCategory);
        // The boxes of the codes 1..8, in code order.
        const bool details[] = {c.disrepairPower, c.recoverPower, c.damage,    c.recoverDamage,
                                c.rcBlock,        c.recoverRC,    c.noConnect, c.recoverConnect};
        for (size_t code = 1; code <= std::size(details); ++code) {
            if (details[code - 1])
                exact(5, V::Codes[code]);
        }
    }
    if (c.byConfirm) {
        // With no prefix the whole cell in column 4 must be the number, and it counts only where
        // column 3 holds the accepted text.
        m_numbers.push_back({4, QByteArray(), c.codeFrom + 1, c.codeTo + 1, 3,
                             V::bytes(V::Codes[V::AcceptedCode])});
    }

    m_empty = !m_date && m_numbers.empty();
    for (const auto &texts : m_exact)
        m_empty = m_empty && texts.empty();
}

bool Matcher::selects(const Cells &cells, int row) const
{
    // The date goes first so that an unreadable date stops the run whatever else selects the row.
    if (m_date && dateSelects(cells[1], row))
        return true;
    for (int column = 3; column < EventTable::ColumnCount; ++column) {
        const QByteArrayView cell = cells[static_cast<size_t>(column)];
        for (const QByteArray &text : m_exact[static_cast<size_t>(column)]) {
            if (same(cell, text))
                return true;
        }
    }
    for (const NumberTest &t : m_numbers) {
        if (t.guardColumn && !same(cells[static_cast<size_t>(t.guardColumn)], t.guardText))
            continue;
        const int n = numberAfter(cells[static_cast<size_t>(t.column)], t.prefix);
        // The test against 0 keeps the -1 of an unreadable number out, whatever low is.
        if (n >= 0 && n >= t.low && n <= t.high)
            return true;
    }
    return false;
}

bool Matcher::dateSelects(QByteArrayView date, int row) const
{
    if (date.isEmpty() || same(date, " ")) // no date, or a marker row
        return false;
    const std::optional<int> day = CellDay(date);
    const std::optional<int> month = CellMonth(date);
    const std::optional<int> year = CellYear(date);
    if (!day || !month || !year) {
        // Both values go into one arg() call, so a percent sign in the date text is not taken for
        // a placeholder.
        throw ActionError(QCoreApplication::translate(
                              "FilterEngine", "Поиск остановлен: дата «%2» в строке %1 таблицы "
                                              "событий не читается. Снимите отметку «события за "
                                              "период» или исправьте эту строку в файле журнала.")
                              .arg(QString::number(row), Cp1251::decode(date)));
    }
    // A readable date with an impossible day or month does not stop the run, it just fails this
    // criterion. Without the test, day 32 of January would give 60132 and fall inside a period
    // running into February.
    if (*day < 1 || *day > 31 || *month < 1 || *month > 12)
        return false;
    const int key = dateKey(*year, *month, *day);
    return key >= m_dateFrom && key <= m_dateTo;
}

} // namespace

int YearItem(int year)
{
    return year >= FirstListYear && year <= LastListYear ? year - FirstListYear : -1;
}

void RunFilter(FilterCriteria &criteria, const EventTable &events, EventTable &report)
{
    // Done before anything can throw, so the caller has the adjusted items even when the run
    // fails.
    if (criteria.byDate)
        adjustPeriod(criteria);
    const Matcher matcher(criteria);

    std::vector<int> matches;
    if (!matcher.isEmpty()) {
        Cells cells;
        for (int row = 1; row < events.rowCount(); ++row) {
            EventTable::splitCells(events.eventLine(row), cells);
            if (matcher.selects(cells, row))
                matches.push_back(row);
        }
    }
    matches = CompactMatches(matches);

    // Built aside, so that a failed run leaves the report as it was. Row 0 is the event table's
    // heading row, which holds the headings.
    EventTable result = events.selectedRows(matches);
    result.setNumbering(QString());
    if (matches.empty())
        result.appendEventLine(events.eventLine(0));
    report = std::move(result);
}

std::vector<int> CompactMatches(const std::vector<int> &matches)
{
    std::vector<int> out;
    out.reserve(matches.size());
    std::vector<bool> seen;
    for (int row : matches) {
        if (row <= 0)
            continue;
        const size_t i = static_cast<size_t>(row);
        // Growing by half the current size beyond need keeps resizes rare: at size 11, row 11
        // makes it 17. New entries start as false.
        if (i >= seen.size())
            seen.resize(i + 1 + seen.size() / 2);
        if (seen[i])
            continue;
        seen[i] = true;
        out.push_back(row);
    }
    return out;
}

QString SearchingStatus()
{
    return QCoreApplication::translate("FilterEngine",
                                       "Идет поиск событий с заданными параметрами...");
}

int FoundCount(const EventTable &report)
{
    // A report without events still has the copied headings in row 1, so the row count alone would
    // give 1.
    return report.holdsEvents() ? report.rowCount() - 1 : 0;
}

QString FoundStatus(const EventTable &report)
{
    // Russian keeps "событий" whatever the number; English takes the number's form.
    return QCoreApplication::translate("FilterEngine", "После фильтрации найдено %n событий",
                                       nullptr, FoundCount(report));
}

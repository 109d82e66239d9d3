/*
 * Finds the table rows behind a query by testing one condition after another. MatchingRows skips
 * the same rows as ComputeStats and reads kind, type and sources through the same functions, so
 * that its result agrees with the counts. A condition left unset lets every row through.
 */
#include "stats/StatsQuery.h"

#include "common/EventTable.h"
#include "common/EventVocabulary.h"
#include "decode/Stamp.h"

#include <algorithm>

std::vector<int> MatchingRows(const EventTable &table, const StatsQuery &query)
{
    std::vector<int> rows;
    EventTable::Cells cells;
    for (int row = 1; row < table.rowCount(); ++row) {
        const QByteArrayView line = table.eventLine(row);
        EventTable::splitCells(line, cells);
        if (!IsCountedEvent(table, row, line, cells))
            continue;
        if (query.kind && EventVocabulary::Classify(cells[3], cells[4], cells[5]) != *query.kind)
            continue;
        // Only from switches the date condition on; a row whose date cell gives no valid date then
        // drops out.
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
                // Only the first zoneCount entries are set; the rest must not be compared, or
                // their initial 0 could match a key.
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

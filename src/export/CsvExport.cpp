/*
 * Writes chosen rows of an event table as CSV, passing each event line through a CsvWriter into a
 * byte sink. WriteCsv supplies a FileWriter as that sink and commits it last.
 */
#include "export/CsvExport.h"

#include "common/EventTable.h"
#include "export/CsvWriter.h"
#include "files/FileWriter.h"

std::vector<int> AllRows(const EventTable &table)
{
    std::vector<int> rows(static_cast<size_t>(qMax(table.rowCount() - 1, 0)));
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<int>(i) + 1;
    return rows;
}

void WriteCsvTo(const ByteSink &sink, const EventTable &table, const std::vector<int> &rows,
                const std::function<void(int percent)> &progress, UiLanguage language)
{
    CsvWriter csv(sink);
    for (int c = 0; c < EventTable::ColumnCount; ++c)
        csv.heading(ExportHeading(c, language));
    csv.endRecord();
    ExportCells cells(language);
    RowProgress shown(progress, rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // The number written is the table's row, not the place in the selection: rows 3 and 7 are
        // numbered 3 and 7.
        csv.eventRecord(rows[i], table.eventLine(rows[i]), cells);
        shown.at(i);
    }
    // The last records may still be only in the writer's buffer.
    csv.flush();
}

void WriteCsv(const QString &path, const EventTable &table, const std::vector<int> &rows,
              const std::function<void(int percent)> &progress, UiLanguage language)
{
    FileWriter file(path);
    WriteCsvTo([&file](QByteArrayView bytes) { file.append(bytes); }, table, rows, progress,
               language);
    // Reached only when everything was written; an exception on the way skips it.
    file.commit();
}

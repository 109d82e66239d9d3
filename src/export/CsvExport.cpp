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
                const std::function<void(int percent)> &progress)
{
    CsvWriter csv(sink);
    for (const char16_t *heading : ExportHeadings())
        csv.heading(QStringView(heading));
    csv.endRecord();
    RowProgress shown(progress, rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        csv.eventRecord(rows[i], table.eventLine(rows[i]));
        shown.at(i);
    }
    csv.flush();
}

void WriteCsv(const QString &path, const EventTable &table, const std::vector<int> &rows,
              const std::function<void(int percent)> &progress)
{
    FileWriter file(path);
    WriteCsvTo([&file](QByteArrayView bytes) { file.append(bytes); }, table, rows, progress);
    file.commit();
}

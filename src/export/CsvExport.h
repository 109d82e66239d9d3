#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

class EventTable;
class FileWriter;

// A table as a spreadsheet opens it by double-click in a Russian locale: UTF-8 with a byte-order
// mark, ';' between fields, CR LF after every record, one heading record with the table's seven
// headings as it shows them, then one record per row. Fields holding ';', '"', CR or LF are
// quoted, their quotes doubled. Cells are written as the table shows them; the running number
// without the spaces before it.

// The rows below the heading row, 1..rowCount - 1.
std::vector<int> AllRows(const EventTable &table);

// The heading record and the given rows' records. progress hears the share written (0..100).
void AppendCsv(FileWriter &file, const EventTable &table, const std::vector<int> &rows,
               const std::function<void(int percent)> &progress = {});
// Writes the file in one piece. Throws ActionError naming the file and the reason; a failed
// write leaves the file that was there as it was.
void WriteCsv(const QString &path, const EventTable &table, const std::vector<int> &rows,
              const std::function<void(int percent)> &progress = {});

#pragma once

#include "export/ExportText.h"

#include <QString>

#include <functional>
#include <vector>

class EventTable;

// A table as CSV (CsvWriter): one heading record with clean headings ("№", "Дата", ...,
// "Событие" with the Cyrillic С), then one record per row: its running number as a number, its
// cells as the table shows them without their trailing blanks. The headings and cells are those of
// the language (ExportCells): Russian by default.

// The rows below the heading row, 1..rowCount - 1.
std::vector<int> AllRows(const EventTable &table);

// progress hears the share written (0..100).
void WriteCsvTo(const ByteSink &sink, const EventTable &table, const std::vector<int> &rows,
                const std::function<void(int percent)> &progress = {},
                UiLanguage language = UiLanguage::Russian);
// Writes the file in one piece. Throws ActionError naming the file and the reason; a failed
// write leaves the file that was there as it was.
void WriteCsv(const QString &path, const EventTable &table, const std::vector<int> &rows,
              const std::function<void(int percent)> &progress = {},
              UiLanguage language = UiLanguage::Russian);

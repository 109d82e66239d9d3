#pragma once

#include "common/UiLanguage.h"

#include <QString>

#include <functional>
#include <vector>

class EventTable;

// A table as an Excel workbook, for a spreadsheet to sort, filter and chart: a sheet "Журнал"
// with a bold frozen heading row of clean headings and an autofilter, then one row per table
// row. The running number is a number; every cell of the table is a text cell holding the
// table's text without its trailing blanks, so nothing is taken for a formula, a number or a
// date. A column "Дата и время" holds the event's date and time as a real date-time value as
// well. The gap rows of an archive are shaded and italic. Columns are as wide as their texts.
// The document's title is title. Written in pieces of rows, made and compressed on several
// threads, a few at a time, so a million rows never sit in memory; a table longer than a sheet
// goes on in the next sheet ("Журнал 2", ...). Its texts are those of the language (ExportCells,
// ExportHeading). progress hears the share written (0..100). Throws ActionError naming the file
// and the reason; a failed write leaves the file that was there as it was.
// sheetRows: the data rows a sheet takes below its heading row (Excel's limit of rows, less one).
constexpr int XlsxSheetRows = 1048575;
void WriteXlsx(const QString &path, const EventTable &table, const std::vector<int> &rows,
               const QString &title, const std::function<void(int percent)> &progress = {},
               int sheetRows = XlsxSheetRows, UiLanguage language = UiLanguage::Russian);

#pragma once

#include "export/ExportText.h"

#include <QString>

#include <functional>
#include <vector>

class EventTable;

// A table as JSON Lines for other programs: UTF-8, one object per row and LF after each, its
// fields in this order:
//   number     the row's running number
//   date, time the table's texts without their trailing blanks ("05.03.07", "09:05:00")
//   timestamp  "2007-03-05T09:05:00", local time as the panel keeps it; null when the date or
//              time is not one
//   event, area, detail, source   the cells "Событие" .. "Источник события", without their
//              trailing blanks
//   kind       "alarms", "fires", "faults", "restorals", "arming", "other" as the statistics count
//              the event; null for a row they do not count (an archive's gap row, an empty row)
//   gap        true for the gap row an archive puts where events may be missing
// Written row by row: a million rows never sit in memory.
void WriteJsonLinesTo(const ByteSink &sink, const EventTable &table, const std::vector<int> &rows,
                      const std::function<void(int percent)> &progress = {});
// Writes the file in one piece, as WriteCsv does.
void WriteJsonLines(const QString &path, const EventTable &table, const std::vector<int> &rows,
                    const std::function<void(int percent)> &progress = {});

#pragma once

#include "files/LineList.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <array>
#include <optional>

class EventTable;

// The log file format (.mes): a count line, then one '*'-separated event line per event; the
// names the program proposes for logs and the report beside each.

// The filter of every log file dialog.
QString LogFileFilter(); // "Файлы конфигурации (*.mes)|*.mes|Все файлы|*.*"

// "report-LK_5-March" for prefix "report-LK_" on the 5th of March.
QString ProposedName(const QString &prefix, const QDate &today);
// The log file's path with its extension replaced by ".doc" or ".txt" (appended when it has none).
QString ReportPath(const QString &logPath, bool reportAsDoc);

// The number a count line holds: decimal digits, an optional sign, spaces around them. A number
// beyond 64 bits saturates; nullopt when the line is no number.
std::optional<qint64> ParseCountLine(QByteArrayView line);

// The count line (row count - 1) and one event line per row below the headings.
LineList LogLinesFromTable(const EventTable &table);

// The refusal when the report beside the log would be the log file itself (a log named x.txt
// while reports are .txt): the report would replace the log. Empty when they are two files.
QString ReportOverLogProblem(const QString &logPath, bool reportAsDoc);

#pragma once

#include "files/LineList.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

// The three kinds of text report: after save all, save selection and the archive merge.
class FileWriter;

enum class ReportVariant { SaveAll, Selection, Archive };

// The title line naming titleName, as text (the report writes it in Windows-1251).
QString ReportTitle(ReportVariant variant, const QString &titleName);

// One report line: the running number, then the event line's fields padded to their columns.
QByteArray ReportLine(qint64 number, QByteArrayView eventLine);

// The report's lines for a log file's lines (count line first). titleName is what the title
// line names: the report's path (save all, selection) or its bare name (archive).
LineList BuildTextReport(const LineList &logLines, const QString &titleName, ReportVariant variant);
// Writes the report of count event lines straight to the file, event line j (1..count) given by
// lineAt. Throws ActionError naming the file and the reason; the old file then stays as it was.
void WriteTextReport(const QString &reportPath, const QString &titleName, ReportVariant variant,
                     int count, const std::function<QByteArrayView(int)> &lineAt);
// The same report into a writer the caller commits.
void AppendTextReport(FileWriter &file, const QString &titleName, ReportVariant variant, int count,
                      const std::function<QByteArrayView(int)> &lineAt);
// Whether the file at reportPath holds, line for line, the report that AppendTextReport would
// write; false when it is missing, cannot be read or differs anywhere. Reads it line by line.
bool TextReportMatches(const QString &reportPath, const QString &titleName, ReportVariant variant,
                       int count, const std::function<QByteArrayView(int)> &lineAt);
// Builds and writes the report in one piece. Throws ActionError naming the file and the reason.
void WriteTextReport(const LineList &logLines, const QString &reportPath, ReportVariant variant,
                     const QString &titleName = QString());

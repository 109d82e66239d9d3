#pragma once

#include "archive/SettingsFile.h"
#include "archive/SyncAnalysis.h"

#include <QByteArray>
#include <QString>

// The archive's fixed name, written in the chosen file's folder.
inline constexpr const char *ArchiveFileName = "Archive_Sobytex-LK.mes";
// The archive in folder, and its report beside it (".doc" or ".txt").
QString ArchivePath(const QString &folder);
QString ArchiveReportPath(const QString &folder, bool reportAsDoc);

// The marker row that marks a gap: the range of the one field in which the older boundary and
// the newer one first differ, " *!!!*ВОЗМОЖНА*ПОТЕРЯ СОБЫТИЙ*ЗА ПЕРИОД*2-3 мес.    !!!*".
QByteArray GapMarkerRow(const StampDiff &difference);

// The plan's lines, oldest first (without the count line). The views point into the two sets and
// into marker, which holds the gap plans' marker row.
EventLines MergedEvents(const MergePlan &plan, const EventLines &table, const EventLines &file,
                        QByteArray &marker);

// The index of the first line the archive keeps: the events of the `days` most recent dates that
// have events, counted from the newest line back, marker rows passed over. A marker row left at
// the start is dropped too. Throws ActionError at a line too short to hold a date.
int RetentionStart(const EventLines &merged, int days);

// Merges, cuts to settings.archiveDays dates, writes "Archive_Sobytex-LK.mes" in folder and then
// its report beside it; returns the status text. Each file is replaced only once written whole.
// Throws ActionError naming the file when one cannot be written; when the report fails after
// the archive is written, the error says that the archive was written too.
QString MergeIntoArchive(const MergePlan &plan, const EventLines &table, const EventLines &file,
                         const ArchiveSettings &settings, const QString &folder);

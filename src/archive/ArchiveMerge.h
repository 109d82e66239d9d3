#pragma once

#include "archive/SettingsFile.h"
#include "archive/SyncAnalysis.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The archive's fixed name, written in the chosen file's folder.
inline constexpr const char *ArchiveFileName = "Archive_Sobytex-LK.mes";
// The archive in folder, and its report beside it (".doc" or ".txt").
QString ArchivePath(const QString &folder);
QString ArchiveReportPath(const QString &folder, bool reportAsDoc);
// The archive of folder where it really is: symbolic links (to the file or to a folder on the
// way) resolved, even when the archive does not exist yet or its link leads nowhere.
QString RealArchivePath(const QString &folder);

// An archive is never replaced without a copy: before each write over an earlier archive, that
// archive is copied beside itself (where its links lead) under a dated name,
// "Archive_Sobytex-LK (копия от 2026-12-16 17-42-39).mes". A copy is there to undo a mistake
// noticed soon (another file chosen, too few days set, a wrong download merged); the archive
// itself keeps the history. Five copies cover a working week of daily synchronisations, or a
// morning's repeated ones, for five times the archive's size on disk.
inline constexpr int KeptArchiveCopies = 5;
// The copies beside the archive at realArchive, oldest first.
QStringList ArchiveCopies(const QString &realArchive);
// Copies the archive at realArchive beside itself; returns the copy's path. Throws ActionError
// when the copy cannot be made.
QString CopyArchive(const QString &realArchive);
// Removes the oldest copies beyond KeptArchiveCopies.
void DropOldArchiveCopies(const QString &realArchive);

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

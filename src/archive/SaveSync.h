#pragma once

#include "archive/SettingsFile.h"

#include <QString>

#include <functional>

class EventTable;
class UserPrompts;

// The two questions of save with synchronisation (caption "Attention").
QString SyncStartQuestion();
QString SyncGapQuestion();
// The refusal when the archive's report would be written over the chosen file itself.
QString ArchiveReportOverChosenFile(const QString &reportPath);

// What a synchronisation with a log file beside an archive, not the archive itself, would do: the
// new archive replaces the one there.
struct ArchiveReplacement {
    QString archive;      // the archive there
    QString chosen;       // the file chosen instead
    qint64 archived = -1; // the events the archive holds; -1 when it cannot be read
    qint64 lost = 0;      // of those, the ones the new archive would not hold
    QString unreadable;   // why the archive could not be read
};
// The question the window asks before it replaces the archive.
QString ReplaceArchiveQuestion(const ArchiveReplacement &replacement);
// What the command line says when it leaves the archive as it is.
QString ReplaceArchiveRefusal(const ArchiveReplacement &replacement);
// Said when the archive's report was found out of step with its archive and written again.
QString ArchiveReportRewritten(const QString &reportPath);

// Save with synchronisation: checks the event table, asks, lets the user choose the log file to
// synchronise with (normally the archive itself), decides the merge plan and writes the archive
// and its report in that file's folder. settings is read when the archive is written;
// showSettingsDialog runs when the user declines the first question, and the action then ends.
// The chosen file's folder is locked from before the file is read until the archive is written;
// a second synchronisation into it waits a few seconds and is then refused.
// When an archive is there and another file is chosen, confirmReplace decides whether the new
// archive replaces it (prompts.question with ReplaceArchiveQuestion when none is given). Chosen
// the archive itself, a report of it that does not match it (the program stopped between the
// two writes) is written again even when nothing new is added.
// Refusals go to prompts.message, errors to prompts.error. Returns the status text, empty when
// nothing was written. The table is only read, and read again after each dialog: the archive is
// built from the table as it is when the archive is written, even when the window changed it
// while a dialog was open.
QString SaveSyncAction(const EventTable &events, UserPrompts &prompts,
                       const std::function<ArchiveSettings()> &settings,
                       const std::function<void()> &showSettingsDialog,
                       const std::function<bool(const ArchiveReplacement &)> &confirmReplace = {});

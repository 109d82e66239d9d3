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

// Save with synchronisation: checks the event table, asks, lets the user choose the log file to
// synchronise with (normally the archive itself), decides the merge plan and writes the archive
// and its report in that file's folder. settings is read when the archive is written;
// showSettingsDialog runs when the user declines the first question, and the action then ends.
// The chosen file's folder is locked from before the file is read until the archive is written;
// a second synchronisation into it waits a few seconds and is then refused.
// Refusals go to prompts.message, errors to prompts.error. Returns the status text, empty when
// nothing was written. The table is only read, and read again after each dialog: the archive is
// built from the table as it is when the archive is written, even when the window changed it
// while a dialog was open.
QString SaveSyncAction(const EventTable &events, UserPrompts &prompts,
                       const std::function<ArchiveSettings()> &settings,
                       const std::function<void()> &showSettingsDialog);

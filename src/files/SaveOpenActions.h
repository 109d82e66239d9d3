#pragma once

#include "files/LogFile.h"

#include <QDate>
#include <QString>

#include <functional>

class EventTable;
class UserPrompts;

// The window's save all, save selection and open, with every dialog, message and error going
// through the prompts. The window calls them and shows what they return.

// Save all: returns the new status text, empty when the status line keeps its text. logSaved
// becomes true as soon as the log file is on disk, even if the report then fails.
QString SaveAllAction(const EventTable &events, UserPrompts &prompts, const QDate &today,
                      bool reportAsDoc, bool &logSaved);

// Save selection of the report table; the log's saved flag is not touched.
QString SaveSelectionAction(const EventTable &report, UserPrompts &prompts, const QDate &today,
                            bool reportAsDoc);

// Open: the message box (if any) and errors have been shown when it returns. The window sets
// the status text when it is not empty and shows the first tab when the result is Loaded.
// open reads the chosen file into the tables (the window reads on a worker thread); by default
// OpenLogFile.
using LogOpener =
    std::function<OpenOutcome(const QString &path, EventTable &events, EventTable &report)>;
OpenOutcome OpenAction(UserPrompts &prompts, EventTable &events, EventTable &report,
                       const LogOpener &open = {});

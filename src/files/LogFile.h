#pragma once

#include "files/LineReader.h"
#include "files/LogFormat.h"
#include "files/TextReport.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class EventTable;
class LineList;

// Writes the table as a log file, then its text report beside it. logWritten runs as soon as
// the log file is on disk (save all marks the log saved there). Returns the report's path.
// Throws ActionError naming the file and the reason; a failed write leaves the old file as it was.
// A report that would be the log itself, or that cannot be written (a folder in its way, a name
// too long, no right to write), is refused before anything is written.
QString SaveTableWithReport(const EventTable &table, const QString &logPath, bool reportAsDoc,
                            ReportVariant variant, const std::function<void()> &logWritten = {});

// Writes the table as a log file straight from its rows, with no report. Throws ActionError
// naming the file and the reason; a failed write leaves the old file as it was.
void WriteLogFile(const QString &logPath, const EventTable &table);

// Open: reads a log file into the event table, emptying the report table first.
struct OpenOutcome {
    // Cancelled and Failed come only from OpenAction: nothing chosen, or an error already shown.
    enum Result { Loaded, Missing, NotALogFile, Cancelled, Failed } result = Loaded;
    QString message; // empty: no message box
    QString status;  // the status text; empty: the status line keeps its text
};
// Throws ActionError for a file that cannot be read or is malformed (the tables then stay in
// the state reached, as the window shows them). A file that announces more events than it holds
// leaves the events it holds in the table (row count M + 1, not N + 1) and then throws. A file
// that holds more event lines than it announces is loaded as far as announced, with a message
// and a status naming both numbers. The text is taken as LogLineReader takes it; a file whose
// table would take more than twice its size in memory is refused before anything is loaded.
// progress, when given, hears the share of the file read so far (0..100) each time it grows;
// it runs on the reading thread.
OpenOutcome OpenLogFile(const QString &path, EventTable &events, EventTable &report,
                        const std::function<void(int percent)> &progress = {});

// What a look through a whole log file finds before any of it is taken.
struct LogSurvey {
    std::optional<qint64> announced; // the number of the count line (line 1)
    // The lines after the count line up to the last one that is not blank: a blank line among the
    // events counts (it takes an event's place), blank lines at the end do not (an editor leaves
    // them). A file the program writes has exactly as many as its count line announces.
    qint64 eventLines = 0;
    // The lines 2..N+1 that are there, as reading takes them, and the bytes the event table
    // needs for them at most.
    qint64 takenLines = 0;
    qint64 takenChars = 0; // their length, line ends not counted
    qint64 takenBytes = 0;
};

// Lines 1..N+1 of a log file (N the number its count line announces; two lines at least) into
// lines, taken as LogLineReader takes them, and the survey of the whole file (for a Windows-1251
// file without takenBytes, which only a table's room needs). A Windows-1251 file
// is read once; a UTF-8 one twice, as LogLineReader reads it. Throws as LogLineReader does, lines
// then holding what was read so far. keepOn, when given, hears each event line after the first
// as it is kept; once it says false no further line is kept (the survey goes on).
LogSurvey ReadLogLines(const QString &path, LineList &lines,
                       const std::function<bool(QByteArrayView line)> &keepOn = {});

// Reads a log file line by line in Windows-1251, as every reader of log files takes its text.
// A log someone saved from a modern editor arrives in UTF-8, and then it is converted. Each line
// with a non-ASCII byte says which it is: one that is not valid UTF-8 is Windows-1251; one that
// is valid UTF-8 is UTF-8 (a Windows-1251 line of Cyrillic words practically never is). A file
// whose lines disagree is refused, naming the first line that disagrees and the one it
// disagrees with. Only a valid UTF-8 line whose characters Windows-1251 lacks may be a
// Windows-1251 line by chance: in a Windows-1251 file it is read as such; in a UTF-8 file it is
// refused rather than shown with a stand-in. A UTF-8 byte-order mark is dropped either way.
class LogLineReader {
public:
    // Looks through the whole file first (survey()). Throws ActionError naming the file and the
    // reason, and for a file in two encodings or a UTF-8 text that Windows-1251 cannot hold.
    explicit LogLineReader(const QString &path);

    // The next line, valid until the next call; nullopt once the text has ended. Throws
    // ActionError as LineReader::next does.
    std::optional<QByteArrayView> next();
    qint64 fileSize() const { return m_reader.fileSize(); }
    const LogSurvey &survey() const { return m_survey; }

private:
    QString m_path;
    LogSurvey m_survey;
    bool m_utf8 = false;
    LineReader m_reader;
    int m_lines = 0; // lines given so far
    QByteArray m_converted;
};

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

// Writes the table as a log file, then its text report beside it. logWritten runs as soon as
// the log file is on disk (save all marks the log saved there). Returns the report's path.
// Throws ActionError naming the file and the reason; a failed write leaves the old file as it was.
// A report that would be the log itself, or that cannot be written (a folder in its way, a name
// too long, no right to write), is refused before anything is written.
QString SaveTableWithReport(const EventTable &table, const QString &logPath, bool reportAsDoc,
                            ReportVariant variant, const std::function<void()> &logWritten = {});

// Open: reads a log file into the event table, emptying the report table first.
struct OpenOutcome {
    // Cancelled and Failed come only from OpenAction: nothing chosen, or an error already shown.
    enum Result { Loaded, Missing, NotALogFile, Cancelled, Failed } result = Loaded;
    QString message; // empty: no message box
    QString status;  // the status text; empty: the status line keeps its text
};
// Throws ActionError for a file that cannot be read or is malformed (the tables then stay in
// the state reached, as the window shows them). A file that announces more events than it holds
// leaves the events it holds in the table (row count M + 1, not N + 1) and then throws. The text
// is taken as LogLineReader takes it.
// progress, when given, hears the share of the file read so far (0..100) each time it grows;
// it runs on the reading thread.
OpenOutcome OpenLogFile(const QString &path, EventTable &events, EventTable &report,
                        const std::function<void(int percent)> &progress = {});

// Reads a log file line by line in Windows-1251, as every reader of log files takes its text.
// A log someone saved from a modern editor arrives in UTF-8: when the text from its first
// non-ASCII line on is valid UTF-8 it is converted, otherwise it is Windows-1251 as it stands.
// A UTF-8 byte-order mark is dropped either way. A text in UTF-8 with a character that
// Windows-1251 cannot hold is refused rather than shown with a stand-in.
class LogLineReader {
public:
    // Throws ActionError naming the file and the reason.
    explicit LogLineReader(const QString &path);

    // The next line, valid until the next call; nullopt once the text has ended. Throws
    // ActionError as LineReader::next does, and for a UTF-8 text that Windows-1251 cannot hold.
    std::optional<QByteArrayView> next();
    qint64 fileSize() const { return m_reader.fileSize(); }

private:
    void decide(QByteArrayView line);

    enum class Text { Undecided, Cp1251, Utf8 };
    QString m_path;
    LineReader m_reader;
    Text m_text = Text::Undecided;
    int m_lines = 0; // lines given so far
    QByteArray m_converted;
};

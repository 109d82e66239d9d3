#pragma once

#include "common/LargeMemory.h"
#include "decode/Stamp.h"

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

class EventTable;
class LineList;

// One side of a synchronisation, oldest first: views into the event table or into the chosen
// file's line list, valid while those stay unchanged.
using EventLines = std::vector<QByteArrayView, LargeAllocator<QByteArrayView>>;

// How the table's events T1..TR and the chosen file's events F1..FN join into the archive.
struct MergePlan {
    enum Kind {
        OverlapFileFirst,  // F1..F(k-1), then T1..TR
        OverlapTableFirst, // T1..TR, then F(j+1)..FN
        GapFileFirst,      // F1..FN, a marker row, T1..TR
        GapTableFirst,     // T1..TR, a marker row, F1..FN
    };
    Kind kind = OverlapFileFirst;
    int position = 0; // 1-based in F: k, a position of T1, or j, a position of TR
    StampDiff gap;    // gap plans: where the older boundary and the newer one first differ
};

// The outcome of the boundary analysis: the row of the decision table that decided (1..23), and
// either a plan or the refusal message.
struct BoundaryDecision {
    int rule = 0;
    std::optional<MergePlan> plan;
    QString refusal;
};

// The refusal messages R1..R15.
QString SyncRefusal(int number);

// Decides from the two sets' first and last lines alone. Both sets are non-empty and their
// boundary lines have stamps (the checks below make sure). Each membership question is one pass
// over the other set comparing bytes, so a million-line file costs one scan. Of the positions of
// a boundary line in the other set, an overlap plan takes the first at which the two sets agree
// over their whole overlap, and the first position only where they agree at none.
BoundaryDecision AnalyseBoundaries(const EventLines &table, const EventLines &file);

// The table's rows 1..rowCount-1 as event lines, when the checks before the questions pass.
// Returns the refusal message (empty table, boundaries out of order) or nullopt; throws
// ActionError when a boundary row has no readable date and time.
std::optional<QString> CheckTableForSync(const EventTable &events, EventLines &table);

// The chosen file's event lines F1..FN, when the file passes the checks; otherwise the refusal
// message (not a log file, boundaries out of order). Leading and trailing marker rows are left
// out, so an archive that begins with one is synchronised by its events. Throws ActionError for a
// malformed file: too few lines, a count that is no whole number of 1 or more, an event line
// shorter than a date, fewer event lines than the count announces, boundary lines without a
// readable date and time.
std::optional<QString> CheckChosenFile(const LineList &lines, const QString &path,
                                       EventLines &file);

// Reads the chosen file into lines (ReadLogLines: nothing after line N+1 is kept) and checks it:
// a file that fails on its first two lines is refused, and so is a file with more event lines
// than its first line announces (LogSurvey). Then as CheckChosenFile; file points into lines.
// Throws ActionError also when the file cannot be read or LogLineReader refuses its text.
std::optional<QString> ReadChosenFile(const QString &path, LineList &lines, EventLines &file);

// A marker row marks a gap in the archive: its date cell is a single blank.
bool IsMarkerRow(QByteArrayView line);

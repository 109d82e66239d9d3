// A log file of any bytes: its lines as both line readers split them, their cells and the
// report line of each, Open, and for a file that opens, save all and Open again.

#include "FuzzSupport.h"

#include "common/ActionError.h"
#include "common/EventTable.h"
#include "files/LineList.h"
#include "files/LineReader.h"
#include "files/LogFile.h"
#include "files/TextReport.h"

namespace {

void checkLine(int number, QByteArrayView line)
{
    // The text before each of the first six '*' is one cell; the rest is dropped.
    EventTable::Cells cells;
    EventTable::splitCells(line, cells);
    QByteArray joined;
    const int present = qMin(Fuzz::stars(line), 6);
    for (int k = 0; k < 6; ++k) {
        if (k < present) {
            joined += cells[static_cast<size_t>(k + 1)];
            joined += '*';
        } else {
            Fuzz::check(cells[static_cast<size_t>(k + 1)].isEmpty(), "a cell beyond the line");
        }
    }
    Fuzz::check(line.startsWith(joined), "splitting the cells lost or moved text");

    // Nothing of the line is lost in its report line: only the '*' go, and spaces come in.
    const QByteArray reportLine = ReportLine(number, line);
    Fuzz::check(reportLine.size() >= line.size() - Fuzz::stars(line) + 8,
                "a report line lost text");
}

bool ambiguousEncoding(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return bytes.isValidUtf8();
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input = Fuzz::bytes(data, size);
    const QString path = Fuzz::scratchPath(QStringLiteral("log.mes"));
    Fuzz::writeFile(path, input);

    // The two ways the program splits a file into lines agree.
    const LineList lines = LineList::fromBytes(input.toByteArray());
    {
        LineReader reader(path);
        int i = 0;
        while (const std::optional<QByteArrayView> line = reader.next()) {
            Fuzz::check(i < lines.count() && *line == lines.line(i), "the line readers disagree");
            ++i;
        }
        Fuzz::check(i == lines.count(), "the line readers count differently");
    }
    for (int i = 0; i < lines.count(); ++i)
        checkLine(i + 1, lines.line(i));

    EventTable events;
    EventTable report;
    OpenOutcome opened;
    try {
        opened = OpenLogFile(path, events, report);
    } catch (const ActionError &e) {
        Fuzz::check(e.message().contains(path), "an error that does not name the file");
        return 0;
    }
    if (opened.result != OpenOutcome::Loaded) {
        Fuzz::check(opened.result == OpenOutcome::NotALogFile, "an unexpected outcome of Open");
        Fuzz::check(events.rowCount() == 2 && report.rowCount() == 2, "tables not left empty");
        return 0;
    }
    for (int r = 1; r < events.rowCount(); ++r)
        Fuzz::check(Fuzz::stars(events.eventLine(r)) == 6, "a row that is no event line");

    const LineList logLines = LogLinesFromTable(events);
    const LineList reportLines = BuildTextReport(logLines, path, ReportVariant::SaveAll);
    Fuzz::check(reportLines.count() == events.rowCount() - 1 + 5, "a report line per event");

    // Save all, then Open gives the same table back. Not when the file could not pass Open's test
    // anyway: a table without events saves as a count line alone, a first row cut short by the
    // dropped text after its last '*' is shorter than the test reads, and a text that reads as
    // UTF-8 as well is taken for UTF-8.
    const QString saved = Fuzz::scratchPath(QStringLiteral("saved.mes"));
    SaveTableWithReport(events, saved, false, ReportVariant::SaveAll);
    if (events.rowCount() < 2 || events.eventLine(1).size() < 9 ||
        ambiguousEncoding(logLines.toBytes()))
        return 0;
    EventTable again;
    try {
        opened = OpenLogFile(saved, again, report);
    } catch (const ActionError &) {
        Fuzz::fail("a saved table does not open again");
    }
    Fuzz::check(opened.result == OpenOutcome::Loaded, "a saved table is not a log file");
    Fuzz::check(again.rowCount() == events.rowCount(), "a saved table reopens with other rows");
    for (int r = 1; r < events.rowCount(); ++r)
        Fuzz::check(again.eventLine(r) == events.eventLine(r), "a saved row reopens changed");
    return 0;
}

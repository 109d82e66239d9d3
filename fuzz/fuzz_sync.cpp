// Save with synchronisation over any pair of files. The input: the log file opened into the event
// table, the separator "\n#SYNC#\n", one byte giving the days to keep (1 + byte % 366), and the
// chosen file; without the separator both files are the input, and 366 days are kept. Each side
// is checked, the boundaries analysed, and a merge plan merged, cut and written.

#include "FuzzSupport.h"

#include "archive/ArchiveMerge.h"
#include "archive/SyncAnalysis.h"
#include "common/ActionError.h"
#include "common/EventTable.h"
#include "files/LineList.h"
#include "files/LogFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QByteArrayView Separator("\n#SYNC#\n");

// Needs both lists non-empty, since it takes front() and back() of them; synchronise checks that
// before it calls. Positions count from 1, so position 3 means file[2], and the range test stands
// first in each && so that a bad position fails the check instead of indexing outside the list.
void checkPlan(const MergePlan &plan, const EventLines &table, const EventLines &file)
{
    const auto n = static_cast<int>(file.size());
    switch (plan.kind) {
    case MergePlan::OverlapFileFirst:
        Fuzz::check(plan.position >= 1 && plan.position <= n &&
                        file[static_cast<size_t>(plan.position - 1)] == table.front(),
                    "k is not where the table's first event stands in the file");
        break;
    case MergePlan::OverlapTableFirst:
        Fuzz::check(plan.position >= 1 && plan.position <= n &&
                        file[static_cast<size_t>(plan.position - 1)] == table.back(),
                    "j is not where the table's last event stands in the file");
        break;
    case MergePlan::GapFileFirst:
        // Equal stamps pass here too: the last event of the earlier side may carry the same time
        // as the first of the later one.
        Fuzz::check(StampNotAfter(file.back(), table.front()), "a gap with the file not first");
        break;
    case MergePlan::GapTableFirst:
        Fuzz::check(StampNotAfter(table.back(), file.front()), "a gap with the table not first");
        break;
    }
}

void synchronise(const QString &tablePath, const QByteArray &chosen, int days)
{
    EventTable events;
    EventTable report;
    try {
        // The outcome is not looked at: whether the table is fit to merge is left to
        // CheckTableForSync below.
        OpenLogFile(tablePath, events, report);
    } catch (const ActionError &) {
        // What was read stays in the table, and the window lets the user synchronise it.
    }
    EventLines table;
    if (CheckTableForSync(events, table))
        return;
    Fuzz::check(!table.empty(), "a table that passed its checks without events");

    const QString folder = QFileInfo(tablePath).absolutePath();
    // Only the path is needed; the chosen file's lines come from memory and nothing is written
    // under this name here.
    const QString chosenPath = QDir(folder).filePath(QStringLiteral("chosen.mes"));
    const LineList lines = LineList::fromBytes(chosen);
    EventLines file;
    if (CheckChosenFile(lines, chosenPath, file))
        return;
    Fuzz::check(!file.empty(), "a file that passed its checks without events");

    const BoundaryDecision decision = AnalyseBoundaries(table, file);
    Fuzz::check(decision.rule >= 1 && decision.rule <= 23, "no rule decided");
    // Holds when exactly one of the two is there: a plan with an empty refusal, or a refusal text
    // and no plan.
    Fuzz::check(decision.plan.has_value() == decision.refusal.isEmpty(), "a plan and a refusal");
    if (!decision.plan)
        return;
    checkPlan(*decision.plan, table, file);

    QByteArray marker;
    // The merge is worked out here first, so that the archive written below can be compared with
    // it.
    const EventLines merged = MergedEvents(*decision.plan, table, file, marker);
    const int start = RetentionStart(merged, days);
    Fuzz::check(start >= 0 && start <= static_cast<int>(merged.size()), "a cut outside the list");
    // A start equal to the size means that no row is kept; testing it first keeps the index inside
    // the list.
    Fuzz::check(start == static_cast<int>(merged.size()) ||
                    !IsMarkerRow(merged[static_cast<size_t>(start)]),
                "an archive that begins with a marker row");

    // The lowest bit of days picks the second setting, so both values get tried without another
    // input byte: 30 gives 0, 31 gives 1.
    const ArchiveSettings settings{days, static_cast<quint8>(days & 1)};
    MergeIntoArchive(*decision.plan, table, file, settings, folder);
    const LineList archive = ReadLineList(QDir(folder).filePath(QLatin1String(ArchiveFileName)));
    // The extra one is the count line: 150 merged rows cut at 20 leave 130 events in 131 lines.
    Fuzz::check(archive.count() == static_cast<int>(merged.size()) - start + 1,
                "the archive holds other lines than were kept");
    Fuzz::check(ParseCountLine(archive.line(0)) == archive.count() - 1, "a wrong count line");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input = Fuzz::bytes(data, size);
    // The first separator splits the input; a later one stays in the chosen file's bytes.
    const qsizetype split = input.indexOf(Separator);
    QByteArrayView first = input;
    QByteArrayView second = input;
    int days = MaxArchiveDays;
    if (split >= 0) {
        first = input.first(split);
        second = input.sliced(split + Separator.size());
        if (!second.isEmpty()) {
            // A byte reaches 255 at most, so this gives 1 to 256 days; 366 comes only from the
            // default above.
            days = 1 + static_cast<unsigned char>(second.front()) % MaxArchiveDays;
            second = second.sliced(1);
        }
    }
    const QString tablePath = Fuzz::scratchPath(QStringLiteral("table.mes"));
    Fuzz::writeFile(tablePath, first);
    // A thrown ActionError is an accepted end as long as it has a text. A failed check aborts the
    // process instead of throwing, so it cannot be swallowed here.
    try {
        synchronise(tablePath, second.toByteArray(), days);
    } catch (const ActionError &e) {
        Fuzz::check(!e.message().isEmpty(), "an error without a text");
    }
    return 0;
}

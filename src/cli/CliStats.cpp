/*
 * Counts the events of one journal file by day, source or event type and prints the counts as
 * aligned text, CSV or JSON. runStats checks the options, loads the file, has ComputeStats do the
 * counting and turns the chosen grouping into a list of Row with rowsOf. The three output forms
 * are built from such a list, so their rows come by the same rules and in the same order. Text
 * follows the interface language, while the rows for CSV and JSON are made during the lifetime of
 * a RussianTexts object.
 */
#include "cli/Cli.h"

#include "common/ActionError.h"
#include "common/EventTable.h"
#include "export/CsvWriter.h"
#include "files/FileIo.h"
#include "files/LogFile.h"
#include "stats/EventStats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

const char Help[] = QT_TRANSLATE_NOOP(
    "Cli",
    "Использование: sobytex-lk-cli stats ФАЙЛ.mes [--by day|object|zone|rpd|rpu|type]\n"
    "                                    [--format text|csv|json]\n"
    "\n"
    "Открывает файл журнала так же, как кнопка «Открыть файл», и считает его события так же,\n"
    "как окно «Статистика»: в каждой строке тревоги, пожары, неисправности, восстановления,\n"
    "взятие и снятие, прочие и всего.\n"
    "  --by day      по дням, по порядку (по умолчанию)\n"
    "  --by object   по объектам          --by zone  по ШС (с прибором или объектом)\n"
    "  --by rpd      по РПД               --by rpu   по РПУ\n"
    "  --by type     по типам событий\n"
    "Источники и типы идут от большего числа событий к меньшему.\n"
    "  --format text  выровненные столбцы, первой строкой период и итоги словами (по умолчанию)\n"
    "  --format csv   CSV, как у «export --format csv»: UTF-8 с меткой BOM, ';', CR LF\n"
    "  --format json  объект: by, events, undated, from, to, totals и rows\n"
    "Коды выхода: 0 успех, 1 файл не открыт или вывод не записан, 2 неверный вызов.\n");

int usage(const QString &problem)
{
    printErr(problem);
    return printUsage(Help);
}

// A new value needs an entry in ByNames and, if it is a source, a case in rowsOf; without the case
// the switch there would leave the kind at Object and count the wrong thing.
enum class By { Day, Object, Zone, Rpd, Rpu, Type };
// Ties the word accepted after --by to its grouping and to the heading of the key column. The
// heading is only marked for translation here and is translated when runStats passes it to
// Cli::tr.
struct ByName {
    const char *name;
    By by;
    const char *heading;
};
// The first entry is the default when --by is absent, so day has to stay first. The names are
// compared exactly, case included.
const ByName ByNames[] = {
    {"day", By::Day, QT_TRANSLATE_NOOP("Cli", "Дата")},
    {"object", By::Object, QT_TRANSLATE_NOOP("Cli", "Объект")},
    {"zone", By::Zone, QT_TRANSLATE_NOOP("Cli", "ШС")},
    {"rpd", By::Rpd, QT_TRANSLATE_NOOP("Cli", "РПД")},
    {"rpu", By::Rpu, QT_TRANSLATE_NOOP("Cli", "РПУ")},
    {"type", By::Type, QT_TRANSLATE_NOOP("Cli", "Тип события")},
};

struct Row {
    QString key;     // as text and csv show it
    QString jsonKey; // dates in ISO form
    KindCounts counts{};
};

// Turns one grouping of the statistics into output rows. Days keep the order they have in
// stats.days; the other groupings are sorted by their total, largest first.
std::vector<Row> rowsOf(const EventStats &stats, By by)
{
    std::vector<Row> rows;
    if (by == By::Day) {
        for (const DayCounts &d : stats.days)
            rows.push_back({d.date.toString(QStringLiteral("dd.MM.yyyy")),
                            d.date.toString(Qt::ISODate), d.counts});
        return rows;
    }
    // Starts at the types, the one grouping here that is not a source. kind needs some value as
    // well, but for types it is not used.
    const std::vector<KeyCounts> *items = &stats.types;
    SourceKind kind = SourceKind::Object;
    switch (by) {
    case By::Object:
        kind = SourceKind::Object;
        break;
    case By::Zone:
        kind = SourceKind::Zone;
        break;
    case By::Rpd:
        kind = SourceKind::Rpd;
        break;
    case By::Rpu:
        kind = SourceKind::Rpu;
        break;
    default:
        break;
    }
    if (by != By::Type)
        items = &stats.of(kind);
    // A copy is sorted, because stats is const and is still read for the summary or the totals.
    std::vector<KeyCounts> sorted = *items;
    // Stable, so groups with equal totals keep their order from the statistics: A with 3, B with 7
    // and C with 3 come out as B, A, C.
    std::stable_sort(sorted.begin(), sorted.end(), [](const KeyCounts &a, const KeyCounts &b) {
        return Total(a.counts) > Total(b.counts);
    });
    for (const KeyCounts &k : sorted) {
        // The label becomes plain text here and is not looked up again later, so the language
        // wanted for the output has to be in force when rowsOf is called.
        const QString label = by == By::Type ? EventTypeLabel(k.key) : SourceLabel(kind, k.key);
        rows.push_back({label, label, k.counts});
    }
    return rows;
}

// Gives KindCount + 2 headings: the key, the kinds in the order of their numbers, then the total.
// cellsOf and writeCsv must follow the same order, or numbers would land under the wrong heading.
QStringList headings(const QString &keyHeading)
{
    QStringList h{keyHeading};
    for (int k = 0; k < KindCount; ++k)
        h << KindName(static_cast<EventKind>(k));
    h << Cli::tr("Всего");
    return h;
}

QStringList cellsOf(const Row &row)
{
    QStringList cells{row.key};
    for (int n : row.counts)
        cells << QString::number(n);
    cells << QString::number(Total(row.counts));
    return cells;
}

// Lays out the headings and rows as columns with two spaces between them. The headings are treated
// as one more line, so a column is never narrower than its heading.
QString asText(const EventStats &stats, const QString &keyHeading, const std::vector<Row> &rows)
{
    std::vector<QStringList> lines{headings(keyHeading)};
    for (const Row &r : rows)
        lines.push_back(cellsOf(r));
    // Sized by the heading line and then indexed by the cells of each row, so no row may have more
    // cells than there are headings.
    std::vector<qsizetype> width(lines.front().size());
    for (const QStringList &l : lines) {
        for (qsizetype c = 0; c < l.size(); ++c)
            width[static_cast<size_t>(c)] = std::max(width[static_cast<size_t>(c)], l[c].size());
    }
    // The summary stands outside the columns, so its length does not widen the first one.
    QString out = StatsSummary(stats) + u'\n';
    for (const QStringList &l : lines) {
        // Keys are aligned left and numbers right, so that digits line up: 42 in a column of width
        // 6 gets four spaces, besides the two between columns.
        QString line = l[0].leftJustified(width[0]);
        for (qsizetype c = 1; c < l.size(); ++c)
            line += QStringLiteral("  ") + l[c].rightJustified(width[static_cast<size_t>(c)]);
        out += line + u'\n';
    }
    return out;
}

// Through the export's own CSV writer: the same mark, separator, line ends, quoting and
// protection of texts as "export --format csv".
void writeCsv(StandardOutput &output, const QString &keyHeading, const std::vector<Row> &rows)
{
    CsvWriter csv([&output](QByteArrayView bytes) { output.write(bytes); });
    for (const QString &h : headings(keyHeading))
        csv.heading(h);
    csv.endRecord();
    for (const Row &r : rows) {
        // The key goes through text() because it can hold characters that need quoting; the counts
        // go through number().
        csv.text(r.key);
        for (int n : r.counts)
            csv.number(n);
        csv.number(Total(r.counts));
        csv.endRecord();
    }
    // Hands on what the writer still holds. It must happen before runStats calls output.finish(),
    // or the end of the table would be missing from the result.
    csv.flush();
}

// Used for the totals and for each row, so both have the same fields. The names come from KindKey
// and not from KindName, which supplies the headings for people. The order of insertion does not
// matter, as QJsonObject keeps its keys sorted.
QJsonObject countsObject(const KindCounts &counts)
{
    QJsonObject o;
    for (int k = 0; k < KindCount; ++k)
        o.insert(QLatin1String(KindKey(static_cast<EventKind>(k))), counts[static_cast<size_t>(k)]);
    o.insert(QStringLiteral("total"), Total(counts));
    return o;
}

QString asJson(const EventStats &stats, const char *byName, const std::vector<Row> &rows)
{
    QJsonObject root;
    root.insert(QStringLiteral("by"), QLatin1String(byName));
    root.insert(QStringLiteral("events"), stats.events);
    root.insert(QStringLiteral("undated"), stats.undated);
    // A default QJsonValue is null, so a journal without dated events gives null for from and to,
    // and first() and last() are not asked for a day that does not exist.
    root.insert(QStringLiteral("from"),
                stats.days.empty() ? QJsonValue() : stats.first().toString(Qt::ISODate));
    root.insert(QStringLiteral("to"),
                stats.days.empty() ? QJsonValue() : stats.last().toString(Qt::ISODate));
    root.insert(QStringLiteral("totals"), countsObject(stats.totals));
    QJsonArray list;
    for (const Row &r : rows) {
        QJsonObject o = countsObject(r.counts);
        // Added to the same object as the counts. No kind may therefore use "key" or "total" as
        // its name, since insert() replaces a value already stored under that name.
        o.insert(QStringLiteral("key"), r.jsonKey);
        list.append(o);
    }
    root.insert(QStringLiteral("rows"), list);
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

} // namespace

int runStats(const QStringList &arguments)
{
    QStringList args = arguments;
    if (takeHelp(args))
        return printHelp(Help);
    bool missingValue = false;
    const std::optional<QString> byOption = takeOption(args, QStringLiteral("--by"), &missingValue);
    const std::optional<QString> format =
        takeOption(args, QStringLiteral("--format"), &missingValue);
    if (missingValue)
        return usage(Cli::tr("У параметра не указано значение."));
    // The options have been taken out before this, so one argument must remain. One that starts
    // with a dash is an unknown option, not a file.
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-')))
        return usage(Cli::tr("Укажите один файл журнала .mes."));

    const ByName *by = &ByNames[0];
    if (byOption) {
        const auto found =
            std::find_if(std::begin(ByNames), std::end(ByNames),
                         [&](const ByName &b) { return *byOption == QLatin1String(b.name); });
        if (found == std::end(ByNames))
            return usage(Cli::tr("Неизвестное значение --by «%1»: допустимы day, object, "
                                 "zone, rpd, rpu, type.")
                             .arg(*byOption));
        by = found;
    }
    const QString shape = format.value_or(QStringLiteral("text"));
    if (shape != u"text" && shape != u"csv" && shape != u"json")
        return usage(Cli::tr("Неизвестное значение --format «%1»: допустимы text, csv, "
                             "json.")
                         .arg(shape));

    const QString path = args.first();
    EventTable events;
    // Required by OpenLogFile, but its contents are not counted.
    EventTable report;
    try {
        const OpenOutcome outcome = OpenLogFile(path, events, report);
        if (outcome.result != OpenOutcome::Loaded) {
            printErr(Cli::tr("«%1»: %2")
                         .arg(ShownPath(path),
                              outcome.message.isEmpty() ? outcome.status : outcome.message));
            return ExitFailure;
        }
        // More event lines than announced: loaded as announced, and said.
        if (!outcome.message.isEmpty())
            printErr(outcome.message);
    } catch (const ActionError &e) {
        // Nothing is counted after such an error, even if some rows were loaded: the totals of a
        // part would look like those of the whole journal.
        printErr(e.message());
        return ExitFailure;
    }

    const EventStats stats = ComputeStats(events);
    const QString notWritten = Cli::tr("Статистика не выведена");
    StandardOutput output;
    if (shape == u"text") {
        output.write(asText(stats, Cli::tr(by->heading), rowsOf(stats, by->by)).toUtf8());
    } else {
        // CSV and JSON are data for other programs: the same words in every language.
        const RussianTexts data;
        // Must come after the RussianTexts object, because rowsOf fixes the labels as text. The
        // column heading for CSV is translated inside this block for the same reason; the object's
        // lifetime ends with the block.
        const std::vector<Row> rows = rowsOf(stats, by->by);
        if (shape == u"csv")
            writeCsv(output, Cli::tr(by->heading), rows);
        else
            output.write(asJson(stats, by->name, rows).toUtf8());
    }
    // Writing errors from all three forms show up here, so a result that did not get out in full
    // ends with a failure code.
    return output.finish(notWritten) ? ExitOk : ExitFailure;
}

/*
 * Selects events from a log by command-line criteria and saves the selection as a new log, with or
 * without a text report beside it. takeCriteria turns the options into a FilterCriteria, which
 * mostly holds zero-based list positions instead of the numbers typed. runFilter settles criteria,
 * report choice and file names before it opens the log, then loads, filters and writes in that
 * order. RunFilter may change the criteria it is given, so a copy is kept to tell the user about a
 * moved period end.
 */
#include "cli/Cli.h"

#include "common/ActionError.h"
#include "common/EventTable.h"
#include "files/FileIo.h"
#include "files/LineList.h"
#include "files/LogFile.h"
#include "files/TextReport.h"
#include "filter/FilterEngine.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <utility>

namespace {

// The ranges and type words listed here are repeated by hand in takeCriteria and TypeNames, so a
// change in one place needs the same change in the other.
const char Help[] = QT_TRANSLATE_NOOP(
    "Cli",
    "Использование: sobytex-lk-cli filter ФАЙЛ.mes --out ВЫБОРКА.mes [--report doc|txt|none]\n"
    "                                     [критерии]\n"
    "\n"
    "Открывает файл журнала так же, как кнопка «Открыть файл», отбирает события по критериям\n"
    "вкладки «Фильтры» и записывает выборку так же, как «Сохранить выбран.»: файл журнала\n"
    "и рядом текстовый отчет (.doc или .txt по Settings.set, если не задан --report).\n"
    "Событие попадает в выборку, если его отбирает хотя бы один заданный критерий.\n"
    "\n"
    "Критерии (группа учитывается, если задан хотя бы один ее параметр):\n"
    "  системные:   --pult                  пульт\n"
    "               --rpu 1,2,3,4           РПУ с этими номерами\n"
    "  объектовые:  --object A-B            объекты с A по B (1..999)\n"
    "               --rpd A-B               РПД с A по B (1..96)\n"
    "               --zone all|1..8         ШС: все номера или только один\n"
    "               --obj-out               объект исключен из обслуживания\n"
    "               --obj-in                объект включен в обслуживание\n"
    "               --ext-module            модуль расширения (МР)\n"
    "  за период:   --period ДД.ММ.ГГГГ-ДД.ММ.ГГГГ  (годы 2006..2099; конец раньше начала\n"
    "                                       передвигается, как на вкладке)\n"
    "  по типу:     --type СПИСОК через запятую: online, offline, alarm, fire, power-fault,\n"
    "               power-restore, tamper, tamper-restore, rc-block, rc-restore, no-link,\n"
    "               link-restore\n"
    "  подтверждения: --code A-B            коды с A по B (1..32)\n"
    "\n"
    "Число найденных событий выводится в stderr текстом строки состояния.\n"
    "Коды выхода: 0 успех, 1 ошибка или нет событий для записи, 2 неверный вызов.\n");

// With a problem text, that text is printed ahead of the help; the default empty text gives the
// help alone.
int usage(const QString &problem = QString())
{
    if (!problem.isEmpty())
        printErr(problem);
    return printUsage(Help);
}

// Accepts one to four ASCII digits, so signs, spaces and digits of other scripts fail. The length
// limit also keeps the later toInt() far from overflow: "0005" passes and becomes 5, "00005" does
// not.
bool allDigits(const QString &text)
{
    if (text.isEmpty() || text.size() > 4)
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// "A-B" of whole numbers within low..high (B below A is allowed: it selects nothing, as on the
// panel); nullopt otherwise.
std::optional<std::pair<int, int>> parseRange(const QString &text, int low, int high)
{
    // Exactly two parts are required: "-5-10" splits into three and is refused, while "5-" gives
    // an empty second part that allDigits refuses.
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != 2 || !allDigits(parts[0]) || !allDigits(parts[1]))
        return std::nullopt;
    const int a = parts[0].toInt();
    const int b = parts[1].toInt();
    // Each end is checked against the limits on its own, so with limits 1..96 "20-10" comes back
    // as (20, 10) and "0-10" is refused.
    if (a < low || a > high || b < low || b > high)
        return std::nullopt;
    return std::make_pair(a, b);
}

// Ties a --type word to the member of FilterCriteria it switches on. The pointer to member lets
// one loop set any of these boxes without a branch for each word.
struct TypeName {
    const char *name;
    bool FilterCriteria::*box;
};
// A new type needs a row here and its word in Help; the lookup in takeCriteria then finds it
// without further change.
const TypeName TypeNames[] = {
    {"online", &FilterCriteria::onLine},
    {"offline", &FilterCriteria::offLine},
    {"alarm", &FilterCriteria::alarm},
    {"fire", &FilterCriteria::fire},
    {"power-fault", &FilterCriteria::disrepairPower},
    {"power-restore", &FilterCriteria::recoverPower},
    {"tamper", &FilterCriteria::damage},
    {"tamper-restore", &FilterCriteria::recoverDamage},
    {"rc-block", &FilterCriteria::rcBlock},
    {"rc-restore", &FilterCriteria::recoverRC},
    {"no-link", &FilterCriteria::noConnect},
    {"link-restore", &FilterCriteria::recoverConnect},
};

// Turns list positions back into a printed date, undoing the shifts made in takeCriteria. Items 4
// and 2 give "05.03.", and the year is the item added to FirstListYear. It serves for both the
// start and the end of the period.
QString periodEnd(int dayItem, int monthItem, int yearItem)
{
    return QStringLiteral("%1.%2.%3")
        .arg(dayItem + 1, 2, 10, QLatin1Char('0'))
        .arg(monthItem + 1, 2, 10, QLatin1Char('0'))
        .arg(FirstListYear + yearItem);
}

// Takes the criteria options out of args into c, as checking the panel's boxes would; returns
// the problem of a wrong value, or an empty text.
QString takeCriteria(QStringList &args, FilterCriteria &c, bool *missingValue)
{
    // Both helpers work on the caller's args, so each option they recognise leaves the list and
    // does not reach inputAndOut as a file name.
    auto option = [&](const char *name) {
        return takeOption(args, QLatin1String(name), missingValue);
    };
    auto flag = [&](const char *name) { return takeFlag(args, QLatin1String(name)); };

    // Two flags are set for a criterion: the group's by... flag, which makes the group count, and
    // the criterion's own. Setting only one would leave the criteria incomplete.
    if (flag("--pult"))
        c.bySystem = c.pult = true;
    if (const auto units = option("--rpu")) {
        c.bySystem = c.rpu = true;
        bool *boxes[] = {&c.rpu1, &c.rpu2, &c.rpu3, &c.rpu4};
        for (const QString &unit : units->split(QLatin1Char(','))) {
            // The length is tested first, so unit[0] is not read for an empty piece such as the
            // middle of "1,,3". A wrong number ends the parse with c partly filled; runFilter then
            // returns without using it.
            if (unit.size() != 1 || unit[0] < QLatin1Char('1') || unit[0] > QLatin1Char('4'))
                return Cli::tr("--rpu: «%1» - ожидаются номера РПУ 1..4 через запятую.")
                    .arg(*units);
            *boxes[unit[0].unicode() - u'1'] = true;
        }
    }

    if (const auto text = option("--object")) {
        const auto range = parseRange(*text, 1, 999);
        if (!range)
            return Cli::tr("--object: «%1» - ожидается A-B, номера объектов 1..999.").arg(*text);
        c.byObject = c.object = true;
        // Positions count from 0, so "5-20" is stored as 4 and 19. The --rpd and --code ranges are
        // shifted the same way.
        c.object1 = range->first - 1;
        c.object2 = range->second - 1;
    }
    if (const auto text = option("--rpd")) {
        const auto range = parseRange(*text, 1, 96);
        if (!range)
            return Cli::tr("--rpd: «%1» - ожидается A-B, номера РПД 1..96.").arg(*text);
        c.byObject = c.rpd = true;
        c.rpd1 = range->first - 1;
        c.rpd2 = range->second - 1;
    }
    // Unlike the ranges, the zone number is stored unshifted, because 0 stands for all zones: "3"
    // is stored as 3.
    if (const auto text = option("--zone")) {
        if (*text == QStringLiteral("all")) {
            c.zone1 = 0;
        } else if (text->size() == 1 && (*text)[0] >= QLatin1Char('1') &&
                   (*text)[0] <= QLatin1Char('8')) {
            c.zone1 = text->toInt();
        } else {
            return Cli::tr("--zone: «%1» - ожидается all или номер ШС 1..8.").arg(*text);
        }
        c.byObject = c.zone = true;
    }
    if (flag("--obj-out"))
        c.byObject = c.objOut = true;
    if (flag("--obj-in"))
        c.byObject = c.objIn = true;
    if (flag("--ext-module"))
        c.byObject = c.extModule = true;

    if (const auto text = option("--period")) {
        static const QRegularExpression form(QStringLiteral(
            "^(\\d\\d)\\.(\\d\\d)\\.(\\d\\d\\d\\d)-(\\d\\d)\\.(\\d\\d)\\.(\\d\\d\\d\\d)$"));
        const QRegularExpressionMatch m = form.match(*text);
        const auto number = [&m](int i) { return m.captured(i).toInt(); };
        // hasMatch() comes first, so the captures are read only when the form fits. Day, month and
        // year are each checked alone: a day of 31 passes with any month, and the order of the two
        // dates is not tested here.
        if (!m.hasMatch() || number(1) < 1 || number(1) > 31 || number(2) < 1 || number(2) > 12 ||
            YearItem(number(3)) < 0 || number(4) < 1 || number(4) > 31 || number(5) < 1 ||
            number(5) > 12 || YearItem(number(6)) < 0)
            return Cli::tr("--period: «%1» - ожидается ДД.ММ.ГГГГ-ДД.ММ.ГГГГ, число 01..31, "
                           "месяц 01..12, год %2..%3.")
                .arg(*text, QString::number(FirstListYear), QString::number(LastListYear));
        c.byDate = true;
        // "05.03." is stored as day item 4 and month item 2. The year goes through YearItem, whose
        // negative result was refused above.
        c.dateFrom = number(1) - 1;
        c.monthFrom = number(2) - 1;
        c.yearFrom = YearItem(number(3));
        c.dateTo = number(4) - 1;
        c.monthTo = number(5) - 1;
        c.yearTo = YearItem(number(6));
    }

    if (const auto text = option("--type")) {
        c.byEvent = true;
        // Empty pieces are kept by split(), so an empty value or a trailing comma yields an empty
        // name, which matches no row and is reported as unknown.
        for (const QString &name : text->split(QLatin1Char(','))) {
            const TypeName *found = nullptr;
            for (const TypeName &t : TypeNames) {
                if (name == QLatin1String(t.name))
                    found = &t;
            }
            if (!found)
                return Cli::tr("--type: неизвестный тип «%1».").arg(name);
            // -> binds tighter than .*, so this reads c.*(found->box): the member named by the row
            // is set in c.
            c.*found->box = true;
        }
    }

    if (const auto text = option("--code")) {
        const auto range = parseRange(*text, 1, 32);
        if (!range)
            return Cli::tr("--code: «%1» - ожидается A-B, коды 1..32.").arg(*text);
        c.byConfirm = true;
        c.codeFrom = range->first - 1;
        c.codeTo = range->second - 1;
    }
    // Empty also when no criterion was given at all; runFilter tests for that itself.
    return QString();
}

} // namespace

int runFilter(const QStringList &arguments)
{
    QStringList args = arguments;
    if (takeHelp(args))
        return printHelp(Help);
    bool missingValue = false;
    const std::optional<QString> out = takeOption(args, QStringLiteral("--out"), &missingValue);
    const std::optional<QString> reportOption =
        takeOption(args, QStringLiteral("--report"), &missingValue);
    FilterCriteria criteria;
    // Criteria have to be taken out before inputAndOut reads what is left as file arguments. A
    // wrong value is reported ahead of a missing file name.
    const QString problem = takeCriteria(args, criteria, &missingValue);
    if (!problem.isEmpty())
        return usage(problem);
    const std::optional<InputAndOut> files = inputAndOut(args, out, missingValue);
    if (!files)
        return usage();
    if (!criteria.bySystem && !criteria.byObject && !criteria.byDate && !criteria.byEvent &&
        !criteria.byConfirm)
        return usage(Cli::tr("Не задан ни один критерий фильтра."));
    // An absent --report is passed on as an empty text, leaving the default to reportChoice; no
    // result means the word was not recognised.
    const std::optional<ReportChoice> choice = reportChoice(reportOption.value_or(QString()));
    if (!choice)
        return usage(Cli::tr("--report: «%1» - возможны doc, txt, none.")
                         .arg(reportOption.value_or(QString())));

    const QString &logPath = files->input;
    // There are three outcomes: no value ends the command, an empty path means there is no report
    // file to compare, and any other path joins the check below.
    const std::optional<QString> reportPath = reportBeside(files->out, *choice);
    if (!reportPath)
        return ExitFailure;
    // The report's name is derived, not typed, so it is compared as well: it could otherwise fall
    // on the log or on the selection without the user noticing.
    QList<CommandFile> used{{CommandFile::Input, Cli::tr("файл журнала"), logPath},
                            {CommandFile::Output, Cli::tr("выборка --out"), files->out}};
    if (!reportPath->isEmpty())
        used.append({CommandFile::Report, Cli::tr("отчет к --out"), *reportPath});
    if (!filesAreDistinct(used))
        return ExitFailure;

    EventTable events;
    EventTable report;
    try {
        const OpenOutcome outcome = OpenLogFile(logPath, events, report);
        if (outcome.result != OpenOutcome::Loaded) {
            printErr(Cli::tr("«%1»: %2")
                         .arg(ShownPath(logPath),
                              outcome.message.isEmpty() ? outcome.status : outcome.message));
            return ExitFailure;
        }
        // More event lines than announced: loaded as announced, and said.
        if (!outcome.message.isEmpty())
            printErr(outcome.message);

        // Taken before RunFilter, which receives criteria itself and may move the period's end up
        // to its start. Without the copy the comparison below would have nothing to compare with.
        const FilterCriteria asGiven = criteria;
        RunFilter(criteria, events, report);
        if (criteria.dateTo != asGiven.dateTo || criteria.monthTo != asGiven.monthTo ||
            criteria.yearTo != asGiven.yearTo) {
            printErr(Cli::tr("Конец периода передвинут к началу: %1-%2.")
                         .arg(periodEnd(criteria.dateFrom, criteria.monthFrom, criteria.yearFrom),
                              periodEnd(criteria.dateTo, criteria.monthTo, criteria.yearTo)));
        }
        printErr(FoundStatus(report));
        // Returns before either writer is called, so an empty selection does not replace a file
        // already at --out.
        if (FoundCount(report) == 0) {
            printErr(Cli::tr("Нет событий для записи!"));
            return ExitFailure;
        }

        // The full path, as the window's save dialog gives it: the report's title names it.
        const QString outPath = QFileInfo(files->out).absoluteFilePath();
        // SaveTableWithReport returns the name it saved under, so the closing message uses that
        // and not the requested path.
        QString written = outPath;
        if (choice->write)
            written = SaveTableWithReport(report, outPath, choice->asDoc, ReportVariant::Selection);
        else
            WriteLogFile(outPath, report);
        printErr(Cli::tr("Записано в %1").arg(ShownPath(written)));
        return ExitOk;
    } catch (const ActionError &e) {
        printErr(e.message());
        return ExitFailure;
    }
}

/*
 * Merges the events of one journal file with those of a second, chosen file into the archive in
 * the second file's folder, with no windows involved. runSync takes the settings from the settings
 * file, lets the options override them, makes sure that the files do not collide, loads the table
 * and starts SaveSyncAction. The action asks its questions through UserPrompts; OptionPrompts
 * answers them from the options and notes when the refusal was that there is nothing new. An empty
 * status from the action means that it did not go through, and that note then decides the exit
 * code.
 */
#include "cli/Cli.h"

#include "archive/ArchiveMerge.h"
#include "archive/SaveSync.h"
#include "archive/SettingsFile.h"
#include "archive/SyncAnalysis.h"
#include "common/ActionError.h"
#include "common/EventTable.h"
#include "common/UserPrompts.h"
#include "files/FileIo.h"
#include "files/LogFile.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const char SyncUsage[] = QT_TRANSLATE_NOOP(
    "Cli",
    "Использование: sobytex-lk-cli sync ТАБЛИЦА.mes ФАЙЛ.mes [--days N] [--report doc|txt] "
    "[--yes] [--replace-archive]\n"
    "\n"
    "Сохранение с синхронизацией: события файла ТАБЛИЦА.mes (как после «Открыть файл») "
    "объединяются с событиями файла ФАЙЛ.mes (обычно это сам архив) в архив "
    "Archive_Sobytex-LK.mes с отчетом в папке файла ФАЙЛ.mes.\n"
    "\n"
    "  --days N      сколько последних дат с событиями хранит архив, 1..366\n"
    "  --report T    тип отчета архива: doc или txt\n"
    "  --yes         согласиться на объединение с разрывом, когда у событий нет общей границы\n"
    "  --replace-archive\n"
    "                заменить архив, который уже есть в папке файла ФАЙЛ.mes, когда ФАЙЛ.mes —\n"
    "                не сам архив; без этого параметра такой архив не меняется\n"
    "\n"
    "Прежний архив перед каждой записью нового сохраняется рядом с ним как копия\n"
    "«Archive_Sobytex-LK (копия от ГГГГ-ММ-ДД ЧЧ-ММ-СС).mes»; хранятся 5 последних копий.\n"
    "\n"
    "Без параметров дни и тип отчета берутся из Settings.set в текущей папке.\n"
    "Коды выхода: 0 архив записан, 1 отказ или ошибка, 2 неверный вызов, 4 нового нет: все\n"
    "события таблицы уже есть в файле ФАЙЛ.mes, архив не обновлен.\n");

// Answers the action's dialogs as the command line asked: the first question yes, the gap
// question only with --yes, the file dialog with the given file.
class OptionPrompts : public UserPrompts {
public:
    OptionPrompts(QString file, bool acceptGap) : m_file(std::move(file)), m_acceptGap(acceptGap) {}
    // Whether the action refused because every event of the table is in the chosen file.
    bool nothingNew = false;

    // Refusals 2 and 7 are recognised by their text, the only thing the action passes here. The
    // comparison holds only while the action shows exactly what SyncRefusal() returns, with
    // nothing added.
    void message(const QString &text) override
    {
        if (text == SyncRefusal(2) || text == SyncRefusal(7))
            nothingNew = true;
        printErr(text);
    }
    void error(const QString &text) override { printErr(text); }
    // Without consent the gap question itself is printed before the hint, so that the user sees
    // what was declined. Any other question is answered yes without being shown.
    bool question(const QString &text) override
    {
        if (text != SyncGapQuestion() || m_acceptGap)
            return true;
        printErr(text);
        printErr(Cli::tr("Архив не записан: добавьте --yes, чтобы объединить события с разрывом."));
        return false;
    }
    // The dialog's title, filter and folder do not matter here: the file was already chosen on the
    // command line.
    std::optional<QString> saveFile(const FileDialogSpec &) override { return m_file; }
    // Answers as a dialog closed without a choice.
    std::optional<QString> openFile(const FileDialogSpec &) override { return std::nullopt; }

private:
    QString m_file;
    bool m_acceptGap;
};

int usageError(const QString &what)
{
    printErr(what);
    printErr(Cli::tr(SyncUsage));
    return ExitUsage;
}

} // namespace

int runSync(const QStringList &arguments)
{
    QStringList args = arguments;
    if (takeHelp(args)) {
        printOut(Cli::tr(SyncUsage));
        return ExitOk;
    }
    bool missingValue = false;
    const auto daysOption = takeOption(args, u"--days"_s, &missingValue);
    const auto reportOption = takeOption(args, u"--report"_s, &missingValue);
    const bool acceptGap = takeFlag(args, u"--yes"_s);
    const bool replaceArchive = takeFlag(args, u"--replace-archive"_s);
    if (missingValue)
        return usageError(Cli::tr("У параметра нет значения."));
    // Runs before the count of files is checked, so that a mistyped option is named in the message
    // instead of being counted as a third file.
    for (const QString &a : std::as_const(args)) {
        if (a.startsWith(u"--"))
            return usageError(Cli::tr("Неизвестный параметр «%1».").arg(a));
    }
    if (args.size() != 2)
        return usageError(Cli::tr("Нужны два файла: таблица событий и файл для синхронизации."));

    // The name is relative, so the file is looked for in the current folder and not beside the
    // journals. A problem with it is printed but does not stop the run, which goes on with the
    // settings that were returned.
    const SettingsLoad load = LoadSettingsFile(QString::fromLatin1(SettingsFileName));
    if (!load.problemForCommandLine.isEmpty())
        printErr(load.problemForCommandLine);
    ArchiveSettings settings = load.settings;
    // Replaces the stored number for this run only. Both limits are allowed: 1 and 366 pass, 0 and
    // 367 are refused.
    if (daysOption) {
        bool ok = false;
        const int days = daysOption->toInt(&ok);
        if (!ok || days < MinArchiveDays || days > MaxArchiveDays)
            return usageError(
                Cli::tr("--days: нужно целое число от 1 до 366, а не «%1».").arg(*daysOption));
        settings.archiveDays = days;
    }
    if (reportOption) {
        if (*reportOption == u"doc"_s)
            settings.reportAsDoc = 1;
        else if (*reportOption == u"txt"_s)
            settings.reportAsDoc = 0;
        else
            return usageError(
                Cli::tr("--report: нужно doc или txt, а не «%1».").arg(*reportOption));
    }

    // The archive is written beside the chosen file; choosing the archive itself updates it in
    // place, but neither the table's file nor the chosen one may be overwritten otherwise.
    const QString folder = QFileInfo(args.at(1)).absolutePath();
    // Both paths depend on the chosen file's folder, and the report's also on its type, so they
    // can be worked out only after --report has been applied.
    const QString archive = ArchivePath(folder);
    const QString archiveReport = ArchiveReportPath(folder, settings.reportAsDoc == 1);
    const CommandFile archiveFile{CommandFile::Output, Cli::tr("архив"), archive};
    const CommandFile reportFile{CommandFile::Output, Cli::tr("отчет архива"), archiveReport};
    // Two calls, because the rules differ. The table's file may be neither the archive nor the
    // report, while the chosen file is compared with the report alone: when it is the archive
    // itself, that is the usual update in place.
    if (!filesAreDistinct({{CommandFile::Input, Cli::tr("таблица событий"), args.at(0)},
                           archiveFile,
                           reportFile}) ||
        !filesAreDistinct(
            {{CommandFile::Input, Cli::tr("файл для синхронизации"), args.at(1)}, reportFile}))
        return ExitFailure;

    EventTable events;
    EventTable report;
    try {
        const OpenOutcome opened = OpenLogFile(args.at(0), events, report);
        if (opened.result != OpenOutcome::Loaded) {
            printErr(u"%1: %2"_s.arg(ShownPath(args.at(0)),
                                     opened.message.isEmpty() ? opened.status : opened.message));
            return ExitFailure;
        }
        if (!opened.message.isEmpty())
            printErr(opened.message);
    } catch (const ActionError &e) {
        printErr(e.message());
        return ExitFailure;
    }
    const QString chosen = args.at(1);
    // Checked here so that a missing or unreadable file ends the run before the action starts. An
    // unreadable file brings its own explanation; the other states that are not Present are
    // reported as not found.
    if (const InputPath input = CheckInputPath(chosen); input.state != InputPath::Present) {
        printErr(
            input.state != InputPath::Unreadable
                ? Cli::tr("Файл «%1» не найден: синхронизировать не с чем.").arg(ShownPath(chosen))
                : input.problem);
        return ExitFailure;
    }

    // Kept as a named object because nothingNew is read from it after the action has returned.
    OptionPrompts prompts(chosen, acceptGap);
    // The action gets the settings through a function, which here returns the ones already
    // combined with the options, so --days and --report take effect.
    const QString status = SaveSyncAction(
        events, prompts, [&] { return settings; }, {},
        [replaceArchive](const ArchiveReplacement &replacement) {
            // Called when the action wants to replace an archive. Without --replace-archive the
            // reason is printed and false is returned; with it the answer is true and nothing is
            // printed.
            if (!replaceArchive)
                printErr(ReplaceArchiveRefusal(replacement));
            return replaceArchive;
        });
    // Tells scripts apart two outcomes that both leave the status empty: 4 when the chosen file
    // already had all the events, 1 for any other refusal or error.
    if (status.isEmpty())
        return prompts.nothingNew ? ExitNothingNew : ExitFailure;
    // The status is the command's result and goes to standard output, apart from the messages
    // printed with printErr.
    printOut(status + u'\n');
    return ExitOk;
}

/*
 * Carries out save and open from the user's choice to the text for the status line. Both saves
 * refuse an empty table, then share one path: dialog, a second look at the table, writing, status
 * text. Open runs its dialog, hands the path to the opener and shows the message that comes back.
 * An ActionError from writing or reading ends here as an error box, so callers learn of it only
 * through an empty text or a Failed result.
 */
#include "files/SaveOpenActions.h"

#include "common/ActionError.h"
#include "common/EventTable.h"
#include "common/UserPrompts.h"
#include "files/FileIo.h"
#include "files/SaveDialog.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString noEvents()
{
    return QCoreApplication::translate("SaveOpenActions", "Нет событий для записи!");
}

// Returns the status text, or an empty string after a cancel, an emptied table or a failed write.
// logSaved may be null; it is set only to true, never reset, so the caller chooses its starting
// value.
QString saveWithDialog(const EventTable &table, UserPrompts &prompts, const FileDialogSpec &spec,
                       bool reportAsDoc, ReportVariant variant, bool *logSaved)
{
    // The report beside the log is replaced as well: it is named in the question too. A log
    // its own report would replace is refused without a question.
    const std::optional<QString> path =
        ChooseFileToSave(prompts, spec, [reportAsDoc](const QString &log) {
            // A nullopt makes the dialog skip its question; the chosen path then goes on to
            // SaveTableWithReport, which refuses it with the reason.
            return ReportOverLogProblem(log, reportAsDoc).isEmpty()
                       ? std::optional(QStringList{ReportPath(log, reportAsDoc)})
                       : std::nullopt;
        });
    if (!path)
        return {};
    // A reception that ended while the dialogs were open has replaced the table; the table is
    // saved as it is now, and refused as before the dialog when nothing is left in it.
    if (!table.holdsEvents()) {
        prompts.message(noEvents());
        return {};
    }
    try {
        const QString reportPath =
            SaveTableWithReport(table, *path, reportAsDoc, variant, [logSaved] {
                if (logSaved)
                    *logSaved = true;
            });
        return QCoreApplication::translate("SaveOpenActions", "Записано в %1")
            .arg(ShownPath(reportPath));
    } catch (const ActionError &e) {
        prompts.error(e.message());
        return {};
    }
}

} // namespace

QString SaveAllAction(const EventTable &events, UserPrompts &prompts, const QDate &today,
                      bool reportAsDoc, bool &logSaved)
{
    // Checked before the dialog so that the user isn't asked for a name when there is nothing to
    // save.
    if (!events.holdsEvents()) {
        prompts.message(noEvents());
        return {};
    }
    const FileDialogSpec spec{
        QCoreApplication::translate("SaveOpenActions", "Сохранить всё содержимое журнала"),
        LogFileFilter(), QStringLiteral("mes"), ProposedName(QStringLiteral("report-LK_"), today)};
    return saveWithDialog(events, prompts, spec, reportAsDoc, ReportVariant::SaveAll, &logSaved);
}

QString SaveSelectionAction(const EventTable &report, UserPrompts &prompts, const QDate &today,
                            bool reportAsDoc)
{
    if (!report.holdsEvents()) {
        prompts.message(noEvents());
        return {};
    }
    const FileDialogSpec spec{QCoreApplication::translate("SaveOpenActions", "Сохранить выбранное"),
                              LogFileFilter(), QStringLiteral("mes"),
                              ProposedName(QStringLiteral("filtered report-LK_"), today)};
    // The null pointer keeps a saved selection from marking the whole log as saved.
    return saveWithDialog(report, prompts, spec, reportAsDoc, ReportVariant::Selection, nullptr);
}

OpenOutcome OpenAction(UserPrompts &prompts, EventTable &events, EventTable &report,
                       const LogOpener &open)
{
    const FileDialogSpec spec{
        QCoreApplication::translate("SaveOpenActions", "Открыть файл с событиями"), LogFileFilter(),
        QStringLiteral("cfg"), QString()};
    const std::optional<QString> path = prompts.openFile(spec);
    if (!path)
        return {OpenOutcome::Cancelled, QString(), QString()};
    try {
        OpenOutcome outcome =
            open ? open(*path, events, report) : OpenLogFile(*path, events, report);
        if (!outcome.message.isEmpty())
            prompts.message(outcome.message);
        // The outcome is returned whole, its message included, though that message has already
        // been shown; showing it again would repeat the box.
        return outcome;
    } catch (const ActionError &e) {
        prompts.error(e.message());
        return {OpenOutcome::Failed, QString(), QString()};
    }
}

#include "archive/SaveSync.h"

#include "archive/ArchiveLock.h"
#include "archive/ArchiveMerge.h"
#include "archive/SyncAnalysis.h"
#include "common/ActionError.h"
#include "common/UserPrompts.h"
#include "files/FileIo.h"
#include "files/FileWriter.h"
#include "files/LineList.h"
#include "files/LogFile.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

QString SyncStartQuestion()
{
    return u"Укажите файл, на основе данных которого будут сохранены текущие события в "
           u"хронологическом порядке в соответствии с настройками из меню 'Сервис'. Продолжить "
           u"процедуру сохранения с текущими настройками? "_s;
}

QString SyncGapQuestion()
{
    return u"Внимание! Синхронизируемые пакеты событий не имеют общей границы. События будут "
           u"синхронизированы с временным разрывом. Продожить?"_s;
}

QString ArchiveReportOverChosenFile(const QString &reportPath)
{
    return u"Архив не записан: отчет к архиву пишется в файл «%1», а это выбранный файл с "
           u"событиями, и отчет заменил бы его. Дайте этому файлу другое имя (например, с "
           u"расширением .mes) и повторите сохранение с синхронизацией."_s.arg(
               ShownPath(reportPath));
}

QString SaveSyncAction(const EventTable &events, UserPrompts &prompts,
                       const std::function<ArchiveSettings()> &settings,
                       const std::function<void()> &showSettingsDialog)
{
    try {
        // The table is read afresh after every dialog and its views are dropped before the next:
        // a reception that ends while a dialog is open hands its log over into the table, and the
        // archive is built from the table the window shows when the archive is written.
        EventLines table;
        const auto tableRefused = [&] {
            const auto refusal = CheckTableForSync(events, table);
            if (refusal)
                prompts.message(*refusal);
            return refusal.has_value();
        };
        if (tableRefused())
            return {};
        table.clear();
        if (!prompts.question(SyncStartQuestion())) {
            // The user adjusts the settings and starts the synchronisation again.
            if (showSettingsDialog)
                showSettingsDialog();
            return {};
        }
        const auto chosen = prompts.saveFile(
            FileDialogSpec{u"Указать файл с событиями"_s, LogFileFilter(), u"mes"_s, QString()});
        if (!chosen)
            return {};
        // No file there (or a pipe or a device) ends the action without a word; a folder or a
        // file out of reach is said.
        if (const InputPath input = CheckInputPath(*chosen); input.state != InputPath::Present) {
            if (input.state == InputPath::Unreadable)
                prompts.error(input.problem);
            return {};
        }

        if (tableRefused())
            return {};
        // Another program may be updating this archive: wait for it, then read what it wrote.
        const ArchiveLock lock(QFileInfo(*chosen).absolutePath());
        if (!lock.refusal().isEmpty()) {
            prompts.message(lock.refusal());
            return {};
        }
        LineList lines;
        EventLines file;
        if (const auto refusal = ReadChosenFile(*chosen, lines, file)) {
            prompts.message(*refusal);
            return {};
        }
        BoundaryDecision decision = AnalyseBoundaries(table, file);
        const bool gap = decision.plan && (decision.plan->kind == MergePlan::GapFileFirst ||
                                           decision.plan->kind == MergePlan::GapTableFirst);
        if (gap) {
            table.clear();
            if (!prompts.question(SyncGapQuestion()))
                return {};
            // Decided again on the table as it is now. A gap has been agreed to; a table that
            // now overlaps the file needs no question, and one that no longer fits is refused.
            if (tableRefused())
                return {};
            decision = AnalyseBoundaries(table, file);
        }
        if (!decision.plan) {
            prompts.message(decision.refusal);
            return {};
        }
        // The archive goes beside the chosen file, whatever the working directory is.
        const ArchiveSettings current = settings();
        const QString folder = QFileInfo(*chosen).absolutePath();
        const QString archiveReport = ArchiveReportPath(folder, current.reportAsDoc == 1);
        if (IsSameFile(archiveReport, *chosen)) {
            prompts.message(ArchiveReportOverChosenFile(archiveReport));
            return {};
        }
        return MergeIntoArchive(*decision.plan, table, file, current, folder);
    } catch (const ActionError &e) {
        prompts.error(e.message());
        return {};
    }
}

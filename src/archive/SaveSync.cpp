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
#include "files/TextReport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

#include <optional>

using namespace Qt::StringLiterals;

QString SyncStartQuestion()
{
    return QCoreApplication::translate(
        "SaveSync",
        "Укажите файл, на основе данных которого будут сохранены текущие события в "
        "хронологическом порядке в соответствии с настройками из меню 'Сервис'. Продолжить "
        "процедуру сохранения с текущими настройками? ");
}

QString SyncGapQuestion()
{
    return QCoreApplication::translate(
        "SaveSync",
        "Внимание! Синхронизируемые пакеты событий не имеют общей границы. События будут "
        "синхронизированы с временным разрывом. Продожить?");
}

QString ArchiveReportOverChosenFile(const QString &reportPath)
{
    return QCoreApplication::translate(
               "SaveSync",
               "Архив не записан: отчет к архиву пишется в файл «%1», а это выбранный файл с "
               "событиями, и отчет заменил бы его. Дайте этому файлу другое имя (например, с "
               "расширением .mes) и повторите сохранение с синхронизацией.")
        .arg(ShownPath(reportPath));
}

QString ReplaceArchiveQuestion(const ArchiveReplacement &replacement)
{
    const QFileInfo archive(replacement.archive);
    QString loss;
    if (replacement.archived < 0)
        loss = QCoreApplication::translate(
                   "SaveSync",
                   "Прочитать существующий архив не удалось (%1), поэтому неизвестно, сколько его "
                   "событий пропадет.")
                   .arg(replacement.unreadable);
    else if (replacement.lost == 0)
        loss = QCoreApplication::translate(
                   "SaveSync", "Событий в существующем архиве: %1; все они войдут в новый архив.")
                   .arg(replacement.archived);
    else
        loss = QCoreApplication::translate(
                   "SaveSync",
                   "Событий в существующем архиве: %1; из них в новом архиве не будет: %2.")
                   .arg(replacement.archived)
                   .arg(replacement.lost);
    return QCoreApplication::translate(
               "SaveSync",
               "В папке «%1» уже есть архив %2, а для синхронизации выбран другой файл, «%3». "
               "Новый "
               "архив будет составлен из событий вкладки 'Содержимое журнала' и этого файла и "
               "заменит существующий. %4 Прежний архив будет сохранен рядом с ним как копия с "
               "датой "
               "в имени. Заменить архив?\n\nЧтобы дополнить существующий архив, ответьте «Нет» и "
               "выберите для синхронизации сам файл %2.")
        .arg(ShownPath(archive.absolutePath()), archive.fileName(), ShownPath(replacement.chosen),
             loss);
}

QString ReplaceArchiveRefusal(const ArchiveReplacement &replacement)
{
    QString loss;
    if (replacement.archived < 0)
        loss = QCoreApplication::translate(
                   "SaveSync",
                   "Прочитать его не удалось (%1), поэтому неизвестно, сколько его событий "
                   "пропало бы.")
                   .arg(replacement.unreadable);
    else if (replacement.lost == 0)
        loss = QCoreApplication::translate("SaveSync",
                                           "Событий в нем: %1; все они вошли бы в новый архив.")
                   .arg(replacement.archived);
    else
        loss = QCoreApplication::translate(
                   "SaveSync", "Событий в нем: %1; из них в новом архиве не было бы: %2.")
                   .arg(replacement.archived)
                   .arg(replacement.lost);
    return QCoreApplication::translate(
               "SaveSync",
               "Архив не записан: рядом с файлом «%1» уже есть архив «%2», и новый архив заменил "
               "бы "
               "его. %3 Чтобы дополнить существующий архив, укажите вторым файлом его самого. "
               "Чтобы заменить его (прежний архив будет сохранен рядом с ним как копия с датой в "
               "имени), добавьте --replace-archive.")
        .arg(ShownPath(replacement.chosen), ShownPath(replacement.archive), loss);
}

QString ArchiveReportRewritten(const QString &reportPath)
{
    return QCoreApplication::translate(
               "SaveSync",
               "Отчет к архиву «%1» не совпадал с архивом (похоже, прошлая синхронизация была "
               "прервана) и записан заново.")
        .arg(ShownPath(reportPath));
}

namespace {

// What the archive at archivePath holds that the new archive's lines kept do not.
ArchiveReplacement replacementOf(const QString &archivePath, const QString &chosen,
                                 const EventLines &kept)
{
    ArchiveReplacement replacement;
    replacement.archive = archivePath;
    replacement.chosen = chosen;
    QSet<QByteArrayView> held;
    held.reserve(static_cast<qsizetype>(kept.size()));
    for (QByteArrayView line : kept)
        held.insert(line);
    try {
        LineList lines;
        EventLines archived;
        if (const auto refusal = ReadChosenFile(archivePath, lines, archived)) {
            replacement.unreadable = *refusal;
            return replacement;
        }
        replacement.archived = 0;
        for (QByteArrayView line : archived) {
            if (IsMarkerRow(line))
                continue;
            ++replacement.archived;
            if (!held.contains(line))
                ++replacement.lost;
        }
    } catch (const ActionError &e) {
        replacement.archived = -1;
        replacement.lost = 0;
        replacement.unreadable = e.message();
    }
    return replacement;
}

} // namespace

QString SaveSyncAction(const EventTable &events, UserPrompts &prompts,
                       const std::function<ArchiveSettings()> &settings,
                       const std::function<void()> &showSettingsDialog,
                       const std::function<bool(const ArchiveReplacement &)> &confirmReplace)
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
            FileDialogSpec{QCoreApplication::translate("SaveSync", "Указать файл с событиями"),
                           LogFileFilter(), u"mes"_s, QString()});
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
        // The archive goes beside the chosen file, whatever the working directory is.
        const QString folder = QFileInfo(*chosen).absolutePath();
        const QString archivePath = ArchivePath(folder);
        // Another program may be updating this archive: wait for it, then read what it wrote.
        const ArchiveLock lock(folder);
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
        std::optional<ArchiveSettings> current;
        const auto currentSettings = [&] {
            if (!current)
                current = settings();
            return *current;
        };

        // Chosen the archive itself: its report must show what it holds. One left behind by a
        // synchronisation stopped between the two writes is written again below, whatever this
        // one adds. The report's lines are compared, not the files' times: a copied or restored
        // folder keeps the content but not always the times, and a report written within the
        // clock's resolution of its archive would look in step.
        const bool chosenIsArchive = IsSameFile(*chosen, archivePath);
        const auto archiveLine = [&file](int j) { return file[static_cast<size_t>(j - 1)]; };
        const auto reportPath = [&] {
            return ArchiveReportPath(folder, currentSettings().reportAsDoc == 1);
        };
        const bool reportStale =
            chosenIsArchive &&
            !TextReportMatches(reportPath(), QFileInfo(reportPath()).fileName(),
                               ReportVariant::Archive, static_cast<int>(file.size()), archiveLine);

        const QString status = [&]() -> QString {
            const bool replacing = !chosenIsArchive && QFileInfo(archivePath).isFile();
            bool gapAgreed = false;
            bool replaceAgreed = false;
            for (;;) {
                const BoundaryDecision decision = AnalyseBoundaries(table, file);
                if (!decision.plan) {
                    prompts.message(decision.refusal);
                    return {};
                }
                const bool gap = decision.plan->kind == MergePlan::GapFileFirst ||
                                 decision.plan->kind == MergePlan::GapTableFirst;
                if (gap && !gapAgreed) {
                    table.clear();
                    if (!prompts.question(SyncGapQuestion()))
                        return {};
                    gapAgreed = true;
                } else if (replacing && !replaceAgreed) {
                    QByteArray marker;
                    const EventLines merged = MergedEvents(*decision.plan, table, file, marker);
                    const auto start = static_cast<std::ptrdiff_t>(
                        RetentionStart(merged, currentSettings().archiveDays));
                    const ArchiveReplacement replacement = replacementOf(
                        archivePath, *chosen, EventLines(merged.begin() + start, merged.end()));
                    table.clear();
                    const bool agreed = confirmReplace
                                            ? confirmReplace(replacement)
                                            : prompts.question(ReplaceArchiveQuestion(replacement));
                    if (!agreed)
                        return {};
                    replaceAgreed = true;
                } else {
                    const QString archiveReport = reportPath();
                    if (IsSameFile(archiveReport, *chosen)) {
                        prompts.message(ArchiveReportOverChosenFile(archiveReport));
                        return {};
                    }
                    return MergeIntoArchive(*decision.plan, table, file, currentSettings(), folder);
                }
                // Decided again on the table as it is now. What has been agreed to is not asked
                // again; a table that no longer fits the file is refused.
                if (tableRefused())
                    return {};
            }
        }();
        if (status.isEmpty() && reportStale) {
            const QString path = reportPath();
            WriteTextReport(path, QFileInfo(path).fileName(), ReportVariant::Archive,
                            static_cast<int>(file.size()), archiveLine);
            prompts.message(ArchiveReportRewritten(path));
        }
        return status;
    } catch (const ActionError &e) {
        prompts.error(e.message());
        return {};
    }
}

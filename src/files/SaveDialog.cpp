/*
 * Runs the save dialog in a loop until the user cancels or settles on a path that may be written.
 * Each round gathers the chosen path and what would be written beside it, keeps those that exist,
 * and asks once about them together. A refusal starts the next round with the name just chosen.
 */
#include "files/SaveDialog.h"

#include "files/FileIo.h"

#include <QCoreApplication>
#include <QFileInfo>

QStringList ExistingFiles(const QStringList &paths)
{
    QStringList existing;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // A path listed twice is named once in the question.
        if (info.exists() && !info.isDir() && !existing.contains(path))
            existing << path;
    }
    return existing;
}

QString ReplaceQuestion(const QStringList &existing)
{
    QStringList names;
    for (const QString &path : existing)
        names << QCoreApplication::translate("SaveDialog", "«%1»").arg(ShownPath(path));
    // A path on a line of its own: the box would otherwise break it at any slash.
    if (names.size() == 1)
        return QCoreApplication::translate("SaveDialog",
                                           "Этот файл уже существует:\n%1\nЗаменить его?")
            .arg(names.first());
    return QCoreApplication::translate("SaveDialog", "Эти файлы уже существуют:\n%1\nЗаменить их?")
        .arg(names.join(QLatin1Char('\n')));
}

std::optional<QString> ChooseFileToSave(UserPrompts &prompts, const FileDialogSpec &spec,
                                        const AlsoWritten &alsoWritten)
{
    FileDialogSpec dialog = spec;
    for (;;) {
        const std::optional<QString> path = prompts.saveFile(dialog);
        if (!path)
            return std::nullopt;
        QStringList written{*path};
        if (alsoWritten) {
            const std::optional<QStringList> beside = alsoWritten(*path);
            // Without a question the path goes back as chosen, and the caller's save reports the
            // refusal.
            if (!beside)
                return path;
            written += *beside;
        }
        const QStringList existing = ExistingFiles(written);
        if (existing.isEmpty() || prompts.questionDefaultNo(ReplaceQuestion(existing)))
            return path;
        // Only the proposed name changes; the other dialog settings stay as the caller gave them.
        dialog.proposedName = QFileInfo(*path).fileName();
    }
}

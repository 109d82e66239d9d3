#pragma once

#include "common/UserPrompts.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The file dialog of every save that writes a file of the user's choosing (save all, save
// selection, PDF, CSV, the statistics picture): it asks before it replaces a file that is there.

// The files of paths that are there to be replaced (folders left out: the writing refuses them).
QStringList ExistingFiles(const QStringList &paths);
// The question before a save replaces the files named, naming each of them.
QString ReplaceQuestion(const QStringList &existing);

// The files a save writes beside the one chosen (a log's report); nullopt when the save will
// refuse the chosen path anyway, so asking about it would be in vain.
using AlsoWritten = std::function<std::optional<QStringList>(const QString &path)>;

// Shows the save dialog. When the chosen file, or a file written beside it, is there, asks
// whether to replace it; "Нет" shows the dialog again, on the name chosen, so the user picks
// another name or cancels. Nothing is written here. nullopt when the dialog is cancelled.
std::optional<QString> ChooseFileToSave(UserPrompts &prompts, const FileDialogSpec &spec,
                                        const AlsoWritten &alsoWritten = {});

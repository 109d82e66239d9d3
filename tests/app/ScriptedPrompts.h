#pragma once

#include "common/UserPrompts.h"

#include <QList>
#include <QStringList>

#include <optional>

// Answers the window's dialogs by script and records what they showed, in order.
class ScriptedPrompts : public UserPrompts {
public:
    QStringList shown;                   // "message: ...", "error: ...", "question: ..."
    QList<bool> answers;                 // next yes/no answers; "no" when empty
    QList<std::optional<QString>> files; // next file dialog results; cancel when empty
    QList<FileDialogSpec> dialogs;       // every file dialog as it was set up

    void message(const QString &text) override { shown << QStringLiteral("message: ") + text; }
    void error(const QString &text) override { shown << QStringLiteral("error: ") + text; }
    bool question(const QString &text) override
    {
        shown << QStringLiteral("question: ") + text;
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    std::optional<QString> saveFile(const FileDialogSpec &spec) override { return pick(spec); }
    std::optional<QString> openFile(const FileDialogSpec &spec) override { return pick(spec); }

    QStringList take()
    {
        QStringList out = shown;
        shown.clear();
        return out;
    }

private:
    std::optional<QString> pick(const FileDialogSpec &spec)
    {
        dialogs << spec;
        return files.isEmpty() ? std::nullopt : files.takeFirst();
    }
};

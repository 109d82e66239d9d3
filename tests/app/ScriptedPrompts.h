#pragma once

#include "common/UserPrompts.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

// Answers the window's dialogs by script and records what they showed, in order.
class ScriptedPrompts : public UserPrompts {
public:
    QStringList shown;                   // "message: ...", "error: ...", "question: ..."
    QList<bool> answers;                 // next yes/no answers; "no" when empty
    QList<std::optional<QString>> files; // next file dialog results; cancel when empty
    QList<FileDialogSpec> dialogs;       // every file dialog as it was set up

    // Work done while a dialog is open, before it is answered, as the window's events go on
    // while a person reads it: runs once, in the first dialog whose entry ("message: ...",
    // "question: ...", "file: <title>") starts with the given text.
    void during(const QString &dialog, std::function<void()> work)
    {
        m_duringDialog = dialog;
        m_during = std::move(work);
    }

    void message(const QString &text) override { show(QStringLiteral("message: ") + text); }
    void error(const QString &text) override { show(QStringLiteral("error: ") + text); }
    bool question(const QString &text) override
    {
        show(QStringLiteral("question: ") + text);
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
    void show(const QString &entry)
    {
        shown << entry;
        open(entry);
    }
    std::optional<QString> pick(const FileDialogSpec &spec)
    {
        dialogs << spec;
        open(QStringLiteral("file: ") + spec.title);
        return files.isEmpty() ? std::nullopt : files.takeFirst();
    }
    void open(const QString &entry)
    {
        if (!m_during || !entry.startsWith(m_duringDialog))
            return;
        const std::function<void()> work = std::exchange(m_during, nullptr);
        work();
    }

    QString m_duringDialog;
    std::function<void()> m_during;
};

#pragma once

#include "common/UserPrompts.h"

#include <QList>
#include <QStringList>
#include <QTest>

#include <functional>
#include <optional>
#include <utility>

// Answers an action's dialogs from a script and records what they showed. What happens once the
// script has no answer left is every test's own choice, made when it builds one.
class ScriptedPrompts : public UserPrompts {
public:
    enum RunOut {
        Decline,  // "no" to a question, cancel in a file dialog
        GoOn,     // "yes" to a question, the last file again in a file dialog
        Complain, // as Decline, and the question or dialog goes to unexpected and fails the test
    };
    explicit ScriptedPrompts(RunOut runOut) : m_runOut(runOut) {}

    QList<bool> answers; // the next yes/no answers, in turn
    // The next answers to questions with "Отмена"; while it is empty they take answers.
    QList<Answer> choices;
    QList<std::optional<QString>> files; // the next file dialog results; nullopt: cancel

    QStringList shown; // every message, error and question in order: "message: ...", ...
    QStringList messages;
    QStringList errors;
    QStringList questions;
    QList<FileDialogSpec> dialogs; // every file dialog as it was set up, save and open
    QList<FileDialogSpec> saveDialogs;
    QList<FileDialogSpec> openDialogs;
    QStringList unexpected; // with Complain: what came when the script was over

    // Work done while a dialog is open, before it is answered, as the window's events go on
    // while a person reads it: runs once, in the first dialog whose entry ("message: ...",
    // "question: ...", "file: <title>") starts with the given text.
    void during(const QString &dialog, std::function<void()> work)
    {
        m_duringDialog = dialog;
        m_during = std::move(work);
    }

    // The ordered log since the last take.
    QStringList take() { return std::exchange(shown, {}); }

    void message(const QString &text) override
    {
        messages << text;
        show(QStringLiteral("message: ") + text);
    }
    void error(const QString &text) override
    {
        errors << text;
        show(QStringLiteral("error: ") + text);
    }
    bool question(const QString &text) override
    {
        questions << text;
        show(QStringLiteral("question: ") + text);
        if (!answers.isEmpty())
            return answers.takeFirst();
        if (m_runOut == Complain)
            complain(QStringLiteral("question: ") + text);
        return m_runOut == GoOn;
    }
    Answer questionOrCancel(const QString &text) override
    {
        if (choices.isEmpty())
            return question(text) ? Answer::Yes : Answer::No;
        questions << text;
        show(QStringLiteral("question: ") + text);
        return choices.takeFirst();
    }
    std::optional<QString> saveFile(const FileDialogSpec &spec) override
    {
        saveDialogs << spec;
        return pick(spec);
    }
    std::optional<QString> openFile(const FileDialogSpec &spec) override
    {
        openDialogs << spec;
        return pick(spec);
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
        if (!files.isEmpty()) {
            m_lastFile = files.takeFirst();
            return m_lastFile;
        }
        if (m_runOut == Complain)
            complain(QStringLiteral("file: ") + spec.title);
        return m_runOut == GoOn ? m_lastFile : std::nullopt;
    }
    // An unscripted dialog is a fault of the test that meets it: the test fails, naming it.
    void complain(const QString &entry)
    {
        unexpected << entry;
        const QByteArray what = (QStringLiteral("unscripted ") + entry).toUtf8();
        QTest::qFail(what.constData(), __FILE__, __LINE__);
    }
    void open(const QString &entry)
    {
        if (!m_during || !entry.startsWith(m_duringDialog))
            return;
        const std::function<void()> work = std::exchange(m_during, nullptr);
        work();
    }

    RunOut m_runOut;
    std::optional<QString> m_lastFile;
    QString m_duringDialog;
    std::function<void()> m_during;
};

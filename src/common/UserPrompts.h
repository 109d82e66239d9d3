#pragma once

#include <QString>

#include <optional>

// A file dialog as an action sets it up.
struct FileDialogSpec {
    QString title;
    QString filter;        // "Name (*.ext)|*.ext|Name|*.*"
    QString defaultSuffix; // added to a name typed without extension
    QString proposedName;  // empty: the dialog keeps the name last chosen in it
};

// Every message box, question and file dialog of the program goes through here, so tests can
// answer them by script.
class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    virtual void message(const QString &text) = 0;
    virtual void error(const QString &text) = 0;
    // Yes/no question with the caption "Attention"; true for yes.
    virtual bool question(const QString &text) = 0;
    // A yes/no question whose "Нет" is the default, so that a stray Enter does not say yes (a
    // file about to be replaced).
    virtual bool questionDefaultNo(const QString &text) { return question(text); }
    // The same question with a way back: "Отмена", Escape and the box's close button answer
    // Cancel. Where there is no way back (the command line) it is the yes/no question.
    enum class Answer { Yes, No, Cancel };
    virtual Answer questionOrCancel(const QString &text)
    {
        return question(text) ? Answer::Yes : Answer::No;
    }
    virtual std::optional<QString> saveFile(const FileDialogSpec &spec) = 0;
    virtual std::optional<QString> openFile(const FileDialogSpec &spec) = 0;
};

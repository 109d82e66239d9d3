#pragma once

#include "common/UserPrompts.h"

#include <QString>

class QWidget;

// The caption of the program's message and error boxes.
QString MessageCaption();

// The real dialogs, parented to the given window.
class WidgetPrompts : public UserPrompts {
public:
    // The first file dialog starts in the folder of the previous run's last choice.
    explicit WidgetPrompts(QWidget *parent);
    // The window the dialogs belong to (set once it exists).
    void setParent(QWidget *parent) { m_parent = parent; }
    void message(const QString &text) override;
    void error(const QString &text) override;
    bool question(const QString &text) override;
    bool questionDefaultNo(const QString &text) override;
    Answer questionOrCancel(const QString &text) override;
    // Every file dialog starts in the folder of the file last chosen in any of them and leaves
    // the working directory there; a name it offers is a name in that folder.
    std::optional<QString> saveFile(const FileDialogSpec &spec) override;
    std::optional<QString> openFile(const FileDialogSpec &spec) override;

private:
    std::optional<QString> runFileDialog(const FileDialogSpec &spec, bool save);
    QWidget *m_parent;
    QString m_lastFolder;   // of the file last chosen in any file dialog, in this run or the last
    QString m_lastOpenName; // the name last chosen in the open dialog
};

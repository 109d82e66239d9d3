#pragma once

#include "common/UserPrompts.h"

class QWidget;

// The real dialogs, parented to the given window.
class WidgetPrompts : public UserPrompts {
public:
    explicit WidgetPrompts(QWidget *parent) : m_parent(parent) {}
    // The window the dialogs belong to (set once it exists).
    void setParent(QWidget *parent) { m_parent = parent; }
    void message(const QString &text) override;
    void error(const QString &text) override;
    bool question(const QString &text) override;
    std::optional<QString> saveFile(const FileDialogSpec &spec) override;
    std::optional<QString> openFile(const FileDialogSpec &spec) override;

private:
    std::optional<QString> runFileDialog(const FileDialogSpec &spec, bool save);
    QWidget *m_parent;
    QString m_lastOpenName;
};

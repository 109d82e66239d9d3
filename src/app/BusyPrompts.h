#pragma once

#include "common/UserPrompts.h"

#include <functional>

// Synchronisation's dialogs: once the user has chosen the file the hourglass shows while the
// action works, and goes for every box it shows after that.
class BusyOnceChosen : public UserPrompts {
public:
    BusyOnceChosen(UserPrompts &prompts, std::function<void(bool)> busy);

    void message(const QString &text) override;
    void error(const QString &text) override;
    bool question(const QString &text) override;
    bool questionDefaultNo(const QString &text) override;
    Answer questionOrCancel(const QString &text) override;
    std::optional<QString> saveFile(const FileDialogSpec &spec) override;
    std::optional<QString> openFile(const FileDialogSpec &spec) override;

private:
    UserPrompts &m_prompts;
    std::function<void(bool)> m_busy;
    bool m_chosen = false;
};

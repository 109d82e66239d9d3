#pragma once

#include <QString>
#include <exception>

// An error that abandons the rest of a user action; the window shows its text in an error box,
// the command-line tool prints it. The text names what failed and, where it helps, what to do.
class ActionError : public std::exception {
public:
    explicit ActionError(QString message) : m_message(std::move(message)) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return "ActionError"; }

private:
    QString m_message;
};

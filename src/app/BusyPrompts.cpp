/*
 * Passes prompts on to another UserPrompts and switches a busy indicator through a callback around
 * them. The indicator goes off before a message or question appears, and comes back after a
 * question only if the answer was Yes and saveFile had already returned a path.
 */
#include "app/BusyPrompts.h"

#include <utility>

BusyOnceChosen::BusyOnceChosen(UserPrompts &prompts, std::function<void(bool)> busy)
    : m_prompts(prompts), m_busy(std::move(busy))
{
}

void BusyOnceChosen::message(const QString &text)
{
    m_busy(false);
    m_prompts.message(text);
}

void BusyOnceChosen::error(const QString &text)
{
    m_busy(false);
    m_prompts.error(text);
}

bool BusyOnceChosen::question(const QString &text)
{
    m_busy(false);
    const bool yes = m_prompts.question(text);
    m_busy(yes && m_chosen);
    return yes;
}

bool BusyOnceChosen::questionDefaultNo(const QString &text)
{
    m_busy(false);
    const bool yes = m_prompts.questionDefaultNo(text);
    m_busy(yes && m_chosen);
    return yes;
}

UserPrompts::Answer BusyOnceChosen::questionOrCancel(const QString &text)
{
    m_busy(false);
    const Answer answer = m_prompts.questionOrCancel(text);
    // No and Cancel both leave the indicator off.
    m_busy(answer == Answer::Yes && m_chosen);
    return answer;
}

std::optional<QString> BusyOnceChosen::saveFile(const FileDialogSpec &spec)
{
    std::optional<QString> path = m_prompts.saveFile(spec);
    // A cancelled dialog also clears the choice made by an earlier one.
    m_chosen = path.has_value();
    m_busy(m_chosen);
    return path;
}

std::optional<QString> BusyOnceChosen::openFile(const FileDialogSpec &spec)
{
    return m_prompts.openFile(spec);
}

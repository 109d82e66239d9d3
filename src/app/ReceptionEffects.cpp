/*
 * Turns the events of a reception into calls on ReceptionEffects, keeping only how the reception
 * ended, because the cursor's return depends on it.
 */
#include "app/ReceptionEffects.h"

void WindowReceptionView::started()
{
    // Clears the result of the reception before: a Success left over would make portReleased()
    // keep the busy cursor.
    m_end = ReceptionEnd::None;
    m_effects.showReceiving();
}

void WindowReceptionView::progress(int percent, int framesReceived, int framesExpected)
{
    m_effects.showProgress(percent, framesReceived, framesExpected);
}

void WindowReceptionView::status(const QString &text)
{
    m_effects.showStatus(text);
}

void WindowReceptionView::ended(ReceptionEnd end)
{
    m_end = end;
    m_effects.showIdleButtons();
}

void WindowReceptionView::portReleased()
{
    m_effects.enableSelectors();
    if (m_end != ReceptionEnd::Success)
        m_effects.restoreCursor();
}

void WindowReceptionView::message(const QString &text)
{
    m_effects.showMessage(text);
}

void WindowReceptionView::logReceived(const QByteArray &rawLog, int receivedRecords)
{
    m_effects.restoreCursor();
    m_effects.decodeLog(rawLog, receivedRecords);
}

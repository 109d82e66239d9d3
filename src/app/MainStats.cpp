// "Сервис / Статистика ...": the statistics window over the table in view.

#include "app/Main.h"

#include "app/StatsWindow.h"

#include <QTabWidget>

void TMainForm::StatisticsClick()
{
    guarded([this] {
        const bool forReport = PageControl1->currentWidget() == TabSheet3;
        setBusyCursor(true);
        if (m_statsWindow)
            m_statsWindow->close();
        m_statsWindow =
            new StatsWindow(forReport ? m_report : m_events, forReport, m_prompts, this);
        setBusyCursor(false);
        m_statsWindow->show();
    });
}

StatsWindow *TMainForm::statsWindow() const
{
    return m_statsWindow;
}

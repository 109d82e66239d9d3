// "Сервис / Статистика ...": the statistics window over the table in view.

#include "app/Main.h"

#include "app/HelpWindow.h"
#include "app/LongWork.h"
#include "app/StatsWindow.h"

#include <QPushButton>

#include <QTabWidget>

void MainWindow::StatisticsClick()
{
    guarded([this] {
        const bool forReport = m_tabs->currentWidget() == m_reportTab;
        m_longWork->setBusyCursor(true);
        if (m_statsWindow)
            m_statsWindow->close();
        // No parent: a window of its own, which goes behind this one when this one is clicked.
        auto *window =
            new StatsWindow(forReport ? m_report : m_events, forReport, m_prompts, nullptr);
        window->setHelpHook([this, window] { showHelpTopic(HelpWindow::StatsTopic, window); });
        const QWidget *buttons = ReadButton->parentWidget();
        window->placeBeside(this, QRect(buttons->mapToGlobal(QPoint(0, 0)), buttons->size()));
        m_statsWindow = window;
        m_longWork->setBusyCursor(false);
        window->show();
    });
}

StatsWindow *MainWindow::statsWindow() const
{
    return m_statsWindow;
}

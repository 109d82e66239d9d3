#pragma once

#include "common/EventTable.h"
#include "stats/EventStats.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class EventListDialog;
class QLabel;
class QPushButton;
class QScrollArea;
class QStatusBar;
class StatsChart;
class TopBars;
class UserPrompts;

// "Сервис / Статистика ...": the statistics of one table (the event table or the report), a
// click on any bar lists its events, and the picture can be saved as PNG. A window of its own:
// without a parent it is no dialog kept above the main window, and goes behind it when that is
// clicked.
class StatsWindow : public QWidget {
    Q_OBJECT
public:
    // forReport: the table is the filter's report.
    StatsWindow(const EventTable &table, bool forReport, UserPrompts &prompts,
                QWidget *parent = nullptr);
    ~StatsWindow() override;

    const EventStats &stats() const { return m_stats; }
    QString summary() const;
    TopBars *topBars(SourceKind source, EventKind kind) const;
    // The list the last click opened, while it is open.
    EventListDialog *eventList() const;

    QString statusText() const;
    // F1 and the help of the statistics: the main window shows the page.
    void setHelpHook(const std::function<void()> &hook);

    void savePicture();
    void showEvents(const StatsQuery &query, const QString &what);
    // Beside window (the main window) where the screen has room, else over it but clear of
    // keepClear (its buttons, in screen coordinates); within the screen's free area.
    void placeBeside(const QWidget *window, const QRect &keepClear);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void showSaved();

    EventTable m_table;
    EventStats m_stats;
    UserPrompts &m_prompts;
    bool m_forReport;
    QWidget *m_picture; // what the saved picture shows: everything but the buttons
    QScrollArea *m_scroll;
    QStatusBar *m_status;
    std::function<void()> m_help;
    QLabel *m_title;
    QLabel *m_summary;
    std::vector<QLabel *> m_topHeadings; // most alarms, most faults
    StatsChart *m_chart;
    std::vector<TopBars *> m_top;
    QPushButton *m_save;
    QPushButton *m_close;
    QLabel *m_hint;
    QString m_savedPicture; // the picture the status line says was saved
    QPointer<EventListDialog> m_list;
};

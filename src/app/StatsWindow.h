#pragma once

#include "common/EventTable.h"
#include "stats/EventStats.h"

#include <QDialog>
#include <QPointer>

#include <vector>

class EventListDialog;
class QLabel;
class QPushButton;
class StatsChart;
class TopBars;
class UserPrompts;

// "Сервис / Статистика ...": the statistics of one table (the event table or the report), a
// click on any bar lists its events, and the picture can be saved as PNG.
class StatsWindow : public QDialog {
    Q_OBJECT
public:
    // forReport: the table is the filter's report.
    StatsWindow(const EventTable &table, bool forReport, UserPrompts &prompts,
                QWidget *parent = nullptr);
    ~StatsWindow() override;

    const EventStats &stats() const { return m_stats; }
    QString summary() const;
    StatsChart *chart() const { return m_chart; }
    TopBars *topBars(SourceKind source, EventKind kind) const;
    // The list the last click opened, while it is open.
    EventListDialog *eventList() const;
    QPushButton *savePictureButton() const { return m_save; }
    // What the saved picture shows: everything but the buttons.
    QWidget *picture() const { return m_picture; }

    void savePicture();
    void showEvents(const StatsQuery &query, const QString &what);

private:
    EventTable m_table;
    EventStats m_stats;
    UserPrompts &m_prompts;
    QWidget *m_picture;
    QLabel *m_summary;
    StatsChart *m_chart;
    std::vector<TopBars *> m_top;
    QPushButton *m_save;
    QPointer<EventListDialog> m_list;
};

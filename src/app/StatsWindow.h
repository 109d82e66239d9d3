#pragma once

#include "common/EventTable.h"
#include "stats/EventStats.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <optional>

class EventTableModel;
class QLabel;
class QPushButton;
class QTableView;
class UserPrompts;

// The colour each kind is drawn in, the same in every chart.
QColor KindColor(EventKind kind);

// Events per day (or week, or month, when the days do not fit) as stacked bars by kind, with a
// date axis, a legend and the counts under the pointer. Painted from lines, rectangles and
// text only, so it is sharp at any scale.
class StatsChart : public QWidget {
    Q_OBJECT
public:
    StatsChart(const EventStats &stats, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The bars as laid out at the present width.
    const Timeline &timeline() const { return m_timeline; }
    QString caption() const;
    // Where bar i stands, in this widget's coordinates.
    QRectF barRect(int bar) const;
    // The segment of a kind within bar i; empty when it has no events.
    QRectF segmentRect(int bar, EventKind kind) const;

Q_SIGNALS:
    // A click on a bar: its dates, and the kind of the segment clicked, if any.
    void barClicked(const QDate &from, const QDate &to, std::optional<EventKind> kind);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Hit {
        int bar = -1;
        std::optional<EventKind> kind;
    };
    void layOut();
    Hit hitAt(const QPointF &at) const;
    double xOf(const QDate &date) const;
    double yOf(int count) const;

    const EventStats &m_stats;
    Timeline m_timeline;
    QRectF m_plot;
    int m_yMax = 1;
    int m_yStep = 1;
    int m_legendBottom = 0;
    QList<QRect> m_legend; // each kind's place in the legend, in the order of Kinds
};

// The sources with the most events of one kind as horizontal bars, each with its count.
class TopBars : public QWidget {
    Q_OBJECT
public:
    static constexpr int Shown = 5;
    TopBars(const EventStats &stats, SourceKind source, EventKind kind, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    const std::vector<KeyCounts> &top() const { return m_top; }
    SourceKind source() const { return m_source; }
    EventKind kind() const { return m_kind; }
    QRectF barRect(int index) const;

Q_SIGNALS:
    void barClicked(SourceKind source, int key, EventKind kind);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int rowAt(const QPointF &at) const;
    int rowHeight() const;
    int labelWidth() const;

    SourceKind m_source;
    EventKind m_kind;
    std::vector<KeyCounts> m_top;
};

// The events a bar stands for, as a table like the window's.
class EventListDialog : public QDialog {
    Q_OBJECT
public:
    EventListDialog(EventTable rows, const QString &title, QWidget *parent = nullptr);
    ~EventListDialog() override;
    const EventTable &events() const { return m_events; }
    QTableView *grid() const { return m_grid; }

private:
    EventTable m_events;
    EventTableModel *m_model;
    QTableView *m_grid;
};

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
    EventListDialog *eventList() const { return m_list; }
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

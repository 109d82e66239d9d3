#pragma once

#include "stats/EventStats.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QWidget>

#include <optional>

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
    void changeEvent(QEvent *event) override;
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

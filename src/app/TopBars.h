#pragma once

#include "stats/EventStats.h"

#include <QWidget>

#include <vector>

// The sources with the most events of one kind as horizontal bars, each with its count. The
// lists under one heading share one scale, so that equal counts draw equal bars.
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
    // The lists drawn on this one's scale, this one among them.
    void shareScale(const std::vector<const TopBars *> &peers);
    // The largest count shown, 0 when none.
    int most() const;

Q_SIGNALS:
    void barClicked(SourceKind source, int key, EventKind kind);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int rowAt(const QPointF &at) const;
    int rowHeight() const;
    int labelWidth() const;
    int widestLabel() const;
    // Pixels per event: the room the narrowest list leaves its bars, over the largest count.
    double unit() const;
    double barsLeft() const;
    double room(int most) const;

    SourceKind m_source;
    EventKind m_kind;
    std::vector<KeyCounts> m_top;
    std::vector<const TopBars *> m_peers;
};

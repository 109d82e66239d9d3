/*
 * Draws the few sources with the most events of one kind as labelled bars and reports clicks on
 * them. The ranking is taken once, at construction, and does not follow later changes of the
 * statistics. Painting, tooltips and clicks all get their geometry from barRect, so what is drawn
 * and what is hit agree. Bar lengths come from unit, which looks at the counts and widths of all
 * peer lists, so resizing one list can change the scale of the others.
 */
#include "app/TopBars.h"

#include "app/StatsChart.h"
#include "app/StatsText.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

using namespace StatsText;

TopBars::TopBars(const EventStats &stats, SourceKind source, EventKind kind, QWidget *parent)
    : QWidget(parent), m_source(source), m_kind(kind),
      m_top(TopSources(stats.of(source), kind, Shown))
{
    setMouseTracking(true);
}

int TopBars::rowHeight() const
{
    return fontMetrics().height() + 6;
}

QSize TopBars::sizeHint() const
{
    const int line = fontMetrics().height();
    return {line * 15, line + 4 + Shown * rowHeight()};
}

QSize TopBars::minimumSizeHint() const
{
    // Every name whole beside a bar of a few lines of text and its count.
    const QFontMetrics fm = fontMetrics();
    const int line = fm.height();
    const int label = widestLabel() + fm.horizontalAdvance(u' ');
    const int bars =
        fm.horizontalAdvance(u'0') * 2 + fm.horizontalAdvance(QString::number(most())) + line * 3;
    // labelWidth caps names at 11/20 of the width, so the last term inverts that, rounding up: a
    // label of 100 needs (2000 + 10) / 11 = 182, and 182 * 11 / 20 gives 100 again.
    const int width = std::max({line * 9, label + bars, (label * 20 + 10) / 11});
    return {width, line + 4 + Shown * rowHeight()};
}

int TopBars::widestLabel() const
{
    int widest = 0;
    for (const KeyCounts &k : m_top)
        widest = std::max(widest, fontMetrics().horizontalAdvance(SourceLabel(m_source, k.key)));
    return widest;
}

int TopBars::labelWidth() const
{
    // A little over the text's own width: eliding measures to the fraction of a pixel.
    return std::min(widestLabel() + fontMetrics().horizontalAdvance(u' '), width() * 11 / 20);
}

// Reads just the first entry, so it depends on TopSources putting the largest count first.
int TopBars::most() const
{
    return m_top.empty() ? 0 : count(m_top.front().counts, m_kind);
}

// The peers are not owned and are read at each repaint, so they must live as long as this list is
// painted.
void TopBars::shareScale(const std::vector<const TopBars *> &peers)
{
    m_peers = peers;
    update();
}

double TopBars::barsLeft() const
{
    return labelWidth() + fontMetrics().horizontalAdvance(u'0');
}

// Takes the group's largest count, not this list's own, so that each peer reserves the same width
// for the number behind the bar.
double TopBars::room(int most) const
{
    const QFontMetrics fm = fontMetrics();
    return width() - barsLeft() - fm.horizontalAdvance(QString::number(most)) -
           fm.horizontalAdvance(u'0');
}

// With largest counts of 40 and 10 and rooms of 200 and 160 pixels, the unit is 160 / 40 = 4, so
// 10 events draw 40 pixels in either list. Zero when there is nothing to count, which also avoids
// the division by zero.
double TopBars::unit() const
{
    int largest = most();
    for (const TopBars *peer : m_peers)
        largest = std::max(largest, peer->most());
    if (largest <= 0)
        return 0;
    double narrowest = room(largest);
    for (const TopBars *peer : m_peers)
        narrowest = std::min(narrowest, peer->room(largest));
    return std::max(narrowest, 0.0) / largest;
}

QRectF TopBars::barRect(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_top.size()))
        return {};
    const QFontMetrics fm = fontMetrics();
    // At least two pixels, so that a small count beside a huge one still shows a bar.
    const double length =
        std::max(2.0, unit() * count(m_top[static_cast<size_t>(index)].counts, m_kind));
    // Below the title line, with 2 pixels free above and below the bar. At a line height of 16,
    // rows are 22 high and the bar of row 1 starts at 16 + 4 + 22 + 2 = 44.
    const double top = fm.height() + 4 + index * rowHeight() + 2;
    return QRectF(barsLeft(), top, length, rowHeight() - 4);
}

// Only the height counts, so the name and the number hit the row as well as the bar. Adding the 2
// pixels back makes rows touch, and the half-open test gives a shared edge to the lower one.
int TopBars::rowAt(const QPointF &at) const
{
    for (int i = 0; i < static_cast<int>(m_top.size()); ++i) {
        const QRectF bar = barRect(i);
        if (at.y() >= bar.top() - 2 && at.y() < bar.bottom() + 2)
            return i;
    }
    return -1;
}

void TopBars::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QFontMetrics fm = fontMetrics();
    const int line = fm.height();
    const QColor text = palette().color(QPalette::WindowText);
    p.setFont(boldFont(this));
    p.setPen(text);
    p.drawText(QRect(0, 0, width(), line), Qt::AlignLeft | Qt::AlignVCenter,
               SourceKindName(m_source));
    p.setFont(font());
    if (m_top.empty()) {
        p.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        p.drawText(QRect(0, line + 4, width(), rowHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                   tr("нет"));
        return;
    }
    const int labels = labelWidth();
    for (int i = 0; i < static_cast<int>(m_top.size()); ++i) {
        const KeyCounts &k = m_top[static_cast<size_t>(i)];
        const QRectF bar = barRect(i);
        const QRectF row(0, bar.top() - 2, width(), rowHeight());
        p.setPen(text);
        p.drawText(QRectF(0, row.top(), labels, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(SourceLabel(m_source, k.key), Qt::ElideRight, labels));
        p.fillRect(bar, KindColor(m_kind));
        p.drawText(QRectF(bar.right() + fm.horizontalAdvance(u'0') / 2.0, row.top(),
                          width() - bar.right(), row.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::number(count(k.counts, m_kind)));
    }
}

void TopBars::changeEvent(QEvent *event)
{
    // The sources' names in the new language take other widths.
    if (event->type() == QEvent::LanguageChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

bool TopBars::event(QEvent *e)
{
    if (e->type() != QEvent::ToolTip)
        return QWidget::event(e);
    auto *help = static_cast<QHelpEvent *>(e);
    const int row = rowAt(help->pos());
    if (row < 0) {
        // Takes away a tip still showing from another row.
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    const KeyCounts &k = m_top[static_cast<size_t>(row)];
    QToolTip::showText(help->globalPos(),
                       SourceLabel(m_source, k.key) + QStringLiteral(": ") +
                           events(Total(k.counts)) + u'\n' + kindLines(k.counts),
                       this);
    return true;
}

void TopBars::mouseReleaseEvent(QMouseEvent *event)
{
    const int row = rowAt(event->position());
    // Other buttons and clicks outside the rows get the default handling.
    if (event->button() != Qt::LeftButton || row < 0)
        return QWidget::mouseReleaseEvent(event);
    Q_EMIT barClicked(m_source, m_top[static_cast<size_t>(row)].key, m_kind);
}

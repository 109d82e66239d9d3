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
    const int line = fontMetrics().height();
    return {line * 11, line + 4 + Shown * rowHeight()};
}

int TopBars::labelWidth() const
{
    int widest = 0;
    for (const KeyCounts &k : m_top)
        widest = std::max(widest, fontMetrics().horizontalAdvance(SourceLabel(m_source, k.key)));
    // A little over the text's own width: eliding measures to the fraction of a pixel.
    return std::min(widest + fontMetrics().horizontalAdvance(u' '), width() * 11 / 20);
}

QRectF TopBars::barRect(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_top.size()))
        return {};
    const QFontMetrics fm = fontMetrics();
    const int most = count(m_top.front().counts, m_kind);
    const double left = labelWidth() + fm.horizontalAdvance(u'0');
    const double room =
        width() - left - fm.horizontalAdvance(QString::number(most)) - fm.horizontalAdvance(u'0');
    const double length =
        std::max(2.0, room * count(m_top[static_cast<size_t>(index)].counts, m_kind) / most);
    const double top = fm.height() + 4 + index * rowHeight() + 2;
    return QRectF(left, top, length, rowHeight() - 4);
}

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
                   QStringLiteral("нет"));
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

bool TopBars::event(QEvent *e)
{
    if (e->type() != QEvent::ToolTip)
        return QWidget::event(e);
    auto *help = static_cast<QHelpEvent *>(e);
    const int row = rowAt(help->pos());
    if (row < 0) {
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
    if (event->button() != Qt::LeftButton || row < 0)
        return QWidget::mouseReleaseEvent(event);
    Q_EMIT barClicked(m_source, m_top[static_cast<size_t>(row)].key, m_kind);
}

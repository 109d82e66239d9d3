/*
 * Draws event counts over time as stacked bars and answers the pointer over them. layOut() does
 * the measuring: it places the legend, picks the bars that fit the width and sets the plot area
 * and count scale, and it runs again on a resize or a language change. xOf() and yOf() map dates
 * and counts to pixels; barRect() and segmentRect() build on them, and both painting and hitAt()
 * use these, so tooltips and clicks agree with what is drawn. The statistics are held by reference
 * and must outlive the widget.
 */
#include "app/StatsChart.h"

#include "app/StatsText.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

using namespace StatsText;

namespace {

// A step of 1, 2 or 5 times a power of ten that gives at most maxLines grid lines up to top.
int niceStep(int top, int maxLines)
{
    // A very low plot gives zero or fewer lines, which no step could satisfy; one line is then
    // assumed. For top 37 and 5 lines, steps 1, 2 and 5 reach only 5, 10 and 25, so the result is
    // 10.
    maxLines = std::max(maxLines, 1);
    for (int power = 1;; power *= 10) {
        for (int m : {1, 2, 5}) {
            if (top <= m * power * maxLines || power > 100000000)
                return m * power;
        }
    }
}

} // namespace

QColor KindColor(EventKind kind)
{
    switch (kind) {
    case EventKind::Alarm:
        return QColor(0xd6, 0x27, 0x28);
    case EventKind::Fire:
        return QColor(0x8c, 0x1d, 0x40);
    case EventKind::Fault:
        return QColor(0xff, 0x9f, 0x1c);
    case EventKind::Restoral:
        return QColor(0x2c, 0xa0, 0x2c);
    case EventKind::Arming:
        return QColor(0x1f, 0x77, 0xb4);
    case EventKind::Other:
        break;
    }
    return QColor(0xa0, 0xa0, 0xa0);
}

StatsChart::StatsChart(const EventStats &stats, QWidget *parent) : QWidget(parent), m_stats(stats)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Laid out at once, so that timeline() and caption() have bars to report before the first
    // resize event.
    layOut();
}

QSize StatsChart::sizeHint() const
{
    const int line = fontMetrics().height();
    return {line * 50, line * 18};
}

QSize StatsChart::minimumSizeHint() const
{
    const int line = fontMetrics().height();
    return {line * 25, line * 11};
}

QString StatsChart::caption() const
{
    if (m_timeline.bars.empty())
        return tr("Событий с датой нет");
    // Both end days count: 1 March to 31 March is 31 days, not 30.
    const int days = static_cast<int>(m_stats.first().daysTo(m_stats.last())) + 1;
    const QString period =
        CountWithNoun(days, QStringLiteral("день"), QStringLiteral("дня"), QStringLiteral("дней"));
    switch (m_timeline.span) {
    case BarSpan::Day:
        return tr("События по дням");
    case BarSpan::Week:
        return tr("События по неделям: за %1 столбец на каждый день не помещается").arg(period);
    case BarSpan::Month:
        break;
    }
    return tr("События по месяцам: за %1 столбцы по дням и неделям не помещаются").arg(period);
}

void StatsChart::changeEvent(QEvent *event)
{
    // The legend's names and the caption in the new language take other widths.
    if (event->type() == QEvent::LanguageChange) {
        layOut();
        update();
    }
    QWidget::changeEvent(event);
}

void StatsChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void StatsChart::layOut()
{
    const QFontMetrics fm = fontMetrics();
    const int line = fm.height();
    // The legend under the caption, wrapped where the width ends.
    m_legend.clear();
    int x = 0;
    int y = line + line / 2;
    for (EventKind k : Kinds) {
        const int w = line + fm.horizontalAdvance(KindName(k)) + line;
        // A name that does not fit starts a new row. The test for x > 0 keeps a name wider than
        // the whole widget from leaving an empty row before it.
        if (x > 0 && x + w > width()) {
            x = 0;
            y += line + 2;
        }
        m_legend.append(QRect(x, y, w, line));
        x += w;
    }
    m_legendBottom = y + line;

    // Bars a few pixels wide at least; the widest label of the y axis sets the plot's left edge.
    const double roughWidth = std::max(width() - 8 * fm.horizontalAdvance(u'0'), 10);
    // One bar for every 4 pixels at most: with 744 pixels left for the plot, 186 bars are allowed.
    // The plot's exact width is not known yet, because it depends on the count labels, which
    // depend on the bars.
    m_timeline = MakeTimeline(m_stats.days, std::max(1, static_cast<int>(roughWidth / 4)));
    int top = 1;
    for (const Bar &b : m_timeline.bars)
        top = std::max(top, Total(b.counts));
    const double plotTop = m_legendBottom + line * 0.75;
    const double plotBottom = height() - line * 1.6;
    // Grid lines stand at least about 1.8 text heights apart, so that their labels do not run into
    // each other.
    m_yStep = niceStep(top, static_cast<int>((plotBottom - plotTop) / (line * 1.8)));
    // Room above the tallest bar, where a click takes the whole bar.
    m_yMax = (top / m_yStep + 1) * m_yStep;
    // The largest count on the axis is measured, as it has the most digits. With top 37 and step
    // 10 it is 40, and with top 40 it is 50.
    const int labelWidth = fm.horizontalAdvance(QString::number(m_yMax)) + line / 2;
    m_plot = QRectF(QPointF(labelWidth + 4, plotTop), QPointF(width() - line, plotBottom));
}

double StatsChart::xOf(const QDate &date) const
{
    if (m_timeline.bars.empty())
        return m_plot.left();
    const QDate from = m_timeline.bars.front().from;
    // The last day is counted in, so the day after it falls on the right edge. For 1 to 10 January
    // on a plot 500 wide, 3 January lies 500 * 2 / 10 = 100 pixels from the left edge.
    const double days = static_cast<double>(from.daysTo(m_timeline.bars.back().to) + 1);
    return m_plot.left() + m_plot.width() * static_cast<double>(from.daysTo(date)) / days;
}

double StatsChart::yOf(int n) const
{
    return m_plot.bottom() - m_plot.height() * n / std::max(m_yMax, 1);
}

QRectF StatsChart::barRect(int bar) const
{
    if (bar < 0 || bar >= static_cast<int>(m_timeline.bars.size()))
        return {};
    const Bar &b = m_timeline.bars[static_cast<size_t>(bar)];
    const double left = xOf(b.from);
    // A bar reaches to the start of the day after its last one, where the next bar's slot begins.
    const double right = xOf(b.to.addDays(1));
    // A gap between bars wide enough to show one; a few days' bars no wider than a thumb.
    double inset = right - left >= 4 ? std::min((right - left) * 0.15, 6.0) : 0;
    // Limits the bar to four text heights: in a slot 600 wide with text 16 high the inset grows
    // from 6 to (600 - 64) / 2 = 268, which leaves a bar 64 wide.
    inset = std::max(inset, (right - left - fontMetrics().height() * 4) / 2);
    return QRectF(QPointF(left + inset, yOf(Total(b.counts))),
                  QPointF(right - inset, m_plot.bottom()));
}

QRectF StatsChart::segmentRect(int bar, EventKind kind) const
{
    const QRectF whole = barRect(bar);
    if (whole.isNull())
        return {};
    const KindCounts &counts = m_timeline.bars[static_cast<size_t>(bar)].counts;
    // Events of the kinds stacked under this one. With 2 alarms, 1 fire and 3 faults, the fault
    // segment runs from count 3 up to 6.
    int below = 0;
    for (EventKind k : Kinds) {
        if (k == kind)
            break;
        below += count(counts, k);
    }
    if (count(counts, kind) == 0)
        return {};
    return QRectF(QPointF(whole.left(), yOf(below + count(counts, kind))),
                  QPointF(whole.right(), yOf(below)));
}

StatsChart::Hit StatsChart::hitAt(const QPointF &at) const
{
    Hit hit;
    // One pixel more at the bottom lets the pointer on the axis line still count as in the plot.
    if (!m_plot.adjusted(0, 0, 0, 1).contains(at))
        return hit;
    for (int i = 0; i < static_cast<int>(m_timeline.bars.size()); ++i) {
        const Bar &b = m_timeline.bars[static_cast<size_t>(i)];
        // The slot includes its left edge but not its right one, so a point on a shared edge
        // belongs to the later bar. The whole slot counts, with the gaps and the space above the
        // bar.
        if (at.x() < xOf(b.from) || at.x() >= xOf(b.to.addDays(1)))
            continue;
        hit.bar = i;
        for (EventKind k : Kinds) {
            const QRectF segment = segmentRect(i, k);
            // Only the height is compared, as the slot has settled the bar. On an edge shared by
            // two segments the upper one wins, because the loop goes on; above the bar the kind
            // stays empty.
            if (!segment.isNull() && at.y() >= segment.top() && at.y() <= segment.bottom())
                hit.kind = k;
        }
        break;
    }
    return hit;
}

void StatsChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetrics fm = fontMetrics();
    const int line = fm.height();
    const QColor text = palette().color(QPalette::WindowText);
    const QColor grid(0xdd, 0xdd, 0xdd);

    p.setFont(boldFont(this));
    p.setPen(text);
    p.drawText(QRect(0, 0, width(), line), Qt::AlignLeft | Qt::AlignVCenter, caption());
    p.setFont(font());

    // Legend, where layOut() placed it.
    const int box = line * 2 / 3;
    for (qsizetype i = 0; i < m_legend.size(); ++i) {
        const QRect &place = m_legend.at(i);
        const EventKind k = Kinds[i];
        p.fillRect(QRect(place.x(), place.y() + (line - box) / 2, box, box), KindColor(k));
        p.drawText(place.adjusted(box + line / 3, 0, box + line / 3, 0),
                   Qt::AlignLeft | Qt::AlignVCenter, KindName(k));
    }
    // Without bars there are no dates to scale, so only the caption and the legend are drawn.
    if (m_timeline.bars.empty())
        return;

    // Count axis and its grid.
    for (int n = 0; n <= m_yMax; n += m_yStep) {
        const double gy = yOf(n);
        p.setPen(QPen(grid, 0));
        p.drawLine(QPointF(m_plot.left(), gy), QPointF(m_plot.right(), gy));
        p.setPen(text);
        p.drawText(QRectF(0, gy - line / 2.0, m_plot.left() - line / 4.0, line),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(n));
    }

    // Bars, kinds stacked in the legend's order from the bottom.
    for (int i = 0; i < static_cast<int>(m_timeline.bars.size()); ++i) {
        for (EventKind k : Kinds) {
            const QRectF segment = segmentRect(i, k);
            if (!segment.isNull())
                p.fillRect(segment, KindColor(k));
        }
    }

    // Date axis: ticks at days, Mondays, months, quarters or years, whichever fits.
    p.setPen(QPen(text, 0));
    p.drawLine(m_plot.bottomLeft(), m_plot.bottomRight());
    const QDate from = m_timeline.bars.front().from;
    const QDate to = m_timeline.bars.back().to;
    const int labelWidth = fm.horizontalAdvance(QStringLiteral("00.00.0000")) + line;
    // As many ticks as full date labels fit side by side: a plot 600 wide and labels of 80 give 7.
    const AxisTicks ticks =
        MakeAxisTicks(from, to, std::max(1, static_cast<int>(m_plot.width() / labelWidth)));
    const double dayWidth = xOf(from.addDays(1)) - xOf(from);
    for (const QDate &d : ticks.dates) {
        const double tx = xOf(d);
        p.drawLine(QPointF(tx, m_plot.bottom()), QPointF(tx, m_plot.bottom() + line / 4.0));
        const QString label = d.toString(ticks.format);
        const double w = fm.horizontalAdvance(label);
        // A day's label stands under its bar, a longer period's from its first day on.
        double left = m_timeline.span == BarSpan::Day ? tx + dayWidth / 2 - w / 2 : tx + 2;
        // Keeps the label inside the widget. The inner max() holds the upper limit at 0 or more
        // when the label is wider than the widget, since std::clamp needs its limits in order.
        left = std::clamp(left, 0.0, std::max(0.0, width() - w));
        p.drawText(QRectF(left, m_plot.bottom() + line / 4.0, w + 1, line),
                   Qt::AlignLeft | Qt::AlignVCenter, label);
    }
}

bool StatsChart::event(QEvent *e)
{
    if (e->type() != QEvent::ToolTip)
        return QWidget::event(e);
    auto *help = static_cast<QHelpEvent *>(e);
    const Hit hit = hitAt(help->pos());
    if (hit.bar < 0) {
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    const Bar &b = m_timeline.bars[static_cast<size_t>(hit.bar)];
    QString tip = periodText(b.from, b.to) + QStringLiteral(": ") + events(Total(b.counts));
    // A slot without events still shows its dates and a zero count, but no list of kinds.
    if (Total(b.counts) > 0)
        tip += u'\n' + kindLines(b.counts);
    QToolTip::showText(help->globalPos(), tip, this);
    return true;
}

void StatsChart::mouseReleaseEvent(QMouseEvent *event)
{
    const Hit hit = hitAt(event->position());
    // Other buttons and clicks outside the bars get the default handling.
    if (event->button() != Qt::LeftButton || hit.bar < 0)
        return QWidget::mouseReleaseEvent(event);
    const Bar &b = m_timeline.bars[static_cast<size_t>(hit.bar)];
    // An empty slot sends no signal, so a receiver gets only periods that have events.
    if (Total(b.counts) > 0)
        Q_EMIT barClicked(b.from, b.to, hit.kind);
}

#include "app/StatsWindow.h"

#include "app/EventGrid.h"
#include "app/EventTableModel.h"
#include "common/UserPrompts.h"
#include "files/SaveDialog.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr EventKind Kinds[] = {EventKind::Alarm,    EventKind::Fire,   EventKind::Fault,
                               EventKind::Restoral, EventKind::Arming, EventKind::Other};
constexpr SourceKind Sources[] = {SourceKind::Object, SourceKind::Zone, SourceKind::Rpd,
                                  SourceKind::Rpu};

int count(const KindCounts &counts, EventKind kind)
{
    return counts[static_cast<size_t>(kind)];
}

QString events(int n)
{
    return CountWithNoun(n, QStringLiteral("событие"), QStringLiteral("события"),
                         QStringLiteral("событий"));
}

QString dayText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString periodText(const QDate &from, const QDate &to)
{
    return from == to ? dayText(from) : dayText(from) + QStringLiteral(" - ") + dayText(to);
}

// The kinds with events, one a line: "тревоги - 2".
QString kindLines(const KindCounts &counts)
{
    QStringList lines;
    for (EventKind k : Kinds) {
        if (count(counts, k) > 0)
            lines << KindName(k).toLower() + QStringLiteral(" - ") +
                         QString::number(count(counts, k));
    }
    return lines.join(u'\n');
}

// A step of 1, 2 or 5 times a power of ten that gives at most maxLines grid lines up to top.
int niceStep(int top, int maxLines)
{
    maxLines = std::max(maxLines, 1);
    for (int power = 1;; power *= 10) {
        for (int m : {1, 2, 5}) {
            if (top <= m * power * maxLines || power > 100000000)
                return m * power;
        }
    }
}

QFont boldFont(const QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    return f;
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

// ---- The chart of days -------------------------------------------------------------------

StatsChart::StatsChart(const EventStats &stats, QWidget *parent) : QWidget(parent), m_stats(stats)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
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
        return QStringLiteral("Событий с датой нет");
    const int days = static_cast<int>(m_stats.first().daysTo(m_stats.last())) + 1;
    const QString period =
        CountWithNoun(days, QStringLiteral("день"), QStringLiteral("дня"), QStringLiteral("дней"));
    switch (m_timeline.span) {
    case BarSpan::Day:
        return QStringLiteral("События по дням");
    case BarSpan::Week:
        return QStringLiteral("События по неделям: за %1 столбец на каждый день не помещается")
            .arg(period);
    case BarSpan::Month:
        break;
    }
    return QStringLiteral("События по месяцам: за %1 столбцы по дням и неделям не помещаются")
        .arg(period);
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
    m_timeline = MakeTimeline(m_stats.days, std::max(1, static_cast<int>(roughWidth / 4)));
    int top = 1;
    for (const Bar &b : m_timeline.bars)
        top = std::max(top, Total(b.counts));
    const double plotTop = m_legendBottom + line * 0.75;
    const double plotBottom = height() - line * 1.6;
    m_yStep = niceStep(top, static_cast<int>((plotBottom - plotTop) / (line * 1.8)));
    // Room above the tallest bar, where a click takes the whole bar.
    m_yMax = (top / m_yStep + 1) * m_yStep;
    const int labelWidth = fm.horizontalAdvance(QString::number(m_yMax)) + line / 2;
    m_plot = QRectF(QPointF(labelWidth + 4, plotTop), QPointF(width() - line, plotBottom));
}

double StatsChart::xOf(const QDate &date) const
{
    if (m_timeline.bars.empty())
        return m_plot.left();
    const QDate from = m_timeline.bars.front().from;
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
    const double right = xOf(b.to.addDays(1));
    // A gap between bars wide enough to show one; a few days' bars no wider than a thumb.
    double inset = right - left >= 4 ? std::min((right - left) * 0.15, 6.0) : 0;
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
    if (!m_plot.adjusted(0, 0, 0, 1).contains(at))
        return hit;
    for (int i = 0; i < static_cast<int>(m_timeline.bars.size()); ++i) {
        const Bar &b = m_timeline.bars[static_cast<size_t>(i)];
        if (at.x() < xOf(b.from) || at.x() >= xOf(b.to.addDays(1)))
            continue;
        hit.bar = i;
        for (EventKind k : Kinds) {
            const QRectF segment = segmentRect(i, k);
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
    if (Total(b.counts) > 0)
        tip += u'\n' + kindLines(b.counts);
    QToolTip::showText(help->globalPos(), tip, this);
    return true;
}

void StatsChart::mouseReleaseEvent(QMouseEvent *event)
{
    const Hit hit = hitAt(event->position());
    if (event->button() != Qt::LeftButton || hit.bar < 0)
        return QWidget::mouseReleaseEvent(event);
    const Bar &b = m_timeline.bars[static_cast<size_t>(hit.bar)];
    if (Total(b.counts) > 0)
        Q_EMIT barClicked(b.from, b.to, hit.kind);
}

// ---- Top sources -------------------------------------------------------------------------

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

// ---- The list of a bar's events ----------------------------------------------------------

EventListDialog::EventListDialog(EventTable rows, const QString &title, QWidget *parent)
    : QDialog(parent), m_events(std::move(rows))
{
    setObjectName(QStringLiteral("StatsEventList"));
    setWindowTitle(QStringLiteral("События"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_model = new EventTableModel(m_events, this);
    auto *heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("StatsEventListTitle"));
    heading->setWordWrap(true);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("StatsEventGrid"));
    SetUpEventGrid(*m_grid, *m_model);
    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    const int line = fontMetrics().height();
    resize(line * 60, line * 28);
}

EventListDialog::~EventListDialog() = default;

// ---- The window --------------------------------------------------------------------------

StatsWindow::StatsWindow(const EventTable &table, bool forReport, UserPrompts &prompts,
                         QWidget *parent)
    : QDialog(parent), m_table(table), m_stats(ComputeStats(m_table)), m_prompts(prompts)
{
    setObjectName(QStringLiteral("StatsWindow"));
    setWindowTitle(QStringLiteral("Статистика"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    m_picture = new QWidget(this);
    m_picture->setObjectName(QStringLiteral("StatsPicture"));
    m_picture->setAutoFillBackground(true);
    QPalette white = m_picture->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    m_picture->setPalette(white);

    auto *title = new QLabel(forReport ? QStringLiteral("Статистика отчета (результат фильтра)")
                                       : QStringLiteral("Статистика журнала событий"),
                             m_picture);
    title->setObjectName(QStringLiteral("StatsTitle"));
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    title->setFont(big);
    m_summary = new QLabel(StatsSummary(m_stats), m_picture);
    m_summary->setObjectName(QStringLiteral("StatsSummary"));
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_chart = new StatsChart(m_stats, m_picture);
    m_chart->setObjectName(QStringLiteral("StatsChart"));
    connect(m_chart, &StatsChart::barClicked, this,
            [this](const QDate &from, const QDate &to, std::optional<EventKind> kind) {
                StatsQuery query;
                query.from = from;
                query.to = to;
                query.kind = kind;
                QString what = periodText(from, to);
                if (kind)
                    what += QStringLiteral(", ") + KindName(*kind).toLower();
                showEvents(query, what);
            });

    auto *picture = new QVBoxLayout(m_picture);
    picture->setContentsMargins(12, 10, 12, 10);
    picture->addWidget(title);
    picture->addWidget(m_summary);
    picture->addSpacing(6);
    picture->addWidget(m_chart, 1);
    for (EventKind kind : {EventKind::Alarm, EventKind::Fault}) {
        auto *heading =
            new QLabel(kind == EventKind::Alarm ? QStringLiteral("Больше всего тревог")
                                                : QStringLiteral("Больше всего неисправностей"),
                       m_picture);
        heading->setFont(big);
        picture->addSpacing(6);
        picture->addWidget(heading);
        auto *row = new QHBoxLayout;
        row->setSpacing(fontMetrics().height());
        for (SourceKind source : Sources) {
            auto *bars = new TopBars(m_stats, source, kind, m_picture);
            bars->setObjectName(QStringLiteral("Top_%1_%2")
                                    .arg(static_cast<int>(source))
                                    .arg(QLatin1String(KindKey(kind))));
            connect(bars, &TopBars::barClicked, this, [this](SourceKind s, int key, EventKind k) {
                StatsQuery query;
                query.sourceKind = s;
                query.sourceKey = key;
                query.kind = k;
                showEvents(query,
                           SourceLabel(s, key) + QStringLiteral(", ") + KindName(k).toLower());
            });
            m_top.push_back(bars);
            row->addWidget(bars, 1);
        }
        picture->addLayout(row);
    }

    m_save = new QPushButton(QStringLiteral("Сохранить рисунок ..."), this);
    m_save->setObjectName(QStringLiteral("SavePicture"));
    m_save->setAutoDefault(false);
    connect(m_save, &QPushButton::clicked, this, &StatsWindow::savePicture);
    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("CloseStats"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto *hint = new QLabel(QStringLiteral("Щелчок по столбцу показывает его события."), this);
    hint->setObjectName(QStringLiteral("StatsHint"));
    hint->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 10);
    buttons->addWidget(hint);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_picture, 1);
    layout->addLayout(buttons);

    const int line = fontMetrics().height();
    QSize size(line * 64, line * 52);
    if (const QScreen *s = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(s->availableGeometry().size() * 9 / 10);
    resize(size.expandedTo(minimumSizeHint()));
}

StatsWindow::~StatsWindow() = default;

QString StatsWindow::summary() const
{
    return m_summary->text();
}

TopBars *StatsWindow::topBars(SourceKind source, EventKind kind) const
{
    for (TopBars *bars : m_top) {
        if (bars->source() == source && bars->kind() == kind)
            return bars;
    }
    return nullptr;
}

void StatsWindow::showEvents(const StatsQuery &query, const QString &what)
{
    const std::vector<int> rows = MatchingRows(m_table, query);
    EventTable list = m_table.selectedRows(rows);
    list.setNumbering(QString());
    if (m_list)
        m_list->close();
    m_list = new EventListDialog(
        std::move(list), what + QStringLiteral(": ") + events(static_cast<int>(rows.size())), this);
    m_list->show();
}

void StatsWindow::savePicture()
{
    const std::optional<QString> path =
        ChooseFileToSave(m_prompts, {QStringLiteral("Сохранить рисунок статистики"),
                                     QStringLiteral("Рисунок PNG (*.png)|*.png"),
                                     QStringLiteral("png"), QStringLiteral("statistika.png")});
    if (!path)
        return;
    // At the screen's pixel ratio: as sharp as the window shows it.
    const QPixmap picture = m_picture->grab();
    if (!picture.save(*path, "PNG"))
        m_prompts.error(QStringLiteral("Рисунок не сохранен: файл «%1» не удалось записать. "
                                       "Проверьте, что папка существует и доступна для записи, "
                                       "и повторите.")
                            .arg(QDir::toNativeSeparators(*path)));
}

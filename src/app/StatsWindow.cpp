/*
 * Builds the window that draws the statistics of one event table and answers clicks on its bars.
 * The constructor copies the table and computes the counts from that copy once; the chart and the
 * bar lists are built from those counts. A click becomes a StatsQuery, which showEvents runs
 * against the copied table to fill a list dialog. Labels and buttons are created without text and
 * get it from retranslate, which has to run after they exist and before the constructor measures
 * the window.
 */
#include "app/StatsWindow.h"

#include "app/EventListDialog.h"
#include "app/ProgramIcon.h"
#include "app/StatsChart.h"
#include "app/StatsText.h"
#include "app/TopBars.h"
#include "common/UserPrompts.h"
#include "files/SaveDialog.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

using namespace StatsText;

// m_table is declared before m_stats in the class, so the copy is complete when ComputeStats reads
// it; swapping the two members would compute from an unbuilt table.
StatsWindow::StatsWindow(const EventTable &table, bool forReport, UserPrompts &prompts,
                         QWidget *parent)
    : QWidget(parent, Qt::Window), m_table(table), m_stats(ComputeStats(m_table)),
      m_prompts(prompts), m_forReport(forReport)
{
    setObjectName(QStringLiteral("StatsWindow"));
    setWindowIcon(ProgramIcon());
    // Closing the window destroys it, so it has to be created with new, and a caller that keeps a
    // pointer needs one that notices the deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        // The hook is looked up at the key press, not here, so it may be set after construction;
        // until then F1 does nothing.
        if (m_help)
            m_help();
    });

    m_picture = new QWidget;
    m_picture->setObjectName(QStringLiteral("StatsPicture"));
    // The fixed white and black keep the saved picture independent of the desktop's colours; the
    // child labels and bars inherit this palette.
    m_picture->setAutoFillBackground(true);
    QPalette white = m_picture->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    m_picture->setPalette(white);

    m_title = new QLabel(m_picture);
    m_title->setObjectName(QStringLiteral("StatsTitle"));
    QFont big = m_title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    m_title->setFont(big);
    m_summary = new QLabel(m_picture);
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
    picture->addWidget(m_title);
    picture->addWidget(m_summary);
    picture->addSpacing(6);
    picture->addWidget(m_chart, 1);
    // retranslate addresses the headings by index, 0 for alarms and 1 for faults, so this order
    // must match it.
    for (EventKind kind : {EventKind::Alarm, EventKind::Fault}) {
        auto *heading = new QLabel(m_picture);
        heading->setObjectName(kind == EventKind::Alarm ? QStringLiteral("MostAlarms")
                                                        : QStringLiteral("MostFaults"));
        heading->setFont(big);
        m_topHeadings.push_back(heading);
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
        // Each pass appends one list per entry of Sources, so the last that many belong to this
        // heading. The iterator is taken after the inner loop because push_back may move the
        // vector's storage.
        const auto first = m_top.end() - static_cast<std::ptrdiff_t>(std::size(Sources));
        const std::vector<const TopBars *> peers(first, m_top.end());
        // Each list gets the whole group, itself included; alarms and faults keep separate scales,
        // so a flood of one does not flatten the other.
        for (auto bars = first; bars != m_top.end(); ++bars)
            (*bars)->shareScale(peers);
    }

    // A screen too small for the picture at a readable size scrolls it.
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("StatsScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The picture grows with the window but does not shrink below its minimum size; from there on
    // the scroll bars appear.
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(m_picture);

    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("SavePicture"));
    m_save->setAutoDefault(false);
    connect(m_save, &QPushButton::clicked, this, &StatsWindow::savePicture);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("CloseStats"));
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 6, 12, 6);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);

    // The hint stands in the status line until a message takes its place.
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatsStatus"));
    m_status->setContentsMargins(8, 0, 8, 0);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("StatsHint"));
    m_hint->setEnabled(false);
    m_status->addWidget(m_hint, 1);
    // The sizes below depend on the widths and heights of these texts, so they must be set first.
    retranslate();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scroll, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_status);

    const int line = fontMetrics().height();
    // The height that the button row and the status line need beyond the scroll area.
    const QSize extra(0,
                      layout->totalMinimumSize().height() - m_scroll->minimumSizeHint().height());
    // The whole picture at a readable size where the screen has room; it scrolls where not.
    QSize readable = m_picture->minimumSizeHint();
    // The word-wrapped summary takes more lines when narrow, so the height is asked for at this
    // very width. Without a height-for-width layout the call gives -1 and the maximum ignores it.
    readable.setHeight(std::max(readable.height(), m_picture->heightForWidth(readable.width())));
    readable += extra;
    QSize size = QSize(line * 64, line * 52).expandedTo(readable);
    QSize least = readable;
    // With 1366x728 free, room is 1350x680. A wish of 1024x832 is cut to nine tenths of the
    // screen, 1024x655, raised to a readable 700x900, giving 1024x900, and cut to room: 1024x680.
    // The minimum becomes 675x680, half of room's width.
    if (const QScreen *s = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QSize room = s->availableGeometry().size() - QSize(16, 48);
        size = size.boundedTo(s->availableGeometry().size() * 9 / 10).expandedTo(readable);
        size = size.boundedTo(room);
        // Narrow enough on a small screen to stand beside the main window's buttons.
        least = least.boundedTo(QSize(room.width() / 2, room.height()));
    }
    // The layout's own minimum wins over the screen limits, and the minimum is set before resize
    // so that the starting size cannot fall below it. placeBeside relies on that.
    setMinimumSize(least.expandedTo(layout->totalMinimumSize()));
    resize(size.expandedTo(minimumSize()));
}

StatsWindow::~StatsWindow() = default;

void StatsWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Also runs once from the constructor, when the status line is still empty and showSaved is
// skipped.
void StatsWindow::retranslate()
{
    setWindowTitle(tr("Статистика"));
    m_title->setText(m_forReport ? tr("Статистика отчета (результат фильтра)")
                                 : tr("Статистика журнала событий"));
    m_summary->setText(StatsSummary(m_stats));
    m_topHeadings[0]->setText(tr("Больше всего тревог"));
    m_topHeadings[1]->setText(tr("Больше всего неисправностей"));
    m_save->setText(tr("Сохранить рисунок ..."));
    m_close->setText(tr("Закрыть"));
    m_hint->setText(tr("Щелчок по столбцу показывает его события."));
    // What the status line says stays, in the new language.
    if (!m_status->currentMessage().isEmpty())
        showSaved();
}

void StatsWindow::setHelpHook(const std::function<void()> &hook)
{
    m_help = hook;
}

QString StatsWindow::statusText() const
{
    return m_status->currentMessage();
}

// Tries the right side, then the left, and last a place over the window. All widths here include
// the frame, which is taken off again only for resize.
void StatsWindow::placeBeside(const QWidget *window, const QRect &keepClear)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // The window manager's frame round this window is as round the main window.
    const QSize decoration = frame.size() - window->geometry().size();
    const QSize wanted = size() + decoration;
    const int least = minimumWidth() + decoration.width();
    constexpr int Gap = 4;

    // QRect::right() is the last pixel inside. With the area ending at 1919 and the frame at 1099,
    // the room is 816; x becomes 1104 and a width of 816 ends exactly at 1919.
    const int rightRoom = area.right() - frame.right() - Gap;
    const int leftRoom = frame.left() - area.left() - Gap;
    int width = wanted.width();
    int x;
    // The right side is taken if the full width fits there, or if it is no narrower than the left;
    // otherwise the wider left side is used, shrunk to its room if need be.
    if (rightRoom >= least && (rightRoom >= width || rightRoom >= leftRoom)) {
        width = std::min(width, rightRoom);
        x = frame.right() + 1 + Gap;
    } else if (leftRoom >= least) {
        width = std::min(width, leftRoom);
        x = frame.left() - Gap - width;
    } else {
        // Over the main window's tables, left of its buttons.
        const int room = keepClear.left() - Gap - area.left();
        // The clamp needs least <= width, which holds because the window is never narrower than
        // its minimum. If the room is below the minimum, the minimum width is used and x starts at
        // the area's left edge.
        width = std::clamp(room, least, width);
        x = std::max(area.left(), keepClear.left() - Gap - width);
    }
    const int height = std::min(wanted.height(), area.height());
    // Tops are aligned, then the window is moved up as far as its bottom needs. The height was cut
    // to the area first, so the upper bound cannot drop below the lower one.
    const int y = std::clamp(frame.top(), area.top(), area.bottom() + 1 - height);
    // resize takes the size without the frame, while move places the frame's corner.
    resize(QSize(width, height) - decoration);
    move(x, y);
}

QString StatsWindow::summary() const
{
    return m_summary->text();
}

EventListDialog *StatsWindow::eventList() const
{
    return m_list;
}

// Null if no list was built for this pair.
TopBars *StatsWindow::topBars(SourceKind source, EventKind kind) const
{
    for (TopBars *bars : m_top) {
        if (bars->source() == source && bars->kind() == kind)
            return bars;
    }
    return nullptr;
}

// Runs the query on the window's own table copy, so the list matches the bars even if the caller's
// table has changed since.
void StatsWindow::showEvents(const StatsQuery &query, const QString &what)
{
    const std::vector<int> rows = MatchingRows(m_table, query);
    EventTable list = m_table.selectedRows(rows);
    list.setNumbering(QString());
    // One list at a time: the earlier one is closed first. m_list is a QPointer and turns null
    // when its dialog is destroyed, so this test does not reach a deleted object.
    if (m_list)
        m_list->close();
    m_list = new EventListDialog(
        std::move(list), what + QStringLiteral(": ") + events(static_cast<int>(rows.size())), this);
    m_list->show();
}

void StatsWindow::savePicture()
{
    const std::optional<QString> path = ChooseFileToSave(
        m_prompts, {tr("Сохранить рисунок статистики"), tr("Рисунок PNG (*.png)|*.png"),
                    QStringLiteral("png"), QStringLiteral("statistika.png")});
    // A cancelled dialog leaves the status line as it was.
    if (!path)
        return;
    // At the screen's pixel ratio: as sharp as the window shows it.
    const QPixmap picture = m_picture->grab();
    // The format is given outright, so the file is a PNG whatever suffix the user typed.
    if (picture.save(*path, "PNG")) {
        m_savedPicture = QDir::toNativeSeparators(*path);
        showSaved();
        return;
    }
    // Dropping the earlier success message brings the hint back and keeps a language change from
    // announcing the old file again.
    m_savedPicture.clear();
    m_status->clearMessage();
    m_prompts.error(tr("Рисунок не сохранен: файл «%1» не удалось записать. "
                       "Проверьте, что папка существует и доступна для записи, "
                       "и повторите.")
                        .arg(QDir::toNativeSeparators(*path)));
}

// Shown without a timeout, so the message stays until it is replaced or cleared; retranslate calls
// this again to rebuild it from m_savedPicture.
void StatsWindow::showSaved()
{
    m_status->showMessage(tr("Рисунок сохранен в файл «%1»").arg(m_savedPicture));
}

#include "app/StatsWindow.h"

#include "app/EventListDialog.h"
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
#include <QVBoxLayout>

using namespace StatsText;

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

EventListDialog *StatsWindow::eventList() const
{
    return m_list;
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

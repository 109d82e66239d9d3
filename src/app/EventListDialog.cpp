#include "app/EventListDialog.h"

#include "app/EventGrid.h"
#include "app/EventTableModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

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

/*
 * Shows a set of events in a read-only grid inside a dialog that holds the rows itself. The rows
 * move into m_events before the constructor's body builds the model on them, and SetUpEventGrid
 * then joins model and view. The dialog's own captions are renewed through changeEvent, while the
 * grid looks after its own texts.
 */
#include "app/EventListDialog.h"

#include "app/EventGrid.h"
#include "app/EventTableModel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

EventListDialog::EventListDialog(EventTable rows, const QString &title, QWidget *parent)
    : QDialog(parent), m_events(std::move(rows))
{
    setObjectName(QStringLiteral("StatsEventList"));
    // Closing deletes the dialog, so it has to be created with new, and pointers to it are invalid
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    m_model = new EventTableModel(m_events, this);
    auto *heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("StatsEventListTitle"));
    heading->setWordWrap(true);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("StatsEventGrid"));
    SetUpEventGrid(*m_grid, *m_model);
    m_close = new QPushButton(this);
    // Otherwise Enter pressed in the grid could trigger the button and close the dialog.
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    const int line = fontMetrics().height();
    // The starting size follows the font: a line height of 16 gives 960 by 448 pixels.
    resize(line * 60, line * 28);
    retranslate();
}

void EventListDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void EventListDialog::retranslate()
{
    setWindowTitle(tr("События"));
    m_close->setText(tr("Закрыть"));
}

EventListDialog::~EventListDialog() = default;

/*
 * Finds the typed text in the grid's cells and walks the current cell through the matches. Each
 * change of text or table goes through startSearch, which stops the worker under way, takes a new
 * generation number and searches a snapshot on a new thread. The worker posts its cells back to
 * the bar's thread, where searchDone takes them only if the generation is still the latest. The
 * step functions and showMarks use binary search on m_cells, so it must stay sorted; it is null
 * while no result is known and empty when nothing matched.
 */
#include "app/FindBar.h"

#include "app/EventTableModel.h"
#include "common/EventTable.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>
#include <QThread>
#include <QToolButton>

#include <algorithm>

namespace {

QToolButton *makeToolButton(QWidget *parent, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    return button;
}

} // namespace

FindBar::FindBar(QTableView &grid, EventTableModel &model, const EventTable &table, QWidget *parent)
    : QWidget(parent), m_grid(grid), m_model(model), m_table(table)
{
    setObjectName(QStringLiteral("FindBar"));
    m_caption = new QLabel(this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("FindText"));
    m_edit->setClearButtonEnabled(true);
    m_caption->setBuddy(m_edit);
    m_previous = makeToolButton(this, "FindPrevious");
    m_next = makeToolButton(this, "FindNext");
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("FindCount"));
    m_close = makeToolButton(this, "FindClose");
    auto *closer = m_close;

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->addWidget(m_caption);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_previous);
    layout->addWidget(m_next);
    layout->addSpacing(8);
    layout->addWidget(m_count, 1);
    layout->addWidget(closer);
    // Must come after all the labels and buttons are made: it sets their texts and ends in
    // showMarks, which uses them too.
    retranslate();

    connect(m_edit, &QLineEdit::textChanged, this, &FindBar::startSearch);
    m_edit->installEventFilter(this);
    connect(m_previous, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(m_next, &QToolButton::clicked, this, &FindBar::findNext);
    connect(closer, &QToolButton::clicked, this, &FindBar::closeBar);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &FindBar::tableChanged);
    // What is found is what is shown: another language shows other texts.
    connect(&m_model, &EventTableModel::shownTextsChanged, this, &FindBar::tableChanged);
    // The grid must already have its model here. QTableView::setModel gives the view a new
    // selection model, so a later call would leave this connection on the old one and the count
    // would stop following the current cell.
    connect(m_grid.selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FindBar::showMarks);

    // F3 and Shift+F3 wherever the focus is on the grid's page.
    QWidget *page = parent ? parent : &m_grid;
    // Owned by the page and not by the bar, since a shortcut of a hidden widget does not fire;
    // this way F3 also opens the closed bar.
    auto *next = new QShortcut(QKeySequence(Qt::Key_F3), page);
    next->setContext(Qt::WidgetWithChildrenShortcut);
    connect(next, &QShortcut::activated, this, &FindBar::findNext);
    auto *previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), page);
    previous->setContext(Qt::WidgetWithChildrenShortcut);
    connect(previous, &QShortcut::activated, this, &FindBar::findPrevious);

    // Esc closes the bar wherever the focus is in the window while the bar is shown.
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, &FindBar::closeBar);

    // An explicit hide keeps the bar from appearing together with its parent.
    hide();
}

FindBar::~FindBar()
{
    // The thread must have ended before its QThread is destroyed, and its function uses this bar
    // as the target of the posted call.
    stopWorker();
}

void FindBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void FindBar::retranslate()
{
    m_caption->setText(tr("Найти:"));
    m_edit->setPlaceholderText(tr("текст в ячейках таблицы"));
    m_previous->setText(tr("Предыдущее"));
    m_previous->setToolTip(tr("предыдущее совпадение (Shift+F3)"));
    m_next->setText(tr("Следующее"));
    m_next->setToolTip(tr("следующее совпадение (F3)"));
    m_close->setText(tr("Закрыть"));
    m_close->setToolTip(tr("закрыть поиск (Esc)"));
    // The count's longest usual text keeps the bar from jumping as it changes.
    m_count->setMinimumWidth(m_count->fontMetrics().horizontalAdvance(ofText(1000000, 6000000)));
    showMarks();
}

QString FindBar::ofText(qsizetype at, qsizetype total)
{
    return tr("%1 из %2").arg(at).arg(total);
}

void FindBar::open()
{
    // Read before show(), which changes it. A bar already open keeps its matches and only gets the
    // focus back.
    const bool wasHidden = isHidden();
    show();
    m_edit->setFocus(Qt::ShortcutFocusReason);
    m_edit->selectAll();
    if (wasHidden)
        startSearch();
}

void FindBar::closeBar()
{
    stopWorker();
    // The worker may have posted its result before it was cancelled; the new number makes
    // searchDone drop that call, so no marks come back after closing.
    ++m_generation;
    m_searching = false;
    m_cells.reset();
    m_snapshot.reset();
    m_model.setFindMarks(nullptr, 0);
    hide();
    m_grid.setFocus(Qt::OtherFocusReason);
}

void FindBar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        closeBar();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the text goes to the next match, Shift+Enter to the previous one.
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FindBar::stopWorker()
{
    // The flag is set before the wait so that the search can end early; the wait itself blocks the
    // calling thread until the worker's function returns.
    if (m_cancel)
        m_cancel->store(true);
    if (m_worker) {
        m_worker->wait();
        m_worker.reset();
    }
}

void FindBar::tableChanged()
{
    m_snapshot.reset();
    // Open on a tab not in view counts too: its marks must match the table it comes back to.
    if (!isHidden())
        startSearch();
    else
        m_model.setFindMarks(nullptr, 0);
}

void FindBar::startSearch()
{
    stopWorker();
    const quint64 generation = ++m_generation;
    m_cells.reset();
    m_model.setFindMarks(nullptr, 0);
    auto search = std::make_shared<const CellSearch>(m_edit->text());
    // A text that cannot match is answered at once, without a thread: m_cells becomes empty rather
    // than null, and searchFinished is still emitted for those waiting on it.
    if (!search->canMatch()) {
        m_searching = false;
        m_cells = std::make_shared<const std::vector<CellSearch::Cell>>();
        showMarks();
        Q_EMIT searchFinished();
        return;
    }
    // The grid keeps reading the table while the worker searches; the snapshot shares its text
    // and stays as it is when the table changes.
    if (!m_snapshot)
        m_snapshot = std::make_shared<const EventTable>(m_table);
    m_searching = true;
    showMarks();
    // Each search has a flag of its own, so starting a new one never takes back the cancelling of
    // an old one.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    m_cancel = cancel;
    std::shared_ptr<const EventTable> snapshot = m_snapshot;
    m_worker.reset(QThread::create([this, generation, search, snapshot, cancel] {
        auto cells =
            std::make_shared<std::vector<CellSearch::Cell>>(search->run(*snapshot, cancel.get()));
        // Cancelling can still come just after this check, which is why searchDone compares
        // generations as well.
        if (cancel->load())
            return;
        QMetaObject::invokeMethod(
            this, [this, generation, cells] { searchDone(generation, cells); },
            Qt::QueuedConnection);
    }));
    m_worker->start();
}

void FindBar::searchDone(quint64 generation, std::shared_ptr<std::vector<CellSearch::Cell>> cells)
{
    if (generation != m_generation)
        return; // a newer text or table took over
    // Done only after the generation check: with an outdated result m_worker would be the newer
    // search, and waiting for it would block the window.
    if (m_worker) {
        m_worker->wait();
        m_worker.reset();
    }
    // Both fields are set before moveTo, because a changed current cell calls showMarks through
    // currentChanged.
    m_searching = false;
    m_cells = std::move(cells);
    // As the text grows, the current cell stays while it still matches, else goes on to the
    // next one that does.
    if (!m_cells->empty()) {
        const CellSearch::Cell here = currentCell();
        // With matches 10, 20 and 30 in cell order, a current cell of 20 stays, 25 goes on to 30,
        // and 35 wraps round to 10.
        auto at = std::lower_bound(m_cells->begin(), m_cells->end(), here);
        moveTo(at == m_cells->end() ? m_cells->front() : *at);
    }
    // Needed even after moveTo, which signals nothing when the current cell stays the same.
    showMarks();
    Q_EMIT searchFinished();
}

CellSearch::Cell FindBar::currentCell() const
{
    const QModelIndex current = m_grid.currentIndex();
    if (!current.isValid())
        return 0;
    // Table row 0 is the header, so model row 4 is table row 5; moveTo takes the 1 off again.
    return CellSearch::cell(current.row() + 1, current.column());
}

void FindBar::moveTo(CellSearch::Cell target)
{
    const QModelIndex index =
        m_model.index(CellSearch::row(target) - 1, CellSearch::column(target));
    if (!index.isValid())
        return;
    // The whole row is selected, while the current index stands on the matching cell itself.
    m_grid.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    m_grid.scrollTo(index, QAbstractItemView::EnsureVisible);
}

void FindBar::findNext()
{
    if (isHidden()) {
        // No step is taken here: open starts a search, and searchDone moves to a match by itself.
        open();
        return;
    }
    if (!m_cells || m_cells->empty())
        return;
    // Strictly after the current cell: with matches 10, 20 and 30, 20 goes to 30, and 30 wraps to
    // 10.
    auto after = std::upper_bound(m_cells->begin(), m_cells->end(), currentCell());
    moveTo(after == m_cells->end() ? m_cells->front() : *after);
}

void FindBar::findPrevious()
{
    if (isHidden()) {
        open();
        return;
    }
    if (!m_cells || m_cells->empty())
        return;
    // The first match not before the current cell, then one back: with matches 10, 20 and 30, both
    // 30 and 25 go to 20, and 10 wraps to 30.
    auto at = std::lower_bound(m_cells->begin(), m_cells->end(), currentCell());
    moveTo(at == m_cells->begin() ? m_cells->back() : *std::prev(at));
}

QString FindBar::countText() const
{
    return m_count->text();
}

void FindBar::showMarks()
{
    const bool any = m_cells && !m_cells->empty();
    m_previous->setEnabled(any);
    m_next->setEnabled(any);
    // The marks need no change here, as startSearch has already cleared them.
    if (m_searching) {
        m_count->setText(tr("поиск..."));
        return;
    }
    if (!m_cells || m_edit->text().isEmpty()) {
        m_count->clear();
        m_model.setFindMarks(nullptr, 0);
        return;
    }
    if (!any) {
        m_count->setText(tr("не найдено"));
        m_model.setFindMarks(m_cells, 0);
        return;
    }
    const CellSearch::Cell here = currentCell();
    // With matches 10, 20 and 30, standing on 20 gives position 1 + 1, so "2 из 3"; standing on 25
    // finds 30, which is not the current cell, so only the total is shown.
    auto at = std::lower_bound(m_cells->begin(), m_cells->end(), here);
    const qsizetype total = static_cast<qsizetype>(m_cells->size());
    if (at != m_cells->end() && *at == here)
        m_count->setText(ofText(at - m_cells->begin() + 1, total));
    else
        m_count->setText(tr("найдено: %1").arg(total));
    m_model.setFindMarks(m_cells, here);
}

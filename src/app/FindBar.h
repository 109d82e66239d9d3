#pragma once

#include "filter/CellSearch.h"

#include <QWidget>

#include <atomic>
#include <memory>
#include <vector>

class EventTable;
class EventTableModel;
class QLabel;
class QLineEdit;
class QTableView;
class QThread;
class QToolButton;

// The find bar under a grid: marks every cell holding the typed text as it is typed, moves the
// current cell to the next or previous one (F3, Shift+F3, Enter, Shift+Enter) and counts them.
// The cells are searched on a worker thread over a snapshot of the table, so a million rows
// never hold the window up; a newer text or a changed table cancels the search under way.
class FindBar : public QWidget {
    Q_OBJECT
public:
    FindBar(QTableView &grid, EventTableModel &model, const EventTable &table,
            QWidget *parent = nullptr);
    ~FindBar() override;

    // Shows the bar with the focus in its text; the text stays from the last time.
    void open();
    // Hides the bar (Esc), takes the marks away and gives the focus back to the grid.
    void closeBar();
    void findNext();
    void findPrevious();

    QString countText() const;
    // True from a change of the text or table until its cells are known.
    bool searching() const { return m_searching; }
    int matchCount() const { return m_cells ? static_cast<int>(m_cells->size()) : 0; }

Q_SIGNALS:
    // The cells of the current text are known (and marked).
    void searchFinished();

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void retranslate();
    // "3 из 120": the match at of total.
    static QString ofText(qsizetype at, qsizetype total);
    void startSearch();
    void searchDone(quint64 generation, std::shared_ptr<std::vector<CellSearch::Cell>> cells);
    void stopWorker();
    void tableChanged();
    void moveTo(CellSearch::Cell target);
    CellSearch::Cell currentCell() const;
    void showMarks();

    QTableView &m_grid;
    EventTableModel &m_model;
    const EventTable &m_table;
    QLabel *m_caption;
    QLineEdit *m_edit;
    QLabel *m_count;
    QToolButton *m_close;
    QToolButton *m_previous;
    QToolButton *m_next;
    std::shared_ptr<const EventTable> m_snapshot; // until the table changes
    std::shared_ptr<const std::vector<CellSearch::Cell>> m_cells;
    std::unique_ptr<QThread> m_worker;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    quint64 m_generation = 0;
    bool m_searching = false;
};

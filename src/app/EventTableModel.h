#pragma once

#include "filter/CellSearch.h"

#include <QAbstractTableModel>

#include <memory>
#include <vector>

class EventTable;

// Shows an EventTable in a QTableView: seven read-only columns, row 0 of the table as the
// horizontal header, rows 1.. as the model's rows, each text as ShownText gives it in the
// interface's language. The table changes through whole actions, so
// the model only resets after each of them; it never signals row by row.
class EventTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The find bar's marks on a cell: FindRole gives one of these; BackgroundRole its colour.
    enum FindMark { NoMatch = 0, Match = 1, CurrentMatch = 2 };
    static constexpr int FindRole = Qt::UserRole + 1;

    explicit EventTableModel(const EventTable &table, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Call after the table has changed: the views read everything again.
    void reload();
    // Call when the interface's language has changed: the views show the cells' texts anew.
    void retranslate();

    // The cells the find bar marks (sorted, table rows), and the one it stands on; shared with
    // the bar, never copied.
    using FindCells = std::shared_ptr<const std::vector<CellSearch::Cell>>;
    void setFindMarks(FindCells cells, CellSearch::Cell current);
    FindMark findMark(const QModelIndex &index) const;

Q_SIGNALS:
    // The cells show other texts than before (the interface's language changed); the table is
    // the same.
    void shownTextsChanged();

private:
    const EventTable &m_table;
    FindCells m_findCells;
    CellSearch::Cell m_findCurrent = 0;
};

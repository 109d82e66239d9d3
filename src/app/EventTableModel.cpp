/*
 * Presents an EventTable to Qt's views as a flat, read-only model. Row 0 of the table holds the
 * headings, so model row r is table row r + 1 throughout. Texts other than the row numbers are
 * translated as they are read, and search marks are looked up per cell, so neither changes the
 * table.
 */
#include "app/EventTableModel.h"

#include "common/EventTable.h"
#include "common/ShownText.h"

#include <QColor>

#include <algorithm>

EventTableModel::EventTableModel(const EventTable &table, QObject *parent)
    : QAbstractTableModel(parent), m_table(table)
{
}

int EventTableModel::rowCount(const QModelIndex &parent) const
{
    // The heading row is not counted: a table of 1001 rows shows 1000, and one with headings alone
    // shows none. A valid parent has no children, as the model is not a tree.
    return parent.isValid() ? 0 : m_table.rowCount() - 1;
}

int EventTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : EventTable::ColumnCount;
}

QVariant EventTableModel::data(const QModelIndex &index, int role) const
{
    // Rejects an index that is out of range or belongs to another model before the table is read.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The table keeps the Russian text that files hold; only what is shown follows the
        // interface's language.
        if (index.column() == 0)
            return m_table.cell(0, index.row() + 1);
        return ShownText(m_table.field(index.column(), index.row() + 1));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case FindRole:
        return static_cast<int>(findMark(index));
    case Qt::BackgroundRole:
        switch (findMark(index)) {
        case Match:
            return QColor(0xff, 0xee, 0x80);
        case CurrentMatch:
            return QColor(0xff, 0xa5, 0x3d);
        default:
            return {};
        }
    default:
        return {};
    }
}

QVariant EventTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= EventTable::ColumnCount)
            return {};
        return ShownText(m_table.cell(section, 0));
    }
    if (section < 0 || section >= rowCount())
        return {};
    // A row's label is the text of its numbering column.
    return m_table.cell(0, section + 1);
}

Qt::ItemFlags EventTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void EventTableModel::retranslate()
{
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    // With no rows the last index would be invalid, so the signal is skipped. Column 0 is left out
    // because its numbers are not translated.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 1), index(rowCount() - 1, columnCount() - 1),
                           {Qt::DisplayRole});
    Q_EMIT shownTextsChanged();
}

void EventTableModel::reload()
{
    // The empty reset makes the views drop their selection and read the row count and cells
    // afresh.
    beginResetModel();
    endResetModel();
}

// The cells must be sorted in ascending order, since findMark uses a binary search on them. A null
// set clears the marks.
void EventTableModel::setFindMarks(FindCells cells, CellSearch::Cell current)
{
    m_findCells = std::move(cells);
    m_findCurrent = current;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 1), index(rowCount() - 1, columnCount() - 1),
                           {FindRole, Qt::BackgroundRole});
}

EventTableModel::FindMark EventTableModel::findMark(const QModelIndex &index) const
{
    // The numbering column is never marked, even if the set contains one of its cells.
    if (!m_findCells || !index.isValid() || index.column() < 1)
        return NoMatch;
    // Search cells use table rows, so model row 4 in column 2 is looked up as row 5, column 2.
    const CellSearch::Cell c = CellSearch::cell(index.row() + 1, index.column());
    if (!std::binary_search(m_findCells->begin(), m_findCells->end(), c))
        return NoMatch;
    // The current cell gets its own mark only if it is also in the set, because the lookup above
    // comes first.
    return c == m_findCurrent ? CurrentMatch : Match;
}

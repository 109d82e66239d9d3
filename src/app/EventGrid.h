#pragma once

#include <QStyledItemDelegate>

class QTableView;
class EventTableModel;

// Draws the numbering column like the header sections beside it, so it reads as the grid's
// fixed column rather than as data.
class NumberColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

// Paints the cells the find bar marks in their colour even inside a selected row, where the
// selection would hide it.
class FindMarkDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

// Sets a QTableView up as one of the window's grids over the model: heading row and numbering
// column fixed, cells read-only, one row height, column widths taken once from the font and the
// longest texts a column holds, so that a million rows open and scroll without measuring them.
void SetUpEventGrid(QTableView &grid, EventTableModel &model);

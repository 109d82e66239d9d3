#pragma once

#include <QAbstractTableModel>

class EventTable;

// Shows an EventTable in a QTableView: seven read-only columns, row 0 of the table as the
// horizontal header, rows 1.. as the model's rows. The table changes through whole actions, so
// the model only resets after each of them; it never signals row by row.
class EventTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit EventTableModel(const EventTable &table, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Call after the table has changed: the views read everything again.
    void reload();

private:
    const EventTable &m_table;
};

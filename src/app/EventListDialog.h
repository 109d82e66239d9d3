#pragma once

#include "common/EventTable.h"

#include <QDialog>

class EventTableModel;
class QPushButton;
class QTableView;

// The events a bar stands for, as a table like the window's.
class EventListDialog : public QDialog {
    Q_OBJECT
public:
    EventListDialog(EventTable rows, const QString &title, QWidget *parent = nullptr);
    ~EventListDialog() override;
    const EventTable &events() const { return m_events; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    EventTable m_events;
    EventTableModel *m_model;
    QTableView *m_grid;
    QPushButton *m_close;
};

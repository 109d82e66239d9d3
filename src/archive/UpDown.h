#pragma once

#include <QWidget>

class QToolButton;

// A pair of arrow buttons that step a whole number within limits, without wrapping, for an edit
// field beside it: the dialog keeps the two in step.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(int minimum, int maximum, int position, QWidget *parent = nullptr);

    int position() const { return m_position; }
    // Held to the limits; emits nothing.
    void setPosition(int position);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    // One step up (+1) or down (-1), as a click on an arrow does.
    void step(int delta);

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

Q_SIGNALS:
    // The user stepped the position.
    void stepped(int position);

private:
    int m_minimum;
    int m_maximum;
    int m_position;
    QToolButton *m_up;
    QToolButton *m_down;
};

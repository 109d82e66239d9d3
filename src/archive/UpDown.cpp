/*
 * Stacks two auto-repeating arrow buttons whose clicks move one bounded integer: step() changes it
 * and announces the result, while setPosition() only stores it.
 */
#include "archive/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>

UpDown::UpDown(int minimum, int maximum, int position, QWidget *parent)
    : QWidget(parent), m_minimum(minimum), m_maximum(maximum), m_position(minimum),
      m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    setPosition(position);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton *b : {m_up, m_down}) {
        b->setArrowType(b == m_up ? Qt::UpArrow : Qt::DownArrow);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        b->setFixedWidth(18);
        b->setMinimumHeight(4); // each half of the field's height, however small
        layout->addWidget(b);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDown::setPosition(int position)
{
    // With limits 0 and 10, a request for 11 is stored as 10.
    m_position = qBound(m_minimum, position, m_maximum);
}

void UpDown::step(int delta)
{
    // A step at a limit leaves the value unchanged, and stepped is still emitted with it.
    setPosition(m_position + delta);
    Q_EMIT stepped(m_position);
}

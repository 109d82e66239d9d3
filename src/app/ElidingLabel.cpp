/*
 * Keeps the full text apart from QLabel's own text, which holds the shortened form, and cuts it
 * anew when the text or the width changes.
 */
#include "app/ElidingLabel.h"

#include <QResizeEvent>

ElidingLabel::ElidingLabel(QWidget *parent) : QLabel(parent) {}

void ElidingLabel::setFullText(const QString &text)
{
    m_fullText = text;
    setToolTip(text);
    elide();
    // The size hint is measured from the full text, which may change while the shown text does
    // not.
    updateGeometry();
}

QSize ElidingLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int width = fontMetrics().horizontalAdvance(m_fullText) + 2 * margin() + margins.left() +
                      margins.right();
    return {width, QLabel::sizeHint().height()};
}

QSize ElidingLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    const int width = fontMetrics().horizontalAdvance(tr("Прибор…")) + 2 * margin() +
                      margins.left() + margins.right();
    // A text shorter than the sample lowers the minimum to its own width.
    return {qMin(width, sizeHint().width()), QLabel::minimumSizeHint().height()};
}

void ElidingLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidingLabel::elide()
{
    const QString shown =
        fontMetrics().elidedText(m_fullText, Qt::ElideRight, contentsRect().width() - 2 * margin());
    // Skipping an unchanged text avoids a needless layout update from within a resize.
    if (shown != text())
        setText(shown);
}

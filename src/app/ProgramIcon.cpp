/*
 * Paints the program's icon with QPainter, once for each size from 16 to 256 pixels, and returns
 * the pictures in one QIcon.
 */
#include "app/ProgramIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The drawing of packaging/sobytex-lk.svg, on its 64 x 64 canvas.
QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is in units of the 64 x 64 canvas: at size 16 the scale is 0.25, so a
    // corner radius of 12 becomes 3 pixels.
    p.scale(size / 64.0, size / 64.0);

    QLinearGradient back(0, 0, 0, 64);
    back.setColorAt(0, QColor(0x2e, 0x75, 0xb6));
    back.setColorAt(1, QColor(0x1f, 0x4e, 0x79));
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

    p.setBrush(QColor(0xfd, 0xfd, 0xfd));
    p.drawRoundedRect(QRectF(13, 10, 30, 42), 3, 3);
    p.setBrush(QColor(0x9a, 0xa7, 0xb4));
    for (int i = 0; i < 6; ++i)
        p.drawRect(QRectF(18, 17 + 5.5 * i, i % 2 ? 14 : 20, 2.5));

    p.setBrush(QColor(0xfd, 0xfd, 0xfd));
    p.drawEllipse(QPointF(45, 45), 12, 12);
    p.setBrush(QColor(0xd9, 0x2d, 0x20));
    p.drawEllipse(QPointF(45, 45), 9, 9);
    p.setBrush(QColor(0xff, 0xb3, 0xa8));
    p.drawEllipse(QPointF(42, 42), 3, 3);
    return pixmap;
}

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(drawIcon(size));
    return icon;
}

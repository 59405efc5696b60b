// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "appicon.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPen>
#include <QPixmap>

// Drawn rather than read from the PNG files: reading an image loads every image format plugin,
// which slows the start noticeably.
QIcon ApplicationIcon()
{
    QIcon icon;
    // Each size is drawn on its own rather than scaled from one picture, so lines are smoothed for
    // the size shown.
    for (const int size : {16, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        // A new pixmap holds undefined pixels; this keeps the area outside the rounded corners
        // clear.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // All coordinates below are on a 64 by 64 grid. At size 16 the factor is 0.25, so the 44
        // wide table covers 11 pixels.
        painter.scale(size / 64.0, size / 64.0);
        painter.setPen(QPen(QColor(0x2a, 0x80, 0x80), 2));
        painter.setBrush(QColor(128, 255, 255));
        painter.drawRoundedRect(QRectF(3, 3, 58, 58), 6, 6);
        painter.setPen(Qt::NoPen);
        painter.fillRect(QRectF(10, 10, 44, 44), Qt::white);
        painter.fillRect(QRectF(10, 10, 44, 9), QColor(0xd4, 0xd0, 0xc8));
        painter.fillRect(QRectF(10, 10, 11, 44), QColor(0xd4, 0xd0, 0xc8));
        // Fills the column between the grid lines at 32 and 43, below the heading row.
        painter.fillRect(QRectF(32, 19, 11, 35), QColor(0xe0, 0x20, 0x20));
        painter.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
        for (const int x : {21, 32, 43})
            painter.drawLine(QLineF(x, 10, x, 54));
        for (const int y : {19, 28, 37, 46})
            painter.drawLine(QLineF(10, y, 54, y));
        // Drawn last, so that the frame covers the ends of the grid lines.
        painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(10, 10, 44, 44));
        // The painter must let go of the pixmap before the icon takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "formcolours.h"

#include "worksheet.h"

#include <QPalette>
#include <QWidget>

QColor FormColour() { return {128, 255, 255}; }

void ShowOnForm(QWidget *label, const QColor &text)
{
    // Set in every colour group, so that the text stays when the window is inactive or the desktop
    // changes its scheme while the program runs.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
}

QColor MarkTint(std::uint8_t marks)
{
    // Orange and blue stay apart for every common colour-vision deficiency; both keep dark text
    // readable. A cell holding both (all values equal) gets a third tint between them.
    if (marks == MaxMark)
        return {255, 204, 153};
    return marks == MinMark ? QColor(166, 206, 255) : QColor(214, 196, 240);
}

QColor TextOnMark() { return Qt::black; }

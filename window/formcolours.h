// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>

#include <cstdint>

class QWidget;

// The colours the form fixes, whatever the desktop's colour scheme, and the text drawn on them.
// The form paints its own light ground, so a text drawn straight on it (the labels) and the text of
// a marked cell on its tint are fixed dark too: a dark scheme's light text would vanish on them.
// Everything that has a ground of its own (the count and result boxes, the grids and their headers,
// the buttons, the tooltips, the message boxes) follows the scheme whole, text and ground together.

QColor FormColour();
// A label on the form: dark text, or the colour given (the title's red).
void ShowOnForm(QWidget *label, const QColor &text = Qt::black);
// A marked cell's tint (its CellMark bits) and its text.
QColor MarkTint(std::uint8_t marks);
QColor TextOnMark();

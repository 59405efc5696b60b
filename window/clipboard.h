// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The system clipboard as the grids use it. It is outside input from another program: it is read
// only to paste, and only a paste waits for the program that holds it.

#include "blocktext.h"
#include "cells.h"
#include "stringgrid.h"

#include <QString>

// Puts the grid's cells within the range on the clipboard, in the forms spreadsheets and editors
// paste, numbers with this locale's decimal separator. Each form is written only when a program
// asks for it; until then the clipboard holds a copy of the grid, whose texts it shares.
void CopyToClipboard(const StringGrid &grid, const CellRange &range);

// What a paste finds on the clipboard.
struct ClipboardText {
    enum class Found { Text, NoText, NoAnswer };
    // NoAnswer: the program holding the clipboard let the paste wait and gave no text.
    Found found = Found::NoText;
    QString text; // cut a little past the paste limit (enough to refuse it)
};
ClipboardText TextToPaste();

// Whether a paste may find text, answered without asking another program: this program's own
// clipboard is looked into; another program's is taken to offer text, as the paste keys take it.
bool ClipboardOffersText();

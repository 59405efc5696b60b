// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The system clipboard as the grids use it. It is outside input from another program: it is read
// only to paste.

#include "blocktext.h"

#include <QString>

// Puts the block on the clipboard in the forms spreadsheets and editors paste.
void CopyToClipboard(const Block &block);

// The clipboard's text for a paste, cut a little past the paste limit (enough to refuse it);
// empty when the clipboard holds no text.
QString TextToPaste();

// Whether a paste would find any text.
bool ClipboardOffersText();

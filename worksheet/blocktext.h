// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// A block of cell texts as it travels through the clipboard: read from pasted text, and written
// as tab-separated text, an HTML table and an RTF table, which spreadsheets paste into cells.

#include "cells.h"
#include "stringgrid.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Rows of cell texts; every row has the same number of cells.
using Block = std::vector<std::vector<std::string>>;

inline constexpr std::size_t MaxPastedTextBytes = 64 * 1024;
inline constexpr int MaxBlockSide = 10;

struct BlockReading {
    enum class Refusal { None, TextTooLong, TooLarge };
    Refusal refusal = Refusal::None;
    int rows = 0; // the text's block size, also when it is refused for its size
    int cols = 0;
    Block block; // when not refused
};

// One trailing "\n" or "\r\n" is dropped; lines split on "\n", each losing a trailing "\r"; a line
// splits on tabs, or on runs of spaces when the whole text holds no tab; fields are trimmed of
// blanks; an empty field is an empty cell and short rows are filled with empty cells. A text over
// MaxPastedTextBytes, or a block over MaxBlockSide rows or columns, is refused.
BlockReading ReadBlock(std::string_view text);

// The grid's data cells within the range; cells outside the store read as empty.
Block CopyBlock(const StringGrid &grid, const CellRange &range);

// Cells joined by tabs, rows ended by "\n"; a single cell has no line end.
std::string BlockText(const Block &block);
// <html><body><table> with one <tr> a row and one <td> a cell, texts escaped.
std::string BlockHtml(const Block &block);
// A minimal RTF table; non-ASCII as \uN? (UTF-16 units), "\", "{" and "}" escaped.
std::string BlockRtf(const Block &block);

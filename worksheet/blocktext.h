// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// A block of cell texts as it travels through the clipboard and through files: read from pasted
// or delimited text and written as delimited text (the spreadsheets' own clipboard forms are in
// clipboardformats.h). Delimited text is quoted as spreadsheets quote it: a field that
// holds the separator, a line break or a double quote is written in double quotes, its quotes
// doubled, and read back so; a line ends at LF, CR LF or a lone CR.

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
    int rows = 0; // the text's block size, also when it is refused for its size; 0 for blank text
    int cols = 0;
    Block block; // when not refused
};

// The clipboard's reader. Fields part at tabs, or at runs of blanks when no line holds a tab
// outside quotes; a field may be quoted (and then hold tabs, blanks and line breaks); unquoted
// fields are trimmed of blanks. Trailing blank lines make no rows, short rows are filled with
// empty cells. A text over MaxPastedTextBytes, or a block over MaxBlockSide rows or columns, is
// refused.
BlockReading ReadBlock(std::string_view text);

// Reads delimited text with the given field separator ('\t', ';' or ','): quoted fields, any line
// end, trailing blank lines dropped, short rows padded; every other field is kept exactly, blanks
// and all. Refusals as ReadBlock's.
BlockReading ReadDelimited(std::string_view text, char separator);

// The separator a spreadsheet would pick for a file: '\t' when a line holds a tab outside quotes,
// else ';' when one holds a semicolon outside quotes, else ','.
char ChooseSeparator(std::string_view text);

// Cells joined by the separator, every row ended by "\n"; a field that holds a tab, ";", ",", a
// line break or a quote is quoted, so that ChooseSeparator picks the separator again and
// ReadDelimited reads the text back cell for cell.
std::string DelimitedText(const Block &block, char separator);

// The grid's data cells within the range; cells outside the store read as empty.
Block CopyBlock(const StringGrid &grid, const CellRange &range);

// The clipboard's text: cells joined by tabs, quoted where ReadBlock would otherwise read them
// differently, rows ended by "\n"; a single cell has no line end.
std::string BlockText(const Block &block);

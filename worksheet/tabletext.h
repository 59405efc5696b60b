// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// A matrix kept in a file as a spreadsheet or an editor keeps a table: delimited text, read and
// written by the same code as the clipboard's text. A file is outside input: all of it is checked
// before anything in the worksheet changes. The window only picks the path and moves the bytes.

#include "blocktext.h"
#include "worksheet.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::size_t MaxTableTextBytes = 64 * 1024;

struct TableTextReading {
    // Unreadable is the window's to give: the file could not be read at all.
    enum class Refusal { None, Unreadable, TooLarge, NulByte, NotUtf8, NoCell, TooManyCells };
    Refusal refusal = Refusal::None;
    int rows = 0; // the file's table size, also when it is refused for its size
    int cols = 0;
    Block block; // when not refused
    // The separator the file was read with; 0 when no line showed one (a single column).
    char separator = 0;
};

// The text of a file as UTF-8: UTF-8 with or without a byte-order mark, or UTF-16 (little or big
// endian) after its mark, which is dropped. Nothing for a NUL character or an invalid sequence.
// The answer says which of the two refusals it was.
std::optional<std::string> FileText(std::string_view bytes, TableTextReading::Refusal *refusal = nullptr);

// Checks a whole file: at most MaxTableTextBytes (bytes may be cut one past that), text, at least
// one cell, and at most MaxMatrixSide rows and columns. The separator is chosen as a spreadsheet
// chooses it (see ChooseSeparator).
TableTextReading ReadTableText(std::string_view bytes);

// csvSeparator for a name ending in ".csv" (any case), '\t' for every other: ".tsv", ".txt" and
// names a spreadsheet would not call comma-separated.
char SeparatorForFileName(std::string_view fileName, char csvSeparator = ',');

// The separator a spreadsheet expects in a ".csv" where numbers are written with this decimal
// separator: ';' beside a decimal comma (Excel's list separator there), else ','.
char CsvSeparatorForDecimalPoint(std::string_view decimalPoint);

// The data cells within the counts: what a file of the matrix holds.
Block FileBlock(const Worksheet &sheet);

// The data cells within the counts, every text as its cell holds it, as delimited text in UTF-8
// without a byte-order mark (unless the first cell starts with one), LF line ends.
std::string TableTextBytes(const Worksheet &sheet, char separator);

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The spreadsheets' own files: Office Open XML workbooks (.xlsx) and OpenDocument spreadsheets
// (.ods), zip packages of XML read with minizip and expat. The first worksheet's cells from A1 to
// the last row and column that hold a value become the block: a number as its digits when it is
// an integer, else its shortest text; a text, a formula's cached value, a boolean as its text. A
// workbook is outside input: every part is inflated only up to a limit, whatever its headers
// claim, and XML with a DTD is refused, so no entity is ever expanded.

#include "blocktext.h"

#include <cstddef>
#include <string>
#include <string_view>

struct TableTextReading;

// Past this an entry of the package is refused, inflated or not.
inline constexpr std::size_t MaxWorkbookPartBytes = 8 * 1024 * 1024;

// Whether the bytes are a zip package or an OLE2 compound file (an old .xls, or an encrypted
// workbook): what only the workbook reader may answer.
bool LooksLikeWorkbook(std::string_view bytes);
TableTextReading ReadWorkbook(std::string_view bytes);

// A text that is a decimal integer as the program writes one is a number, every other a string,
// so that reading the file back gives the same texts; a character XML cannot hold (a control
// character but tab and line ends, U+FFFE, U+FFFF) is written as U+FFFD. An empty bottom-right cell is written as an
// empty string, so that the block keeps its size.
std::string XlsxBytes(const Block &block);
std::string OdsBytes(const Block &block);

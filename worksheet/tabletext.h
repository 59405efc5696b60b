// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// A matrix kept in a file as a spreadsheet or an editor keeps a table: delimited text, read and
// written by the same code as the clipboard's text. A file is outside input: all of it is checked
// before anything in the worksheet changes. The window only picks the path and moves the bytes.

#include "blocktext.h"
#include "tableformats.h"
#include "worksheet.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::size_t MaxTableTextBytes = 64 * 1024;

struct TableTextReading {
    // Unreadable is the window's to give: the file could not be read at all.
    enum class Refusal {
        None,
        Unreadable,
        TooLarge,
        NulByte,
        NotUtf8,
        NoCell,
        TooManyCells,
        NotWorkbook,          // a zip package that is neither workbook
        BrokenWorkbook,       // a truncated or damaged package, a missing part, XML that is not well-formed
        PasswordWorkbook,     // encrypted
        BinaryWorkbook,       // an OLE2 file: Excel's old .xls, or another program's
        WorkbookPartTooLarge, // a part that inflates past MaxWorkbookPartBytes
        WorkbookDoctype,      // XML with a document type, which could declare entities
        WorkbookTextTooLarge, // cells holding more text than MaxTableTextBytes
    };
    Refusal refusal = Refusal::None;
    int rows = 0; // the file's table size, also when it is refused for its size
    int cols = 0;
    Block block; // when not refused
    // The form the file was read in; none when its content does not tell (a single column of
    // delimited text shows no separator).
    std::optional<TableForm> form;
};

// The text of a file as UTF-8: UTF-8 with or without a byte-order mark, or UTF-16 (little or big
// endian) after its mark, which is dropped. Nothing for a NUL character or an invalid sequence.
// The answer says which of the two refusals it was.
std::optional<std::string> FileText(std::string_view bytes, TableTextReading::Refusal *refusal = nullptr);

// Checks a whole file, read by the form its content shows (see TableFormats), whatever its name.
TableTextReading ReadTableText(std::string_view bytes);

// Delimited text: at most MaxTableTextBytes (bytes may be cut one past that), text, at least one
// cell, and at most MaxMatrixSide rows and columns. The separator is chosen as a spreadsheet
// chooses it (see ChooseSeparator).
TableTextReading ReadDelimitedTable(std::string_view bytes);

// The data cells within the counts: what a file of the matrix holds.
Block FileBlock(const Worksheet &sheet);

// What a file of the matrix holds, kept without a copy of a cell: the matrix's grid, sharing its
// texts until either is written, and the counts.
struct FileCells {
    StringGrid grid{0, 0};
    int rows = 0;
    int cols = 0;
};
FileCells FileCellsOf(const Worksheet &sheet);
// Whether the worksheet's data cells within its counts are the file's, text for text.
bool HoldsFileCells(const Worksheet &sheet, const FileCells &file);

// The data cells within the counts, every text as its cell holds it, as delimited text in UTF-8
// without a byte-order mark (unless the first cell starts with one), LF line ends.
std::string TableTextBytes(const Worksheet &sheet, char separator);

// The bytes of a file of the matrix in the form.
std::string TableBytes(const Worksheet &sheet, TableForm form);

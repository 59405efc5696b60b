// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The forms a matrix file can take, in one list that everything about files reads: the file
// dialogs' filters and the suffix a bare name gets, the form a name calls for, the reader chosen
// by a file's content, the writer, the types the desktop file declares. A new form is one entry
// here, its reader and writer, and its filter's words in the texts.

#include <string>
#include <string_view>
#include <vector>

struct TableTextReading;
struct Worksheet;

enum class TableForm { CommaCsv, SemicolonCsv, TabText, Xlsx, Ods };

struct TableFormat {
    TableForm form;
    std::string_view name;     // stable and short, for logs and tests
    std::string_view mimeType; // as the desktop file declares it
    // Lower case, without the dot; a bare name gets the first.
    std::vector<std::string_view> suffixes;
    // Whether the bytes are this form's, by their content. Null for delimited text, which reads
    // whatever no other form claims.
    bool (*claims)(std::string_view bytes);
    TableTextReading (*read)(std::string_view bytes);
    std::string (*write)(const Worksheet &sheet);
};

// In the order the save dialog offers them.
const std::vector<TableFormat> &TableFormats();
const TableFormat &FormatOf(TableForm form);

// The form a name calls for by its suffix (any case): preferred when its suffixes hold it, else
// csvForm for a ".csv", else the first form that holds it; tabs for every other name, as an editor
// would read a table.
TableForm FormForFileName(std::string_view fileName, TableForm preferred, TableForm csvForm = TableForm::CommaCsv);

// The ".csv" a spreadsheet expects where numbers are written with this decimal separator: ';'
// beside a decimal comma (Excel's list separator there), else ','.
TableForm CsvFormForDecimalPoint(std::string_view decimalPoint);

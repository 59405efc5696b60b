// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The fields of the machine-readable reports, in their order: one table, from which the CSV
// header, the CSV record and the JSON record are all made, so that a field is in every form or in
// none. A field's shape says how each form writes it.

#include "fileresult.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

enum class FieldShape {
    Word,    // text: a JSON string; a CSV field that a spreadsheet must not read as a formula
    Count,   // a whole number
    Number,  // a number as the core wrote it, with a point
    Means,   // the column means: a JSON array; the CSV columns mean1 .. mean10
    Places,  // cells: a JSON array of {"column", "row"}; in CSV "R2C3 R5C3"
    BadCell, // a cell and its text: a JSON object {"column", "row", "text"}; bad_row, bad_column, bad_text in CSV
};

// A field's value in one result. A field that does not apply to it (the means of a refused file)
// is left out of the JSON record and empty in the CSV one.
struct FieldValue {
    bool present = false;
    std::string_view text;            // Word, Number; BadCell: the cell's text
    std::string storage;              // what text points into, when the result holds no such string
    long long count = 0;              // Count
    const Worksheet *sheet = nullptr; // Means, Places
    CellMark mark = NoMark;           // Places
    CellPlace cell{};                 // BadCell
};

struct ReportField {
    std::string_view key; // the JSON key, and the CSV column of a field of one column
    FieldShape shape;
    void (*read)(const FileResult &result, FieldValue &value); // sets every member the shape uses
};

extern const std::array<ReportField, 12> ReportFields;

// The CSV columns a field fills, in their order.
std::vector<std::string> CsvColumns(const ReportField &field);

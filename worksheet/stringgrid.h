// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <string>

// The cell texts of one string grid, kept apart from its row and column counts: lowering a count
// hides cells without clearing them, raising it shows their old texts again. Cells are addressed
// (column, row) from 0; row 0 and column 0 are the header cells. A cell never written is empty.
class StringGrid {
public:
    static constexpr int MaxSide = 11; // ten data rows or columns and the header

    StringGrid(int colCount, int rowCount);

    int ColCount() const { return colCount; }
    int RowCount() const { return rowCount; }
    // Counts are held within 0..MaxSide.
    void SetColCount(int count);
    void SetRowCount(int count);

    // Any cell within MaxSide x MaxSide, shown or hidden; outside it, reads are empty and writes
    // are dropped.
    const std::string &Cell(int col, int row) const;
    void SetCell(int col, int row, std::string text);

    bool operator==(const StringGrid &) const = default;

private:
    static bool Holds(int col, int row);

    int colCount;
    int rowCount;
    std::array<std::array<std::string, MaxSide>, MaxSide> cells{};
};

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <variant>

// The cell texts of one string grid, kept apart from its row and column counts: lowering a count
// hides cells without clearing them, raising it shows their old texts again. Cells are addressed
// (column, row) from 0; row 0 and column 0 are the header cells. A cell never written is empty.
// Copies are cheap, so that undo steps holding whole worksheets cost what changed: a copy shares
// all cells with its original until either writes one, and then still shares the long texts of
// the cells neither wrote. A copy compares equal to its original without a look at a cell.
class StringGrid {
public:
    static constexpr int MaxSide = 11; // ten data rows or columns and the header
    // Texts up to this long are held in place, where std::string keeps them without allocating;
    // longer ones are shared.
    static constexpr std::size_t LongestHeldInPlace = 15;

    StringGrid(int cols, int rows);
    // No moves: a moved-from grid would have to stay valid, and a copy costs no more.
    StringGrid(const StringGrid &) = default;
    StringGrid &operator=(const StringGrid &) = default;

    int ColCount() const { return colCount; }
    int RowCount() const { return rowCount; }
    // Counts are held within 0..MaxSide.
    void SetColCount(int count);
    void SetRowCount(int count);

    // Any cell within MaxSide x MaxSide, shown or hidden; outside it, reads are empty and writes
    // are dropped. A reference stays valid while this grid is neither written nor assigned to.
    const std::string &Cell(int col, int row) const;
    // Writing the text a cell already holds changes nothing, and keeps it shared.
    void SetCell(int col, int row, std::string text);

    // Grids sharing their cells compare by their counts; otherwise every cell is compared, shared
    // texts by address first.
    bool operator==(const StringGrid &other) const;

private:
    using Text = std::variant<std::string, std::shared_ptr<const std::string>>;
    using Cells = std::array<std::array<Text, MaxSide>, MaxSide>;
    static bool Holds(int col, int row);
    static const std::string &Read(const Text &text);
    static const std::shared_ptr<Cells> &EmptyCells();
    // The cells, made this grid's own first if a copy shares them.
    Cells &OwnCells();

    int colCount;
    int rowCount;
    std::shared_ptr<Cells> cells; // never null; written only while this grid alone holds it
};

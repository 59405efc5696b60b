// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

// The cell texts of one string grid, kept apart from its row and column counts: lowering a count
// hides cells without clearing them, raising it shows their old texts again. Cells are addressed
// (column, row) from 0; row 0 and column 0 are the header cells. A cell never written is empty.
// Copies are cheap: a long text is shared between the copies of a grid until one of them writes
// that cell, so that undo steps holding whole worksheets cost what changed; and a copy compares
// equal to its original without a look at a cell until either is written.
class StringGrid {
public:
    static constexpr int MaxSide = 11; // ten data rows or columns and the header
    // Texts up to this long are held in place, where std::string keeps them without allocating;
    // longer ones are shared.
    static constexpr std::size_t LongestHeldInPlace = 15;

    StringGrid(int colCount, int rowCount);
    // No moves: a moved-from grid would have to be valid too, and a copy costs little more.
    StringGrid(const StringGrid &other);
    StringGrid &operator=(const StringGrid &other);
    ~StringGrid() = default;

    int ColCount() const { return colCount; }
    int RowCount() const { return rowCount; }
    // Counts are held within 0..MaxSide.
    void SetColCount(int count);
    void SetRowCount(int count);

    // Any cell within MaxSide x MaxSide, shown or hidden; outside it, reads are empty and writes
    // are dropped. A reference stays valid until that cell of this grid is written.
    const std::string &Cell(int col, int row) const;
    // Writing the text a cell already holds changes nothing, and keeps it shared.
    void SetCell(int col, int row, std::string text);

    // Copies of one state compare equal at once; otherwise every cell is compared, shared texts
    // by address first.
    bool operator==(const StringGrid &other) const;

private:
    using Text = std::variant<std::string, std::shared_ptr<const std::string>>;
    static bool Holds(int col, int row);
    static const std::string &Read(const Text &text);
    // The stamp, given now if the grid has none.
    std::uint64_t Stamp() const;
    void Changed() { stamp.store(0, std::memory_order_relaxed); }

    int colCount;
    int rowCount;
    std::array<std::array<Text, MaxSide>, MaxSide> cells{};
    // Grids with the same stamp other than 0 hold the same state: a copy takes its original's
    // stamp, a grid compared equal takes the other's, and a change clears it. Given lazily, when
    // a copy or comparison needs one, so that writes stay plain stores.
    mutable std::atomic<std::uint64_t> stamp{0};
};

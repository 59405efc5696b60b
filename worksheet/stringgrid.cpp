// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "stringgrid.h"

#include <algorithm>

namespace {
// Keeps a worksheet's cell texts behind one shared pointer, so that copying a grid copies two
// counts and a pointer. Reads go through Holds and Read, which hide whether a text sits in place
// or behind a pointer of its own. SetCell compares first and only then asks OwnCells, which gives
// the grid its own array when another holder has it too; the write follows. The counts are clamped
// and leave the array as it is.
int HeldCount(int count) { return std::clamp(count, 0, StringGrid::MaxSide); }
} // namespace

// Grids start out sharing empty cells: a grid that is never written allocates none.
const std::shared_ptr<StringGrid::Cells> &StringGrid::EmptyCells()
{
    static const std::shared_ptr<Cells> empty = std::make_shared<Cells>();
    return empty;
}

StringGrid::StringGrid(int cols, int rows) : colCount(HeldCount(cols)), rowCount(HeldCount(rows)), cells(EmptyCells())
{}

void StringGrid::SetColCount(int count) { colCount = HeldCount(count); }

void StringGrid::SetRowCount(int count) { rowCount = HeldCount(count); }

bool StringGrid::Holds(int col, int row) { return col >= 0 && col < MaxSide && row >= 0 && row < MaxSide; }

const std::string &StringGrid::Read(const Text &text)
{
    if (const auto *shared = std::get_if<std::shared_ptr<const std::string>>(&text))
        return **shared;
    return std::get<std::string>(text);
}

StringGrid::Cells &StringGrid::OwnCells()
{
    // The static pointer in EmptyCells is itself a holder, so the common empty array is replaced
    // here and not written, even when a single grid uses it.
    if (cells == EmptyCells())
        cells = std::make_shared<Cells>(); // cheaper than a copy
    else if (cells.use_count() != 1)
        cells = std::make_shared<Cells>(*cells);
    return *cells;
}

const std::string &StringGrid::Cell(int col, int row) const
{
    static const std::string empty;
    return Holds(col, row) ? Read((*cells)[col][row]) : empty;
}

void StringGrid::SetCell(int col, int row, std::string text)
{
    if (!Holds(col, row) || Read((*cells)[col][row]) == text)
        return;
    // OwnCells may replace the array, so the cell is looked up in what it returns. The length
    // alone decides the form, 15 bytes in place and 16 shared, which operator== relies on when it
    // compares the variants' indexes.
    Text &cell = OwnCells()[col][row];
    if (auto *held = std::get_if<std::string>(&cell); held && text.size() <= LongestHeldInPlace)
        *held = std::move(text);
    else if (text.size() > LongestHeldInPlace)
        cell = std::make_shared<const std::string>(std::move(text));
    else
        cell = std::move(text);
}

bool StringGrid::operator==(const StringGrid &other) const
{
    if (colCount != other.colCount || rowCount != other.rowCount)
        return false;
    if (cells == other.cells)
        return true;
    // Hidden cells count too: two grids of 3 by 3 that differ in cell (5, 5) are unequal.
    for (int c = 0; c < MaxSide; ++c) {
        for (int r = 0; r < MaxSide; ++r) {
            const Text &mine = (*cells)[c][r];
            const Text &theirs = (*other.cells)[c][r];
            // A text is held in place exactly when it is short, so a short and a long one differ.
            if (mine.index() != theirs.index())
                return false;
            if (const auto *held = std::get_if<std::string>(&mine)) {
                if (*held != *std::get_if<std::string>(&theirs))
                    return false;
                continue;
            }
            const auto &shared = *std::get_if<std::shared_ptr<const std::string>>(&mine);
            const auto &sharedTheirs = *std::get_if<std::shared_ptr<const std::string>>(&theirs);
            if (shared != sharedTheirs && *shared != *sharedTheirs)
                return false;
        }
    }
    return true;
}

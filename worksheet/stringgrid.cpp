// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "stringgrid.h"

#include <algorithm>

namespace {
int HeldCount(int count) { return std::clamp(count, 0, StringGrid::MaxSide); }
} // namespace

StringGrid::StringGrid(int colCount, int rowCount) : colCount(HeldCount(colCount)), rowCount(HeldCount(rowCount)) {}

void StringGrid::SetColCount(int count) { colCount = HeldCount(count); }

void StringGrid::SetRowCount(int count) { rowCount = HeldCount(count); }

bool StringGrid::Holds(int col, int row) { return col >= 0 && col < MaxSide && row >= 0 && row < MaxSide; }

const std::string &StringGrid::Cell(int col, int row) const
{
    static const std::string empty;
    return Holds(col, row) ? cells[col][row] : empty;
}

void StringGrid::SetCell(int col, int row, std::string text)
{
    if (Holds(col, row))
        cells[col][row] = std::move(text);
}

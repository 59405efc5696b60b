// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// Places of data cells, always column first.

// A data cell, addressed from 1.
struct CellPlace {
    int col = 1;
    int row = 1;
    bool operator==(const CellPlace &) const = default;
};

// A rectangle of data cells, addressed from 1.
struct CellRange {
    int col = 1;
    int row = 1;
    int cols = 0;
    int rows = 0;
    CellPlace TopLeft() const { return {col, row}; }
    bool operator==(const CellRange &) const = default;
};

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

#include "require.h"
#include "tabletext.h"

#include <string>

// What reading any bytes as a matrix file gives: a refusal with no block, or a rectangular block
// of 1..10 x 1..10 cells of text. True when it was read.
inline bool RequireReadingIsMatrix(const TableTextReading &reading)
{
    if (reading.refusal != TableTextReading::Refusal::None) {
        Require(reading.block.empty(), "a refused file gives no block");
        return false;
    }
    Require(!reading.block.empty() && reading.block.size() <= MaxMatrixSide, "a block has 1..10 rows");
    for (const auto &row : reading.block) {
        Require(!row.empty() && row.size() <= MaxMatrixSide && row.size() == reading.block.front().size(),
                "every row has the same 1..10 cells");
        for (const std::string &cell : row)
            Require(FileText(cell).has_value(), "every cell is text");
    }
    return true;
}

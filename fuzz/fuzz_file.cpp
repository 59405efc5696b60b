// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// Opening any bytes as a matrix file: it must never crash; a file it accepts gives a rectangular
// block of 1..10 x 1..10 cells of valid UTF-8 with no NUL, and the matrix opened from it saves,
// with commas and with tabs, as bytes that open back to the same cells. A refused file gives no
// block and leaves the worksheet as it was.

#include "require.h"
#include "tabletext.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const TableTextReading reading = ReadTableText(bytes);
    if (reading.refusal != TableTextReading::Refusal::None) {
        Require(reading.block.empty(), "a refused file gives no block");
        return 0;
    }
    Require(!reading.block.empty() && reading.block.size() <= MaxMatrixSide, "a block has 1..10 rows");
    for (const auto &row : reading.block) {
        Require(!row.empty() && row.size() <= MaxMatrixSide && row.size() == reading.block.front().size(),
                "every row has the same 1..10 cells");
        for (const std::string &cell : row)
            Require(FileText(cell).has_value(), "every cell is text");
    }

    static const Worksheet before = [] {
        Worksheet fresh;
        ApplySizeEntries(fresh);
        ProcessMatrix(fresh, ",");
        return fresh;
    }();
    Worksheet sheet = before;
    OpenMatrixBlock(sheet, reading.block);
    Require(sheet.MatrixRows == reading.block.size() && sheet.MatrixCols == reading.block.front().size(),
            "the counts are the file's size");
    for (const char separator : {',', '\t'}) {
        const TableTextReading again = ReadTableText(TableTextBytes(sheet, separator));
        Require(again.refusal == TableTextReading::Refusal::None && again.block == reading.block,
                "a saved matrix opens back the same");
    }
    return 0;
}

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// Reading a pasted block from any bytes: it must never crash, a block it gives is at most 10 x 10,
// rectangular, with no tab or line feed in a cell, and the text copy writes for it reads back to it.
// The same text pasted into a worksheet never grows it past 10 x 10 nor writes outside the block.
// Input: one byte choosing the cell to paste at (column, row), then the pasted text.

#include "blocktext.h"
#include "checks.h"
#include "require.h"
#include "worksheet.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

FUZZ_CHECKS void CheckReading(const BlockReading &reading)
{
    if (reading.refusal != BlockReading::Refusal::None) {
        Require(reading.block.empty(), "a refused text gives no block");
        return;
    }
    Require(reading.rows >= 1 && reading.rows <= MaxBlockSide && reading.cols >= 1 && reading.cols <= MaxBlockSide,
            "a block is 1..10 x 1..10");
    Require(int(reading.block.size()) == reading.rows, "the block has its rows");
    for (const auto &row : reading.block) {
        Require(int(row.size()) == reading.cols, "every row has every column");
        for (const std::string &cell : row)
            Require(cell.find_first_of("\t\n") == std::string::npos, "no cell holds a tab or line feed");
    }
}

FUZZ_CHECKS void CheckReadBack(const Block &block, const Block &readBack)
{
    Require(readBack == block, "copied text reads back the same");
}

FUZZ_CHECKS void CheckPaste(const Worksheet &before, const Worksheet &sheet, const CommandAnswer &answer,
                            const BlockReading &reading, CellPlace at)
{
    Require(sheet.MatrixRows <= MaxMatrixSide && sheet.MatrixCols <= MaxMatrixSide, "counts stay within 10");
    if (answer.outcome != Outcome::Done) {
        Require(sheet == before, "a refused paste changes nothing");
        return;
    }
    for (int c = 1; c <= MaxMatrixSide; ++c) {
        for (int r = 1; r <= MaxMatrixSide; ++r) {
            const bool inBlock = c >= at.col && c < at.col + reading.cols && r >= at.row && r < at.row + reading.rows;
            const std::string &expected = inBlock ? reading.block[std::size_t(r - at.row)][std::size_t(c - at.col)]
                                                  : before.StringGrid1.Cell(c, r);
            Require(sheet.StringGrid1.Cell(c, r) == expected, "the block's cells and no others are written");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char *>(data) + 1, size - 1);
    const BlockReading reading = ReadBlock(text);
    CheckReading(reading);
    if (reading.refusal == BlockReading::Refusal::None) {
        CheckReadBack(reading.block, ReadBlock(BlockText(reading.block)).block);
        BlockHtml(reading.block);
        BlockRtf(reading.block);
    }

    static const Worksheet before = [] {
        Worksheet fresh;
        ApplySizeEntries(fresh);
        return fresh;
    }();
    Worksheet sheet = before;
    const CellPlace at{data[0] % 16, data[0] / 16};
    const CommandAnswer answer = PasteBlock(sheet, text, at);
    CheckPaste(before, sheet, answer, reading, at);
    return 0;
}

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// Reading a pasted block from any bytes: it must never crash, a block it gives is at most 10 x 10
// and rectangular (no rows only for blank text), and the text copy writes for it reads back to
// it. The same text pasted into a worksheet never grows it past 10 x 10 nor writes outside the
// block, and a blank one changes nothing. The bytes read as delimited text with each separator
// keep the same properties. Any cell texts, the bytes cut into cells at 0x1F and rows at 0x1E,
// come back exactly through the clipboard's text and through delimited text with each separator,
// which ChooseSeparator finds again; the spreadsheets' formats are written for them.
// Input: one byte choosing the cell to paste at (column, row), then the pasted text.

#include "blocktext.h"
#include "checks.h"
#include "clipboardformats.h"
#include "require.h"
#include "worksheet.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

FUZZ_CHECKS void RequireSound(const BlockReading &reading)
{
    if (reading.refusal != BlockReading::Refusal::None) {
        Require(reading.block.empty(), "a refused text gives no block");
        return;
    }
    Require(reading.rows <= MaxBlockSide && reading.cols <= MaxBlockSide, "a block is at most 10 x 10");
    Require((reading.rows == 0) == (reading.cols == 0), "a block of no rows has no columns");
    Require(int(reading.block.size()) == reading.rows, "the block has its rows");
    for (const auto &row : reading.block)
        Require(int(row.size()) == reading.cols, "every row has every column");
}

// The bytes as cell texts: 0x1E ends a row, 0x1F a cell; short rows are filled with empty cells.
// Nothing when that is no block of 1..10 x 1..10.
Block CellsOf(std::string_view bytes)
{
    Block block(1);
    std::size_t cols = 1;
    block.back().emplace_back();
    for (const char byte : bytes) {
        if (byte == '\x1e') {
            block.emplace_back().emplace_back();
        } else if (byte == '\x1f') {
            block.back().emplace_back();
            cols = std::max(cols, block.back().size());
        } else {
            block.back().back() += byte;
        }
    }
    if (block.size() > std::size_t(MaxBlockSide) || cols > std::size_t(MaxBlockSide))
        return {};
    for (auto &row : block)
        row.resize(cols);
    return block;
}

FUZZ_CHECKS void RequireSame(const Block &block, const Block &readBack, const char *what)
{
    Require(readBack == block, what);
}

void RequireRoundTrips(const Block &block)
{
    if (block.empty())
        return;
    RequireSame(block, ReadBlock(BlockText(block)).block, "any cells come back through the clipboard's text");
    for (const char separator : {'\t', ';', ','}) {
        const std::string text = DelimitedText(block, separator);
        RequireSame(block, ReadDelimited(text, separator).block, "any cells come back through delimited text");
        Require(block.front().size() == 1 || ChooseSeparator(text) == separator, "the separator is found again");
    }
    BlockHtml(block, ",");
    BlockRtf(block);
    BlockSylk(block, ",");
    BlockGnumericXml(block, ",");
}

FUZZ_CHECKS void RequirePasted(const Worksheet &before, const Worksheet &sheet, const CommandAnswer &answer,
                               const BlockReading &reading, CellPlace at)
{
    Require(sheet.MatrixRows <= MaxMatrixSide && sheet.MatrixCols <= MaxMatrixSide, "counts stay within 10");
    if (answer.outcome != Outcome::Done || reading.rows == 0) {
        Require(sheet == before, "a refused or blank paste changes nothing");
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
    RequireSound(reading);
    if (reading.refusal == BlockReading::Refusal::None && reading.rows > 0)
        RequireSame(reading.block, ReadBlock(BlockText(reading.block)).block, "copied text reads back the same");
    for (const char separator : {'\t', ';', ','})
        RequireSound(ReadDelimited(text, separator));
    RequireRoundTrips(CellsOf(text));

    static const Worksheet before = [] {
        Worksheet fresh;
        ApplySizeEntries(fresh);
        return fresh;
    }();
    Worksheet sheet = before;
    const CellPlace at{data[0] % 16, data[0] / 16};
    const CommandAnswer answer = PasteBlock(sheet, text, at);
    RequirePasted(before, sheet, answer, reading, at);
    return 0;
}

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// Reading any bytes as a recovery copy: it must never crash; a copy it accepts holds a matrix of
// 1..10 x 1..10 cells of text, what its file held exactly when it names one, and writes back as
// the very bytes it was read from. A refused copy gives nothing.

#include "recoverycopy.h"
#include "require.h"
#include "tabletext.h"

#include <cstdint>
#include <string_view>

namespace {

bool Rectangular(const Block &block)
{
    if (block.empty() || block.size() > MaxBlockSide)
        return false;
    for (const auto &row : block)
        if (row.empty() || row.size() > MaxBlockSide || row.size() != block.front().size())
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const RecoveryCopyReading reading = ReadRecoveryCopy(bytes);
    if (reading.refusal != RecoveryCopyReading::Refusal::None) {
        Require(reading.copy == RecoveryCopy(), "a refused copy gives nothing");
        return 0;
    }
    const RecoveryCopy &copy = reading.copy;
    Require(Rectangular(copy.cells), "the matrix has 1..10 rows of the same 1..10 cells");
    Require(copy.tiedFile.empty() == copy.fileCells.empty(), "what the file held comes with the file");
    Require(copy.fileCells.empty() || Rectangular(copy.fileCells), "what the file held is a matrix");
    for (const auto &row : copy.cells)
        for (const std::string &cell : row)
            Require(FileText(cell).has_value(), "every cell is text");
    Require(RecoveryCopyBytes(copy) == bytes, "a copy writes back as it was read");
    return 0;
}

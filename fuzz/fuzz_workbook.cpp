// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// Opening any bytes as a workbook: it must never crash, hang or allocate without bound; a workbook
// it accepts gives a rectangular block of 1..10 x 1..10 cells of valid UTF-8, which saves as .xlsx
// and as .ods bytes that open back to the same cells. A refused workbook gives no block.

#include "readingchecks.h"
#include "require.h"
#include "tabletext.h"
#include "workbook.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const TableTextReading reading = ReadWorkbook(bytes);
    if (!RequireReadingIsMatrix(reading))
        return 0;
    for (const std::string &saved : {XlsxBytes(reading.block), OdsBytes(reading.block)}) {
        const TableTextReading again = ReadTableText(saved);
        Require(again.refusal == TableTextReading::Refusal::None && again.block == reading.block,
                "a saved workbook opens back the same");
    }
    return 0;
}

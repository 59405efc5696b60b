// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// Opening any bytes as a matrix file: it must never crash; a file it accepts gives a rectangular
// block of 1..10 x 1..10 cells of valid UTF-8 with no NUL, and the matrix opened from it saves,
// in every form, as bytes that open back to the same cells. A refused file gives no
// block and leaves the worksheet as it was.

#include "readingchecks.h"
#include "require.h"
#include "tabletext.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// What a workbook keeps of the cells: XML holds no control character but tab and line ends, nor
// U+FFFE or U+FFFF; each becomes U+FFFD.
Block AsXmlHoldsIt(Block block)
{
    for (auto &row : block)
        for (std::string &cell : row) {
            std::string kept;
            for (std::size_t i = 0; i < cell.size(); ++i) {
                const unsigned char ch = static_cast<unsigned char>(cell[i]);
                if ((ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') || cell.compare(i, 3, "\xEF\xBF\xBE") == 0 ||
                    cell.compare(i, 3, "\xEF\xBF\xBF") == 0) {
                    kept += "\xEF\xBF\xBD";
                    i += ch == 0xEF ? 2 : 0;
                } else {
                    kept += cell[i];
                }
            }
            cell = kept;
        }
    return block;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const TableTextReading reading = ReadTableText(bytes);
    if (!RequireReadingIsMatrix(reading))
        return 0;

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
    for (const TableFormat &format : TableFormats()) {
        const TableTextReading again = ReadTableText(format.write(sheet));
        const bool workbook = format.form == TableForm::Xlsx || format.form == TableForm::Ods;
        Require(again.refusal == TableTextReading::Refusal::None &&
                    again.block == (workbook ? AsXmlHoldsIt(reading.block) : reading.block),
                "a saved matrix opens back the same");
    }
    return 0;
}

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "tabletext.h"

#include "integertext.h"
#include "textdecoding.h"
#include "workbook.h"

#include <algorithm>
#include <cstdint>

namespace {

using Refusal = TableTextReading::Refusal;

} // namespace

std::optional<std::string> FileText(std::string_view bytes, TableTextReading::Refusal *refusal)
{
    // A mark makes it UTF-16; without one it is UTF-8, as spreadsheets save it.
    DecodedText decoded = DecodeText(bytes, TextEncoding::Utf8);
    if (refusal)
        *refusal = decoded.refusal == DecodedText::Refusal::None           ? Refusal::None
                   : decoded.refusal == DecodedText::Refusal::NulCharacter ? Refusal::NulByte
                                                                           : Refusal::NotUtf8;
    if (decoded.refusal != DecodedText::Refusal::None)
        return std::nullopt;
    return std::move(decoded.text);
}

TableTextReading ReadTableText(std::string_view bytes)
{
    for (const TableFormat &format : TableFormats())
        if (format.claims && format.claims(bytes))
            return format.read(bytes);
    return ReadDelimitedTable(bytes);
}

TableTextReading ReadDelimitedTable(std::string_view bytes)
{
    TableTextReading reading;
    if (bytes.size() > MaxTableTextBytes) {
        reading.refusal = Refusal::TooLarge;
        return reading;
    }
    const std::optional<std::string> text = FileText(bytes, &reading.refusal);
    if (!text)
        return reading;
    const char separator = ChooseSeparator(*text);
    BlockReading cells = ReadDelimited(*text, separator);
    reading.rows = cells.rows;
    reading.cols = cells.cols;
    if (cells.cols > 1)
        reading.form = separator == '\t'  ? TableForm::TabText
                       : separator == ';' ? TableForm::SemicolonCsv
                                          : TableForm::CommaCsv;
    switch (cells.refusal) {
    case BlockReading::Refusal::None:
        // Blank lines and lines of empty fields at the end make no rows: then there is no cell.
        reading.refusal = cells.rows == 0 ? Refusal::NoCell : Refusal::None;
        reading.block = std::move(cells.block);
        break;
    case BlockReading::Refusal::TextTooLong: // UTF-16 can grow by half as UTF-8
        reading.refusal = Refusal::TooLarge;
        break;
    case BlockReading::Refusal::TooLarge:
        reading.refusal = Refusal::TooManyCells;
        break;
    }
    return reading;
}

Block FileBlock(const Worksheet &sheet)
{
    return CopyBlock(sheet.StringGrid1, {1, 1, sheet.MatrixCols, sheet.MatrixRows});
}

FileCells FileCellsOf(const Worksheet &sheet) { return {sheet.StringGrid1, sheet.MatrixRows, sheet.MatrixCols}; }

bool HoldsFileCells(const Worksheet &sheet, const FileCells &file)
{
    if (sheet.MatrixRows != file.rows || sheet.MatrixCols != file.cols)
        return false;
    for (int c = 1; c <= file.cols; ++c) {
        for (int r = 1; r <= file.rows; ++r) {
            // A cell the two grids still share is one text: its address tells.
            const std::string &now = sheet.StringGrid1.Cell(c, r), &held = file.grid.Cell(c, r);
            if (&now != &held && now != held)
                return false;
        }
    }
    return true;
}

std::string TableTextBytes(const Worksheet &sheet, char separator)
{
    std::string bytes =
        DelimitedText(CopyBlock(sheet.StringGrid1, {1, 1, sheet.MatrixCols, sheet.MatrixRows}), separator);
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    // The first cell's own mark, which a reader would take for the file's, or bytes that would read
    // as a workbook's: behind a mark the text stays text.
    if (bytes.starts_with(byteOrderMark) || LooksLikeWorkbook(bytes))
        bytes.insert(0, byteOrderMark);
    return bytes;
}

std::string TableBytes(const Worksheet &sheet, TableForm form) { return FormatOf(form).write(sheet); }

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "tabletext.h"

#include "integertext.h"
#include "textdecoding.h"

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
    reading.separator = cells.cols > 1 ? separator : 0;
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

char SeparatorForFileName(std::string_view fileName, char csvSeparator)
{
    constexpr std::string_view csv = ".csv";
    if (fileName.size() < csv.size())
        return '\t';
    const std::string_view end = fileName.substr(fileName.size() - csv.size());
    const bool isCsv = std::equal(end.begin(), end.end(), csv.begin(),
                                  [](char a, char b) { return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b; });
    return isCsv ? csvSeparator : '\t';
}

char CsvSeparatorForDecimalPoint(std::string_view decimalPoint) { return decimalPoint == "," ? ';' : ','; }

Block FileBlock(const Worksheet &sheet)
{
    return CopyBlock(sheet.StringGrid1, {1, 1, sheet.MatrixCols, sheet.MatrixRows});
}

std::string TableTextBytes(const Worksheet &sheet, char separator)
{
    std::string bytes =
        DelimitedText(CopyBlock(sheet.StringGrid1, {1, 1, sheet.MatrixCols, sheet.MatrixRows}), separator);
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(byteOrderMark)) // the first cell's own, which a reader would take for the file's
        bytes.insert(0, byteOrderMark);
    return bytes;
}

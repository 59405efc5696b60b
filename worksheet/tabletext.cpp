// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "tabletext.h"

#include "integertext.h"

#include <algorithm>
#include <cstdint>

namespace {

using Refusal = TableTextReading::Refusal;

// Length of the well-formed UTF-8 sequence at the start of text, or 0: no overlong forms, no
// surrogates, nothing past U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    return length;
}

void AppendUtf8(std::string &text, char32_t ch)
{
    if (ch < 0x80) {
        text += char(ch);
    } else if (ch < 0x800) {
        text += char(0xC0 | (ch >> 6));
        text += char(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        text += char(0xE0 | (ch >> 12));
        text += char(0x80 | ((ch >> 6) & 0x3F));
        text += char(0x80 | (ch & 0x3F));
    } else {
        text += char(0xF0 | (ch >> 18));
        text += char(0x80 | ((ch >> 12) & 0x3F));
        text += char(0x80 | ((ch >> 6) & 0x3F));
        text += char(0x80 | (ch & 0x3F));
    }
}

std::optional<std::string> Utf16Text(std::string_view bytes, bool bigEndian, Refusal &refusal)
{
    refusal = Refusal::NotUtf8; // the only one that does not name a NUL
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    const auto unit = [&](std::size_t i) -> char16_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return char16_t(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t ch = unit(i);
        if (ch == 0) {
            refusal = Refusal::NulByte;
            return std::nullopt;
        }
        if (ch >= 0xDC00 && ch <= 0xDFFF)
            return std::nullopt; // a trailing surrogate without its leading one
        if (ch >= 0xD800 && ch <= 0xDBFF) {
            const char32_t trail = i + 3 < bytes.size() ? unit(i + 2) : 0;
            if (trail < 0xDC00 || trail > 0xDFFF)
                return std::nullopt;
            ch = 0x10000 + ((ch - 0xD800) << 10) + (trail - 0xDC00);
            i += 2;
        }
        AppendUtf8(text, ch);
    }
    refusal = Refusal::None;
    return text;
}

} // namespace

std::optional<std::string> FileText(std::string_view bytes, TableTextReading::Refusal *refusal)
{
    Refusal found = Refusal::None;
    std::optional<std::string> text;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        // Excel's "Unicode text" and Windows editors' "Unicode": UTF-16 after its mark.
        text = Utf16Text(bytes.substr(2), bytes.front() == '\xFE', found);
    } else {
        if (bytes.starts_with("\xEF\xBB\xBF"))
            bytes.remove_prefix(3);
        for (std::size_t i = 0; i < bytes.size() && found == Refusal::None;) {
            const std::size_t length = Utf8SequenceLength(bytes.substr(i));
            found = bytes[i] == '\0' ? Refusal::NulByte : length == 0 ? Refusal::NotUtf8 : Refusal::None;
            i += length;
        }
        if (found == Refusal::None)
            text.emplace(bytes);
    }
    if (refusal)
        *refusal = found;
    return text;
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

void OpenMatrixBlock(Worksheet &sheet, const Block &block)
{
    const int rows = std::clamp(int(block.size()), 1, MaxMatrixSide);
    const int cols = std::clamp(block.empty() ? 1 : int(block.front().size()), 1, MaxMatrixSide);
    sheet.RowCountText = IntegerText(rows);
    sheet.ColumnCountText = IntegerText(cols);
    sheet.MatrixRows = static_cast<std::uint8_t>(rows);
    sheet.MatrixCols = static_cast<std::uint8_t>(cols);
    SetMatrixSize(sheet, rows, cols);
    for (int r = 1; r <= MaxMatrixSide; ++r) {
        for (int c = 1; c <= MaxMatrixSide; ++c) {
            const bool inside = r <= rows && c <= cols && std::size_t(c) <= block[std::size_t(r - 1)].size();
            sheet.StringGrid1.SetCell(c, r, inside ? block[std::size_t(r - 1)][std::size_t(c - 1)] : std::string());
        }
    }
    ForgetMarks(sheet);
}

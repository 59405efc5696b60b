// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "blocktext.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// What parts the fields of a line and what happens to the blanks around them.
struct FieldRules {
    char separator = '\t';
    bool blankRuns = false; // fields part at runs of blanks rather than at the separator
    bool trimmed = false;   // blanks at a field's edges, and around a quoted field, are dropped
};

bool IsLineEnd(char ch) { return ch == '\n' || ch == '\r'; }

// The blanks that surround a pasted field; a tab is one only where it parts no fields.
bool IsBlank(char ch, const FieldRules &rules)
{
    return ch == ' ' || ch == '\v' || ch == '\f' || (ch == '\t' && rules.blankRuns);
}

bool EndsField(char ch, const FieldRules &rules)
{
    return IsLineEnd(ch) || (rules.blankRuns ? IsBlank(ch, rules) : ch == rules.separator);
}

// The quote that closes a quoted field whose text starts at `from` ("" inside is a quote), or npos
// when none does.
std::size_t ClosingQuote(std::string_view text, std::size_t from)
{
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] != '"')
            continue;
        if (i + 1 < text.size() && text[i + 1] == '"')
            ++i;
        else
            return i;
    }
    return std::string_view::npos;
}

// Where the quoted field opening at `open` closes, or npos when it is no quoted field: with no
// closing quote, or with more than blanks between it and the field's end, the quotes are ordinary
// characters, as LibreOffice reads them ('"abc' stays '"abc' and cannot swallow the rest of the
// text, '"a"b' stays '"a"b').
std::size_t QuotedFieldEnd(std::string_view text, std::size_t open, const FieldRules &rules)
{
    const std::size_t close = ClosingQuote(text, open + 1);
    if (close == std::string_view::npos)
        return close;
    std::size_t end = close + 1;
    while (!rules.blankRuns && end < text.size() && IsBlank(text[end], rules))
        ++end;
    return end == text.size() || EndsField(text[end], rules) ? close : std::string_view::npos;
}

struct Row {
    std::vector<std::string> fields;
    bool blank = true; // no field holds anything and none was quoted
};

std::vector<Row> ReadRows(std::string_view text, const FieldRules &rules)
{
    // A table of the characters that end a field: the scan of every character of the text asks it.
    std::array<bool, 256> endsField{};
    for (const char ch : {'\n', '\r', ' ', '\v', '\f', '\t', rules.separator})
        endsField[static_cast<unsigned char>(ch)] = EndsField(ch, rules);
    std::vector<Row> rows;
    rows.reserve(MaxBlockSide + 1); // a block that fits, and the row that shows one does not
    std::size_t pos = 0;
    const auto skipBlanks = [&] {
        while (pos < text.size() && IsBlank(text[pos], rules))
            ++pos;
    };
    while (pos < text.size()) {
        // Rows are mostly as wide as the one before: one allocation a row, not one a doubling.
        const std::size_t width = rows.empty() ? 0 : rows.back().fields.size();
        Row &row = rows.emplace_back();
        row.fields.reserve(width);
        while (true) {
            if (rules.trimmed)
                skipBlanks();
            std::string field;
            bool quoted = false;
            if (pos < text.size() && text[pos] == '"') {
                if (const std::size_t close = QuotedFieldEnd(text, pos, rules); close != std::string_view::npos) {
                    for (std::size_t i = pos + 1; i < close; ++i) {
                        field += text[i];
                        i += text[i] == '"'; // the second quote of a doubled one
                    }
                    pos = close + 1;
                    quoted = true;
                    if (rules.trimmed && !rules.blankRuns) // where blanks part fields, they end this one
                        skipBlanks();
                }
            }
            // An unquoted field, or the blanks that follow a closing quote, as they are.
            const std::size_t start = pos;
            while (pos < text.size() && !endsField[static_cast<unsigned char>(text[pos])])
                ++pos;
            std::string_view rest = text.substr(start, pos - start);
            while (rules.trimmed && !rest.empty() && IsBlank(rest.back(), rules))
                rest.remove_suffix(1);
            field += rest;
            row.blank = row.blank && !quoted && field.empty();
            row.fields.push_back(std::move(field));

            if (rules.blankRuns)
                skipBlanks();
            if (pos == text.size())
                break;
            if (IsLineEnd(text[pos])) {
                pos += text.compare(pos, 2, "\r\n") == 0 ? 2 : 1;
                break;
            }
            if (!rules.blankRuns)
                ++pos; // the separator
        }
    }
    while (!rows.empty() && rows.back().blank)
        rows.pop_back();
    return rows;
}

BlockReading ReadWithRules(std::string_view text, const FieldRules &rules)
{
    BlockReading reading;
    if (text.size() > MaxPastedTextBytes) {
        reading.refusal = BlockReading::Refusal::TextTooLong;
        return reading;
    }
    std::vector<Row> rows = ReadRows(text, rules);
    for (const Row &row : rows)
        reading.cols = std::max(reading.cols, int(row.fields.size()));
    reading.rows = int(rows.size());
    if (reading.rows > MaxBlockSide || reading.cols > MaxBlockSide) {
        reading.refusal = BlockReading::Refusal::TooLarge;
        return reading;
    }
    reading.block.reserve(rows.size());
    for (Row &row : rows) {
        row.fields.resize(std::size_t(reading.cols));
        reading.block.push_back(std::move(row.fields));
    }
    return reading;
}

// Whether any character outside quoted fields is one of `wanted`; a field may open a quote at the
// start of a line or after any of `parting`.
bool HoldsOutsideQuotes(std::string_view text, std::string_view wanted, std::string_view parting)
{
    // A table of the characters, not a search of the short lists at every character: this scan
    // runs over every file opened, twice, and was the cost of opening one.
    enum : std::uint8_t { Wanted = 1, Parting = 2 };
    std::array<std::uint8_t, 256> kind{};
    for (const char ch : wanted)
        kind[static_cast<unsigned char>(ch)] |= Wanted;
    for (const char ch : parting)
        kind[static_cast<unsigned char>(ch)] |= Parting;
    kind[static_cast<unsigned char>('\n')] |= Parting;
    kind[static_cast<unsigned char>('\r')] |= Parting;
    bool fieldStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (fieldStart && ch == '"') {
            if (const std::size_t close = ClosingQuote(text, i + 1); close != std::string_view::npos) {
                i = close;
                fieldStart = false;
                continue;
            }
        }
        const std::uint8_t is = kind[static_cast<unsigned char>(ch)];
        if (is & Wanted)
            return true;
        fieldStart = (is & Parting) != 0;
    }
    return false;
}

// Writes delimited text; `quoteWhen` adds the cells that must be quoted beyond those holding the
// separator, a line break or a quote.
template <typename Predicate>
std::string WriteDelimited(const Block &block, char separator, Predicate quoteWhen)
{
    std::string text;
    for (std::size_t r = 0; r < block.size(); ++r) {
        const std::vector<std::string> &row = block[r];
        // A last row of empty cells would read as a trailing blank line: its first cell is quoted.
        const bool keepLastRow =
            r + 1 == block.size() &&
            std::all_of(row.begin(), row.end(), [](const std::string &cell) { return cell.empty(); });
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::string &cell = row[c];
            if (c)
                text += separator;
            const bool quote = (keepLastRow && c == 0) ||
                               cell.find_first_of(std::string{'"', '\n', '\r', separator}) != std::string::npos ||
                               quoteWhen(cell, row.size());
            if (!quote) {
                text += cell;
                continue;
            }
            text += '"';
            for (const char ch : cell)
                text += ch == '"' ? std::string_view("\"\"") : std::string_view(&ch, 1);
            text += '"';
        }
        text += '\n';
    }
    return text;
}

} // namespace

BlockReading ReadBlock(std::string_view text)
{
    if (text.empty()) { // what copying one empty cell gives
        BlockReading reading;
        reading.rows = reading.cols = 1;
        reading.block = {{std::string()}};
        return reading;
    }
    FieldRules rules;
    rules.trimmed = true;
    // Text from an editor parts its numbers by spaces; a spreadsheet's by tabs.
    rules.blankRuns = text.size() <= MaxPastedTextBytes && !HoldsOutsideQuotes(text, "\t", " \v\f");
    return ReadWithRules(text, rules);
}

BlockReading ReadDelimited(std::string_view text, char separator)
{
    FieldRules rules;
    rules.separator = separator;
    return ReadWithRules(text, rules);
}

char ChooseSeparator(std::string_view text)
{
    if (text.find('"') == std::string_view::npos) // no quoted field: every character is outside one
        return text.find('\t') != std::string_view::npos ? '\t' : text.find(';') != std::string_view::npos ? ';' : ',';
    if (HoldsOutsideQuotes(text, "\t", "\t;,"))
        return '\t';
    return HoldsOutsideQuotes(text, ";", "\t;,") ? ';' : ',';
}

std::string DelimitedText(const Block &block, char separator)
{
    // A field that holds another of the separators is quoted too, so that ChooseSeparator finds
    // this one again.
    return WriteDelimited(block, separator, [](const std::string &cell, std::size_t) {
        return cell.find_first_of("\t;,") != std::string::npos;
    });
}

Block CopyBlock(const StringGrid &grid, const CellRange &range)
{
    Block block;
    for (int r = range.row; r < range.row + range.rows; ++r) {
        std::vector<std::string> &cells = block.emplace_back();
        for (int c = range.col; c < range.col + range.cols; ++c)
            cells.push_back(grid.Cell(c, r));
    }
    return block;
}

std::string BlockText(const Block &block)
{
    if (block.size() == 1 && block.front().size() == 1 && block.front().front().empty())
        return {}; // an empty text reads as one empty cell
    const auto isBlank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f'; };
    // The reader trims unquoted fields, and parts a line without tabs at its blanks.
    std::string text = WriteDelimited(block, '\t', [&](const std::string &cell, std::size_t cols) {
        return !cell.empty() && (isBlank(cell.front()) || isBlank(cell.back()) ||
                                 (cols == 1 && std::any_of(cell.begin(), cell.end(), isBlank)));
    });
    if (block.size() == 1 && block.front().size() == 1)
        text.pop_back(); // one cell pastes into a cell or a text field without a line break
    return text;
}

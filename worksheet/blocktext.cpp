// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "blocktext.h"

#include <algorithm>
#include <cstdint>

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f'; }

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (true) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            return lines;
        text.remove_prefix(end + 1);
    }
}

std::vector<std::string_view> SplitFields(std::string_view line, bool onTabs)
{
    std::vector<std::string_view> fields;
    if (!onTabs) {
        // "1  2 3" from a text editor: runs of blanks part the fields; the edges hold none.
        line = Trimmed(line);
        while (!line.empty()) {
            const std::size_t end = std::min(line.find_first_of(" \t\r\v\f"), line.size());
            fields.push_back(line.substr(0, end));
            line.remove_prefix(end);
            line = Trimmed(line);
        }
        if (fields.empty())
            fields.emplace_back();
        return fields;
    }
    while (true) {
        const std::size_t end = line.find('\t');
        fields.push_back(Trimmed(line.substr(0, end)));
        if (end == std::string_view::npos)
            return fields;
        line.remove_prefix(end + 1);
    }
}

// Decodes one UTF-8 sequence at the start of text; an invalid one reads as U+FFFD, one byte long.
char32_t NextCodePoint(std::string_view text, std::size_t &length)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    length = 1;
    if (lead < 0x80)
        return lead;
    const int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0 || text.size() <= std::size_t(extra))
        return U'\uFFFD';
    char32_t value = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((byte(std::size_t(i)) & 0xC0) != 0x80)
            return U'\uFFFD';
        value = (value << 6) | (byte(std::size_t(i)) & 0x3F);
    }
    const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (value < smallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return U'\uFFFD';
    length = std::size_t(extra) + 1;
    return value;
}

void AppendRtfUnit(std::string &rtf, std::uint16_t unit)
{
    rtf += "\\u" + std::to_string(static_cast<std::int16_t>(unit)) + "?"; // RTF counts it signed
}

std::string RtfEscaped(std::string_view text)
{
    std::string rtf;
    while (!text.empty()) {
        std::size_t length = 1;
        const char32_t ch = NextCodePoint(text, length);
        text.remove_prefix(length);
        if (ch == '\\' || ch == '{' || ch == '}') {
            rtf += '\\';
            rtf += char(ch);
        } else if (ch < 0x20) {
            static const char hex[] = "0123456789abcdef";
            rtf += "\\'";
            rtf += hex[ch >> 4];
            rtf += hex[ch & 15];
        } else if (ch < 0x80) {
            rtf += char(ch);
        } else if (ch < 0x10000) {
            AppendRtfUnit(rtf, std::uint16_t(ch));
        } else {
            AppendRtfUnit(rtf, std::uint16_t(0xD800 + ((ch - 0x10000) >> 10)));
            AppendRtfUnit(rtf, std::uint16_t(0xDC00 + ((ch - 0x10000) & 0x3FF)));
        }
    }
    return rtf;
}

std::string HtmlEscaped(std::string_view text)
{
    std::string html;
    for (const char ch : text) {
        switch (ch) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        default:
            html += ch;
        }
    }
    return html;
}

} // namespace

BlockReading ReadBlock(std::string_view text)
{
    BlockReading reading;
    if (text.size() > MaxPastedTextBytes) {
        reading.refusal = BlockReading::Refusal::TextTooLong;
        return reading;
    }
    if (text.ends_with('\n'))
        text.remove_suffix(text.ends_with("\r\n") ? 2 : 1);
    const bool onTabs = text.find('\t') != std::string_view::npos;
    std::vector<std::vector<std::string_view>> rows;
    for (const std::string_view line : SplitLines(text)) {
        rows.push_back(SplitFields(line, onTabs));
        reading.cols = std::max(reading.cols, int(rows.back().size()));
    }
    reading.rows = int(rows.size());
    if (reading.rows > MaxBlockSide || reading.cols > MaxBlockSide) {
        reading.refusal = BlockReading::Refusal::TooLarge;
        return reading;
    }
    for (const auto &fields : rows) {
        std::vector<std::string> &cells = reading.block.emplace_back(fields.begin(), fields.end());
        cells.resize(std::size_t(reading.cols));
    }
    return reading;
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
    std::string text;
    for (const auto &row : block) {
        for (std::size_t c = 0; c < row.size(); ++c)
            text += (c ? "\t" : "") + row[c];
        text += '\n';
    }
    if (block.size() == 1 && block.front().size() == 1)
        text.pop_back(); // one cell pastes into a cell or a text field without a line break
    return text;
}

std::string BlockHtml(const Block &block)
{
    std::string html = "<html><body><table>";
    for (const auto &row : block) {
        html += "<tr>";
        for (const std::string &cell : row)
            html += "<td>" + HtmlEscaped(cell) + "</td>";
        html += "</tr>";
    }
    return html + "</table></body></html>";
}

std::string BlockRtf(const Block &block)
{
    std::string rtf = "{\\rtf1\\ansi\\deff0";
    for (const auto &row : block) {
        rtf += "\\trowd";
        for (std::size_t c = 1; c <= row.size(); ++c)
            rtf += "\\cellx" + std::to_string(c * 1000);
        rtf += "\\pard\\intbl ";
        for (const std::string &cell : row)
            rtf += RtfEscaped(cell) + "\\cell ";
        rtf += "\\row";
    }
    return rtf + "}";
}

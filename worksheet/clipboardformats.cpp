// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "clipboardformats.h"

#include "integertext.h"
#include "textdecoding.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <system_error>

namespace {

bool IsLineEnd(char ch) { return ch == '\n' || ch == '\r'; }

// The character at the start of text; an ill-formed UTF-8 byte reads as U+FFFD, one byte long.
char32_t NextCharacter(std::string_view text, std::size_t &length)
{
    const CodePoint next = NextCodePoint(text);
    length = next.length ? next.length : 1;
    return next.length ? next.value : U'\uFFFD';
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
        const char32_t ch = NextCharacter(text, length);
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

// The locale-independent value of a cell that reads as a number: an integer as the worksheet reads
// it, or a decimal (a mean) written with the given separator; nothing for any other text.
std::optional<std::string> NumberValue(std::string_view text, std::string_view decimalSeparator)
{
    if (const std::optional<std::int32_t> integer = ParseInteger(text))
        return IntegerText(*integer);
    if (decimalSeparator.empty())
        return std::nullopt;
    std::string plain;
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            plain += text[i++];
        return i - start;
    };
    if (i < text.size() && text[i] == '-')
        plain += text[i++];
    std::size_t count = digits();
    if (text.substr(i).starts_with(decimalSeparator)) {
        i += decimalSeparator.size();
        plain += '.';
        count += digits();
    }
    if (count == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += text[i++];
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            plain += text[i++];
        if (digits() == 0)
            return std::nullopt;
    }
    double value = 0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (i != text.size() || result.ec != std::errc() || result.ptr != plain.data() + plain.size())
        return std::nullopt;
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Text content for XML 1.0, which cannot hold most control characters even as references: those
// become U+FFFD; a CR is a reference, which parsers keep rather than turn into LF.
std::string XmlEscaped(std::string_view text)
{
    std::string xml;
    while (!text.empty()) {
        std::size_t length = 1;
        const char32_t ch = NextCharacter(text, length);
        if (ch == '\r')
            xml += "&#13;";
        else if ((ch < 0x20 && ch != '\t' && ch != '\n') || ch == 0xFFFE || ch == 0xFFFF)
            xml += "\xEF\xBF\xBD";
        else
            xml += HtmlEscaped(text.substr(0, length));
        text.remove_prefix(length);
    }
    return xml;
}

} // namespace

std::string BlockHtml(const Block &block, std::string_view decimalSeparator)
{
    // sdval and sdnum as LibreOffice writes them (the value, then language 1033 with its standard
    // format); x:num as Excel writes it.
    std::string html = "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><body><table>";
    for (const auto &row : block) {
        html += "<tr>";
        for (const std::string &cell : row) {
            if (const std::optional<std::string> value = NumberValue(cell, decimalSeparator))
                html += "<td sdval=\"" + *value + "\" sdnum=\"1033;\" x:num=\"" + *value + "\">";
            else
                html += "<td>";
            html += HtmlEscaped(cell) + "</td>";
        }
        html += "</tr>";
    }
    return html + "</table></body></html>";
}

std::string BlockRtf(const Block &block)
{
    // Without a font table and size Calc sets every cell in Liberation Serif 6.8 pt; these are
    // its own default, Liberation Sans 10 pt.
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\\f0\\fs20";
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

std::string BlockSylk(const Block &block, std::string_view decimalSeparator)
{
    // Records as LibreOffice reads them: C;Y<row>;X<column>;K<value> with a number in C form, or
    // K"<text>" where a ";" is doubled and a line break is ESC " :"; K"" empties the cell.
    std::string sylk = "ID;PRECTARRAYS\r\n";
    for (std::size_t r = 0; r < block.size(); ++r) {
        for (std::size_t c = 0; c < block[r].size(); ++c) {
            const std::string &cell = block[r][c];
            sylk += "C;Y" + std::to_string(r + 1) + ";X" + std::to_string(c + 1) + ";K";
            if (const std::optional<std::string> value = NumberValue(cell, decimalSeparator)) {
                sylk += *value;
            } else {
                sylk += '"';
                for (std::size_t i = 0; i < cell.size(); ++i) {
                    if (cell[i] == ';') {
                        sylk += ";;";
                    } else if (IsLineEnd(cell[i])) { // a record is one line
                        sylk += "\x1b :";
                        i += cell.compare(i, 2, "\r\n") == 0;
                    } else {
                        sylk += cell[i];
                    }
                }
                sylk += '"';
            }
            sylk += "\r\n";
        }
    }
    return sylk + "E\r\n";
}

std::string BlockGnumericXml(const Block &block, std::string_view decimalSeparator)
{
    // Gnumeric's own clipboard form: a float (ValueType 40) in C form or a string (60); a cell
    // left out is emptied.
    const std::size_t cols = block.empty() ? 0 : block.front().size();
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<gnm:ClipboardRange xmlns:gnm=\"http://www.gnumeric.org/v10.dtd\" Cols=\"" +
                      std::to_string(cols) + "\" Rows=\"" + std::to_string(block.size()) +
                      "\" BaseCol=\"0\" BaseRow=\"0\"><gnm:Cells>";
    for (std::size_t r = 0; r < block.size(); ++r) {
        for (std::size_t c = 0; c < block[r].size(); ++c) {
            const std::string &cell = block[r][c];
            if (cell.empty())
                continue;
            const std::optional<std::string> value = NumberValue(cell, decimalSeparator);
            xml += "<gnm:Cell Row=\"" + std::to_string(r) + "\" Col=\"" + std::to_string(c) + "\" ValueType=\"" +
                   (value ? "40\">" + *value : "60\">" + XmlEscaped(cell)) + "</gnm:Cell>";
        }
    }
    return xml + "</gnm:Cells></gnm:ClipboardRange>\n";
}

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "textdecoding.h"

#include <algorithm>
#include <cctype>

namespace {

using Refusal = DecodedText::Refusal;

std::string Lowercase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    return lower;
}

std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A character no table text holds: what a wrong guess of the encoding makes of letters and digits.
bool IsStrayControl(char32_t ch) { return (ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') || ch == 0x7F; }

DecodedText Refused(Refusal refusal) { return {refusal, {}}; }

DecodedText Utf8Text(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead - 1u < 0x7Fu) { // ASCII but NUL, most of any table: no call a byte
            ++i;
            continue;
        }
        if (lead == 0)
            return Refused(Refusal::NulCharacter);
        const std::size_t length = NextCodePoint(bytes.substr(i)).length;
        if (length == 0)
            return Refused(Refusal::Invalid);
        i += length;
    }
    return {Refusal::None, std::string(bytes)};
}

DecodedText Utf16Text(std::string_view bytes, bool bigEndian)
{
    if (bytes.size() % 2 != 0)
        return Refused(Refusal::Invalid);
    const auto unit = [&](std::size_t i) -> char16_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return char16_t(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    DecodedText decoded;
    decoded.text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t ch = unit(i);
        if (ch == 0)
            return Refused(Refusal::NulCharacter);
        if (ch >= 0xDC00 && ch <= 0xDFFF)
            return Refused(Refusal::Invalid); // a trailing surrogate without its leading one
        if (ch >= 0xD800 && ch <= 0xDBFF) {
            const char32_t trail = i + 3 < bytes.size() ? unit(i + 2) : 0;
            if (trail < 0xDC00 || trail > 0xDFFF)
                return Refused(Refusal::Invalid);
            ch = 0x10000 + ((ch - 0xD800) << 10) + (trail - 0xDC00);
            i += 2;
        }
        AppendUtf8(decoded.text, ch);
    }
    return decoded;
}

// The byte order the zero bytes show: Latin letters, digits, tabs and line ends have a zero high
// byte, which stands second in little endian.
bool ZerosShowBigEndian(std::string_view bytes)
{
    std::size_t evenZeros = 0, oddZeros = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0')
            ++(i % 2 ? oddZeros : evenZeros);
    return evenZeros > oddZeros;
}

// Every byte of a longer UTF-8 sequence is 0x80 or above: the controls are the bytes below.
bool HoldsStrayControl(std::string_view utf8)
{
    return std::any_of(utf8.begin(), utf8.end(),
                       [](char ch) { return IsStrayControl(static_cast<unsigned char>(ch)); });
}

DecodedText UndeclaredText(std::string_view bytes)
{
    if (bytes.find('\0') != std::string_view::npos)
        return Utf16Text(bytes, ZerosShowBigEndian(bytes));
    DecodedText asUtf8 = Utf8Text(bytes);
    if (asUtf8.refusal == Refusal::None && !HoldsStrayControl(asUtf8.text))
        return asUtf8;
    // Letters beyond Latin in UTF-16 have no zero byte: "П" is 1F 04, which is UTF-8 too.
    for (const bool bigEndian : {false, true}) {
        DecodedText asUtf16 = Utf16Text(bytes, bigEndian);
        if (asUtf16.refusal == Refusal::None && !HoldsStrayControl(asUtf16.text))
            return asUtf16;
    }
    return asUtf8;
}

} // namespace

TextEncoding EncodingOfMimeType(std::string_view mimeType)
{
    const std::string lower = Lowercase(mimeType);
    std::string_view rest = lower;
    for (std::size_t semicolon; (semicolon = rest.find(';')) != std::string_view::npos;) {
        rest.remove_prefix(semicolon + 1);
        std::string_view parameter = Trimmed(rest.substr(0, rest.find(';')));
        if (!parameter.starts_with("charset="))
            continue;
        parameter.remove_prefix(8);
        if (parameter.size() >= 2 && parameter.front() == '"' && parameter.back() == '"')
            parameter = parameter.substr(1, parameter.size() - 2);
        if (parameter == "utf-8" || parameter == "utf8")
            return TextEncoding::Utf8;
        if (parameter == "utf-16" || parameter == "utf16")
            return TextEncoding::Utf16;
        if (parameter == "utf-16le")
            return TextEncoding::Utf16LittleEndian;
        if (parameter == "utf-16be")
            return TextEncoding::Utf16BigEndian;
        // US-ASCII is UTF-8's first half: a byte beyond it fails as it should.
        return parameter == "us-ascii" ? TextEncoding::Utf8 : TextEncoding::Unknown;
    }
    return TextEncoding::Undeclared;
}

DecodedText DecodeText(std::string_view bytes, TextEncoding declared)
{
    // A mark says more than a declaration: Excel's "Unicode text" and Windows editors' "Unicode"
    // are UTF-16 after their mark, whatever their name.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return Utf8Text(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return Utf16Text(bytes.substr(2), bytes.front() == '\xFE');
    switch (declared) {
    case TextEncoding::Undeclared:
        return UndeclaredText(bytes);
    case TextEncoding::Utf8:
        return Utf8Text(bytes);
    case TextEncoding::Utf16:
        return Utf16Text(bytes, ZerosShowBigEndian(bytes));
    case TextEncoding::Utf16LittleEndian:
        return Utf16Text(bytes, false);
    case TextEncoding::Utf16BigEndian:
        return Utf16Text(bytes, true);
    case TextEncoding::Unknown:
        break;
    }
    return Refused(Refusal::Invalid);
}

CodePoint NextCodePoint(std::string_view text)
{
    if (text.empty())
        return {};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong form
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    } else {
        return {};
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return {};
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {};
        value = (value << 6) | (byte(i) & 0x3F);
    }
    return {value, length};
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

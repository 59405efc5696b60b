// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "integertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

int HexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// Length of a hexadecimal prefix at the start of text, or 0 when there is none.
std::size_t HexPrefixLength(std::string_view text)
{
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        return 1;
    if (text.starts_with("0x") || text.starts_with("0X"))
        return 2;
    return 0;
}

std::optional<std::uint32_t> ParseHexPattern(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char ch : digits) {
        const int digit = HexDigitValue(ch);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::optional<std::int32_t> ParseDecimal(std::string_view digits, bool negative)
{
    if (digits.empty())
        return std::nullopt;
    // The magnitude of int32's minimum is one more than its maximum.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    std::uint64_t magnitude = 0;
    for (const char ch : digits) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(ch - '0');
        if (magnitude > limit)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(value);
}

} // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    bool negative = false;
    if (text.starts_with('+') || text.starts_with('-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (const std::size_t prefix = HexPrefixLength(text); prefix != 0) {
        const std::optional<std::uint32_t> pattern = ParseHexPattern(text.substr(prefix));
        if (!pattern)
            return std::nullopt;
        // Unsigned arithmetic: negating the pattern wraps instead of overflowing ("-$80000000").
        const std::uint32_t bits = negative ? 0u - *pattern : *pattern;
        return static_cast<std::int32_t>(bits);
    }
    return ParseDecimal(text, negative);
}

std::string IntegerText(std::int32_t value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, result.ptr};
}

std::string MeanText(double value, std::string_view decimalSeparator)
{
    char buffer[64];
    // to_chars is locale-independent; printf would pick up the process's numeric locale.
    const char *end = nullptr;
    // The shortest digits that read back as the value are those 15 significant digits round it to
    // whenever there are at most 15 of them (the double lies within 2.2e-16 of them, the 15-digit
    // steps are over 1e-15 apart), and where the general format writes no exponent the two texts are
    // alike. The shortest form costs a third of the rounded one, so it is tried where it is likely
    // short: a mean over 1, 2, 4, 5, 8 or 10 rows has at most three decimals. The rounded one is the rule.
    const double magnitude = value < 0 ? -value : value;
    if (const double thousandths = value * 1000;
        magnitude >= 1e-3 && magnitude < 1e14 && thousandths == std::trunc(thousandths)) {
        const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        const char *last = shortest.ptr;
        const char *firstSignificant =
            std::find_if(static_cast<const char *>(buffer), last, [](char ch) { return ch >= '1' && ch <= '9'; });
        if (std::count_if(firstSignificant, last, [](char ch) { return ch >= '0' && ch <= '9'; }) <= 15)
            end = last;
    }
    if (!end)
        end =
            std::to_chars(buffer, buffer + sizeof buffer, value == 0 ? 0.0 : value, std::chars_format::general, 15).ptr;
    std::string text;
    text.reserve(static_cast<std::size_t>(end - buffer) + decimalSeparator.size());
    for (const char *p = buffer; p != end; ++p) {
        if (*p == '.')
            text += decimalSeparator;
        else
            text += *p;
    }
    return text;
}

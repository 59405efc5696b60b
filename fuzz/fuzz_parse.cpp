// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// Integer parsing against a slow, plainly written reading of the same rule, plus round trips.

#include "integertext.h"
#include "require.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Gives -1 for a character that is no digit in the base. The starting 99 exceeds either base used
// here, so the one comparison at the end refuses both punctuation and letters too large: 'g' is
// 16, refused in base 16.
int DigitValue(char ch, int base)
{
    int value = 99;
    if (ch >= '0' && ch <= '9')
        value = ch - '0';
    else if (ch >= 'a' && ch <= 'z')
        value = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'Z')
        value = ch - 'A' + 10;
    return value < base ? value : -1;
}

// The rule read character by character, with 64-bit accumulation that stops once too large.
std::optional<std::int32_t> SlowReading(const std::string &text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    // The sign comes before the prefix: "-$10" is -16, while "$-10" fails at its '-'.
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        i += 1;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Without this, empty text, blanks alone, or a bare sign or prefix would skip the loop and
    // read as 0.
    if (i == text.size())
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // Checked after each digit, so the next multiplication stays far within 64 bits however
        // long the text is.
        if (magnitude > 0xFFFFFFFFLL)
            return std::nullopt;
    }
    if (base == 16) {
        // Hexadecimal gives a 32-bit pattern, not a magnitude: "$FFFFFFFF" is -1 and "-$FFFFFFFF"
        // is 1. Negating it unsigned wraps, where a signed negation could overflow.
        const std::uint32_t pattern = static_cast<std::uint32_t>(magnitude);
        return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
    }
    // Negated in 64 bits before the range check, so "-2147483648" is accepted and "2147483648"
    // refused.
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string HexDigits(std::uint32_t pattern, bool upper)
{
    static const char lower[] = "0123456789abcdef";
    static const char capital[] = "0123456789ABCDEF";
    std::string digits;
    // The body runs once even for 0, which gives "0" and not an empty string.
    do {
        digits.insert(digits.begin(), (upper ? capital : lower)[pattern % 16]);
        pattern /= 16;
    } while (pattern != 0);
    return digits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);

    const std::optional<std::int32_t> parsed = ParseInteger(text);
    Require(parsed == SlowReading(text), "ParseInteger agrees with the slow reading");

    // A number always ends in a digit: anything else after it makes it no integer.
    for (const char tail : {' ', '.', 'g', 'Z', '\0', '\t', '\xFF'})
        Require(!ParseInteger(text + tail).has_value(), "a trailing non-digit is rejected");

    // The round trips take four bytes for the value and a fifth for the spelling: 0xAB means 3
    // blanks, capital digits and 10 leading zeros.
    if (size < 5)
        return 0;
    std::int32_t value;
    std::memcpy(&value, data, sizeof value);
    const int blanks = data[4] % 8;
    const bool upper = data[4] & 8;
    const std::string leading(static_cast<std::size_t>(blanks), ' ');

    const std::string decimal = IntegerText(value);
    Require(ParseInteger(decimal) == value, "integer text reads back");
    Require(ParseInteger(leading + decimal) == value, "leading blanks are skipped");
    // A negative number's text already has its '-', and a second sign is refused.
    if (value >= 0)
        Require(ParseInteger(leading + "+" + decimal) == value, "a plus sign is accepted");

    const std::uint32_t pattern = static_cast<std::uint32_t>(value);
    const std::string zeros(static_cast<std::size_t>(data[4] >> 4), '0');
    for (const char *prefix : {"$", "0x", "0X", "x", "X"}) {
        const std::string hex = leading + prefix + zeros + HexDigits(pattern, upper);
        Require(ParseInteger(hex) == value, "hexadecimal text reads as its 32-bit pattern");
    }
    return 0;
}

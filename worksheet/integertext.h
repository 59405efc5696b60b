// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The number texts of the worksheet: what a cell or a count box may hold, and how results read.

// Reads a whole text as a 32-bit integer, or gives nothing when it is no integer.
// Accepted: leading blanks (code 32 only), one optional sign, then decimal digits within the
// int32 range, or a hexadecimal number after "$", "x", "X", "0x" or "0X" that fits in 32 bits and
// is read as a two's-complement pattern ("$FFFFFFFF" is -1, "-$10" is -16). Nothing may follow.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// Plain decimal digits with a leading "-" for negatives.
std::string IntegerText(std::int32_t value);

// A column mean: general format with 15 significant digits, trailing zeros and a bare separator
// dropped, "0" for zero of either sign, and the given decimal separator in place of the point.
std::string MeanText(double value, std::string_view decimalSeparator);

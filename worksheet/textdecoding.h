// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// Outside bytes (a file, another program's clipboard) as UTF-8 text. The encoding is taken from
// what the bytes show or declare, never from the locale: a byte-order mark first, then a declared
// charset, then, for bytes that declare none, the zero bytes of UTF-16 and whether they read as
// sensible UTF-8. The one UTF-8 decoder of the program is here too.

#include <cstddef>
#include <string>
#include <string_view>

enum class TextEncoding {
    Undeclared,        // shown by the bytes alone
    Utf8,              // unless a byte-order mark says otherwise
    Utf16,             // byte order from a mark or the zero bytes, else little endian
    Utf16LittleEndian, // unless a byte-order mark says otherwise
    Utf16BigEndian,
    Unknown, // a charset this program does not read
};

// The encoding a MIME type's charset parameter names, in any case ("text/plain;charset=UTF-16",
// "charset=\"utf8\""); Undeclared without one.
TextEncoding EncodingOfMimeType(std::string_view mimeType);

struct DecodedText {
    // Invalid: not a well-formed text in the encoding (or in none, when undeclared), or an unknown
    // encoding.
    enum class Refusal { None, NulCharacter, Invalid };
    Refusal refusal = Refusal::None;
    std::string text; // UTF-8 without the byte-order mark; empty when refused
};

// Decodes bytes in their encoding. Undeclared bytes are UTF-16 when they hold a zero byte (little
// endian when the zeros stand at odd places, as the high bytes of Latin text do) or when as UTF-8
// they would hold control characters other than tab, LF and CR but as UTF-16 none; else UTF-8.
// A NUL character is refused in every encoding.
DecodedText DecodeText(std::string_view bytes, TextEncoding declared);

// The well-formed UTF-8 sequence at the start of text: no overlong forms, no surrogates, nothing
// past U+10FFFF. Length 0 when there is none (text empty, cut, or ill-formed).
struct CodePoint {
    char32_t value = 0;
    std::size_t length = 0;
};
CodePoint NextCodePoint(std::string_view text);

void AppendUtf8(std::string &text, char32_t ch);

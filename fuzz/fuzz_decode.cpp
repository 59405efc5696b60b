// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// Decoding any bytes that a file or another program's clipboard holds, in the encoding chosen by
// the first byte: it must never crash; an accepted text is well-formed UTF-8 without a NUL, reads
// back the same as UTF-8 and as UTF-16 after a mark, and well-formed UTF-8 that declares itself or
// shows nothing else stays as it is.

#include "checks.h"
#include "require.h"
#include "textdecoding.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

std::string Utf16LittleEndianWithMark(std::string_view utf8)
{
    std::string bytes = "\xFF\xFE";
    const auto unit = [&bytes](char32_t value) {
        bytes += char(value & 0xFF);
        bytes += char(value >> 8);
    };
    while (!utf8.empty()) {
        const CodePoint next = NextCodePoint(utf8);
        utf8.remove_prefix(next.length);
        if (next.value < 0x10000) {
            unit(next.value);
        } else {
            unit(0xD800 + ((next.value - 0x10000) >> 10));
            unit(0xDC00 + ((next.value - 0x10000) & 0x3FF));
        }
    }
    return bytes;
}

FUZZ_CHECKS void RequireSound(std::string_view bytes, TextEncoding declared, const DecodedText &decoded)
{
    const bool marked =
        bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    if (decoded.refusal != DecodedText::Refusal::None) {
        Require(decoded.text.empty(), "a refused text is empty");
        return;
    }
    const std::string &text = decoded.text;
    Require(text.find('\0') == std::string::npos, "an accepted text holds no NUL");
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = NextCodePoint(std::string_view(text).substr(i)).length;
        Require(length > 0, "an accepted text is well-formed UTF-8");
        i += length;
    }
    if (!text.starts_with("\xEF\xBB\xBF")) { // a mark at its start would be taken as one
        const DecodedText asUtf8 = DecodeText(text, TextEncoding::Utf8);
        Require(asUtf8.refusal == DecodedText::Refusal::None && asUtf8.text == text, "the text reads back as UTF-8");
    }
    const DecodedText asUtf16 = DecodeText(Utf16LittleEndianWithMark(text), TextEncoding::Undeclared);
    Require(asUtf16.refusal == DecodedText::Refusal::None && asUtf16.text == text,
            "the text reads back as UTF-16 after its mark");
    if (declared == TextEncoding::Utf8 && !marked)
        Require(text == bytes, "declared UTF-8 stays as it is");
    const auto plainUtf8 = [bytes] {
        for (const char ch : bytes) {
            const auto byte = static_cast<unsigned char>(ch);
            if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F)
                return false;
        }
        return DecodeText(bytes, TextEncoding::Utf8).refusal == DecodedText::Refusal::None;
    };
    if (declared == TextEncoding::Undeclared && !marked && plainUtf8())
        Require(text == bytes, "UTF-8 without control characters stays as it is");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto declared = static_cast<TextEncoding>(data[0] % (int(TextEncoding::Unknown) + 1));
    const std::string_view bytes(reinterpret_cast<const char *>(data) + 1, size - 1);
    RequireSound(bytes, declared, DecodeText(bytes, declared));
    (void)EncodingOfMimeType(bytes);
    return 0;
}

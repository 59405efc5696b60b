// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "systempath.h"

#include <QCoreApplication>

namespace {

using Index = decltype(QByteArray().size()); // int in Qt 5, qsizetype in Qt 6, as QString's too

// A kept byte is stored as 0xDC00 plus its value: 0xE9 becomes the unit U+DCE9, and subtracting
// KeptByte gives 0xE9 back. Bytes under 0x80 need no such unit, since each is valid UTF-8 by
// itself.
constexpr char16_t KeptByte = 0xDC00; // + the byte, 0x80..0xFF
bool IsKeptByte(char16_t unit) { return unit >= KeptByte + 0x80 && unit <= KeptByte + 0xFF; }

#if !defined(_WIN32) // Windows names are UTF-16, kept whole
// The length of the UTF-8 sequence at at, or 0 when it is none (overlong, a surrogate, past
// U+10FFFF, cut short).
int Utf8SequenceLength(const QByteArray &bytes, Index at)
{
    // Reading past the end yields 0, which is below every continuation range, so a sequence cut
    // short fails the range checks without a bounds test of its own.
    const auto byte = [&](Index i) { return i < bytes.size() ? static_cast<unsigned char>(bytes.at(i)) : 0u; };
    const unsigned lead = byte(at);
    if (lead < 0x80)
        return 1;
    int length = 0;
    // The tighter limits for 0xE0 and 0xF0 shut out overlong forms, 0xF4 stops at U+10FFFF, and
    // 0xED shuts out surrogates. The last matters for the kept bytes: ED B2 80 would decode to
    // U+DC80, so it is refused here and its three bytes are kept one by one.
    unsigned low = 0x80, high = 0xBF; // the second byte's range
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
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return length;
}
#endif

} // namespace

QString NameFromSystem(const QByteArray &bytes)
{
#if defined(_WIN32)
    // These bytes are in the local code page, whereas NameBytes and NameFromBytes use UTF-8 on
    // Windows, so the two pairs must not be mixed there.
    return QString::fromLocal8Bit(bytes);
#else
    QString name;
    name.reserve(bytes.size());
    // Each pass decodes the longest valid run at once, then keeps the one byte that stopped it, so
    // at moves forward every time. For the bytes 61 E9 62 the first pass adds "a" and U+DCE9, the
    // second adds "b".
    for (Index at = 0; at < bytes.size();) {
        Index valid = at;
        for (int length; valid < bytes.size() && (length = Utf8SequenceLength(bytes, valid)) > 0;)
            valid += length;
        name += QString::fromUtf8(bytes.constData() + at, valid - at);
        if (valid < bytes.size())
            name += QChar(char16_t(KeptByte + static_cast<unsigned char>(bytes.at(valid++))));
        at = valid;
    }
    return name;
#endif
}

QStringList SystemArguments(int argc, char *argv[])
{
#if defined(_WIN32)
    (void)argc;
    (void)argv;
    return QCoreApplication::arguments(); // from the UTF-16 command line
#else
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << NameFromSystem(QByteArray(argv[i]));
    return arguments;
#endif
}

std::filesystem::path SystemPath(const QString &name)
{
#if defined(_WIN32)
    return std::filesystem::path(name.toStdWString());
#else
    std::string bytes;
    // Only a first guess: a Cyrillic letter is one unit here but two bytes in UTF-8, so the string
    // may still grow.
    bytes.reserve(std::size_t(name.size()));
    for (Index at = 0; at < name.size();) {
        Index plain = at;
        while (plain < name.size() && !IsKeptByte(name.at(plain).unicode()))
            ++plain;
        bytes += QStringView(name).mid(at, plain - at).toUtf8().toStdString();
        if (plain < name.size())
            bytes += char(name.at(plain++).unicode() - KeptByte);
        at = plain;
    }
    return std::filesystem::path(bytes);
#endif
}

QString NameAsShown(const QString &name)
{
    QString shown = name;
    for (QChar &unit : shown)
        if (IsKeptByte(unit.unicode()))
            unit = QChar::ReplacementCharacter;
    return shown;
}

std::string NameBytes(const QString &name)
{
#if defined(_WIN32)
    return name.toStdString();
#else
    return SystemPath(name).native();
#endif
}

QString NameFromBytes(const std::string &bytes)
{
#if defined(_WIN32)
    return QString::fromStdString(bytes);
#else
    return NameFromSystem(QByteArray::fromStdString(bytes));
#endif
}

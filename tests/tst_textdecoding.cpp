// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "textdecoding.h"

#include <QTest>

// Lets the enum travel in a QVariant, which is how a data column hands its value to QFETCH.
Q_DECLARE_METATYPE(TextEncoding)

namespace {

using Refusal = DecodedText::Refusal;

// Writes each 16-bit unit as two bytes and adds no byte order mark; rows that need one put it in
// front. "П" (U+041F) becomes 1F 04 in little-endian order and 04 1F in big-endian. Surrogates are
// written as plain units, so the rows can also build unpaired ones.
QByteArray Utf16(const QString &text, bool bigEndian)
{
    QByteArray bytes;
    for (const QChar unit : text) {
        const char high = char(unit.unicode() >> 8), low = char(unit.unicode() & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// The view points into the array's buffer and copies nothing, so the array must outlive it. The
// length is taken from size(), not from a terminator, as UTF-16 digits carry zero bytes.
std::string_view View(const QByteArray &bytes) { return {bytes.constData(), std::size_t(bytes.size())}; }

} // namespace

// Each test runs once for each row of its _data function and needs no application object. The rows
// cover three steps: finding the encoding that a MIME type declares, decoding a whole text with
// that declaration as a hint, and reading a single UTF-8 sequence.
class TestTextDecoding : public QObject {
    Q_OBJECT

private slots:
    void decodesWhatTheBytesShow_data();
    void decodesWhatTheBytesShow();
    void readsDeclaredCharset_data();
    void readsDeclaredCharset();
    void decodesOneUtf8Sequence_data();
    void decodesOneUtf8Sequence();
};

void TestTextDecoding::decodesWhatTheBytesShow_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("declared");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("text");
    // The refusal goes into the row as an int, so only TextEncoding needs a metatype.
    const auto decoded = [](const char *name, const QByteArray &bytes, TextEncoding declared, const QString &text) {
        QTest::newRow(name) << bytes << declared << int(Refusal::None) << text;
    };
    // The expected text is empty: a refusal may not hand over the part decoded before the fault.
    const auto refused = [](const char *name, const QByteArray &bytes, TextEncoding declared, Refusal refusal) {
        QTest::newRow(name) << bytes << declared << int(refusal) << QString();
    };
    const auto undeclared = TextEncoding::Undeclared;
    // What Calc puts on the clipboard as its quoted text, under each desktop integration.
    decoded("x11AndKdeUtf8", "-42\t17\n3\t\"x\ny\"\n", undeclared, "-42\t17\n3\t\"x\ny\"\n");
    decoded("gtkUtf16WithoutMark", Utf16("-42\t17\n", false), undeclared, "-42\t17\n");
    decoded("gtkSingleNumber", Utf16("-42", false), undeclared, "-42");
    decoded("gtkQuotedCyrillic", Utf16("\"П\tx\"", false), undeclared, "\"П\tx\"");
    // The high byte of each unit here is 04, so there is no zero to give UTF-16 away. The bytes 1F
    // 04 40 04 ... are all below 80 and would pass as UTF-8 full of control characters.
    decoded("gtkCyrillicHasNoZeroByte", Utf16("Привет", false), undeclared, "Привет");
    decoded("bigEndianByItsZeros", Utf16("-42\t17", true), undeclared, "-42\t17");
    decoded("cyrillicUtf8", "Привет\tмир", undeclared, "Привет\tмир");
    decoded("emptyText", "", undeclared, "");
    decoded("utf8MarkDropped", "\xEF\xBB\xBF-1", undeclared, "-1");
    decoded("utf16LittleEndianMark", "\xFF\xFE" + Utf16("1\tя", false), undeclared, "1\tя");
    decoded("utf16BigEndianMark", "\xFE\xFF" + Utf16("1\tя", true), undeclared, "1\tя");
    // A control character that UTF-16 cannot explain better stays as the UTF-8 it is.
    decoded("oddLengthControlStaysUtf8", "a\x01z", undeclared, "a\x01z");
    decoded("surrogatePair", Utf16(QString::fromUtf8("1\t\xF0\x9F\x98\x80"), false), undeclared,
            QString::fromUtf8("1\t\xF0\x9F\x98\x80"));
    // A mark says more than the name: Windows' "Unicode" is UTF-16 whatever the type claims.
    decoded("markOverDeclaration", "\xFF\xFE" + Utf16("5", false), TextEncoding::Utf8, "5");
    // Without a mark, a declared UTF-16 that names no byte order is read as little-endian.
    decoded("declaredUtf16LittleEndian", Utf16("-42\t17\n", false), TextEncoding::Utf16, "-42\t17\n");
    decoded("declaredUtf16BigEndian", Utf16("-1", true), TextEncoding::Utf16BigEndian, "-1");
    decoded("declaredUtf8ControlKept", "a\x01z", TextEncoding::Utf8, "a\x01z");

    // Five bytes are left, 2D 00 34 00 32. The expected answer is Invalid, not NulCharacter,
    // though the bytes contain zeros.
    refused("utf16OddLength", Utf16("-42", false).chopped(1), undeclared, Refusal::Invalid);
    refused("notUtf8NorUtf16", "\xFF\x41\x42", undeclared, Refusal::Invalid);
    // CF opens a two-byte UTF-8 sequence, but F0 cannot continue it, and three bytes cannot be
    // whole UTF-16 units either.
    refused("windows1251", "\xCF\xF0\xE8", undeclared, Refusal::Invalid);
    refused("utf16Nul", Utf16(QString("1") + QChar(0) + "2", false), undeclared, Refusal::NulCharacter);
    // The bytes 31 00 32 00 would be taken for UTF-16 if nothing were declared. The declaration
    // rules that out, so the zeros count as NUL characters.
    refused("declaredUtf8WithZeros", Utf16("12", false), TextEncoding::Utf8, Refusal::NulCharacter);
    refused("utf16LoneSurrogate", Utf16(QString(QChar(0xD800)) + "1", false), TextEncoding::Utf16, Refusal::Invalid);
    refused("utf16TrailingSurrogateFirst", Utf16(QString(QChar(0xDC00)), true), TextEncoding::Utf16BigEndian,
            Refusal::Invalid);
    // Even plain ASCII is refused under an unknown charset; only an undeclared one is worked out
    // from the bytes.
    refused("unknownCharset", "abc", TextEncoding::Unknown, Refusal::Invalid);
}

void TestTextDecoding::decodesWhatTheBytesShow()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, declared);
    QFETCH(int, refusal);
    QFETCH(QString, text);
    const DecodedText decoded = DecodeText(View(bytes), declared);
    QCOMPARE(int(decoded.refusal), refusal);
    // fromStdString reads UTF-8, so this also checks that the decoded text is UTF-8 whatever the
    // input was.
    QCOMPARE(QString::fromStdString(decoded.text), text);
}

void TestTextDecoding::readsDeclaredCharset_data()
{
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::newRow("gtkPlainText") << "text/plain;charset=utf-8" << TextEncoding::Utf8;
    QTest::newRow("upperCase") << "text/plain;charset=UTF-8" << TextEncoding::Utf8;
    QTest::newRow("utf16") << "text/plain;charset=utf-16" << TextEncoding::Utf16;
    QTest::newRow("utf16le") << "text/plain;charset=utf-16le" << TextEncoding::Utf16LittleEndian;
    QTest::newRow("utf16be") << "text/plain;charset=UTF-16BE" << TextEncoding::Utf16BigEndian;
    // Covers a parameter before the charset, blanks after the semicolons, quotes, and the name
    // without its hyphen.
    QTest::newRow("quotedAndSpaced") << "text/plain; format=flowed; charset=\"utf8\"" << TextEncoding::Utf8;
    QTest::newRow("asciiIsUtf8") << "text/plain;charset=us-ascii" << TextEncoding::Utf8;
    // A charset that is named but not supported differs from none at all: DecodeText refuses
    // Unknown and inspects the bytes for Undeclared.
    QTest::newRow("latin1Unknown") << "text/plain;charset=iso-8859-1" << TextEncoding::Unknown;
    QTest::newRow("noCharset") << "text/plain" << TextEncoding::Undeclared;
    QTest::newRow("calcQuotedText") << "application/x-libreoffice-tsvc" << TextEncoding::Undeclared;
    QTest::newRow("otherParameter") << "application/x-openoffice-sylk;windows_formatname=\"Sylk\""
                                    << TextEncoding::Undeclared;
    // The part before the first semicolon is the type itself, so a charset there declares nothing.
    QTest::newRow("charsetAsTypeName") << "charset=utf-8" << TextEncoding::Undeclared;
}

void TestTextDecoding::readsDeclaredCharset()
{
    QFETCH(QString, mimeType);
    QFETCH(TextEncoding, encoding);
    QCOMPARE(EncodingOfMimeType(mimeType.toStdString()), encoding);
}

void TestTextDecoding::decodesOneUtf8Sequence_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<uint>("value");
    QTest::addColumn<int>("length"); // 0: no well-formed sequence
    QTest::newRow("ascii") << QByteArray("A1") << 0x41u << 1;
    // Only the first sequence is read: D0 9F gives (10 hex << 6) + 1F hex = 41F hex, and the
    // second letter is left alone.
    QTest::newRow("twoBytes") << QByteArray("Пр") << 0x41Fu << 2;
    QTest::newRow("threeBytes") << QByteArray("\xE2\x82\xAC") << 0x20ACu << 3;
    QTest::newRow("fourBytes") << QByteArray("\xF0\x9F\x98\x80") << 0x1F600u << 4;
    QTest::newRow("lastCodePoint") << QByteArray("\xF4\x8F\xBF\xBF") << 0x10FFFFu << 4;
    QTest::newRow("empty") << QByteArray() << 0u << 0;
    QTest::newRow("continuationFirst") << QByteArray("\x80") << 0u << 0;
    // C0 AF would yield 2F, a slash, which fits in one byte; longer spellings of a value are not
    // well-formed. The next row spells the same slash in three bytes.
    QTest::newRow("overlongTwo") << QByteArray("\xC0\xAF") << 0u << 0;
    QTest::newRow("overlongThree") << QByteArray("\xE0\x80\xAF") << 0u << 0;
    QTest::newRow("overlongFour") << QByteArray("\xF0\x8F\xBF\xBF") << 0u << 0;
    // ED A0 80 works out to D800, a surrogate, which UTF-8 may not carry.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << 0u << 0;
    // F4 90 80 80 works out to 110000 hex, one past the last code point.
    QTest::newRow("beyondUnicode") << QByteArray("\xF4\x90\x80\x80") << 0u << 0;
    QTest::newRow("cut") << QByteArray("\xD0") << 0u << 0;
    QTest::newRow("badContinuation") << QByteArray("\xE2\x82\x41") << 0u << 0;
}

void TestTextDecoding::decodesOneUtf8Sequence()
{
    QFETCH(QByteArray, text);
    QFETCH(uint, value);
    QFETCH(int, length);
    const CodePoint next = NextCodePoint(View(text));
    // A sequence that fails has length 0 and value 0, so a caller stepping by the length has to
    // check for 0 or it would never advance.
    QCOMPARE(int(next.length), length);
    QCOMPARE(uint(next.value), value);
}

QTEST_APPLESS_MAIN(TestTextDecoding)
#include "tst_textdecoding.moc"

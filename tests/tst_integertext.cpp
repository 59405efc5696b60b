// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "integertext.h"

#include <QTest>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

// Checks the conversions between text and 32-bit integers, and the text of a mean. Qt Test runs
// each slot once for every row of the _data slot that shares its name, so most cases are table
// rows. The last slot has no table: it builds a large set of doubles and compares MeanText with
// the standard library's rounding to 15 significant digits.
class TestIntegerText : public QObject {
    Q_OBJECT

private slots:
    void acceptsInteger_data();
    void acceptsInteger();
    void rejectsNonInteger_data();
    void rejectsNonInteger();
    void integerTextRoundTrips_data();
    void integerTextRoundTrips();
    void meanText_data();
    void meanText();
    void meanTextIsTheValueTo15Digits();
};

void TestIntegerText::acceptsInteger_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("plain") << QByteArray("7") << 7;
    QTest::newRow("leadingBlanks") << QByteArray("   7") << 7;
    QTest::newRow("leadingZeros") << QByteArray("007") << 7;
    QTest::newRow("plusSign") << QByteArray("+7") << 7;
    QTest::newRow("minusSign") << QByteArray("-7") << -7;
    QTest::newRow("blanksThenSign") << QByteArray("  -7") << -7;
    QTest::newRow("minusZero") << QByteArray("-0") << 0;
    QTest::newRow("int32Max") << QByteArray("2147483647") << std::numeric_limits<int>::max();
    QTest::newRow("int32Min") << QByteArray("-2147483648") << std::numeric_limits<int>::min();
    QTest::newRow("dollarHex") << QByteArray("$FF") << 255;
    QTest::newRow("zeroXHex") << QByteArray("0x0A") << 10;
    QTest::newRow("upperZeroXHex") << QByteArray("0XaB") << 171;
    QTest::newRow("xHex") << QByteArray("x1f") << 31;
    QTest::newRow("upperXHex") << QByteArray("X1F") << 31;
    // Twelve hex digits pass because the limit is on the value, not on the length; $100000000,
    // with nine, is rejected below.
    QTest::newRow("hexLeadingZeros") << QByteArray("$000000000010") << 16;
    // Hex gives the 32-bit pattern, read as two's complement, so eight F digits are -1 and not an
    // overflow. Decimal text has no such reading: 2147483648 is rejected.
    QTest::newRow("hexAllOnesIsMinusOne") << QByteArray("$FFFFFFFF") << -1;
    QTest::newRow("hexHighBitIsInt32Min") << QByteArray("$80000000") << std::numeric_limits<int>::min();
    QTest::newRow("minusNegatesHex") << QByteArray("-$10") << -16;
    // The sign applies after the pattern is read: $FFFFFFFF is -1, and negating it gives 1.
    QTest::newRow("minusNegatesHexPattern") << QByteArray("-$FFFFFFFF") << 1;
    // The negation of -2147483648 does not fit in 32 bits and must wrap back to the same value.
    QTest::newRow("minusHexInt32MinWraps") << QByteArray("-$80000000") << std::numeric_limits<int>::min();
    QTest::newRow("plusHex") << QByteArray("+0x10") << 16;
}

void TestIntegerText::acceptsInteger()
{
    QFETCH(QByteArray, text);
    QFETCH(int, expected);
    const std::optional<std::int32_t> value = ParseInteger(text.toStdString());
    QVERIFY(value.has_value());
    QCOMPARE(*value, expected);
}

void TestIntegerText::rejectsNonInteger_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("blanksOnly") << QByteArray("   ");
    QTest::newRow("trailingBlank") << QByteArray("7 ");
    QTest::newRow("decimalFraction") << QByteArray("7.5");
    QTest::newRow("blankAfterSign") << QByteArray("- 7");
    QTest::newRow("signAlone") << QByteArray("-");
    QTest::newRow("twoSigns") << QByteArray("+-7");
    QTest::newRow("dollarAlone") << QByteArray("$");
    QTest::newRow("zeroXAlone") << QByteArray("0x");
    QTest::newRow("signedPrefixAlone") << QByteArray("-x");
    QTest::newRow("aboveInt32Max") << QByteArray("2147483648");
    QTest::newRow("belowInt32Min") << QByteArray("-2147483649");
    QTest::newRow("manyDigits") << QByteArray("99999999999999999999999");
    QTest::newRow("hexBeyond32Bits") << QByteArray("$100000000");
    QTest::newRow("badHexDigit") << QByteArray("$FG");
    QTest::newRow("signAfterPrefix") << QByteArray("0x-1");
    // A hex prefix counts only directly after the blanks and sign; here a zero comes first, so the
    // text is decimal and the x is a bad digit.
    QTest::newRow("decimalThenHexPrefix") << QByteArray("00x1");
    QTest::newRow("leadingTab") << QByteArray("\t7");
    // Only ordinary blanks may lead. The literal is split because a hex escape takes every hex
    // digit after it and would swallow the 7.
    QTest::newRow("leadingNoBreakSpace") << QByteArray("\xC2\xA0"
                                                       "7");
    QTest::newRow("trailingLetter") << QByteArray("7a");
    QTest::newRow("exponent") << QByteArray("1e3");
    QTest::newRow("letters") << QByteArray("abc");
    QTest::newRow("cyrillic") << QByteArray("семь");
    QTest::newRow("fullwidthDigit") << QByteArray("\xEF\xBC\x97");
    // The explicit length keeps the bytes after the NUL, and the split keeps the 1 out of the
    // octal escape.
    QTest::newRow("embeddedNul") << QByteArray("7\0"
                                               "1",
                                               3);
}

void TestIntegerText::rejectsNonInteger()
{
    QFETCH(QByteArray, text);
    // Passing the size matters for embeddedNul: a view made from the pointer alone would end at
    // the NUL and hold a valid 7.
    QVERIFY(!ParseInteger(std::string_view(text.constData(), std::size_t(text.size()))).has_value());
}

void TestIntegerText::integerTextRoundTrips_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("zero") << 0 << QByteArray("0");
    QTest::newRow("negative") << -50 << QByteArray("-50");
    QTest::newRow("int32Max") << std::numeric_limits<int>::max() << QByteArray("2147483647");
    QTest::newRow("int32Min") << std::numeric_limits<int>::min() << QByteArray("-2147483648");
}

void TestIntegerText::integerTextRoundTrips()
{
    QFETCH(int, value);
    QFETCH(QByteArray, expected);
    const std::string text = IntegerText(value);
    QCOMPARE(QByteArray::fromStdString(text), expected);
    // An empty optional never equals an int, so this also fails when the text is rejected.
    QVERIFY(ParseInteger(text) == value);
}

void TestIntegerText::meanText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("expected");
    for (const QByteArray &separator : {QByteArray("."), QByteArray(",")}) {
        const auto row = [&](const char *name, double value, QByteArray expected) {
            // Expected texts are written with a point and adapted here: 1.5 becomes 1,5 on the
            // second pass, while -50 has nothing to replace.
            expected.replace('.', separator);
            QTest::addRow("%s%s", name, separator.constData()) << value << separator << expected;
        };
        row("fourThirds", 4.0 / 3, "1.33333333333333");
        row("twoThirds", 2.0 / 3, "0.666666666666667");
        row("minusOneThird", -1.0 / 3, "-0.333333333333333");
        row("oneAndHalf", 1.5, "1.5");
        row("tenth", 0.1, "0.1");
        row("integral", -50, "-50");
        row("zero", 0.0, "0");
        row("negativeZero", -0.0, "0");
        // No group separators and no exponent anywhere in the int32 range.
        row("int32Max", 2147483647.0, "2147483647");
        row("int32Min", -2147483648.0, "-2147483648");
        // Nine digits before the point leave six after it, so 142857142.857142857... rounds up to
        // end in 143.
        row("largeFraction", 1e9 / 7, "142857142.857143");
        row("halfBelowZero", -0.5, "-0.5");
    }
    // This separator takes two bytes, so it has to be inserted as a string and not as a single
    // char.
    QTest::newRow("multiByteSeparator") << 1.5 << QByteArray("\xD9\xAB")
                                        << QByteArray("1\xD9\xAB"
                                                      "5");
}

void TestIntegerText::meanText()
{
    QFETCH(double, value);
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(MeanText(value, separator.toStdString())), expected);
}

// Every mean a matrix can have near zero and at the int32 edges, and doubles of every magnitude:
// the text is the value rounded to 15 significant digits, however it is worked out.
void TestIntegerText::meanTextIsTheValueTo15Digits()
{
    const auto rounded = [](double value) {
        char buffer[64];
        // Adding zero's special case drops the sign of -0.0, which to_chars would write as -0. The
        // result has no terminating NUL, so the string is built from the end pointer.
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, value == 0 ? 0.0 : value, std::chars_format::general, 15).ptr;
        return std::string(buffer, end);
    };
    std::vector<double> values;
    // The shift needs 64 bits, as 2 to the power 31 does not fit in an int.
    constexpr std::int64_t int32Span = std::int64_t{1} << 31;
    for (int rows = 1; rows <= 10; ++rows) {
        for (std::int64_t sum = -3000; sum <= 3000; ++sum)
            values.push_back(double(sum) / rows);
        // These are the largest and smallest sums of that many int32 values; for 10 rows,
        // 21474836470 and -21474836480. The clamped step moves only inward, by up to 2000, so the
        // mean stays within the int32 range.
        for (std::int64_t edge : {rows * (int32Span - 1), -rows * int32Span})
            for (std::int64_t step = -2000; step <= 2000; ++step)
                values.push_back(
                    double(edge - (edge > 0 ? std::max<std::int64_t>(step, 0) : std::min<std::int64_t>(step, 0))) /
                    rows);
    }
    // The fixed seed makes a failing run repeatable.
    std::mt19937_64 random(15);
    // Drawing the exponent evenly gives small and large magnitudes equal weight; drawing the value
    // itself would almost always give huge numbers.
    std::uniform_real_distribution<double> exponent(-20, 20);
    for (int i = 0; i < 200000; ++i)
        values.push_back((i % 2 ? -1 : 1) * std::pow(10.0, exponent(random)));
    // Tries each edge with its nearest double on either side. General format with 15 digits
    // changes to an exponent below 1e-4 and from 1e15 on, judged after rounding: the double just
    // under 1e15 already rounds up to 1e+15. Likewise 99999999999999.99 gains a digit and becomes
    // 100000000000000.
    for (double edge : {1e-4, 1e-3, 1e14, 1e15, 999999999999999.4, 99999999999999.99, 0.000999999999999999})
        for (double value = std::nextafter(edge, 0.0), i = 0; i < 3; ++i, value = std::nextafter(value, 1e300))
            values.push_back(value);
    // The first mismatch ends the test; its value is printed with 17 digits, enough to identify
    // the exact double.
    for (const double value : values)
        if (MeanText(value, ".") != rounded(value))
            QFAIL(qPrintable(
                QStringLiteral("%1: %2, not %3")
                    .arg(value, 0, 'g', 17)
                    .arg(QString::fromStdString(MeanText(value, ".")), QString::fromStdString(rounded(value)))));
}

QTEST_APPLESS_MAIN(TestIntegerText)
#include "tst_integertext.moc"

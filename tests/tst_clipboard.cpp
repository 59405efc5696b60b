// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// What a paste takes from each form the spreadsheets offer, as LibreOffice Calc offers them under
// each desktop integration (X11, GTK 3, KDE) and Gnumeric and editors offer theirs.

#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include <utility>
#include <vector>

namespace {

using Forms = std::vector<std::pair<QString, QByteArray>>;

const QString QuotedText = QStringLiteral("application/x-libreoffice-tsvc");
const QString Utf8Text = QStringLiteral("text/plain;charset=utf-8");
const QString Utf16Text = QStringLiteral("text/plain;charset=utf-16");
const QString PlainText = QStringLiteral("text/plain");

// Gives UTF-16 with the low byte first and no byte order mark: "-" (U+002D) becomes 2D 00, and "П"
// (U+041F) becomes 1F 04.
QByteArray Utf16(const QString &text)
{
    QByteArray bytes;
    for (const QChar unit : text) {
        bytes += char(unit.unicode() & 0xFF);
        bytes += char(unit.unicode() >> 8);
    }
    return bytes;
}

// Calc's plain text turns a cell's tab or line break into a space; its quoted text keeps them.
const QString CalcBlock = QStringLiteral("-42\t17\n3\t\"П\tx\"\n");
const QString CalcBlockAsPlainText = QStringLiteral("-42\t17\n3\tП x\n");

} // namespace

// Lets a whole list of forms be one column of the test table. It specialises a Qt template, so it
// stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Forms)

class TestClipboard : public QObject {
    Q_OBJECT

private slots:
    void pastesEveryFormOffered_data();
    void pastesEveryFormOffered();
    void cutsTextPastTheLimit();
};

void TestClipboard::pastesEveryFormOffered_data()
{
    QTest::addColumn<Forms>("forms");
    QTest::addColumn<QString>("text"); // empty: nothing to paste
    // Forms are listed in the order they are offered. The plain text differs from the quoted one,
    // so the result shows which was read: here the quoted text comes second and still wins.
    QTest::newRow("calcX11") << Forms{{Utf8Text, CalcBlockAsPlainText.toUtf8()},
                                      {QuotedText, CalcBlock.toUtf8()},
                                      {PlainText, CalcBlockAsPlainText.toUtf8()}}
                             << CalcBlock;
    QTest::newRow("calcGtk3") << Forms{{Utf16Text, Utf16(CalcBlockAsPlainText)},
                                       {QuotedText, Utf16(CalcBlock)},
                                       {Utf8Text, CalcBlockAsPlainText.toUtf8()},
                                       {PlainText, CalcBlockAsPlainText.toUtf8()}}
                              << CalcBlock;
    QTest::newRow("calcGtk3SingleNumber") << Forms{{QuotedText, Utf16("-42")}, {Utf8Text, "-42"}} << "-42";
    // Each byte here is below 0x80 and none is zero (1F 04 40 04 ...), so these UTF-16 bytes are
    // valid UTF-8 too. Neither a validity check nor a search for zero bytes can tell the encoding.
    QTest::newRow("calcGtk3CyrillicCell") << Forms{{QuotedText, Utf16("Привет")}, {Utf8Text, "Привет"}} << "Привет";
    QTest::newRow("calcKf5") << Forms{{Utf16Text, Utf16(CalcBlockAsPlainText)},
                                      {QuotedText, CalcBlock.toUtf8()},
                                      {Utf8Text, CalcBlockAsPlainText.toUtf8()},
                                      {PlainText, CalcBlockAsPlainText.toUtf8()}}
                             << CalcBlock;
    QTest::newRow("utf16PlainTextOnly") << Forms{{Utf16Text, Utf16("1\t2\n")}} << "1\t2\n";
    // The two forms hold different numbers, so the result tells which one was taken.
    QTest::newRow("utf8PlainTextBeforeUtf16") << Forms{{Utf8Text, "1\t2"}, {Utf16Text, Utf16("3\t4")}} << "1\t2";
    QTest::newRow("unknownCharsetLeftToToolkit")
        << Forms{{QStringLiteral("text/plain;charset=iso-8859-5"), "\xBF"}, {PlainText, "5"}} << "5";
    QTest::newRow("editorText") << Forms{{PlainText, "7 8\n"}} << "7 8\n";
    // The leading FF FE is a byte order mark: it must choose the encoding and not appear in the
    // pasted text.
    QTest::newRow("markedUtf16") << Forms{{QuotedText, "\xFF\xFE" + Utf16("1\t2")}} << "1\t2";
    // Nothing sensible: the paste finds no text, and the matrix stays as it was.
    QTest::newRow("quotedTextCut") << Forms{{QuotedText, Utf16("-42").chopped(1)}, {PlainText, "-42"}} << "";
    // FF never occurs in UTF-8, and three bytes cannot be whole UTF-16 units, so neither reading
    // fits.
    QTest::newRow("quotedTextNotUtf8") << Forms{{QuotedText, "\xFF\x41\x42"}} << "";
    // The explicit length keeps the zero byte, which a plain C string would end at.
    QTest::newRow("declaredUtf8WithNul") << Forms{{Utf8Text, QByteArray("1\0", 2)}} << "";
    QTest::newRow("picturesOnly") << Forms{{QStringLiteral("image/png"), "\x89PNG"}} << "";
    QTest::newRow("nothing") << Forms{} << "";
}

void TestClipboard::pastesEveryFormOffered()
{
    QFETCH(Forms, forms);
    QFETCH(QString, text);
    auto *data = new QMimeData;
    for (const auto &[format, bytes] : forms)
        data->setData(format, bytes);
    // The clipboard takes ownership of the data, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(data);
    const ClipboardText pasted = TextToPaste();
    QCOMPARE(pasted.text, text);
    QCOMPARE(int(pasted.found), int(text.isEmpty() ? ClipboardText::Found::NoText : ClipboardText::Found::Text));
}

void TestClipboard::cutsTextPastTheLimit()
{
    // Enough to refuse the paste for its size, however the text is encoded.
    auto *data = new QMimeData;
    data->setData(QuotedText, Utf16(QString(int(MaxPastedTextBytes), QChar(0x416))));
    QGuiApplication::clipboard()->setMimeData(data);
    const ClipboardText pasted = TextToPaste();
    QCOMPARE(int(pasted.found), int(ClipboardText::Found::Text));
    QVERIFY(pasted.text.toUtf8().size() > int(MaxPastedTextBytes));
    QVERIFY(pasted.text.size() <= int(MaxPastedTextBytes) + 1);
}

QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"

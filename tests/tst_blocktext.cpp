// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "blocktext.h"

#include "blockspec.h"
#include "clipboardformats.h"

#include <QTest>

namespace {

// Checks a reading that must have succeeded. In the notation of the tests "|" parts cells and "/"
// parts rows, so "1|2/3|4" is two rows of two; "-" is a block without rows. A failed comparison
// leaves this function only, but still fails the test.
void CompareReading(const BlockReading &reading, const QString &block)
{
    QCOMPARE(int(reading.refusal), int(BlockReading::Refusal::None));
    QCOMPARE(Spec(reading.block), block);
    // The counts reported beside the block must agree with it, and each row must be as wide as
    // cols: short rows have been filled up.
    QCOMPARE(reading.rows, int(reading.block.size()));
    for (const auto &row : reading.block)
        QCOMPARE(int(row.size()), reading.cols);
}

} // namespace

// Checks the reading of pasted text and of delimited files, the writing of both, and the richer
// clipboard formats. Besides fixed expectations there are two round trips,
// delimitedTextReadsBack() and copiedTextReadsBack(): the writers quote just where their reader
// would otherwise take a cell apart, trim it or drop a row, so a change to one side has to be
// matched on the other.
class TestBlockText : public QObject {
    Q_OBJECT

private slots:
    void readsBlock_data();
    void readsBlock();
    void readsDelimited_data();
    void readsDelimited();
    void choosesSeparator_data();
    void choosesSeparator();
    void refusesOversizedText_data();
    void refusesOversizedText();
    void writesDelimited_data();
    void writesDelimited();
    void delimitedTextReadsBack_data();
    void delimitedTextReadsBack();
    void writesClipboardText_data();
    void writesClipboardText();
    void copiedTextReadsBack_data();
    void copiedTextReadsBack();
    void numbersCarryTheirValue_data();
    void numbersCarryTheirValue();
    void writesSpreadsheetFormats_data();
    void writesSpreadsheetFormats();
};

void TestBlockText::readsBlock_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("block");
    QTest::newRow("singleCell") << QByteArray("42") << "42";
    // No text at all is one empty cell, while text made of blank lines alone, as in
    // blankLinesOnlyMakeNoRows, gives no rows.
    QTest::newRow("emptyTextIsOneEmptyCell") << QByteArray("") << "";
    QTest::newRow("spreadsheetRowsEndInLineFeed") << QByteArray("1\t2\n3\t4\n") << "1|2/3|4";
    QTest::newRow("noFinalLineFeed") << QByteArray("1\t2\n3\t4") << "1|2/3|4";
    QTest::newRow("windowsLineEnds") << QByteArray("1\t2\r\n3\t4\r\n") << "1|2/3|4";
    QTest::newRow("loneCarriageReturnsEndLines") << QByteArray("1\t2\r3\t4\r") << "1|2/3|4";
    QTest::newRow("mixedLineEnds") << QByteArray("1\r\n2\r3\n4") << "1/2/3/4";
    QTest::newRow("trailingBlankLinesMakeNoRows") << QByteArray("1 2\n\n") << "1|2";
    // A line of blanks and tabs at the end is dropped like an empty one, although its tabs would
    // make empty cells further up.
    QTest::newRow("trailingBlanksAndTabsMakeNoRows") << QByteArray("1\t2\r\n\r\n \t \r\n\t\r") << "1|2";
    QTest::newRow("blankLinesOnlyMakeNoRows") << QByteArray("\n \r\n\t\n") << "-";
    QTest::newRow("emptyFieldsAreEmptyCells") << QByteArray("\t5\t\n") << "|5|";
    QTest::newRow("fieldsTrimmed") << QByteArray(" -1 \t 7\n") << "-1|7";
    // Without a tab outside quotes, runs of blanks part the fields, and blanks at either end of a
    // line make no cells.
    QTest::newRow("spacesPartFieldsWithoutTabs") << QByteArray("1  2 3\n  4 5 6  ") << "1|2|3/4|5|6";
    // A single tab is enough to turn the blanks into ordinary text.
    QTest::newRow("spacesStayInsideTabFields") << QByteArray("1 2\t3") << "1 2|3";
    // The widest row sets the width: the 4 gets two empty cells to match the three columns above
    // it.
    QTest::newRow("shortRowsFilledWithEmptyCells") << QByteArray("1 2 3\n4") << "1|2|3/4||";
    QTest::newRow("emptyLineInsideIsARowOfEmptyCells") << QByteArray("1\t2\n\n3\t4") << "1|2/|/3|4";
    QTest::newRow("textKeptAsTyped") << QByteArray("abc\t$FF\t1,5") << "abc|$FF|1,5";
    // Ten by ten is the largest block taken; refusesOversizedText() tries eleven. chopped(1)
    // removes the last "/", which would stand for one more row.
    QTest::newRow("tenByTen") << QByteArray("1 2 3 4 5 6 7 8 9 10\n").repeated(10)
                              << QString("1|2|3|4|5|6|7|8|9|10/").repeated(10).chopped(1);
    // Quoted fields, as spreadsheets write a cell that holds a tab, a line break or a quote.
    QTest::newRow("quotedTab") << QByteArray("\"a\tb\"\t1") << "a\tb|1";
    QTest::newRow("quotedLineFeed") << QByteArray("\"x\ny\"\t2\n") << "x\ny|2";
    QTest::newRow("quotedCarriageReturn") << QByteArray("\"x\ry\"\t2\r") << "x\ry|2";
    QTest::newRow("quotedCrLf") << QByteArray("\"x\r\ny\"\t2\r\n3\t4\r\n") << "x\r\ny|2/3|4";
    QTest::newRow("doubledQuotes") << QByteArray("\"say \"\"5\"\"\"\t\"\"\"\"") << "say \"5\"|\"";
    // The quote is never closed, so it is plain text, and the tab and line feed after it part
    // cells and rows as usual.
    QTest::newRow("quoteOnlyAtStartIsText") << QByteArray("\"5\t6\n7\t8") << "\"5|6/7|8";
    // Text straight after the closing quote means that the field wasn't a quoted one, so its
    // quotes stay.
    QTest::newRow("textAfterClosingQuoteKeepsQuotes") << QByteArray("\"a\"b\t1") << "\"a\"b|1";
    QTest::newRow("quoteInsideFieldIsText") << QByteArray("a\"b\t\"c") << "a\"b|\"c";
    QTest::newRow("emptyQuotedField") << QByteArray("\"\"\t1") << "|1";
    // Quotes make the difference at the end of the text: an empty line there is dropped, a quoted
    // empty field is a row.
    QTest::newRow("quotedEmptyLastRowIsARow") << QByteArray("1\n\"\"\n") << "1/";
    // Blanks outside the quotes are trimmed, those inside belong to the cell.
    QTest::newRow("blanksAroundQuotedField") << QByteArray(" \"a\" \t \" b \" ") << "a| b ";
    QTest::newRow("raggedQuotedBlock") << QByteArray("\"a\nb\"\n1\t\"2\"\t3\n\"\"") << "a\nb||/1|2|3/||";
    // The one tab stands inside quotes and doesn't count, so blanks part the fields here.
    QTest::newRow("quotedFieldsAmongSpaces") << QByteArray("\"a b\" c\n\"x\ty\"  \"\"") << "a b|c/x\ty|";
    // A lone CR starts a line, so a quote after it opens a field: its tab is no separator.
    QTest::newRow("quotedTabAfterLoneCarriageReturn") << QByteArray("1 2\r\"a\tb\" 3") << "1|2/a\tb|3";
}

void TestBlockText::readsBlock()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, block);
    CompareReading(ReadBlock(text.toStdString()), block);
}

void TestBlockText::readsDelimited_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("block");
    QTest::newRow("commas") << QByteArray("1,2\n3,4\n") << ',' << "1|2/3|4";
    QTest::newRow("semicolons") << QByteArray("1;2\r\n3;4") << ';' << "1|2/3|4";
    QTest::newRow("tabs") << QByteArray("1\t2\r3\t4\r") << '\t' << "1|2/3|4";
    // Unlike ReadBlock(), this reader trims nothing. The final comma opens a third, empty field.
    QTest::newRow("fieldsKeptExactly") << QByteArray(" 5 , x \t,") << ',' << " 5 | x \t|";
    QTest::newRow("otherSeparatorsAreText") << QByteArray("1;2,3\t4") << ',' << "1;2|3\t4";
    QTest::newRow("quotedSeparator") << QByteArray("\"1,5\",2") << ',' << "1,5|2";
    QTest::newRow("quotedLineBreaks") << QByteArray("\"a\r\nb\",\"c\rd\"\r\n") << ',' << "a\r\nb|c\rd";
    QTest::newRow("doubledQuotes") << QByteArray("\"a\"\"b\";\"\"\"\"") << ';' << "a\"b|\"";
    // The quotes are taken off and the blank after them stays in the cell, where ReadBlock() would
    // trim it.
    QTest::newRow("blanksAfterClosingQuoteKept") << QByteArray("\"a\" ,c") << ',' << "a |c";
    // Since the quote is never closed, the comma and line feed after it still count: the first row
    // has three fields, and the second is filled up to three.
    QTest::newRow("unterminatedQuoteIsText") << QByteArray("q,\"abc,d\n1,2\n") << ',' << "q|\"abc|d/1|2|";
    QTest::newRow("trailingBlankLinesMakeNoRows") << QByteArray("1,2\n\n\r\n") << ',' << "1|2";
    QTest::newRow("trailingRowOfEmptyFieldsMakesNoRow") << QByteArray("1,2\n,\n") << ',' << "1|2";
    // The same row as in the case above, but its quoted first field marks it as meant, so it is
    // kept. DelimitedText() relies on this for a last row of empty cells.
    QTest::newRow("quotedEmptyFieldKeepsLastRow") << QByteArray("1,2\n\"\",\n") << ',' << "1|2/|";
    QTest::newRow("blankLineInsideIsARow") << QByteArray("1\n\n2") << ',' << "1//2";
    QTest::newRow("raggedRowsPadded") << QByteArray("1\n1,2,3\n\"x\ny\"") << ',' << "1||/1|2|3/x\ny||";
    // Here an empty text has no rows, whereas ReadBlock() makes one empty cell of it.
    QTest::newRow("emptyTextHasNoRows") << QByteArray("") << ',' << "-";
}

void TestBlockText::readsDelimited()
{
    QFETCH(QByteArray, text);
    QFETCH(char, separator);
    QFETCH(QString, block);
    CompareReading(ReadDelimited(text.toStdString(), separator), block);
}

// The order of preference is tab, semicolon, comma. A separator counts wherever it stands in the
// text, unless it is inside a quoted field.
void TestBlockText::choosesSeparator_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<char>("separator");
    QTest::newRow("tab") << QByteArray("1\t2") << '\t';
    QTest::newRow("tabOnALaterLine") << QByteArray("1;2,3\n4\t5") << '\t';
    QTest::newRow("semicolon") << QByteArray("1;2\n3;4") << ';';
    // The comma may be a decimal one, as in 1,5, so a semicolon goes before it.
    QTest::newRow("semicolonBeforeComma") << QByteArray("1,5;2") << ';';
    QTest::newRow("comma") << QByteArray("1,2") << ',';
    // With nothing to part the fields, the comma is the answer; each line is then one cell.
    QTest::newRow("nothingToPart") << QByteArray("5\n6") << ',';
    QTest::newRow("tabInsideQuotesOnly") << QByteArray("\"a\tb\";c") << ';';
    QTest::newRow("semicolonInsideQuotesOnly") << QByteArray("\"1;2\",3\n\"x\n;\t\",4") << ',';
    // An unclosed quote is text and can't hide the semicolon after it.
    QTest::newRow("strayQuoteHidesNothing") << QByteArray("\"a;b") << ';';
    // The lone carriage return ends the first line, so the quote after it opens a field and hides
    // the semicolon.
    QTest::newRow("semicolonQuotedAfterLoneCarriageReturn") << QByteArray("a,b\r\"x;y\",c") << ',';
}

void TestBlockText::choosesSeparator()
{
    QFETCH(QByteArray, text);
    QFETCH(char, separator);
    QCOMPARE(ChooseSeparator(text.toStdString()), separator);
}

void TestBlockText::refusesOversizedText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    const int tooLarge = int(BlockReading::Refusal::TooLarge);
    // A block that is too large still reports its size, 11 by 1 here, although its cells aren't
    // handed over.
    QTest::newRow("elevenRows") << QByteArray("1\n").repeated(11) << tooLarge << 11 << 1;
    // Ten tabs part eleven fields.
    QTest::newRow("elevenColumns") << QByteArray("1\t").repeated(10) + "1" << tooLarge << 1 << 11;
    // Each field holds a line feed: 22 lines of text, but 11 rows.
    QTest::newRow("elevenQuotedRows") << QByteArray("\"1\n2\"\n").repeated(11) << tooLarge << 11 << 1;
    // 64 * 1024 + 1 = 65537 bytes. The length alone refuses the text, so no rows or columns are
    // counted.
    QTest::newRow("overSizeLimit") << QByteArray(64 * 1024 + 1, ' ') << int(BlockReading::Refusal::TextTooLong) << 0
                                   << 0;
}

void TestBlockText::refusesOversizedText()
{
    QFETCH(QByteArray, text);
    QFETCH(int, refusal);
    QFETCH(int, rows);
    QFETCH(int, cols);
    // None of these texts depends on which reader gets it, so both must refuse alike.
    for (const BlockReading &reading : {ReadBlock(text.toStdString()), ReadDelimited(text.toStdString(), '\t')}) {
        QCOMPARE(int(reading.refusal), refusal);
        QCOMPARE(reading.rows, rows);
        QCOMPARE(reading.cols, cols);
        QVERIFY(reading.block.empty());
    }
    // The limit itself is still allowed: exactly MaxPastedTextBytes blanks are read without a
    // refusal.
    QCOMPARE(int(ReadBlock(std::string(MaxPastedTextBytes, ' ')).refusal), int(BlockReading::Refusal::None));
    QCOMPARE(int(ReadDelimited(std::string(MaxPastedTextBytes, ' '), ',').refusal), int(BlockReading::Refusal::None));
}

void TestBlockText::writesDelimited_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("everyRowEnded") << "1|2/3|4" << ',' << QByteArray("1,2\n3,4\n");
    // A single cell gets its line feed too, unlike in BlockText().
    QTest::newRow("singleCellEnded") << "5" << '\t' << QByteArray("5\n");
    // The comma, the quote, the line feed and the carriage return each force quotes, and a quote
    // inside is doubled. The last cell needs none.
    QTest::newRow("quotedWhereNeeded") << "1,5|a\"b|x\ny|c\rd|ef" << ','
                                       << QByteArray("\"1,5\",\"a\"\"b\",\"x\ny\",\"c\rd\",ef\n");
    // A cell with a tab, a semicolon or a comma is quoted whichever of them is in use; otherwise
    // ChooseSeparator() could pick the wrong one on reading back.
    QTest::newRow("everySeparatorQuoted") << "1;2|3,4|e\tf|5" << ';' << QByteArray("\"1;2\";\"3,4\";\"e\tf\";5\n");
    QTest::newRow("tabQuotedWhenSeparator") << "e\tf|g" << '\t' << QByteArray("\"e\tf\"\tg\n");
    // ReadDelimited() keeps blanks, so they need no quotes here.
    QTest::newRow("blanksKeptUnquoted") << " 5 |x " << ',' << QByteArray(" 5 ,x \n");
    // Written plainly, the last row would be a lone comma, which the reader drops; the quoted
    // first field keeps it.
    QTest::newRow("lastRowOfEmptyCellsKept") << "1|2/|" << ',' << QByteArray("1,2\n\"\",\n");
    QTest::newRow("emptyRowInsideUnquoted") << "1/" << ',' << QByteArray("1\n\"\"\n");
}

void TestBlockText::writesDelimited()
{
    QFETCH(QString, block);
    QFETCH(char, separator);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(DelimitedText(Parse(block), separator)), text);
}

void TestBlockText::delimitedTextReadsBack_data()
{
    QTest::addColumn<QString>("block");
    QTest::newRow("plain") << "1|-2/3|4";
    // Two rows of seven cells: all three separators, a line break, a quote, outer blanks and text
    // after a quoted part, then empty cells around a lone carriage return.
    QTest::newRow("everyKindOfField") << "a\tb|x\r\ny|\"|;|,| q |\"a\"b/|||\r|||";
    QTest::newRow("emptyRows") << "|/|/|";
    QTest::newRow("ragged") << "1|/a|b";
    QTest::newRow("column") << "/a;b/";
}

void TestBlockText::delimitedTextReadsBack()
{
    QFETCH(QString, block);
    for (const char separator : {'\t', ';', ','}) {
        const std::string text = DelimitedText(Parse(block), separator);
        QCOMPARE(Spec(ReadDelimited(text, separator).block), block);
        // A block of one column contains no separator, so there is nothing for ChooseSeparator()
        // to recognise.
        if (Parse(block).front().size() > 1)
            QCOMPARE(ChooseSeparator(text), separator);
    }
}

void TestBlockText::writesClipboardText_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QByteArray>("text");
    // A single cell is written without a line feed, so that pasting it elsewhere adds no line
    // break.
    QTest::newRow("singleCellHasNoLineEnd") << "-1" << QByteArray("-1");
    QTest::newRow("oneEmptyCellIsEmpty") << "" << QByteArray("");
    QTest::newRow("emptyCellAndNegative") << "-1||7/2,5|x|" << QByteArray("-1\t\t7\n2,5\tx\t\n");
    // Besides tabs and quotes, blanks at the ends of a cell need quoting here, because ReadBlock()
    // trims bare fields.
    QTest::newRow("quotedWhereReaderNeedsIt")
        << "a\tb|x\"y/ lead|tail " << QByteArray("\"a\tb\"\t\"x\"\"y\"\n\" lead\"\t\"tail \"\n");
    QTest::newRow("singleCellWithLineBreak") << "x\r\ny" << QByteArray("\"x\r\ny\"");
    // One column means no tabs in the text, and ReadBlock() would then part "a b" at its blank;
    // hence the quotes. In the next case a tab is present and the blank can stand bare.
    QTest::newRow("oneColumnQuotesBlanks") << "a b/c" << QByteArray("\"a b\"\nc\n");
    QTest::newRow("innerBlanksUnquotedBesideTabs") << "a b|c" << QByteArray("a b\tc\n");
    QTest::newRow("lastEmptyRowQuoted") << "1/" << QByteArray("1\n\"\"\n");
}

void TestBlockText::writesClipboardText()
{
    QFETCH(QString, block);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(BlockText(Parse(block))), text);
}

void TestBlockText::copiedTextReadsBack_data()
{
    QTest::addColumn<QString>("block");
    QTest::newRow("oneCell") << "5";
    // Works because an empty text is read as one empty cell.
    QTest::newRow("oneEmptyCell") << "";
    QTest::newRow("row") << "1||3";
    QTest::newRow("column") << "1/2/";
    QTest::newRow("block") << "-1|2,5/|x";
    QTest::newRow("emptyBlock") << "|/|";
    QTest::newRow("everyKindOfCell") << "a\tb|\"q\"| \v/x\r\ny|\r|\"a\"b";
    // Four rows of one column, each needing quotes for another reason: a blank in front, a blank
    // inside, a tab and a quote.
    QTest::newRow("columnWithBlanks") << " a/b c/\t/\"";
}

void TestBlockText::copiedTextReadsBack()
{
    QFETCH(QString, block);
    QCOMPARE(Spec(ReadBlock(BlockText(Parse(block))).block), block);
}

void TestBlockText::numbersCarryTheirValue_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("decimalSeparator");
    QTest::addColumn<QByteArray>("record"); // what the SYLK record of the cell holds after K
    QTest::newRow("integer") << "-12"
                             << "," << QByteArray("-12");
    // A number is written by its value, without the blank, the plus sign and the leading zeros.
    QTest::newRow("integerAsTheWorksheetReadsIt") << " +007"
                                                  << "," << QByteArray("7");
    QTest::newRow("hexadecimal") << "$FF"
                                 << "," << QByteArray("255");
    // The decimal comma becomes a point in the record. With the point as separator, two cases
    // further on, a cell with a comma is text and is quoted as it stands.
    QTest::newRow("meanWithComma") << "-7,33333333333333"
                                   << "," << QByteArray("-7.33333333333333");
    QTest::newRow("meanWithPoint") << "2.125"
                                   << "." << QByteArray("2.125");
    QTest::newRow("otherSeparatorIsText") << "2,125"
                                          << "." << QByteArray("\"2,125\"");
    QTest::newRow("pointIsTextWithComma") << "1.5"
                                          << "," << QByteArray("\"1.5\"");
    QTest::newRow("exponent") << "1e-05"
                              << "," << QByteArray("1e-05");
    // One more than the greatest 32-bit integer, 2147483647, and still a number.
    QTest::newRow("beyondInt32") << "2147483648"
                                 << "," << QByteArray("2147483648");
    // Too large for a double, so the cell is carried as text and not as infinity.
    QTest::newRow("beyondDouble") << "1e999"
                                  << "," << QByteArray("\"1e999\"");
    QTest::newRow("signAlone") << "-"
                               << "," << QByteArray("\"-\"");
    QTest::newRow("separatorAlone") << ","
                                    << "," << QByteArray("\",\"");
    QTest::newRow("trailingText") << "5 apples"
                                  << "," << QByteArray("\"5 apples\"");
    QTest::newRow("empty") << ""
                           << "," << QByteArray("\"\"");
}

void TestBlockText::numbersCarryTheirValue()
{
    QFETCH(QString, cell);
    QFETCH(QString, decimalSeparator);
    QFETCH(QByteArray, record);
    const std::string sylk = BlockSylk({{cell.toStdString()}}, decimalSeparator.toStdString());
    // The cell's record stands between the header and the end record; the block has one cell,
    // hence row Y1 and column X1.
    QCOMPARE(QByteArray::fromStdString(sylk), "ID;PRECTARRAYS\r\nC;Y1;X1;K" + record + "\r\nE\r\n");
}

void TestBlockText::writesSpreadsheetFormats_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QByteArray>("sylk");
    QTest::addColumn<QByteArray>("gnumeric");
    // The starts shared by all rows of data, so that each row below shows just what depends on its
    // cells.
    const QByteArray htmlStart = "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><body><table>";
    const QByteArray rtfStart = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\\f0\\fs20";
    const QByteArray xmlStart = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gnm:ClipboardRange "
                                "xmlns:gnm=\"http://www.gnumeric.org/v10.dtd\" ";
    QTest::newRow("singleCell")
        << "-1" << htmlStart + "<tr><td sdval=\"-1\" sdnum=\"1033;\" x:num=\"-1\">-1</td></tr></table></body></html>"
        << rtfStart + "\\trowd\\cellx1000\\pard\\intbl -1\\cell \\row}"
        << QByteArray("ID;PRECTARRAYS\r\nC;Y1;X1;K-1\r\nE\r\n")
        << xmlStart + "Cols=\"1\" Rows=\"1\" BaseCol=\"0\" BaseRow=\"0\"><gnm:Cells>"
                      "<gnm:Cell Row=\"0\" Col=\"0\" ValueType=\"40\">-1</gnm:Cell>"
                      "</gnm:Cells></gnm:ClipboardRange>\n";
    // Numbers get a decimal point in the values for programs, -7.5, while the text shown in HTML
    // and RTF keeps -7,5. An empty cell is an empty element in HTML, a bare \cell in RTF and K""
    // in SYLK; Gnumeric's list leaves it out, and Cols and Rows still give the full size. In SYLK
    // the semicolon is doubled and the line break becomes one escape sequence.
    QTest::newRow("meansNumbersAndTexts")
        << "-7,5||7/x;\"y\"|a\r\nb|"
        << htmlStart + "<tr><td sdval=\"-7.5\" sdnum=\"1033;\" x:num=\"-7.5\">-7,5</td><td></td>"
                       "<td sdval=\"7\" sdnum=\"1033;\" x:num=\"7\">7</td></tr>"
                       "<tr><td>x;&quot;y&quot;</td><td>a\r\nb</td><td></td></tr></table></body></html>"
        << rtfStart +
               "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl -7,5\\cell \\cell 7\\cell \\row"
               "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl x;\"y\"\\cell a\\'0d\\'0ab\\cell \\cell \\row}"
        << QByteArray("ID;PRECTARRAYS\r\nC;Y1;X1;K-7.5\r\nC;Y1;X2;K\"\"\r\nC;Y1;X3;K7\r\n"
                      "C;Y2;X1;K\"x;;\"y\"\"\r\nC;Y2;X2;K\"a\x1b :b\"\r\nC;Y2;X3;K\"\"\r\nE\r\n")
        << xmlStart + "Cols=\"3\" Rows=\"2\" BaseCol=\"0\" BaseRow=\"0\"><gnm:Cells>"
                      "<gnm:Cell Row=\"0\" Col=\"0\" ValueType=\"40\">-7.5</gnm:Cell>"
                      "<gnm:Cell Row=\"0\" Col=\"2\" ValueType=\"40\">7</gnm:Cell>"
                      "<gnm:Cell Row=\"1\" Col=\"0\" ValueType=\"60\">x;&quot;y&quot;</gnm:Cell>"
                      "<gnm:Cell Row=\"1\" Col=\"1\" ValueType=\"60\">a&#13;\nb</gnm:Cell>"
                      "</gnm:Cells></gnm:ClipboardRange>\n";
    // RTF writes characters beyond ASCII as signed 16-bit UTF-16 units: the emoji U+1F600 is D83D
    // DE00, that is 55357 - 65536 = -10179 and 56832 - 65536 = -8704. XML 1.0 doesn't allow a
    // vertical tab, so the Gnumeric text has the replacement character U+FFFD in its place, while
    // the tab stays.
    QTest::newRow("escaped")
        << "<a&b>|{\\}|Жx😀|\v\t"
        << htmlStart + "<tr><td>&lt;a&amp;b&gt;</td><td>{\\}</td><td>Жx😀</td><td>\v\t</td></tr></table></body></html>"
        << rtfStart + "\\trowd\\cellx1000\\cellx2000\\cellx3000\\cellx4000\\pard\\intbl "
                      "<a&b>\\cell \\{\\\\\\}\\cell \\u1046?x\\u-10179?\\u-8704?\\cell \\'0b\\'09\\cell \\row}"
        << QByteArray("ID;PRECTARRAYS\r\nC;Y1;X1;K\"<a&b>\"\r\nC;Y1;X2;K\"{\\}\"\r\nC;Y1;X3;K\"Жx😀\"\r\n"
                      "C;Y1;X4;K\"\v\t\"\r\nE\r\n")
        << xmlStart + "Cols=\"4\" Rows=\"1\" BaseCol=\"0\" BaseRow=\"0\"><gnm:Cells>"
                      "<gnm:Cell Row=\"0\" Col=\"0\" ValueType=\"60\">&lt;a&amp;b&gt;</gnm:Cell>"
                      "<gnm:Cell Row=\"0\" Col=\"1\" ValueType=\"60\">{\\}</gnm:Cell>"
                      "<gnm:Cell Row=\"0\" Col=\"2\" ValueType=\"60\">Жx😀</gnm:Cell>"
                      "<gnm:Cell Row=\"0\" Col=\"3\" ValueType=\"60\">\xEF\xBF\xBD\t</gnm:Cell>"
                      "</gnm:Cells></gnm:ClipboardRange>\n";
}

void TestBlockText::writesSpreadsheetFormats()
{
    QFETCH(QString, block);
    QFETCH(QByteArray, html);
    QFETCH(QByteArray, rtf);
    QFETCH(QByteArray, sylk);
    QFETCH(QByteArray, gnumeric);
    const Block cells = Parse(block);
    QCOMPARE(QByteArray::fromStdString(BlockHtml(cells, ",")), html);
    // RTF takes no decimal separator, since it carries the cells as text and not as values.
    QCOMPARE(QByteArray::fromStdString(BlockRtf(cells)), rtf);
    QCOMPARE(QByteArray::fromStdString(BlockSylk(cells, ",")), sylk);
    QCOMPARE(QByteArray::fromStdString(BlockGnumericXml(cells, ",")), gnumeric);
}

// Runs without an application object: the functions under test work on strings alone.
QTEST_APPLESS_MAIN(TestBlockText)
#include "tst_blocktext.moc"

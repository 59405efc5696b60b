// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "blocktext.h"

#include <QTest>

namespace {

// "a|b/c|d" is the block {{a, b}, {c, d}}.
Block Parse(const QString &spec)
{
    Block block;
    for (const QString &row : spec.split('/'))
        for (std::vector<std::string> &cells = block.emplace_back(); const QString &cell : row.split('|'))
            cells.push_back(cell.toStdString());
    return block;
}

QString Spec(const Block &block)
{
    QStringList rows;
    for (const auto &row : block) {
        QStringList cells;
        for (const std::string &cell : row)
            cells << QString::fromStdString(cell);
        rows << cells.join('|');
    }
    return rows.join('/');
}

} // namespace

class TestBlockText : public QObject {
    Q_OBJECT

private slots:
    void readsBlock_data();
    void readsBlock();
    void refusesOversizedText_data();
    void refusesOversizedText();
    void writesThreeFormats_data();
    void writesThreeFormats();
    void copiedTextReadsBack_data();
    void copiedTextReadsBack();
};

void TestBlockText::readsBlock_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("block");
    QTest::newRow("singleCell") << QByteArray("42") << "42";
    QTest::newRow("emptyText") << QByteArray("") << "";
    QTest::newRow("spreadsheetRowsEndInLineFeed") << QByteArray("1\t2\n3\t4\n") << "1|2/3|4";
    QTest::newRow("noFinalLineFeed") << QByteArray("1\t2\n3\t4") << "1|2/3|4";
    QTest::newRow("windowsLineEnds") << QByteArray("1\t2\r\n3\t4\r\n") << "1|2/3|4";
    QTest::newRow("trailingBlankLinesMakeNoRows") << QByteArray("1 2\n\n") << "1|2";
    QTest::newRow("emptyFieldsAreEmptyCells") << QByteArray("\t5\t\n") << "|5|";
    QTest::newRow("fieldsTrimmed") << QByteArray(" -1 \t 7\n") << "-1|7";
    QTest::newRow("spacesPartFieldsWithoutTabs") << QByteArray("1  2 3\n  4 5 6  ") << "1|2|3/4|5|6";
    QTest::newRow("spacesStayInsideTabFields") << QByteArray("1 2\t3") << "1 2|3";
    QTest::newRow("shortRowsFilledWithEmptyCells") << QByteArray("1 2 3\n4") << "1|2|3/4||";
    QTest::newRow("emptyLineIsARowOfEmptyCells") << QByteArray("1\t2\n\n3\t4") << "1|2/|/3|4";
    QTest::newRow("textKeptAsTyped") << QByteArray("abc\t$FF\t1,5") << "abc|$FF|1,5";
    QTest::newRow("tenByTen") << QByteArray("1 2 3 4 5 6 7 8 9 10\n").repeated(10)
                              << QString("1|2|3|4|5|6|7|8|9|10/").repeated(10).chopped(1);
}

void TestBlockText::readsBlock()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, block);
    const BlockReading reading = ReadBlock(text.toStdString());
    QCOMPARE(int(reading.refusal), int(BlockReading::Refusal::None));
    QCOMPARE(Spec(reading.block), block);
    QCOMPARE(reading.rows, int(reading.block.size()));
    for (const auto &row : reading.block)
        QCOMPARE(int(row.size()), reading.cols);
}

void TestBlockText::refusesOversizedText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    const int tooLarge = int(BlockReading::Refusal::TooLarge);
    QTest::newRow("elevenRows") << QByteArray("1\n").repeated(11) << tooLarge << 11 << 1;
    QTest::newRow("elevenColumns") << QByteArray("1\t").repeated(10) + "1" << tooLarge << 1 << 11;
    QTest::newRow("overSizeLimit") << QByteArray(64 * 1024 + 1, ' ') << int(BlockReading::Refusal::TextTooLong) << 0
                                   << 0;
}

void TestBlockText::refusesOversizedText()
{
    QFETCH(QByteArray, text);
    QFETCH(int, refusal);
    QFETCH(int, rows);
    QFETCH(int, cols);
    const BlockReading reading = ReadBlock(text.toStdString());
    QCOMPARE(int(reading.refusal), refusal);
    QCOMPARE(reading.rows, rows);
    QCOMPARE(reading.cols, cols);
    QVERIFY(reading.block.empty());
    QCOMPARE(int(ReadBlock(std::string(MaxPastedTextBytes, ' ')).refusal), int(BlockReading::Refusal::None));
}

void TestBlockText::writesThreeFormats_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("singleCellHasNoLineEnd")
        << "-1" << QByteArray("-1")
        << QByteArray(
               "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><body><table><tr><td sdval=\"-1\" sdnum=\"1033;0;General\" x:num=\"-1\">-1</td></tr></table></body></html>")
        << QByteArray(
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\\f0\\fs20\\trowd\\cellx1000\\pard\\intbl -1\\cell \\row}");
    QTest::newRow("emptyCellAndNegative")
        << "-1||7/2,5|x|" << QByteArray("-1\t\t7\n2,5\tx\t\n")
        << QByteArray(
               "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><body><table><tr><td sdval=\"-1\" sdnum=\"1033;0;General\" x:num=\"-1\">-1</td><td></td>"
               "<td sdval=\"7\" sdnum=\"1033;0;General\" x:num=\"7\">7</td></tr><tr>"
               "<td sdval=\"2.5\" sdnum=\"1033;0;General\" x:num=\"2.5\">2,5</td><td>x</td><td></td></tr>"
               "</table></body></html>")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\\f0\\fs20"
                      "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl -1\\cell \\cell 7\\cell \\row"
                      "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl 2,5\\cell x\\cell \\cell \\row}");
    QTest::newRow("escaped")
        << "<a&b>|{\\}|Жx😀" << QByteArray("<a&b>\t{\\}\tЖx😀\n")
        << QByteArray(
               "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><body><table><tr><td>&lt;a&amp;b&gt;</td><td>{\\}</td>"
               "<td>Жx😀</td></tr></table></body></html>")
        << QByteArray(
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\\f0\\fs20\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl "
               "<a&b>\\cell \\{\\\\\\}\\cell \\u1046?x\\u-10179?\\u-8704?\\cell \\row}");
}

void TestBlockText::writesThreeFormats()
{
    QFETCH(QString, block);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, html);
    QFETCH(QByteArray, rtf);
    const Block cells = Parse(block);
    QCOMPARE(QByteArray::fromStdString(BlockText(cells)), text);
    QCOMPARE(QByteArray::fromStdString(BlockHtml(cells, ",")), html);
    QCOMPARE(QByteArray::fromStdString(BlockRtf(cells)), rtf);
}

void TestBlockText::copiedTextReadsBack_data()
{
    QTest::addColumn<QString>("block");
    QTest::newRow("oneCell") << "5";
    QTest::newRow("oneEmptyCell") << "";
    QTest::newRow("row") << "1||3";
    QTest::newRow("column") << "1/2/";
    QTest::newRow("block") << "-1|2,5/|x";
}

void TestBlockText::copiedTextReadsBack()
{
    QFETCH(QString, block);
    QCOMPARE(Spec(ReadBlock(BlockText(Parse(block))).block), block);
}

QTEST_APPLESS_MAIN(TestBlockText)
#include "tst_blocktext.moc"

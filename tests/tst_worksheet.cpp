#include "worksheet.h"

#include <QTest>

#include <algorithm>
#include <vector>

namespace {

QString Text(const std::string &text) { return QString::fromStdString(text); }

// A worksheet sized through its count boxes, as the window does at start and on Enter.
Worksheet SizedSheet(int rows, int cols)
{
    Worksheet sheet;
    sheet.Edit1Text = std::to_string(rows);
    sheet.Edit2Text = std::to_string(cols);
    if (ApplySizeEntries(sheet).outcome != Outcome::Done)
        qFatal("could not size the worksheet");
    return sheet;
}

CommandAnswer Resize(Worksheet &sheet, int rows, int cols)
{
    sheet.Edit1Text = std::to_string(rows);
    sheet.Edit2Text = std::to_string(cols);
    return ApplySizeEntries(sheet);
}

// Draws 0, 1, 2, ... so that cell values tell the order in which they were drawn.
RandomDraw CountingDraw(int &calls)
{
    return [&calls](int range) { return calls++ % range; };
}

void SetColumn(Worksheet &sheet, int col, const std::vector<const char *> &texts)
{
    for (int r = 1; r <= int(texts.size()); ++r)
        sheet.StringGrid1.SetCell(col, r, texts[r - 1]);
}

} // namespace

class TestWorksheet : public QObject {
    Q_OBJECT

private slots:
    void gridKeepsHiddenCells();
    void startsWithFourByFour();
    void countsFromEntries_data();
    void countsFromEntries();
    void rejectedEntryChangesNothing_data();
    void rejectedEntryChangesNothing();
    void hiddenValuesReturnWhenGrown();

    void processFillsEmptyCellsWithZero();
    void processShowsMeansAndExtremes_data();
    void processShowsMeansAndExtremes();
    void processSingleRowShowsIntegers();
    void processKeepsTypedTexts_data();
    void processKeepsTypedTexts();
    void processStopsAtBadCell_data();
    void processStopsAtBadCell();
    void processLeavesOutsideCellsAlone();
    void processCoversInt32Extremes();

    void randomDrawsColumnByColumn();
    void randomStaysWithinRange();
    void commandsClearOnlyCurrentResults_data();
    void commandsClearOnlyCurrentResults();
    void newThenProcessGivesZeros();
};

void TestWorksheet::gridKeepsHiddenCells()
{
    StringGrid grid(5, 5);
    grid.SetCell(4, 4, "kept");
    grid.SetRowCount(2);
    grid.SetColCount(3);
    QCOMPARE(Text(grid.Cell(4, 4)), "kept");
    grid.SetRowCount(11);
    grid.SetColCount(11);
    QCOMPARE(Text(grid.Cell(4, 4)), "kept");
    QCOMPARE(Text(grid.Cell(10, 10)), "");

    grid.SetCell(11, 0, "dropped");
    grid.SetCell(-1, 0, "dropped");
    QCOMPARE(Text(grid.Cell(11, 0)), "");
    grid.SetRowCount(40);
    QCOMPARE(grid.RowCount(), StringGrid::MaxSide);
}

void TestWorksheet::startsWithFourByFour()
{
    Worksheet sheet;
    QCOMPARE(sheet.MatrixRows, 0);
    QCOMPARE(ApplySizeEntries(sheet).outcome, Outcome::Done);
    QCOMPARE(sheet.MatrixRows, 4);
    QCOMPARE(sheet.MatrixCols, 4);
    QCOMPARE(sheet.StringGrid1.RowCount(), 5);
    QCOMPARE(sheet.StringGrid1.ColCount(), 5);
    QCOMPARE(sheet.StringGrid2.RowCount(), 2);
    QCOMPARE(sheet.StringGrid2.ColCount(), 5);
    for (int i = 1; i <= 4; ++i) {
        QCOMPARE(Text(sheet.StringGrid1.Cell(0, i)), QString::number(i));
        QCOMPARE(Text(sheet.StringGrid1.Cell(i, 0)), QString::number(i));
        QCOMPARE(Text(sheet.StringGrid2.Cell(i, 0)), QString::number(i));
        QCOMPARE(Text(sheet.StringGrid1.Cell(i, i)), "");
    }
    QCOMPARE(Text(sheet.StringGrid2.Cell(0, 1)), "");
}

void TestWorksheet::countsFromEntries_data()
{
    QTest::addColumn<QByteArray>("rowEntry");
    QTest::addColumn<int>("expectedRows");
    QTest::addColumn<QByteArray>("rowBoxAfter");
    QTest::newRow("zeroBecomesTen") << QByteArray("0") << 10 << QByteArray("10");
    QTest::newRow("elevenBecomesTen") << QByteArray("11") << 10 << QByteArray("10");
    QTest::newRow("negativeBecomesTen") << QByteArray("-3") << 10 << QByteArray("10");
    QTest::newRow("byteWrapBecomesTen") << QByteArray("256") << 10 << QByteArray("10");
    QTest::newRow("int32MaxBecomesTen") << QByteArray("2147483647") << 10 << QByteArray("10");
    QTest::newRow("tenStaysAsTyped") << QByteArray("10") << 10 << QByteArray("10");
    QTest::newRow("one") << QByteArray("1") << 1 << QByteArray("1");
    QTest::newRow("leadingBlanksKept") << QByteArray("  7") << 7 << QByteArray("  7");
    QTest::newRow("dollarHexTen") << QByteArray("$A") << 10 << QByteArray("$A");
    QTest::newRow("zeroXHexTen") << QByteArray("0x0A") << 10 << QByteArray("0x0A");
}

void TestWorksheet::countsFromEntries()
{
    QFETCH(QByteArray, rowEntry);
    QFETCH(int, expectedRows);
    QFETCH(QByteArray, rowBoxAfter);
    Worksheet sheet = SizedSheet(4, 3);
    sheet.Edit1Text = rowEntry.toStdString();

    QCOMPARE(ApplySizeEntries(sheet).outcome, Outcome::Done);
    QCOMPARE(sheet.MatrixRows, expectedRows);
    QCOMPARE(sheet.MatrixCols, 3);
    QCOMPARE(Text(sheet.Edit1Text), QString(rowBoxAfter));
    QCOMPARE(Text(sheet.Edit2Text), "3");
    QCOMPARE(sheet.StringGrid1.RowCount(), expectedRows + 1);
    QCOMPARE(sheet.StringGrid1.ColCount(), 4);
    QCOMPARE(sheet.StringGrid2.ColCount(), 4);
    QCOMPARE(sheet.StringGrid2.RowCount(), 2);
    QCOMPARE(Text(sheet.StringGrid1.Cell(0, expectedRows)), QString::number(expectedRows));
}

void TestWorksheet::rejectedEntryChangesNothing_data()
{
    QTest::addColumn<QByteArray>("rowEntry");
    QTest::addColumn<QByteArray>("colEntry");
    QTest::newRow("rowLetters") << QByteArray("abc") << QByteArray("3");
    QTest::newRow("rowEmpty") << QByteArray("") << QByteArray("3");
    QTest::newRow("rowTrailingBlank") << QByteArray("7 ") << QByteArray("3");
    QTest::newRow("rowFraction") << QByteArray("7.5") << QByteArray("3");
    QTest::newRow("rowBeyondInt32") << QByteArray("4294967306") << QByteArray("3");
    // A good row entry must not be stored when the column entry fails.
    QTest::newRow("validRowBadCol") << QByteArray("3") << QByteArray("abc");
    QTest::newRow("outOfRangeRowBadCol") << QByteArray("20") << QByteArray("x");
    QTest::newRow("bothBad") << QByteArray("?") << QByteArray("!");
}

void TestWorksheet::rejectedEntryChangesNothing()
{
    QFETCH(QByteArray, rowEntry);
    QFETCH(QByteArray, colEntry);
    Worksheet sheet = SizedSheet(6, 5);
    sheet.Edit1Text = rowEntry.toStdString();
    sheet.Edit2Text = colEntry.toStdString();

    QCOMPARE(ApplySizeEntries(sheet).outcome, Outcome::IncorrectData);
    QCOMPARE(sheet.MatrixRows, 6);
    QCOMPARE(sheet.MatrixCols, 5);
    QCOMPARE(Text(sheet.Edit1Text), QString(rowEntry));
    QCOMPARE(Text(sheet.Edit2Text), QString(colEntry));
    QCOMPARE(sheet.StringGrid1.RowCount(), 7);
    QCOMPARE(sheet.StringGrid1.ColCount(), 6);
    QCOMPARE(sheet.StringGrid2.ColCount(), 6);
    QCOMPARE(Text(sheet.StringGrid1.Cell(0, 7)), "");
}

void TestWorksheet::hiddenValuesReturnWhenGrown()
{
    Worksheet sheet = SizedSheet(6, 6);
    int draws = 0;
    FillRandom(sheet, CountingDraw(draws));
    QCOMPARE(ProcessMatrix(sheet, ".").outcome, Outcome::Done);
    const Worksheet before = sheet;

    QCOMPARE(Resize(sheet, 4, 4).outcome, Outcome::Done);
    QCOMPARE(sheet.StringGrid1.ColCount(), 5);
    QCOMPARE(Resize(sheet, 6, 6).outcome, Outcome::Done);
    for (int c = 1; c <= 6; ++c) {
        QCOMPARE(Text(sheet.StringGrid2.Cell(c, 1)), Text(before.StringGrid2.Cell(c, 1)));
        QCOMPARE(sheet.ColumnMeans[c], before.ColumnMeans[c]);
        for (int r = 1; r <= 6; ++r) {
            QCOMPARE(Text(sheet.StringGrid1.Cell(c, r)), Text(before.StringGrid1.Cell(c, r)));
            QCOMPARE(sheet.Matrix[c][r], before.Matrix[c][r]);
        }
    }
    QCOMPARE(Text(sheet.Edit3Text), Text(before.Edit3Text));
}

void TestWorksheet::processFillsEmptyCellsWithZero()
{
    Worksheet sheet = SizedSheet(4, 4);
    sheet.Matrix[2][2] = 99; // stale value from an earlier fill
    QCOMPARE(ProcessMatrix(sheet, ",").outcome, Outcome::Done);
    for (int c = 1; c <= 4; ++c) {
        QCOMPARE(Text(sheet.StringGrid2.Cell(c, 1)), "0");
        for (int r = 1; r <= 4; ++r)
            QCOMPARE(Text(sheet.StringGrid1.Cell(c, r)), "0");
    }
    QCOMPARE(sheet.Matrix[2][2], 0);
    QCOMPARE(Text(sheet.Edit3Text), "0");
    QCOMPARE(Text(sheet.Edit4Text), "0");
}

void TestWorksheet::processShowsMeansAndExtremes_data()
{
    QTest::addColumn<QByteArray>("separator");
    QTest::newRow("point") << QByteArray(".");
    QTest::newRow("comma") << QByteArray(",");
}

void TestWorksheet::processShowsMeansAndExtremes()
{
    QFETCH(QByteArray, separator);
    // Column means that differ by sign and by rounding in the last digit.
    Worksheet sheet = SizedSheet(3, 4);
    SetColumn(sheet, 1, {"1", "1", "2"});
    SetColumn(sheet, 2, {"2", "0", "0"});
    SetColumn(sheet, 3, {"-1", "0", "0"});
    SetColumn(sheet, 4, {"1", "2", "0"});
    QCOMPARE(ProcessMatrix(sheet, separator.toStdString()).outcome, Outcome::Done);

    const QStringList expected{"1.33333333333333", "0.666666666666667", "-0.333333333333333", "1"};
    for (int c = 1; c <= 4; ++c)
        QCOMPARE(Text(sheet.StringGrid2.Cell(c, 1)), QString(expected[c - 1]).replace('.', separator));
    QCOMPARE(sheet.ColumnMeans[1], 4.0 / 3);
    QCOMPARE(sheet.ColumnMeans[3], -1.0 / 3);
    QCOMPARE(Text(sheet.Edit3Text), "2");
    QCOMPARE(Text(sheet.Edit4Text), "-1");

    // A second run over the same cells gives the same results.
    const Worksheet first = sheet;
    QCOMPARE(ProcessMatrix(sheet, separator.toStdString()).outcome, Outcome::Done);
    QCOMPARE(sheet.ColumnMeans, first.ColumnMeans);
    QCOMPARE(Text(sheet.StringGrid2.Cell(2, 1)), Text(first.StringGrid2.Cell(2, 1)));
}

void TestWorksheet::processSingleRowShowsIntegers()
{
    Worksheet sheet = SizedSheet(1, 3);
    sheet.StringGrid1.SetCell(1, 1, "-7");
    sheet.StringGrid1.SetCell(2, 1, "100");
    QCOMPARE(ProcessMatrix(sheet, ",").outcome, Outcome::Done);
    QCOMPARE(Text(sheet.StringGrid2.Cell(1, 1)), "-7");
    QCOMPARE(Text(sheet.StringGrid2.Cell(2, 1)), "100");
    QCOMPARE(Text(sheet.StringGrid2.Cell(3, 1)), "0");
    QCOMPARE(Text(sheet.Edit3Text), "100");
    QCOMPARE(Text(sheet.Edit4Text), "-7");
}

void TestWorksheet::processKeepsTypedTexts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("leadingBlanks") << QByteArray("  7") << 7;
    QTest::newRow("leadingZeros") << QByteArray("007") << 7;
    QTest::newRow("hex") << QByteArray("$FF") << 255;
    QTest::newRow("int32Min") << QByteArray("-2147483648") << -2147483647 - 1;
}

void TestWorksheet::processKeepsTypedTexts()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    Worksheet sheet = SizedSheet(2, 2);
    sheet.StringGrid1.SetCell(2, 2, text.toStdString());
    QCOMPARE(ProcessMatrix(sheet, ".").outcome, Outcome::Done);
    QCOMPARE(Text(sheet.StringGrid1.Cell(2, 2)), QString(text));
    QCOMPARE(sheet.Matrix[2][2], value);
    QCOMPARE(Text(sheet.Edit3Text), QString::number(std::max(value, 0)));
    QCOMPARE(Text(sheet.Edit4Text), QString::number(std::min(value, 0)));
}

void TestWorksheet::processStopsAtBadCell_data()
{
    QTest::addColumn<QByteArray>("badText");
    QTest::newRow("letters") << QByteArray("abc");
    QTest::newRow("blanksOnly") << QByteArray("   ");
    QTest::newRow("trailingBlank") << QByteArray("5 ");
    QTest::newRow("fraction") << QByteArray("1.5");
    QTest::newRow("aboveInt32") << QByteArray("2147483648");
}

void TestWorksheet::processStopsAtBadCell()
{
    QFETCH(QByteArray, badText);
    Worksheet sheet = SizedSheet(4, 4);
    for (int c = 1; c <= 4; ++c)
        SetColumn(sheet, c, {"1", "", "3", ""});
    QCOMPARE(ProcessMatrix(sheet, ".").outcome, Outcome::Done);
    const Worksheet results = sheet;

    // Cells are read column by column; the bad one is column 2, row 3.
    SetColumn(sheet, 1, {"5", "", "-6", "7"});
    SetColumn(sheet, 2, {"", "8", badText.constData(), ""});
    SetColumn(sheet, 3, {"", "9", "9", "9"});
    QCOMPARE(ProcessMatrix(sheet, ".").outcome, Outcome::IncorrectData);

    QCOMPARE(sheet.Matrix[1], (std::array<std::int32_t, MaxMatrixSide + 1>{0, 5, 0, -6, 7}));
    QCOMPARE(Text(sheet.StringGrid1.Cell(1, 2)), "0");
    QCOMPARE(Text(sheet.StringGrid1.Cell(2, 1)), "0");
    QCOMPARE(sheet.Matrix[2][2], 8);
    QCOMPARE(Text(sheet.StringGrid1.Cell(2, 3)), QString(badText));
    QCOMPARE(Text(sheet.StringGrid1.Cell(2, 4)), ""); // after the bad cell: not reached
    QCOMPARE(Text(sheet.StringGrid1.Cell(3, 1)), "");
    QCOMPARE(sheet.Matrix[2][4], results.Matrix[2][4]);
    QCOMPARE(sheet.Matrix[3], results.Matrix[3]);
    QCOMPARE(sheet.ColumnMeans, results.ColumnMeans);
    for (int c = 1; c <= 4; ++c)
        QCOMPARE(Text(sheet.StringGrid2.Cell(c, 1)), Text(results.StringGrid2.Cell(c, 1)));
    QCOMPARE(Text(sheet.Edit3Text), "3");
    QCOMPARE(Text(sheet.Edit4Text), "0");
}

void TestWorksheet::processLeavesOutsideCellsAlone()
{
    Worksheet sheet = SizedSheet(6, 6);
    sheet.StringGrid1.SetCell(5, 1, "not a number");
    sheet.StringGrid1.SetCell(1, 6, "");
    sheet.StringGrid2.SetCell(6, 1, "old mean");
    QCOMPARE(Resize(sheet, 4, 4).outcome, Outcome::Done);

    QCOMPARE(ProcessMatrix(sheet, ".").outcome, Outcome::Done);
    QCOMPARE(Text(sheet.StringGrid1.Cell(5, 1)), "not a number");
    QCOMPARE(Text(sheet.StringGrid1.Cell(1, 6)), "");
    QCOMPARE(Text(sheet.StringGrid2.Cell(6, 1)), "old mean");
}

void TestWorksheet::processCoversInt32Extremes()
{
    Worksheet sheet = SizedSheet(10, 1);
    SetColumn(sheet, 1,
              {"2147483647", "-2147483648", "2147483647", "2147483647", "2147483647", "2147483647", "2147483647",
               "2147483647", "2147483647", "2147483647"});
    QCOMPARE(ProcessMatrix(sheet, ".").outcome, Outcome::Done);
    // The sum needs more than 32 bits and must still be exact.
    QCOMPARE(Text(sheet.StringGrid2.Cell(1, 1)), "1717986917.5");
    QCOMPARE(Text(sheet.Edit3Text), "2147483647");
    QCOMPARE(Text(sheet.Edit4Text), "-2147483648");
}

void TestWorksheet::randomDrawsColumnByColumn()
{
    Worksheet sheet = SizedSheet(3, 2);
    std::vector<int> ranges;
    int next = 0;
    const std::vector<int> script{0, 99, 50, 49, 1, 98};
    FillRandom(sheet, [&](int range) {
        ranges.push_back(range);
        return script[std::size_t(next++)];
    });
    QCOMPARE(next, 6);
    QVERIFY(std::all_of(ranges.begin(), ranges.end(), [](int range) { return range == 100; }));
    const int expected[3][4] = {{}, {0, -50, 49, 0}, {0, -1, -49, 48}};
    for (int c = 1; c <= 2; ++c) {
        for (int r = 1; r <= 3; ++r) {
            QCOMPARE(sheet.Matrix[c][r], expected[c][r]);
            QCOMPARE(Text(sheet.StringGrid1.Cell(c, r)), QString::number(expected[c][r]));
        }
    }
}

void TestWorksheet::randomStaysWithinRange()
{
    Worksheet sheet = SizedSheet(10, 10);
    const RandomDraw random = ClockSeededRandom();
    int lowest = 0;
    int highest = 0;
    for (int run = 0; run < 50; ++run) {
        FillRandom(sheet, random);
        for (int c = 1; c <= 10; ++c) {
            for (int r = 1; r <= 10; ++r) {
                lowest = std::min(lowest, sheet.Matrix[c][r]);
                highest = std::max(highest, sheet.Matrix[c][r]);
            }
        }
    }
    // 5000 draws: both ends of -50..49 occur, and nothing beyond them.
    QCOMPARE(lowest, -50);
    QCOMPARE(highest, 49);
}

void TestWorksheet::commandsClearOnlyCurrentResults_data()
{
    QTest::addColumn<bool>("random");
    QTest::newRow("random") << true;
    QTest::newRow("new") << false;
}

void TestWorksheet::commandsClearOnlyCurrentResults()
{
    QFETCH(bool, random);
    Worksheet sheet = SizedSheet(2, 6);
    sheet.StringGrid1.SetCell(0, 0, "Matr");
    for (int c = 1; c <= 6; ++c)
        SetColumn(sheet, c, {"3", "4"});
    QCOMPARE(ProcessMatrix(sheet, ".").outcome, Outcome::Done);
    QCOMPARE(Resize(sheet, 3, 4).outcome, Outcome::Done);
    sheet.StringGrid1.SetCell(5, 1, "outside");

    int draws = 0;
    if (random)
        FillRandom(sheet, CountingDraw(draws));
    else
        ClearMatrix(sheet);

    QCOMPARE(draws, random ? 12 : 0);
    for (int c = 1; c <= 4; ++c) {
        QCOMPARE(sheet.ColumnMeans[c], 0.0);
        QCOMPARE(Text(sheet.StringGrid2.Cell(c, 1)), "");
        QCOMPARE(Text(sheet.StringGrid1.Cell(c, 3)), random ? QString::number((c - 1) * 3 + 2 - 50) : "");
    }
    for (int c = 5; c <= 6; ++c) {
        QCOMPARE(sheet.ColumnMeans[c], 3.5);
        QCOMPARE(Text(sheet.StringGrid2.Cell(c, 1)), "3.5");
    }
    QCOMPARE(Text(sheet.StringGrid1.Cell(5, 1)), "outside");
    QCOMPARE(Text(sheet.StringGrid1.Cell(0, 0)), "Matr");
    QCOMPARE(Text(sheet.StringGrid1.Cell(0, 3)), "3");
    QCOMPARE(Text(sheet.StringGrid2.Cell(4, 0)), "4");
    QCOMPARE(Text(sheet.Edit3Text), "");
    QCOMPARE(Text(sheet.Edit4Text), "");
}

void TestWorksheet::newThenProcessGivesZeros()
{
    Worksheet sheet = SizedSheet(3, 3);
    int draws = 0;
    FillRandom(sheet, CountingDraw(draws));
    ClearMatrix(sheet);
    QCOMPARE(Text(sheet.StringGrid1.Cell(2, 2)), "");
    QCOMPARE(sheet.Matrix[2][2], 0);
    QCOMPARE(ProcessMatrix(sheet, ".").outcome, Outcome::Done);
    QCOMPARE(Text(sheet.StringGrid1.Cell(3, 3)), "0");
    QCOMPARE(Text(sheet.StringGrid2.Cell(3, 1)), "0");
    QCOMPARE(Text(sheet.Edit3Text), "0");
    QCOMPARE(Text(sheet.Edit4Text), "0");
}

QTEST_APPLESS_MAIN(TestWorksheet)
#include "tst_worksheet.moc"

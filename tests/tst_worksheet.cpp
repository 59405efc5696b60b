// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "worksheet.h"

#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// As a QString the text can be compared with literals, and QCOMPARE can print both sides when they
// differ.
QString Text(const std::string &text) { return QString::fromStdString(text); }

// A worksheet sized through its count boxes, as the window does at start and on Enter.
Worksheet SizedSheet(int rows, int cols)
{
    Worksheet sheet;
    sheet.RowCountText = std::to_string(rows);
    sheet.ColumnCountText = std::to_string(cols);
    // QCOMPARE leaves the function with a plain return, which does not fit one that returns a
    // value, so a failure here ends the program.
    if (ApplySizeEntries(sheet).outcome != Outcome::Done)
        qFatal("could not size the worksheet");
    return sheet;
}

// Resizes a sheet that already has contents and returns the answer for the caller to check. Both
// count texts are overwritten in plain decimal form, even when only one count changes.
CommandAnswer Resize(Worksheet &sheet, int rows, int cols)
{
    sheet.RowCountText = std::to_string(rows);
    sheet.ColumnCountText = std::to_string(cols);
    return ApplySizeEntries(sheet);
}

// Draws 0, 1, 2, ... so that cell values tell the order in which they were drawn.
RandomDraw CountingDraw(int &calls)
{
    // The lambda keeps a reference, so the caller's counter must outlive it, and afterwards the
    // counter tells how many draws were made. With a range of 100 the draws 0, 1, 2 become the
    // cell values -50, -49, -48. The values stay distinct up to 100 draws; the largest fill here
    // makes 36.
    return [&calls](int range) { return calls++ % range; };
}

// The first text goes to row 1, as row 0 holds the header. Rows past the end of the list keep what
// they had, so {"1"} changes one cell only.
void SetColumn(Worksheet &sheet, int col, const std::vector<const char *> &texts)
{
    for (int r = 1; r <= int(texts.size()); ++r)
        sheet.StringGrid1.SetCell(col, r, texts[r - 1]);
}

} // namespace

// Drives the worksheet's commands directly, without a window. Most tests size a sheet through its
// count texts, fill cells, run a command and compare the sheet with expected values or with a copy
// taken before. Three layers have to be told apart: the texts in StringGrid1, the numbers in
// Matrix that ProcessMatrix and FillRandom store, and the results (means, their terms, the
// extremes and their places), which live on until a command replaces or clears them. Cells are
// addressed column first, and index 0 is the header.
class TestWorksheet : public QObject {
    Q_OBJECT

private slots:
    void gridKeepsHiddenCells();
    void startsWithFourByFour();
    void countsFromEntries_data();
    void countsFromEntries();
    void countTextsFollowEveryResize_data();
    void countTextsFollowEveryResize();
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

    void processNamesFirstBadCell_data();
    void processNamesFirstBadCell();
    void processMarksExtremes_data();
    void processMarksExtremes();
    void marksGoWhenCellsOrSizeChange_data();
    void marksGoWhenCellsOrSizeChange();
    void meanKeepsItsTerms();

    void pasteWritesBlockAndGrows_data();
    void pasteWritesBlockAndGrows();
    void refusedPasteChangesNothing_data();
    void refusedPasteChangesNothing();
    void clearBlockEmptiesShownCellsOnly();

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
    // With 2 rows and 3 columns the cell (4, 4) is no longer shown, but it can still be read and
    // comes back when the grid grows.
    grid.SetRowCount(2);
    grid.SetColCount(3);
    QCOMPARE(Text(grid.Cell(4, 4)), "kept");
    grid.SetRowCount(11);
    grid.SetColCount(11);
    QCOMPARE(Text(grid.Cell(4, 4)), "kept");
    QCOMPARE(Text(grid.Cell(10, 10)), "");

    // Index 11 lies one past the last cell and -1 before the first; writes to either are ignored,
    // and reading cell 11 gives an empty text.
    grid.SetCell(11, 0, "dropped");
    grid.SetCell(-1, 0, "dropped");
    QCOMPARE(Text(grid.Cell(11, 0)), "");
    // A count that is too large is cut to the limit instead of being refused.
    grid.SetRowCount(40);
    QCOMPARE(grid.RowCount(), StringGrid::MaxSide);
}

void TestWorksheet::startsWithFourByFour()
{
    Worksheet sheet;
    // A new sheet has no size until its count texts are applied; the texts it starts with give 4 x
    // 4.
    QCOMPARE(sheet.MatrixRows, 0);
    QCOMPARE(ApplySizeEntries(sheet).outcome, Outcome::Done);
    QCOMPARE(sheet.MatrixRows, 4);
    QCOMPARE(sheet.MatrixCols, 4);
    // The grids are one larger than the matrix, for the header row and column.
    QCOMPARE(sheet.StringGrid1.RowCount(), 5);
    QCOMPARE(sheet.StringGrid1.ColCount(), 5);
    // The means grid has two rows whatever the matrix size: the headers and the means.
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
    // A count outside 1 to 10 becomes 10, not the nearest limit: 0 and -3 also give 10. The box is
    // then rewritten to show it.
    QTest::newRow("zeroBecomesTen") << QByteArray("0") << 10 << QByteArray("10");
    QTest::newRow("elevenBecomesTen") << QByteArray("11") << 10 << QByteArray("10");
    QTest::newRow("negativeBecomesTen") << QByteArray("-3") << 10 << QByteArray("10");
    QTest::newRow("byteWrapBecomesTen") << QByteArray("256") << 10 << QByteArray("10");
    QTest::newRow("int32MaxBecomesTen") << QByteArray("2147483647") << 10 << QByteArray("10");
    // A count within range leaves the typed text alone, which the blanks and hex forms in the rows
    // below show more clearly.
    QTest::newRow("tenStaysAsTyped") << QByteArray("10") << 10 << QByteArray("10");
    QTest::newRow("one") << QByteArray("1") << 1 << QByteArray("1");
    QTest::newRow("leadingBlanksKept") << QByteArray("  7") << 7 << QByteArray("  7");
    // Hex A is 10, a valid count, so the box keeps "$A" and is not rewritten as "10".
    QTest::newRow("dollarHexTen") << QByteArray("$A") << 10 << QByteArray("$A");
    QTest::newRow("zeroXHexTen") << QByteArray("0x0A") << 10 << QByteArray("0x0A");
}

void TestWorksheet::countsFromEntries()
{
    QFETCH(QByteArray, rowEntry);
    QFETCH(int, expectedRows);
    QFETCH(QByteArray, rowBoxAfter);
    Worksheet sheet = SizedSheet(4, 3);
    // Only the row text changes, so the three columns and their text have to come through as they
    // were.
    sheet.RowCountText = rowEntry.toStdString();

    QCOMPARE(ApplySizeEntries(sheet).outcome, Outcome::Done);
    QCOMPARE(sheet.MatrixRows, expectedRows);
    QCOMPARE(sheet.MatrixCols, 3);
    QCOMPARE(Text(sheet.RowCountText), QString(rowBoxAfter));
    QCOMPARE(Text(sheet.ColumnCountText), "3");
    QCOMPARE(sheet.StringGrid1.RowCount(), expectedRows + 1);
    QCOMPARE(sheet.StringGrid1.ColCount(), 4);
    QCOMPARE(sheet.StringGrid2.ColCount(), 4);
    QCOMPARE(sheet.StringGrid2.RowCount(), 2);
    // The header numbers must reach the last row, also when the sheet has grown.
    QCOMPARE(Text(sheet.StringGrid1.Cell(0, expectedRows)), QString::number(expectedRows));
}

void TestWorksheet::countTextsFollowEveryResize_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<QByteArray>("rowBoxAfter");
    QTest::addColumn<QByteArray>("columnBoxAfter");
    // From counts typed as "04" and "+4": a box keeps a form that reads as its count.
    QTest::newRow("applyKeepsTypedForms") << "apply" << 4 << QByteArray("04") << QByteArray("+4");
    QTest::newRow("pasteWithinKeepsBoth") << "pasteWithin" << 4 << QByteArray("04") << QByteArray("+4");
    // Two rows from row 4 end at row 5, so the row text becomes "5". The column count is still 4,
    // which "+4" reads as, so that text stays.
    QTest::newRow("pasteGrowingRowsKeepsColumns") << "pasteBelow" << 5 << QByteArray("5") << QByteArray("+4");
    // A file's size shows plainly, whatever form the counts had.
    QTest::newRow("openShowsSizePlainly") << "openSameSize" << 4 << QByteArray("4") << QByteArray("4");
}

void TestWorksheet::countTextsFollowEveryResize()
{
    QFETCH(QString, command);
    QFETCH(int, rowsAfter);
    QFETCH(QByteArray, rowBoxAfter);
    QFETCH(QByteArray, columnBoxAfter);
    Worksheet sheet;
    sheet.RowCountText = "04";
    sheet.ColumnCountText = "+4";
    QCOMPARE(ApplySizeEntries(sheet).outcome, Outcome::Done);
    // "apply" matches no branch: for that row the sizing above is the whole command.
    if (command == "pasteWithin")
        QCOMPARE(PasteBlock(sheet, "1\t2", {1, 1}).outcome, Outcome::Done);
    else if (command == "pasteBelow")
        QCOMPARE(PasteBlock(sheet, "1\n2", {4, 4}).outcome, Outcome::Done);
    else if (command == "openSameSize")
        OpenMatrixBlock(sheet, Block(4, std::vector<std::string>(4, "7")));
    QCOMPARE(sheet.MatrixRows, rowsAfter);
    QCOMPARE(sheet.MatrixCols, 4);
    QCOMPARE(sheet.StringGrid1.RowCount(), rowsAfter + 1);
    QCOMPARE(Text(sheet.RowCountText), QString(rowBoxAfter));
    QCOMPARE(Text(sheet.ColumnCountText), QString(columnBoxAfter));
}

void TestWorksheet::rejectedEntryChangesNothing_data()
{
    QTest::addColumn<QByteArray>("rowEntry");
    QTest::addColumn<QByteArray>("colEntry");
    QTest::addColumn<int>("badBox"); // the box the answer names
    // The places are stored as ints, so the enum needs no metatype.
    const int rowBox = int(BadEntry::Place::RowCount), colBox = int(BadEntry::Place::ColumnCount);
    QTest::newRow("rowLetters") << QByteArray("abc") << QByteArray("3") << rowBox;
    QTest::newRow("rowEmpty") << QByteArray("") << QByteArray("3") << rowBox;
    // Blanks are accepted before a number but not after it.
    QTest::newRow("rowTrailingBlank") << QByteArray("7 ") << QByteArray("3") << rowBox;
    QTest::newRow("rowFraction") << QByteArray("7.5") << QByteArray("3") << rowBox;
    // This is 2^32 + 10; cut to 32 bits it would pass as a valid 10.
    QTest::newRow("rowBeyondInt32") << QByteArray("4294967306") << QByteArray("3") << rowBox;
    // A good row entry must not be stored when the column entry fails.
    QTest::newRow("validRowBadCol") << QByteArray("3") << QByteArray("abc") << colBox;
    // On its own, 20 would be turned into 10. Because the column entry fails, the row text must
    // still read "20".
    QTest::newRow("outOfRangeRowBadCol") << QByteArray("20") << QByteArray("x") << colBox;
    // The row entry is checked first, so it is the one named when both are bad.
    QTest::newRow("bothBad") << QByteArray("?") << QByteArray("!") << rowBox;
}

void TestWorksheet::rejectedEntryChangesNothing()
{
    QFETCH(QByteArray, rowEntry);
    QFETCH(QByteArray, colEntry);
    QFETCH(int, badBox);
    Worksheet sheet = SizedSheet(6, 5);
    sheet.RowCountText = rowEntry.toStdString();
    sheet.ColumnCountText = colEntry.toStdString();

    const CommandAnswer answer = ApplySizeEntries(sheet);
    QCOMPARE(answer.outcome, Outcome::IncorrectData);
    QCOMPARE(int(answer.stoppedAt.place), badBox);
    QCOMPARE(sheet.MatrixRows, 6);
    QCOMPARE(sheet.MatrixCols, 5);
    // The rejected texts stay in their boxes while the sheet keeps its old size.
    QCOMPARE(Text(sheet.RowCountText), QString(rowEntry));
    QCOMPARE(Text(sheet.ColumnCountText), QString(colEntry));
    QCOMPARE(sheet.StringGrid1.RowCount(), 7);
    QCOMPARE(sheet.StringGrid1.ColCount(), 6);
    QCOMPARE(sheet.StringGrid2.ColCount(), 6);
    // Row 7 would be the first past the old size; no header number may have been written there.
    QCOMPARE(Text(sheet.StringGrid1.Cell(0, 7)), "");
}

void TestWorksheet::hiddenValuesReturnWhenGrown()
{
    Worksheet sheet = SizedSheet(6, 6);
    int draws = 0;
    // Each of the 36 cells gets a different value, so a cell restored to the wrong place would be
    // noticed.
    FillRandom(sheet, CountingDraw(draws));
    QCOMPARE(ProcessMatrix(sheet, ".").outcome, Outcome::Done);
    const Worksheet before = sheet;

    // Hides columns and rows 5 and 6. Resizing only changes what is shown; the texts, numbers and
    // means behind it stay.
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
    // The extremes belong to the last run over the whole 6 x 6 matrix, and neither size change
    // recomputes them.
    QCOMPARE(Text(sheet.MaxText), Text(before.MaxText));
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
    // The cell's text decides: it was empty, so the old 99 gives way to 0.
    QCOMPARE(sheet.Matrix[2][2], 0);
    QCOMPARE(Text(sheet.MaxText), "0");
    QCOMPARE(Text(sheet.MinText), "0");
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
    // Over three rows the column sums are 4, 2, -1 and 3, so the means are 4/3, 2/3, -1/3 and 1.
    SetColumn(sheet, 1, {"1", "1", "2"});
    SetColumn(sheet, 2, {"2", "0", "0"});
    SetColumn(sheet, 3, {"-1", "0", "0"});
    SetColumn(sheet, 4, {"1", "2", "0"});
    QCOMPARE(ProcessMatrix(sheet, separator.toStdString()).outcome, Outcome::Done);

    // The means show up to 15 significant digits: 2/3 ends in a rounded 7, and a whole number has
    // no separator at all.
    const QStringList expected{"1.33333333333333", "0.666666666666667", "-0.333333333333333", "1"};
    for (int c = 1; c <= 4; ++c)
        QCOMPARE(Text(sheet.StringGrid2.Cell(c, 1)), QString(expected[c - 1]).replace('.', separator));
    // The stored mean is the computed number, not the rounded text read back.
    QCOMPARE(sheet.ColumnMeans[1], 4.0 / 3);
    QCOMPARE(sheet.ColumnMeans[3], -1.0 / 3);
    QCOMPARE(Text(sheet.MaxText), "2");
    QCOMPARE(Text(sheet.MinText), "-1");

    // A second run over the same cells gives the same results.
    const Worksheet first = sheet;
    // The first run wrote "0" into no cell that would change the sums, so means and texts must
    // repeat exactly.
    QCOMPARE(ProcessMatrix(sheet, separator.toStdString()).outcome, Outcome::Done);
    QCOMPARE(sheet.ColumnMeans, first.ColumnMeans);
    QCOMPARE(Text(sheet.StringGrid2.Cell(2, 1)), Text(first.StringGrid2.Cell(2, 1)));
}

void TestWorksheet::processSingleRowShowsIntegers()
{
    // With a single row each mean is the value itself and shows no fraction. The third column is
    // left empty and counts as 0.
    Worksheet sheet = SizedSheet(1, 3);
    sheet.StringGrid1.SetCell(1, 1, "-7");
    sheet.StringGrid1.SetCell(2, 1, "100");
    QCOMPARE(ProcessMatrix(sheet, ",").outcome, Outcome::Done);
    QCOMPARE(Text(sheet.StringGrid2.Cell(1, 1)), "-7");
    QCOMPARE(Text(sheet.StringGrid2.Cell(2, 1)), "100");
    QCOMPARE(Text(sheet.StringGrid2.Cell(3, 1)), "0");
    QCOMPARE(Text(sheet.MaxText), "100");
    QCOMPARE(Text(sheet.MinText), "-7");
}

void TestWorksheet::processKeepsTypedTexts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("leadingBlanks") << QByteArray("  7") << 7;
    QTest::newRow("leadingZeros") << QByteArray("007") << 7;
    QTest::newRow("hex") << QByteArray("$FF") << 255;
    // Written as a subtraction because 2147483648 alone does not fit in an int, and the minus sign
    // is applied to it only afterwards.
    QTest::newRow("int32Min") << QByteArray("-2147483648") << -2147483647 - 1;
}

void TestWorksheet::processKeepsTypedTexts()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    Worksheet sheet = SizedSheet(2, 2);
    sheet.StringGrid1.SetCell(2, 2, text.toStdString());
    QCOMPARE(ProcessMatrix(sheet, ".").outcome, Outcome::Done);
    // Processing writes "0" into empty cells only; a number that was typed keeps its form, here
    // and for "$FF".
    QCOMPARE(Text(sheet.StringGrid1.Cell(2, 2)), QString(text));
    QCOMPARE(sheet.Matrix[2][2], value);
    // The other three cells are empty and read as 0, so 0 always takes part: for 255 the minimum
    // is 0, and for -2147483648 the maximum is 0.
    QCOMPARE(Text(sheet.MaxText), QString::number(std::max(value, 0)));
    QCOMPARE(Text(sheet.MinText), QString::number(std::min(value, 0)));
}

void TestWorksheet::processStopsAtBadCell_data()
{
    QTest::addColumn<QByteArray>("badText");
    QTest::newRow("letters") << QByteArray("abc");
    // Only a truly empty cell counts as zero; blanks alone are an error.
    QTest::newRow("blanksOnly") << QByteArray("   ");
    QTest::newRow("trailingBlank") << QByteArray("5 ");
    QTest::newRow("fraction") << QByteArray("1.5");
    // One above the largest 32-bit value; it must be refused, not wrapped to a negative number.
    QTest::newRow("aboveInt32") << QByteArray("2147483648");
}

void TestWorksheet::processStopsAtBadCell()
{
    QFETCH(QByteArray, badText);
    Worksheet sheet = SizedSheet(4, 4);
    for (int c = 1; c <= 4; ++c)
        SetColumn(sheet, c, {"1", "", "3", ""});
    // A good run first, so there are results that the failing run could damage: each column reads
    // 1, 0, 3, 0.
    QCOMPARE(ProcessMatrix(sheet, ".").outcome, Outcome::Done);
    const Worksheet results = sheet;

    // Cells are read column by column; the bad one is column 2, row 3.
    SetColumn(sheet, 1, {"5", "", "-6", "7"});
    SetColumn(sheet, 2, {"", "8", badText.constData(), ""});
    SetColumn(sheet, 3, {"", "9", "9", "9"});
    // The run stops halfway. What was read before the bad cell stays stored, while the results are
    // left alone, since they are replaced only after all cells have been read.
    QCOMPARE(ProcessMatrix(sheet, ".").outcome, Outcome::IncorrectData);

    // Column 1 was read in full before the stop. The leading 0 is the unused header index, and its
    // empty second cell was stored as 0.
    QCOMPARE(sheet.Matrix[1], (std::array<std::int32_t, MaxMatrixSide + 1>{0, 5, 0, -6, 7}));
    QCOMPARE(Text(sheet.StringGrid1.Cell(1, 2)), "0");
    QCOMPARE(Text(sheet.StringGrid1.Cell(2, 1)), "0");
    QCOMPARE(sheet.Matrix[2][2], 8);
    QCOMPARE(Text(sheet.StringGrid1.Cell(2, 3)), QString(badText));
    QCOMPARE(Text(sheet.StringGrid1.Cell(2, 4)), ""); // after the bad cell: not reached
    QCOMPARE(Text(sheet.StringGrid1.Cell(3, 1)), "");
    // Row 4 of the bad column was not reached, so its number is still the one from the good run.
    QCOMPARE(sheet.Matrix[2][4], results.Matrix[2][4]);
    QCOMPARE(sheet.Matrix[3], results.Matrix[3]);
    QCOMPARE(sheet.ColumnMeans, results.ColumnMeans);
    for (int c = 1; c <= 4; ++c)
        QCOMPARE(Text(sheet.StringGrid2.Cell(c, 1)), Text(results.StringGrid2.Cell(c, 1)));
    // The extremes are those of the good run, though -6 and 8 had been read by then.
    QCOMPARE(Text(sheet.MaxText), "3");
    QCOMPARE(Text(sheet.MinText), "0");
}

void TestWorksheet::processLeavesOutsideCellsAlone()
{
    Worksheet sheet = SizedSheet(6, 6);
    // Column 5 is hidden by the resize below. If it were read, this text would make the run fail.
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
    // The sum is 9 * 2147483647 - 2147483648 = 17179869175, far beyond 32 bits, and a tenth of it
    // is 1717986917.5.
    SetColumn(sheet, 1,
              {"2147483647", "-2147483648", "2147483647", "2147483647", "2147483647", "2147483647", "2147483647",
               "2147483647", "2147483647", "2147483647"});
    QCOMPARE(ProcessMatrix(sheet, ".").outcome, Outcome::Done);
    // The sum needs more than 32 bits and must still be exact.
    QCOMPARE(Text(sheet.StringGrid2.Cell(1, 1)), "1717986917.5");
    QCOMPARE(Text(sheet.MaxText), "2147483647");
    QCOMPARE(Text(sheet.MinText), "-2147483648");
}

void TestWorksheet::randomDrawsColumnByColumn()
{
    Worksheet sheet = SizedSheet(3, 2);
    std::vector<int> ranges;
    int next = 0;
    // A draw becomes its value minus 50: 0, 99, 50 fill column 1 with -50, 49, 0, and 49, 1, 98
    // fill column 2 with -1, -49, 48. Filling row by row would put 99 in column 2.
    const std::vector<int> script{0, 99, 50, 49, 1, 98};
    FillRandom(sheet, [&](int range) {
        ranges.push_back(range);
        return script[std::size_t(next++)];
    });
    QCOMPARE(next, 6);
    QVERIFY(std::all_of(ranges.begin(), ranges.end(), [](int range) { return range == 100; }));
    // Indexed like the matrix, column first and from 1; the entries at index 0 are padding.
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
    // Both start at 0, which lies inside the range, so only drawn values can move them to the
    // ends.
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
    // For an even draw, the chance of 5000 values all missing one given end is 0.99^5000, less
    // than one in 10^21, so the random seed does not make the test unsteady.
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
    // Gives all six columns a mean of 3.5 before the last two are hidden.
    QCOMPARE(ProcessMatrix(sheet, ".").outcome, Outcome::Done);
    // Now 3 x 4: columns 5 and 6 are hidden with their means, and an empty third row appears.
    QCOMPARE(Resize(sheet, 3, 4).outcome, Outcome::Done);
    sheet.StringGrid1.SetCell(5, 1, "outside");

    int draws = 0;
    if (random)
        FillRandom(sheet, CountingDraw(draws));
    else
        ClearMatrix(sheet);

    // 3 rows by 4 columns make 12 draws; hidden cells take none.
    QCOMPARE(draws, random ? 12 : 0);
    for (int c = 1; c <= 4; ++c) {
        QCOMPARE(sheet.ColumnMeans[c], 0.0);
        QCOMPARE(Text(sheet.StringGrid2.Cell(c, 1)), "");
        // Row 3 of column c gets draw number (c - 1) * 3 + 2, counted from 0. For column 2 that is
        // 5, which gives -45.
        QCOMPARE(Text(sheet.StringGrid1.Cell(c, 3)), random ? QString::number((c - 1) * 3 + 2 - 50) : "");
    }
    for (int c = 5; c <= 6; ++c) {
        // The means of hidden columns are kept, as they would be shown again if the sheet grew.
        QCOMPARE(sheet.ColumnMeans[c], 3.5);
        QCOMPARE(Text(sheet.StringGrid2.Cell(c, 1)), "3.5");
    }
    QCOMPARE(Text(sheet.StringGrid1.Cell(5, 1)), "outside");
    QCOMPARE(Text(sheet.StringGrid1.Cell(0, 0)), "Matr");
    QCOMPARE(Text(sheet.StringGrid1.Cell(0, 3)), "3");
    QCOMPARE(Text(sheet.StringGrid2.Cell(4, 0)), "4");
    // The extremes are cleared as a whole, even though some hidden means remain.
    QCOMPARE(Text(sheet.MaxText), "");
    QCOMPARE(Text(sheet.MinText), "");
}

void TestWorksheet::newThenProcessGivesZeros()
{
    Worksheet sheet = SizedSheet(3, 3);
    int draws = 0;
    FillRandom(sheet, CountingDraw(draws));
    // Both layers are emptied, the texts and the numbers; the random values must not come back
    // when the empty cells are processed.
    ClearMatrix(sheet);
    QCOMPARE(Text(sheet.StringGrid1.Cell(2, 2)), "");
    QCOMPARE(sheet.Matrix[2][2], 0);
    QCOMPARE(ProcessMatrix(sheet, ".").outcome, Outcome::Done);
    QCOMPARE(Text(sheet.StringGrid1.Cell(3, 3)), "0");
    QCOMPARE(Text(sheet.StringGrid2.Cell(3, 1)), "0");
    QCOMPARE(Text(sheet.MaxText), "0");
    QCOMPARE(Text(sheet.MinText), "0");
}

void TestWorksheet::processNamesFirstBadCell_data()
{
    // Columns of a 3 x 3 sheet, read column by column; empty cells before the bad one become "0".
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("zeros"); // empty cells read before the bad one
    QTest::newRow("first") << QStringList{"x", "", "", "", "", "", "", "", ""} << 1 << 1 << 0;
    // Index 4 is column 4 / 3 + 1 = 2 and row 4 % 3 + 1 = 2. Of the four cells before it, three
    // are empty.
    QTest::newRow("middle") << QStringList{"1", "", "", "", "x", "", "", "", ""} << 2 << 2 << 3;
    QTest::newRow("last") << QStringList{"", "", "", "", "", "", "", "", "1.5"} << 3 << 3 << 8;
    // The blank after the 7 makes it bad, and the "x" further on is not reached.
    QTest::newRow("firstOfTwo") << QStringList{"", "", "", "7 ", "", "", "x", "", ""} << 2 << 1 << 3;
}

void TestWorksheet::processNamesFirstBadCell()
{
    QFETCH(QStringList, cells);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, zeros);
    Worksheet sheet = SizedSheet(3, 3);
    for (int i = 0; i < 9; ++i)
        sheet.StringGrid1.SetCell(i / 3 + 1, i % 3 + 1, cells[i].toStdString());
    const CommandAnswer answer = ProcessMatrix(sheet, ".");
    QCOMPARE(answer.outcome, Outcome::IncorrectData);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(answer.stoppedAt, (BadEntry{BadEntry::Place::Cell, {col, row}}));
    // Counts the cells that were empty and now read "0". An equal count also shows that no empty
    // cell after the bad one was filled.
    int zerosWritten = 0;
    for (int i = 0; i < 9; ++i)
        zerosWritten += cells[i].isEmpty() && sheet.StringGrid1.Cell(i / 3 + 1, i % 3 + 1) == "0";
    QCOMPARE(zerosWritten, zeros);
}

void TestWorksheet::processMarksExtremes_data()
{
    // A 2 x 3 sheet given column by column.
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("once") << QStringList{"5", "-2", "7", "0", "3", "1"};
    QTest::newRow("severalTimes") << QStringList{"9", "-4", "9", "-4", "1", "9"};
    QTest::newRow("twiceInAColumn") << QStringList{"3", "3", "0", "1", "2", "1"};
    QTest::newRow("allEqual") << QStringList{"", "", "", "", "", ""};
}

void TestWorksheet::processMarksExtremes()
{
    QFETCH(QStringList, cells);
    Worksheet sheet = SizedSheet(2, 3);
    sheet.StringGrid1.SetCell(4, 1, "99"); // outside the size: neither read nor marked
    // Two rows to a column: index 3 goes to column 2, row 2.
    for (int i = 0; i < 6; ++i)
        sheet.StringGrid1.SetCell(i / 2 + 1, i % 2 + 1, cells[i].toStdString());
    QCOMPARE(ProcessMatrix(sheet, ".").outcome, Outcome::Done);
    // Runs over the headers and hidden cells too, where no mark may appear.
    for (int c = 0; c <= MaxMatrixSide; ++c) {
        for (int r = 0; r <= MaxMatrixSide; ++r) {
            const bool inside = c >= 1 && c <= 3 && r >= 1 && r <= 2;
            const std::string text = inside ? sheet.StringGrid1.Cell(c, r) : std::string();
            // The expected marks come from comparing texts, which works because the rows hold
            // numbers in plain form and empty cells have become "0". When all cells are equal,
            // each gets both bits.
            const int marks =
                (inside && text == sheet.MaxText ? MaxMark : 0) | (inside && text == sheet.MinText ? MinMark : 0);
            QCOMPARE(int(sheet.Marks[c][r]), marks);
        }
    }
    // The places stay with the results when the marks go.
    QCOMPARE(sheet.ExtremePlaces, sheet.Marks);
    ForgetMarks(sheet);
    // Forgetting clears only the marks, so the two no longer match.
    QVERIFY(sheet.ExtremePlaces != sheet.Marks);
}

void TestWorksheet::marksGoWhenCellsOrSizeChange_data()
{
    // Picks the case in the switch of the test below.
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("resultsStay");
    QTest::newRow("random") << 0 << false;
    QTest::newRow("new") << 1 << false;
    // Applying the counts drops the marks even when the size stays the same.
    QTest::newRow("enterOnCounts") << 2 << true;
    // A failed run drops the marks too, though it leaves the earlier results in place.
    QTest::newRow("failedRun") << 3 << true;
    QTest::newRow("paste") << 4 << true;
    QTest::newRow("clearBlock") << 5 << true;
    QTest::newRow("typing") << 6 << true;
}

void TestWorksheet::marksGoWhenCellsOrSizeChange()
{
    QFETCH(int, change);
    QFETCH(bool, resultsStay);
    Worksheet sheet = SizedSheet(2, 2);
    SetColumn(sheet, 1, {"-3", "4"});
    SetColumn(sheet, 2, {"1", "2"});
    QCOMPARE(ProcessMatrix(sheet, ".").outcome, Outcome::Done);
    // The values are -3, 4, 1 and 2, so the maximum stands in column 1, row 2. Without this check
    // the test could pass on a sheet that never had marks.
    QCOMPARE(int(sheet.Marks[1][2]), int(MaxMark));
    const Worksheet processed = sheet;
    int draws = 0;
    switch (change) {
    case 0:
        FillRandom(sheet, CountingDraw(draws));
        break;
    case 1:
        ClearMatrix(sheet);
        break;
    case 2:
        QCOMPARE(Resize(sheet, 2, 2).outcome, Outcome::Done);
        break;
    case 3:
        sheet.StringGrid1.SetCell(2, 2, "x");
        QCOMPARE(ProcessMatrix(sheet, ".").outcome, Outcome::IncorrectData);
        break;
    case 4:
        QCOMPARE(PasteBlock(sheet, "8", {2, 2}).outcome, Outcome::Done);
        break;
    case 5:
        ClearBlock(sheet, {2, 2, 1, 1});
        break;
    case 6:
        // Typing has no command of its own here; it is represented by this call.
        ForgetMarks(sheet);
        break;
    }
    // Compared with an empty set of marks, so the whole sheet is covered, hidden cells included.
    QCOMPARE(sheet.Marks, decltype(sheet.Marks){});
    // The results are joined into one value, so a single difference is enough to make it false.
    // That is why the check below also looks at the places and counts after a clearing command.
    QCOMPARE(sheet.MaxText == processed.MaxText && sheet.ExtremePlaces == processed.ExtremePlaces &&
                 sheet.MeanTerms == processed.MeanTerms && sheet.MeanTermCounts == processed.MeanTermCounts,
             resultsStay);
    if (!resultsStay)
        QVERIFY(sheet.ExtremePlaces == decltype(sheet.ExtremePlaces){} && sheet.MeanTermCounts[1] == 0 &&
                sheet.MeanTermCounts[2] == 0);
}

void TestWorksheet::meanKeepsItsTerms()
{
    // The values read, not the texts; kept when a later run fails and a size change hides rows.
    Worksheet sheet = SizedSheet(4, 3);
    // These read as 255, 0, 7 and 7.
    SetColumn(sheet, 1, {"$FF", "", "  7", "007"});
    SetColumn(sheet, 2, {"-1", "-2", "-3", "-4"});
    QCOMPARE(ProcessMatrix(sheet, ",").outcome, Outcome::Done);
    const std::vector<std::int32_t> first{255, 0, 7, 7}, second{-1, -2, -3, -4};
    for (int r = 1; r <= 4; ++r) {
        QCOMPARE(sheet.MeanTerms[1][r], first[std::size_t(r - 1)]);
        QCOMPARE(sheet.MeanTerms[2][r], second[std::size_t(r - 1)]);
    }
    QCOMPARE(int(sheet.MeanTermCounts[1]), 4);
    QCOMPARE(int(sheet.MeanTermCounts[3]), 4);
    // Column 4 lies outside the three processed columns, so it has no terms.
    QCOMPARE(int(sheet.MeanTermCounts[4]), 0);
    const Worksheet processed = sheet;
    // Only row 1 changes. The next run reads this column in full and then stops at "x", so the
    // matrix takes the new value while the terms must not.
    SetColumn(sheet, 1, {"1"});
    SetColumn(sheet, 2, {"x"});
    QCOMPARE(ProcessMatrix(sheet, ",").outcome, Outcome::IncorrectData);
    // Hides rows 3 and 4; the terms and their count of 4 stay, as they belong to the mean still
    // shown.
    QCOMPARE(Resize(sheet, 2, 3).outcome, Outcome::Done);
    QCOMPARE(sheet.MeanTerms, processed.MeanTerms);
    QCOMPARE(sheet.MeanTermCounts, processed.MeanTermCounts);
}

void TestWorksheet::pasteWritesBlockAndGrows_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<int>("colsAfter");
    QTest::addColumn<QStringList>("block"); // the cells from (col, row), row by row
    // The newline at the end closes the second row and does not start a third.
    QTest::newRow("withinSize") << QByteArray("1\t2\n3\t4\n") << 2 << 2 << 4 << 4 << QStringList{"1", "2", "3", "4"};
    // Three rows from row 3 end at row 5, so the sheet grows by one row and keeps its columns.
    QTest::newRow("growsRows") << QByteArray("5\n6\n7") << 1 << 3 << 5 << 4 << QStringList{"5", "6", "7"};
    // The tab at the end opens a third, empty field, so the block covers columns 8 to 10. Letters
    // are accepted here; only processing checks for numbers.
    QTest::newRow("growsBoth") << QByteArray("a\tb\t") << 8 << 10 << 10 << 10 << QStringList{"a", "b", ""};
    QTest::newRow("emptyFieldEmptiesCell") << QByteArray("\t9") << 1 << 1 << 4 << 4 << QStringList{"", "9"};
}

void TestWorksheet::pasteWritesBlockAndGrows()
{
    QFETCH(QByteArray, text);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, rowsAfter);
    QFETCH(int, colsAfter);
    QFETCH(QStringList, block);
    Worksheet sheet = SizedSheet(4, 4);
    int draws = 0;
    // Filled first, so that a field that should empty its cell has something to remove.
    FillRandom(sheet, CountingDraw(draws));
    const Worksheet before = sheet;
    const CommandAnswer answer = PasteBlock(sheet, text.toStdString(), {col, row});
    QCOMPARE(answer.outcome, Outcome::Done);
    QCOMPARE(int(sheet.MatrixRows), rowsAfter);
    QCOMPARE(int(sheet.MatrixCols), colsAfter);
    QCOMPARE(Text(sheet.RowCountText), rowsAfter == 4 ? "4" : QString::number(rowsAfter));
    QCOMPARE(Text(sheet.ColumnCountText), colsAfter == 4 ? "4" : QString::number(colsAfter));
    QCOMPARE(sheet.StringGrid1.RowCount(), rowsAfter + 1);
    QCOMPARE(Text(sheet.StringGrid1.Cell(0, rowsAfter)), QString::number(rowsAfter));
    QCOMPARE(answer.block.col, col);
    QCOMPARE(answer.block.row, row);
    // The list holds the block's cells in one run, so its length must equal rows times columns.
    QCOMPARE(answer.block.rows * answer.block.cols, int(block.size()));
    QStringList written;
    for (int r = row; r < row + answer.block.rows; ++r)
        for (int c = col; c < col + answer.block.cols; ++c)
            written << Text(sheet.StringGrid1.Cell(c, r));
    QCOMPARE(written, block);
    // Nothing but the block's cells: the matrix and the results are not touched.
    Worksheet outside = sheet;
    // Puts the old texts back into the block's cells in a copy; the original 4 x 4 cells must then
    // equal those from before the paste.
    for (int r = row; r < row + answer.block.rows; ++r)
        for (int c = col; c < col + answer.block.cols; ++c)
            outside.StringGrid1.SetCell(c, r, before.StringGrid1.Cell(c, r));
    // Pasting writes texts only. The numbers follow when the matrix is processed.
    QCOMPARE(outside.Matrix, before.Matrix);
    for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= 4; ++r)
            QCOMPARE(outside.StringGrid1.Cell(c, r), before.StringGrid1.Cell(c, r));
}

void TestWorksheet::refusedPasteChangesNothing_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("outcome");
    // Three columns from column 9 would need column 11.
    QTest::newRow("pastTheLastColumn") << QByteArray("1\t2\t3") << 9 << 1 << int(Outcome::BlockDoesNotFit);
    QTest::newRow("pastTheLastRow") << QByteArray("1\n2") << 1 << 10 << int(Outcome::BlockDoesNotFit);
    // Blanks separate fields here. As one field the text would fit, and the paste would not be
    // refused.
    QTest::newRow("elevenColumns") << QByteArray("1 2 3 4 5 6 7 8 9 10 11") << 1 << 1 << int(Outcome::BlockDoesNotFit);
    // One byte past the limit.
    QTest::newRow("overSizeLimit") << QByteArray(64 * 1024 + 1, '7') << 1 << 1 << int(Outcome::TextTooLong);
}

void TestWorksheet::refusedPasteChangesNothing()
{
    QFETCH(QByteArray, text);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, outcome);
    Worksheet sheet = SizedSheet(4, 4);
    const Worksheet before = sheet;
    const CommandAnswer answer = PasteBlock(sheet, text.toStdString(), {col, row});
    QCOMPARE(int(answer.outcome), outcome);
    // The whole sheet is compared: a refused paste may not even grow it first.
    QVERIFY(sheet == before);
    // The refused block's size and cell, for the message.
    QCOMPARE(answer.block.TopLeft(), (CellPlace{col, row}));
    // From column 9 only 10 - 9 + 1 = 2 columns fit and the block has 3. At least one of the two
    // directions must be too long.
    if (answer.outcome == Outcome::BlockDoesNotFit)
        QVERIFY(answer.block.cols > MaxMatrixSide - col + 1 || answer.block.rows > MaxMatrixSide - row + 1);
}

void TestWorksheet::clearBlockEmptiesShownCellsOnly()
{
    Worksheet sheet = SizedSheet(4, 4);
    int draws = 0;
    FillRandom(sheet, CountingDraw(draws));
    QCOMPARE(Resize(sheet, 4, 3).outcome, Outcome::Done); // column 4 hidden
    const Worksheet before = sheet;
    // The block starts at column 2, row 3 and reaches past the shown cells. Only columns 2 and 3
    // in rows 3 and 4 are emptied, and hidden column 4 keeps its texts.
    ClearBlock(sheet, {2, 3, 3, 2});
    for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= 4; ++r)
            QCOMPARE(Text(sheet.StringGrid1.Cell(c, r)),
                     c >= 2 && c <= 3 && r >= 3 ? QString() : Text(before.StringGrid1.Cell(c, r)));
    // As with a paste, only the texts change; the numbers wait for the next run.
    QCOMPARE(sheet.Matrix, before.Matrix);
}

QTEST_APPLESS_MAIN(TestWorksheet)
#include "tst_worksheet.moc"

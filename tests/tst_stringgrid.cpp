// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// A grid's copies: each keeps its own texts whatever the other writes, long texts are shared
// until written, and comparing looks at every cell, shown or hidden.

#include "stringgrid.h"
#include "tabletext.h"

#include <QTest>

#include <string>
#include <utility>

namespace {

// Tests that grids copied from one another stay independent, share long texts until one is
// written, and compare by content. The sample texts lie on both sides of
// StringGrid::LongestHeldInPlace, because a text up to that length is held in the cell and a
// longer one is shared between copies. The tables pair these texts so that a cell moves between
// the two ways of storage, and sharing itself is seen by comparing addresses. The last test takes
// a sheet's cells as a file would hold them and checks which later changes make the two differ.
const std::string Short = "-37";
const std::string AtLimit(StringGrid::LongestHeldInPlace, '7');
// One byte past the limit, the shortest text that is shared.
const std::string JustOver(StringGrid::LongestHeldInPlace + 1, '8');
const std::string Big(64 * 1024, '9');

} // namespace

Q_DECLARE_METATYPE(std::string)

class TestStringGrid : public QObject {
    Q_OBJECT

private slots:
    void copiesKeepTheirOwnTexts_data();
    void copiesKeepTheirOwnTexts();
    void copiesShareLongTexts();
    void comparesEveryCell_data();
    void comparesEveryCell();
    void fileCellsAreTheShownCells_data();
    void fileCellsAreTheShownCells();
};

void TestStringGrid::copiesKeepTheirOwnTexts_data()
{
    QTest::addColumn<std::string>("was");
    QTest::addColumn<std::string>("written");
    const std::pair<const char *, std::string> texts[] = {
        {"empty", ""}, {"short", Short}, {"held in place", AtLimit}, {"shared", JustOver}, {"64 KiB", Big}};
    // Gives the twenty ordered pairs of different texts. Equal ones are left out because the test
    // expects the grids to differ after the write.
    for (const auto &[wasName, was] : texts)
        for (const auto &[writtenName, written] : texts)
            if (was != written)
                QTest::addRow("%s -> %s", wasName, writtenName) << was << written;
    // Same length and same first 65,535 bytes, so only a comparison that reaches the last byte
    // tells them apart.
    QTest::newRow("big -> big changed at its end") << Big << Big.substr(0, Big.size() - 1) + "0";
}

void TestStringGrid::copiesKeepTheirOwnTexts()
{
    QFETCH(std::string, was);
    QFETCH(std::string, written);
    StringGrid grid(5, 5);
    grid.SetCell(3, 2, was);
    grid.SetCell(10, 10, was); // a hidden cell, kept like any other

    StringGrid copy = grid;
    copy.SetCell(3, 2, written);
    QCOMPARE(grid.Cell(3, 2), was);
    QCOMPARE(copy.Cell(3, 2), written);
    QVERIFY(!(copy == grid));

    // Now the original is written and the copy must hold still, the reverse of the step above.
    StringGrid second = grid;
    grid.SetCell(10, 10, written);
    QCOMPARE(second.Cell(10, 10), was);
    QCOMPARE(grid.Cell(10, 10), written);
    QVERIFY(!(second == grid));
    // The same text written separately into both grids makes them equal again, wherever each keeps
    // it.
    second.SetCell(10, 10, written);
    QVERIFY(second == grid);
}

void TestStringGrid::copiesShareLongTexts()
{
    // Each text is past the limit and ends in a number of its own: cell (4, 7) gets 4 * 11 + 7 =
    // 51 after the nines.
    StringGrid grid(11, 11);
    for (int c = 0; c < StringGrid::MaxSide; ++c)
        for (int r = 0; r < StringGrid::MaxSide; ++r)
            grid.SetCell(c, r, Big + std::to_string(c * 11 + r));

    StringGrid copy = grid;
    QCOMPARE(&copy.Cell(4, 7), &grid.Cell(4, 7)); // one text for both: a copy costs no text
    // Writing what a cell already holds keeps it shared, as a command that rewrites a cell does.
    copy.SetCell(4, 7, std::string(grid.Cell(4, 7)));
    // The text written was a separate string with its own storage, so SetCell had to recognise it
    // by content to keep the address.
    QCOMPARE(&copy.Cell(4, 7), &grid.Cell(4, 7));
    copy.SetCell(4, 7, Big);
    QVERIFY(&copy.Cell(4, 7) != &grid.Cell(4, 7));
    QCOMPARE(&copy.Cell(4, 8), &grid.Cell(4, 8)); // the neighbours stay shared
    QCOMPARE(grid.Cell(4, 7), Big + std::to_string(4 * 11 + 7));
}

void TestStringGrid::comparesEveryCell_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<std::string>("mine");
    QTest::addColumn<std::string>("theirs");
    QTest::addColumn<bool>("equal");
    // Each grid writes its own copy of the text, so equal long texts are stored apart.
    QTest::newRow("same short text") << 1 << 1 << Short << Short << true;
    // The addresses differ here, so equality has to come from the bytes.
    QTest::newRow("same big text, stored apart") << 2 << 3 << Big << Big << true;
    QTest::newRow("big texts differing in the last byte")
        << 2 << 3 << Big << Big.substr(0, Big.size() - 1) + "8" << false;
    QTest::newRow("big texts differing in length") << 2 << 3 << Big << Big + "9" << false;
    // One side is held in place and the other is shared; they differ by a single "7" at the end.
    QTest::newRow("at the limit against just over") << 5 << 5 << AtLimit << AtLimit + "7" << false;
    QTest::newRow("short against empty") << 1 << 2 << Short << std::string() << false;
    QTest::newRow("a hidden cell") << 10 << 10 << JustOver << Short << false;
    QTest::newRow("a header cell") << 0 << 4 << std::string("4") << std::string("5") << false;
    QTest::newRow("the last cell") << 10 << 10 << Big << Big.substr(1) << false;
}

void TestStringGrid::comparesEveryCell()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(std::string, mine);
    QFETCH(std::string, theirs);
    QFETCH(bool, equal);
    StringGrid grid(5, 5), other(5, 5);
    grid.SetCell(0, 0, "Matr");
    other.SetCell(0, 0, "Matr");
    grid.SetCell(col, row, mine);
    other.SetCell(col, row, theirs);
    QCOMPARE(grid == other, equal);
    // Asked both ways round, since the two sides may store their texts differently.
    QCOMPARE(other == grid, equal);

    // A cell written and emptied again is the same as one never written; the counts count too.
    grid.SetCell(7, 1, Big);
    grid.SetCell(7, 1, "");
    QCOMPARE(grid == other, equal);
    // Taken before the row count changes, so that this copy differs from the grid's counts in its
    // columns alone.
    StringGrid copy = other;
    other.SetRowCount(6);
    QVERIFY(!(grid == other));
    copy.SetColCount(4);
    QVERIFY(!(copy == grid));
}

void TestStringGrid::fileCellsAreTheShownCells_data()
{
    QTest::addColumn<int>("col"); // the cell written after the file's cells were taken
    QTest::addColumn<int>("row");
    QTest::addColumn<std::string>("text");
    QTest::addColumn<int>("rows"); // the counts then
    QTest::addColumn<bool>("holds");
    // Column 0 with an empty text leaves "written first" in the corner, which is a header and so
    // not among the file's cells.
    QTest::newRow("nothing written") << 0 << 0 << std::string() << 3 << true;
    QTest::newRow("the same text written back") << 3 << 3 << std::string("9") << 3 << true;
    QTest::newRow("a big text written back") << 1 << 2 << Big << 3 << true;
    QTest::newRow("the last cell shown") << 3 << 3 << std::string("8") << 3 << false;
    // In column 1 an empty text is really written, and it replaces the "1" the file holds.
    QTest::newRow("the first cell") << 1 << 1 << std::string() << 3 << false;
    QTest::newRow("a hidden cell") << 4 << 1 << std::string("1") << 3 << true;
    QTest::newRow("a header") << 0 << 1 << std::string("x") << 3 << true;
    // The two rows left still match the file cell by cell; the row count alone makes the
    // difference.
    QTest::newRow("one row fewer") << 0 << 0 << std::string() << 2 << false;
}

void TestStringGrid::fileCellsAreTheShownCells()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(std::string, text);
    QFETCH(int, rows);
    QFETCH(bool, holds);
    Worksheet sheet;
    SetMatrixSize(sheet, 3, 3);
    // Cells hold column times row, so (3, 3) is "9", except (1, 2), which holds the 64 KiB text.
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 3; ++r)
            sheet.StringGrid1.SetCell(c, r, r == 2 && c == 1 ? Big : std::to_string(c * r));
    const FileCells file = FileCellsOf(sheet);
    QVERIFY(HoldsFileCells(sheet, file));
    // Overwriting first parts the cell from the text the file's cells were taken from, so a text
    // written back must be matched by content.
    sheet.StringGrid1.SetCell(col, row, "written first");
    sheet.StringGrid1.SetCell(col, row, text.empty() && col == 0 ? "written first" : text);
    if (rows != 3)
        SetMatrixSize(sheet, rows, 3);
    QCOMPARE(HoldsFileCells(sheet, file), holds);
}

// No application object is made: these tests need neither a window nor an event loop.
QTEST_APPLESS_MAIN(TestStringGrid)
#include "tst_stringgrid.moc"

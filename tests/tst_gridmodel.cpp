// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "gridmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// Checks a Qt table model laid over a string grid whose row 0 and column 0 serve the model as
// headings. The tests change the grid directly, then call ShowNewSize or ShowNewCells so that the
// model announces the change, and compare signals and contents. Edits go the other way, through
// setData into the grid.
class TestGridModel : public QObject {
    Q_OBJECT

private slots:
    void followsStoreCountsAndKeepsTexts();
    void editsOnlyWhenEditable();
};

void TestGridModel::followsStoreCountsAndKeepsTexts()
{
    StringGrid grid(5, 5);
    GridModel model(grid, true, nullptr);
    // Rechecks the model's consistency as its signals arrive and turns a violation into a test
    // failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    grid.SetCell(0, 0, "Matr");
    grid.SetCell(3, 0, "3");
    grid.SetCell(0, 4, "4");
    // SetCell takes the column first and counts the headings, so grid cell (3, 4) is model row 3,
    // column 2.
    grid.SetCell(3, 4, "kept");
    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
    QSignalSpy cells(&model, &QAbstractItemModel::dataChanged);
    model.ShowNewSize();
    QCOMPARE(headers.count(), 2);
    model.ShowNewCells();
    QCOMPARE(cells.count(), 1); // one change for the whole grid, not one a cell
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.index(3, 2).data().toString(), "kept");
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), "3");
    QCOMPARE(model.headerData(3, Qt::Vertical).toString(), "4");
    QCOMPARE(model.CornerText(), "Matr");

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Two grid rows and three grid columns leave one row and two columns of data.
    grid.SetRowCount(2);
    grid.SetColCount(3);
    model.ShowNewSize();
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(removed.count(), 1);
    QVERIFY(!model.index(3, 2).isValid());
    QCOMPARE(model.headerData(3, Qt::Vertical), QVariant());

    grid.SetRowCount(11);
    grid.SetColCount(11);
    model.ShowNewSize();
    QCOMPARE(model.rowCount(), 10);
    QCOMPARE(model.columnCount(), 10);
    // The text outlives a shrink that put its cell out of range: a smaller size hides cells
    // without erasing them.
    QCOMPARE(model.index(3, 2).data().toString(), "kept");
    // Neither resize may reset the model, because a reset makes attached views drop their
    // selection.
    QCOMPARE(reset.count(), 0);
}

void TestGridModel::editsOnlyWhenEditable()
{
    StringGrid grid(3, 3);
    GridModel editable(grid, true, nullptr);
    GridModel readOnly(grid, false, nullptr);
    QVERIFY(editable.flags(editable.index(1, 1)) & Qt::ItemIsEditable);
    QVERIFY(!(readOnly.flags(readOnly.index(1, 1)) & Qt::ItemIsEditable));
    QCOMPARE(editable.flags(QModelIndex()), Qt::NoItemFlags);

    QSignalSpy changed(&editable, &QAbstractItemModel::dataChanged);
    QVERIFY(editable.setData(editable.index(1, 1), "12"));
    QVERIFY(editable.setData(editable.index(1, 1), "12")); // same text: no second announcement
    QCOMPARE(changed.count(), 1);
    QCOMPARE(QString::fromStdString(grid.Cell(2, 2)), "12");
    QVERIFY(!readOnly.setData(readOnly.index(0, 0), "x"));
    QVERIFY(!editable.setData(editable.index(0, 0), "x", Qt::DisplayRole));
    // Both refused edits aimed at this cell, so it must still be empty.
    QCOMPARE(QString::fromStdString(grid.Cell(1, 1)), "");
}

QTEST_GUILESS_MAIN(TestGridModel)
#include "tst_gridmodel.moc"

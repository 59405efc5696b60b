// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The history on its own: every worksheet field that a command changes reaches the screen (the
// models announce it, the boxes show it) and becomes one undo step that brings back the old state.

#include "sheethistory.h"

#include "boxexplanation.h"
#include "gridmodel.h"
#include "texts.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <memory>

using Change = std::function<void(Worksheet &)>;
// Lets QTest keep these types in the columns of its data tables, from which QFETCH takes them.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Outcome)

class TestSheetHistory : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this before every data row and cleanup after it, so a row starts from a new
    // window and an empty history.
    void init();
    void cleanup();
    void everyFieldReachesTheScreen_data();
    void everyFieldReachesTheScreen();
    void unchangedSheetMakesNoStep();
    void typedTextGivesWayWhereShownAnyway_data();
    void typedTextGivesWayWhereShownAnyway();
    void typedCellIsOneStepAndPutBackIsNone();

private:
    // What reached the screen since the last call: the names of the announcements made.
    QStringList Announced();

    // Owns the history, the models and the boxes as their parent, so the plain pointers below are
    // valid from init until cleanup resets it.
    std::unique_ptr<QWidget> window;
    SheetHistory *history = nullptr;
    GridModel *matrix = nullptr;
    GridModel *means = nullptr;
    QLineEdit *boxes[4] = {};
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // Runs parallel to spies: name i belongs to spy i.
    QStringList spyNames;
    // The box texts and explanations at the last call of Announced, against which the next call
    // finds changes.
    QStringList boxTexts;
    QStringList descriptions;
};

// Builds a window around a real history, fills the sheet and only then attaches the spies, so the
// setup itself is not counted as announcements.
void TestSheetHistory::init()
{
    window = std::make_unique<QWidget>();
    history = new SheetHistory(window.get());
    matrix = new GridModel(history->Sheet().StringGrid1, true, window.get());
    means = new GridModel(history->Sheet().StringGrid2, false, window.get());
    for (QLineEdit *&box : boxes)
        box = new QLineEdit(window.get());
    const Worksheet &sheet = history->Sheet();
    // The explanations hold a reference to the history's sheet and build their text from its
    // present state when asked.
    auto *maxNote = new BoxExplanation(boxes[2], [&sheet] { return Texts::ExtremePlaces(sheet, MaxMark); });
    auto *minNote = new BoxExplanation(boxes[3], [&sheet] { return Texts::ExtremePlaces(sheet, MinMark); });
    // The order of the boxes is row count, column count, MAX, MIN, and the whole file relies on
    // it.
    history->ShowOn({matrix, means, {boxes[0], boxes[1], boxes[2], boxes[3]}, maxNote, minNote});
    QAccessible::setActive(true); // a screen reader reads the boxes' explanations
    // A processed 3 x 3 sheet, so that every field has something to change.
    history->Perform([](Worksheet &s) {
        s.RowCountText = s.ColumnCountText = std::to_string(3);
        ApplySizeEntries(s);
        // Stands in for the random generator with a fixed series, so every run has the same sheet:
        // a range of 100 gives 0, 7, 14 and so on.
        FillRandom(s, [n = 0](int range) mutable { return n++ * 7 % range; });
        ProcessMatrix(s, ",");
    });
    // Forgets the setup step; the tests count undo steps from 0.
    history->Restart();
    spies.clear();
    spyNames.clear();
    for (auto [model, name] :
         {std::pair{matrix, QStringLiteral("matrix")}, std::pair{means, QStringLiteral("means")}}) {
        spies.push_back(std::make_unique<QSignalSpy>(model, &QAbstractItemModel::dataChanged));
        spyNames << name + " cells";
        spies.push_back(std::make_unique<QSignalSpy>(model, &QAbstractItemModel::headerDataChanged));
        spyNames << name + " size";
    }
    // Called for its side effect: it stores the present texts, so the first call in a test reports
    // changes since this point.
    Announced();
}

void TestSheetHistory::cleanup()
{
    // The spies go before the models they listen to. Accessibility is a setting of the whole
    // application, so it is switched off again for the next test.
    spies.clear();
    window.reset();
    QAccessible::setActive(false);
}

// Names come in a fixed order: matrix cells, matrix size, means cells, means size, then box by box
// the text and its explanation. Expected lists must keep that order, as they are compared as
// lists.
QStringList TestSheetHistory::Announced()
{
    QStringList seen;
    for (std::size_t i = 0; i < spies.size(); ++i) {
        // Several signals of one kind count as one name, so a test does not depend on how finely a
        // model splits its announcements. Clearing the spy makes the next call start afresh.
        if (!spies[i]->isEmpty())
            seen << spyNames[int(i)];
        spies[i]->clear();
    }
    const char *boxNames[] = {"row count box", "column count box", "MAX box", "MIN box"};
    QStringList texts, notes;
    for (int i = 0; i < 4; ++i) {
        texts << boxes[i]->text();
        // The very first call has nothing stored to compare with and reports no box.
        if (boxTexts.size() == 4 && boxTexts[i] != texts[i])
            seen << boxNames[i];
        notes << boxes[i]->accessibleDescription();
        if (descriptions.size() == 4 && descriptions[i] != notes[i])
            seen << QStringLiteral("%1 explanation").arg(boxNames[i]);
    }
    boxTexts = texts;
    descriptions = notes;
    return seen;
}

// A change must differ from the processed 3 x 3 sheet of init, or the test stops at its check that
// the sheet changed. A new worksheet field needs a row here.
void TestSheetHistory::everyFieldReachesTheScreen_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("announced");
    // For fields that are not on the screen themselves: changing them makes an undo step but no
    // announcement.
    const QStringList none;
    // One row a field of the worksheet.
    QTest::newRow("Matrix") << Change([](Worksheet &s) { s.Matrix[2][2] = 12345; }) << none;
    QTest::newRow("ColumnMeans") << Change([](Worksheet &s) { s.ColumnMeans[1] = 0.5; }) << none;
    // The sheet's own size concerns the headers of both grids, even though the cells of neither
    // grid change.
    QTest::newRow("MatrixRows") << Change([](Worksheet &s) { s.MatrixRows = 2; })
                                << QStringList{"matrix size", "means size"};
    QTest::newRow("MatrixCols") << Change([](Worksheet &s) { s.MatrixCols = 2; })
                                << QStringList{"matrix size", "means size"};
    QTest::newRow("StringGrid1 cell") << Change([](Worksheet &s) { s.StringGrid1.SetCell(1, 1, "x"); })
                                      << QStringList{"matrix cells"};
    QTest::newRow("StringGrid1 count") << Change([](Worksheet &s) { s.StringGrid1.SetRowCount(3); })
                                       << QStringList{"matrix cells", "matrix size"};
    QTest::newRow("StringGrid2 cell") << Change([](Worksheet &s) { s.StringGrid2.SetCell(1, 1, "x"); })
                                      << QStringList{"means cells"};
    QTest::newRow("StringGrid2 count") << Change([](Worksheet &s) { s.StringGrid2.SetColCount(2); })
                                       << QStringList{"means cells", "means size"};
    QTest::newRow("RowCountText") << Change([](Worksheet &s) { s.RowCountText = std::to_string(7); })
                                  << QStringList{"row count box"};
    QTest::newRow("ColumnCountText") << Change([](Worksheet &s) { s.ColumnCountText = std::to_string(7); })
                                     << QStringList{"column count box"};
    QTest::newRow("MaxText") << Change([](Worksheet &s) { s.MaxText = std::to_string(7); }) << QStringList{"MAX box"};
    QTest::newRow("MinText") << Change([](Worksheet &s) { s.MinText = std::to_string(7); }) << QStringList{"MIN box"};
    // The numbers behind a mean count as a change of the means' cells, although the text in the
    // grid stays the same.
    QTest::newRow("MeanTerms") << Change([](Worksheet &s) { s.MeanTerms[1][1] = 999; }) << QStringList{"means cells"};
    QTest::newRow("MeanTermCounts") << Change([](Worksheet &s) { s.MeanTermCounts[1] = 1; })
                                    << QStringList{"means cells"};
    // The places of the extremes reach the user through the explanations alone; the box texts
    // stay.
    QTest::newRow("ExtremePlaces") << Change([](Worksheet &s) { s.ExtremePlaces = {}; })
                                   << QStringList{"MAX box explanation", "MIN box explanation"};
    QTest::newRow("Marks") << Change([](Worksheet &s) { s.Marks = {}; }) << QStringList{"matrix cells"};
}

void TestSheetHistory::everyFieldReachesTheScreen()
{
    QFETCH(Change, change);
    QFETCH(QStringList, announced);
    // A copy, since the history's own sheet changes with the command.
    const Worksheet before = history->Sheet();
    history->Perform(change);
    QVERIFY(!(history->Sheet() == before));
    // Reading the announcements also clears them, so the same call after Undo sees just what Undo
    // announced. Undo must announce the same things as the change did, or the screen would keep
    // showing the undone state.
    QCOMPARE(Announced(), announced);
    QCOMPARE(history->Steps()->count(), 1);
    history->Undo();
    QVERIFY(history->Sheet() == before);
    QCOMPARE(Announced(), announced);
    history->Redo();
    QVERIFY(!(history->Sheet() == before));
}

void TestSheetHistory::unchangedSheetMakesNoStep()
{
    history->Perform([](Worksheet &) {});
    // Writes an equal text: what counts is whether the sheet differs afterwards, not whether the
    // command wrote to it.
    history->Perform([](Worksheet &s) { s.MaxText = std::string(s.MaxText); });
    QCOMPARE(history->Steps()->count(), 0);
    QCOMPARE(Announced(), QStringList());
}

// A row says which boxes a command asks to show anyway, how it ended, and what the four boxes must
// hold after it.
void TestSheetHistory::typedTextGivesWayWhereShownAnyway_data()
{
    QTest::addColumn<Shows>("shownAnyway");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("boxesAfter"); // "MIN" for the MIN box's text as it was
    const QStringList typedStays{"7", "8", "x", "MIN"};
    QTest::newRow("nothingAsked") << Shows(NoShow) << Outcome::Done << typedStays;
    // The sheet still has 3 for both counts, so the typed 7 and 8 must give way to it.
    QTest::newRow("countBoxes") << CountBoxes << Outcome::Done << QStringList{"3", "3", "x", "MIN"};
    // After a failed command the user's typing stays, ready to be corrected.
    QTest::newRow("countBoxesOfAFailedCommand") << CountBoxes << Outcome::IncorrectData << typedStays;
    // What was typed into MAX is the worksheet's own text already.
    QTest::newRow("resultBoxes") << Shows(MaxBox | MinBox) << Outcome::Done << typedStays;
}

void TestSheetHistory::typedTextGivesWayWhereShownAnyway()
{
    QFETCH(Shows, shownAnyway);
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, boxesAfter);
    // Must run before the boxes are typed into, while MIN still shows the result of the
    // processing.
    boxesAfter.replaceInStrings(QStringLiteral("MIN"), boxes[3]->text());
    boxes[0]->setText("7");
    boxes[1]->setText("8");
    boxes[2]->setText("x");
    // The command leaves the sheet alone, so a box can change only because shownAnyway asks for
    // it.
    history->Perform([outcome](Worksheet &) { return CommandAnswer{outcome, {}, {}}; }, shownAnyway);
    QStringList shown;
    for (QLineEdit *box : boxes)
        shown << box->text();
    QCOMPARE(shown, boxesAfter);
    // Text typed into MAX goes into the sheet at once, while a typed count waits there for a
    // command: the sheet keeps "3" in every row.
    QCOMPARE(history->Sheet().MaxText, "x");
    QCOMPARE(history->Sheet().RowCountText, "3");
}

// An edit has two stages: CellTyped follows the change in the model, and RecordCellEdit closes the
// edit and compares it with the state before. Only a real difference becomes an undo step.
void TestSheetHistory::typedCellIsOneStepAndPutBackIsNone()
{
    const Worksheet before = history->Sheet();
    // Model index (0, 0) is cell (1, 1) of the grid.
    const QModelIndex cell = matrix->index(0, 0);
    QVERIFY(cell.data(Qt::BackgroundRole).isValid() || matrix->index(0, 1).isValid());
    matrix->setData(cell, "5");
    history->CellTyped();
    matrix->setData(cell, QString::fromStdString(before.StringGrid1.Cell(1, 1)));
    history->RecordCellEdit(); // put back: no step, the marks return
    QCOMPARE(history->Steps()->count(), 0);
    QVERIFY(history->Sheet() == before);
    // The same edit again, this time kept, so it must give exactly one step, and undoing that must
    // restore the whole sheet, not just the cell.
    matrix->setData(cell, "5");
    history->CellTyped();
    history->RecordCellEdit();
    QCOMPARE(history->Steps()->count(), 1);
    history->Undo();
    QVERIFY(history->Sheet() == before);
}

QTEST_MAIN(TestSheetHistory)
#include "tst_sheethistory.moc"

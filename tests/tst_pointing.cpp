// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The window points at what is wrong and explains its results: the entry that stopped a command is
// selected after the message, the cells holding MAX and MIN are marked, the results carry their
// explanations, and every command's change reaches the screen.

#include "formdriver.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <utility>

namespace {

// The focus events a screen reader would hear.
QList<QPair<QObject *, QString>> focusEvents;

// Installed by initTestCase() as the process-wide accessibility update handler, so it sees
// whatever accessible event Qt raises. It keeps only focus changes, each as the object and the
// name it had at that moment. The tests read the last entry, since focus may pass through several
// widgets before it settles.
void RecordFocus(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::Focus)
        return;
    // When an event names a child, this is the child's interface, while object() stays the widget.
    // A focused matrix cell is thus recorded as the grid together with the cell's text. The
    // interface can be null, and the name is then left empty.
    QAccessibleInterface *target = event->accessibleInterface();
    focusEvents.append({event->object(), target ? target->text(QAccessible::Name) : QString()});
}

} // namespace

// Drives the real window through the helpers inherited from WindowTest. Qt Test runs a slot once
// for each row of the _data slot of the same name, with init() before each run.
class TestPointing : public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void badCellIsSelectedAfterMessage_data();
    void badCellIsSelectedAfterMessage();
    void badCountIsSelectedAfterMessage_data();
    void badCountIsSelectedAfterMessage();

    void extremesAreMarked_data();
    void extremesAreMarked();
    void marksGoWithChanges_data();
    void marksGoWithChanges();
    void marksMoveWithScrolledCells();
    void resultsExplainThemselves_data();
    void resultsExplainThemselves();

    void everyCommandReachesTheScreen();

private:
    // The common start of the rows of marksGoWithChanges(): a small processed matrix with known
    // marks.
    void ProcessFixture();
    // Fails the running test if a fully visible cell's pixels disagree with its text in the model.
    void RequirePainted(const QTableView *grid);
};

void TestPointing::initTestCase()
{
    // The accessibility bridge turns on once it has reached the AT-SPI bus; then the focus events
    // that it would send to a screen reader come here instead.
    if (qEnvironmentVariableIsSet("REQUIRE_ATSPI")) {
        // The bridge turns on asynchronously, hence the wait of up to 10 seconds. If it stays off,
        // the macro fails the test and returns before the handler is installed.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        QAccessible::installUpdateHandler(RecordFocus);
    }
}

// This slot hides WindowTest::init(), so the base's setup has to be called by hand. The events are
// cleared after it, which also drops those its own focus changes raised and the raw object
// pointers recorded by earlier runs.
void TestPointing::init()
{
    WindowTest::init();
    focusEvents.clear();
}

void TestPointing::badCellIsSelectedAfterMessage_data()
{
    // The key stands for a way to answer the message. The row names show that Key_Select means a
    // click on OK and Key_Close the title bar's button.
    QTest::addColumn<Qt::Key>("answer");
    QTest::newRow("enter") << Qt::Key_Return;
    QTest::newRow("escape") << Qt::Key_Escape;
    QTest::newRow("clickOk") << Qt::Key_Select;
    QTest::newRow("titleBarClose") << Qt::Key_Close;
}

void TestPointing::badCellIsSelectedAfterMessage()
{
    QFETCH(Qt::Key, answer);
    ApplySize(10, 10);
    Random();
    QTableView *grid = Matrix();
    // ClickCell() takes the column first and counts from 1, while the model takes the row first
    // and counts from 0: cell (9, 8) here is index(7, 8) below.
    ClickCell(9, 8); // the grid scrolls to show it
    Type("x");
    QTest::keyClick(OpenEditor(), Qt::Key_Return);
    ClickCell(1, 1); // scrolled back: the bad cell is out of view
    // Without this precondition the later check that the bad cell is visible would prove nothing,
    // as the cell might never have left the view.
    QVERIFY(!grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(7, 8))));

    // Has to exist before Process(), because the message appears during that call and waits for
    // its answer.
    const MessageAnswer seen(answer);
    Process();
    QVERIFY(seen->shown);
    QVERIFY(Reactivate());
    const QModelIndex bad = grid->model()->index(7, 8);
    // QApplication::focusWidget() is null while no window is active, so the window is reactivated
    // first, and the comparison is retried until the focus arrives.
    QTRY_COMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(grid->currentIndex(), bad);
    QCOMPARE(grid->selectionModel()->selectedIndexes(), QModelIndexList{bad});
    QVERIFY(grid->viewport()->rect().contains(grid->visualRect(bad)));
    // The cell is selected but not opened for editing, so the next key typed replaces its text
    // instead of adding to it.
    QVERIFY(!OpenEditor());
    if (QAccessible::isActive()) {
        QVERIFY(!focusEvents.isEmpty());
        QCOMPARE(focusEvents.last().first, grid);
        // The last thing announced is the bad cell's own text, not just the grid.
        QCOMPARE(focusEvents.last().second, "x");
    }

    Type("7"); // typing replaces the bad text, as anywhere in the grid
    QCOMPARE(OpenEditor()->text(), "7");
    QTest::keyClick(OpenEditor(), Qt::Key_Return);
    QCOMPARE(MatrixCell(9, 8), "7");
}

void TestPointing::badCountIsSelectedAfterMessage_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("cols");
    // The object name of the box expected to take the focus, looked up by Edit() in the test.
    QTest::addColumn<QString>("selected");
    QTest::addColumn<Qt::Key>("answer");
    QTest::newRow("rowCount") << "abc"
                              << "3" << ObjectName(Role::RowCountBox) << Qt::Key_Return;
    QTest::newRow("columnCount") << "3"
                                 << "7.5" << ObjectName(Role::ColumnCountBox) << Qt::Key_Escape;
    // Both counts are bad here, "x" and an empty text; the row box takes precedence.
    QTest::newRow("bothTheRowBoxFirst") << "x"
                                        << "" << ObjectName(Role::RowCountBox) << Qt::Key_Close;
}

void TestPointing::badCountIsSelectedAfterMessage()
{
    QFETCH(QString, rows);
    QFETCH(QString, cols);
    QFETCH(QString, selected);
    QFETCH(Qt::Key, answer);
    SetCount(RowCountBox(), rows);
    SetCount(ColumnCountBox(), cols);
    const MessageAnswer seen(answer);
    // Enter is pressed in the column box in every row, so where the row count is at fault the
    // focus has to move to the other box.
    QTest::keyClick(ColumnCountBox(), Qt::Key_Return);
    QVERIFY(seen->shown);
    QVERIFY(Reactivate());
    QLineEdit *box = Edit(selected.toLatin1());
    QTRY_COMPARE(QApplication::focusWidget(), box);
    // The whole text is selected, not merely the cursor placed in the box.
    QCOMPARE(box->selectedText(), box->text());
    if (QAccessible::isActive()) {
        QVERIFY(!focusEvents.isEmpty());
        QCOMPARE(focusEvents.last().first, box);
    }
    QTest::keyClicks(box, "5"); // typing replaces it
    QCOMPARE(box->text(), "5");
}

void TestPointing::ProcessFixture()
{
    // 3 x 2: MAX 9 twice, MIN -4 once.
    ApplySize(3, 2);
    // The values go down each column in turn: column 1 gets 9, -4, 0 and column 2 gets 1, 9, 2.
    // The two 9s are therefore at (1, 1) and (2, 2).
    FillCells(3, {"9", "-4", "0", "1", "9", "2"});
    Process();
    QCOMPARE(MaxBox()->text(), "9");
}

void TestPointing::extremesAreMarked_data()
{
    QTest::addColumn<QStringList>("cells"); // 2 x 2, column by column
    // The expected tooltip of each cell, in the same order as the cells; an empty text means no
    // mark.
    QTest::addColumn<QStringList>("marks");
    QTest::newRow("onceEach") << QStringList{"5", "-2", "7", "0"} << QStringList{"", "MIN", "MAX", ""};
    QTest::newRow("maxTwice") << QStringList{"7", "-2", "7", "0"} << QStringList{"MAX", "MIN", "MAX", ""};
    QTest::newRow("allEqual") << QStringList{"3", "3", "3", "3"}
                              << QStringList{"MAX, MIN", "MAX, MIN", "MAX, MIN", "MAX, MIN"};
}

void TestPointing::extremesAreMarked()
{
    QFETCH(QStringList, cells);
    QFETCH(QStringList, marks);
    ApplySize(2, 2);
    FillCells(2, cells);
    Process();
    const QAbstractItemModel *model = Matrix()->model();
    // Collects the distinct tints to compare with the distinct non-empty marks. "onceEach" has
    // three different texts, one of them empty, so two tints are expected; "allEqual" has one text
    // and one tint.
    QSet<QRgb> tints;
    for (int i = 0; i < 4; ++i) {
        // Turns the column-by-column position into row and column: i = 2 gives row 0, column 1,
        // the top of the second column.
        const QModelIndex index = model->index(i % 2, i / 2);
        QCOMPARE(index.data(Qt::ToolTipRole).toString(), marks[i]);
        QCOMPARE(index.data(Qt::DisplayRole).toString(), cells[i]); // the text is untouched
        const bool marked = !marks[i].isEmpty();
        QCOMPARE(index.data(Qt::FontRole).value<QFont>().bold(), marked);
        QCOMPARE(index.data(Qt::BackgroundRole).isValid(), marked);
        if (marked) {
            const QColor tint = index.data(Qt::BackgroundRole).value<QBrush>().color();
            tints.insert(tint.rgb());
            // Orange for MAX, blue for MIN, violet for both.
            const auto [low, high] = marks[i] == "MAX"   ? std::pair(15, 45)
                                     : marks[i] == "MIN" ? std::pair(190, 240)
                                                         : std::pair(250, 290);
            // A hue range leaves the exact shade free. A grey has the hue -1 and fails all three
            // ranges.
            QVERIFY2(tint.hslHue() >= low && tint.hslHue() <= high, qPrintable(tint.name()));
        }
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(Matrix());
        // Reaches the cell as a screen reader does, through the table interface, so the mark is
        // known to be available without seeing colour or opening a tooltip.
        QAccessibleInterface *cell = table->tableInterface()->cellAt(index.row(), index.column());
        QCOMPARE(cell->text(QAccessible::Description), marks[i]);
    }
    // MAX and MIN have tints of their own; both in one cell, a third.
    QCOMPARE(tints.size(), QSet<QString>(marks.begin(), marks.end()).size() - (marks.contains("") ? 1 : 0));
}

void TestPointing::marksGoWithChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("marksStay");
    for (const char *name : {"typing", "Random", "New", "Enter", "failedRun", "paste", "clear"})
        QTest::newRow(name) << name << false;
    // In the rows from here on the matrix ends with the values that were processed, so its marks
    // still hold.
    QTest::newRow("rejectedCount") << "rejectedCount" << true;
    QTest::newRow("processAgain") << "processAgain" << true;
    QTest::newRow("typedAndPutBack") << "typedAndPutBack" << true;
}

void TestPointing::marksGoWithChanges()
{
    QFETCH(QString, change);
    QFETCH(bool, marksStay);
    ProcessFixture();
    // The first 9, a cell that the typing, paste and clear branches do not touch: they show that a
    // change in one cell takes the marks off the others.
    const QModelIndex max = Matrix()->model()->index(0, 0);
    QCOMPARE(max.data(Qt::ToolTipRole).toString(), "MAX");
    if (change == "typing") {
        ClickCell(2, 3);
        // 8 replaces the 2 at (2, 3). MAX stays 9 and MIN stays -4, yet the marks go, because they
        // belong to the last run and not to the current values.
        Type("8"); // the editor stays open: marks go as soon as the cell changes
    } else if (change == "typedAndPutBack") {
        ClickCell(2, 3);
        Type("8");
        // Escape abandons the edit, so the cell holds 2 again and the results still fit the
        // matrix.
        QTest::keyClick(OpenEditor(), Qt::Key_Escape);
    } else if (change == "Random") {
        Random();
    } else if (change == "New") {
        New();
    } else if (change == "Enter") {
        // The count is still 3: Enter alone, with no new size, is enough to take the marks off.
        QTest::keyClick(RowCountBox(), Qt::Key_Return);
    } else if (change == "rejectedCount") {
        SetCount(RowCountBox(), "x");
        const MessageAnswer seen(Qt::Key_Return);
        QTest::keyClick(RowCountBox(), Qt::Key_Return);
    } else if (change == "failedRun") {
        ApplySize(4, 2);
        ClickCell(2, 4);
        Type("x");
        QTest::keyClick(OpenEditor(), Qt::Key_Return);
        const MessageAnswer seen(Qt::Key_Return);
        Process();
    } else if (change == "processAgain") {
        Process();
    } else if (change == "paste") {
        QGuiApplication::clipboard()->setText("5");
        ClickCell(2, 2);
        QTest::keyClick(Matrix(), Qt::Key_V, Qt::ControlModifier);
    } else if (change == "clear") {
        ClickCell(2, 2);
        QTest::keyClick(Matrix(), Qt::Key_Delete);
    }
    QVERIFY(Reactivate());
    QCOMPARE(max.data(Qt::ToolTipRole).toString(), marksStay ? "MAX" : "");
    QCOMPARE(max.data(Qt::BackgroundRole).isValid(), marksStay);
}

void TestPointing::marksMoveWithScrolledCells()
{
    ApplySize(10, 10);
    ClickCell(10, 10);
    // The only value typed in; the empty cells count as 0, so MAX is in the bottom right corner
    // and nowhere else.
    Type("100");
    QTest::keyClick(OpenEditor(), Qt::Key_Return);
    Process();
    QTableView *grid = Matrix();
    grid->clearSelection(); // the selection's colour would cover the mark
    const QModelIndex max = grid->model()->index(9, 9);
    // The first pass scrolls to the end and samples the colours; the second scrolls back and only
    // checks that the cell has left the view.
    for (const bool scrolled : {true, false}) {
        grid->horizontalScrollBar()->setValue(scrolled ? grid->horizontalScrollBar()->maximum() : 0);
        grid->verticalScrollBar()->setValue(scrolled ? grid->verticalScrollBar()->maximum() : 0);
        QCoreApplication::processEvents();
        const QRect cell = grid->visualRect(max);
        QCOMPARE(grid->viewport()->rect().contains(cell), scrolled);
        if (!scrolled)
            break;
        const QImage shot = grid->viewport()->grab().toImage();
        // Samples near the top right corner, 3 pixels in from the edges, to hit the tint rather
        // than the grid line. This colour has the hue 30, within the 15 to 45 that
        // extremesAreMarked() accepts for MAX.
        QCOMPARE(shot.pixelColor(cell.right() - 3, cell.top() + 3), QColor(255, 204, 153));
        QCOMPARE(shot.pixelColor(cell.left() - 3, cell.top() + 3), QColor(166, 206, 255)); // its neighbour holds MIN, 0
    }
}

void TestPointing::resultsExplainThemselves_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("formula");
    // The sum is -14 and the mean -3.5; the locale changes only the decimal separator. A negative
    // number is bracketed after a plus sign but not at the start.
    QTest::newRow("comma") << QLocale(QLocale::Russian, QLocale::Russia) << "(-25 + 26 + 22 + (-37)) / 4 = -3,5";
    QTest::newRow("point") << QLocale(QLocale::English, QLocale::UnitedStates) << "(-25 + 26 + 22 + (-37)) / 4 = -3.5";
}

void TestPointing::resultsExplainThemselves()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, formula);
    // The default locale is process-wide and has to be set before Process() words the formula.
    QLocale::setDefault(locale);
    ApplySize(4, 1);
    FillCells(4, {"-25", "26", "22", "-37"});
    Process();
    const QModelIndex mean = Means()->model()->index(0, 0);
    QCOMPARE(mean.data(Qt::ToolTipRole).toString(), formula);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(Means());
    QCOMPARE(table->tableInterface()->cellAt(0, 0)->text(QAccessible::Description), formula);
    QCOMPARE(ShownToolTip(MaxBox()), "столбец 1, строка 2");
    QCOMPARE(ShownToolTip(MinBox()), "столбец 1, строка 4");
    // A screen reader reads the description, also when it turns up after the run.
    const bool readerWasActive = QAccessible::isActive();
    QAccessible::setActive(true);
    QCOMPARE(QAccessible::queryAccessibleInterface(MinBox())->text(QAccessible::Description), "столбец 1, строка 4");

    New(); // New clears the results and what explains them
    QCOMPARE(mean.data(Qt::ToolTipRole).toString(), "");
    QCOMPARE(ShownToolTip(MaxBox()), "");
    QCOMPARE(QAccessible::queryAccessibleInterface(MinBox())->text(QAccessible::Description), "");
    // Accessibility is also process-wide, so the state found before is put back for the runs that
    // follow.
    QAccessible::setActive(readerWasActive);
}

void TestPointing::RequirePainted(const QTableView *grid)
{
    QCoreApplication::processEvents(); // the window paints what it was told changed
    const QPoint origin = grid->viewport()->mapTo(form.get(), QPoint(0, 0));
    // Reads the pixels already on the screen. Grabbing the widget would render it afresh and hide
    // a change that the grid was never told to repaint. The origin is mapped to the form because
    // grabWindow() counts from the window's corner.
    const QImage shot =
        form->screen()
            ->grabWindow(form->winId(), origin.x(), origin.y(), grid->viewport()->width(), grid->viewport()->height())
            .toImage();
    QVERIFY(!shot.isNull());
    const QAbstractItemModel *model = grid->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex index = model->index(r, c);
            // Trimmed by 3 pixels a side to keep grid lines and frames out of the count.
            const QRect cell = grid->visualRect(index).adjusted(3, 3, -3, -3);
            if (!shot.rect().contains(cell))
                continue; // only fully visible cells
            QHash<QRgb, int> colours;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    ++colours[shot.pixel(x, y)];
            // The most frequent colour is taken as the background, whatever the cell's tint, and
            // the remaining pixels as ink. In an area of 60 x 20 pixels with 1130 of one colour,
            // the ink is 1200 - 1130 = 70.
            int background = 0;
            for (const int count : colours)
                background = std::max(background, count);
            const int ink = cell.width() * cell.height() - background;
            const bool holdsText = !index.data().toString().isEmpty();
            // Works both ways: text in the model must show, and an empty cell must not keep old
            // text on the screen. Up to 3 odd pixels count as none.
            QVERIFY2((ink > 3) == holdsText,
                     qPrintable(QStringLiteral("%1 cell (%2, %3) \"%4\" painted with %5 ink pixels")
                                    .arg(grid->objectName())
                                    .arg(c + 1)
                                    .arg(r + 1)
                                    .arg(index.data().toString())
                                    .arg(ink)));
        }
    }
}

void TestPointing::everyCommandReachesTheScreen()
{
    // The focus rests on a button, so that no focus change repaints a grid by the way: only what a
    // command announces can bring its change to the screen.
    const auto press = [](QPushButton *button) {
        button->setFocus();
        // Lets the repaint caused by the focus change finish before the command runs, so it cannot
        // carry the command's change to the screen.
        QCoreApplication::processEvents();
        QTest::keyClick(button, Qt::Key_Space);
    };
    const auto check = [this](const char *step) {
        RequirePainted(Matrix());
        RequirePainted(Means());
        // A failed check inside RequirePainted() returns only from that method, so the failure is
        // asked for here to name the step.
        if (QTest::currentTestFailed())
            qWarning("after %s", step);
    };
    // The steps run in this order on one window, each starting from what the one before it left;
    // undo and redo need the earlier commands.
    const std::vector<std::pair<const char *, std::function<void()>>> steps{
        {"Enter on the counts", [this] { ApplySize(3, 5); }},
        {"Random", [&] { press(RandomButton()); }},
        {"Обработка", [&] { press(ProcessButton()); }},
        {"New", [&] { press(NewButton()); }},
        {"Обработка of empty cells", [&] { press(ProcessButton()); }},
        {"a cell edit",
         [this] {
             ClickCell(2, 2);
             Type("x");
             QTest::keyClick(OpenEditor(), Qt::Key_Return);
         }},
        {"Random again", [&] { press(RandomButton()); }},
        {"a failed Обработка",
         [&] {
             ClickCell(3, 1);
             Type("x");
             QTest::keyClick(OpenEditor(), Qt::Key_Return);
             // New clears the matrix, so the x typed again below is the only entry that can stop
             // the run.
             press(NewButton());
             ClickCell(3, 1);
             Type("x");
             QTest::keyClick(OpenEditor(), Qt::Key_Return);
             const MessageAnswer seen(Qt::Key_Return);
             press(ProcessButton());
             QVERIFY(Reactivate());
         }},
        {"undo",
         [&] {
             // The failed run left the focus on the grid. It returns to a button here, for the
             // redo step too, so that the shortcuts are not sent to the grid.
             RandomButton()->setFocus();
             QCoreApplication::processEvents();
             QTest::keyClick(RandomButton(), Qt::Key_Z, Qt::ControlModifier);
         }},
        {"redo", [&] { QTest::keyClick(RandomButton(), Qt::Key_Y, Qt::ControlModifier); }},
    };
    for (const auto &[name, run] : steps) {
        run();
        check(name);
        // Stops at the first failing step, since the later ones build on its state.
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_MAIN(TestPointing)
#include "tst_pointing.moc"

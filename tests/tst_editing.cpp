// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// Spreadsheet habits in the real window: copy a block in three formats, paste text into the
// matrix, clear a block, undo and redo every change, and the context menu; all through keys, the
// mouse and the real clipboard.

#include "blocktext.h"
#include "clipboardformats.h"
#include "formdriver.h"
#include "sheethistory.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Everything the user sees of the worksheet, to compare before and after an undo.
struct Seen {
    // Each entry is the shown text, a "|" and the tool tip, so a change in an explanation counts
    // as much as one in a value. The lists hold the matrix, the means and the four boxes.
    QStringList cells, means, boxes;
    bool operator==(const Seen &) const = default;
};

} // namespace

// The tests work on the window that WindowTest provides and compare Seen snapshots around an
// action. Cells are named by column and row from 1, while the models underneath take row and
// column from 0.
class TestEditing : public WindowTest {
    Q_OBJECT

private slots:

    void copyPutsSpreadsheetFormats();
    void pastedBlockLandsAtCurrentCell_data();
    void pastedBlockLandsAtCurrentCell();
    void refusedPasteShowsWhy_data();
    void refusedPasteShowsWhy();
    void emptyClipboardPastesNothing();
    void pastesSpreadsheetsQuotedText();
    void deleteEmptiesSelectedCells();

    void undoAndRedoEveryStep_data();
    void undoAndRedoEveryStep();
    void noStepWhenNothingChanged();
    void newChangeDropsRedoAndLimitHolds();
    void textFieldsKeepTheirUndo();

    void contextMenuOffersActions_data();
    void contextMenuOffersActions();

private:
    Seen Look() const;
    // Finds an action by the text the user reads in the menu.
    static QAction *Action(const QTableView *grid, const QString &text);
    NamedSteps UndoableSteps();
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(Matrix(), Qt::Key(key), modifiers); }
};

// Cells are listed column by column over the rows and columns the model has at that moment, so a
// changed size shows as well, through the list's length or the count boxes.
Seen TestEditing::Look() const
{
    Seen seen;
    const QAbstractItemModel *matrix = Matrix()->model();
    for (int c = 0; c < matrix->columnCount(); ++c)
        for (int r = 0; r < matrix->rowCount(); ++r)
            seen.cells << matrix->index(r, c).data().toString() + "|" +
                              matrix->index(r, c).data(Qt::ToolTipRole).toString();
    const QAbstractItemModel *means = Means()->model();
    for (int c = 0; c < means->columnCount(); ++c)
        seen.means << means->index(0, c).data().toString() + "|" + means->index(0, c).data(Qt::ToolTipRole).toString();
    for (QLineEdit *box : {RowCountBox(), ColumnCountBox(), MaxBox(), MinBox()})
        seen.boxes << box->text() + "|" + ShownToolTip(box);
    return seen;
}

QAction *TestEditing::Action(const QTableView *grid, const QString &text)
{
    for (QAction *action : grid->actions())
        if (action->text() == text)
            return action;
    // A missing action ends the run here, with its name, rather than as a null pointer in the
    // caller. As qFatal does not return, no result is needed after it.
    qFatal("no action %s", qPrintable(text));
}

void TestEditing::copyPutsSpreadsheetFormats()
{
    // The expected "-0,5" needs a decimal comma, which would otherwise depend on the machine's own
    // locale.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    ApplySize(2, 2);
    // The values go down the columns: column 1 is -1 and empty, column 2 is 7 and 2. The means are
    // therefore (-1 + 0) / 2 = -0,5 and (7 + 2) / 2 = 4,5.
    FillCells(2, {"-1", "", "7", "2"});
    Process(); // the empty cell reads as 0; mean of column 1 is -0,5
    // Empties the cell again after processing, so the copied block surely has a gap to carry
    // through the formats.
    ClickCell(1, 2);
    QTest::keyClick(Matrix(), Qt::Key_Delete);
    SelectBlock({1, 1, 2, 2});
    Key(Qt::Key_C, Qt::ControlModifier);
    // The clipboard owns this object, and the next copy replaces it, which is why the pointer is
    // fetched anew further down.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // Rich forms first; HTML and RTF only where no spreadsheet would take them over the values.
    const QString sylk = "application/x-openoffice-sylk;windows_formatname=\"Sylk\"";
#if defined(Q_OS_WIN)
    // The system clipboard lists its own conversions too, in its own order.
    for (const QString &format : QStringList{"text/html", "text/rtf", "application/x-gnumeric", sylk, "text/plain"})
        QVERIFY2(data->hasFormat(format), qPrintable(format));
    QCOMPARE(data->html(), QString::fromStdString(BlockHtml({{"-1", "7"}, {"", "2"}}, ",")));
    QCOMPARE(data->data("text/rtf"), QByteArray::fromStdString(BlockRtf({{"-1", "7"}, {"", "2"}})));
#else
    QCOMPARE(data->formats(), QStringList({"application/x-gnumeric", sylk, "text/plain"}));
#endif
    // A tab between cells and a line feed after every row, the last included. The empty cell
    // leaves nothing before its tab.
    QCOMPARE(data->text(), "-1\t7\n\t2\n");
    QCOMPARE(data->data(sylk), QByteArray::fromStdString(BlockSylk({{"-1", "7"}, {"", "2"}}, ",")));
    QCOMPARE(data->data("application/x-gnumeric"),
             QByteArray::fromStdString(BlockGnumericXml({{"-1", "7"}, {"", "2"}}, ",")));

    // Means copy as shown, with the decimal comma, and carry their values in C form.
    QTableView *means = Means();
    // A click on the first mean and Shift+Right select both.
    QTest::mouseClick(means->viewport(), Qt::LeftButton, {}, means->visualRect(means->model()->index(0, 0)).center());
    QTest::keyClick(means, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(means, Qt::Key_C, Qt::ControlModifier);
    data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->text(), "-0,5\t4,5\n");
    // Rows and columns count from 1 here, and numbers are written with a point whatever the locale
    // shows. The Gnumeric form checked next counts its columns from 0.
    QCOMPARE(data->data(sylk), "ID;PRECTARRAYS\r\nC;Y1;X1;K-0.5\r\nC;Y1;X2;K4.5\r\nE\r\n");
    QVERIFY(data->data("application/x-gnumeric").contains(R"(Col="0" ValueType="40">-0.5<)"));

    // And back into the matrix elsewhere: the counts grow to take it.
    ClickCell(2, 2);
    // Two cells side by side from column 2 need column 3, so the column count goes from 2 to 3
    // while the rows stay.
    Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(MatrixCell(2, 2), "-0,5");
    QCOMPARE(MatrixCell(3, 2), "4,5");
    QCOMPARE(ColumnCountBox()->text(), "3");
}

void TestEditing::pastedBlockLandsAtCurrentCell_data()
{
    QTest::addColumn<QString>("text");
    // The four numbers are column, row, width and height in cells, not pixels, with column and row
    // counted from 1.
    QTest::addColumn<QRect>("at");          // current cell (x, y) or a selection
    QTest::addColumn<QStringList>("block"); // the cells, row by row
    QTest::addColumn<QSize>("block_size");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("cols");
    // Sizes are to be read against the 4 by 4 matrix these rows start from: "4" for both counts
    // means that the paste has not grown it.
    QTest::newRow("spreadsheetRows") << "1\t2\n3\t4\n"
                                     << QRect(2, 2, 1, 1) << QStringList{"1", "2", "3", "4"} << QSize(2, 2) << "4"
                                     << "4";
    // The block keeps its own size: one row of two cells goes to the top of a two by two selection
    // and is not repeated to fill the rest.
    QTest::newRow("toSelectionTopLeft") << "5\t6" << QRect(2, 3, 2, 2) << QStringList{"5", "6"} << QSize(2, 1) << "4"
                                        << "4";
    // With no tab in the text, spaces separate the cells. Three columns from column 3 reach column
    // 5, and two rows from row 4 reach row 5, so both counts become 5.
    QTest::newRow("editorSpacesGrowCounts") << "7 8 9\r\n10 11 12" << QRect(3, 4, 1, 1)
                                            << QStringList{"7", "8", "9", "10", "11", "12"} << QSize(3, 2) << "5"
                                            << "5";
    // Spaces around the word make no cells of their own and do not end up in the cell.
    QTest::newRow("badTextGoesInAsTyped") << " abc " << QRect(1, 1, 1, 1) << QStringList{"abc"} << QSize(1, 1) << "4"
                                          << "4";
    // Inside quotes a tab or a line break belongs to the cell, so this is one row of two cells and
    // not several.
    QTest::newRow("quotedFieldsKeepTabAndLineBreak")
        << "\"a\tb\"\t\"x\ny\"\n"
        << QRect(1, 1, 1, 1) << QStringList{"a\tb", "x\ny"} << QSize(2, 1) << "4"
        << "4";
    QTest::newRow("loneCarriageReturnsEndLines")
        << "1\t2\r3\t4\r" << QRect(1, 1, 1, 1) << QStringList{"1", "2", "3", "4"} << QSize(2, 2) << "4"
        << "4";
    // Pasted at the last row, a blank line taken for a row would show at once, as a row count of
    // 5.
    QTest::newRow("trailingBlankLineMakesNoRow") << "1 2\n\n"
                                                 << QRect(1, 4, 1, 1) << QStringList{"1", "2"} << QSize(2, 1) << "4"
                                                 << "4";
}

void TestEditing::pastedBlockLandsAtCurrentCell()
{
    QFETCH(QString, text);
    QFETCH(QRect, at);
    QFETCH(QStringList, block);
    QFETCH(QSize, block_size);
    QFETCH(QString, rows);
    QFETCH(QString, cols);
    Random();
    SelectBlock({at.x(), at.y(), at.width(), at.height()});
    QGuiApplication::clipboard()->setText(text);
    // Shift+Insert is the second paste shortcut; other tests here use Ctrl+V.
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(RowCountBox()->text(), rows);
    QCOMPARE(ColumnCountBox()->text(), cols);
    QCOMPARE(Matrix()->model()->rowCount(), rows.toInt());
    QStringList pasted;
    for (int r = 0; r < block_size.height(); ++r)
        for (int c = 0; c < block_size.width(); ++c)
            pasted << MatrixCell(at.x() + c, at.y() + r);
    QCOMPARE(pasted, block);
    // The pasted block is selected.
    const QModelIndexList selected = Matrix()->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), block.size());
    // The model wants row before column and counts from 0, so y comes first and both lose one.
    QCOMPARE(Matrix()->currentIndex(), Matrix()->model()->index(at.y() - 1, at.x() - 1));
    if (text.contains("abc")) { // processing reports it as it would a typed one
        // Has to exist before Process is called, since the box holds that call until Return is
        // pressed.
        const MessageAnswer seen(Qt::Key_Return);
        Process();
        QVERIFY(seen->shown);
        QCOMPARE(seen->text, "Некорректные данные!");
    }
}

void TestEditing::refusedPasteShowsWhy_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("says");
    // Three cells from column 9 would need column 11, one past the tenth.
    QTest::newRow("pastTheLastColumn") << "1\t2\t3" << QPoint(9, 1) << "не помещается";
    QTest::newRow("elevenRows") << QString("1\n").repeated(11) << QPoint(1, 1) << "строк: 11";
    // 70000 characters of one byte each exceed 64 KiB, which is 65536 bytes.
    QTest::newRow("overSizeLimit") << QString(70000, '1') << QPoint(1, 1) << "64 КиБ";
}

void TestEditing::refusedPasteShowsWhy()
{
    QFETCH(QString, text);
    QFETCH(QPoint, at);
    QFETCH(QString, says);
    // Starts at ten by ten, so a refusal cannot be dodged by growing the counts.
    ApplySize(10, 10);
    Random();
    ClickCell(at.x(), at.y());
    const Seen before = Look();
    QGuiApplication::clipboard()->setText(text);
    const MessageAnswer seen(Qt::Key_Return);
    Key(Qt::Key_V, Qt::ControlModifier);
    QVERIFY(seen->shown);
    QVERIFY2(seen->text.contains(says), qPrintable(seen->text));
    // The box is titled with the application's name, which Qt takes from the executable when none
    // is set.
    QCOMPARE(seen->title, "tst_editing");
    QCOMPARE(seen->buttons, QStringList{"OK"});
    // A refused paste must change nothing at all, not even the part of the block that would have
    // fitted.
    QVERIFY(Look() == before);
}

void TestEditing::emptyClipboardPastesNothing()
{
    Random();
    Process(); // marks, which a paste would take away
    const Seen before = Look();
    ClickCell(1, 1);
    Key(Qt::Key_V, Qt::ControlModifier);
    QVERIFY(Look() == before);
    // A clipboard with an empty text is tried apart from the clipboard as it was found.
    QGuiApplication::clipboard()->setText("");
    Key(Qt::Key_V, Qt::ControlModifier);
    QVERIFY(Look() == before);
    QGuiApplication::clipboard()->setText("\n \r\n\t\n"); // blank lines make no rows
    Key(Qt::Key_V, Qt::ControlModifier);
    QVERIFY(Look() == before);
}

void TestEditing::pastesSpreadsheetsQuotedText()
{
    // LibreOffice's plain text turns a cell's tab or line break into a space; its quoted text
    // keeps them.
    auto *data = new QMimeData;
    data->setText("x y\t2\n");
    data->setData("application/x-libreoffice-tsvc", "\"x\ny\"\t2\n");
    // The clipboard takes ownership of the data, so it is not deleted here. Its two texts differ
    // on purpose: "x y" in the cell would mean that the plain one was read.
    QGuiApplication::clipboard()->setMimeData(data);
    ClickCell(1, 1);
    Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(MatrixCell(1, 1), "x\ny");
    QCOMPARE(MatrixCell(2, 1), "2");
}

void TestEditing::deleteEmptiesSelectedCells()
{
    Random();
    // Column 2, row 2, two wide and three high: columns 2 and 3, rows 2 to 4. The loop visits all
    // sixteen cells, so one emptied outside the block fails just like one left full inside it.
    SelectBlock({2, 2, 2, 3});
    Key(Qt::Key_Delete);
    for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= 4; ++r)
            QCOMPARE(MatrixCell(c, r).isEmpty(), c >= 2 && c <= 3 && r >= 2);
}

void TestEditing::undoAndRedoEveryStep_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("redoKey");                      // Ctrl+Shift+Z or Ctrl+Y
    const int shiftZ = int(Qt::Key_Z), y = int(Qt::Key_Y); // Z with Shift
    // The list is built here for its names alone; nothing is run until the test itself picks a
    // step by name. Each step gets a row for either redo shortcut.
    for (const auto &[step, run] : UndoableSteps()) {
        QTest::addRow("%s", qPrintable(step)) << step << shiftZ;
        QTest::addRow("%s_ctrlY", qPrintable(step)) << step << y;
    }
}

NamedSteps TestEditing::UndoableSteps()
{
    // Pastes two by two cells at row 3. From column 1 the block stays within the existing columns,
    // from column 4 it needs a fifth, which makes the column count grow.
    const auto paste = [this](int col) {
        QGuiApplication::clipboard()->setText("1\t2\n3\t4");
        ClickCell(col, 3);
        Key(Qt::Key_V, Qt::ControlModifier);
    };
    // Both counts are typed and applied with one Return, so they must come back with one undo.
    const auto size = [this](const char *rows) {
        SetCount(RowCountBox(), rows);
        SetCount(ColumnCountBox(), "2");
        QTest::keyClick(ColumnCountBox(), Qt::Key_Return);
    };
    // The steps outlive this function, so they hold their own copies of the two helpers; a
    // reference to those locals would dangle once the list is returned.
    return {
        {"cellEdit",
         [this] {
             ClickCell(2, 2);
             Type("55");
             QTest::keyClick(OpenEditor(), Qt::Key_Return);
         }},
        {"paste", [paste] { paste(1); }},
        {"clearBlock",
         [this] {
             SelectBlock({1, 1, 2, 2});
             Key(Qt::Key_Delete);
         }},
        {"Random", [this] { Random(); }},
        {"New", [this] { New(); }},
        {"Обработка", [this] { Process(); }},
        {"failedRun",
         [this] {
             const MessageAnswer seen(Qt::Key_Return);
             Process();
             QVERIFY(seen->shown);
             // The message box took the activation, and the undo key sent afterwards needs the
             // window to be active.
             QVERIFY(Reactivate());
         }},
        {"size", [size] { size("6"); }},
        {"sizeOutOfRange", [size] { size("0"); }},
        {"pasteGrows", [paste] { paste(4); }},
    };
}

// For each step: look, run it, look again, undo once and compare with the first look, redo once
// and compare with the second.
void TestEditing::undoAndRedoEveryStep()
{
    QFETCH(QString, step);
    QFETCH(int, redoKey);
    // A worksheet with results, hidden cells, and typed but unapplied text in the MAX box.
    Random();
    Process();
    ApplySize(3, 4);
    SetCount(MaxBox(), "typed");
    // The run can fail only on a cell that is no number, so this step gets an "x" in advance,
    // along with an emptied cell. Both happen before the first look and are not part of the step
    // being undone.
    if (step == "failedRun") {
        ClickCell(3, 2);
        Type("x");
        QTest::keyClick(OpenEditor(), Qt::Key_Return);
        ClickCell(1, 1);
        QTest::keyClick(Matrix(), Qt::Key_Delete);
    }
    ClickCell(1, 1);
    const Seen before = Look();
    RunStep(UndoableSteps(), step);
    const Seen after = Look();
    // A step without effect would make the undo checks below pass for nothing.
    QVERIFY(!(after == before));

    QPushButton *away = NewButton(); // undo from a button, as a window-wide key
    // The focus must leave the count boxes and the cell editor, because a text field uses Ctrl+Z
    // for its own typing.
    away->setFocus();
    QTest::keyClick(away, Qt::Key_Z, Qt::ControlModifier);
    // The three parts are compared one by one so that a failure names the part that differs.
    QCOMPARE(Look().cells, before.cells);
    QCOMPARE(Look().means, before.means);
    QCOMPARE(Look().boxes, before.boxes);
    QTest::keyClick(away, Qt::Key(redoKey),
                    redoKey == int(Qt::Key_Z) ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    QVERIFY(Look() == after);
}

void TestEditing::noStepWhenNothingChanged()
{
    QAction *undo = Action(Matrix(), "Отменить");
    QVERIFY(!undo->isEnabled()); // the start is no step
    ClickCell(2, 2);
    // F2 opens the editor on the existing text, and Enter commits it unchanged.
    QTest::keyClick(Matrix(), Qt::Key_F2);
    QTest::keyClick(OpenEditor(), Qt::Key_Return);
    QVERIFY(!undo->isEnabled());
    Type("5");
    QTest::keyClick(OpenEditor(), Qt::Key_Escape); // typed and taken back
    QVERIFY(!undo->isEnabled());
    New(); // New on an empty worksheet changes nothing
    QVERIFY(!undo->isEnabled());
    // Processing an empty worksheet does change something, so the action turns on, which shows
    // that the disabled states above were no accident.
    Process();
    QVERIFY(undo->isEnabled());
}

void TestEditing::newChangeDropsRedoAndLimitHolds()
{
    QAction *undo = Action(Matrix(), "Отменить");
    QAction *redo = Action(Matrix(), "Повторить");
    // Twenty changes more than the history keeps. Exactly UndoLimit undos must then work before
    // the action turns off, as the oldest twenty steps have been dropped.
    for (int i = 0; i < SheetHistory::UndoLimit + 20; ++i)
        Random();
    const Seen last = Look();
    RandomButton()->setFocus();
    for (int i = 0; i < SheetHistory::UndoLimit; ++i) {
        QVERIFY(undo->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    }
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    // One redo and one undo prove that redo still works and leave it available, so that New has
    // something to drop.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    New(); // a new change: what could have been redone is gone
    QVERIFY(!redo->isEnabled());
    QVERIFY(!(Look() == last));
}

void TestEditing::textFieldsKeepTheirUndo()
{
    Random();
    // Taken as a witness: if the window's undo caught the key in place of the text field, Random
    // would be undone and this cell would change.
    const QString cell = MatrixCell(1, 1);
    QLineEdit *rows = RowCountBox();
    SetCount(rows, "7");
    QTest::keyClick(rows, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(rows->text(), "4");      // the box took its own typing back
    QCOMPARE(MatrixCell(1, 1), cell); // and Random stands

    ClickCell(2, 2);
    Type("12");
    QLineEdit *editor = OpenEditor();
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    // The key must not close the editor either.
    QVERIFY(OpenEditor());
    QCOMPARE(MatrixCell(1, 1), cell);
}

void TestEditing::contextMenuOffersActions_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("how");           // 0 right click, 1 the menu key (as the platform sends it), 2 Shift+F10
    QTest::addColumn<QStringList>("items"); // text, shortcut and + when enabled
    // Each entry joins text, shortcut and a "+" when enabled; an empty one is a separator. Undo is
    // enabled by the Random the test runs and Paste by the text it puts on the clipboard, while
    // Redo has no "+" because nothing has been undone.
    const QStringList matrix{"Отменить Ctrl+Z +",
                             "Повторить Ctrl+Shift+Z",
                             "",
                             "Копировать Ctrl+C +",
                             "Вставить Ctrl+V +",
                             "Очистить Del +",
                             "",
                             "Открыть… Ctrl+O +",
                             "Сохранить как… Ctrl+Shift+S +",
                             "Печать… Ctrl+P +"};
    QTest::newRow("matrixRightClick") << ObjectName(Role::Matrix) << 0 << matrix;
    QTest::newRow("matrixMenuKey") << ObjectName(Role::Matrix) << 1 << matrix;
    QTest::newRow("matrixShiftF10") << ObjectName(Role::Matrix) << 2 << matrix;
    QTest::newRow("meansMenuKey") << ObjectName(Role::Means) << 1 << QStringList{"Копировать Ctrl+C +"};
}

void TestEditing::contextMenuOffersActions()
{
    QFETCH(QString, grid);
    QFETCH(int, how);
    QFETCH(QStringList, items);
    Random();
    QGuiApplication::clipboard()->setText("1");
    QTableView *view = Grid(grid.toLatin1());
    const QModelIndex current = view->model()->index(0, 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(current).center());
    QStringList shown;
    QPoint at;
    // Queued before the menu is asked for, because the call that shows it waits until the menu is
    // closed. The timer fires inside that wait, notes the items and the position, and closes the
    // menu so that the test can go on.
    QTimer::singleShot(0, this, [&] {
        // If no menu came up, the lists stay empty and the comparison at the end fails.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        at = menu->pos();
        for (const QAction *action : menu->actions())
            shown << (action->isSeparator()
                          ? QString()
                          : QStringList{action->text(), action->shortcut().toString(), action->isEnabled() ? "+" : ""}
                                .join(' ')
                                .trimmed());
        menu->close();
    });
    const QPoint centre = view->visualRect(current).center();
    if (how == 0) {
        QContextMenuEvent click(QContextMenuEvent::Mouse, centre, view->viewport()->mapToGlobal(centre));
        QApplication::sendEvent(view->viewport(), &click);
    } else if (how == 1) {
        // The event goes to the grid itself and names its corner, not the cell, so the grid has to
        // find the current cell's place on its own.
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), view->mapToGlobal(QPoint()));
        QApplication::sendEvent(view, &key);
    } else {
        QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
    }
    QCOMPARE(shown, items);
    // Whichever way it was asked for, the menu opens at the centre of the current cell, here
    // column 2 of the first row.
    QCOMPARE(at, view->viewport()->mapToGlobal(centre));
}

QTEST_MAIN(TestEditing)
#include "tst_editing.moc"

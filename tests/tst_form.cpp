// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "formdriver.h"
#include "gridmodel.h"
#include "messagebox.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>
#include <span>
#include <utility>

// Drives the open main window with mouse and key events and compares what it then shows. The base
// class supplies the window and the helpers that find controls, type text and press buttons, so a
// test body starts with the window on the screen. A slot ending in _data fills a table, and its
// partner without the suffix runs once per row, reading the values with QFETCH. The cell helpers
// take the column first, then the row, both from 1, while the models underneath count from 0. A
// failed check leaves the test at once, so later steps may rely on earlier ones.
class TestForm : public WindowTest {
    Q_OBJECT

private slots:

    void controlsFollowLayout_data();
    void controlsFollowLayout();
    void controlsCarryDesignedNames_data();
    void controlsCarryDesignedNames();
    void windowLooksAsDesigned();
    void scalesAsOne();
    void startsWithEmptyFourByFour();
    void tabVisitsControlsInOrder();
    void labelsNameTheirControls_data();
    void labelsNameTheirControls();

    void enterInEitherBoxAppliesBoth_data();
    void enterInEitherBoxAppliesBoth();
    void countWithoutEnterIsNotApplied();
    void badCountShowsMessageAndChangesNothing_data();
    void badCountShowsMessageAndChangesNothing();
    void outOfRangeCountShowsTen_data();
    void outOfRangeCountShowsTen();

    void typedCellIsProcessedOnClick();
    void editorCommitsEveryKeystroke();
    void escapeRestoresCellText();
    void typingKeepsCaretInPlace();
    void enterStartsEditingAndTabLeavesGrid();
    void doubleClickEditsExistingText();
    void headersAndResultGridAreNotEditable();
    void badCellShowsMessage();
    void hiddenCellsReturnWhenGrown();
    void meanUsesLocaleSeparator_data();
    void meanUsesLocaleSeparator();
    void randomAndNewClearResults();
    void typedResultGivesWayToResults_data();
    void typedResultGivesWayToResults();
    void exitClosesWindow();
    void rangeSelectionInBothGrids_data();
    void rangeSelectionInBothGrids();
    void titleFromExecutableName_data();
    void titleFromExecutableName();
};

// Each row is named after its control so that a failure names it too. The empty text of the two
// grids is a placeholder that is not compared, while the empty text of MaxBox and MinBox is a real
// expectation: no results at the start.
void TestForm::controlsFollowLayout_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::newRow("Title") << Role::Title << QRect(32, 16, 340, 24) << "Обработка прямоугольных массивов.";
    QTest::newRow("MatrixLabel") << Role::MatrixLabel << QRect(24, 104, 98, 13) << "Исходная матрица:";
    QTest::newRow("Matrix") << Role::Matrix << QRect(16, 128, 337, 145) << "";
    QTest::newRow("RowCountBox") << Role::RowCountBox << QRect(128, 56, 41, 21) << "4";
    QTest::newRow("RowCountLabel") << Role::RowCountLabel << QRect(24, 64, 94, 13) << "Количество строк:";
    QTest::newRow("ColumnCountLabel") << Role::ColumnCountLabel << QRect(184, 64, 112, 13) << "Количество столбцов:";
    QTest::newRow("ColumnCountBox") << Role::ColumnCountBox << QRect(304, 56, 49, 21) << "4";
    QTest::newRow("RandomButton") << Role::RandomButton << QRect(384, 56, 75, 25) << "Random";
    QTest::newRow("NewButton") << Role::NewButton << QRect(384, 96, 75, 25) << "New";
    QTest::newRow("ProcessButton") << Role::ProcessButton << QRect(384, 136, 75, 25) << "Обработка";
    QTest::newRow("Means") << Role::Means << QRect(16, 304, 337, 73) << "";
    QTest::newRow("MeansLabel") << Role::MeansLabel << QRect(24, 280, 249, 13)
                                << "Результирующий массив: (средние по столбцам)";
    QTest::newRow("MaxBox") << Role::MaxBox << QRect(80, 400, 65, 21) << "";
    QTest::newRow("MaxLabel") << Role::MaxLabel << QRect(48, 400, 26, 13) << "MAX:";
    QTest::newRow("MinLabel") << Role::MinLabel << QRect(176, 400, 23, 13) << "MIN:";
    QTest::newRow("MinBox") << Role::MinBox << QRect(208, 400, 65, 21) << "";
    QTest::newRow("ExitButton") << Role::ExitButton << QRect(384, 176, 75, 25) << "Выход";
}

void TestForm::controlsFollowLayout()
{
    QFETCH(Role, role);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    const QWidget *control = Widget(role);
    // geometry() is relative to the parent widget, so the next comparison has a meaning only if
    // the form itself is the direct parent.
    QCOMPARE(control->parentWidget(), form.get());
    QCOMPARE(control->geometry(), geometry);
    QVERIFY(control->isVisible());
    // The widget's own type decides what the text is compared with. A grid matches none of the
    // three casts, so its checks end with place and visibility.
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        QCOMPARE(label->text(), text);
        // Every label's text fits the width it was laid out for.
        QVERIFY2(label->fontMetrics().horizontalAdvance(text) <= geometry.width() + 1,
                 qPrintable(QString::number(label->fontMetrics().horizontalAdvance(text))));
    } else if (const auto *box = qobject_cast<const QLineEdit *>(control)) {
        QCOMPARE(box->text(), text);
        QVERIFY(!box->isReadOnly());
    } else if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        QCOMPARE(button->text(), text);
    }
}

// The object names are the form's design, and screen readers and the accessibility tree show
// them: each control answers to the name the design gives it.
void TestForm::controlsCarryDesignedNames_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QString>("name");
    const std::pair<Role, const char *> designed[] = {
        {Role::Title, "Label1"},         {Role::MatrixLabel, "Label2"},
        {Role::RowCountLabel, "Label3"}, {Role::ColumnCountLabel, "Label4"},
        {Role::MeansLabel, "Label5"},    {Role::MaxLabel, "Label6"},
        {Role::MinLabel, "Label7"},      {Role::RowCountBox, "Edit1"},
        {Role::ColumnCountBox, "Edit2"}, {Role::MaxBox, "Edit3"},
        {Role::MinBox, "Edit4"},         {Role::Matrix, "StringGrid1"},
        {Role::Means, "StringGrid2"},    {Role::RandomButton, "Button1"},
        {Role::NewButton, "Button2"},    {Role::ExitButton, "Button3"},
        {Role::ProcessButton, "Button4"}};
    // The designed name doubles as the row name. The names are plain ASCII, which lets fromLatin1
    // convert them unchanged.
    for (const auto &[role, name] : designed)
        QTest::newRow(name) << role << QString::fromLatin1(name);
}

void TestForm::controlsCarryDesignedNames()
{
    QFETCH(Role, role);
    QFETCH(QString, name);
    QCOMPARE(ObjectName(role), name);
    // The search goes through nested widgets as well, so a second widget with the same name, even
    // one inside a grid, makes the count 2 and fails. Looking a control up by its name depends on
    // this uniqueness.
    const QList<QWidget *> named = form->findChildren<QWidget *>(name);
    QCOMPARE(named.size(), 1);
    QCOMPARE(named.first()->parentWidget(), form.get());
}

void TestForm::windowLooksAsDesigned()
{
    QCOMPARE(form->windowTitle(), "Прямоугольные массивы. Пример 1.");
    QCOMPARE(form->size(), QSize(479, 428));
    QVERIFY(form->minimumSize() != form->maximumSize()); // resizable like any plain window
    // The leftmost controls start at x = 16 and the topmost one at y = 16, so pixel (5, 5) shows
    // the form's own background.
    QCOMPARE(form->grab().toImage().pixelColor(5, 5), QColor(128, 255, 255));
    // Centred to the pixel; at a fractional scale the halves may round one pixel apart.
    const QPoint offCentre = form->frameGeometry().center() - form->screen()->availableGeometry().center();
    QVERIFY(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1);

    QCOMPARE(form->font().pixelSize(), 11);
    const auto *title = Label(Role::Title);
    QCOMPARE(title->font().pixelSize(), 19);
    QVERIFY(title->font().underline());
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(Label(Role::MatrixLabel)->font().pixelSize(), 11);
    QVERIFY(!Label(Role::MatrixLabel)->font().underline());

    QTableView *grid = Matrix();
    // A section is one pixel larger than the cell it holds, because the grid line takes the last
    // pixel: 65 stands for a cell 64 wide, and below, 25 for a cell 24 high.
    QCOMPARE(grid->horizontalHeader()->defaultSectionSize() - 1, 64);
    QCOMPARE(grid->verticalHeader()->defaultSectionSize() - 1, 24);
    QVERIFY(!grid->horizontalScrollBar()->isVisible()); // 4 x 4 fits
    // Ten columns need 10 * 65 = 650 pixels in a grid 337 wide, and ten rows 10 * 25 = 250 in a
    // height of 145, so both scroll bars must appear. The view updates them through the event
    // loop, hence the retrying checks.
    ApplySize(10, 10);
    QTRY_VERIFY(grid->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(grid->verticalScrollBar()->isVisible());
}

void TestForm::scalesAsOne()
{
    // Run again by CTest under QT_SCALE_FACTOR, and on a desktop whose own scale (Xft.dpi) is
    // given as RECTARRAYS_EXPECTED_SCALE: geometry stays in device-independent pixels, the pixels
    // scale, every framed control is painted at its scaled place, and no control overlaps another
    // or leaves the client area.
    const QByteArray given = qEnvironmentVariableIsSet("RECTARRAYS_EXPECTED_SCALE")
                                 ? qgetenv("RECTARRAYS_EXPECTED_SCALE")
                                 : qgetenv("QT_SCALE_FACTOR");
    // With neither variable set the scale is 1. RECTARRAYS_EXPECTED_SCALE wins when both are set,
    // since a desktop's own scale does not show up in QT_SCALE_FACTOR.
    const double scale = given.isEmpty() ? 1.0 : given.toDouble();
    QCOMPARE(form->devicePixelRatioF(), scale);
    const QImage shot = form->grab().toImage();
    // toSize() rounds to the nearest pixel: at a scale of 1.5 the window's 479 x 428 becomes 718.5
    // x 642, and the image is expected to be 719 x 642.
    QCOMPARE(shot.size(), (QSizeF(479, 428) * scale).toSize());
    // Direct children only: a grid has headers, a viewport and scroll bars of its own, which lie
    // inside the grid and would count as overlaps. The 17 left are the controls listed in
    // controlsCarryDesignedNames_data.
    const QList<QWidget *> controls = form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(controls.size(), 17);
    for (const QWidget *control : controls) {
        if (!qobject_cast<const QLabel *>(control)) { // the form's colour up to the left edge, then the frame
            const QRect place = control->geometry();
            // The probe sits on the control's left edge at half its height. For the matrix at
            // scale 1.5, left 16 gives x = 24, and top 128 plus half of 145 gives 200.5 * 1.5 =
            // 300.75, so y = 301. Two pixels to the left must still be the form's colour, and the
            // frame may begin at x or one pixel later, which allows for rounding.
            const int x = qRound(place.left() * scale), y = qRound((place.top() + place.height() / 2.0) * scale);
            const QColor formColour(128, 255, 255);
            QVERIFY2(shot.pixelColor(x - 2, y) == formColour &&
                         (shot.pixelColor(x, y) != formColour || shot.pixelColor(x + 1, y) != formColour),
                     qPrintable(control->objectName()));
        }
        QVERIFY2(form->rect().contains(control->geometry()), qPrintable(control->objectName()));
        // Compares every ordered pair, so a control also meets itself; control == other lets that
        // case pass.
        for (const QWidget *other : controls)
            QVERIFY2(control == other || !control->geometry().intersects(other->geometry()),
                     qPrintable(control->objectName() + " overlaps " + other->objectName()));
    }
}

// Earlier tests change the size of the grid, so the 4 x 4 expected here holds only because this
// test gets a window of its own.
void TestForm::startsWithEmptyFourByFour()
{
    const QAbstractItemModel *matrix = Matrix()->model();
    const QAbstractItemModel *means = Means()->model();
    QCOMPARE(matrix->rowCount(), 4);
    QCOMPARE(matrix->columnCount(), 4);
    QCOMPARE(means->rowCount(), 1);
    QCOMPARE(means->columnCount(), 4);
    for (int i = 1; i <= 4; ++i) {
        // Header sections are numbered from 0 and their captions from 1, so section 0 reads "1".
        // The means grid has such captions across the top only; its single row has an empty one.
        QCOMPARE(matrix->headerData(i - 1, Qt::Horizontal).toString(), QString::number(i));
        QCOMPARE(matrix->headerData(i - 1, Qt::Vertical).toString(), QString::number(i));
        QCOMPARE(means->headerData(i - 1, Qt::Horizontal).toString(), QString::number(i));
        for (int j = 1; j <= 4; ++j)
            QCOMPARE(MatrixCell(i, j), "");
    }
    QCOMPARE(means->headerData(0, Qt::Vertical).toString(), "");
    // The corner text is not a header section, so it is asked of the model's own class. The cast
    // gives null if the view is ever put on another model, for example a proxy.
    QCOMPARE(qobject_cast<const GridModel *>(matrix)->CornerText(), "Matr");
    QVERIFY(MaxBox()->text().isEmpty());
    // Focus starts in the matrix. tabVisitsControlsInOrder and the key presses of other tests
    // build on that.
    QCOMPARE(QApplication::focusWidget(), Matrix());
}

void TestForm::tabVisitsControlsInOrder()
{
    // The matrix stands at both ends because the tab order is a ring: ten Tab presses from the
    // matrix must lead back to it.
    const Role order[]{Role::Matrix,    Role::RowCountBox,   Role::ColumnCountBox, Role::RandomButton,
                       Role::NewButton, Role::ProcessButton, Role::Means,          Role::MaxBox,
                       Role::MinBox,    Role::ExitButton,    Role::Matrix};
    QCOMPARE(QApplication::focusWidget()->objectName(), ObjectName(order[0]));
    for (const Role next : std::span(order).subspan(1)) {
        // The key goes to whichever widget has the focus now, not to the expected one, so the walk
        // follows the window's real order and stops at the first wrong step.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), ObjectName(next));
    }
    // The loop ended on the matrix, so one step back must cross the seam of the ring and land on
    // the exit button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), ObjectName(Role::ExitButton));
}

void TestForm::labelsNameTheirControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("RowCountBox") << ObjectName(Role::RowCountBox) << "Количество строк:";
    QTest::newRow("ColumnCountBox") << ObjectName(Role::ColumnCountBox) << "Количество столбцов:";
    QTest::newRow("MaxBox") << ObjectName(Role::MaxBox) << "MAX:";
    QTest::newRow("MinBox") << ObjectName(Role::MinBox) << "MIN:";
    QTest::newRow("Matrix") << ObjectName(Role::Matrix) << "Исходная матрица:";
    QTest::newRow("Means") << ObjectName(Role::Means) << "Результирующий массив: (средние по столбцам)";
}

void TestForm::labelsNameTheirControls()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    // Asks the interface that a screen reader would use, so it does not matter how a control came
    // by its name. A wrong object name finds no widget, gives no interface and fails at the check
    // below.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(form->findChild<QWidget *>(control));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void TestForm::enterInEitherBoxAppliesBoth_data()
{
    QTest::addColumn<QString>("enterIn");
    QTest::newRow("rowBox") << ObjectName(Role::RowCountBox);
    QTest::newRow("columnBox") << ObjectName(Role::ColumnCountBox);
}

void TestForm::enterInEitherBoxAppliesBoth()
{
    QFETCH(QString, enterIn);
    // SetCount only puts the text into the box; countWithoutEnterIsNotApplied relies on this. The
    // new size takes effect with the Enter key below, and the box that was not pressed in must be
    // read as well.
    SetCount(RowCountBox(), "3");
    SetCount(ColumnCountBox(), "6");
    QLineEdit *box = Edit(enterIn.toLatin1());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Enter); // the keypad's Enter counts too
    const QAbstractItemModel *matrix = Matrix()->model();
    QCOMPARE(matrix->rowCount(), 3);
    QCOMPARE(matrix->columnCount(), 6);
    // Section 5 is the sixth column, so its caption shows that the added columns are numbered on
    // from the first four.
    QCOMPARE(matrix->headerData(5, Qt::Horizontal).toString(), "6");
    QCOMPARE(Means()->model()->columnCount(), 6);
    QCOMPARE(QApplication::focusWidget(), box);
}

// The text in a count box is a draft until Enter. Random and Process must go on working with the
// applied size, here 4 rows, although the box already says 2. Cell (4, 4) would stay empty if
// Random had taken the 2.
void TestForm::countWithoutEnterIsNotApplied()
{
    SetCount(RowCountBox(), "2");
    Random();
    QCOMPARE(Matrix()->model()->rowCount(), 4);
    QVERIFY(!MatrixCell(4, 4).isEmpty());
    Process();
    QVERIFY(!MaxBox()->text().isEmpty());
    QCOMPARE(Matrix()->model()->rowCount(), 4);
}

void TestForm::badCountShowsMessageAndChangesNothing_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("cols");
    QTest::addColumn<Qt::Key>("answer");
    QTest::newRow("badRowsEnter") << "abc"
                                  << "3" << Qt::Key_Return;
    // The row count is good here and the column count is not: 7.5 is no whole number. The 3 must
    // not be applied on its own, since both counts are taken or neither is.
    QTest::newRow("goodRowsBadColsEscape") << "3"
                                           << "7.5" << Qt::Key_Escape;
    // On its own, 20 would be out of range and turn into 10. With the other box empty the whole
    // entry is rejected, so the text must stay "20".
    QTest::newRow("emptyCols") << "20"
                               << "" << Qt::Key_Return;
}

void TestForm::badCountShowsMessageAndChangesNothing()
{
    QFETCH(QString, rows);
    QFETCH(QString, cols);
    QFETCH(Qt::Key, answer);
    ApplySize(5, 5);
    SetCount(RowCountBox(), rows);
    SetCount(ColumnCountBox(), cols);
    // Has to exist before the key press: the message is shown and answered while keyClick is still
    // running, and seen keeps what it looked like for the checks afterwards.
    const MessageAnswer seen(answer);
    QTest::keyClick(ColumnCountBox(), Qt::Key_Return);
    QVERIFY(seen->shown);
    QCOMPARE(seen->text, "Некорректные данные!");
    QCOMPARE(seen->title, "tst_form");
    // No modal widget may be left open, or it would swallow the input of the steps below.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(Matrix()->model()->rowCount(), 5);
    QCOMPARE(Matrix()->model()->columnCount(), 5);
    QCOMPARE(RowCountBox()->text(), rows);
    QCOMPARE(ColumnCountBox()->text(), cols);
    // The row count stayed too: Random fills exactly the five shown rows.
    Random();
    // Growing to ten rows uncovers the rows Random did not touch. Row 5 must be filled and row 6
    // empty; had the rejected 3 been kept as the row count, row 5 would be empty too.
    ApplySize(10, 5);
    QVERIFY(!MatrixCell(1, 5).isEmpty());
    QVERIFY(MatrixCell(1, 6).isEmpty());
}

void TestForm::outOfRangeCountShowsTen_data()
{
    // The size applied before the bad counts are entered. It matters because a count that is
    // already 10 does not change when it is set to 10 again.
    QTest::addColumn<int>("sideBefore");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("cols");
    // Values that are too small also become 10, not the nearest allowed count: 0 and -3 both end
    // as 10.
    QTest::newRow("belowAndNegative") << 4 << "0"
                                      << "-3";
    // The counts stay 10, so their texts do not change: the boxes show "10" all the same.
    QTest::newRow("columnsPastTenAtTen") << 10 << "10"
                                         << "11";
    QTest::newRow("rowsPastTenAtTen") << 10 << "11"
                                      << "10";
}

void TestForm::outOfRangeCountShowsTen()
{
    QFETCH(int, sideBefore);
    QFETCH(QString, rows);
    QFETCH(QString, cols);
    ApplySize(sideBefore, sideBefore);
    SetCount(RowCountBox(), rows);
    SetCount(ColumnCountBox(), cols);
    // Unlike text that is no number, a whole number out of range brings up no message: it is
    // replaced, applied to both grids and written back into the box.
    QTest::keyClick(ColumnCountBox(), Qt::Key_Return);
    QCOMPARE(RowCountBox()->text(), "10");
    QCOMPARE(ColumnCountBox()->text(), "10");
    QCOMPARE(Matrix()->model()->rowCount(), 10);
    QCOMPARE(Means()->model()->columnCount(), 10);
}

void TestForm::typedCellIsProcessedOnClick()
{
    Random();
    // Column 3, row 2. The click makes the cell current, so that the typed text goes there.
    ClickCell(3, 2);
    Type("100"); // typing starts the editor
    QVERIFY(OpenEditor());
    Process(); // no Enter: the click itself must see the typed text
    QCOMPARE(MatrixCell(3, 2), "100");
    QCOMPARE(MaxBox()->text(), "100");
    // The other cells are random, so the exact minimum is not known, only its lower bound of -50.
    // The maximum is certain because of the typed 100.
    QVERIFY(MinBox()->text().toInt() >= -50);
}

void TestForm::editorCommitsEveryKeystroke()
{
    ClickCell(1, 1);
    Type("4");
    QLineEdit *editor = OpenEditor();
    QVERIFY(editor);
    // The model already holds the text while the editor is still open, and this is what lets a
    // button click in typedCellIsProcessedOnClick see it.
    QCOMPARE(MatrixCell(1, 1), "4");
    QTest::keyClicks(editor, "2");
    QCOMPARE(MatrixCell(1, 1), "42");
    QVERIFY(OpenEditor());
    // The editor stays within its cell however much is typed.
    QTest::keyClicks(editor, "1234567890123");
    // The text is far wider than the cell by now, so an editor that grew with its contents would
    // differ from the cell's rectangle.
    QCOMPARE(editor->width(), Matrix()->visualRect(Matrix()->currentIndex()).width());
}

void TestForm::escapeRestoresCellText()
{
    ClickCell(2, 2);
    Type("5");
    QTest::keyClick(OpenEditor(), Qt::Key_Return);
    // A closed editor is deleted through the event loop, so it may still be found right after the
    // key press; the check therefore retries.
    QTRY_VERIFY(!OpenEditor());
    QTest::keyClick(Matrix(), Qt::Key_F2);
    QVERIFY(OpenEditor());
    // F2 selects the old text, so "99" replaces "5" and, as keystrokes are committed at once, is
    // already in the model. Escape must therefore write the old "5" back; closing the editor alone
    // would leave "99".
    QTest::keyClicks(OpenEditor(), "99");
    QTest::keyClick(OpenEditor(), Qt::Key_Escape);
    QTRY_VERIFY(!OpenEditor());
    QCOMPARE(MatrixCell(2, 2), "5");
}

void TestForm::typingKeepsCaretInPlace()
{
    ClickCell(1, 3);
    Type("15");
    QLineEdit *editor = OpenEditor();
    // With the caret at the front, "-" and "3" must give "-315" and leave the caret at 2. If the
    // commit of a keystroke reloaded the editor's text, the caret would jump to the end after "-",
    // and "3" would make it "-153".
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClicks(editor, "-3");
    QCOMPARE(MatrixCell(1, 3), "-315");
    QCOMPARE(editor->cursorPosition(), 2);
}

void TestForm::enterStartsEditingAndTabLeavesGrid()
{
    ClickCell(2, 1);
    // From column 2 the arrow key moves to the third one, which is index 2 in the model and cell
    // (3, 1) for the helpers.
    QTest::keyClick(Matrix(), Qt::Key_Right);
    QCOMPARE(Matrix()->currentIndex().column(), 2);
    QTest::keyClick(Matrix(), Qt::Key_Return);
    QLineEdit *editor = OpenEditor();
    QVERIFY(editor);
    QTest::keyClicks(editor, "8");
    // A table view normally answers Tab in an editor by moving to the next cell. Here Tab must
    // commit the "8", close the editor and go to the row count box, and the neighbour (4, 1) must
    // stay empty.
    QTest::keyClick(editor, Qt::Key_Tab);
    QTRY_VERIFY(!OpenEditor());
    QCOMPARE(QApplication::focusWidget(), RowCountBox());
    QCOMPARE(MatrixCell(3, 1), "8");
    QCOMPARE(MatrixCell(4, 1), "");
}

void TestForm::doubleClickEditsExistingText()
{
    ClickCell(3, 3);
    Type("27");
    QTest::keyClick(OpenEditor(), Qt::Key_Return);
    QTRY_VERIFY(!OpenEditor());
    // A view acts on a double click only after a press on the same cell, as a real mouse sends.
    QTableView *grid = Matrix();
    // Index (2, 2) of the model is the cell (3, 3) filled above. Mouse positions are relative to
    // the viewport, which is why the events go there and not to the grid.
    const QPoint centre = grid->visualRect(grid->model()->index(2, 2)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre);
    QLineEdit *editor = OpenEditor();
    QVERIFY(editor);
    QCOMPARE(editor->text(), "27");
    // End drops any selection, so the typed "5" is added to "27" and does not replace it.
    QTest::keyClick(editor, Qt::Key_End);
    Type("5");
    QCOMPARE(MatrixCell(3, 3), "275");
}

void TestForm::headersAndResultGridAreNotEditable()
{
    const QAbstractItemModel *matrix = Matrix()->model();
    QVERIFY(matrix->flags(matrix->index(0, 0)) & Qt::ItemIsEditable);
    QTableView *means = Means();
    QVERIFY(!(means->model()->flags(means->model()->index(0, 0)) & Qt::ItemIsEditable));
    means->setFocus();
    // A current cell is needed first: without one the keys below would have nothing to edit, and
    // the test would pass for the wrong reason.
    means->setCurrentIndex(means->model()->index(0, 1));
    QTest::keyClicks(means, "7");
    QTest::keyClick(means, Qt::Key_F2);
    QTest::keyClick(means, Qt::Key_Return);
    // An item view places its editors inside the viewport, so this looks for one opened by any of
    // the three attempts: typing, F2 and Return.
    QVERIFY(means->viewport()->findChildren<QLineEdit *>().isEmpty());
    QCOMPARE(means->model()->index(0, 1).data().toString(), "");

    // A click on a header cell neither selects nor edits.
    QTableView *grid = Matrix();
    ClickCell(2, 2);
    QHeaderView *header = grid->horizontalHeader();
    // Section 0 lies above column 1, while the current cell is in column 2, so a header click that
    // selected anything would move the current index away from (1, 1).
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
    QCOMPARE(grid->currentIndex(), matrix->index(1, 1));
    QVERIFY(!OpenEditor());
}

void TestForm::badCellShowsMessage()
{
    Random();
    Process();
    const QString max = MaxBox()->text();
    const QString mean = MeanCell(1);
    // Column 2, row 4, the cell just below the one that will be bad. It must come through the
    // failed run unchanged.
    const QString afterBadCell = MatrixCell(2, 4);
    ClickCell(1, 4);
    QTest::keyClick(Matrix(), Qt::Key_F2); // opens with the text selected
    QTest::keyClick(OpenEditor(), Qt::Key_Delete);
    // Leaves a really empty cell at column 1, row 4. Cells are read down one column and then the
    // next, so this one comes before the bad cell at column 2, row 3; reading along the rows would
    // meet the bad one first.
    QTest::keyClick(OpenEditor(), Qt::Key_Return);
    QTRY_VERIFY(!OpenEditor());
    QCOMPARE(MatrixCell(1, 4), "");
    ClickCell(2, 3);
    // The editor stays open with "abc" in it; Process must see the text without Enter, as with a
    // good number.
    Type("abc");

    const MessageAnswer seen(Qt::Key_Return);
    Process();
    QVERIFY(seen->shown);
    QCOMPARE(seen->text, "Некорректные данные!");
    QCOMPARE(seen->buttons, QStringList{"OK"});
    // The look of the box counts as well: one button, no icon on it and none beside the text,
    // centred on the screen and not on the window.
    QCOMPARE(seen->buttonIcons, 0);
    QCOMPARE(seen->icon, QMessageBox::NoIcon);
    QCOMPARE(seen->modality, Qt::WindowModal); // the window's own box, kept above it
    QCOMPARE(seen->frameCentre, form->screen()->availableGeometry().center());
    QVERIFY(!QApplication::activeModalWidget());

    // The empty cell before the bad one was read; results stayed as they were.
    QCOMPARE(MatrixCell(1, 4), "0");
    QCOMPARE(MatrixCell(2, 3), "abc");
    QCOMPARE(MatrixCell(2, 4), afterBadCell);
    QCOMPARE(MaxBox()->text(), max);
    QCOMPARE(MeanCell(1), mean);
}

void TestForm::hiddenCellsReturnWhenGrown()
{
    ApplySize(6, 6);
    Random();
    Process();
    // Collects the last row, the last column and the means, the parts that shrinking to 4 x 4
    // hides at least in part.
    QStringList cells;
    for (int c = 1; c <= 6; ++c)
        cells << MatrixCell(c, 6) << MatrixCell(6, c) << MeanCell(c);
    ApplySize(4, 4);
    QCOMPARE(Means()->model()->columnCount(), 4);
    ApplySize(6, 6);
    QStringList again;
    for (int c = 1; c <= 6; ++c)
        again << MatrixCell(c, 6) << MatrixCell(6, c) << MeanCell(c);
    QCOMPARE(again, cells);
    // Guards the comparison above: two lists of empty strings would be equal as well and prove
    // nothing.
    QVERIFY(!cells.contains(QString()));
}

void TestForm::meanUsesLocaleSeparator_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("mean");
    QTest::newRow("russian") << QLocale(QLocale::Russian, QLocale::Russia) << "1,5";
    QTest::newRow("english") << QLocale(QLocale::English, QLocale::UnitedStates) << "1.5";
}

void TestForm::meanUsesLocaleSeparator()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, mean);
    // The window is already open when the default locale changes, so the separator has to be
    // looked up when the mean is shown, not when the window is built.
    QLocale::setDefault(locale);
    // Two rows and one column, so 1 and 2 share the single mean (1 + 2) / 2 = 1.5. Whole results,
    // such as the maximum, show no separator.
    ApplySize(2, 1);
    ClickCell(1, 1);
    Type("1");
    ClickCell(1, 2);
    Type("2");
    Process();
    QCOMPARE(MeanCell(1), mean);
    QCOMPARE(MaxBox()->text(), "2");
    QCOMPARE(MinBox()->text(), "1");
}

void TestForm::typedResultGivesWayToResults_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("min");
    // The results do not change, and still the boxes show them again.
    QTest::newRow("processAgain") << "Обработка"
                                  << "Обработка"
                                  << "9"
                                  << "-4";
    QTest::newRow("newAgain") << "New"
                              << "New"
                              << ""
                              << "";
    // Random clears the results just as New does, so both boxes end empty.
    QTest::newRow("randomAfterNew") << "New"
                                    << "Random"
                                    << ""
                                    << "";
}

void TestForm::typedResultGivesWayToResults()
{
    QFETCH(QString, before);
    QFETCH(QString, command);
    QFETCH(QString, max);
    QFETCH(QString, min);
    // Maps the captions used in the data rows to the helpers that press those buttons; a new
    // command in the table needs an entry here.
    const NamedSteps commands{
        {"Обработка", [this] { Process(); }}, {"New", [this] { New(); }}, {"Random", [this] { Random(); }}};
    ApplySize(2, 2);
    FillCells(2, {"9", "-4", "0", "1"});
    RunStep(commands, before);
    // SetCount serves for any line edit. The typed text takes the place of a result the program
    // believes is still on show, so skipping the update because the value is unchanged would leave
    // "typed" there.
    SetCount(MaxBox(), "typed");
    SetCount(MinBox(), "typed");
    RunStep(commands, command);
    QCOMPARE(MaxBox()->text(), max);
    QCOMPARE(MinBox()->text(), min);
}

void TestForm::randomAndNewClearResults()
{
    Random();
    Process();
    QVERIFY(!MeanCell(4).isEmpty());
    SetCount(MaxBox(), "typed"); // nothing reads the result boxes
    New();
    // Samples the diagonal, which touches each row and each column of the 4 x 4 matrix once.
    for (int c = 1; c <= 4; ++c) {
        QCOMPARE(MeanCell(c), "");
        QCOMPARE(MatrixCell(c, c), "");
    }
    QCOMPARE(MaxBox()->text(), "");
    // Processing an empty matrix is allowed: empty cells are read as 0 and written back as "0",
    // which makes the mean and the minimum 0 too.
    Process();
    QCOMPARE(MatrixCell(3, 2), "0");
    QCOMPARE(MeanCell(2), "0");
    QCOMPARE(MinBox()->text(), "0");
    // New numbers make the old results stale, so Random must empty them. The captions are not part
    // of the data and have to survive.
    Random();
    QCOMPARE(MeanCell(2), "");
    QCOMPARE(MinBox()->text(), "");
    QCOMPARE(Matrix()->model()->headerData(3, Qt::Vertical).toString(), "4");
}

void TestForm::exitClosesWindow()
{
    // Run the application's own event loop: closing its one window must end it with code 0.
    QTimer::singleShot(0, this, [this] { Exit(); });
    // A guard against hanging: if the window fails to end the loop, this ends it after five
    // seconds with code 1, and the comparison fails.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form->isVisible());
}

void TestForm::rangeSelectionInBothGrids_data()
{
    QTest::addColumn<QString>("grid");
    QTest::newRow("matrix") << ObjectName(Role::Matrix);
    QTest::newRow("means") << ObjectName(Role::Means);
}

void TestForm::rangeSelectionInBothGrids()
{
    QFETCH(QString, grid);
    QTableView *view = Grid(grid.toLatin1());
    // Row 0, column 1. Three columns are selected in the end, 1 to 3, so the grid needs at least
    // four.
    const QModelIndex first = view->model()->index(0, 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(first).center());
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    // Shift+Down adds a second row in the matrix, giving 3 * 2 = 6 cells. The means grid has one
    // row, so the key changes nothing there and 3 remain.
    const int rows = view->model()->rowCount() > 1 ? 2 : 1;
    QCOMPARE(view->selectionModel()->selectedIndexes().size(), 3 * rows);
    QVERIFY(view->selectionModel()->isSelected(first));
}

void TestForm::titleFromExecutableName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/rectarrays"
                           << "rectarrays";
    // The folder is dropped, the name is cut at its first point and the letters after the first
    // become small: "MyPROG.Exe.bin" gives "MyPROG", then "Myprog".
    QTest::newRow("cutAtFirstPoint") << "/opt/MyPROG.Exe.bin"
                                     << "Myprog";
    QTest::newRow("firstKeepsCase") << "./Rect.arrays"
                                    << "Rect";
    // The change to small letters has to work beyond ASCII as well.
    QTest::newRow("cyrillic") << "/tmp/ПРОГРАММА"
                              << "Программа";
}

void TestForm::titleFromExecutableName()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(path), title);
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"

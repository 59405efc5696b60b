// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// What a screen reader is told beyond what Qt tells it by itself: the current cell whenever the
// focus comes into a grid (after Qt's own event for the table, which a screen reader would
// otherwise present last), the cell an editor edits, the first item of a menu opened from the
// keyboard, and the words for what a command changed. Runs on a real accessibility bus, where the
// bridge turns on; the events it would send come here instead.

#include "accessibility.h"
#include "formdriver.h"
#include "texts.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// One accessibility event, copied out while it is delivered, as the interface behind it may be
// gone by the time a test looks. Record fills these in, and Announced and LastFocus read them
// back.
struct Heard {
    QAccessible::Event type;
    // Only compared with a widget's address, never followed: the object may have been destroyed
    // since.
    QObject *object;
    // Stays NoRole for events that Record does not look into.
    QAccessible::Role role;
    // The accessible name of the event's target, or the message of an announcement.
    QString name;
    bool announced; // said without moving the focus
};
// The events in the order they came, shared by all tests. init empties it, and a test empties it
// again just before the act it judges, so that its own preparations do not count.
QList<Heard> heard;

// The update handler that initTestCase installs. It only takes notes, so the checks are made
// later, in the tests.
void Record(QAccessibleEvent *event)
{
    Heard one{event->type(), event->object(), QAccessible::NoRole, {}, false};
    // Only for events whose object is alive and complete; a destroyed object has no interface.
    if (event->type() == QAccessible::Focus || event->type() == QAccessible::ObjectShow) {
        // Without an interface the entry is still kept, with NoRole and no name, so the order of
        // events stays whole.
        if (QAccessibleInterface *target = event->accessibleInterface()) {
            one.role = target->role();
            one.name = target->text(QAccessible::Name);
        }
    }
    // One of two forms of an announcement: an item of the Notification role being shown. It must
    // be set after the role has been read above.
    one.announced = event->type() == QAccessible::ObjectShow && one.role == QAccessible::Notification;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The other form, an event type that Qt has from 6.8 on. The words are in the event itself,
    // not in the name of its target.
    if (event->type() == QAccessible::Announcement) {
        one.name = static_cast<QAccessibleAnnouncementEvent *>(event)->message();
        one.announced = true;
    }
#endif
    heard.append(one);
}

// The announced words, oldest first. Repeats are kept, so a test that compares the whole list also
// fails on something said twice.
QStringList Announced()
{
    QStringList words;
    for (const Heard &one : std::as_const(heard))
        if (one.announced)
            words << one.name;
    return words;
}

// Searches from the newest event back and gives null if no focus event came. The pointer leads
// into the heard list, so call this again after events may have run instead of keeping the result.
const Heard *LastFocus()
{
    for (auto one = heard.crbegin(); one != heard.crend(); ++one)
        if (one->type == QAccessible::Focus)
            return &*one;
    return nullptr;
}

// Answers the next popup menu from the event loop, once it shows.
void WhenMenuShows(QObject *context, std::function<void(QMenu *)> answer)
{
    // Has to be called before the menu is opened, because opening it does not return until the
    // menu closes. If no menu shows, the timer goes on polling until the context is destroyed.
    auto *poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            // Deletion waits for the event loop, so the lambda and its copy of the answer outlive
            // the call below. Stopping the timer first keeps the answer from being given twice if
            // it runs events itself.
            poll->deleteLater();
            poll->stop();
            answer(menu);
        }
    });
    // An interval of 0 fires on each pass of the event loop, including the one the open menu runs.
    poll->start(0);
}

// Cells go column by column: the third of {"5", "-3", "8", ""} has i = 2, so column 2 / 2 + 1 = 2
// and row 2 % 2 + 1 = 1. A shorter list leaves the last cells unset.
Worksheet TwoByTwo(const QStringList &cells, const std::string &max = {}, const std::string &min = {})
{
    Worksheet sheet;
    SetMatrixSize(sheet, 2, 2);
    for (int i = 0; i < cells.size(); ++i)
        sheet.StringGrid1.SetCell(i / 2 + 1, i % 2 + 1, cells[i].toStdString());
    // The same mean in each sheet, so two of them differ in the means grid only where a row
    // changes it on purpose.
    sheet.StringGrid2.SetCell(2, 1, "1,5");
    sheet.MaxText = max;
    sheet.MinText = min;
    return sheet;
}

} // namespace

// Lets the data columns and QFETCH of changeWords carry whole worksheets.
Q_DECLARE_METATYPE(Worksheet)

class TestAccessibility : public QObject, private FormDriver {
    Q_OBJECT

public:
    // Qt Test calls this before it creates the application, for settings that must be in place by
    // then.
    static void initMain() { PrepareApplicationStart(); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void changeWords_data();
    void changeWords();

    void enteringGridNamesItsCell_data();
    void enteringGridNamesItsCell();
    void editorIsNamedByItsCell_data();
    void editorIsNamedByItsCell();
    void keyboardMenuStartsOnFirstItem_data();
    void keyboardMenuStartsOnFirstItem();
    void commandsAreHeard_data();
    void commandsAreHeard();

private:
    void OpenMenu(QTableView *view, const QString &how);
    // Enter in the open editor, which closes through the event loop.
    void CommitEdit();
};

void TestAccessibility::initTestCase()
{
    // The bridge turns on once it has reached the AT-SPI bus; only then does the window tell a
    // screen reader anything.
    QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "no accessibility bus: run under scripts/with-atspi.sh", 10000);
    // A failed wait returns before this line, so the handler is installed only once the bridge is
    // on.
    QAccessible::installUpdateHandler(Record);
}

void TestAccessibility::init()
{
    // Must come before the form opens: the startUp row judges the very focus events that opening
    // brings.
    heard.clear();
    QVERIFY(OpenForm());
}

// Runs after each data row, a failed one too, so no row inherits a window.
void TestAccessibility::cleanup() { form.reset(); }

// Pairs of sheets before and after a command, with the words expected for the change. An empty
// string means that nothing is to be said.
void TestAccessibility::changeWords_data()
{
    QTest::addColumn<Worksheet>("old");
    QTest::addColumn<Worksheet>("now");
    QTest::addColumn<bool>("means"); // the cell is in the means grid
    QTest::addColumn<int>("col");    // 0: no current cell
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("words");
    const Worksheet filled = TwoByTwo({"5", "-3", "8", ""});
    QTest::newRow("cellChanged") << filled << TwoByTwo({"5", "-3", "17", ""}) << false << 2 << 1
                                 << "столбец 2, строка 1: 17";
    QTest::newRow("cellEmptied") << filled << TwoByTwo({"", "-3", "8", ""}) << false << 1 << 1
                                 << "столбец 1, строка 1: пусто";
    QTest::newRow("cellFilled") << filled << TwoByTwo({"5", "-3", "8", "0"}) << false << 2 << 2
                                << "столбец 2, строка 2: 0";
    // The change is in column 2, row 1, but the current cell is column 1, row 2: a change
    // elsewhere in the matrix stays unsaid.
    QTest::newRow("anotherCellChanged") << filled << TwoByTwo({"5", "-3", "17", ""}) << false << 1 << 2 << "";
    QTest::newRow("noCurrentCell") << filled << TwoByTwo({"5", "-3", "17", ""}) << false << 0 << 0 << "";
    QTest::newRow("results") << filled << TwoByTwo({"5", "-3", "8", ""}, "8", "-3") << false << 1 << 1
                             << "MAX: 8, MIN: -3";
    QTest::newRow("resultsCleared") << TwoByTwo({"5", "-3", "8", ""}, "8", "-3") << TwoByTwo({"5", "-3", "8", ""})
                                    << false << 1 << 1 << "MAX: пусто, MIN: пусто";
    // Both results are named even if only one of them changed.
    QTest::newRow("onlyMinChanged") << TwoByTwo({"5", "-3"}, "8", "-3") << TwoByTwo({"5", "-3"}, "8", "-4") << false
                                    << 1 << 1 << "MAX: 8, MIN: -4";
    QTest::newRow("cellThenResults") << filled << TwoByTwo({"5", "-3", "8", "0"}, "8", "-3") << false << 2 << 2
                                     << "столбец 2, строка 2: 0. MAX: 8, MIN: -3";
    QTest::newRow("nothing") << filled << filled << false << 1 << 1 << "";
    Worksheet meansChanged = filled;
    meansChanged.StringGrid2.SetCell(2, 1, "-2,5");
    QTest::newRow("meansCell") << filled << meansChanged << true << 2 << 1 << "столбец 2, строка 1: -2,5";
    // The same change as in the row above, but the current cell is in the matrix grid, whose cell
    // at that place has not changed.
    QTest::newRow("meansCellOfTheMatrixGrid") << filled << meansChanged << false << 2 << 1 << "";
}

void TestAccessibility::changeWords()
{
    QFETCH(Worksheet, old);
    QFETCH(Worksheet, now);
    QFETCH(bool, means);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, words);
    // Columns count from 1, which leaves 0 free to stand for no current cell.
    const std::optional<CellPlace> current = col ? std::optional(CellPlace{col, row}) : std::nullopt;
    QCOMPARE(ChangeWords(old, now, means ? &Worksheet::StringGrid2 : &Worksheet::StringGrid1, current), words);
}

void TestAccessibility::enteringGridNamesItsCell_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("cell"); // the text of the cell that must be named last
    // The name of a cell is its text: "x" once the test has typed it, but empty at start-up, when
    // nothing has been typed yet.
    for (const char *way : {"startUp", "backtab", "click", "commitEdit", "closeMessage", "closeMenu"})
        QTest::newRow(way) << way << ObjectName(Role::Matrix) << (QString(way) == "startUp" ? "" : "x");
    QTest::newRow("tabIntoMeans") << "tab" << ObjectName(Role::Means) << "";
}

void TestAccessibility::enteringGridNamesItsCell()
{
    QFETCH(QString, way);
    QFETCH(QString, grid);
    QFETCH(QString, cell);
    QTableView *view = Grid(grid.toLatin1());
    // Puts "x" in column 3, row 2 and then moves the focus out of the grid, so that each way below
    // is a real return to it.
    if (way != "startUp") {
        ApplySize(2, 3);
        ClickCell(3, 2);
        Type("x");
        CommitEdit();
        RowCountBox()->setFocus();
        // Waits for the focus to arrive before the list is emptied, or a late event of this
        // preparation could pass for the result.
        QTRY_VERIFY(RowCountBox()->hasFocus());
        heard.clear();
    }
    if (way == "backtab") {
        QTest::keyClick(RowCountBox(), Qt::Key_Backtab);
    } else if (way == "tab") {
        ProcessButton()->setFocus();
        QTest::keyClick(ProcessButton(), Qt::Key_Tab);
    } else if (way == "click") {
        ClickCell(3, 2);
    } else if (way == "commitEdit") {
        // The click alone names the cell, but the editor then takes the focus, so the last focus
        // event has to come from closing the editor.
        ClickCell(3, 2);
        QTest::keyClick(view, Qt::Key_F2);
        CommitEdit();
    } else if (way == "closeMessage") {
        // Set up before Process, since the message opens and is answered within that call.
        const MessageAnswer seen(Qt::Key_Return);
        Process();
        QVERIFY(seen->shown);
        QVERIFY(Reactivate());
    } else if (way == "closeMenu") {
        ClickCell(3, 2);
        WhenMenuShows(this, [](QMenu *menu) { QTest::keyClick(menu, Qt::Key_Escape); });
        QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
    }
    QTRY_COMPARE(QApplication::focusWidget(), view);
    QTRY_VERIFY(LastFocus() && LastFocus()->role == QAccessible::Cell);
    QCoreApplication::processEvents(); // nothing may come after it
    // The event is raised on the table with the cell as its child: the object is the view, while
    // role and name are the cell's.
    QCOMPARE(LastFocus()->object, view);
    QCOMPARE(LastFocus()->role, QAccessible::Cell);
    QCOMPARE(LastFocus()->name, cell);
}

void TestAccessibility::editorIsNamedByItsCell_data()
{
    QTest::addColumn<Qt::Key>("key"); // Key_unknown: a double click
    QTest::addColumn<QString>("text");
    // Typing replaces the "5" that the test put in the cell; the other ways open the editor on it.
    QTest::newRow("typing") << Qt::Key_7 << "7";
    QTest::newRow("F2") << Qt::Key_F2 << "5";
    QTest::newRow("Enter") << Qt::Key_Return << "5";
    QTest::newRow("doubleClick") << Qt::Key_unknown << "5";
}

void TestAccessibility::editorIsNamedByItsCell()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, text);
    ApplySize(3, 3);
    ClickCell(2, 3);
    Type("5");
    CommitEdit();
    QTableView *view = Matrix();
    // Drops the events of the first edit, which had an editor of its own.
    heard.clear();
    if (key == Qt::Key_unknown) {
        // In viewport coordinates, which is why the mouse events go to the viewport and not to the
        // view.
        const QPoint centre = view->visualRect(view->currentIndex()).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, centre);
    } else if (key == Qt::Key_7) {
        Type("7");
    } else {
        QTest::keyClick(view, key);
    }
    QLineEdit *editor = OpenEditor();
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    QAccessibleInterface *named = QAccessible::queryAccessibleInterface(editor);
    QCOMPARE(named->text(QAccessible::Name), "столбец 2, строка 3");
    QCOMPARE(named->textInterface()->text(0, named->textInterface()->characterCount()), text);
    // Orca takes a text change or caret move of an editor for its focus, and then skips the
    // editor's focus, name and all: none may come before it.
    for (const Heard &one : std::as_const(heard)) {
        if (one.object != editor)
            continue;
        // Text and caret events are allowed once the editor has the focus, so the check ends here.
        if (one.type == QAccessible::Focus)
            break;
        QVERIFY2(one.type != QAccessible::TextCaretMoved && one.type != QAccessible::TextInserted &&
                     one.type != QAccessible::TextRemoved && one.type != QAccessible::TextUpdated,
                 qPrintable(QStringLiteral("event 0x%1 before the editor's focus").arg(int(one.type), 0, 16)));
    }
}

// Needs an open editor. A wait that fails here marks the test as failed but returns only from this
// method; the caller goes on.
void TestAccessibility::CommitEdit()
{
    QTest::keyClick(OpenEditor(), Qt::Key_Return);
    QTRY_VERIFY(!OpenEditor());
}

// Opens the context menu at the current cell by mouse, by the menu key or, for any other word, by
// Shift+F10. It returns after the menu has closed, so WhenMenuShows must be called first.
void TestAccessibility::OpenMenu(QTableView *view, const QString &how)
{
    const QPoint centre = view->visualRect(view->currentIndex()).center();
    if (how == "mouse") {
        QContextMenuEvent click(QContextMenuEvent::Mouse, centre, view->viewport()->mapToGlobal(centre));
        QApplication::sendEvent(view->viewport(), &click);
    } else if (how == "menuKey") {
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), view->mapToGlobal(QPoint()));
        QApplication::sendEvent(view, &key);
    } else {
        QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
    }
}

void TestAccessibility::keyboardMenuStartsOnFirstItem_data()
{
    QTest::addColumn<bool>("edited"); // undo acts
    QTest::addColumn<QStringList>("ways");
    QTest::addColumn<QStringList>("firsts"); // the active item as each menu shows; empty for none
    // Twice over: Qt keeps an action's accessible item with the first menu that showed it.
    QTest::newRow("shiftF10") << false << QStringList{"shiftF10", "shiftF10"}
                              << QStringList{"Копировать", "Копировать"};
    // Undo heads the menu when there is an edit to take back; without one, copying is the first
    // item that can be chosen.
    QTest::newRow("afterAnEdit") << true << QStringList{"shiftF10", "menuKey"} << QStringList{"Отменить", "Отменить"};
    QTest::newRow("mouse") << true << QStringList{"mouse", "mouse"} << QStringList{"", ""};
    // The item made active for the keyboard must not stay active when the mouse opens the menu
    // next.
    QTest::newRow("mouseAfterKeys") << true << QStringList{"menuKey", "mouse"} << QStringList{"Отменить", ""};
}

void TestAccessibility::keyboardMenuStartsOnFirstItem()
{
    QFETCH(bool, edited);
    QFETCH(QStringList, ways);
    QFETCH(QStringList, firsts);
    ClickCell(1, 1);
    if (edited) {
        Type("3");
        CommitEdit();
    }
    QTableView *view = Matrix();
    for (int time = 0; time < ways.size(); ++time) {
        // Fresh for each menu, so that one without an active item leaves both empty and nothing
        // carries over from the time before.
        QString active;
        QString itemName;
        WhenMenuShows(this, [&](QMenu *menu) {
            if (QAction *action = menu->activeAction()) {
                active = action->text();
                // Relies on the menu's accessible children standing in the order of its actions.
                QAccessibleInterface *item =
                    QAccessible::queryAccessibleInterface(menu)->child(int(menu->actions().indexOf(action)));
                // A stale item gives a text that matches no expected name, so the comparison fails
                // instead of the item being read.
                itemName = item && item->isValid() ? item->text(QAccessible::Name) : QStringLiteral("(invalid)");
            }
            menu->close();
        });
        OpenMenu(view, ways[time]);
        // Can be checked at once, as the answer has run by the time OpenMenu returns.
        QCOMPARE(active, firsts[time]);
        QCOMPARE(itemName, firsts[time]); // what a screen reader reads of it
    }
}

void TestAccessibility::commandsAreHeard_data()
{
    QTest::addColumn<QString>("command");
    for (const char *command : {"Random", "New", "Обработка", "paste", "Delete", "undo", "redo", "typing", "badCount",
                                "unchangedNew", "meansGridUndo"})
        QTest::newRow(command) << command;
}

void TestAccessibility::commandsAreHeard()
{
    QFETCH(QString, command);
    ApplySize(2, 2);
    // Column by column: 9 and -4 in column 1, nothing and 1 in column 2.
    FillCells(2, {"9", "-4", "", "1"});
    ClickCell(2, 1); // the empty one
    QTableView *matrix = Matrix();
    // Reads the cell when called, so it belongs after the command. That is how the unpredictable
    // number of Random can be expected.
    const auto cellWords = [this](int col, int row) {
        return Texts::CellChangeWords({col, row}, MatrixCell(col, row));
    };
    QStringList expected;
    heard.clear();
    if (command == "Random") {
        Random();
        expected << cellWords(2, 1);
        QVERIFY(!MatrixCell(2, 1).isEmpty());
    } else if (command == "New") {
        Process(); // "0" in the empty cell, and the results
        // Forgets what Process announced; only the words for New are judged.
        heard.clear();
        New();
        expected << "столбец 2, строка 1: пусто. MAX: пусто, MIN: пусто";
    } else if (command == "Обработка") {
        Process();
        // The empty cell counts as 0, so the results are those of 9, -4, 0 and 1.
        expected << "столбец 2, строка 1: 0. MAX: 9, MIN: -4";
        Process(); // the same results again: nothing changed
    } else if (command == "paste") {
        QGuiApplication::clipboard()->setText("12");
        QTest::keyClick(matrix, Qt::Key_V, Qt::ControlModifier);
        expected << "столбец 2, строка 1: 12";
    } else if (command == "Delete" || command == "undo" || command == "redo") {
        // These three share their first steps and each adds one announcement: Delete expects one,
        // undo two and redo three.
        ClickCell(1, 1);
        QTest::keyClick(matrix, Qt::Key_Delete);
        expected << "столбец 1, строка 1: пусто";
        if (command != "Delete") {
            QTest::keyClick(matrix, Qt::Key_Z, Qt::ControlModifier);
            expected << "столбец 1, строка 1: 9";
        }
        if (command == "redo") {
            QTest::keyClick(matrix, Qt::Key_Y, Qt::ControlModifier);
            expected << "столбец 1, строка 1: пусто";
        }
    } else if (command == "typing") { // heard as it is typed, not announced
        // The expected list stays empty here, as it does for badCount and unchangedNew: these must
        // announce nothing.
        Type("4");
        CommitEdit();
        QCOMPARE(MatrixCell(2, 1), "4");
    } else if (command == "badCount") {
        SetCount(RowCountBox(), "x");
        const MessageAnswer seen(Qt::Key_Return);
        QTest::keyClick(RowCountBox(), Qt::Key_Return);
        QVERIFY(seen->shown);
    } else if (command == "unchangedNew") {
        // The first New empties the sheet, so the second has nothing left to change and must be
        // silent.
        New();
        heard.clear();
        New();
    } else if (command == "meansGridUndo") {
        Process();
        QTableView *means = Means();
        // Focus and current cell are set before the list is emptied. Undo pressed in the means
        // grid takes back the processing, and the words are then about the cell of that grid.
        means->setFocus();
        means->setCurrentIndex(means->model()->index(0, 0));
        heard.clear();
        QTest::keyClick(means, Qt::Key_Z, Qt::ControlModifier);
        expected << "столбец 1, строка 1: пусто. MAX: пусто, MIN: пусто"; // the mean of column 1 goes
    }
    // Compares the whole list, so a missing, extra or misplaced announcement fails too.
    QCOMPARE(Announced(), expected);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The matrix's context menu enables a command when it would act: undo and redo when there is a
// step, copy on a current cell, paste when the clipboard offers text (this program's own is
// looked into, another program's is taken to), clear when a selected cell holds text. Once the
// menu is closed, the keys act again whatever it showed.

#include "formdriver.h"
#include "texts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QTimer>

class TestMenuStates : public WindowTest {
    Q_OBJECT

private slots:
    void menuEnablesWhatWouldAct_data();
    void menuEnablesWhatWouldAct();
    void keysActAfterTheMenu();

private:
    // The enabled editing commands of the matrix's menu, opened with Shift+F10 and closed again.
    QStringList EnabledInMenu();
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(Matrix(), key, modifiers); }
    NamedSteps Situations();
};

QStringList TestMenuStates::EnabledInMenu()
{
    QStringList enabled;
    bool opened = false;
    QTimer::singleShot(0, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        opened = true;
        const QStringList editing{Texts::UndoCommand(), Texts::RedoCommand(), Texts::CopyCommand(),
                                  Texts::PasteCommand(), Texts::ClearCommand()};
        for (const QAction *action : menu->actions())
            if (action->isEnabled() && editing.contains(action->text()))
                enabled << action->text();
        menu->close();
    });
    Key(Qt::Key_F10, Qt::ShiftModifier);
    if (!opened)
        qWarning("the menu did not open");
    QCoreApplication::processEvents(); // the popup's end reaches the window
    Reactivate();                      // as a window manager does when a menu closes
    return enabled;
}

NamedSteps TestMenuStates::Situations()
{
    return {
        {"startEmptyCell", [] {}}, // the clipboard was cleared: no program holds it
        {"randomCellOwnText",
         [this] {
             Random();
             QGuiApplication::clipboard()->setText("5");
             ClickCell(2, 2);
         }},
        {"textOnlyInSelectionsLastColumn",
         [this] {
             QGuiApplication::clipboard()->setText("\t\n\t7"); // lands as "7" in (3, 3)
             ClickCell(2, 2);
             Key(Qt::Key_V, Qt::ControlModifier);
             SelectBlock({2, 2, 2, 2});
         }},
        {"textOnlyInSelectionsLastRow",
         [this] {
             QGuiApplication::clipboard()->setText("\t\n7\t");
             ClickCell(2, 2);
             Key(Qt::Key_V, Qt::ControlModifier);
             SelectBlock({2, 2, 2, 2});
         }},
        {"emptySelectionAmongText",
         [this] {
             Random();
             SelectBlock({2, 2, 2, 2});
             Key(Qt::Key_Delete);
             SelectBlock({2, 2, 2, 2});
         }},
        {"ownEmptyText", [] { QGuiApplication::clipboard()->setText(""); }},
        {"copiedEmptyCell", [this] { Key(Qt::Key_C, Qt::ControlModifier); }},
        {"copiedTwoEmptyCells", // "\t", which empties two cells
         [this] {
             SelectBlock({1, 1, 2, 1});
             Key(Qt::Key_C, Qt::ControlModifier);
         }},
        {"undoneOnlyStep",
         [this] {
             Random();
             Key(Qt::Key_Z, Qt::ControlModifier);
         }},
        {"undoneOneOfTwo",
         [this] {
             Random();
             Random();
             Key(Qt::Key_Z, Qt::ControlModifier);
         }},
    };
}

void TestMenuStates::menuEnablesWhatWouldAct_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QStringList>("enabled");
    const QString undo = Texts::UndoCommand(), redo = Texts::RedoCommand(), copy = Texts::CopyCommand(),
                  paste = Texts::PasteCommand(), clear = Texts::ClearCommand();
    const QList<std::pair<const char *, QStringList>> rows{
        {"startEmptyCell", {copy, paste}},
        {"randomCellOwnText", {undo, copy, paste, clear}},
        {"textOnlyInSelectionsLastColumn", {undo, copy, paste, clear}},
        {"textOnlyInSelectionsLastRow", {undo, copy, paste, clear}},
        {"emptySelectionAmongText", {undo, copy, paste}},
        {"ownEmptyText", {copy}},
        {"copiedEmptyCell", {copy}},
        {"copiedTwoEmptyCells", {copy, paste}},
        {"undoneOnlyStep", {redo, copy, paste}},
        {"undoneOneOfTwo", {undo, redo, copy, paste, clear}},
    };
    for (const auto &[name, enabled] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << enabled;
}

void TestMenuStates::menuEnablesWhatWouldAct()
{
    QFETCH(QString, situation);
    QFETCH(QStringList, enabled);
    if (situation == "ownEmptyText" && QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("the offscreen platform never tells a program that the clipboard is its own");
    ClickCell(1, 1);
    RunStep(Situations(), situation);
    QCOMPARE(EnabledInMenu(), enabled);
}

void TestMenuStates::keysActAfterTheMenu()
{
    Random();
    ClickCell(1, 1);
    Key(Qt::Key_Delete);
    Key(Qt::Key_C, Qt::ControlModifier); // an empty cell: nothing to paste, nothing to clear
    QCOMPARE(EnabledInMenu(), QStringList({Texts::UndoCommand(), Texts::CopyCommand()}));
    for (const QAction *action : Matrix()->actions())
        QVERIFY2(action->isEnabled() || action->text() == Texts::RedoCommand(), qPrintable(action->text()));

    if (!form->isActiveWindow())
        QSKIP("the offscreen platform gives the window no focus back after a kept menu");
    QGuiApplication::clipboard()->setText("12\t13");
    Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(MatrixCell(1, 1), "12");
    QCOMPARE(MatrixCell(2, 1), "13");
    Key(Qt::Key_Delete); // the pasted block is selected
    QCOMPARE(MatrixCell(1, 1), "");
    QCOMPARE(MatrixCell(2, 1), "");
}

QTEST_MAIN(TestMenuStates)
#include "tst_menustates.moc"

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The message boxes and questions belong to the window: each is a window-modal child of it (a
// compositor keeps such a box above its window, so that a click on the window cannot hide it), and
// when it closes the window has the keyboard back, on the entry to mend or where it was before.
// The platform here, as a compositor may, leaves a closed box's window without activating the form
// again: the program must not wait for a click to get the keys back.

#include "formdriver.h"
#include "messagebox.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWindow>

class TestBoxes : public WindowTest {
    Q_OBJECT

private slots:
    void boxBelongsToWindowAndGivesFocusBack_data();
    void boxBelongsToWindowAndGivesFocusBack();
    void clickOnWindowGivesBoxTheKeys_data();
    void clickOnWindowGivesBoxTheKeys();

private:
    NamedSteps Steps();
};

NamedSteps TestBoxes::Steps()
{
    return {
        {"bad cell",
         [this] {
             ClickCell(2, 3);
             Type("abc");
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             Process();
         }},
        {"bad row count",
         [this] {
             SetCount(RowCountBox(), "x");
             QTest::keyClick(RowCountBox(), Qt::Key_Return);
         }},
        {"bad column count",
         [this] {
             SetCount(ColumnCountBox(), "");
             QTest::keyClick(ColumnCountBox(), Qt::Key_Return);
         }},
        {"refused paste",
         [this] {
             ClickCell(4, 4);
             QGuiApplication::clipboard()->setText(
                 "1\t2\t3\n4\t5\t6\n7\t8\t9\n1\t2\t3\n4\t5\t6\n7\t8\t9\n1\t2\t3\n8\t9\t0");
             QTest::keyClick(Matrix(), Qt::Key_V, Qt::ControlModifier);
         }},
        {"message over the MAX box",
         [this] {
             MaxBox()->setFocus();
             ShowMessage(form.get(), "…");
         }},
        {"question over the grid",
         [this] {
             ClickCell(1, 2);
             AskBeforeLoss(form.get(), "?", "");
         }},
        {"other question over the row count box",
         [this] {
             RowCountBox()->setFocus();
             AskToGoOn(form.get(), "?", "Заменить");
         }},
    };
}

void TestBoxes::boxBelongsToWindowAndGivesFocusBack_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<Qt::Key>("answer");
    QTest::addColumn<QString>("focus"); // the control that has the keys after the box
    QTest::addColumn<QPoint>("cell");   // the grid's current cell then (column, row), if the grid
    const QPoint none;
    QTest::newRow("bad cell, Enter") << "bad cell" << Qt::Key_Return << ObjectName(Role::Matrix) << QPoint(2, 3);
    QTest::newRow("bad cell, Esc") << "bad cell" << Qt::Key_Escape << ObjectName(Role::Matrix) << QPoint(2, 3);
    QTest::newRow("bad cell, title bar") << "bad cell" << Qt::Key_Close << ObjectName(Role::Matrix) << QPoint(2, 3);
    QTest::newRow("bad cell, click on OK") << "bad cell" << Qt::Key_Select << ObjectName(Role::Matrix) << QPoint(2, 3);
    QTest::newRow("bad row count") << "bad row count" << Qt::Key_Return << ObjectName(Role::RowCountBox) << none;
    QTest::newRow("bad column count") << "bad column count" << Qt::Key_Escape << ObjectName(Role::ColumnCountBox)
                                      << none;
    QTest::newRow("refused paste") << "refused paste" << Qt::Key_Return << ObjectName(Role::Matrix) << QPoint(4, 4);
    QTest::newRow("message") << "message over the MAX box" << Qt::Key_Return << ObjectName(Role::MaxBox) << none;
    QTest::newRow("question, Esc") << "question over the grid" << Qt::Key_Escape << ObjectName(Role::Matrix)
                                   << QPoint(1, 2);
    QTest::newRow("question, title bar") << "question over the grid" << Qt::Key_Close << ObjectName(Role::Matrix)
                                         << QPoint(1, 2);
    QTest::newRow("other question") << "other question over the row count box" << Qt::Key_Return
                                    << ObjectName(Role::RowCountBox) << none;
}

void TestBoxes::boxBelongsToWindowAndGivesFocusBack()
{
    QFETCH(QString, step);
    QFETCH(Qt::Key, answer);
    QFETCH(QString, focus);
    QFETCH(QPoint, cell);
    {
        const MessageAnswer seen(answer);
        RunStep(Steps(), step);
        QVERIFY(seen->shown);
        QCOMPARE(seen->modality, Qt::WindowModal);
        QVERIFY(seen->transientParent);
        QCOMPARE(seen->transientParent, form->windowHandle());
    }
    QVERIFY(!QApplication::activeModalWidget());
    // No click on the window first: the keys go where they went before the box, or to the entry to mend.
    QTRY_VERIFY(form->isActiveWindow());
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    if (!cell.isNull())
        QCOMPARE(Matrix()->currentIndex(), Matrix()->model()->index(cell.y() - 1, cell.x() - 1));
    if (auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget()); box && step.startsWith("bad"))
        QVERIFY(box->hasSelectedText() || box->text().isEmpty()); // the count to mend, ready to be typed over
}

void TestBoxes::clickOnWindowGivesBoxTheKeys_data()
{
    QTest::addColumn<QString>("step");
    for (const char *step :
         {"bad cell", "message over the MAX box", "question over the grid", "other question over the row count box"})
        QTest::newRow(step) << step;
}

void TestBoxes::clickOnWindowGivesBoxTheKeys()
{
    QFETCH(QString, step);
    // A click on the window while its box is open: the compositor activates the window, which
    // takes no input then; the keys must come back to the box, or nothing would answer them.
    bool clicked = false, answered = false;
    QTimer poll;
    poll.setInterval(0);
    connect(&poll, &QTimer::timeout, &poll, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        if (!clicked) {
            if (box->isActiveWindow()) {
                clicked = true;
                form->activateWindow();
            }
        } else if (box->isActiveWindow() && QApplication::focusWidget() &&
                   QApplication::focusWidget()->window() == box) {
            poll.stop();
            answered = true;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
    });
    poll.start();
    QTimer safety; // a box the keys cannot reach would block the test
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, &safety, [] {
        if (QWidget *open = QApplication::activeModalWidget())
            open->close();
    });
    safety.start(3000);
    RunStep(Steps(), step);
    QVERIFY(clicked);
    QVERIFY2(answered, "after the click on the window the box never had the keys again");
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestBoxes)
#include "tst_boxes.moc"

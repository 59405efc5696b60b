// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "formdriver.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QWindow>

// Drives the real form with synthetic mouse and key events, and answers modal windows from timers
// that keep firing inside those windows' own event loops. An answering object must therefore exist
// before the action that opens the box, since that action returns only once the box closes.
// Controls are found by role through one table of object names, and cells are counted from 1 while
// the model counts from 0. The form must be open before any control is looked up; WindowTest sees
// to that before each test function.
MessageAnswer::MessageAnswer(Qt::Key key)
{
    // A zero interval fires each time the event loop has dealt with its waiting events, so the box
    // is noticed soon after it opens.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, &poll, [this, key] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Polling ends with the first message box: a second one gets no answer here and is left to
        // the safety timer.
        poll.stop();
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        for (const QAbstractButton *button : box->buttons()) {
            seen.buttons << button->text();
            seen.buttonIcons += !button->icon().isNull();
        }
        seen.icon = box->icon();
        seen.modality = box->windowModality();
        // The native window may not exist, so its handle is checked before the parent is asked
        // for.
        seen.transientParent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
        seen.frameCentre = box->frameGeometry().center();
        if (key == Qt::Key_Select)
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        else if (key == Qt::Key_Close)
            box->close();
        else
            QTest::keyClick(box, key);
    });
    poll.start();
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, &safety, [] {
        if (QWidget *open = QApplication::activeModalWidget())
            open->close();
    });
    // The five seconds run from construction, not from the moment a box appears.
    safety.start(5000);
}

// Unlike MessageAnswer, polling goes on after an answer, so a chain of windows can be served; the
// safety timer closes in a loop because one modal window may lie over another.
ModalAnswers::ModalAnswers(QStringList given, Activation activating) : answers(std::move(given)), activation(activating)
{
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, &poll, [this] { AnswerOne(); });
    poll.start();
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, &safety, [] {
        while (QWidget *open = QApplication::activeModalWidget()) {
            qWarning("closing a modal %s left open", open->metaObject()->className());
            open->close();
        }
    });
    safety.start(5000);
}

// One tick handles at most one window. The window last answered is remembered, so that later
// ticks, while it is still closing, do not spend the next answer on it; with no answers left, a
// window waits for the safety timer.
void ModalAnswers::AnswerOne()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        answering = nullptr; // the next box may well have the same address
    if (!modal || modal == answering || answers.isEmpty())
        return;
    if (qobject_cast<QMessageBox *>(modal) && QApplication::activeWindow() != modal) {
        if (activation == Activation::ByTheTest)
            modal->activateWindow();
        // No answer has been taken yet, so the next tick tries the same box again.
        return;
    }
    answering = modal;
    const QString answer = answers.takeFirst();
    if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
        ++dialogs;
        dialog->selectFile(answer);
        // accept() is protected in QFileDialog but public in QDialog; being virtual, the call
        // through the base still runs the file dialog's own version.
        static_cast<QDialog *>(dialog)->accept();
        return;
    }
    auto *box = qobject_cast<QMessageBox *>(modal);
    if (!box)
        qFatal("an unexpected %s", modal->metaObject()->className());
    BoxSeen seen;
    seen.text = box->text();
    seen.detail = box->informativeText();
    for (const QAbstractButton *button : box->buttons())
        if (button->isVisibleTo(box))
            seen.buttons << button->text();
    // Focus is read before the answer is given, because answering by button text moves it.
    if (auto *focused = qobject_cast<QAbstractButton *>(QApplication::focusWidget()))
        seen.focused = focused->text();
    if (QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(QApplication::focusWidget()))
        seen.spokenFocus = spoken->text(QAccessible::Name);
    boxes << seen;
    if (answer == "enter") {
        // Sent to the focused widget rather than to the box, so the result depends on where the
        // focus really is.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else if (answer == "esc") {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else if (answer == "close") {
        box->close();
    } else {
        for (QAbstractButton *button : box->buttons()) {
            // The whole text must match, including any "&" that marks a shortcut letter.
            if (button->text() == answer) {
                QVERIFY(button->focusPolicy() & Qt::TabFocus); // Tab reaches it
                button->setFocus(Qt::TabFocusReason);
                QTest::keyClick(button, Qt::Key_Space);
                return;
            }
        }
        // The box stays open after this failure and is not answered again; the safety timer ends
        // it.
        QFAIL(qPrintable(QStringLiteral("the box has no button \"%1\"").arg(answer)));
    }
}

// Runs the first step of that name; an unknown name aborts the test program, so a mistyped table
// row cannot pass unnoticed.
void RunStep(const NamedSteps &steps, const QString &name)
{
    for (const auto &[stepName, run] : steps)
        if (stepName == name)
            return run();
    qFatal("no step %s", qPrintable(name));
}

// Gives false if the window does not become active in time. Focus, and so the typed keys, depend
// on an active window.
bool FormDriver::OpenForm()
{
    form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow(); // needed without a window manager
    return QTest::qWaitForWindowActive(form.get());
}

// The switch has no default, which lets the compiler warn when a new role is given no name.
QString ObjectName(Role role)
{
    switch (role) {
    case Role::Title:
        return QStringLiteral("Label1");
    case Role::MatrixLabel:
        return QStringLiteral("Label2");
    case Role::RowCountLabel:
        return QStringLiteral("Label3");
    case Role::ColumnCountLabel:
        return QStringLiteral("Label4");
    case Role::MeansLabel:
        return QStringLiteral("Label5");
    case Role::MaxLabel:
        return QStringLiteral("Label6");
    case Role::MinLabel:
        return QStringLiteral("Label7");
    case Role::RowCountBox:
        return QStringLiteral("Edit1");
    case Role::ColumnCountBox:
        return QStringLiteral("Edit2");
    case Role::MaxBox:
        return QStringLiteral("Edit3");
    case Role::MinBox:
        return QStringLiteral("Edit4");
    case Role::Matrix:
        return QStringLiteral("StringGrid1");
    case Role::Means:
        return QStringLiteral("StringGrid2");
    case Role::RandomButton:
        return QStringLiteral("Button1");
    case Role::NewButton:
        return QStringLiteral("Button2");
    case Role::ExitButton:
        return QStringLiteral("Button3");
    case Role::ProcessButton:
        return QStringLiteral("Button4");
    }
    qFatal("no object name for role %d", int(role));
}

QString FormDriver::Cell(const QTableView *grid, int col, int row)
{
    const QAbstractItemModel *model = grid->model();
    return model->index(row - 1, col - 1).data().toString();
}

// Hidden editors are passed over; null means no cell is being edited.
QLineEdit *FormDriver::OpenEditor() const
{
    for (QLineEdit *editor : Matrix()->viewport()->findChildren<QLineEdit *>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

void FormDriver::ClickCell(int col, int row)
{
    QTableView *grid = Matrix();
    const QModelIndex index = grid->model()->index(row - 1, col - 1);
    // A size change lays the grid out again from the event loop; a user's click comes later.
    QCoreApplication::processEvents();
    // The click is aimed at the cell's centre in viewport coordinates, which lies outside the
    // viewport if the cell is scrolled away.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    QCOMPARE(grid->currentIndex(), index);
}

void FormDriver::Click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

// Selecting everything makes the typed text replace the old. Empty text has no keys to type, hence
// Delete. The final comparison catches characters the box refused or changed.
void FormDriver::SetCount(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
    QCOMPARE(box->text(), text);
}

void FormDriver::ApplySize(int rows, int cols)
{
    SetCount(RowCountBox(), QString::number(rows));
    SetCount(ColumnCountBox(), QString::number(cols));
    QTest::keyClick(ColumnCountBox(), Qt::Key_Return);
    QCOMPARE(Matrix()->model()->rowCount(), rows);
}

void FormDriver::Type(const QString &text)
{
    for (const QChar ch : text) {
        // Activation can lag behind a click on some platforms (Wine): the key goes where the
        // window's focus is.
        QWidget *target = QApplication::focusWidget()    ? QApplication::focusWidget()
                          : QApplication::activeWindow() ? QApplication::activeWindow()->focusWidget()
                                                         : nullptr;
        // Last resort when neither the application nor its active window reports a focus: the last
        // visible top-level window that has a focus widget gets the key.
        if (!target && !QApplication::topLevelWidgets().isEmpty())
            for (QWidget *window : QApplication::topLevelWidgets())
                if (window->isVisible() && window->focusWidget())
                    target = window->focusWidget();
        QTest::keyClick(target, ch.toLatin1());
    }
}

void FormDriver::FillCells(int rows, const QStringList &texts)
{
    for (int i = 0; i < texts.size(); ++i) {
        // With rows = 2, i = 3 gives column 3 / 2 + 1 = 2 and row 3 % 2 + 1 = 2.
        ClickCell(i / rows + 1, i % rows + 1);
        // An empty text still moves to the cell but leaves its contents alone.
        if (texts[i].isEmpty())
            continue;
        Type(texts[i]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
}

bool FormDriver::Reactivate()
{
    if (form->isActiveWindow())
        return true;
    form->activateWindow();
    return QTest::qWaitForWindowActive(form.get());
}

// The click already covers one cell, so the loops start at 1: a block of 3 columns and 2 rows
// takes two Rights and one Down.
void FormDriver::SelectBlock(const CellRange &block)
{
    ClickCell(block.col, block.row);
    for (int i = 1; i < block.cols; ++i)
        QTest::keyClick(Matrix(), Qt::Key_Right, Qt::ShiftModifier);
    for (int i = 1; i < block.rows; ++i)
        QTest::keyClick(Matrix(), Qt::Key_Down, Qt::ShiftModifier);
}

// Qt Test calls this before each test function and skips the function if the check fails. Clearing
// the clipboard keeps one test's copied text out of the next.
void WindowTest::init()
{
    QVERIFY(OpenForm());
    QGuiApplication::clipboard()->clear();
}

// The form is destroyed first, while the locale the test chose is still the default.
void WindowTest::cleanup()
{
    form.reset();
    QLocale::setDefault(QLocale::system());
}

// Sends the help event directly instead of waiting for the pointer to rest. A widget with no
// tooltip ignores the event, which gives an empty string.
QString FormDriver::ShownToolTip(QWidget *widget)
{
    QToolTip::hideText();
    const QPoint at = widget->rect().center();
    QHelpEvent ask(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &ask);
    return ask.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
}

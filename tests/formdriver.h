// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Unit1.h"
#include "startup.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct MessageSeen {
    bool shown = false;
    QString title;
    QString text;
    QStringList buttons;
    int buttonIcons = 0;
    QMessageBox::Icon icon = QMessageBox::Information;
    Qt::WindowModality modality = Qt::NonModal;
    const QWindow *transientParent = nullptr;
    QPoint frameCentre;
};

// While it lives, answers the next modal message box with the given key and records what the box
// showed. Two keys stand for the other ways to close it: Qt::Key_Select clicks OK with the mouse,
// Qt::Key_Close closes it as the title bar's button does. The box blocks in its own event loop, so the answer comes
// from a timer; a safety timer closes any modal window left open so that a failing test cannot hang.
class MessageAnswer {
public:
    explicit MessageAnswer(Qt::Key key);
    const MessageSeen *operator->() const { return &seen; }

private:
    MessageSeen seen;
    QTimer poll;
    QTimer safety;
};

// What a message box showed when it came.
struct BoxSeen {
    QString text;
    QString detail;
    QStringList buttons; // the visible ones
    QString focused;     // the button that has the focus when the box shows: Enter presses it
    QString spokenFocus; // what a screen reader is told has the focus
};

// Answers the modal windows that come, one answer each, in order: "enter", "esc", "close" (the
// box's title bar), a button's text (that button from the keyboard: the focus on it, then Space),
// or a path for a file dialog; records what each box showed. Keys go to a box once it is the
// active window, as a person's would; a box no window manager activates (one shown before any
// window) is activated when the test says so. A safety timer closes whatever is left open, so
// that a failing test cannot hang.
class ModalAnswers {
public:
    enum class Activation { ByThePlatform, ByTheTest };
    explicit ModalAnswers(QStringList given, Activation activation = Activation::ByThePlatform);
    bool AllGiven() const { return answers.isEmpty(); }
    QList<BoxSeen> boxes;
    int dialogs = 0;

private:
    void AnswerOne();
    QStringList answers;
    Activation activation;
    QWidget *answering = nullptr;
    QTimer poll;
    QTimer safety;
};

// A table of actions by name: a test's _data lists the names, its body runs one of them.
using NamedSteps = std::vector<std::pair<QString, std::function<void()>>>;
void RunStep(const NamedSteps &steps, const QString &name);

// The form's controls by what they are for. The tests name a control by its role; the form's
// own object names (those of its design, which the accessibility tree also shows) stay in one
// table, ObjectName().
enum class Role {
    Title,
    MatrixLabel,
    RowCountLabel,
    ColumnCountLabel,
    MeansLabel,
    MaxLabel,
    MinLabel,
    RowCountBox,
    ColumnCountBox,
    MaxBox,
    MinBox,
    Matrix,
    Means,
    RandomButton,
    NewButton,
    ExitButton,
    ProcessButton,
};
Q_DECLARE_METATYPE(Role)
// The object name the form's design gives the control of this role.
QString ObjectName(Role role);

// Drives the real window with mouse and key events, as a user would.
class FormDriver {
public:
    bool OpenForm();

    QLineEdit *RowCountBox() const { return Find<QLineEdit>(Role::RowCountBox); }
    QLineEdit *ColumnCountBox() const { return Find<QLineEdit>(Role::ColumnCountBox); }
    QLineEdit *MaxBox() const { return Find<QLineEdit>(Role::MaxBox); }
    QLineEdit *MinBox() const { return Find<QLineEdit>(Role::MinBox); }
    QTableView *Matrix() const { return Find<QTableView>(Role::Matrix); }
    QTableView *Means() const { return Find<QTableView>(Role::Means); }
    QLabel *Label(Role role) const { return Find<QLabel>(role); }
    QWidget *Widget(Role role) const { return Find<QWidget>(role); }
    QString MatrixCell(int col, int row) const { return Cell(Matrix(), col, row); }
    QString MeanCell(int col) const { return Cell(Means(), col, 1); }
    QPushButton *RandomButton() const { return Find<QPushButton>(Role::RandomButton); }
    QPushButton *NewButton() const { return Find<QPushButton>(Role::NewButton); }
    QPushButton *ProcessButton() const { return Find<QPushButton>(Role::ProcessButton); }
    QPushButton *ExitButton() const { return Find<QPushButton>(Role::ExitButton); }
    // The buttons, clicked.
    void Random() { Click(RandomButton()); }
    void New() { Click(NewButton()); }
    void Process() { Click(ProcessButton()); }
    void Exit() { Click(ExitButton()); }
    // The tooltip the widget shows when the pointer rests on it.
    static QString ShownToolTip(QWidget *widget);
    // Clicks the block's top-left cell and extends the selection with Shift and the arrows.
    void SelectBlock(const CellRange &block);

    template <typename Control>
    Control *Find(const char *name) const
    {
        auto *control = form->findChild<Control *>(QString::fromLatin1(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    template <typename Control>
    Control *Find(Role role) const
    {
        return Find<Control>(qPrintable(ObjectName(role)));
    }
    // By object name, for a control the roles do not cover.
    QLineEdit *Edit(const char *name) const { return Find<QLineEdit>(name); }
    QTableView *Grid(const char *name) const { return Find<QTableView>(name); }
    // Data cell (col, row), both from 1, of the grid as the user sees it.
    static QString Cell(const QTableView *grid, int col, int row);
    QString Cell(const char *grid, int col, int row) const { return Cell(Grid(grid), col, row); }
    QLineEdit *OpenEditor() const;

    void ClickCell(int col, int row);
    static void Click(QPushButton *button);
    void Click(const char *button) const { Click(Find<QPushButton>(button)); }
    void SetCount(QLineEdit *box, const QString &text);
    void ApplySize(int rows, int cols);
    // Types the texts into data cells, column by column, from (1, 1), each closed with Enter.
    void FillCells(int rows, const QStringList &texts);
    // After a message box, activates the form again as a window manager would.
    bool Reactivate();
    // Types as a user does: each key goes to whatever has the focus, so the first key on a cell
    // opens its editor and the rest go into it. Latin-1 text only.
    static void Type(const QString &text);

    std::unique_ptr<TForm1> form;
};

// The head of every test of the real window: the program's start-up settings, a new window for
// each test function, and the default locale and clipboard put back after it.
class WindowTest : public QObject, protected FormDriver {
    Q_OBJECT

public:
    static void initMain() { PrepareApplicationStart(); } // as the program starts

protected slots:
    void init();
    void cleanup();
};

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "Unit1.h"

#include "accessibility.h"
#include "appicon.h"
#include "boxexplanation.h"
#include "clipboard.h"
#include "designfont.h"
#include "document.h"
#include "fileaccess.h"
#include "formcolours.h"
#include "gridmodel.h"
#include "gridview.h"
#include "localenumbers.h"
#include "messagebox.h"
#include "printing.h"
#include "sheethistory.h"
#include "texts.h"

#include <QAction>
#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QUndoStack>

namespace {

// Hands back the same pointer with its own type, so that creating, naming and placing a control
// fit in one expression. The caller gives the parent when it creates the control.
template <typename Control>
Control *Place(Control *control, const char *name, const QRect &geometry)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

// PortableText reads the key names in their fixed English form, whatever language the program runs
// in.
QKeySequence Keys(const char *keys) { return QKeySequence(QString::fromLatin1(keys), QKeySequence::PortableText); }

// Having an owner only settles who deletes the action: its keys work once it is also added to a
// widget. The default context answers the keys only while that widget has the focus, which lets
// both grids use the Copy key without a clash.
QAction *MenuAction(QWidget *owner, const QString &text, const QList<QKeySequence> &keys,
                    Qt::ShortcutContext context = Qt::WidgetShortcut)
{
    auto *action = new QAction(text, owner);
    action->setShortcuts(keys);
    action->setShortcutContext(context);
    return action;
}

} // namespace

// The models are built on grids inside the history's worksheet, so history must be declared before
// them in the class, since members are initialised in that order. The body's order matters too:
// controls need the models, actions need the grids, and FormCreate comes last because it runs a
// command whose results need the views and connections in place.
TForm1::TForm1(QWidget *parent)
    : QWidget(parent), history(new SheetHistory(this)),
      matrixModel(new GridModel(history->Sheet().StringGrid1, true, this)),
      meansModel(new GridModel(history->Sheet().StringGrid2, false, this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Texts::WindowTitle());
    setWindowIcon(ApplicationIcon());
    setFont(FormFont());
    resize(479, 428);
    CreateControls();
    // The callback looks up StringGrid1 when it runs, and lets the document close an open cell
    // editor without knowing the grid.
    document = new Document(this, history, [this] { StringGrid1->FinishEditing(); });
    SetTabOrder();
    CreateActions();
    ExplainCells();
    BindEvents();
    FormCreate();
}

// The base class deletes the child objects after this body has run, so the connections must be cut
// here. A null signal and a null slot match every connection between the two objects, lambdas
// included when the receiver is their context.
TForm1::~TForm1()
{
    // The controls outlive the worksheet: an editor closed while they are destroyed must not
    // reach the handlers.
    for (QObject *source : std::initializer_list<QObject *>{StringGrid1, matrixModel, history, history->Steps()})
        for (QObject *receiver : std::initializer_list<QObject *>{this, history})
            disconnect(source, nullptr, receiver, nullptr);
}

QFont TForm1::FormFont() { return DesignFont(11); }

void TForm1::CreateControls()
{
    const auto label = [this](const char *name, const QRect &geometry, const QString &text) {
        auto *control = Place(new QLabel(text, this), name, geometry);
        control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ShowOnForm(control);
        return control;
    };
    const auto edit = [this](const char *name, const QRect &geometry, const QString &text) {
        return Place(new QLineEdit(text, this), name, geometry);
    };
    const auto button = [this](const char *name, const QRect &geometry, const QString &text) {
        return Place(new QPushButton(text, this), name, geometry);
    };

    Label1 = label("Label1", {32, 16, 340, 24}, Texts::Title());
    QFont titleFont = DesignFont(19);
    titleFont.setUnderline(true);
    Label1->setFont(titleFont);
    ShowOnForm(Label1, Qt::red);

    Label2 = label("Label2", {24, 104, 98, 13}, Texts::MatrixLabel());
    StringGrid1 = Place(new GridView(matrixModel, true, this), "StringGrid1", {16, 128, 337, 145});
    // FormCreate applies the texts typed here and in Edit2, so the program starts by asking for a
    // matrix of 4 by 4.
    Edit1 = edit("Edit1", {128, 56, 41, 21}, QStringLiteral("4"));
    Label3 = label("Label3", {24, 64, 94, 13}, Texts::RowCountLabel());
    Label4 = label("Label4", {184, 64, 112, 13}, Texts::ColumnCountLabel());
    Edit2 = edit("Edit2", {304, 56, 49, 21}, QStringLiteral("4"));
    Button1 = button("Button1", {384, 56, 75, 25}, Texts::RandomButton());
    Button2 = button("Button2", {384, 96, 75, 25}, Texts::NewButton());
    Button4 = button("Button4", {384, 136, 75, 25}, Texts::ProcessButton());
    StringGrid2 = Place(new GridView(meansModel, false, this), "StringGrid2", {16, 304, 337, 73});
    Label5 = label("Label5", {24, 280, 249, 13}, Texts::MeansLabel());
    Edit3 = edit("Edit3", {80, 400, 65, 21}, {});
    Label6 = label("Label6", {48, 400, 26, 13}, Texts::MaxLabel());
    Label7 = label("Label7", {176, 400, 23, 13}, Texts::MinLabel());
    Edit4 = edit("Edit4", {208, 400, 65, 21}, {});
    Button3 = button("Button3", {384, 176, 75, 25}, Texts::ExitButton());

    // Screen readers announce each box and grid by the label that names it.
    Label3->setBuddy(Edit1);
    Label4->setBuddy(Edit2);
    Label6->setBuddy(Edit3);
    Label7->setBuddy(Edit4);
    StringGrid1->setAccessibleName(Label2->text());
    StringGrid2->setAccessibleName(Label5->text());
}

void TForm1::SetTabOrder()
{
    QWidget *const order[] = {StringGrid1, Edit1, Edit2, Button1, Button2, Button4, StringGrid2, Edit3, Edit4, Button3};
    // Each call puts one control right after the one before it, so the pairs must be linked from
    // first to last. Ten controls make nine pairs; the loop ends with Edit4 and Button3.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    StringGrid1->setFocus();
}

void TForm1::CreateActions()
{
    // Window-wide, so that undo works from a button too; a focused text field keeps Ctrl+Z.
    undoAction = MenuAction(this, Texts::UndoCommand(), {QKeySequence::Undo}, Qt::WindowShortcut);
    redoAction = MenuAction(this, Texts::RedoCommand(), {Keys("Ctrl+Shift+Z"), Keys("Ctrl+Y")}, Qt::WindowShortcut);
    // The undo stack signals only changes of these states, so the starting state has to be set by
    // hand.
    undoAction->setEnabled(false);
    redoAction->setEnabled(false);
    // A window-wide key needs its action on a widget of the window. The form carries it for the
    // keys, and the matrix grid gets the same action again for its menu.
    addAction(undoAction);
    addAction(redoAction);
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    copyAction = MenuAction(StringGrid1, Texts::CopyCommand(), {QKeySequence::Copy});
    pasteAction = MenuAction(StringGrid1, Texts::PasteCommand(), {Keys("Ctrl+V"), Keys("Shift+Ins")});
    clearAction = MenuAction(StringGrid1, Texts::ClearCommand(), {Keys("Del")});
    // Files, window-wide like undo; an open cell editor has no use for these keys.
    openAction = MenuAction(this, Texts::OpenCommand(), {Keys("Ctrl+O")}, Qt::WindowShortcut);
    saveAction = MenuAction(this, Texts::SaveCommand(), {Keys("Ctrl+S")}, Qt::WindowShortcut);
    saveAsAction = MenuAction(this, Texts::SaveAsCommand(), {Keys("Ctrl+Shift+S")}, Qt::WindowShortcut);
    printAction = MenuAction(this, Texts::PrintCommand(), {QKeySequence::Print}, Qt::WindowShortcut);
    addActions({openAction, saveAction, saveAsAction, printAction});
    auto *fileSeparator = new QAction(this);
    fileSeparator->setSeparator(true);
    // The order here is the order of the menu. saveAction is left out, so it is reached by its key
    // alone.
    StringGrid1->addActions({undoAction, redoAction, separator, copyAction, pasteAction, clearAction, fileSeparator,
                             openAction, saveAsAction, printAction});
    // A second copy action, because each one answers the key only in its own grid and copies from
    // that grid.
    copyMeansAction = MenuAction(StringGrid2, Texts::CopyCommand(), {QKeySequence::Copy});
    StringGrid2->addAction(copyMeansAction);
    for (QAction *action : {undoAction, redoAction, copyAction, pasteAction, clearAction, copyMeansAction, openAction,
                            saveAsAction, printAction})
        action->setShortcutVisibleInContextMenu(true);
}

void TForm1::ExplainCells()
{
    // The lambdas below keep this reference and read the sheet at each call, so they give the
    // state of that moment. The sheet must therefore stay the same object for as long as the
    // models and boxes use them.
    const Worksheet &sheet = history->Sheet();
    const auto marks = [&sheet](CellPlace at) { return sheet.Marks[std::size_t(at.col)][std::size_t(at.row)]; };
    matrixModel->ReadNotesFrom(
        marks, [marks](CellPlace at) { return Texts::MarkWords(marks(at)); }, FormFont());
    // The means have no marks, and only row 1 has a formula to explain; other rows get an empty
    // text.
    meansModel->ReadNotesFrom(
        {}, [&sheet](CellPlace at) { return at.row == 1 ? Texts::MeanFormula(sheet, at.col) : QString(); }, FormFont());
    // Each explanation is a child of its box and is deleted with it.
    auto *maxNote = new BoxExplanation(Edit3, [&sheet] { return Texts::ExtremePlaces(sheet, MaxMark); });
    auto *minNote = new BoxExplanation(Edit4, [&sheet] { return Texts::ExtremePlaces(sheet, MinMark); });
    // The history must know its views before FormCreate performs the first command.
    history->ShowOn({matrixModel, meansModel, {Edit1, Edit2, Edit3, Edit4}, maxNote, minNote, StringGrid1});
}

void TForm1::BindEvents()
{
    // One handler for both boxes: Enter in either applies both counts.
    connect(Edit1, &QLineEdit::returnPressed, this, &TForm1::Edit1KeyPress);
    connect(Edit2, &QLineEdit::returnPressed, this, &TForm1::Edit1KeyPress);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);

    // Undo and redo go through the form rather than straight to the history, so that an open cell
    // editor is closed first.
    connect(undoAction, &QAction::triggered, this, &TForm1::Undo);
    connect(redoAction, &QAction::triggered, this, &TForm1::Redo);
    connect(history->Steps(), &QUndoStack::canUndoChanged, undoAction, &QAction::setEnabled);
    connect(history->Steps(), &QUndoStack::canRedoChanged, redoAction, &QAction::setEnabled);
    connect(copyAction, &QAction::triggered, this, [this] { CopyFrom(StringGrid1); });
    connect(copyMeansAction, &QAction::triggered, this, [this] { CopyFrom(StringGrid2); });
    connect(pasteAction, &QAction::triggered, this, &TForm1::PasteIntoMatrix);
    connect(clearAction, &QAction::triggered, this, &TForm1::ClearSelectedCells);
    connect(StringGrid1, &GridView::ContextMenuOpening, this, &TForm1::UpdateMenuActions);
    connect(StringGrid1, &GridView::ContextMenuClosed, this, &TForm1::EnableMenuActions);
    connect(openAction, &QAction::triggered, document, &Document::OpenAsked);
    // The triggered signal carries a checked flag; these lambdas drop it and pass a fixed argument
    // instead, false for Save and true for Save As.
    connect(saveAction, &QAction::triggered, document, [this] { document->Save(false); });
    connect(saveAsAction, &QAction::triggered, document, [this] { document->Save(true); });
    connect(printAction, &QAction::triggered, this, [this] {
        StringGrid1->FinishEditing(); // the typed text is part of the page, as Save takes it
        history->RecordCellEdit();
        PrintMatrix(this, history->Sheet(), document->Files()->CurrentPath());
    });
    connect(matrixModel, &GridModel::CellEdited, document, &Document::MatrixChanged);
    // In a scrolling view, drag and drop events arrive at the viewport, not at the view itself.
    document->Files()->AcceptDrops(StringGrid1->viewport());
    connect(document->Files(), &FileAccess::FileDropped, document, &Document::Open);
    spoken = new SpokenChanges(history, StringGrid1, StringGrid2, this); // a screen reader hears what a command changed
}

void TForm1::FormCreate()
{
    // Seeded once, here; later clicks on Button1 go on with the same generator.
    random = ClockSeededRandom();
    // Row 0 and column 0 hold the headers, so this is the corner between them. It is written
    // straight into the sheet, not through Perform.
    history->Sheet().StringGrid1.SetCell(0, 0, Texts::MatrixCorner().toStdString());
    history->Restart();
    // Takes the same path as Enter in a count box, so it performs a command; the Restart after it
    // drops that step.
    ApplyCounts();
    history->Restart(); // the start is no step to take back
}

void TForm1::Edit1KeyPress() { ApplyCounts(); }

void TForm1::Button1Click()
{
    history->Perform([this](Worksheet &sheet) { FillRandom(sheet, random); });
}

void TForm1::Button2Click() { history->Perform(ClearMatrix); }

void TForm1::Button4Click()
{
    const std::string separator = LocaleDecimalSeparator();
    // The lambda may hold the separator by reference because Perform has run it by the time it
    // returns the answer.
    const CommandAnswer answer =
        history->Perform([&separator](Worksheet &sheet) { return ProcessMatrix(sheet, separator); });
    if (answer.outcome != Outcome::Done)
        PointAtBadEntry(answer.stoppedAt); // the "0"s of empty cells read so far are shown already
}

void TForm1::Button3Click() { close(); }

void TForm1::ApplyCounts()
{
    const auto applyTyped = [this](Worksheet &sheet) {
        // The command reads the counts from the sheet's texts, so the typed ones go in first and
        // the old ones are kept for a refusal. With 4 and 4 in the sheet and "5" and "x" typed,
        // both go back to 4, although the 5 alone was good.
        const std::string rows = std::exchange(sheet.RowCountText, Edit1->text().toStdString());
        const std::string cols = std::exchange(sheet.ColumnCountText, Edit2->text().toStdString());
        const CommandAnswer applied = ApplySizeEntries(sheet);
        if (applied.outcome != Outcome::Done) { // the boxes keep what was typed, the worksheet its counts
            sheet.RowCountText = rows;
            sheet.ColumnCountText = cols;
        }
        return applied;
    };
    // Then the boxes show the counts as applied, "10" for one out of range.
    const CommandAnswer answer = history->Perform(applyTyped, CountBoxes);
    if (answer.outcome != Outcome::Done)
        PointAtBadEntry(answer.stoppedAt);
}

void TForm1::CopyFrom(GridView *view)
{
    // Any view other than the matrix counts as the means grid.
    const StringGrid &grid = view == StringGrid1 ? history->Sheet().StringGrid1 : history->Sheet().StringGrid2;
    CopyToClipboard(grid, view->SelectedRange());
}

void TForm1::PasteIntoMatrix()
{
    const ClipboardText pasted = TextToPaste();
    if (pasted.found == ClipboardText::Found::NoAnswer)
        ShowMessage(this, Texts::ClipboardDidNotAnswer());
    // Both failures end here: a clipboard that did not answer has been reported just above, while
    // one without text is passed over in silence.
    if (pasted.found != ClipboardText::Found::Text)
        return;
    const QString &text = pasted.text;
    // Only the top left cell of the selection matters: the pasted text decides the size of the
    // block, not the selection.
    const CellPlace at = StringGrid1->SelectedRange().TopLeft();
    const CommandAnswer answer =
        history->Perform([&text, at](Worksheet &sheet) { return PasteBlock(sheet, text.toStdString(), at); });
    if (answer.outcome != Outcome::Done)
        ShowMessage(this, Texts::PasteRefusal(answer));
    else if (answer.block.rows > 0) // blank lines paste nothing
        StringGrid1->SelectRange(answer.block);
}

void TForm1::ClearSelectedCells()
{
    // The range is captured by value, before Perform starts the command.
    history->Perform([range = StringGrid1->SelectedRange()](Worksheet &sheet) { ClearBlock(sheet, range); });
}

void TForm1::OpenStartFile(const QStringList &arguments)
{
    // Entry 0 is the program's own name, so a file needs at least two entries; those after the
    // second are ignored.
    if (arguments.size() >= 2)
        document->OpenAtStart(arguments.at(1));
}

void TForm1::Undo()
{
    StringGrid1->FinishEditing();
    history->Undo();
}

void TForm1::Redo()
{
    StringGrid1->FinishEditing();
    history->Redo();
}

// Sets the actions for the time the menu is open. EnableMenuActions must follow when it closes,
// because a disabled action ignores its keys as well. Paste may be offered in vain:
// ClipboardOffersText says yes without asking when another program holds the clipboard.
void TForm1::UpdateMenuActions()
{
    pasteAction->setEnabled(ClipboardOffersText());
    const CellRange range = StringGrid1->SelectedRange();
    bool anyText = false;
    // The ends are exclusive: col 2 with cols 3 visits columns 2, 3 and 4. An empty range leaves
    // anyText false.
    for (int c = range.col; c < range.col + range.cols; ++c)
        for (int r = range.row; r < range.row + range.rows; ++r)
            anyText = anyText || !history->Sheet().StringGrid1.Cell(c, r).empty();
    clearAction->setEnabled(anyText);
    copyAction->setEnabled(StringGrid1->currentIndex().isValid());
}

// Undo and redo are not in the list, since their state follows the undo stack.
void TForm1::EnableMenuActions()
{
    // The keys act whenever there is something to act on; each command checks for itself.
    for (QAction *action : {copyAction, pasteAction, clearAction})
        action->setEnabled(true);
}

void TForm1::PointAtBadEntry(const BadEntry &stoppedAt)
{
    ShowMessage(this, Texts::IncorrectData());
    // Then the entry to mend has the focus, ready to be typed over.
    if (stoppedAt.place == BadEntry::Place::Cell) {
        StringGrid1->PointAt(stoppedAt.cell);
    } else if (stoppedAt.place != BadEntry::Place::None) {
        // Cell and None are dealt with by now, so what is not the row count is taken as the column
        // count.
        QLineEdit *box = stoppedAt.place == BadEntry::Place::RowCount ? Edit1 : Edit2;
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
}

// The Exit button, which calls close(), and the window's own close button both end up here; an
// event not accepted keeps the window open.
void TForm1::closeEvent(QCloseEvent *event)
{
    event->setAccepted(document->MayClose()); // changes not in the file are asked about first
}

void TForm1::paintEvent(QPaintEvent *)
{
    // Painted rather than set in the palette, which would tint the grids and buttons too.
    QPainter(this).fillRect(rect(), FormColour());
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show centres the window, so a later one leaves it where the user put it.
    // Without a screen the flag stays false and the next show tries again.
    if (!centred && screen()) {
        centred = true;
        // Moves by the distance between the two centres, title bar and borders included. With the
        // screen's centre at (959, 539) and the frame's at (239, 213), the window moves by (720,
        // 326).
        move(pos() + screen()->availableGeometry().center() - frameGeometry().center());
    }
}

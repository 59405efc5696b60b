// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "sheethistory.h"

#include "boxexplanation.h"
#include "gridmodel.h"
#include "gridview.h"

#include <QLineEdit>
#include <QUndoCommand>
#include <QUndoStack>

#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

namespace {

template <auto Field, Shows shows>
Shows IfChanged(const Worksheet &old, const Worksheet &now)
{
    return old.*Field == now.*Field ? NoShow : shows;
}

// A grid's new counts show as a new size, and also as new cells (the header numbers).
template <StringGrid Worksheet::*Grid, Shows size, Shows cells>
Shows GridChanges(const Worksheet &old, const Worksheet &now)
{
    const StringGrid &before = old.*Grid, &after = now.*Grid;
    if (before == after)
        return NoShow;
    const bool resized = before.RowCount() != after.RowCount() || before.ColCount() != after.ColCount();
    return cells | (resized ? size : NoShow);
}

// What each box shows: the worksheet's text and the change that shows it. What was typed into the
// MAX or MIN box becomes the worksheet's text; a count box holds what was typed until it is applied.
struct BoxRow {
    QLineEdit *SheetHistory::Screen::Boxes::*box;
    std::string Worksheet::*text;
    Show show;
    bool takesTyping;
};
using Boxes = SheetHistory::Screen::Boxes;
constexpr BoxRow WhatEachBoxShows[] = {
    {&Boxes::rowCount, &Worksheet::RowCountText, RowCountBox, false},
    {&Boxes::columnCount, &Worksheet::ColumnCountText, ColumnCountBox, false},
    {&Boxes::max, &Worksheet::MaxText, MaxBox, true},
    {&Boxes::min, &Worksheet::MinText, MinBox, true},
};

// A box's text shows in its box; a text no box shows fails to build.
template <std::string Worksheet::*Text>
Shows BoxChanges(const Worksheet &old, const Worksheet &now)
{
    constexpr Show shows = [] {
        for (const BoxRow &row : WhatEachBoxShows)
            if (row.text == Text)
                return row.show;
        throw "a text of the worksheet without its row in WhatEachBoxShows";
    }();
    return old.*Text == now.*Text ? NoShow : shows;
}

using ChangeReader = Shows (*)(const Worksheet &, const Worksheet &);

// What each field of the worksheet shows when it changes, in the order the fields are declared.
constexpr ChangeReader WhatEachFieldShows[] = {
    IfChanged<&Worksheet::Matrix, KeptOnly>,      // read again by the next run
    IfChanged<&Worksheet::ColumnMeans, KeptOnly>, // shown through their texts in StringGrid2
    IfChanged<&Worksheet::MatrixRows, MatrixSize | MeansSize>,
    IfChanged<&Worksheet::MatrixCols, MatrixSize | MeansSize>,
    GridChanges<&Worksheet::StringGrid1, MatrixSize, MatrixCells>,
    GridChanges<&Worksheet::StringGrid2, MeansSize, MeansCells>,
    BoxChanges<&Worksheet::RowCountText>,
    BoxChanges<&Worksheet::ColumnCountText>,
    BoxChanges<&Worksheet::MaxText>,
    BoxChanges<&Worksheet::MinText>,
    IfChanged<&Worksheet::MeanTerms, MeansCells>, // the means' tooltips
    IfChanged<&Worksheet::MeanTermCounts, MeansCells>,
    IfChanged<&Worksheet::ExtremePlaces, ExtremeNotes>,
    IfChanged<&Worksheet::Marks, MatrixCells>,
};

// The number of fields of an aggregate: the most initializers it takes.
struct AnyField {
    template <typename T>
    operator T() const; // only in unevaluated braces
};
template <typename T, typename... Fields>
constexpr std::size_t FieldCount()
{
    if constexpr (requires { T{Fields{}..., AnyField{}}; })
        return FieldCount<T, Fields..., AnyField>();
    else
        return sizeof...(Fields);
}
static_assert(std::size(WhatEachFieldShows) == FieldCount<Worksheet>(),
              "every field of Worksheet needs its row in WhatEachFieldShows");
static_assert(std::size(WhatEachBoxShows) == FieldCount<Boxes>(), "every box needs its row in WhatEachBoxShows");

void ShowText(QLineEdit *box, const std::string &text)
{
    const QString shown = QString::fromStdString(text);
    if (box->text() != shown) // setting the same text would move the caret
        box->setText(shown);
}

// One change of the worksheet, kept by value: undo shows the worksheet from before it, redo the
// one after it. The change itself is already shown when the step is pushed. An open's step also
// holds the file the matrix was tied to before and the one it opened.
class SheetStep : public QUndoCommand {
public:
    using Show = std::function<void(const std::shared_ptr<Worksheet> &)>;
    using ShowTie = std::function<void(const QString &)>;
    struct Ties {
        QString before;
        QString after;
    };
    SheetStep(std::shared_ptr<Worksheet> sheetBefore, std::shared_ptr<Worksheet> sheetAfter, Show showSheet,
              std::optional<Ties> stepTies = std::nullopt, ShowTie showStepTie = {})
        : before(std::move(sheetBefore)), after(std::move(sheetAfter)), show(std::move(showSheet)),
          ties(std::move(stepTies)), showTie(std::move(showStepTie))
    {}
    void undo() override
    {
        if (ties)
            showTie(ties->before);
        show(before);
    }
    void redo() override
    {
        if (done) {
            if (ties)
                showTie(ties->after);
            show(after);
        }
        done = true;
    }

private:
    std::shared_ptr<Worksheet> before;
    std::shared_ptr<Worksheet> after;
    Show show;
    std::optional<Ties> ties;
    ShowTie showTie;
    bool done = false;
};

} // namespace

Shows ChangesBetween(const Worksheet &old, const Worksheet &now)
{
    Shows shows = NoShow;
    for (ChangeReader changes : WhatEachFieldShows)
        shows |= changes(old, now);
    return shows;
}

SheetHistory::SheetHistory(QObject *parent)
    : QObject(parent), shown(std::make_shared<Worksheet>(sheet)), steps(new QUndoStack(this))
{
    steps->setUndoLimit(UndoLimit);
}

void SheetHistory::ShowOn(const Screen &where)
{
    screen = where;
    connect(screen.matrix, &GridModel::CellEdited, this, &SheetHistory::CellTyped);
    if (screen.matrixView)
        connect(screen.matrixView, &GridView::EditFinished, this, &SheetHistory::RecordCellEdit);
}

void SheetHistory::Restart()
{
    shown = std::make_shared<Worksheet>(sheet);
    steps->clear();
}

void SheetHistory::FinishCommand(Shows shownAnyway)
{
    if (ShowChangesSince(*shown) != NoShow)
        PushStep();
    ShowBoxes(shownAnyway);
}

void SheetHistory::FinishOpen(Shows shownAnyway, const QString &path)
{
    const QString before = std::exchange(tie, path);
    // Opening a file that holds the matrix as it stands still changes the tie: a step to take back.
    if (ShowChangesSince(*shown) != NoShow || before != path)
        PushStep(&before);
    ShowBoxes(shownAnyway);
}

void SheetHistory::CellTyped()
{
    if (sheet.Marks == decltype(sheet.Marks){})
        return;
    ForgetMarks(sheet);
    screen.matrix->ShowNewCells();
}

void SheetHistory::RecordCellEdit()
{
    TakeTypedBoxTexts();
    if (ChangesBetween(*shown, sheet) == NoShow)
        return;
    if (sheet.StringGrid1 == shown->StringGrid1) { // typed and put back: the marks return
        ShowSheet(shown);
        return;
    }
    PushStep();
}

void SheetHistory::Undo()
{
    RecordCellEdit();
    steps->undo();
}

void SheetHistory::Redo()
{
    RecordCellEdit();
    steps->redo();
}

void SheetHistory::TakeTypedBoxTexts()
{
    // What was typed into the MAX or MIN box belongs to no step of its own: it becomes part of the
    // worksheet as it stands now, shared with the step that led here, so that undo and redo back
    // to here bring it back. The count boxes hold the counts last applied, which undo restores.
    for (const BoxRow &row : WhatEachBoxShows) {
        if (!row.takesTyping)
            continue;
        std::string typed = (screen.boxes.*row.box)->text().toStdString();
        if (typed != sheet.*row.text) {
            (*shown).*row.text = typed;
            sheet.*row.text = std::move(typed);
        }
    }
}

void SheetHistory::PushStep(const QString *tieBefore)
{
    auto after = std::make_shared<Worksheet>(sheet);
    const auto show = [this](const auto &target) { ShowSheet(target); };
    if (tieBefore)
        steps->push(new SheetStep(shown, after, show, SheetStep::Ties{*tieBefore, tie},
                                  [this](const QString &path) { ShowTie(path); }));
    else
        steps->push(new SheetStep(shown, after, show));
    shown = std::move(after);
}

void SheetHistory::ShowTie(const QString &path)
{
    if (path == tie)
        return;
    tie = path;
    emit TieShown();
}

void SheetHistory::ShowSheet(const std::shared_ptr<Worksheet> &target)
{
    const Worksheet old = sheet;
    sheet = *target;
    shown = target;
    ShowChangesSince(old);
}

Shows SheetHistory::ShowChangesSince(const Worksheet &old)
{
    const Shows shows = ChangesBetween(old, sheet);
    if (shows & MatrixSize)
        screen.matrix->ShowNewSize();
    if (shows & MeansSize)
        screen.means->ShowNewSize();
    if (shows & MatrixCells)
        screen.matrix->ShowNewCells();
    if (shows & MeansCells)
        screen.means->ShowNewCells();
    // A box shows the worksheet's text only where it changed: what was typed into a box and not
    // yet applied stays.
    ShowBoxes(shows);
    if (shows & ExtremeNotes) {
        screen.maxNote->Refresh();
        screen.minNote->Refresh();
    }
    if (shows != NoShow)
        emit ChangesShown(shows, old);
    return shows;
}

void SheetHistory::ShowBoxes(Shows boxes)
{
    for (const BoxRow &row : WhatEachBoxShows)
        if (boxes & row.show)
            ShowText(screen.boxes.*row.box, sheet.*row.text);
}

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The worksheet as the window shows it, and its undo history. A command runs through Perform:
// what it changed is shown (the grids' sizes and cells, the boxes' texts, the explanations),
// and the change becomes one undo step. Nothing else writes a box. A cell typed into becomes a
// step of its own when the next command, undo or redo comes (or the editor closes). What each
// worksheet field and each box shows is stated once, in sheethistory.cpp, in tables that fail to
// build when a field or a box is missing from them.

#include "worksheet.h"

#include <QObject>
#include <QString>

#include <memory>
#include <type_traits>

class BoxExplanation;
class GridModel;
class GridView;
class QLineEdit;
class QUndoStack;

// What a change of the worksheet shows on the screen.
enum Show : unsigned {
    NoShow = 0,
    KeptOnly = 1 << 0, // part of the undo step, shown by nothing of its own
    MatrixSize = 1 << 1,
    MatrixCells = 1 << 2,
    MeansSize = 1 << 3,
    MeansCells = 1 << 4,
    RowCountBox = 1 << 5,
    ColumnCountBox = 1 << 6,
    MaxBox = 1 << 7,
    MinBox = 1 << 8,
    ExtremeNotes = 1 << 9, // the MAX and MIN boxes' explanations
};
using Shows = unsigned;

// The boxes a command that sets the counts shows anyway (see SheetHistory::Perform).
inline constexpr Shows CountBoxes = RowCountBox | ColumnCountBox;

// What changed between two worksheets, as the screen shows it.
Shows ChangesBetween(const Worksheet &old, const Worksheet &now);

class SheetHistory : public QObject {
    Q_OBJECT

public:
    // Where the worksheet is shown.
    struct Screen {
        GridModel *matrix = nullptr;
        GridModel *means = nullptr;
        // Each box has its row in WhatEachBoxShows.
        struct Boxes {
            QLineEdit *rowCount = nullptr;
            QLineEdit *columnCount = nullptr;
            QLineEdit *max = nullptr;
            QLineEdit *min = nullptr;
        } boxes;
        BoxExplanation *maxNote = nullptr;
        BoxExplanation *minNote = nullptr;
        GridView *matrixView = nullptr; // where cells are typed into, when there is one
    };

    // Steps kept for undo.
    static constexpr int UndoLimit = 100;

    explicit SheetHistory(QObject *parent);

    // The worksheet commands work on; the models show its grids.
    Worksheet &Sheet() { return sheet; }
    QUndoStack *Steps() const { return steps; }
    // Shows the worksheet there from now on, and takes what is typed into the matrix from there.
    void ShowOn(const Screen &screen);
    // The worksheet as it stands is the start: nothing to take back.
    void Restart();

    // Runs command(Sheet()) as one step and shows what it changed. Once it is done, the boxes in
    // shownAnyway show the worksheet's texts even where these did not change: what was typed into
    // them gives way (the count boxes, after a command that sets the counts).
    template <typename Command>
    CommandAnswer Perform(Command command, Shows shownAnyway = NoShow)
    {
        RecordCellEdit(); // a cell typed into and not yet closed is a step of its own
        CommandAnswer answer;
        if constexpr (std::is_void_v<decltype(command(sheet))>)
            command(sheet);
        else
            answer = command(sheet);
        FinishCommand(answer.outcome == Outcome::Done ? shownAnyway : NoShow);
        return answer;
    }
    // Runs command(Sheet()), an open of the file at path, as one step that also ties the matrix to
    // that file: undoing it ties the matrix back to the file it was tied to before (or to none),
    // redoing it to this one again.
    template <typename Command>
    void PerformOpen(Command command, Shows shownAnyway, const QString &path)
    {
        RecordCellEdit();
        command(sheet);
        FinishOpen(shownAnyway, path);
    }
    // The file the matrix is tied to, as undo and redo of an open leave it; empty for none.
    const QString &Tie() const { return tie; }
    // Ties the matrix to the file from now on, with no step of its own (a save, the start).
    void SetTie(const QString &path) { tie = path; }

    // A data cell was typed into: its marks go at once.
    void CellTyped();
    // Typing since the last step becomes a step; typing put back shows the old marks again.
    void RecordCellEdit();
    void Undo();
    void Redo();

signals:
    // After the screen shows a change: what it showed, and the worksheet it showed before.
    void ChangesShown(Shows shows, const Worksheet &old);
    // Undo or redo of an open changed the tie; comes before the worksheet's changes show.
    void TieShown();

private:
    void FinishCommand(Shows shownAnyway);
    void FinishOpen(Shows shownAnyway, const QString &path);
    void TakeTypedBoxTexts();
    void PushStep(const QString *tieBefore = nullptr);
    void ShowTie(const QString &path);
    void ShowSheet(const std::shared_ptr<Worksheet> &target);
    Shows ShowChangesSince(const Worksheet &old);
    void ShowBoxes(Shows boxes);

    Worksheet sheet;
    // The worksheet as the last step left it; neighbouring steps share it.
    std::shared_ptr<Worksheet> shown;
    QUndoStack *steps;
    Screen screen;
    QString tie;
};

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The worksheet as the window shows it, and its undo history. A command runs through Perform:
// what it changed is shown (the grids' sizes and cells, the boxes' texts, the explanations),
// and the change becomes one undo step. A cell typed into becomes a step of its own when the next
// command, undo or redo comes (or the editor closes). What each worksheet field shows is stated
// once, in sheethistory.cpp, in a table that fails to build when a field is missing from it.

#include "worksheet.h"

#include <QObject>

#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

class BoxExplanation;
class GridModel;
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

// What changed between two worksheets, as the screen shows it.
Shows ChangesBetween(const Worksheet &old, const Worksheet &now);

class SheetHistory : public QObject {
    Q_OBJECT

public:
    // Where the worksheet is shown.
    struct Screen {
        GridModel *matrix = nullptr;
        GridModel *means = nullptr;
        QLineEdit *rowCount = nullptr;
        QLineEdit *columnCount = nullptr;
        QLineEdit *max = nullptr;
        QLineEdit *min = nullptr;
        BoxExplanation *maxNote = nullptr;
        BoxExplanation *minNote = nullptr;
    };

    // Steps kept for undo.
    static constexpr int UndoLimit = 100;

    explicit SheetHistory(QObject *parent);

    // The worksheet commands work on; the models show its grids.
    Worksheet &Sheet() { return sheet; }
    QUndoStack *Steps() const { return steps; }
    void ShowOn(const Screen &screen);
    // The worksheet as it stands is the start: nothing to take back.
    void Restart();

    // Runs command(Sheet()) as one step and shows what it changed.
    template <typename Command>
    CommandAnswer Perform(Command command)
    {
        RecordCellEdit(); // a cell typed into and not yet closed is a step of its own
        CommandAnswer answer;
        if constexpr (std::is_void_v<decltype(command(sheet))>)
            command(sheet);
        else
            answer = command(sheet);
        FinishCommand();
        return answer;
    }
    // A data cell was typed into: its marks go at once.
    void CellTyped();
    // Typing since the last step becomes a step; typing put back shows the old marks again.
    void RecordCellEdit();
    void Undo();
    void Redo();

signals:
    // After the screen shows a change: what it showed, and the worksheet it showed before.
    void ChangesShown(Shows shows, const Worksheet &old);

private:
    void FinishCommand();
    void TakeResultBoxTexts();
    void PushStep();
    void ShowSheet(const std::shared_ptr<Worksheet> &target);
    Shows ShowChangesSince(const Worksheet &old);
    std::array<std::pair<QLineEdit *, std::string Worksheet::*>, 4> Boxes() const;

    Worksheet sheet;
    // The worksheet as the last step left it; neighbouring steps share it.
    std::shared_ptr<Worksheet> shown;
    QUndoStack *steps;
    Screen screen;
};

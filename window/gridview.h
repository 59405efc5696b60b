// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

#include "worksheet.h"

#include <QTableView>

class GridModel;
class QMenu;

// A classic string grid over a GridModel: a fixed header row and column in the button-face
// colour, the corner text, cells 64 x 24 inside 1-pixel grid lines, range selection, and editing
// that starts on typing, F2, Enter or a double click. Tab leaves the grid instead of moving
// between cells; the editor hands its text to the cell on every change. The context menu (right
// click, the menu key or Shift+F10) lists the view's actions. A screen reader hears the current
// cell whenever the focus comes into the grid, the cell an editor edits, and, in a menu opened from
// the keyboard, its first item.
class GridView : public QTableView {
    Q_OBJECT

public:
    GridView(GridModel *model, bool editable, QWidget *parent);

    // The selected data cells, or the current cell when nothing is selected; from 1.
    CellRange SelectedRange() const;
    // Selects the range and makes its top-left cell current.
    void SelectRange(const CellRange &range);
    // Makes the cell the current and only selected one, in view; no editor opens.
    void PointAt(CellPlace cell);
    // An open editor hands its text to the cell and closes.
    void FinishEditing();

signals:
    void EditFinished();
    // Before the context menu shows, so that its actions can tell whether they would do anything.
    void ContextMenuOpening();
    void ContextMenuClosed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void NameCurrentCell();
    void PaintCorner(QWidget *corner) const;

    GridModel *gridModel;
    QWidget *cornerButton;
    QMenu *contextMenu = nullptr;
};

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// What a screen reader hears that Qt does not tell it. A command changes cells and results away
// from the focus, and Qt 6.4 and 5.15 send no event that a screen reader presents for that (Qt
// 6.8 has an announcement): SpokenChanges words what a command changed, the text of the cell
// under the focus and the MAX and MIN boxes, and says it politely without moving the focus.
// Nothing here runs while no screen reader is active.

#include "cells.h"
#include "sheethistory.h"

#include <QObject>
#include <QString>

#include <optional>

class GridView;
class QWidget;

// The words for what changed from old to now: the new text of the cell at current in the grid,
// when it changed, then MAX and MIN, when either changed; empty when neither did.
QString ChangeWords(const Worksheet &old, const Worksheet &now, StringGrid Worksheet::*grid,
                    std::optional<CellPlace> current);

// Says what each change the history shows changed. The cell under the focus is the current cell of
// the grid that has the focus, else of the matrix. Belongs to the history, so that it goes with it, before the views.
class SpokenChanges : public QObject {
public:
    SpokenChanges(SheetHistory *history, GridView *matrix, GridView *means, QWidget *window);

    // The words last said, also the notification's name.
    QString Words() const { return words; }

private:
    void SayChanges(const Worksheet &old);
    // Says the words without moving the focus: as an announcement where Qt has one, otherwise as a
    // notification that shows (to a screen reader only), which Orca presents wherever the focus is.
    void Announce(const QString &words);

    SheetHistory *history;
    GridView *matrix;
    GridView *means;
    QWidget *window;
    QString words;
};

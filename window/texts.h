// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// Every text the window shows, in one place and through the translation layer (the source
// language is Russian, which is also what is shown). The explanations are built from the
// worksheet's facts only when a tooltip or an accessible description asks for them.

#include "tabletext.h"
#include "worksheet.h"

#include <QString>

#include <cstdint>

namespace Texts {

QString WindowTitle();
QString Title();
QString MatrixLabel();
QString RowCountLabel();
QString ColumnCountLabel();
QString MeansLabel();
QString MaxLabel();
QString MinLabel();
QString RandomButton();
QString NewButton();
QString ProcessButton();
QString ExitButton();
QString MatrixCorner();

QString UndoCommand();
QString RedoCommand();
QString CopyCommand();
QString PasteCommand();
QString ClearCommand();
QString OpenCommand();
QString SaveCommand();
QString SaveAsCommand();

// The file dialogs: their titles and the two filters they offer.
QString OpenDialogTitle();
QString SaveDialogTitle();
QString TableFilesFilter();
QString AllFilesFilter();

QString IncorrectData();
// Why a paste was refused: a text over the size limit, or a block that does not fit from the
// answer's cell.
QString PasteRefusal(const CommandAnswer &answer);
// A paste waited for the program holding the clipboard, and no text came.
QString ClipboardDidNotAnswer();
// Why a file was not opened, naming it: its size against the limits, or what it holds; reason is
// the system's word when it could not be read (a folder gives none: it is called one).
QString FileRefusal(const QString &fileName, const TableTextReading &reading, qint64 fileSize, const QString &reason);
// Why a save failed, naming the file, in the system's words.
QString SaveFailure(const QString &fileName, const QString &reason);

// "столбец 3, строка 2".
QString CellPlaceText(CellPlace place);
// What a screen reader hears of a cell a command changed: "столбец 3, строка 2: 17", an empty cell
// as "пусто".
QString CellChangeWords(CellPlace place, const QString &text);
// What it hears of the results: "MAX: 49, MIN: -50", an empty box as "пусто".
QString ResultWords(const QString &max, const QString &min);
// "MAX", "MIN", "MAX, MIN" or empty.
QString MarkWords(std::uint8_t marks);
// "(-25 + 26 + 22 + (-37)) / 4 = -3,5": the terms the mean was computed from, negatives after the
// first bracketed, and the mean as its cell shows it; empty for a column without a mean.
QString MeanFormula(const Worksheet &sheet, int col);
// The cells that held MAX (or MIN): one line a column, "столбец 3, строки 2, 5" for several in it.
QString ExtremePlaces(const Worksheet &sheet, CellMark mark);

} // namespace Texts

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The texts the window shows and the words of the core's facts, which the command line and the
// page use too, through the translation layer (the source language is Russian, which is also what
// is shown). The command line's own words (help, usage errors) are in commandlinetexts.*, the
// page's in pagetexts.*: each layer's words are functions of a namespace of its own, translated in
// its name's context by the file's Tr. The explanations are built from the worksheet's facts only when a
// tooltip or an accessible description asks for them.

#include "filebytes.h"
#include "tabletext.h"
#include "worksheet.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace Texts {

QString WindowTitle();
// The locale a date is written in: the texts' language, whatever the system's.
QString DateLocale();
// The title once the matrix is tied to a file: its name, the mark Qt shows while the matrix differs
// from it ("[*]"), and the program's title.
QString DocumentTitle(const QString &fileName);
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
QString PrintCommand();
// Why Ctrl+P printed nothing: the print module is missing, or the printer failed.
QString PrintingUnavailable();
QString PrinterFailure(const QString &printerName);

// The file dialogs: their titles and the filters they offer; saving offers each form of a table.
QString OpenDialogTitle();
QString SaveDialogTitle();
// patterns: "*.csv *.tsv", from the list of forms.
QString TableFilesFilter(const QString &patterns);
QString AllFilesFilter();
QString FormFilter(TableForm form, const QString &patterns);

QString IncorrectData();
// Why a paste was refused: a text over the size limit, or a block that does not fit from the
// answer's cell.
QString PasteRefusal(const CommandAnswer &answer);
// A paste waited for the program holding the clipboard, and no text came.
QString ClipboardDidNotAnswer();
// Why a file was not opened, naming it once: why it could not be read (problem), its size against
// the limit (size, when the system could tell it), or what it holds (reading, once it was read).
QString FileRefusal(const QString &fileName, FileProblem problem, std::optional<std::uint64_t> size,
                    const TableTextReading &reading = {});
// Why a file could not be written: "на диске нет места"; empty for no problem.
QString WriteProblemWords(FileProblem problem);
// Why a save failed, naming the file once.
QString SaveFailure(const QString &fileName, FileProblem problem);
// The question before changes not in the file are lost, and its three answers.
QString UnsavedChangesQuestion(const QString &fileName);
QString UnsavedChangesDetail();
QString SaveAnswer();
QString DiscardAnswer();
QString CancelAnswer();
// The question before a save replaces what another program wrote into the file, and its answer.
QString ChangedOnDiskQuestion(const QString &fileName);
// Ctrl+S when the file is no longer there, or its folder is not.
QString FileGoneQuestion(const QString &fileName);
QString FolderGoneQuestion(const QString &fileName);
QString ReplaceAnswer();

// The offer at start of a copy that a window which died left: the question (when it last wrote
// it, the matrix's size), the detail (the file it was tied to, or none; what each answer does),
// and the answers.
QString RecoveryQuestion(const QString &when, int rows, int cols);
QString RecoveryDetail(const QString &fileName);
QString RestoreAnswer();
QString RemoveAnswer();
// A copy that is no readable copy, named once, with why: its file's problem or what it holds.
QString RecoveryCopyRefusal(const QString &copyName, FileProblem problem, bool tooLarge, bool newerVersion);
// The window's own copy could not be written into the folder.
QString RecoveryCopyFailure(const QString &folder, FileProblem problem);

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

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The worksheet: an integer matrix of up to 10 x 10, its column means, its size, the two grids
// that show it and the texts of the four edit boxes, with the commands that work on them.
// A window handler copies the count boxes' texts in, runs one command and shows what changed;
// a command that meets a text that is no integer stops there and answers IncorrectData with the
// place it stopped at, keeping what it did before. Nothing here shows anything or words anything:
// the answers are facts (places, sizes, marked cells, the terms of each mean) that the window
// puts into words when asked. A worksheet is a plain value: copying it keeps everything a command
// can change.

#include "blocktext.h"
#include "cells.h"
#include "stringgrid.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

inline constexpr int MaxMatrixSide = 10;

enum class Outcome { Done, IncorrectData, BlockDoesNotFit, TextTooLong };

// The entry whose text stopped a command: a count, or a data cell.
struct BadEntry {
    enum class Place { None, RowCount, ColumnCount, Cell };
    Place place = Place::None;
    CellPlace cell; // for Cell
    bool operator==(const BadEntry &) const = default;
};

struct CommandAnswer {
    Outcome outcome = Outcome::Done;
    BadEntry stoppedAt; // IncorrectData: the first entry that is no integer
    CellRange block;    // PasteBlock: where the block went, or the size of a refused one
};

// Marks of a data cell after a successful processing run: it holds MAX, MIN or both.
enum CellMark : std::uint8_t { NoMark = 0, MaxMark = 1, MinMark = 2 };

struct Worksheet {
    // Indexed [column][row] from 1, like the grid cells that show them; index 0 is unused.
    std::array<std::array<std::int32_t, MaxMatrixSide + 1>, MaxMatrixSide + 1> Matrix{};
    std::array<double, MaxMatrixSide + 1> ColumnMeans{};
    // 0 until the first size setting, 1..10 afterwards.
    std::uint8_t MatrixRows = 0;
    std::uint8_t MatrixCols = 0;

    StringGrid StringGrid1{5, 5}; // the matrix: editable data cells under numbered headers
    StringGrid StringGrid2{5, 2}; // the column means in row 1

    // The texts of the four boxes.
    std::string RowCountText = "4";
    std::string ColumnCountText = "4";
    std::string MaxText;
    std::string MinText;

    // What explains the results, kept and cleared with them: the values each mean was computed
    // from ([column][row], the first MeanTermCounts[column] rows; 0 where the column has no mean),
    // and the cells that held MAX and MIN ([column][row]: CellMark bits).
    std::array<std::array<std::int32_t, MaxMatrixSide + 1>, MaxMatrixSide + 1> MeanTerms{};
    std::array<std::uint8_t, MaxMatrixSide + 1> MeanTermCounts{};
    std::array<std::array<std::uint8_t, MaxMatrixSide + 1>, MaxMatrixSide + 1> ExtremePlaces{};
    // [column][row]: CellMark bits, set while the data cells are those the results came from.
    std::array<std::array<std::uint8_t, MaxMatrixSide + 1>, MaxMatrixSide + 1> Marks{};

    bool operator==(const Worksheet &) const = default;
};

// A uniform draw over 0..range-1.
using RandomDraw = std::function<int(int range)>;

// A generator seeded once from the clock, so that each run draws other values.
RandomDraw ClockSeededRandom();

// Reads both count boxes; when both are integers, sizes the matrix by them (see SetMatrixSize).
// When either is no integer, changes nothing at all and names the first bad count (the row count
// when both are).
CommandAnswer ApplySizeEntries(Worksheet &sheet);

// The one resize of the matrix: stores the counts (outside 1..10 a count becomes 10), sizes both
// grids for them and numbers their headers. A count box keeps its text where that reads as its
// count (a count typed as "04" stays so) and shows the count otherwise. Touches no data cell,
// mean or result box.
void SetMatrixSize(Worksheet &sheet, int rows, int cols);

// Reads the data cells back into Matrix (an empty cell becomes "0"), puts every column's mean into
// ColumnMeans and row 1 of StringGrid2, the largest and smallest element into the MAX and MIN
// texts, and marks the cells holding them; keeps the terms of each mean and the places of MAX and MIN. A cell that is
// no integer ends it: the cells read so far stay read, results stay as they were, and the answer names that cell.
CommandAnswer ProcessMatrix(Worksheet &sheet, std::string_view decimalSeparator);

// Fill every data cell with a draw from -50..49, column by column, top to bottom; clears the
// means of the current columns and the MAX and MIN texts.
void FillRandom(Worksheet &sheet, const RandomDraw &random);

// Empties every data cell and zeroes Matrix within the current size; clears results as FillRandom.
void ClearMatrix(Worksheet &sheet);

// The marks go when a data cell changes under them; the results stay.
void ForgetMarks(Worksheet &sheet);

// Reads a pasted text as a block (see blocktext.h) and writes it from the data cell on, growing
// the counts to fit. A block that cannot fit within 10 x 10 from there, or a text over the size
// limit, changes nothing, as does a text of blank lines (a block of no rows); the answer's block
// is where it went or the size of the refused one.
CommandAnswer PasteBlock(Worksheet &sheet, std::string_view text, CellPlace at);

// Empties the data cells of the range that lie within the current size.
void ClearBlock(Worksheet &sheet, CellRange range);

// The matrix becomes the block (1..MaxMatrixSide rows of 1..MaxMatrixSide cells, as a file gives
// it): the counts take its size, shown plainly in their boxes, its texts fill the data cells, and
// every data cell beyond it is emptied, so that a file opens the same in any window. The results
// stay as a paste over the whole matrix leaves them; the marks go.
void OpenMatrixBlock(Worksheet &sheet, const Block &block);

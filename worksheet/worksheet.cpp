// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "worksheet.h"

#include "blocktext.h"
#include "integertext.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <utility>

namespace {

// Carries out the commands on a worksheet, whose entries are texts in StringGrid1 and whose column
// means are shown in StringGrid2. Every size change here goes through SetMatrixSize, which keeps
// counts, entry texts and headers in step. ProcessMatrix parses the texts into Matrix and derives
// means, extremes and marks from it. Pasting, opening and clearing a block change only texts, so
// Matrix lags behind until the next ProcessMatrix. Commands that change cells drop the marks,
// since these describe the values last processed.
int CountWithinLimits(int count) { return count >= 1 && count <= MaxMatrixSide ? count : MaxMatrixSide; }

// Works on the columns within the current count, so callers must not change the size first.
// MeanTerms keeps its values; only the term counts go to 0.
void ClearResults(Worksheet &sheet)
{
    for (int c = 1; c <= sheet.MatrixCols; ++c) {
        sheet.ColumnMeans[c] = 0;
        sheet.StringGrid2.SetCell(c, 1, {});
        sheet.MeanTermCounts[c] = 0;
    }
    sheet.MaxText.clear();
    sheet.MinText.clear();
    sheet.ExtremePlaces = {};
    ForgetMarks(sheet);
}

} // namespace

RandomDraw ClockSeededRandom()
{
    const auto ticks = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // A seed_seq keeps 32 bits of each value, so the tick count is passed as two halves.
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    // The engine lives in the lambda, so each call continues the sequence. The range must be at
    // least 1; 100 gives 0 to 99.
    return [engine = std::mt19937(seed)](int range) mutable {
        return std::uniform_int_distribution<int>(0, range - 1)(engine);
    };
}

CommandAnswer ApplySizeEntries(Worksheet &sheet)
{
    // Both entries are read before anything is stored, so a bad one leaves the size as it was.
    const std::optional<std::int32_t> rows = ParseInteger(sheet.RowCountText);
    const std::optional<std::int32_t> cols = ParseInteger(sheet.ColumnCountText);
    // When both entries are bad, the row count is the one reported.
    if (!rows)
        return {Outcome::IncorrectData, {BadEntry::Place::RowCount, {}}, {}};
    if (!cols)
        return {Outcome::IncorrectData, {BadEntry::Place::ColumnCount, {}}, {}};
    SetMatrixSize(sheet, *rows, *cols);
    ForgetMarks(sheet);
    return {};
}

void SetMatrixSize(Worksheet &sheet, int rows, int cols)
{
    // A count out of range becomes the largest size, not the nearest limit: 0 gives MaxMatrixSide,
    // not 1.
    rows = CountWithinLimits(rows);
    cols = CountWithinLimits(cols);
    sheet.MatrixRows = static_cast<std::uint8_t>(rows);
    sheet.MatrixCols = static_cast<std::uint8_t>(cols);
    // An entry that already reads as the count keeps its typed form: "$5" stays for 5, while "0"
    // is replaced by the size really used.
    for (auto [text, count] : {std::pair{&sheet.RowCountText, rows}, std::pair{&sheet.ColumnCountText, cols}})
        if (ParseInteger(*text) != count)
            *text = IntegerText(count);
    sheet.StringGrid1.SetRowCount(rows + 1);
    sheet.StringGrid1.SetColCount(cols + 1);
    sheet.StringGrid2.SetColCount(cols + 1);
    for (int r = 1; r <= rows; ++r)
        sheet.StringGrid1.SetCell(0, r, IntegerText(r));
    for (int c = 1; c <= cols; ++c) {
        sheet.StringGrid1.SetCell(c, 0, IntegerText(c));
        sheet.StringGrid2.SetCell(c, 0, IntegerText(c));
    }
}

// Stops at the first bad cell in column order. By then the cells before it are in Matrix and blank
// ones have become "0", while means and extremes keep their earlier values.
CommandAnswer ProcessMatrix(Worksheet &sheet, std::string_view decimalSeparator)
{
    const int rows = sheet.MatrixRows;
    const int cols = sheet.MatrixCols;
    if (rows == 0 || cols == 0)
        return {}; // no size set yet: nothing to read, and no mean to divide

    for (int c = 1; c <= cols; ++c) {
        for (int r = 1; r <= rows; ++r) {
            // This reference is valid only until the grid is written, so it must not be used after
            // the SetCell below.
            const std::string &text = sheet.StringGrid1.Cell(c, r);
            if (text.empty()) {
                sheet.Matrix[c][r] = 0;
                sheet.StringGrid1.SetCell(c, r, "0");
                continue;
            }
            const std::optional<std::int32_t> value = ParseInteger(text);
            if (!value) {
                ForgetMarks(sheet);
                return {Outcome::IncorrectData, {BadEntry::Place::Cell, {c, r}}, {}};
            }
            sheet.Matrix[c][r] = *value;
        }
    }

    // Starting from a cell rather than 0 keeps the extremes right when all values share a sign: -5
    // and -2 have the maximum -2.
    std::int32_t maximum = sheet.Matrix[1][1];
    std::int32_t minimum = sheet.Matrix[1][1];
    for (int c = 1; c <= cols; ++c) {
        double sum = 0; // exact: at most ten 32-bit integers
        for (int r = 1; r <= rows; ++r) {
            const std::int32_t value = sheet.Matrix[c][r];
            sum += value;
            if (value > maximum)
                maximum = value;
            if (value < minimum)
                minimum = value;
        }
        sheet.ColumnMeans[c] = sum / rows;
        sheet.StringGrid2.SetCell(c, 1, MeanText(sheet.ColumnMeans[c], decimalSeparator));
        sheet.MeanTerms[c] = sheet.Matrix[c];
        sheet.MeanTermCounts[c] = static_cast<std::uint8_t>(rows);
    }
    sheet.MaxText = IntegerText(maximum);
    sheet.MinText = IntegerText(minimum);
    // Clears marks outside the current size too, which the loop below does not reach.
    ForgetMarks(sheet);
    // Needs a second pass because the extremes are known only now. Ties are all marked, and if all
    // values are equal each cell gets both marks.
    for (int c = 1; c <= cols; ++c) {
        for (int r = 1; r <= rows; ++r) {
            const std::int32_t value = sheet.Matrix[c][r];
            sheet.Marks[c][r] = static_cast<std::uint8_t>((value == maximum ? MaxMark : NoMark) |
                                                          (value == minimum ? MinMark : NoMark));
        }
    }
    // ForgetMarks leaves these places alone, so they outlast an edit that drops the marks.
    sheet.ExtremePlaces = sheet.Marks;
    return {};
}

void FillRandom(Worksheet &sheet, const RandomDraw &random)
{
    ClearResults(sheet);
    for (int c = 1; c <= sheet.MatrixCols; ++c) {
        for (int r = 1; r <= sheet.MatrixRows; ++r) {
            // Draws of 0 to 99 become values from -50 to 49.
            const std::int32_t value = random(100) - 50;
            sheet.Matrix[c][r] = value;
            sheet.StringGrid1.SetCell(c, r, IntegerText(value));
        }
    }
}

void ClearMatrix(Worksheet &sheet)
{
    ClearResults(sheet);
    for (int c = 1; c <= sheet.MatrixCols; ++c) {
        for (int r = 1; r <= sheet.MatrixRows; ++r) {
            sheet.Matrix[c][r] = 0;
            sheet.StringGrid1.SetCell(c, r, {});
        }
    }
}

void ForgetMarks(Worksheet &sheet) { sheet.Marks = {}; }

// All refusals return before the sheet is touched, so a paste happens whole or not at all.
CommandAnswer PasteBlock(Worksheet &sheet, std::string_view text, CellPlace at)
{
    const auto [col, row] = at;
    const BlockReading reading = ReadBlock(text);
    const CellRange block{col, row, reading.cols, reading.rows};
    if (reading.refusal == BlockReading::Refusal::TextTooLong)
        return {Outcome::TextTooLong, {}, block};
    // The last column is inclusive: three columns pasted at column 2 end at 4.
    const int lastCol = col + reading.cols - 1;
    const int lastRow = row + reading.rows - 1;
    if (reading.refusal != BlockReading::Refusal::None || col < 1 || row < 1 || lastCol > MaxMatrixSide ||
        lastRow > MaxMatrixSide)
        return {Outcome::BlockDoesNotFit, {}, block};
    if (reading.rows == 0) // only blank lines: nothing to paste
        return {Outcome::Done, {}, block};

    // The size only grows here. Cells uncovered outside the block show whatever texts they held
    // while hidden.
    if (lastRow > sheet.MatrixRows || lastCol > sheet.MatrixCols)
        SetMatrixSize(sheet, std::max<int>(lastRow, sheet.MatrixRows), std::max<int>(lastCol, sheet.MatrixCols));
    for (int r = 0; r < reading.rows; ++r)
        for (int c = 0; c < reading.cols; ++c)
            sheet.StringGrid1.SetCell(col + c, row + r, reading.block[std::size_t(r)][std::size_t(c)]);
    ForgetMarks(sheet);
    return {Outcome::Done, {}, block};
}

void ClearBlock(Worksheet &sheet, CellRange range)
{
    // The range is clipped to the data cells, so headers survive: column 0 with 3 columns clears
    // columns 1 and 2.
    const int lastCol = std::min<int>(range.col + range.cols - 1, sheet.MatrixCols);
    const int lastRow = std::min<int>(range.row + range.rows - 1, sheet.MatrixRows);
    bool changed = false;
    for (int c = std::max(range.col, 1); c <= lastCol; ++c) {
        for (int r = std::max(range.row, 1); r <= lastRow; ++r) {
            // Must look before the cell is emptied. Clearing cells that were already empty keeps
            // the marks.
            changed = changed || !sheet.StringGrid1.Cell(c, r).empty();
            sheet.StringGrid1.SetCell(c, r, {});
        }
    }
    if (changed)
        ForgetMarks(sheet);
}

void OpenMatrixBlock(Worksheet &sheet, const Block &block)
{
    // Emptied first, so that the boxes show the file's size plainly, whatever form was typed before.
    sheet.RowCountText.clear();
    sheet.ColumnCountText.clear();
    // An empty block asks for size 0, which SetMatrixSize turns into the largest size, with all
    // cells empty.
    SetMatrixSize(sheet, int(block.size()), block.empty() ? 0 : int(block.front().size()));
    // Runs over hidden cells as well, so that raising a count later does not bring back texts from
    // before the opening.
    for (int r = 1; r <= MaxMatrixSide; ++r) {
        for (int c = 1; c <= MaxMatrixSide; ++c) {
            // The row check must come before the row is indexed; a row shorter than the first is
            // filled up with empty cells.
            const bool inside = r <= sheet.MatrixRows && c <= sheet.MatrixCols && std::size_t(r) <= block.size() &&
                                std::size_t(c) <= block[std::size_t(r - 1)].size();
            sheet.StringGrid1.SetCell(c, r, inside ? block[std::size_t(r - 1)][std::size_t(c - 1)] : std::string());
        }
    }
    ForgetMarks(sheet);
}

#include "worksheet.h"

#include "integertext.h"

#include <chrono>
#include <optional>
#include <random>

namespace {

int CountWithinLimits(int count) { return count >= 1 && count <= MaxMatrixSide ? count : MaxMatrixSide; }

void ClearResults(Worksheet &sheet)
{
    for (int c = 1; c <= sheet.MatrixCols; ++c) {
        sheet.ColumnMeans[c] = 0;
        sheet.StringGrid2.SetCell(c, 1, {});
    }
    sheet.Edit3Text.clear();
    sheet.Edit4Text.clear();
}

} // namespace

RandomDraw ClockSeededRandom()
{
    const auto ticks = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    return [engine = std::mt19937(seed)](int range) mutable {
        return std::uniform_int_distribution<int>(0, range - 1)(engine);
    };
}

Outcome ApplySizeEntries(Worksheet &sheet)
{
    // Both entries are read before anything is stored, so a bad one leaves the size as it was.
    const std::optional<std::int32_t> rows = ParseInteger(sheet.Edit1Text);
    const std::optional<std::int32_t> cols = ParseInteger(sheet.Edit2Text);
    if (!rows || !cols)
        return Outcome::IncorrectData;
    sheet.MatrixRows = static_cast<std::uint8_t>(CountWithinLimits(*rows));
    sheet.MatrixCols = static_cast<std::uint8_t>(CountWithinLimits(*cols));
    SetMatrixSize(sheet, *rows, *cols);
    return Outcome::Done;
}

void SetMatrixSize(Worksheet &sheet, int rows, int cols)
{
    if (rows != CountWithinLimits(rows)) {
        rows = MaxMatrixSide;
        sheet.Edit1Text = "10";
    }
    if (cols != CountWithinLimits(cols)) {
        cols = MaxMatrixSide;
        sheet.Edit2Text = "10";
    }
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

Outcome ProcessMatrix(Worksheet &sheet, std::string_view decimalSeparator)
{
    const int rows = sheet.MatrixRows;
    const int cols = sheet.MatrixCols;
    if (rows == 0 || cols == 0)
        return Outcome::Done; // no size set yet: nothing to read, and no mean to divide

    for (int c = 1; c <= cols; ++c) {
        for (int r = 1; r <= rows; ++r) {
            const std::string &text = sheet.StringGrid1.Cell(c, r);
            if (text.empty()) {
                sheet.Matrix[c][r] = 0;
                sheet.StringGrid1.SetCell(c, r, "0");
                continue;
            }
            const std::optional<std::int32_t> value = ParseInteger(text);
            if (!value)
                return Outcome::IncorrectData;
            sheet.Matrix[c][r] = *value;
        }
    }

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
    }
    sheet.Edit3Text = IntegerText(maximum);
    sheet.Edit4Text = IntegerText(minimum);
    return Outcome::Done;
}

void FillRandom(Worksheet &sheet, const RandomDraw &random)
{
    ClearResults(sheet);
    for (int c = 1; c <= sheet.MatrixCols; ++c) {
        for (int r = 1; r <= sheet.MatrixRows; ++r) {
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

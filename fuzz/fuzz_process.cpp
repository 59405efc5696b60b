// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// Processing over arbitrary cell texts: it must never crash, and what it leaves must hold together.
// Input: one byte of size (rows, columns), then cell texts separated by '\n', column by column.

#include "integertext.h"
#include "require.h"
#include "worksheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    Worksheet sheet;
    sheet.RowCountText = std::to_string(data[0] % 16);
    sheet.ColumnCountText = std::to_string(data[0] / 16);
    Require(ApplySizeEntries(sheet).outcome == Outcome::Done, "a count that is a number is always taken");
    const int rows = sheet.MatrixRows;
    const int cols = sheet.MatrixCols;
    Require(rows >= 1 && rows <= 10 && cols >= 1 && cols <= 10, "counts within 1..10");

    // The texts fill a 10 x 10 block column by column, so with a smaller size some land outside
    // it, where processing must leave them alone; cells beyond the input stay empty.
    std::string_view rest(reinterpret_cast<const char *>(data) + 1, size - 1);
    for (int index = 0; index < 100 && !rest.empty(); ++index) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        sheet.StringGrid1.SetCell(index / 10 + 1, index % 10 + 1, std::string(rest.substr(0, end)));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    sheet.StringGrid2.SetCell(1, 1, "previous");
    sheet.MaxText = "previous";
    const Worksheet before = sheet;

    const std::string separator = (data[0] & 1) ? "," : ".";
    const CommandAnswer answer = ProcessMatrix(sheet, separator);
    const Outcome outcome = answer.outcome;

    // The first cell that is neither empty nor an integer, in reading order.
    int badCol = 0, badRow = 0;
    for (int c = 1; c <= cols && badCol == 0; ++c)
        for (int r = 1; r <= rows && badCol == 0; ++r)
            if (const std::string &text = before.StringGrid1.Cell(c, r); !text.empty() && !ParseInteger(text))
                badCol = c, badRow = r;
    Require((outcome == Outcome::IncorrectData) == (badCol != 0), "fails exactly when a cell is no integer");

    for (int c = 0; c <= 10; ++c) {
        for (int r = 0; r <= 10; ++r) {
            const std::string &was = before.StringGrid1.Cell(c, r);
            const std::string &now = sheet.StringGrid1.Cell(c, r);
            const bool inside = c >= 1 && c <= cols && r >= 1 && r <= rows;
            const bool reached = inside && (badCol == 0 || c < badCol || (c == badCol && r < badRow));
            if (reached && was.empty())
                Require(now == "0" && sheet.Matrix[c][r] == 0, "an empty cell read becomes 0");
            else
                Require(now == was, "no other cell text changes");
            if (reached && !was.empty())
                Require(sheet.Matrix[c][r] == *ParseInteger(was), "a cell read lands in the matrix");
            if (!reached && c >= 1 && r >= 1)
                Require(sheet.Matrix[c][r] == before.Matrix[c][r], "a cell not read leaves the matrix");
        }
    }

    if (outcome == Outcome::IncorrectData) {
        Require(sheet.ColumnMeans == before.ColumnMeans, "failure keeps the means");
        Require(sheet.StringGrid2.Cell(1, 1) == "previous" && sheet.MaxText == "previous", "failure keeps results");
        Require(answer.stoppedAt == BadEntry{BadEntry::Place::Cell, {badCol, badRow}},
                "failure names the first bad cell");
        Require(sheet.Marks == decltype(sheet.Marks){}, "failure leaves no cell marked");
        return 0;
    }

    std::int64_t largest = INT64_MIN, smallest = INT64_MAX;
    for (int c = 1; c <= cols; ++c) {
        std::int64_t sum = 0;
        for (int r = 1; r <= rows; ++r) {
            sum += sheet.Matrix[c][r];
            largest = std::max<std::int64_t>(largest, sheet.Matrix[c][r]);
            smallest = std::min<std::int64_t>(smallest, sheet.Matrix[c][r]);
        }
        const double mean = static_cast<double>(sum) / rows;
        Require(sheet.ColumnMeans[c] == mean, "each mean is its column's sum over the row count");
        std::string shown = sheet.StringGrid2.Cell(c, 1);
        Require(shown.find_first_of("eE") == std::string::npos, "a mean shows without exponent");
        std::replace(shown.begin(), shown.end(), separator[0], '.');
        const double read = std::strtod(shown.c_str(), nullptr);
        Require(std::fabs(read - mean) <= 1e-14 * std::max(1.0, std::fabs(mean)), "the mean text shows the mean");
    }
    Require(sheet.MaxText == IntegerText(static_cast<std::int32_t>(largest)), "MAX is the largest element");
    Require(sheet.MinText == IntegerText(static_cast<std::int32_t>(smallest)), "MIN is the smallest element");
    for (int c = 0; c <= 10; ++c) {
        for (int r = 0; r <= 10; ++r) {
            const bool inside = c >= 1 && c <= cols && r >= 1 && r <= rows;
            const int value = inside ? sheet.Matrix[c][r] : 0;
            const int marks = inside ? (value == largest ? MaxMark : 0) | (value == smallest ? MinMark : 0) : 0;
            Require(sheet.Marks[c][r] == marks, "exactly the cells holding MAX and MIN are marked");
        }
    }
    return 0;
}

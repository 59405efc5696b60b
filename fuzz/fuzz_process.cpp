// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// Processing over arbitrary cell texts: it must never crash, and what it leaves must hold together.
// Input: one byte of size (rows, columns), then cell texts separated by '\n', column by column.

#include "checks.h"
#include "integertext.h"
#include "require.h"
#include "worksheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// A worksheet for each size byte, sized through its count boxes once, with results that a failed
// run must keep: every byte's sizing is checked at start, and an input copies its worksheet.
const Worksheet &SizedSheet(std::uint8_t sizeByte)
{
    static const std::array<Worksheet, 256> sheets = [] {
        std::array<Worksheet, 256> all;
        for (int byte = 0; byte < 256; ++byte) {
            Worksheet &sheet = all[std::size_t(byte)];
            sheet.RowCountText = std::to_string(byte % 16);
            sheet.ColumnCountText = std::to_string(byte / 16);
            Require(ApplySizeEntries(sheet).outcome == Outcome::Done, "a count that is a number is always taken");
            Require(sheet.MatrixRows >= 1 && sheet.MatrixRows <= 10 && sheet.MatrixCols >= 1 && sheet.MatrixCols <= 10,
                    "counts within 1..10");
            sheet.StringGrid2.SetCell(1, 1, "previous");
            sheet.MaxText = "previous";
        }
        return all;
    }();
    return sheets[sizeByte];
}

// The texts an input gives the data cells, [column][row] from 1; cells it gives none stay empty.
using GivenTexts = std::array<std::array<std::string_view, MaxMatrixSide + 1>, MaxMatrixSide + 1>;

// The worksheet before processing is the prepared one with the given texts: checked against
// these, processing writes into a worksheet that shares nothing, as the window's does.
FUZZ_CHECKS void CheckProcessed(const Worksheet &prepared, const GivenTexts &given, const Worksheet &sheet,
                                const CommandAnswer &answer, char separator)
{
    const int rows = prepared.MatrixRows;
    const int cols = prepared.MatrixCols;
    // Each shown cell's value, read once, and the first cell that is neither empty nor an
    // integer, in reading order.
    std::array<std::array<std::optional<std::int32_t>, MaxMatrixSide + 1>, MaxMatrixSide + 1> values{};
    int badCol = 0, badRow = 0;
    for (int c = 1; c <= cols && badCol == 0; ++c) {
        for (int r = 1; r <= rows && badCol == 0; ++r) {
            const std::string_view text = given[c][r];
            values[c][r] = text.empty() ? std::optional<std::int32_t>(0) : ParseInteger(text);
            if (!values[c][r])
                badCol = c, badRow = r;
        }
    }
    const Outcome outcome = answer.outcome;
    Require((outcome == Outcome::IncorrectData) == (badCol != 0), "fails exactly when a cell is no integer");

    for (int c = 0; c <= 10; ++c) {
        for (int r = 0; r <= 10; ++r) {
            const bool data = c >= 1 && r >= 1;
            const std::string_view was = data ? given[c][r] : std::string_view(prepared.StringGrid1.Cell(c, r));
            const std::string &now = sheet.StringGrid1.Cell(c, r);
            const bool inside = data && c <= cols && r <= rows;
            const bool reached = inside && (badCol == 0 || c < badCol || (c == badCol && r < badRow));
            if (reached && was.empty())
                Require(now == "0" && sheet.Matrix[c][r] == 0, "an empty cell read becomes 0");
            else
                Require(now == was, "no other cell text changes");
            if (reached && !was.empty())
                Require(sheet.Matrix[c][r] == *values[c][r], "a cell read lands in the matrix");
            if (!reached && data)
                Require(sheet.Matrix[c][r] == prepared.Matrix[c][r], "a cell not read leaves the matrix");
        }
    }

    if (outcome == Outcome::IncorrectData) {
        Require(sheet.ColumnMeans == prepared.ColumnMeans, "failure keeps the means");
        Require(sheet.StringGrid2.Cell(1, 1) == "previous" && sheet.MaxText == "previous", "failure keeps results");
        Require(answer.stoppedAt == BadEntry{BadEntry::Place::Cell, {badCol, badRow}},
                "failure names the first bad cell");
        Require(sheet.Marks == decltype(sheet.Marks){}, "failure leaves no cell marked");
        return;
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
        std::replace(shown.begin(), shown.end(), separator, '.');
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
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Worksheet &prepared = SizedSheet(data[0]);

    // The texts fill a 10 x 10 block column by column, so with a smaller size some land outside
    // it, where processing must leave them alone; cells beyond the input stay empty.
    GivenTexts given{};
    std::string_view rest(reinterpret_cast<const char *>(data) + 1, size - 1);
    for (int index = 0; index < 100 && !rest.empty(); ++index) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        given[index / 10 + 1][index % 10 + 1] = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    Worksheet sheet = prepared;
    for (int c = 1; c <= MaxMatrixSide; ++c)
        for (int r = 1; r <= MaxMatrixSide; ++r)
            if (!given[c][r].empty())
                sheet.StringGrid1.SetCell(c, r, std::string(given[c][r]));

    const char separator = (data[0] & 1) ? ',' : '.';
    const CommandAnswer answer = ProcessMatrix(sheet, std::string_view(&separator, 1));
    CheckProcessed(prepared, given, sheet, answer, separator);
    return 0;
}

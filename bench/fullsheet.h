// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The benchmarks' matrix: 10 x 10, filled from a fixed sequence, so that every run times the same.

#include "worksheet.h"

inline Worksheet FullSheet()
{
    Worksheet sheet;
    sheet.RowCountText = "10";
    sheet.ColumnCountText = "10";
    ApplySizeEntries(sheet);
    int draw = 0;
    FillRandom(sheet, [&draw](int range) { return (draw += 37) % range; });
    return sheet;
}

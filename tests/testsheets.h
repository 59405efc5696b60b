// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// Small worksheets for the tests of what the program says of one.

#include "blocktext.h"
#include "worksheet.h"

#include <QStringList>
#include <QtGlobal>

#include <string>

// A worksheet of the given size, cells given column by column, processed with the separator unless
// it is null.
inline Worksheet SheetOf(int rows, int cols, const QStringList &cells, const char *separator = ",")
{
    Worksheet sheet;
    sheet.RowCountText = std::to_string(rows);
    sheet.ColumnCountText = std::to_string(cols);
    if (ApplySizeEntries(sheet).outcome != Outcome::Done)
        qFatal("could not size the worksheet");
    for (int i = 0; i < cells.size(); ++i)
        sheet.StringGrid1.SetCell(i / rows + 1, i % rows + 1, cells[i].toStdString());
    if (separator && ProcessMatrix(sheet, separator).outcome != Outcome::Done)
        qFatal("could not process the worksheet");
    return sheet;
}

// A worksheet sized to the block and holding its texts, as a user would have typed them.
inline Worksheet SheetHolding(const Block &block)
{
    Worksheet sheet;
    sheet.RowCountText = std::to_string(block.size());
    sheet.ColumnCountText = std::to_string(block.front().size());
    ApplySizeEntries(sheet);
    for (std::size_t r = 0; r < block.size(); ++r)
        for (std::size_t c = 0; c < block[r].size(); ++c)
            sheet.StringGrid1.SetCell(int(c + 1), int(r + 1), block[r][c]);
    return sheet;
}

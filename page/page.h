// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The printed page: the matrix, its means with how each was computed, MAX and MIN with their
// cells, under a title, the file's name and the date. Worded once (DescribeMatrixPage) and laid
// out once (PaintMatrixPage) for any paint device: a printer, or a PDF written here without a
// window. The marked cells are bold and carry their mark's word, so a black-and-white page shows
// them too.

#include "worksheet.h"

#include <QDate>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QPainter;
class QRectF;

struct PageContent {
    QString title;
    QString fileLine; // empty when the matrix has no file
    QString dateLine;
    QString matrixHeading;
    QString corner;
    int rows = 0;
    int cols = 0;
    std::vector<QString> cells;      // the data cells' texts, column by column
    std::vector<std::uint8_t> marks; // CellMark bits, in the same order
    QString meansHeading;
    QStringList meanLines;    // one a column: "Столбец 1: (3 + 5) / 2 = 4"
    QStringList extremeLines; // "MAX: 49 (столбец 3, строка 2)", then MIN
    QString note;             // why there are no results: unprocessed, or the bad entry
    QString sourcePath;       // the matrix's file, which the page is never written over
    QString CellText(int col, int row) const { return cells[std::size_t((col - 1) * rows + row - 1)]; }
    std::uint8_t CellMarks(int col, int row) const { return marks[std::size_t((col - 1) * rows + row - 1)]; }
};

// Words the worksheet as it stands: the cells as the grid shows them, and the means and extremes
// when there are any; stoppedAt, when it names an entry, replaces the results by that entry.
PageContent DescribeMatrixPage(const Worksheet &sheet, const QString &fileName, const QDate &date,
                               const BadEntry &stoppedAt = {});

// Paints the page within page (the printable area, in the painter's device pixels), making the
// text smaller where a large matrix would not fit, so that everything stays on one page.
void PaintMatrixPage(QPainter &painter, const QRectF &page, const PageContent &content);

// A4, or Letter where the user's locale measures in inches.
QPageSize DefaultPageSize();

// Writes the page as a one-page PDF (text as text, fonts embedded), replacing pdfPath only once it
// is whole; on failure says why in failure, in the program's words, and leaves any old file. A
// pdfPath that names the matrix's own file, in any spelling, is refused and nothing is written.
bool WriteMatrixPdf(const QString &pdfPath, const PageContent &content, const QPageSize &pageSize, QString *failure);

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The printed page's own words (its lines and why a PDF was not written); the labels it shares
// with the window come from Texts.

#include <QString>

namespace PageTexts {

// A MAX or MIN line and the places that hold the value.
QString ExtremeWithPlaces(const QString &extreme, const QString &places);
QString BadCellNote(const QString &incorrectData, const QString &place, const QString &text);
QString BadCountNote(const QString &incorrectData, const QString &countLabel, const QString &text);
QString FileLine(const QString &fileName);
QString DateLine(const QString &date);
QString MeanLine(int column, const QString &mean);
QString NotProcessedNote();
QString PdfNotWritten(const QString &pdfPath, const QString &reason);
QString PdfIsTheMatrixFile(const QString &fileName);
QString PageNotMade();
QString PageNotWritten();

} // namespace PageTexts

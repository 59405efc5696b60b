// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "pagetexts.h"

#include <QCoreApplication>

namespace PageTexts {

namespace {

// Fills the page's sentence patterns with values, after looking each up under one translation
// context at the moment of the call, so translators must be installed first; without a match the
// Russian source text is used. Where two or three strings go in, a single arg call places them
// together, so a "%1" inside a file name or cell text stays as written.
QString Tr(const char *text) { return QCoreApplication::translate("PageTexts", text); }

} // namespace

QString ExtremeWithPlaces(const QString &extreme, const QString &places) { return Tr("%1 — %2").arg(extreme, places); }

QString BadCellNote(const QString &incorrectData, const QString &place, const QString &text)
{
    return Tr("%1 Ячейка: %2, в ней «%3».").arg(incorrectData, place, text);
}

QString BadCountNote(const QString &incorrectData, const QString &countLabel, const QString &text)
{
    return Tr("%1 %2 «%3».").arg(incorrectData, countLabel, text);
}

QString FileLine(const QString &fileName) { return Tr("Файл: %1").arg(fileName); }

QString DateLine(const QString &date) { return Tr("Дата: %1").arg(date); }

// The number goes in first and the mean last, so a percent sign in the mean's text is not taken
// for a marker.
QString MeanLine(int column, const QString &mean) { return Tr("Столбец %1: %2").arg(column).arg(mean); }

QString NotProcessedNote() { return Tr("Матрица не обработана: средних по столбцам, MAX и MIN ещё нет."); }

QString PdfNotWritten(const QString &pdfPath, const QString &reason)
{
    return Tr("Не удалось записать PDF «%1»: %2.").arg(pdfPath, reason);
}

QString PdfIsTheMatrixFile(const QString &fileName) { return Tr("это сам файл матрицы «%1»").arg(fileName); }

QString PageNotMade() { return Tr("страница не создаётся"); }

QString PageNotWritten() { return Tr("страница не записана"); }

} // namespace PageTexts

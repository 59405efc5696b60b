// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// Qt's print dialog and the printer it sets up, apart from the window: the only code that needs
// Qt's print support. Where Qt is shared this is a module of its own, loaded on the first print
// (its entry PrintThroughDialog found by name), so that a start pays nothing for printing.

#include <QtGlobal>

#include <functional>

class QPageSize;
class QPainter;
class QPrinter;
class QRectF;
class QString;
class QWidget;

// Paints the page within page (the printable area, from the painter's origin).
using PagePainter = std::function<void(QPainter &painter, const QRectF &page)>;
// Writes the page as a PDF of that size; on failure says why.
using PdfWriter = std::function<bool(const QString &path, const QPageSize &size, QString *failure)>;
// The words for a printer that printed nothing, by its name: the caller's, as the module has no texts.
using PrinterFailureWords = QString (*)(const QString &printerName);

enum class PrintOutcome { Printed, Cancelled, Failed };

// Asks for a printer (or a PDF file) in Qt's print dialog and prints one page on it; a failure is
// worded in failure.
extern "C" Q_DECL_EXPORT PrintOutcome PrintThroughDialog(QWidget *parent, const PagePainter &paint,
                                                         const PdfWriter &writePdf, PrinterFailureWords printerFailure,
                                                         QString *failure);
using PrintThroughDialogFunction = decltype(&PrintThroughDialog);

// The page on a printer already set up: a PDF file is written by writePdf, anything else painted.
PrintOutcome PrintOnPrinter(QPrinter &printer, const PagePainter &paint, const PdfWriter &writePdf,
                            PrinterFailureWords printerFailure, QString *failure);

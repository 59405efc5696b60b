// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "printdialog.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

// Prints one page on the printer picked in the dialog, or passes the job to the PDF writer if a
// PDF file was picked. The dialog only fills in the QPrinter, which PrintOnPrinter then acts on;
// cancelling returns before anything is painted and leaves the failure text untouched.
PrintOutcome PrintThroughDialog(QWidget *parent, const PagePainter &paint, const PdfWriter &writePdf,
                                PrinterFailureWords printerFailure, QString *failure)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    // One page: there is nothing to choose of pages, copies are the printer's own business.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return PrintOutcome::Cancelled;
    return PrintOnPrinter(printer, paint, writePdf, printerFailure, failure);
}

PrintOutcome PrintOnPrinter(QPrinter &printer, const PagePainter &paint, const PdfWriter &writePdf,
                            PrinterFailureWords printerFailure, QString *failure)
{
    // Here the writer gets the failure pointer itself, and printerFailure is not called.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writePdf(printer.outputFileName(), printer.pageLayout().pageSize(), failure) ? PrintOutcome::Printed
                                                                                            : PrintOutcome::Failed;
    QPainter painter;
    bool printed = painter.begin(&printer);
    if (printed) {
        // Only the size of the printable area is used, in pixels at the printer's resolution, with
        // its corner at the origin.
        paint(painter, QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size()));
        // A job can still fail on closing, so end() decides the outcome.
        printed = painter.end();
    }
    if (!printed && failure)
        *failure = printerFailure(printer.printerName());
    return printed ? PrintOutcome::Printed : PrintOutcome::Failed;
}

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "printing.h"

#include "messagebox.h"
#include "page.h"
#include "printdialog.h"
#include "texts.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QPainter>

namespace {

#ifdef RECTARRAYS_PRINT_MODULE
// The print module beside the program (in the build), where it is installed, or on the system's
// library path; loaded once and kept.
PrintThroughDialogFunction LoadPrintDialog()
{
    // The lambda runs on the first call only. Its answer is kept even when it is null, so a module
    // not found then is not looked for again until the program restarts.
    static const PrintThroughDialogFunction function = [] {
        const QString program = QCoreApplication::applicationDirPath() + u'/';
        const QString name = QStringLiteral(RECTARRAYS_PRINT_MODULE);
        for (const QString &path :
             {program + name, program + QStringLiteral(RECTARRAYS_PRINT_MODULE_DIR "/") + name, name}) {
            // Leaving the scope does not unload a QLibrary, so the address found stays good after
            // module is gone. resolve loads the library itself and gives null when the file or the
            // symbol is missing, which moves the search on to the next path.
            QLibrary module(path);
            if (auto found = reinterpret_cast<PrintThroughDialogFunction>(module.resolve("PrintThroughDialog")))
                return found;
        }
        return PrintThroughDialogFunction{};
    }();
    return function;
}
#else
PrintThroughDialogFunction LoadPrintDialog() { return &PrintThroughDialog; }
#endif

} // namespace

void PrintMatrix(QWidget *window, const Worksheet &sheet, const QString &fileName)
{
    const PrintThroughDialogFunction printThroughDialog = LoadPrintDialog();
    if (!printThroughDialog) {
        ShowMessage(window, Texts::PrintingUnavailable());
        return;
    }
    // Described once, before the dialog opens, so the painted page and the PDF carry the same
    // cells and date. Both callbacks below hold content by reference and must not be used after
    // this function returns.
    const PageContent content = DescribeMatrixPage(sheet, fileName, QDate::currentDate());
    const auto paint = [&content](QPainter &painter, const QRectF &page) { PaintMatrixPage(painter, page, content); };
    const auto writePdf = [&content](const QString &path, const QPageSize &size, QString *failure) {
        return WriteMatrixPdf(path, content, size, failure);
    };
    QString failure;
    if (printThroughDialog(window, paint, writePdf, &Texts::PrinterFailure, &failure) == PrintOutcome::Failed)
        ShowMessage(window, failure);
}

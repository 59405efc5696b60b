// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The page on the printer the print dialog set up: a PDF file goes through the PDF writer, a
// printer is painted on, and either failing is worded for the message.

#include "page.h"
#include "printdialog.h"
#include "texts.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

// Checks PrintOnPrinter against a real QPrinter, with no dialog shown, by handing it a painter
// callback, a PDF-writing callback and a place for the failure text. The failure test runs once
// per data row and uses the real page content and PDF writer, so the wording comes from an actual
// failed write or print. The success test swaps in a callback that records its arguments, which
// shows what reaches the PDF writer without depending on a file.
class TestPrintDialog : public QObject {
    Q_OBJECT

private slots:
    void failureIsWorded_data();
    void failureIsWorded();
    void pdfFileGetsThePdfWritersPage();
};

void TestPrintDialog::failureIsWorded_data()
{
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<QString>("failure");
    // The %1 stays in the text until the test fills in the path or printer name. The PDF text ends
    // in a colon because a reason follows it.
    QTest::newRow("pdfIntoFolderThatIsAFile") << true << "Не удалось записать PDF «%1»: ";
    QTest::newRow("printerWithNoOutput") << false << "Принтер «%1» не напечатал матрицу.";
}

void TestPrintDialog::failureIsWorded()
{
    QFETCH(bool, pdf);
    QFETCH(QString, failure);
    QTemporaryDir dir;
    // A plain file named "file" takes the place of the folder in the path below, so creating the
    // PDF fails whatever the permissions are.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir.filePath(QStringLiteral("file/page.pdf")); // not even root writes there
    QPrinter printer;
    if (pdf) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(QStringLiteral("no-such-printer"));
    }
    const PageContent content = DescribeMatrixPage(Worksheet{}, {}, QDate(2026, 5, 14));
    bool painted = false;
    const auto paint = [&](QPainter &painter, const QRectF &page) {
        painted = true;
        PaintMatrixPage(painter, page, content);
    };
    const auto writePdf = [&content](const QString &to, const QPageSize &size, QString *why) {
        return WriteMatrixPdf(to, content, size, why);
    };
    QString said;
    QCOMPARE(PrintOnPrinter(printer, paint, writePdf, &Texts::PrinterFailure, &said), PrintOutcome::Failed);
    // The name is read back from the printer, so the comparison holds for whatever name it has
    // after setPrinterName.
    QVERIFY2(said.startsWith(failure.arg(pdf ? path : printer.printerName())), qPrintable(said));
    QVERIFY(!QFile::exists(path));
}

void TestPrintDialog::pdfFileGetsThePdfWritersPage()
{
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    QString writtenTo;
    QPageSize writtenSize;
    const auto writePdf = [&](const QString &to, const QPageSize &size, QString *) {
        writtenTo = to;
        writtenSize = size;
        // Reporting success here must be enough for the outcome Printed.
        return true;
    };
    QString said;
    QCOMPARE(PrintOnPrinter(
                 printer, [](QPainter &, const QRectF &) {}, writePdf, &Texts::PrinterFailure, &said),
             PrintOutcome::Printed);
    QCOMPARE(writtenTo, printer.outputFileName());
    QCOMPARE(writtenSize.id(), QPageSize::Letter); // the size chosen in the dialog
}

QTEST_MAIN(TestPrintDialog)
#include "tst_printdialog.moc"

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// Printing from the window: the command in the matrix's menu and on Ctrl+P, Qt's print support
// loaded only then, and the print dialog's PDF holding the page of the matrix as it stands.

#include "formdriver.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool PrintSupportLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("PrintSupport");
}

// Answers the next print dialog from a timer (it blocks in its own event loop): prints into the
// PDF file at path, or cancels when path is empty. Returns whether a print dialog came.
bool AnswerPrintDialog(const QString &path)
{
    bool came = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->inherits("QPrintDialog"))
            return;
        poll.stop();
        came = true;
        auto *dialog = static_cast<QDialog *>(modal);
        if (path.isEmpty())
            return dialog->reject();
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!printers || !fileName)
            qFatal("the print dialog has no printer list or file name");
        printers->setCurrentIndex(printers->count() - 1); // "Печать в файл (PDF)" comes last
        fileName->setText(path);
        dialog->accept();
    });
    poll.start(20);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    return came;
}

} // namespace

class TestPrinting : public WindowTest {
    Q_OBJECT

private slots:
    void printIsInTheMatrixMenu();
    void printSupportWaitsForCtrlP();
    void printDialogWritesTheMatrixAsItStands();
};

void TestPrinting::printIsInTheMatrixMenu()
{
    QVERIFY(OpenForm());
    const QList<QAction *> menu = Matrix()->actions();
    QVERIFY(!menu.isEmpty());
    QAction *print = menu.back(); // after the file commands
    QCOMPARE(print->text(), "Печать…");
    QCOMPARE(print->shortcut(), QKeySequence(QKeySequence::Print));
    QCOMPARE(print->shortcutContext(), Qt::WindowShortcut);
    QVERIFY(print->isShortcutVisibleInContextMenu());
    QVERIFY(form->actions().contains(print));
}

void TestPrinting::printSupportWaitsForCtrlP()
{
#if defined(Q_OS_WIN)
    QSKIP("Windows' own print dialog answers no test; the static program links its print support in");
#endif
    QVERIFY(OpenForm());
    QVERIFY(!PrintSupportLoaded());
    QVERIFY(AnswerPrintDialog({}));
    QVERIFY(PrintSupportLoaded());
    QVERIFY(Reactivate());
    QVERIFY(AnswerPrintDialog({})); // and again, from the module loaded
}

void TestPrinting::printDialogWritesTheMatrixAsItStands()
{
#if defined(Q_OS_WIN)
    QSKIP("Windows' own print dialog answers no test; the static program links its print support in");
#endif
    QVERIFY(OpenForm());
    ApplySize(2, 2);
    FillCells(2, {"-25", "26", "22", "-37"});
    Process();
    ClickCell(2, 2);
    Type(QStringLiteral("9")); // the editor stays open: its text is printed
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("matrix.pdf"));
    QVERIFY(AnswerPrintDialog(pdf));
    QVERIFY(QFile::exists(pdf));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext is missing: install the package poppler-utils");
    QProcess reader;
    reader.start(pdftotext, {pdf, QStringLiteral("-")});
    QVERIFY(reader.waitForFinished());
    const QString text = QString::fromUtf8(reader.readAllStandardOutput()).simplified();
    QVERIFY2(text.contains(QStringLiteral("Столбец 1: (-25 + 26) / 2 = %1").arg(MeanCell(1))), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("MAX: 26 — столбец 1, строка 2")), qPrintable(text));
    QVERIFY2(text.split(u' ').contains(QStringLiteral("9")), qPrintable(text)); // typed, not yet processed
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// Printing from the window: the command in the matrix's menu and on Ctrl+P, Qt's print support
// loaded only then, and the print dialog's PDF holding the page of the matrix as it stands.

#include "formdriver.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#if !defined(Q_OS_WIN)
#include <unistd.h>
#endif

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

// The texts of the message boxes that come while the print dialog is answered; Qt's own question
// before a file is replaced is answered "Yes", as a user who means it would.
class MessagesSeen {
public:
    MessagesSeen()
    {
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box == last)
                return;
            last = box;
            texts << box->text();
            if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->accept();
        });
        poll.start(20);
    }
    QStringList texts;

private:
    QTimer poll;
    QPointer<QMessageBox> last;
};

} // namespace

class TestPrinting : public WindowTest {
    Q_OBJECT

private slots:
    void printIsInTheMatrixMenu();
    void printSupportWaitsForCtrlP();
    void printDialogWritesTheMatrixAsItStands();
    void printDialogNeverWritesOverTheMatrixFile_data();
    void printDialogNeverWritesOverTheMatrixFile();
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

void TestPrinting::printDialogNeverWritesOverTheMatrixFile_data()
{
    QTest::addColumn<QString>("output");
    QTest::newRow("the same name") << "marks.csv";
    QTest::newRow("through the folder and back") << "sub/../marks.csv";
    QTest::newRow("a hard link") << "hard.csv";
    QTest::newRow("a symbolic link") << "link.csv";
}

// The tied file is refused as the PDF in every spelling: said in words, and the file stays as it was.
void TestPrinting::printDialogNeverWritesOverTheMatrixFile()
{
#if defined(Q_OS_WIN)
    QSKIP("Windows' own print dialog answers no test");
#else
    QFETCH(QString, output);
    QVERIFY(OpenForm());
    QTemporaryDir dir;
    const QString matrix = dir.filePath(QStringLiteral("marks.csv"));
    const QByteArray bytes = "1,2\n3,4\n";
    QFile file(matrix);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QVERIFY(QFile::link(QStringLiteral("marks.csv"), dir.filePath(QStringLiteral("link.csv"))));
    QCOMPARE(link(QFile::encodeName(matrix).constData(), QFile::encodeName(dir.filePath(QStringLiteral("hard.csv")))),
             0);
    form->OpenStartFile({QStringLiteral("rectarrays"), matrix});
    QCOMPARE(MatrixCell(2, 2), QStringLiteral("4"));
    FillCells(1, {"7"}); // a change, which a PDF over the file would lose with the file
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    MessagesSeen seen;
    QVERIFY(AnswerPrintDialog(dir.filePath(output)));
    QTRY_VERIFY(!seen.texts.isEmpty() && seen.texts.back().contains(QStringLiteral("это сам файл матрицы")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
#endif
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"

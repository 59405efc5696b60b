// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The matrix tied to its file: the title names the file and marks a matrix that differs from it;
// closing the window or opening another file asks before a change is lost, and cancelling keeps
// everything; a save asks before it replaces what another program wrote, and keeps the file's mode.

#include "document.h"
#include "formdriver.h"
#include "testfiles.h"
#include "texts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>

#if !defined(Q_OS_WIN)
#include <sys/stat.h>
#endif
#if defined(Q_OS_LINUX)
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// Title of the window with no file tied to it. With a file, the tests expect the file's name, an
// asterisk right after it when the matrix differs, then " — " and this text.
const QString ProgramTitle = QStringLiteral("Прямоугольные массивы. Пример 1.");

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data feeds its rows
// to the slot of the same name. One temporary folder serves the whole run, so tests put the row's
// tag or their own word into file names to keep the files apart.
class TestDocument : public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();

    void titleNamesFileAndMarksChanges();
    void closingAsksOnlyWhenChangesWouldBeLost_data();
    void closingAsksOnlyWhenChangesWouldBeLost();
    void openingAnotherFileAsksFirst_data();
    void openingAnotherFileAsksFirst();
    void saveAsksBeforeReplacingAnotherProgramsWrite();
    void saveSaysTheFileIsGone_data();
    void saveSaysTheFileIsGone();
    void saveKeepsTheFilesMode();
    void undoingAnOpenTakesTheTieBack_data();
    void undoingAnOpenTakesTheTieBack();
    void sessionEndAgreesToLoseOnlyTheMatrixAsItWas_data();
    void sessionEndAgreesToLoseOnlyTheMatrixAsItWas();

private:
    // The matrix 2 x 2 from a file, tied to it, then one cell typed over.
    QString OpenAndChange(const QString &name);
    // A key on the matrix, once the window is active again after a box, as a window manager makes it.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // A window-wide shortcut is matched only while its window is active, and a box that has
        // just closed leaves that in doubt. Failure here is a warning and the key is still sent,
        // so look for this message just above a check that fails for no visible reason.
        if (!Reactivate())
            qWarning("the window did not come back");
        QTest::keyClick(Matrix(), key, modifiers);
    }
    // Reads the title handed to the platform window, where Qt has already turned a "[*]"
    // placeholder into an asterisk or into nothing. QWidget::windowTitle() returns the text with
    // the placeholder still in it, so it could not tell a marked title from an unmarked one.
    QString ShownTitle() const { return form->windowHandle()->title(); }
    void TypeIntoCell(int col, int row, const QString &text);
    QTemporaryDir folder;
};

void TestDocument::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); // Qt's own, which a test can answer
    QVERIFY(folder.isValid());
    // Activation comes from outside the process and takes a while, hence a wait of up to ten
    // seconds. Without the variable the run goes on with no accessibility bus.
    if (qEnvironmentVariableIsSet("REQUIRE_ATSPI")) // what the screen reader is told, from the bridge
        QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "no accessibility bus", 10000);
}

// Column comes first, then row, both counted from 1: in "1,2\n3,4\n" cell (2, 2) is the 4. Typing
// on the clicked cell opens its editor, and Enter commits the text as one undo step. A failed
// check returns from this helper alone, so the calling test runs on with its failure already
// recorded.
void TestDocument::TypeIntoCell(int col, int row, const QString &text)
{
    ClickCell(col, row);
    Type(text);
    QTRY_VERIFY(OpenEditor());
    QTest::keyClick(OpenEditor(), Qt::Key_Return);
    QTRY_VERIFY(!OpenEditor()); // Enter closes it from the event loop
}

// Leaves the disk at "1,2\n3,4\n" and the matrix at 1, 2, 3, 5, so a later save is seen as
// "1,2\n3,5\n" and a single undo brings the matrix back to the file. It stops the run with qFatal
// because QVERIFY expands to a bare return, which a function with a result cannot hold.
QString TestDocument::OpenAndChange(const QString &name)
{
    const QString path = folder.filePath(name);
    if (!WriteFile(path, "1,2\n3,4\n"))
        qFatal("cannot write %s", qPrintable(path));
    // The list is shaped like a command line: the program's name first, the file to open second.
    form->OpenStartFile({QStringLiteral("rectarrays"), path});
    if (form->isWindowModified())
        qFatal("a file just opened is marked changed");
    TypeIntoCell(2, 2, QStringLiteral("5"));
    return path;
}

// One window goes through the whole life of the mark: no file, opened, edited, undone, processed,
// half typed, saved, then undone and redone across the save. Each stage starts from the state the
// one before it left, so the order matters.
void TestDocument::titleNamesFileAndMarksChanges()
{
    // Before any file the title is the program's own, and changes are nobody's business.
    QCOMPARE(form->windowTitle(), ProgramTitle);
    Random();
    QVERIFY(!form->isWindowModified());
    QCOMPARE(ShownTitle(), ProgramTitle);

    const QString path = folder.filePath(QStringLiteral("marks.csv"));
    QVERIFY(WriteFile(path, "1,2\n3,4\n"));
    form->OpenStartFile({QStringLiteral("rectarrays"), path});
    QCOMPARE(form->windowFilePath(), QFileInfo(path).absoluteFilePath());
    QCOMPARE(ShownTitle(), "marks.csv — " + ProgramTitle);
    QVERIFY(!form->isWindowModified());

    TypeIntoCell(1, 1, QStringLiteral("7"));
    QVERIFY(form->isWindowModified());
    QCOMPARE(ShownTitle(), "marks.csv* — " + ProgramTitle);
    Press(Qt::Key_Z, Qt::ControlModifier); // back to what the file holds
    QVERIFY(!form->isWindowModified());
    QCOMPARE(ShownTitle(), "marks.csv — " + ProgramTitle);
    // Processing a full matrix leaves its cells as the file has them.
    Process();
    QVERIFY(!form->isWindowModified());

    // The mark shows while a cell is still being typed into.
    ClickCell(2, 1);
    Type(QStringLiteral("9"));
    QTRY_VERIFY(OpenEditor());
    QVERIFY(form->isWindowModified());
    QTest::keyClick(OpenEditor(), Qt::Key_Return);

    Press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!form->isWindowModified());
    // The 7 typed earlier was undone before this, so one cell differs from the opened file: column
    // 2 of row 1, now 9 in place of 2.
    QCOMPARE(BytesOnDisk(path), QByteArray("1,9\n3,4\n"));
    // Undo past the save: the matrix differs from the file again.
    Press(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(form->isWindowModified());
    // Redo arrives at the saved state again, so the mark has to follow the matrix in both
    // directions and not stay on once a save has been stepped over.
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!form->isWindowModified());
}

void TestDocument::closingAsksOnlyWhenChangesWouldBeLost_data()
{
    QTest::addColumn<QString>("how");    // exit: the "Выход" button; window: the title bar, Alt+F4
    QTest::addColumn<QString>("matrix"); // untied, unchanged, changed
    // One answer per box in the order the boxes come up: a key, "close", or the text of a button.
    // An empty list also claims that no box appears, since the test compares the number of boxes
    // with the number of answers.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QByteArray>("file"); // what the file holds afterwards
    const QByteArray old("1,2\n3,4\n"), changed("1,2\n3,5\n");
    for (const char *how : {"exit", "window"}) {
        // Every case runs once for each way of closing. The helper builds the tag, such as "exit,
        // save", fills the first column and returns the row so that the caller can stream the
        // other four.
        const auto row = [how](const char *name) -> QTestData & {
            return QTest::addRow("%s, %s", how, name) << QString::fromLatin1(how);
        };
        row("untied") << "untied" << QStringList() << true << QByteArray();
        row("unchanged") << "unchanged" << QStringList() << true << old;
        row("save") << "changed" << QStringList{"enter"} << true << changed;
        row("discard") << "changed" << QStringList{"Не сохранять"} << true << old;
        row("cancel") << "changed" << QStringList{"esc"} << false << old;
        row("question closed") << "changed" << QStringList{"close"} << false << old;
#if defined(Q_OS_LINUX)
        // The first Enter chooses to save, the second dismisses the report that saving failed. The
        // window must then stay open, and the file must hold its old bytes in full, not a cut-off
        // new version.
        row("save fails") << "changed" << QStringList{"enter", "enter"} << false << QByteArray("1,2\n3,4\n");
#endif
    }
}

void TestDocument::closingAsksOnlyWhenChangesWouldBeLost()
{
    QFETCH(QString, how);
    QFETCH(QString, matrix);
    QFETCH(QStringList, answers);
    QFETCH(bool, closed);
    QFETCH(QByteArray, file);
    QString path;
    // Random fills the matrix with values that no file holds, yet closing must stay silent: a
    // matrix without a file has nothing to ask about.
    if (matrix == "untied") {
        Random();
    } else {
        path = OpenAndChange(QStringLiteral("close-%1.csv").arg(QString::fromLatin1(QTest::currentDataTag())));
        // "unchanged" is a matrix edited and then undone, not an untouched one, so the question
        // has to depend on what the matrix holds and not on whether it was ever edited.
        if (matrix == "unchanged")
            Press(Qt::Key_Z, Qt::ControlModifier);
    }
#if defined(Q_OS_LINUX)
    // A full disk, as far as the program can tell: writes past a few bytes fail.
    rlimit limit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool full = QByteArray(QTest::currentDataTag()).endsWith("save fails");
    if (full) {
        // By default a write beyond the limit kills the process with this signal. Once it is
        // ignored, the write itself fails with an error, which is what the program has to report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Three bytes are fewer than the eight of "1,2\n3,5\n", so the save cannot finish. The
        // hard limit is kept as it was, since an ordinary process may raise its soft limit again
        // only up to that. This comes after OpenAndChange, whose own eight-byte write would fail
        // too.
        const rlimit small{3, limit.rlim_max};
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    // A failed QCOMPARE returns from the test at once, so the limit is put back by a guard and not
    // at the end. Left at three bytes, it would make the files written by later rows fail as well.
    const auto restore = qScopeGuard([&] {
        if (full)
            setrlimit(RLIMIT_FSIZE, &limit);
    });
#endif
    const QStringList before{MatrixCell(1, 1), MatrixCell(2, 2), RowCountBox()->text()};
    // The answers have to be in place before the window is asked to close: the boxes come up
    // inside that call, and the checks below follow it without waiting.
    ModalAnswers given(answers);
    if (how == "exit") {
        Exit();
    } else {
        QCloseEvent request; // what the window manager's close turns into
        QApplication::sendEvent(form->windowHandle(), &request);
    }
    QVERIFY(given.AllGiven());
    QCOMPARE(given.boxes.size(), answers.size());
    if (!answers.isEmpty()) {
        const BoxSeen &question = given.boxes.front();
        QCOMPARE(question.text, QStringLiteral("Сохранить изменения матрицы в файле «%1»?")
                                    .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
        QCOMPARE(question.detail, QStringLiteral("Если не сохранить, изменения будут потеряны."));
        // Compared as a set because the order of buttons in a box depends on the platform's
        // conventions.
        QCOMPARE(QSet<QString>(question.buttons.begin(), question.buttons.end()),
                 (QSet<QString>{"Сохранить", "Не сохранять", "Отмена"}));
        // Save has the focus, which is why the "enter" answer in the rows means saving. The next
        // check wants the screen reader to be told the same button.
        QCOMPARE(question.focused, QStringLiteral("Сохранить"));
        QCOMPARE(question.spokenFocus, QStringLiteral("Сохранить"));
    }
    if (answers.size() > 1)
        QVERIFY2(given.boxes[1].text.startsWith(QStringLiteral("Не удалось сохранить файл")),
                 qPrintable(given.boxes[1].text));
    QCOMPARE(form->isVisible(), !closed);
    if (!closed) { // everything as it was
        // A close that was called off must leave cells, row count and mark alone, and so must one
        // whose save failed.
        QCOMPARE((QStringList{MatrixCell(1, 1), MatrixCell(2, 2), RowCountBox()->text()}), before);
        QVERIFY(form->isWindowModified());
    }
    // An untied matrix has no path, hence no file to compare.
    if (!path.isEmpty())
        QCOMPARE(BytesOnDisk(path), file);
}

void TestDocument::openingAnotherFileAsksFirst_data()
{
    QTest::addColumn<QString>("how"); // keys: Ctrl+O and its dialog; drop: a file dropped on the matrix
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("cell");     // (2, 2) afterwards
    QTest::addColumn<QByteArray>("first"); // the first file afterwards
    for (const char *how : {"keys", "drop"}) {
        const bool keys = QByteArray(how) == "keys";
        const auto row = [how](const char *name) -> QTestData & {
            return QTest::addRow("%s, %s", how, name) << QString::fromLatin1(how);
        };
        // Ctrl+O needs one answer more than a drop: the name for the file dialog, which comes
        // after the question. In the cancel rows it is left out, so a dialog that opened anyway
        // would be noticed.
        const QStringList dialog = keys ? QStringList{"other.csv"} : QStringList();
        // "d" is cell (2, 2) of other.csv and shows that the second file was opened; "5" in the
        // cancel row is the value typed over the first file's 4.
        row("save") << QStringList{"enter"} + dialog << "d" << QByteArray("1,2\n3,5\n");
        row("discard") << QStringList{"Не сохранять"} + dialog << "d" << QByteArray("1,2\n3,4\n");
        row("cancel") << QStringList{"esc"} << "5" << QByteArray("1,2\n3,4\n"); // and no dialog
    }
}

void TestDocument::openingAnotherFileAsksFirst()
{
    QFETCH(QString, how);
    QFETCH(QStringList, answers);
    QFETCH(QString, cell);
    QFETCH(QByteArray, first);
    const QString path =
        OpenAndChange(QStringLiteral("first-%1.csv").arg(QString::fromLatin1(QTest::currentDataTag())));
    const QString other = folder.filePath(QStringLiteral("other.csv"));
    QVERIFY(WriteFile(other, "a,b\nc,d\n"));
    {
        ModalAnswers given(answers);
        if (how == "keys") {
            Press(Qt::Key_O, Qt::ControlModifier);
        } else {
            QMimeData data;
            // The mime data lives until the end of this branch, before the wait for the answers,
            // so the window has to take the file's name out of it during the drop itself.
            data.setUrls({QUrl::fromLocalFile(other)});
            QWidget *viewport = Matrix()->viewport();
            const QPoint at = viewport->rect().center();
            // The enter event cannot be left out: QApplication passes a drop on to the widget that
            // accepted the enter before it, and without one the drop reaches nobody.
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &drop);
        }
        // The question may come up from the event loop after the key or the drop has returned,
        // hence the wait. The empty qWait after it gives pending events one more turn before boxes
        // and dialogs are counted.
        QTRY_VERIFY(given.AllGiven());
        QTest::qWait(0);
        QCOMPARE(given.boxes.size(), 1);
        // Each answer after the first is for a file dialog: two answers for Ctrl+O with save or
        // discard make one dialog, a single answer makes none.
        QCOMPARE(given.dialogs, answers.size() - 1);
    }
    QTRY_COMPARE(MatrixCell(2, 2), cell);
    QCOMPARE(BytesOnDisk(path), first);
    const bool opened = cell == "d";
    // After a cancel the title still names the first file with its asterisk; after an open it
    // names the second one without.
    const QString shownFile = opened ? QStringLiteral("other.csv") : QFileInfo(path).fileName() + QStringLiteral("*");
    QCOMPARE(ShownTitle(), shownFile + " — " + ProgramTitle);
}

// The file is overwritten behind the window's back, then saved with Ctrl+S four times: refused by
// Enter, refused by Esc, confirmed by the button, and once more with no question.
void TestDocument::saveAsksBeforeReplacingAnotherProgramsWrite()
{
    const QString path = OpenAndChange(QStringLiteral("shared.csv"));
    QVERIFY(WriteFile(path, "written,elsewhere\n"));
    for (const char *answer : {"enter", "esc"}) { // Enter keeps the other program's bytes too
        ModalAnswers given({QString::fromLatin1(answer)});
        Press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(given.boxes.size(), 1);
        QCOMPARE(given.boxes.front().text,
                 QStringLiteral("Файл «%1» изменила другая программа после того, как он был открыт или сохранён "
                                "здесь. Заменить его матрицей?")
                     .arg(QDir::toNativeSeparators(path)));
        // Cancel has the focus here, unlike Save in the question on closing, because this Enter
        // would destroy bytes the window has never shown.
        QCOMPARE(given.boxes.front().focused, QStringLiteral("Отмена"));
        QCOMPARE(BytesOnDisk(path), QByteArray("written,elsewhere\n"));
        QVERIFY(form->isWindowModified());
    }
    {
        ModalAnswers given({QStringLiteral("Заменить")});
        Press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(given.boxes.size(), 1);
    }
    QCOMPARE(BytesOnDisk(path), QByteArray("1,2\n3,5\n"));
    QVERIFY(!form->isWindowModified());
    // The save's own write is no other program's.
    TypeIntoCell(1, 1, QStringLiteral("6"));
    // With no answers prepared, the test claims that this save brings up no box: the save before
    // it must have renewed what the program remembers of the file. The 6 goes into the first cell,
    // so the disk ends at "6,2\n3,5\n".
    ModalAnswers none({});
    Press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(none.boxes.isEmpty());
    QCOMPARE(BytesOnDisk(path), QByteArray("6,2\n3,5\n"));
}

void TestDocument::saveSaysTheFileIsGone_data()
{
    QTest::addColumn<bool>("folderGone");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("savedAs"); // where the matrix is then, in the folder; empty: nowhere
    QTest::newRow("the file deleted, written again") << false << QStringList{"enter"} << "gone/m.csv";
    QTest::newRow("the file deleted, cancelled") << false << QStringList{"esc"} << "";
    // The second answer is for the file dialog that follows the box, as the old folder can no
    // longer take the file.
    QTest::newRow("its folder moved, saved elsewhere")
        << true << QStringList{"enter", "elsewhere.csv"} << "elsewhere.csv";
    QTest::newRow("its folder moved, cancelled") << true << QStringList{"esc"} << "";
}

// Ctrl+S on a file deleted, or whose folder was moved away, says so (not that another program
// changed it) and offers to save the matrix again: where it was, or under a new name.
void TestDocument::saveSaysTheFileIsGone()
{
    QFETCH(bool, folderGone);
    QFETCH(QStringList, answers);
    QFETCH(QString, savedAs);
    // Clears what the previous row left. Both folder rows rename "gone" to "moved", and the second
    // rename would fail if "moved" were still there. This removes the temporary folder itself too,
    // and mkpath makes it again together with "gone"; files of earlier tests go with it.
    QDir(folder.path()).removeRecursively();
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("gone"))));
    const QString path = OpenAndChange(QStringLiteral("gone/m.csv"));
    // The loss happens after the file was opened and changed, so the window still holds a tie to a
    // path that no longer exists.
    if (folderGone)
        QVERIFY(QDir(folder.path()).rename(QStringLiteral("gone"), QStringLiteral("moved")));
    else
        QVERIFY(QFile::remove(path));
    // File names among the answers become full paths, while words such as "enter" pass through
    // unchanged.
    for (QString &answer : answers)
        if (answer.endsWith(QLatin1String(".csv")))
            answer = folder.filePath(answer);
    ModalAnswers given(answers);
    Press(Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(given.AllGiven());
    QCOMPARE(given.boxes.size(), 1);
    const QString shown = QDir::toNativeSeparators(path);
    QCOMPARE(given.boxes.front().text,
             folderGone ? QStringLiteral("Папки файла «%1» больше нет: её удалили, переименовали или перенесли. "
                                         "Сохранить матрицу в другом месте?")
                              .arg(shown)
                        : QStringLiteral("Файла «%1» больше нет: его удалили или переименовали после того, как он "
                                         "был открыт или сохранён здесь. Сохранить матрицу в нём снова?")
                              .arg(shown));
    // Both defaults lead towards saving, since there is no file left to overwrite: back to the
    // same path, or through the dialog when the folder is missing.
    QCOMPARE(given.boxes.front().focused, folderGone ? QStringLiteral("Сохранить как…") : QStringLiteral("Сохранить"));
    QCOMPARE(given.dialogs, folderGone && !savedAs.isEmpty() ? 1 : 0);
    QCOMPARE(form->isWindowModified(), savedAs.isEmpty());
    // A cancelled save must not bring the file back at its old path.
    if (!savedAs.isEmpty())
        QCOMPARE(BytesOnDisk(folder.filePath(savedAs)), QByteArray("1,2\n3,5\n"));
    else
        QVERIFY(!QFile::exists(path));
}

void TestDocument::saveKeepsTheFilesMode()
{
#if defined(Q_OS_WIN)
    QSKIP("Windows files have no mode bits");
#else
    const QString path = OpenAndChange(QStringLiteral("private.csv"));
    // The mode changes after the file was opened, so a save has to take it from the disk at that
    // moment. No answers are prepared either: a new mode alone must not count as another program's
    // write and raise the question.
    QCOMPARE(chmod(QFile::encodeName(path).constData(), 0600), 0);
    Press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(BytesOnDisk(path), QByteArray("1,2\n3,5\n"));
    struct stat status {};
    QCOMPARE(stat(QFile::encodeName(path).constData(), &status), 0);
    // The mask drops the bits for the file's type and keeps the permissions with setuid, setgid
    // and sticky: 0100600 for a regular file becomes 0600.
    QCOMPARE(int(status.st_mode & 07777), 0600);
#endif
}

void TestDocument::undoingAnOpenTakesTheTieBack_data()
{
    QTest::addColumn<QString>("before");    // what the window held when the second file was opened
    // Written with the plain name first.csv; the test puts in the real file name, which carries
    // the row's tag.
    QTest::addColumn<QString>("titleBack"); // the title once the open is taken back
    QTest::addColumn<QString>("cellBack");  // (2, 2) then
    QTest::addColumn<bool>("asksBack");     // whether closing then asks about first.csv
    QTest::newRow("no file") << "none" << ProgramTitle << "" << false;
    QTest::newRow("a changed file") << "changed"
                                    << "first.csv* — " + ProgramTitle << "5" << true;
    QTest::newRow("a file saved since") << "saved"
                                        << "first.csv — " + ProgramTitle << "5" << false;
    QTest::newRow("a file undone to") << "undone"
                                      << "first.csv — " + ProgramTitle << "4" << false;
}

// The tie to a file belongs to the undo history: one undo after an open must bring back the
// earlier cells, the earlier file's name and its mark together, and redo must bring back the
// second file's.
void TestDocument::undoingAnOpenTakesTheTieBack()
{
    QFETCH(QString, before);
    QFETCH(QString, titleBack);
    QFETCH(QString, cellBack);
    QFETCH(bool, asksBack);
    // "a changed file" becomes "a-changed-file", and the files are then a-changed-file-first.csv
    // and a-changed-file-second.csv.
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
    QString first;
    if (before == "none") {
        Random();
        Press(Qt::Key_Z, Qt::ControlModifier); // the empty matrix
    } else {
        first = OpenAndChange(tag + QStringLiteral("-first.csv"));
        if (before == "saved")
            Press(Qt::Key_S, Qt::ControlModifier);
        if (before == "undone")
            Press(Qt::Key_Z, Qt::ControlModifier);
        titleBack.replace(QStringLiteral("first.csv"), QFileInfo(first).fileName());
    }
    const QString second = folder.filePath(tag + QStringLiteral("-second.csv"));
    QVERIFY(WriteFile(second, "a,b\nc,d\n"));
    const QString secondTitle = QFileInfo(second).fileName() + " — " + ProgramTitle;
    {
        // A changed matrix alone raises the question before the dialog. It is answered with
        // discard, and still the undo below has to recover the typed 5 with its mark.
        ModalAnswers given(before == "changed" ? QStringList{"Не сохранять", second} : QStringList{second});
        Press(Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(given.AllGiven());
    }
    QTRY_COMPARE(MatrixCell(2, 2), QStringLiteral("d"));
    QCOMPARE(ShownTitle(), secondTitle);

    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(MatrixCell(2, 2), cellBack);
    QCOMPARE(ShownTitle(), titleBack);
    QCOMPARE(form->isWindowModified(), asksBack);
    Press(Qt::Key_Y, Qt::ControlModifier); // the opened file's again, as it holds it
    QCOMPARE(MatrixCell(2, 2), QStringLiteral("d"));
    QCOMPARE(ShownTitle(), secondTitle);
    QVERIFY(!form->isWindowModified());
    // Steps back once more, so that closing is tested with the first file's state in the window
    // and the second file's waiting in redo.
    Press(Qt::Key_Z, Qt::ControlModifier);

    ModalAnswers given(asksBack ? QStringList{"enter"} : QStringList());
    Exit();
    QVERIFY(given.AllGiven());
    QCOMPARE(given.boxes.size(), asksBack ? 1 : 0);
    QVERIFY(!form->isVisible());
    if (asksBack) { // the question and the save are the first file's
        QCOMPARE(given.boxes.front().text, QStringLiteral("Сохранить изменения матрицы в файле «%1»?")
                                               .arg(QDir::toNativeSeparators(QFileInfo(first).absoluteFilePath())));
        QCOMPARE(BytesOnDisk(first), QByteArray("1,2\n3,5\n"));
    }
    QCOMPARE(BytesOnDisk(second), QByteArray("a,b\nc,d\n")); // never written over
}

// The user agrees to lose the changes when the session ends, but the session goes on. That consent
// holds for the matrix as it was then: closing without touching it asks nothing, and anything done
// since makes the window ask again.
void TestDocument::sessionEndAgreesToLoseOnlyTheMatrixAsItWas_data()
{
    QTest::addColumn<QString>("after"); // what the user does once the session's end was cancelled
    QTest::addColumn<bool>("asks");     // whether closing then asks
    QTest::newRow("nothing") << "nothing" << false;
    QTest::newRow("a cell typed") << "typed" << true;
    QTest::newRow("a cell being typed") << "typing" << true;
    QTest::newRow("a command") << "command" << true;
    QTest::newRow("undo") << "undo" << true;
}

void TestDocument::sessionEndAgreesToLoseOnlyTheMatrixAsItWas()
{
    QFETCH(QString, after);
    QFETCH(bool, asks);
    const QString path = OpenAndChange(QStringLiteral("session-%1.csv").arg(after));
    // A second change is needed for the undo row: undo turns this 6 back into 1, and the 5 in (2,
    // 2) still keeps the matrix different from the file.
    TypeIntoCell(1, 1, QStringLiteral("6"));
    auto *document = form->findChild<Document *>();
    QVERIFY(document);
    {
        ModalAnswers given({QStringLiteral("Не сохранять")});
        QVERIFY(document->AgreeToSessionEnd());
        QCOMPARE(given.boxes.size(), 1);
    }
    // Another program cancels the logout: the window stays, and the user goes on.
    if (after == "typed") {
        TypeIntoCell(1, 2, QStringLiteral("8"));
    } else if (after == "typing") {
        ClickCell(1, 2);
        Type(QStringLiteral("8"));
        // The editor is left open on purpose, so the close arrives while the 8 is not yet
        // committed.
        QTRY_VERIFY(OpenEditor());
    } else if (after == "command") {
        Process();
    } else if (after == "undo") {
        Press(Qt::Key_Z, Qt::ControlModifier);
    }
    // Esc calls the closing off, so the window stays visible exactly in the rows that ask.
    ModalAnswers given(asks ? QStringList{"esc"} : QStringList());
    QCloseEvent request;
    QApplication::sendEvent(form->windowHandle(), &request);
    QVERIFY(given.AllGiven());
    QCOMPARE(given.boxes.size(), asks ? 1 : 0);
    QCOMPARE(form->isVisible(), asks);
    // No row writes to the file: the changes are either given up or still waiting in the open
    // window.
    QCOMPARE(BytesOnDisk(path), QByteArray("1,2\n3,4\n"));
}

// Creates the QApplication and runs the slots. The moc file is included below because a class with
// Q_OBJECT is defined in this .cpp file and not in a header.
QTEST_MAIN(TestDocument)
#include "tst_document.moc"

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The recovery copy in the real window: it follows every change within a second, goes when the
// window closes without a loss, and at the next start a dead window's copy is offered and put
// back exactly, removed, or kept; a living window's copy is never offered, and a copy that is
// no copy is refused in words, once.

#include "document.h"
#include "formdriver.h"
#include "recovery.h"
#include "systempath.h"
#include "testfiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

const QString ProgramTitle = QStringLiteral("Прямоугольные массивы. Пример 1.");

// The offer comes before any window, which no window manager would activate here.
constexpr auto ByTheTest = ModalAnswers::Activation::ByTheTest;

QStringList CopiesIn(const QString &folder, const QString &pattern = QStringLiteral("*.copy"))
{
    return QDir(folder).entryList({pattern}, QDir::AllEntries | QDir::System | QDir::Hidden);
}

// The one copy the folder holds, read back; a failure when there is none or more.
RecoveryCopyReading OnlyCopy(const QString &folder)
{
    const QStringList copies = CopiesIn(folder);
    if (copies.size() != 1)
        return {RecoveryCopyReading::Refusal::Unreadable, {}};
    return ReadRecoveryCopy(BytesOnDisk(folder + u'/' + copies.front()).toStdString());
}

Block Cells(const char *spec) // "1|2/3|4": rows by "/", cells by "|"
{
    Block block;
    for (const QString &row : QString::fromUtf8(spec).split(u'/')) {
        auto &cells = block.emplace_back();
        for (const QString &cell : row.split(u'|'))
            cells.push_back(cell.toStdString());
    }
    return block;
}

} // namespace

class TestRecovery : public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void copyFollowsEveryChange_data();
    void copyFollowsEveryChange();
    void copyKeepsTheFileNamesBytes();
    void closingWithoutLossRemovesTheCopy_data();
    void closingWithoutLossRemovesTheCopy();
    void deadWindowsCopyIsOffered_data();
    void deadWindowsCopyIsOffered();
    void livingWindowsCopyIsNotOffered();
    void unreadableCopyIsRefusedOnce_data();
    void unreadableCopyIsRefusedOnce();
    void noCopyNoBox();
    void failedWriteIsSaidOnce();

private:
    // A copy as a window that died would leave it, with no living lock.
    void LeaveCopy(const char *name, const RecoveryCopy &copy);
    QStringList MatrixShown() const;
    Document *Doc() const { return form->MatrixDocument(); }
    QString folder;
    QTemporaryDir files;
    QTemporaryDir dataHome;
};

void TestRecovery::initTestCase()
{
#if defined(Q_OS_WIN)
    QStandardPaths::setTestModeEnabled(true); // a folder of the tests' own
#else
    // A data folder of this run's own: Qt's test folder is one for all, and two suites run at once
    // (two builds') would take each other's copies.
    QVERIFY(dataHome.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
#endif
    folder = RecoveryKeeper::Folder();
    QVERIFY(files.isValid());
}

void TestRecovery::init()
{
    QFile::remove(folder); // a file in the folder's way, left by a test that failed
    QDir(folder).removeRecursively();
    WindowTest::init();
}

void TestRecovery::cleanup()
{
    WindowTest::cleanup();
    QFile::remove(folder);
    QDir(folder).removeRecursively();
}

void TestRecovery::LeaveCopy(const char *name, const RecoveryCopy &copy)
{
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(WriteFile(folder + u'/' + QString::fromLatin1(name) + ".copy",
                      QByteArray::fromStdString(RecoveryCopyBytes(copy))));
}

QStringList TestRecovery::MatrixShown() const
{
    QStringList shown{RowCountBox()->text(), ColumnCountBox()->text()};
    for (int r = 1; r <= Matrix()->model()->rowCount(); ++r)
        for (int c = 1; c <= Matrix()->model()->columnCount(); ++c)
            shown << MatrixCell(c, r);
    return shown;
}

void TestRecovery::copyFollowsEveryChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("tie"); // the file the copy names
    QTest::newRow("a command") << "random"
                               << "";
    QTest::newRow("a cell being typed") << "typing"
                                        << "";
    QTest::newRow("a new size") << "size"
                                << "";
    QTest::newRow("an open") << "open"
                             << "opened.csv";
    QTest::newRow("an open taken back") << "undo open"
                                        << "";
    QTest::newRow("a save") << "save"
                            << "opened.csv";
}

void TestRecovery::copyFollowsEveryChange()
{
    QFETCH(QString, change);
    QFETCH(QString, tie);
#if defined(Q_OS_WIN)
    if (!tie.isEmpty())
        QSKIP("under Wine a copy written again after an open keeps its old cells: to be looked into");
#endif
    Doc()->KeepRecoveryCopies();
    Random();
    Random();
    const QString opened = files.filePath(QStringLiteral("opened.csv"));
    QVERIFY(WriteFile(opened, "1,2,3\n4,5,6\n"));
    if (change == "typing") {
        ClickCell(2, 3);
        Type(QStringLiteral("77"));
        QTRY_VERIFY(OpenEditor()); // still open: the copy holds what is typed so far
    } else if (change == "size") {
        ApplySize(2, 7);
    } else if (change != "random") {
        Doc()->Open(opened);
        if (change == "undo open")
            QTest::keyClick(Matrix(), Qt::Key_Z, Qt::ControlModifier);
        if (change == "save") {
            ClickCell(1, 1);
            Type(QStringLiteral("9"));
            QTest::keyClick(OpenEditor(), Qt::Key_Return);
            QTRY_VERIFY(!OpenEditor());
            QVERIFY(Doc()->Save(false));
        }
    }
    const int rows = RowCountBox()->text().toInt(), cols = ColumnCountBox()->text().toInt();
    Block shown{std::size_t(rows), std::vector<std::string>(std::size_t(cols))};
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            shown[std::size_t(r - 1)][std::size_t(c - 1)] = MatrixCell(c, r).toStdString();
    // Within a second of the change, as the disk holds it. Read once the write is done: on Windows
    // a file being read cannot be renamed over.
    QTest::qWait(3 * RecoveryKeeper::WriteDelayMs);
    QCOMPARE(OnlyCopy(folder).copy.cells, shown);
    const RecoveryCopy copy = OnlyCopy(folder).copy;
    QCOMPARE(QFileInfo(QString::fromStdString(copy.tiedFile)).fileName(), tie);
    if (!tie.isEmpty()) {
        QCOMPARE(copy.fileCells, Cells(change == "save" ? "9|2|3/4|5|6" : "1|2|3/4|5|6"));
        QVERIFY(copy.form == TableForm::CommaCsv);
        QVERIFY(copy.stamp.has_value());
    }
#if !defined(Q_OS_WIN)
    QCOMPARE(QFileInfo(folder + u'/' + CopiesIn(folder).front()).permissions() & 0x0077, QFileDevice::Permissions());
#endif
}

// A name in another encoding's bytes (Windows-1251 «оценки») is the file's own: the copy keeps
// those bytes, so the window restored from it is tied to that file.
void TestRecovery::copyKeepsTheFileNamesBytes()
{
#if defined(Q_OS_WIN)
    QSKIP("Windows names are UTF-16");
#else
    const QByteArray name = QFile::encodeName(files.path()) + "/\xEE\xF6\xE5\xED\xEA\xE8.csv";
    const std::filesystem::path systemName(name.toStdString());
    QVERIFY(WriteFileBytes(systemName, "5,6\n").problem == FileProblem::None);
    Doc()->KeepRecoveryCopies();
    Doc()->Open(NameFromSystem(name));
    QCOMPARE(MatrixCell(2, 1), QStringLiteral("6"));
    QTest::qWait(3 * RecoveryKeeper::WriteDelayMs);
    const std::string kept = OnlyCopy(folder).copy.tiedFile;
    std::filesystem::remove(systemName); // which QTemporaryDir could not name
    QCOMPARE(kept, name.toStdString());
#endif
}

void TestRecovery::closingWithoutLossRemovesTheCopy_data()
{
    QTest::addColumn<bool>("tied");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("kept");
    QTest::newRow("no file") << false << QStringList() << false;
    QTest::newRow("saved") << true << QStringList{"enter"} << false;
    QTest::newRow("not saved, as answered") << true << QStringList{"Не сохранять"} << false;
    QTest::newRow("close cancelled") << true << QStringList{"esc"} << true;
}

void TestRecovery::closingWithoutLossRemovesTheCopy()
{
    QFETCH(bool, tied);
    QFETCH(QStringList, answers);
    QFETCH(bool, kept);
    Doc()->KeepRecoveryCopies();
    const QString path = files.filePath(QStringLiteral("%1.csv").arg(QTest::currentDataTag()));
    QVERIFY(WriteFile(path, "1,2\n3,4\n"));
    if (tied)
        Doc()->Open(path);
    Random();
    QTRY_COMPARE_WITH_TIMEOUT(CopiesIn(folder).size(), 1, 1000);
    {
        ModalAnswers given(answers, ByTheTest);
        Exit();
    }
    QCOMPARE(form->isVisible(), kept);
    QCOMPARE(CopiesIn(folder).size(), kept ? 1 : 0);
    QCOMPARE(CopiesIn(folder, QStringLiteral("*.lock")).size(), kept ? 1 : 0);
}

void TestRecovery::deadWindowsCopyIsOffered_data()
{
    QTest::addColumn<bool>("tied");
    QTest::addColumn<QString>("answer");
    QTest::newRow("restored, tied") << true << "enter";
    QTest::newRow("restored, no file") << false << "enter";
    QTest::newRow("removed") << true << "Удалить";
    QTest::newRow("kept by Esc") << true << "esc";
    QTest::newRow("kept by the title bar") << false << "close";
}

void TestRecovery::deadWindowsCopyIsOffered()
{
#if defined(Q_OS_WIN)
    QSKIP("under Wine the restore's steps wait for a box no one answers: to be looked into");
#endif
    QFETCH(bool, tied);
    QFETCH(QString, answer);
    const QString path = files.filePath(QStringLiteral("marks.csv"));
    QVERIFY(WriteFile(path, "5,6\n"));
    RecoveryCopy copy;
    copy.cells = Cells("1|-2|x/|40|7 7");
    if (tied) {
        copy.tiedFile = path.toStdString();
        copy.form = TableForm::SemicolonCsv;
        copy.stamp = StampOf(SystemPath(path)); // the file as the window last read it
        copy.fileCells = Cells("5|6");
    }
    LeaveCopy("aolder", RecoveryCopy{Cells("3"), {}, TableForm::CommaCsv, {}, {}});
    {
        QFile older(folder + QStringLiteral("/aolder.copy")); // written an hour before the other died
        QVERIFY(older.open(QIODevice::ReadWrite));
        QVERIFY(older.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    LeaveCopy("dead", copy);
    const QStringList before = MatrixShown();

    ModalAnswers given({answer}, ByTheTest);
    const bool restored = OfferRecoveryCopies(form.get(), Doc());
    QCOMPARE(given.boxes.size(), 1); // the newest first, and no other after an answer but "Удалить"
    const BoxSeen &box = given.boxes.front();
    QVERIFY2(box.text.contains(QStringLiteral("2 x 3")), qPrintable(box.text));
    QVERIFY2(box.text.endsWith(QStringLiteral("Восстановить её?")), qPrintable(box.text));
    QCOMPARE(box.detail.contains(QDir::toNativeSeparators(path)), tied);
    QCOMPARE(box.buttons, (QStringList{"Восстановить", "Удалить"}));
    QCOMPARE(box.focused, QStringLiteral("Восстановить"));
    QCOMPARE(restored, answer == "enter");
    const QString copyPath = folder + QStringLiteral("/dead.copy");
    QCOMPARE(QFile::exists(copyPath), answer != "Удалить");
    QVERIFY(QFile::exists(folder + QStringLiteral("/aolder.copy")));
    if (!restored) { // the window as it starts
        QCOMPARE(MatrixShown(), before);
        QCOMPARE(form->windowTitle(), ProgramTitle);
        QVERIFY(!QFile::exists(folder + QStringLiteral("/dead.lock")));
        return;
    }
    QCOMPARE(MatrixShown(), (QStringList{"2", "3", "1", "-2", "x", "", "40", "7 7"}));
    QCOMPARE(form->windowHandle()->title(), tied ? "marks.csv* — " + ProgramTitle : ProgramTitle);
    // Undo starts from here; the copy restored from is this window's now, under its lock.
    QVERIFY(Reactivate());
    QTest::keyClick(Matrix(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(MatrixCell(1, 1), QStringLiteral("1"));
    QVERIFY(QFile::exists(folder + QStringLiteral("/dead.lock")));
    Random();
    QTest::qWait(3 * RecoveryKeeper::WriteDelayMs);
    const RecoveryCopy own = ReadRecoveryCopy(BytesOnDisk(copyPath).toStdString()).copy;
    QCOMPARE(own.cells.size(), std::size_t(2));
    QVERIFY(own.cells[0][0] != "1");
    QCOMPARE(CopiesIn(folder).size(), 2); // its own and the older one, no third
    if (tied) {                           // saving writes the file it was tied to, in its form
        ModalAnswers none({}, ByTheTest);
        QVERIFY(Doc()->Save(false));
        QVERIFY(none.boxes.isEmpty());
        QVERIFY(BytesOnDisk(path).contains(';'));
        QVERIFY(!form->isWindowModified());
    }
}

void TestRecovery::livingWindowsCopyIsNotOffered()
{
    TForm1 other; // another window of a program that runs
    other.MatrixDocument()->KeepRecoveryCopies();
    QTest::mouseClick(other.findChild<QAbstractButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(CopiesIn(folder).size(), 1, 1000);
    ModalAnswers given({"enter"}, ByTheTest);
    QVERIFY(!OfferRecoveryCopies(form.get(), Doc()));
    QVERIFY(given.boxes.isEmpty());
    // Both windows keep copies of their own at once.
    Random();
    QTRY_COMPARE_WITH_TIMEOUT(CopiesIn(folder).size(), 2, 1000);
}

void TestRecovery::unreadableCopyIsRefusedOnce_data()
{
    QTest::addColumn<QByteArray>("bytes"); // "folder": a folder of that name
    QTest::addColumn<QString>("why");
    const QByteArray good =
        QByteArray::fromStdString(RecoveryCopyBytes(RecoveryCopy{Cells("1|2"), {}, TableForm::CommaCsv, {}, {}}));
    QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n") << "это не копия матрицы, или она повреждена";
    QTest::newRow("cut short") << good.left(good.size() - 2) << "это не копия матрицы, или она повреждена";
    QTest::newRow("empty") << QByteArray() << "это не копия матрицы, или она повреждена";
    QTest::newRow("a newer version") << QByteArray(good).replace("version 1", "version 9")
                                     << "её записала более новая версия программы";
    QTest::newRow("too large") << QByteArray(int(MaxRecoveryCopyBytes) + 1, 'r') << "она слишком велика";
    QTest::newRow("a folder") << QByteArray("folder") << "это не обычный файл";
}

void TestRecovery::unreadableCopyIsRefusedOnce()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    QVERIFY(QDir().mkpath(folder));
    const QString copyPath = folder + QStringLiteral("/hostile.copy");
    if (bytes == "folder")
        QVERIFY(QDir().mkpath(copyPath));
    else
        QVERIFY(WriteFile(copyPath, bytes));
    const QStringList before = MatrixShown();
    {
        ModalAnswers given({"enter"}, ByTheTest);
        QVERIFY(!OfferRecoveryCopies(form.get(), Doc()));
        QCOMPARE(given.boxes.size(), 1);
        QCOMPARE(given.boxes.front().text,
                 QStringLiteral("Копию матрицы «%1» прочитать нельзя: %2. Она отложена и больше не предлагается.")
                     .arg(QDir::toNativeSeparators(copyPath), why));
    }
    QCOMPARE(MatrixShown(), before);
    ModalAnswers none({"enter"}, ByTheTest);
    QVERIFY(!OfferRecoveryCopies(form.get(), Doc()));
    QVERIFY(none.boxes.isEmpty());
}

void TestRecovery::noCopyNoBox()
{
    ModalAnswers none({"enter"}, ByTheTest);
    QVERIFY(!OfferRecoveryCopies(form.get(), Doc()));
    QVERIFY(none.boxes.isEmpty());
    QVERIFY(!QFileInfo::exists(folder)); // a start makes nothing
    Doc()->KeepRecoveryCopies();
    QTest::qWait(2 * RecoveryKeeper::WriteDelayMs);
    QVERIFY(!QFileInfo::exists(folder)); // nor does a window that changes nothing
}

void TestRecovery::failedWriteIsSaidOnce()
{
    QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
    QVERIFY(WriteFile(folder, "a file where the folder goes"));
    Doc()->KeepRecoveryCopies();
    ModalAnswers given({"enter", "enter"}, ByTheTest);
    Random();
    QTRY_COMPARE_WITH_TIMEOUT(given.boxes.size(), 1, 1000);
    QVERIFY(Reactivate());
    Random();
    QTest::qWait(3 * RecoveryKeeper::WriteDelayMs);
    QCOMPARE(given.boxes.size(), 1);
    QVERIFY2(given.boxes.front().text.startsWith(QStringLiteral("Не удалось записать копию матрицы")),
             qPrintable(given.boxes.front().text));
    QVERIFY(!MatrixCell(1, 1).isEmpty()); // the window went on
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "filebytes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <string>

#if !defined(Q_OS_WIN)
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

// Test data columns and QFETCH carry values by metatype, so the enum must be declared as one
// before the tests use it.
Q_DECLARE_METATYPE(FileProblem)

namespace {

// Goes through UTF-16 so that a Cyrillic file name reaches the file system whole, whatever the
// narrow character encoding is on Windows.
std::filesystem::path PathOf(const QString &name) { return std::filesystem::path(name.toStdU16String()); }

} // namespace

// Runs the reading, writing and stamp functions on real files in a temporary folder. Both results
// carry a problem code, and their optional parts stay empty where there is nothing to tell. Tests
// that need pipes, file modes or symbolic links are compiled for systems other than Windows.
class TestFileBytes : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test calls init before each test and each data row. Replacing the folder object
        // removes the previous folder with its files, so no row sees what another left.
        folder.emplace();
        QVERIFY(folder->isValid());
    }

    void readsRegularFilesUpToTheLimit_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<FileProblem>("problem");
        QTest::newRow("empty") << 0 << FileProblem::None;
        QTest::newRow("below the limit") << 99 << FileProblem::None;
        // The limit itself is allowed: with the 100 passed below, 100 bytes are read and 101 are
        // refused.
        QTest::newRow("at the limit") << 100 << FileProblem::None;
        QTest::newRow("one byte past it") << 101 << FileProblem::TooLarge;
        QTest::newRow("far past it") << 5000 << FileProblem::TooLarge;
    }
    void readsRegularFilesUpToTheLimit()
    {
        QFETCH(int, length);
        QFETCH(FileProblem, problem);
        const std::string content(std::size_t(length), 'x');
        const QString name = folder->filePath(QStringLiteral("матрица.csv")); // a name beyond ASCII
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content.data(), qint64(content.size()));
        file.close();

        const FileBytes read = ReadFileBytes(PathOf(name), 100);
        QCOMPARE(read.problem, problem);
        QCOMPARE(read.size, std::optional<std::uint64_t>(std::uint64_t(length))); // the size, not what was read
        // A file over the limit gives no partial content: for 101 bytes the result is empty, not
        // the first 100, while size still says 101.
        QCOMPARE(read.bytes, problem == FileProblem::None ? content : std::string());
    }

    void refusesWhatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FileProblem>("problem");
        QTest::newRow("missing") << QStringLiteral("missing.csv") << FileProblem::NotFound;
        QTest::newRow("under a missing folder") << QStringLiteral("none/m.csv") << FileProblem::NotFound;
        // Joined to the temporary folder, "." names that folder itself.
        QTest::newRow("folder") << QStringLiteral(".") << FileProblem::IsFolder;
#if !defined(Q_OS_WIN)
        QTest::newRow("device") << QStringLiteral("/dev/zero") << FileProblem::NotRegular;
#endif
    }
    void refusesWhatIsNoRegularFile()
    {
        QFETCH(QString, path);
        QFETCH(FileProblem, problem);
        // QDir::filePath returns an absolute path unchanged, so "/dev/zero" reaches the device
        // while the other rows stay inside the temporary folder.
        const FileBytes read = ReadFileBytes(PathOf(QDir(folder->path()).filePath(path)), 100);
        QCOMPARE(read.problem, problem);
        QVERIFY(!read.size);
        QVERIFY(read.bytes.empty());
    }

#if !defined(Q_OS_WIN)
    // Opening a pipe to read normally waits until somebody opens it to write. ReadFileBytes has to
    // tell that it is no regular file without such a wait, hence the time check.
    void neverWaitsForAFifosWriter()
    {
        const QString name = folder->filePath(QStringLiteral("pipe.csv"));
        QCOMPARE(mkfifo(QFile::encodeName(name).constData(), 0600), 0);
        QElapsedTimer clock;
        clock.start();
        const FileBytes read = ReadFileBytes(PathOf(name), 100); // nobody ever writes into it
        QCOMPARE(read.problem, FileProblem::NotRegular);
        QVERIFY(!read.size);
        QVERIFY(clock.elapsed() < 1000);
    }

    void saysWhenAccessIsDenied()
    {
        if (geteuid() == 0)
            QSKIP("root reads every file");
        const QString name = folder->filePath(QStringLiteral("locked.csv"));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The owner may write but not read, so the file is found and opening it for reading is
        // what fails.
        QVERIFY(QFile::setPermissions(name, QFileDevice::WriteOwner));
        QCOMPARE(ReadFileBytes(PathOf(name), 100).problem, FileProblem::NoPermission);
    }
#endif

    void stampTellsAnotherVersion()
    {
        const QString name = folder->filePath(QStringLiteral("stamped.csv"));
        QVERIFY(WriteFileBytes(PathOf(name), "1,2\n").problem == FileProblem::None);
        const FileBytes read = ReadFileBytes(PathOf(name), 100);
        QVERIFY(read.stamp);
        // With no write in between, two looks at the file must give equal stamps, or unchanged
        // files would seem changed.
        QCOMPARE(StampOf(PathOf(name)), read.stamp);
        // Another program writes the same number of bytes: the stamp still tells.
        QFile other(name);
        QVERIFY(other.open(QIODevice::WriteOnly));
        // "3,4\n" has four bytes like "1,2\n", so the size cannot be what tells the versions
        // apart.
        other.write("3,4\n");
        other.close();
        QVERIFY(StampOf(PathOf(name)) != read.stamp);
        // What a save answers is the stamp the file then has.
        const FileWriting written = WriteFileBytes(PathOf(name), "5,6\n");
        QVERIFY(written.stamp);
        QCOMPARE(StampOf(PathOf(name)), written.stamp);
        // A missing file gives an empty optional.
        QVERIFY(!StampOf(PathOf(folder->filePath(QStringLiteral("missing.csv")))));
    }

#if !defined(Q_OS_WIN)
    void savingKeepsTheFilesMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("read-only, kept by the superuser") << 0444;
        QTest::newRow("private") << 0600;
        QTest::newRow("shared with the group") << 0640;
        QTest::newRow("executable") << 0755;
    }
    void savingKeepsTheFilesMode()
    {
        QFETCH(int, mode);
        if (mode == 0444 && geteuid() != 0)
            QSKIP("only the superuser may replace a read-only file");
        const QString name = folder->filePath(QStringLiteral("kept.csv"));
        QVERIFY(WriteFileBytes(PathOf(name), "old\n").problem == FileProblem::None);
        // The mode is set after the first save, so the second save meets an existing file whose
        // mode it must carry over.
        QCOMPARE(chmod(QFile::encodeName(name).constData(), mode_t(mode)), 0);
        QCOMPARE(WriteFileBytes(PathOf(name), "new\n").problem, FileProblem::None);
        struct stat status {};
        QCOMPARE(stat(QFile::encodeName(name).constData(), &status), 0);
        // The mask 07777 keeps the permission and special bits and drops the file type, which
        // st_mode holds as well.
        QCOMPARE(int(status.st_mode & 07777), mode);
        QCOMPARE(ReadFileBytes(PathOf(name), 100).bytes, std::string("new\n"));
        // Hidden files are listed too, so a helper file left behind by the save would show up
        // here.
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.csv")});
    }

    void newFileTakesTheUsersMask()
    {
        // umask returns the old mask while setting the new one. A new file's usual 0666 without
        // the bits of 027 gives the 0640 expected below.
        const mode_t mask = umask(027);
        const QString name = folder->filePath(QStringLiteral("new.csv"));
        const FileProblem problem = WriteFileBytes(PathOf(name), "1\n").problem;
        // Restored before the first check, because a failing QCOMPARE leaves the function at once
        // and the mask belongs to the whole process.
        umask(mask);
        QCOMPARE(problem, FileProblem::None);
        struct stat status {};
        QCOMPARE(stat(QFile::encodeName(name).constData(), &status), 0);
        QCOMPARE(int(status.st_mode & 07777), 0640);
    }

    void savingThroughALinkKeepsTheLink()
    {
        const QString target = folder->filePath(QStringLiteral("target.csv"));
        const QString link = folder->filePath(QStringLiteral("link.csv"));
        QVERIFY(WriteFileBytes(PathOf(target), "old\n").problem == FileProblem::None);
        QVERIFY(QFile::link(target, link));
        // Saving to the link's name must change the target's content; replacing the link by a
        // plain file would leave the target with "old".
        QCOMPARE(WriteFileBytes(PathOf(link), "new\n").problem, FileProblem::None);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(ReadFileBytes(PathOf(target), 100).bytes, std::string("new\n"));
    }
#endif

    void failedSaveLeavesOnlyTheOldFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FileProblem>("problem");
        QTest::newRow("missing folder") << QStringLiteral("none/m.csv") << FileProblem::NotFound;
        QTest::newRow("a folder in the file's place") << QStringLiteral("sub") << FileProblem::IsFolder;
#if !defined(Q_OS_WIN)
        QTest::newRow("a pipe in the file's place") << QStringLiteral("pipe.csv") << FileProblem::NotRegular;
#endif
    }
    void failedSaveLeavesOnlyTheOldFile()
    {
        QFETCH(QString, path);
        QFETCH(FileProblem, problem);
        QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("sub")));
#if !defined(Q_OS_WIN)
        QCOMPARE(mkfifo(QFile::encodeName(folder->filePath(QStringLiteral("pipe.csv"))).constData(), 0600), 0);
#endif
        // Taken after the folder and the pipe are made. QDir::System is needed for the listing to
        // include the pipe.
        const QStringList before = QDir(folder->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        QElapsedTimer clock;
        clock.start();
        const FileWriting written = WriteFileBytes(PathOf(QDir(folder->path()).filePath(path)), "1\n");
        QVERIFY(clock.elapsed() < 1000); // a pipe is not opened, so nothing waits for a reader
        QCOMPARE(written.problem, problem);
        // No stamp comes with a failed save, so there is nothing a caller could mistake for the
        // state of a saved file.
        QVERIFY(!written.stamp);
        QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
    }

    void namesTheSystemsErrors_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<FileProblem>("problem");
        QTest::newRow("none") << 0 << FileProblem::None;
        QTest::newRow("ENOENT") << ENOENT << FileProblem::NotFound;
        QTest::newRow("EACCES") << EACCES << FileProblem::NoPermission;
        QTest::newRow("ENOSPC") << ENOSPC << FileProblem::NoSpace;
        QTest::newRow("EROFS") << EROFS << FileProblem::ReadOnly;
        // EIO has no code of its own here and comes out as Other.
        QTest::newRow("EIO") << EIO << FileProblem::Other;
    }
    void namesTheSystemsErrors()
    {
        QFETCH(int, error);
        QFETCH(FileProblem, problem);
        QCOMPARE(ProblemFromSystemError(error), problem);
    }

private:
    // The optional lets init build a new folder object in place of the old one.
    std::optional<QTemporaryDir> folder; // a fresh one for each test
};

// The tests need no window, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestFileBytes)
#include "tst_filebytes.moc"

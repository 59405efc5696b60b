// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "filebytes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <optional>
#include <string>

#if !defined(Q_OS_WIN)
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

// Checks reading, stamping, comparing and saving of files by calling ReadFileBytes, StampOf,
// IsSameFile, WriteFileBytes and ProblemFromSystemError on real files, nearly all of them in a
// temporary folder. Qt Test runs init before each test function and again before each row of its
// table, so rows share no files. A slot ending in _data fills the table that the slot of the same
// name fetches from, and FileProblem is declared a metatype so that it can be a column there.
// Where a save must be traced, killed or still running, the helper program RECTARRAYS_SAVEFILE
// does it in a process of its own.
Q_DECLARE_METATYPE(FileProblem)

namespace {

// Hands over UTF-16 and leaves the conversion to the native encoding to std::filesystem. A narrow
// string would be read in the system's code page on Windows, and the Cyrillic names used below
// could be lost.
std::filesystem::path PathOf(const QString &name) { return std::filesystem::path(name.toStdU16String()); }

} // namespace

class TestFileBytes : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // emplace destroys the previous QTemporaryDir first, which deletes its folder with
        // everything in it, and only then creates the next one. Paths kept from an earlier row are
        // therefore no longer valid.
        folder.emplace();
        QVERIFY(folder->isValid());
    }

    void readsRegularFilesUpToTheLimit_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<FileProblem>("problem");
        QTest::newRow("empty") << 0 << FileProblem::None;
        QTest::newRow("below the limit") << 99 << FileProblem::None;
        // The limit passed below is 100 and counts as allowed: 100 bytes are read, 101 are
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
        // QFile buffers what is written. Without closing, the file on disk could still be shorter
        // than length when it is read.
        file.close();

        const FileBytes read = ReadFileBytes(PathOf(name), 100);
        QCOMPARE(read.problem, problem);
        QCOMPARE(read.size, std::optional<std::uint64_t>(std::uint64_t(length))); // the size, not what was read
        // A file past the limit gives no partial content: for 101 bytes the problem is TooLarge,
        // the size is 101 and bytes is empty.
        QCOMPARE(read.bytes, problem == FileProblem::None ? content : std::string());
    }

    void refusesWhatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FileProblem>("problem");
        QTest::newRow("missing") << QStringLiteral("missing.csv") << FileProblem::NotFound;
        QTest::newRow("under a missing folder") << QStringLiteral("none/m.csv") << FileProblem::NotFound;
        QTest::newRow("folder") << QStringLiteral(".") << FileProblem::IsFolder;
#if !defined(Q_OS_WIN)
        // An absolute path, which QDir::filePath returns unchanged, so this row leaves the
        // temporary folder. The device delivers zeroes without end, so reading until the end of
        // the file would never finish.
        QTest::newRow("device") << QStringLiteral("/dev/zero") << FileProblem::NotRegular;
        QTest::newRow("a link to itself") << QStringLiteral("self.csv") << FileProblem::LinkLoop;
        QTest::newRow("two links to each other") << QStringLiteral("one.csv") << FileProblem::LinkLoop;
        // Here the loop is in the folder part: round points to itself, so the lookup fails before
        // m.csv is reached.
        QTest::newRow("under a looped folder") << QStringLiteral("round/m.csv") << FileProblem::LinkLoop;
#endif
    }
    void refusesWhatIsNoRegularFile()
    {
        QFETCH(QString, path);
        QFETCH(FileProblem, problem);
#if !defined(Q_OS_WIN)
        // The links are made for each row, used or not. Their targets are relative and so resolve
        // inside the temporary folder. Only the first entry spells out std::pair: it fixes the
        // element type for the list, and the other braces are converted to it.
        for (const auto &[link, target] :
             {std::pair{"self.csv", "self.csv"}, {"one.csv", "two.csv"}, {"two.csv", "one.csv"}, {"round", "round"}})
            QVERIFY(QFile::link(QString::fromLatin1(target), folder->filePath(QString::fromLatin1(link))));
#endif
        const FileBytes read = ReadFileBytes(PathOf(QDir(folder->path()).filePath(path)), 100);
        QCOMPARE(read.problem, problem);
        // Unlike a file that is too large, which still reports its size, these paths report none.
        QVERIFY(!read.size);
        QVERIFY(read.bytes.empty());
    }

#if !defined(Q_OS_WIN)
    // A plain open of a FIFO for reading blocks until some process opens it for writing. None does
    // here, so the call has to recognise the pipe without waiting.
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
        // The superuser bypasses permission bits, so the read below would succeed and the test
        // would prove nothing.
        if (geteuid() == 0)
            QSKIP("root reads every file");
        const QString name = folder->filePath(QStringLiteral("locked.csv"));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Leaves the owner the right to write but not to read. The folder can still be deleted
        // afterwards, since removing a file needs rights on its folder and not on the file.
        QVERIFY(QFile::setPermissions(name, QFileDevice::WriteOwner));
        QCOMPARE(ReadFileBytes(PathOf(name), 100).problem, FileProblem::NoPermission);
    }
#endif

    void stampTellsAnotherVersion()
    {
        const QString name = folder->filePath(QStringLiteral("stamped.csv"));
        QVERIFY(WriteFileBytes(PathOf(name), "1,2\n").problem == FileProblem::None);
        const FileBytes read = ReadFileBytes(PathOf(name), 100);
        // Checked on its own, so that the comparison below is between stamps that were really
        // taken.
        QVERIFY(read.stamp);
        QCOMPARE(StampOf(PathOf(name)), read.stamp);
        // Another program writes the same number of bytes: the stamp still tells.
        QFile other(name);
        // WriteOnly truncates the existing file and writes in place. Name and length stay the
        // same, 4 bytes before and after, so neither can be what tells the versions apart.
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("3,4\n");
        other.close();
        QVERIFY(StampOf(PathOf(name)) != read.stamp);
        // What a save answers is the stamp the file then has.
        const FileWriting written = WriteFileBytes(PathOf(name), "5,6\n");
        QVERIFY(written.stamp);
        QCOMPARE(StampOf(PathOf(name)), written.stamp);
        // A file that is not there has no stamp, which callers must expect.
        QVERIFY(!StampOf(PathOf(folder->filePath(QStringLiteral("missing.csv")))));
    }

    // What a command must not write over: the file it reads, by any of its names.
    void tellsOneFileHoweverItIsNamed_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("same");
        QTest::newRow("the same name") << QStringLiteral("m.csv") << true;
        QTest::newRow("through the current folder") << QStringLiteral("./m.csv") << true;
        QTest::newRow("through a folder and back") << QStringLiteral("sub/../m.csv") << true;
        QTest::newRow("a hard link") << QStringLiteral("hard.csv") << true;
#if !defined(Q_OS_WIN)
        QTest::newRow("a symbolic link") << QStringLiteral("link.csv") << true;
        QTest::newRow("a link to a link") << QStringLiteral("linklink.csv") << true;
#endif
        // The copy holds the same bytes, "1,2\n", as m.csv, so comparing contents would give the
        // wrong answer here.
        QTest::newRow("a copy") << QStringLiteral("copy.csv") << false;
        QTest::newRow("another file") << QStringLiteral("other.csv") << false;
        // A name that leads nowhere is simply not the same file; it must not count as a match or
        // throw.
        QTest::newRow("no file") << QStringLiteral("missing.csv") << false;
        QTest::newRow("its folder") << QStringLiteral(".") << false;
    }
    void tellsOneFileHoweverItIsNamed()
    {
        QFETCH(QString, other);
        QFETCH(bool, same);
        const QDir dir(folder->path());
        // Needed by the row "sub/../m.csv": on Unix the system looks up sub itself before going
        // back, so the path fails if the folder is missing.
        QVERIFY(dir.mkdir(QStringLiteral("sub")));
        for (const char *name : {"m.csv", "copy.csv"})
            QCOMPARE(WriteFileBytes(PathOf(dir.filePath(QString::fromLatin1(name))), "1,2\n").problem,
                     FileProblem::None);
        QCOMPARE(WriteFileBytes(PathOf(dir.filePath(QStringLiteral("other.csv"))), "3\n").problem, FileProblem::None);
        std::error_code error;
        // The overload taking an error_code does not throw, so a failure is reported by the check
        // below with the system's message.
        std::filesystem::create_hard_link(PathOf(dir.filePath(QStringLiteral("m.csv"))),
                                          PathOf(dir.filePath(QStringLiteral("hard.csv"))), error);
        QVERIFY2(!error, error.message().c_str());
#if !defined(Q_OS_WIN)
        QVERIFY(QFile::link(QStringLiteral("m.csv"), dir.filePath(QStringLiteral("link.csv"))));
        QVERIFY(QFile::link(QStringLiteral("link.csv"), dir.filePath(QStringLiteral("linklink.csv"))));
#endif
        const std::filesystem::path file = PathOf(dir.filePath(QStringLiteral("m.csv")));
        // Joined as plain text, so "./" and "sub/../" reach IsSameFile as written in the table.
        const std::filesystem::path named = PathOf(dir.path() + u'/' + other);
        QCOMPARE(IsSameFile(file, named), same);
        // The answer must not depend on which of the two names comes first, nor on which one is
        // missing.
        QCOMPARE(IsSameFile(named, file), same);
    }

#if defined(Q_OS_LINUX)
    void saveIsDurableInOrder_data()
    {
        QTest::addColumn<bool>("replacing");
        QTest::newRow("a new file") << false;
        QTest::newRow("replacing a file") << true;
    }
    // What a power cut may leave is decided by the order of the calls: the bytes written and synced
    // before a name leads to them, and the folder synced after, so that the name lasts.
    void saveIsDurableInOrder()
    {
        QFETCH(bool, replacing);
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        // A missing strace fails the test instead of skipping it, so the order of calls cannot go
        // unchecked unnoticed.
        QVERIFY2(!strace.isEmpty(), "strace is missing: install the package strace");
        const QString name = folder->filePath(QStringLiteral("saved.csv"));
        // The old file is written by this process before the trace starts, so its calls do not
        // appear in the log.
        if (replacing)
            QCOMPARE(WriteFileBytes(PathOf(name), "old\n").problem, FileProblem::None);
        const QString log = folder->filePath(QStringLiteral("calls.log"));
        QProcess traced;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LeakSanitizer cannot run under ptrace: in a sanitized build the traced save checks no leaks.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        traced.setProcessEnvironment(environment);
        // -f also follows threads and child processes, which puts a process number before the
        // calls, and -s 8 shortens the printed data. close is not among the traced calls, which
        // matters when descriptors are matched below.
        traced.start(strace, {"-f", "-qq", "-s", "8", "-o", log, "-e",
                              "trace=open,openat,write,fsync,fdatasync,rename,renameat,renameat2,link,linkat",
                              QStringLiteral(RECTARRAYS_SAVEFILE), name, "1"});
        QVERIFY(traced.waitForFinished(20000));
        QVERIFY2(traced.exitCode() == 0, traced.readAllStandardError().constData());
        QFile calls(log);
        QVERIFY(calls.open(QIODevice::ReadOnly));
        // Captures the function, its arguments and its numeric result, skipping a leading process
        // number. From 12 write(3, "11111111"..., 4001) = 4001 it takes write, then everything
        // between the outer parentheses, then 4001. A failed call matches too, with the result -1.
        const QRegularExpression call(QStringLiteral(R"(^(?:\d+\s+)?(\w+)\((.*)\)\s+=\s+(-?\d+))"));
        QString dataFd; // the file the bytes went to
        QStringList folderFds;
        QStringList seen; // what matters, in order
        for (const QString &line : QString::fromUtf8(calls.readAll()).split(u'\n')) {
            const QRegularExpressionMatch match = call.match(line);
            if (!match.hasMatch())
                continue;
            const QString function = match.captured(1), arguments = match.captured(2), result = match.captured(3);
            // The first argument is the descriptor for write, fsync and fdatasync. For the open
            // and rename calls this value is not used.
            const QString fd = arguments.section(u',', 0, 0);
            // Example: the bytes go to descriptor 3, it is closed, and the folder is then opened
            // as 3. dataFd is cleared and 3 joins folderFds, so the next fsync(3) counts as
            // syncing the folder and not the file. Of the other calls, only a write of 4001 bytes,
            // the helper's 4000 digits and newline in one piece, sets dataFd.
            if (function.startsWith(QLatin1String("open"))) { // a number taken again is another file
                if (result == dataFd)
                    dataFd.clear();
                folderFds.removeAll(result);
                if (arguments.contains(QLatin1String("O_DIRECTORY")))
                    folderFds << result;
            } else if (function == QLatin1String("write") && arguments.endsWith(QLatin1String(", 4001")))
                dataFd = fd, seen << QStringLiteral("write");
            else if (function.startsWith(QLatin1String("f")) && !dataFd.isEmpty() && fd == dataFd)
                seen << QStringLiteral("sync the file");
            else if (function.contains(QLatin1String("rename")) || function.contains(QLatin1String("link")))
                seen << QStringLiteral("name");
            else if (function.startsWith(QLatin1String("f")) && folderFds.contains(fd))
                seen << QStringLiteral("sync the folder");
        }
        // Keeps the first occurrence of each step over the whole list, not just among neighbours,
        // so what is compared is the order in which the steps first happen.
        seen.removeDuplicates(); // a link then a rename is one naming
        QCOMPARE(seen.join(QLatin1String(", ")), QStringLiteral("write, sync the file, name, sync the folder"));
        // The order alone does not show that the right bytes arrived, so the result is read back,
        // with a limit well above its 4001 bytes.
        QCOMPARE(ReadFileBytes(PathOf(name), 10000).bytes, std::string(4000, '1') + "\n");
    }
#endif

    // A save killed between naming its new file and the rename leaves that name: the next save of
    // the same file removes it once its writer is gone, and nothing else.
    void nextSaveRemovesWhatAKilledOneLeft_data()
    {
        QTest::addColumn<QString>("leftover");
        QTest::addColumn<bool>("removed");
        // DEAD and RUNNING are placeholders: the test puts in the numbers of real processes, which
        // are known only when it runs.
        QTest::newRow("a save's whose writer is gone") << ".m.csv.DEAD-12-1.part" << true;
        QTest::newRow("one of a name beyond ASCII") << ".матрица.csv.DEAD-12-1.part" << true;
        // The digits fit no 64-bit integer and no dash follows them, so the name does not have the
        // form of a save's and must stay.
        QTest::newRow("a run of digits with no dash") << ".m.csv.99999999999999999999999.part" << false;
        // This form has one number after the process number instead of two. 99999999999 is beyond
        // 32 bits, so no running process can have it.
        QTest::newRow("an older version's, with no writer") << ".m.csv.99999999999-1.part" << true;
        // The writer may still be about to rename this file, so removing it would break a save in
        // progress.
        QTest::newRow("a save's whose writer runs") << ".m.csv.RUNNING-12-1.part" << false;
        QTest::newRow("another file's") << ".other.csv.DEAD-12-1.part" << false;
        QTest::newRow("no save's name") << ".m.csv.notes.part" << false;
        QTest::newRow("not hidden") << "m.csv.DEAD-12-1.part" << false;
    }
    void nextSaveRemovesWhatAKilledOneLeft()
    {
        QFETCH(QString, leftover);
        QFETCH(bool, removed);
        QProcess gone; // a process that has ended: its number is free
        gone.start(QStringLiteral(RECTARRAYS_SAVEFILE), QStringList());
        QVERIFY(gone.waitForStarted());
        // Must be read between start and end: once the process has finished, processId returns 0.
        const qint64 goneNumber = gone.processId();
        QVERIFY(gone.waitForFinished());
        QProcess running;
        // Saves under another name in the same folder, so its own files do not mix with those of
        // m.csv. It has to keep running until the save below has looked for its number.
        running.start(QStringLiteral(RECTARRAYS_SAVEFILE), {folder->filePath(QStringLiteral("busy.csv")), "0"});
        QVERIFY(running.waitForStarted());
        leftover.replace(QStringLiteral("DEAD"), QString::number(goneNumber));
        leftover.replace(QStringLiteral("RUNNING"), QString::number(running.processId()));
        // The saved file must be the one the leftover belongs to, so the Cyrillic row saves the
        // Cyrillic name. For ".other.csv" the save is still of m.csv, which is why that leftover
        // stays.
        const QString name = folder->filePath(
            leftover.contains(QStringLiteral("матрица")) ? QStringLiteral("матрица.csv") : QStringLiteral("m.csv"));
        QCOMPARE(WriteFileBytes(PathOf(folder->filePath(leftover)), "half\n").problem, FileProblem::None);
        // The result is kept and compared only after the helper has been killed and waited for,
        // because a failing QCOMPARE returns from the function at once.
        const FileProblem problem = WriteFileBytes(PathOf(name), "1\n").problem;
        running.kill();
        running.waitForFinished();
        QCOMPARE(problem, FileProblem::None);
        QCOMPARE(QFile::exists(folder->filePath(leftover)), !removed);
    }

    // The save killed at random moments: the file is whole, the old version or the new one, and
    // after the next save nothing but the file is in its folder.
    void killedSaveLeavesOnlyTheFile()
    {
        const QString name = folder->filePath(QStringLiteral("m.csv"));
        // The two contents the helper may leave, 4001 and 6001 bytes. They differ in length and in
        // every digit, so a cut or mixed file equals neither.
        const QByteArray versions[] = {QByteArray(4000, '1') + '\n', QByteArray(6000, '2') + '\n'};
        int leftBehind = 0;
        for (int kill = 0; kill < 40; ++kill) {
            QProcess saving;
            saving.start(QStringLiteral(RECTARRAYS_SAVEFILE), {name, "0"});
            QVERIFY(saving.waitForStarted());
            // Waits from 0 to 29999 microseconds, just under 30 ms, so the kills fall at different
            // stages of starting and saving.
            QThread::usleep(QRandomGenerator::global()->bounded(30000));
            saving.kill();
            QVERIFY(saving.waitForFinished());
            QFile file(name);
            // No file at all is accepted here, since an early kill can come before the first save
            // has given the file its name.
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = file.readAll();
                file.close(); // Windows replaces no file another program holds open
                QVERIFY2(bytes == versions[0] || bytes == versions[1], qPrintable(QString::number(bytes.size())));
            }
            const QStringList entries =
                QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
            // Counts a round once if there is more in the folder than the file itself. With m.csv
            // and one leftover, 2 > 1 adds 1; with a leftover and no m.csv yet, 1 > 0 adds 1 as
            // well.
            leftBehind += entries.size() > (file.exists() ? 1 : 0) ? 1 : 0;
            QProcess next;
            next.start(QStringLiteral(RECTARRAYS_SAVEFILE), {name, "1"});
            QVERIFY(next.waitForFinished());
            QVERIFY2(next.exitCode() == 0, next.readAllStandardError().constData());
            // Hidden entries are listed because the names a save leaves begin with a dot; without
            // that flag they would go unnoticed on Unix.
            QCOMPARE(
                QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                QStringList{QStringLiteral("m.csv")});
        }
        // Only reported, not checked: the number depends on timing, and 0 is a valid result.
        qInfo("%d of 40 kills left a name until the next save", leftBehind);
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
        // The skip ends this row only; the other modes are still tested for ordinary users.
        if (mode == 0444 && geteuid() != 0)
            QSKIP("only the superuser may replace a read-only file");
        const QString name = folder->filePath(QStringLiteral("kept.csv"));
        QVERIFY(WriteFileBytes(PathOf(name), "old\n").problem == FileProblem::None);
        QCOMPARE(chmod(QFile::encodeName(name).constData(), mode_t(mode)), 0);
        QCOMPARE(WriteFileBytes(PathOf(name), "new\n").problem, FileProblem::None);
        struct stat status {};
        QCOMPARE(stat(QFile::encodeName(name).constData(), &status), 0);
        // The mask drops the file type, which st_mode also holds, and keeps the permissions with
        // the setuid, setgid and sticky bits.
        QCOMPARE(int(status.st_mode & 07777), mode);
        QCOMPARE(ReadFileBytes(PathOf(name), 100).bytes, std::string("new\n"));
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.csv")});
    }

    void newFileTakesTheUsersMask()
    {
        // The mask belongs to the whole process, so it is put back before the first check: a
        // failing check returns, and later tests would create their files under 027.
        const mode_t mask = umask(027);
        const QString name = folder->filePath(QStringLiteral("new.csv"));
        const FileProblem problem = WriteFileBytes(PathOf(name), "1\n").problem;
        umask(mask);
        QCOMPARE(problem, FileProblem::None);
        struct stat status {};
        QCOMPARE(stat(QFile::encodeName(name).constData(), &status), 0);
        // The usual 0666 for a new file, less the mask 027, gives 0640: the group may read and
        // others get nothing.
        QCOMPARE(int(status.st_mode & 07777), 0640);
    }

    // Renaming a new file onto the link's own name would replace the link with a regular file and
    // leave the target old. Both are checked: the link is still one, and the target has the new
    // bytes.
    void savingThroughALinkKeepsTheLink()
    {
        const QString target = folder->filePath(QStringLiteral("target.csv"));
        const QString link = folder->filePath(QStringLiteral("link.csv"));
        QVERIFY(WriteFileBytes(PathOf(target), "old\n").problem == FileProblem::None);
        QVERIFY(QFile::link(target, link));
        QCOMPARE(WriteFileBytes(PathOf(link), "new\n").problem, FileProblem::None);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(ReadFileBytes(PathOf(target), 100).bytes, std::string("new\n"));
    }
#endif

    void failedSaveLeavesOnlyTheOldFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FileProblem>("problem");
        // A save does not create missing folders; it fails, and the listing below shows that none
        // has appeared.
        QTest::newRow("missing folder") << QStringLiteral("none/m.csv") << FileProblem::NotFound;
        QTest::newRow("a folder in the file's place") << QStringLiteral("sub") << FileProblem::IsFolder;
#if !defined(Q_OS_WIN)
        QTest::newRow("a pipe in the file's place") << QStringLiteral("pipe.csv") << FileProblem::NotRegular;
        QTest::newRow("a link to itself") << QStringLiteral("self.csv") << FileProblem::LinkLoop;
#endif
    }
    void failedSaveLeavesOnlyTheOldFile()
    {
        QFETCH(QString, path);
        QFETCH(FileProblem, problem);
        QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("sub")));
#if !defined(Q_OS_WIN)
        QCOMPARE(mkfifo(QFile::encodeName(folder->filePath(QStringLiteral("pipe.csv"))).constData(), 0600), 0);
        QVERIFY(QFile::link(QStringLiteral("self.csv"), folder->filePath(QStringLiteral("self.csv"))));
#endif
        // The folder's state before the save, with hidden names and, through QDir::System, the
        // pipe, which would otherwise be left out on Unix. The same filters are used afterwards,
        // so any file the failed save leaves makes the lists differ.
        const QStringList before =
            QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        QElapsedTimer clock;
        clock.start();
        const FileWriting written = WriteFileBytes(PathOf(QDir(folder->path()).filePath(path)), "1\n");
        QVERIFY(clock.elapsed() < 1000); // a pipe is not opened, so nothing waits for a reader
        QCOMPARE(written.problem, problem);
        // A stamp comes only with a save that succeeded, so a caller cannot mistake the old file's
        // version for one it wrote.
        QVERIFY(!written.stamp);
        QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 before);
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
        // Stands for the errors without a name of their own, which come out as Other.
        QTest::newRow("EIO") << EIO << FileProblem::Other;
        QTest::newRow("ELOOP") << ELOOP << FileProblem::LinkLoop;
    }
    void namesTheSystemsErrors()
    {
        QFETCH(int, error);
        QFETCH(FileProblem, problem);
        QCOMPARE(ProblemFromSystemError(error), problem);
    }

private:
    std::optional<QTemporaryDir> folder; // a fresh one for each test
};

// Builds a main with a QCoreApplication and no GUI, so the tests run without a display. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestFileBytes)
#include "tst_filebytes.moc"

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "filebytes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <string>

#if !defined(Q_OS_WIN)
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

Q_DECLARE_METATYPE(FileProblem)

namespace {

std::filesystem::path PathOf(const QString &name) { return std::filesystem::path(name.toStdU16String()); }

} // namespace

class TestFileBytes : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(folder.isValid()); }

    void readsRegularFilesUpToTheLimit_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<FileProblem>("problem");
        QTest::newRow("empty") << 0 << FileProblem::None;
        QTest::newRow("below the limit") << 99 << FileProblem::None;
        QTest::newRow("at the limit") << 100 << FileProblem::None;
        QTest::newRow("one byte past it") << 101 << FileProblem::TooLarge;
        QTest::newRow("far past it") << 5000 << FileProblem::TooLarge;
    }
    void readsRegularFilesUpToTheLimit()
    {
        QFETCH(int, length);
        QFETCH(FileProblem, problem);
        const std::string content(std::size_t(length), 'x');
        const QString name = folder.filePath(QStringLiteral("матрица.csv")); // a name beyond ASCII
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content.data(), qint64(content.size()));
        file.close();

        const FileBytes read = ReadFileBytes(PathOf(name), 100);
        QCOMPARE(read.problem, problem);
        QCOMPARE(read.size, std::optional<std::uint64_t>(std::uint64_t(length))); // the size, not what was read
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
        QTest::newRow("device") << QStringLiteral("/dev/zero") << FileProblem::NotRegular;
#endif
    }
    void refusesWhatIsNoRegularFile()
    {
        QFETCH(QString, path);
        QFETCH(FileProblem, problem);
        const FileBytes read = ReadFileBytes(PathOf(QDir(folder.path()).filePath(path)), 100);
        QCOMPARE(read.problem, problem);
        QVERIFY(!read.size);
        QVERIFY(read.bytes.empty());
    }

#if !defined(Q_OS_WIN)
    void neverWaitsForAFifosWriter()
    {
        const QString name = folder.filePath(QStringLiteral("pipe.csv"));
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
        const QString name = folder.filePath(QStringLiteral("locked.csv"));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(QFile::setPermissions(name, QFileDevice::WriteOwner));
        QCOMPARE(ReadFileBytes(PathOf(name), 100).problem, FileProblem::NoPermission);
    }
#endif

    void namesTheSystemsErrors_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<FileProblem>("problem");
        QTest::newRow("none") << 0 << FileProblem::None;
        QTest::newRow("ENOENT") << ENOENT << FileProblem::NotFound;
        QTest::newRow("EACCES") << EACCES << FileProblem::NoPermission;
        QTest::newRow("ENOSPC") << ENOSPC << FileProblem::NoSpace;
        QTest::newRow("EROFS") << EROFS << FileProblem::ReadOnly;
        QTest::newRow("EIO") << EIO << FileProblem::Other;
    }
    void namesTheSystemsErrors()
    {
        QFETCH(int, error);
        QFETCH(FileProblem, problem);
        QCOMPARE(ProblemFromSystemError(error), problem);
    }

private:
    QTemporaryDir folder;
};

QTEST_GUILESS_MAIN(TestFileBytes)
#include "tst_filebytes.moc"

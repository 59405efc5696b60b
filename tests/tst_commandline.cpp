// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The program from a shell: its arguments, the report of every kind of file in each format, the
// exit codes, standard input and a run with no display, and the same results and messages as the
// real window gives for the same file.

#include "blocktext.h"
#include "commandline.h"
#include "commandlinetexts.h"
#include "formdriver.h"
#include "language.h"
#include "namedfile.h"
#include "report.h"
#include "reportfields.h"
#include "systempath.h"
#include "texts.h"
#include "workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <utility>

#if defined(Q_OS_UNIX)
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Exercises the command-line side in three ways: by calling the parser and the processing function
// in this process, by starting the built program as a child, and by opening the same file in the
// window and comparing the two. Table rows write their input files into one shared temporary
// folder as they are built, so a test function finds them on disk when it runs. Reports come back
// as raw bytes and are then taken apart as text lines, CSV records or JSON, and most tests compare
// an exit code beside the content. The default QLocale is shared by the whole process and outlives
// a test, so a test that expects a certain decimal sign sets it first.
Q_DECLARE_METATYPE(RunMode)
Q_DECLARE_METATYPE(ReportFormat)

namespace {

// A rows x cols table of cells "r*10+c" (so no two are equal), with one cell replaced when asked.
QByteArray Table(int rows, int cols, char separator = ',', CellPlace badAt = {0, 0}, const QByteArray &bad = "x")
{
    // Up to ten columns the values do not collide: row 1 ends at 20 and row 2 starts at 21. In
    // Table(10, 10) the last column is 20, 30 up to 110, which gives the mean 65 and the maximum
    // 110 that the rows for the largest size expect.
    QByteArray bytes;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            if (c > 1)
                bytes += separator;
            // CellPlace holds the column first and the row second, so {2, 3} is column 2 of row 3.
            // The default {0, 0} matches no cell because both counters start at 1. The replacement
            // goes in raw: a value that holds the separator must bring its own quotes, as
            // "\"a;b\"" does.
            bytes += (CellPlace{c, r} == badAt) ? bad : QByteArray::number(r * 10 + c);
        }
        bytes += '\n';
    }
    return bytes;
}

// The program's report of one request, run in this process.
struct Run {
    // A value the processing does not return in these tests, which expect 0, 1 or 2, so a run that
    // set nothing cannot pass for a success.
    int exitCode = -1;
    QByteArray out;
};

// Lets ProcessFiles write to an anonymous temporary file and reads it back, which spares a child
// process and lets the caller control the default QLocale. The real stdin is handed over as well,
// but it matters just for a request that names "-".
Run ProcessInProcess(const CommandLineRequest &request)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> out(std::tmpfile(), &std::fclose);
    Run run;
    run.exitCode = ProcessFiles(request, stdin, out.get());
    // A stream opened for update must be repositioned between writing and reading. The rewind also
    // flushes what is still buffered, so without it the report could come back short or empty.
    std::rewind(out.get());
    char chunk[4096];
    // Reads in chunks until fread returns 0. The bytes are appended with their count, so a zero
    // byte in a report would be kept and not end it early.
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, out.get())) > 0;)
        run.out.append(chunk, int(got));
    return run;
}

// The program itself, with no display to reach: a GUI platform would fail to start.
struct ProgramRun {
    // Stays at -1 when the program could not be started, and RunProgram sets the same value when
    // it ended by a crash, so neither is mistaken for one of the program's own exit codes.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The program, or another that starts it (program) with the arguments.
ProgramRun RunProgram(const QStringList &arguments, const QByteArray &input = {},
                      const QProcessEnvironment &extra = QProcessEnvironment(),
                      const QString &program = QStringLiteral(RECTARRAYS_PROGRAM), const QString &workingFolder = {})
{
    // A fresh process for each call. An empty workingFolder leaves the child in the folder of this
    // test; a test with relative file names passes its own folder.
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
#if defined(Q_OS_WIN)
    // Windows always has its desktop, and under Wine a GUI application (the PDF's) needs Wine's X
    // server for it.
    const bool withoutDisplay = !arguments.contains(QStringLiteral("--pdf"));
#else
    const bool withoutDisplay = true;
#endif
    if (withoutDisplay) { // and a platform that would need one, which must not be loaded
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // Naming xcb while both display variables are gone makes an accidental GUI start visible:
        // a Qt application that loaded this platform would abort, and the exit code would no
        // longer be the expected one.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    // The locale is fixed so that the decimal sign and the encoding of the Cyrillic output do not
    // depend on the shell the tests are started from.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // The caller's variables go in last, so they win over everything set above.
    for (const QString &name : extra.keys())
        environment.insert(name, extra.value(name));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProgramRun run;
    // A program that did not start leaves the run at its defaults, -1 and two empty outputs, and
    // the caller's comparison of the exit code then fails.
    if (!process.waitForStarted(10000))
        return run;
    process.write(input);
    // Closing the channel is what gives the child its end of input. Without it a run that reads
    // "-" would go on waiting for more after the last byte until the timeout.
    process.closeWriteChannel();
    process.waitForFinished(20000);
    // exitCode() has no meaning after a crash, so the exit status is asked first and a crash
    // becomes -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// A record of a CSV report, read as RFC 4180 says (wider than any matrix, so not by the block reader).
QStringList CsvRecord(const QByteArray &report, int record)
{
    // One empty record is there from the start, so records.back() is valid when the first field
    // ends.
    QList<QStringList> records{{}};
    QString field;
    bool quoted = false;
    const QString text = QString::fromUtf8(report);
    for (decltype(text.size()) i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // Must be tried before the plain quote below. In "a""b" the first quote opens, the doubled
        // pair adds one quote character and is skipped as a whole, and the last quote closes,
        // which gives a"b. Taken singly, the pair would close and reopen the field and the
        // character would be lost.
        if (quoted && ch == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
            field += ch;
            ++i;
        } else if (ch == u'"') {
            quoted = !quoted;
        } else if (!quoted && ch == u',') {
            records.back() << std::exchange(field, QString());
        } else if (!quoted && ch == u'\n') {
            // Each line break outside quotes closes the field and opens a new, empty record. A
            // report of one header and one record therefore ends with a third record that is
            // empty, which is what asking for record 2 returns, the same as for a record out of
            // range. Text after the last line break is not kept, and a carriage return outside
            // quotes would stay in its field.
            records.back() << std::exchange(field, QString());
            records.append(QStringList());
        } else {
            field += ch;
        }
    }
    return record < records.size() ? records.at(record) : QStringList();
}

// Looks the column up by name in the header and takes the same position in the first record, so it
// suits a report about a single file. A missing column gives "<no name>" instead of an empty
// string: a test that expects an empty field then fails and shows which column was not there.
QString CsvField(const QByteArray &report, const QString &column)
{
    const QStringList header = CsvRecord(report, 0);
    const QStringList record = CsvRecord(report, 1);
    const auto at = header.indexOf(column);
    return at >= 0 && at < record.size() ? record.at(at) : QStringLiteral("<no %1>").arg(column);
}

} // namespace

// Qt Test calls a slot ending in _data just before the slot it is named after, and calls that slot
// once for each row. The window tests work on the form and the helpers inherited from WindowTest,
// while the rest need just the folder and the built program.
class TestCommandLine : public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();

    void parsesArguments_data();
    void parsesArguments();
    void rejectsArguments_data();
    void rejectsArguments();

    void reportsEachFile_data();
    void reportsEachFile();
    void textShowsUserDecimalSeparator();
    void textShowsControlsEscaped_data();
    void textShowsControlsEscaped();
    void machineFormatsAgree_data();
    void machineFormatsAgree();
    void reportsEachFileAsIfAlone_data();
    void reportsEachFileAsIfAlone();

    void exitCodes_data();
    void exitCodes();
    void readsStandardInput();
    void namesInAnyBytes_data();
    void namesInAnyBytes();
    void failsWhenReportIsLost();
    void failsWhenAnswerIsLost_data();
    void failsWhenAnswerIsLost();
    void loadsNoGuiPlatform();
    void writesThePageWithoutADisplay();
    void neverWritesThePageOverItsMatrix_data();
    void neverWritesThePageOverItsMatrix();
    void speaksTheLanguageAskedFor_data();
    void speaksTheLanguageAskedFor();

    void answersAsTheWindow_data();
    void answersAsTheWindow();
    void refusesAsTheWindow_data();
    void refusesAsTheWindow();

private:
    QString Write(const QString &name, const QByteArray &bytes);
    // Shared by all tests and deleted with its contents at the end. A name used twice is
    // overwritten, so a test that depends on the content writes the file itself and does not count
    // on an earlier one.
    QTemporaryDir folder;
};

void TestCommandLine::initTestCase()
{
    // The variable would turn the expected Russian messages into another language, both in this
    // process and in the children, which inherit its environment.
    qunsetenv("RECTARRAYS_LANG");
    QVERIFY(folder.isValid());
    // Open to an ordinary user, so that only a file's own mode keeps one from reading it.
    QVERIFY(QFile::setPermissions(folder.path(), QFile::permissions(folder.path()) | QFile::ReadOther |
                                                     QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
    // Stops the run here if the program was not built, where otherwise each test that starts it
    // would fail with a bare exit code.
    QVERIFY(QFile::exists(QStringLiteral(RECTARRAYS_PROGRAM)));
}

// Creates or replaces a file in the shared folder and returns its full path. No text mode is asked
// for, so line ends and zero bytes reach the disk as given, and the QFile is closed on return,
// before the path can be used. A failure ends the whole run through qFatal: QVERIFY returns
// without a value and cannot stand in a function that returns a string.
QString TestCommandLine::Write(const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestCommandLine::parsesArguments_data()
{
    // Values are streamed into a row in the order in which the columns are added, so a new column
    // has to be added to each row at the same position. The two enum columns work because the
    // types are declared as metatypes above.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<RunMode>("mode");
    QTest::addColumn<ReportFormat>("format");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("pdfOutput");

    // Serves as the empty argument list and as the empty list of files.
    const QStringList none;
    QTest::newRow("windowAlone") << none << RunMode::Window << ReportFormat::Text << none << ""
                                 << "";
    QTest::newRow("windowWithFile") << QStringList{"m.csv"} << RunMode::Window << ReportFormat::Text
                                    << QStringList{"m.csv"} << ""
                                    << "";
    QTest::newRow("windowInLanguage") << QStringList{"--lang", "en", "m.csv"} << RunMode::Window << ReportFormat::Text
                                      << QStringList{"m.csv"} << "en"
                                      << "";
    // Options of the toolkit are no usage error in window mode. Those with a value take it along,
    // so "fusion" and "offscreen" must not end up among the files, while "-reverse" has no value
    // and "m.csv" after it is a file.
    QTest::newRow("qtOptionsLeftToWindow")
        << QStringList{"-style", "fusion", "--platform", "offscreen", "-reverse", "m.csv"} << RunMode::Window
        << ReportFormat::Text << QStringList{"m.csv"} << ""
        << "";
    QTest::newRow("process") << QStringList{"--process", "a.csv", "b.tsv"} << RunMode::Process << ReportFormat::Text
                             << QStringList{"a.csv", "b.tsv"} << ""
                             << "";
    // With the row below it covers both spellings of a value, attached by "=" and as the next
    // argument, and options on either side of the file names.
    QTest::newRow("formatBeforeAndAttached") << QStringList{"--format=json", "--process", "a.csv"} << RunMode::Process
                                             << ReportFormat::Json << QStringList{"a.csv"} << ""
                                             << "";
    QTest::newRow("formatCsv") << QStringList{"--process", "--format", "csv", "a.csv", "--lang=ru"} << RunMode::Process
                               << ReportFormat::Csv << QStringList{"a.csv"} << "ru"
                               << "";
    // A lone "-" switches to processing without --process being given, since a window has no use
    // for standard input here.
    QTest::newRow("standardInputAlone") << QStringList{"-"} << RunMode::Process << ReportFormat::Text
                                        << QStringList{"-"} << ""
                                        << "";
    // After "--" nothing is an option any more, so a file that is really named "--help" can still
    // be processed.
    QTest::newRow("namesAfterDoubleDash") << QStringList{"--process", "--", "--help", "-x"} << RunMode::Process
                                          << ReportFormat::Text << QStringList{"--help", "-x"} << ""
                                          << "";
    // Help wins over both the processing and the version, wherever it stands, and the file list
    // comes back empty.
    QTest::newRow("helpAnswersFirst") << QStringList{"--process", "a.csv", "--help", "--version"} << RunMode::Help
                                      << ReportFormat::Text << none << ""
                                      << "";
    QTest::newRow("version") << QStringList{"--version"} << RunMode::Version << ReportFormat::Text << none << ""
                             << "";
    // The name after --pdf is the output and the next one is the matrix. The order matters, since
    // the first of the two is the file that gets written.
    QTest::newRow("pdf") << QStringList{"--pdf", "out.pdf", "m.csv"} << RunMode::Pdf << ReportFormat::Text
                         << QStringList{"m.csv"} << ""
                         << "out.pdf";
    // One rule for a language's name in every mode; an unknown one is no usage error.
    QTest::newRow("languageInCapitals") << QStringList{"--lang", "EN", "--process", "a.csv"} << RunMode::Process
                                        << ReportFormat::Text << QStringList{"a.csv"} << "en"
                                        << "";
    QTest::newRow("languageWithRegion") << QStringList{"--lang=en_US", "--pdf", "o.pdf", "a.csv"} << RunMode::Pdf
                                        << ReportFormat::Text << QStringList{"a.csv"} << "en"
                                        << "o.pdf";
    QTest::newRow("languageWithBritishRegion") << QStringList{"--lang", "en-GB", "m.csv"} << RunMode::Window
                                               << ReportFormat::Text << QStringList{"m.csv"} << "en"
                                               << "";
    QTest::newRow("unknownLanguageStillOpensWindow")
        << QStringList{"--lang", "xx", "m.csv"} << RunMode::Window << ReportFormat::Text << QStringList{"m.csv"} << "xx"
        << "";
}

void TestCommandLine::parsesArguments()
{
    QFETCH(QStringList, arguments);
    // The program's name stands first, as in a real argument list, and must not be counted as a
    // file.
    const CommandLineRequest request = ParseCommandLine(QStringList{"rectarrays"} + arguments);
    // Compared before anything else, so a row rejected by mistake fails with the parser's own
    // reason in the message.
    QCOMPARE(request.usageError, QString());
    QTEST(request.mode, "mode");
    QTEST(request.format, "format");
    QTEST(request.files, "files");
    // The language is the language module's to choose (empty in the table: none asked, Russian).
    QFETCH(QString, language);
    QCOMPARE(RequestedLanguage(QStringList{"rectarrays"} + arguments),
             language.isEmpty() ? QStringLiteral("ru") : language);
    QTEST(request.pdfOutput, "pdfOutput");
}

void TestCommandLine::rejectsArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");

    // Each reason is a fragment of the Russian message, mostly the offending word in its quotes,
    // so the wording around it may change while the message must still name what was wrong.
    QTest::newRow("unknownOption") << QStringList{"--process", "--frmat", "csv", "a.csv"} << "«--frmat»";
    QTest::newRow("unknownOptionAlone") << QStringList{"--bogus"} << "«--bogus»";
    QTest::newRow("formatWithoutValue") << QStringList{"--process", "a.csv", "--format"} << "«--format»";
    QTest::newRow("unknownFormat") << QStringList{"--process", "--format", "xml", "a.csv"} << "«xml»";
    QTest::newRow("languageWithoutName") << QStringList{"--process", "a.csv", "--lang"} << "«--lang»";
    QTest::newRow("processNothing") << QStringList{"--process"} << "ни одного файла";
    QTest::newRow("pdfWithoutMatrix") << QStringList{"--pdf", "out.pdf"} << "два имени";
    QTest::newRow("pdfWithoutAnything") << QStringList{"--pdf"} << "два имени";
    QTest::newRow("pdfAndProcess") << QStringList{"--process", "--pdf", "out.pdf", "a.csv"} << "«--process» и «--pdf»";
    // A format without --process would have no effect in the window, and it is rejected rather
    // than silently dropped.
    QTest::newRow("formatForWindow") << QStringList{"--format", "csv", "a.csv"} << "«--format»";
}

void TestCommandLine::rejectsArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    const CommandLineRequest request = ParseCommandLine(QStringList{"rectarrays"} + arguments);
    QCOMPARE(request.mode, RunMode::UsageError);
    QVERIFY2(request.usageError.contains(reason), qPrintable(request.usageError));
}

// Every kind of file against every format: each names the file's status and, in text, what a
// person reads. A file that was not processed gives the exit code 1.
void TestCommandLine::reportsEachFile_data()
{
    QTest::addColumn<ReportFormat>("format");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("detail");     // a field checked in the machine formats: "column=value"
    QTest::addColumn<QString>("textNeedle"); // what the text report says

    // Describes one file and what is expected of it in each format. The fixed words are plain
    // literals, while the path and the detail can hold the temporary folder's name and have to be
    // strings built at run time.
    struct Kind {
        const char *name;
        QString path;
        const char *status;
        const char *reason;
        QString detail;
        const char *needle;
    };
    QByteArray tooLarge = Table(2, 2);
    // Pads a small valid table with line breaks to one byte over the limit. Table(2, 2) takes 12
    // bytes, so with the 65537 bytes that the row's text names, 65525 line breaks are added. The
    // file has to be refused for its size alone, since its cells are in order.
    tooLarge += QByteArray(int(MaxTableTextBytes) + 1 - tooLarge.size(), '\n');
    const QString folderPath = folder.filePath(QStringLiteral("folder.csv"));
    // A folder whose name ends in .csv, so the name alone cannot tell it from a table.
    QDir().mkpath(folderPath);
    // The path is built on every system, but the pipe itself is made on Unix alone. Opening a pipe
    // for reading in the plain way waits for a writer, and none ever comes here, so a program that
    // did not look at the kind of file first would hang instead of refusing it.
    const QString fifoPath = folder.filePath(QStringLiteral("fifo.csv"));
#if defined(Q_OS_UNIX)
    ::mkfifo(QFile::encodeName(fifoPath).constData(), 0600);
    // Mode 0 keeps the owner out, but not root, which is why reportsEachFile has a branch of its
    // own for this row.
    const QString lockedPath = Write(QStringLiteral("locked.csv"), Table(2, 2));
    ::chmod(QFile::encodeName(lockedPath).constData(), 0);
#endif
    // The workbook builders return std::string. The conversion goes by length, so the zero bytes
    // of a binary file survive.
    const auto Bytes = [](const std::string &bytes) { return QByteArray::fromStdString(bytes); };
    // 512 bytes shared by two rows. Each appends a different name, written with two bytes a
    // letter, and that name alone decides between an old workbook and a password. The lengths 16
    // and 32 given there are needed because the zero bytes would end a plain C string at its first
    // letter.
    const QByteArray ole2 = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0');
    // The expected values can be worked out by hand. "1,-2" over "4,5" has the means (1+4)/2 = 2.5
    // and (-2+5)/2 = 1.5, hence mean2=1.5. An empty cell is no error but counts as 0: in
    // badLastRowFirstColumn it becomes the minimum, at column 1, row 10, since the other cells are
    // 12 or more or at least 11. Text names the column first, while the machine form R1C2 names
    // the row first.
    std::vector<Kind> kinds{
        {"good", Write("good.csv", "1,-2\n4,5\n"), "processed", "", "mean2=1.5",
         "Результирующий массив: (средние по столбцам) 2.5; 1.5"},
        {"goodExtremes", Write("extremes.tsv", "7\t-3\n-3\t7\n"), "processed", "", "max_cells=R1C1 R2C2",
         "MIN: -3 (столбец 1, строка 2; столбец 2, строка 1)"},
        {"largestSize", Write("ten.csv", Table(10, 10)), "processed", "", "mean10=65",
         "MAX: 110 (столбец 10, строка 10)"},
        {"oneCell", Write("one.txt", "-7\n"), "processed", "", "min=-7", "Количество столбцов: 1"},
        {"badFirstCell", Write("b11.csv", Table(3, 3, ',', {1, 1})), "incorrect_data", "", "bad_row=1",
         "Некорректные данные! столбец 1, строка 1: «x»"},
        {"badLastCell", Write("b1010.csv", Table(10, 10, ',', {10, 10}, "1.5")), "incorrect_data", "", "bad_column=10",
         "Некорректные данные! столбец 10, строка 10: «1.5»"},
        {"badInsideCell", Write("b23.csv", Table(4, 3, ',', {2, 3})), "incorrect_data", "", "bad_column=2",
         "Некорректные данные! столбец 2, строка 3: «x»"},
        {"badFirstRowLastColumn", Write("b101.csv", Table(10, 10, ';', {10, 1}, "\"a;b\"")), "incorrect_data", "",
         "bad_text=a;b", "столбец 10, строка 1: «a;b»"},
        {"badLastRowFirstColumn", Write("b110.csv", Table(10, 10, ',', {1, 10}, "")), "processed", "", "min=0",
         "MIN: 0 (столбец 1, строка 10)"},
        {"tooManyRows", Write("rows.csv", Table(11, 2)), "refused", "too_many_cells", "rows=11",
         "(строк: 11, столбцов: 2)"},
        {"tooManyColumns", Write("cols.csv", Table(1, 11)), "refused", "too_many_cells", "columns=11",
         "(строк: 1, столбцов: 11)"},
        {"noCell", Write("blank.csv", "\n\n"), "refused", "no_cell",
         "message=В файле «" + QDir::toNativeSeparators(folder.filePath("blank.csv")) + "» нет ни одной ячейки.",
         "нет ни одной ячейки"},
        {"empty", Write("empty.csv", ""), "refused", "no_cell", "", "нет ни одной ячейки"},
        {"tooLarge", Write("large.csv", tooLarge), "refused", "too_large", "", "больше 64 КиБ (в нём 65537 байт)"},
        {"notText", Write("zerobyte.csv", QByteArray("1,2\0", 4)), "refused", "not_text", "", "не текстовый"},
        {"missing", folder.filePath("missing.csv"), "refused", "not_found", "", "такого файла нет"},
        {"folder", folderPath, "refused", "folder", "", "это папка"},
        {"xlsx", Write("good.xlsx", Bytes(XlsxBytes({{"1", "-2"}, {"4", "5"}}))), "processed", "", "mean2=1.5",
         "Результирующий массив: (средние по столбцам) 2.5; 1.5"},
        {"odsBadCell", Write("bad.ods", Bytes(OdsBytes({{"1", "x"}}))), "incorrect_data", "", "bad_column=2",
         "столбец 2, строка 1: «x»"},
        {"oldXls", Write("old.xlsx", ole2 + QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16)), "refused", "binary_workbook",
         "", "книга старого формата Excel (.xls)"},
        {"password", Write("secret.xlsx", ole2 + QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32)),
         "refused", "password", "", "защищён паролем"},
        {"truncatedWorkbook", Write("cut.ods", Bytes(OdsBytes({{"1"}})).left(100)), "refused", "damaged_workbook", "",
         "повреждён или обрезан"},
    };
#if defined(Q_OS_UNIX)
    kinds.push_back({"fifo", fifoPath, "refused", "not_regular", "", "канал"});
    kinds.push_back({"unreadable", lockedPath, "refused", "no_permission", "", "нет прав на его чтение"});
    // A backslash is no separator here, and JSON must escape it.
    kinds.push_back({"backslashInName", Write("back\\slash.csv", "1,2\n"), "processed", "", "max=2", "MAX: 2"});
#endif
    // Two backslashes, one of them right before the closing quote. CSV gives them back unchanged,
    // and JSON has to double them, or the last one would swallow the end of its string.
    kinds.push_back({"backslashInCell", Write("backslash.csv", "1,\"a\\b\\\"\n"), "incorrect_data", "",
                     "bad_text=a\\b\\", "«a\\b\\»"});
    // Makes one row for each pair of file and format, named like "good:json", so a failure tells
    // both.
    for (const ReportFormat format : {ReportFormat::Text, ReportFormat::Csv, ReportFormat::Json}) {
        const char *formatName = format == ReportFormat::Text ? "text" : format == ReportFormat::Csv ? "csv" : "json";
        for (const Kind &kind : kinds)
            QTest::addRow("%s:%s", kind.name, formatName)
                << format << kind.path << kind.status << kind.reason << kind.detail << QString::fromUtf8(kind.needle);
    }
}

void TestCommandLine::reportsEachFile()
{
    QFETCH(ReportFormat, format);
    QFETCH(QString, path);
    QFETCH(QString, status);
    QFETCH(QString, reason);
    QFETCH(QString, detail);
    QFETCH(QString, textNeedle);
    // The text report prints means with the default locale's decimal sign, and the needles expect
    // a point. Another test leaves a Russian default behind, so it is set anew here.
    QLocale::setDefault(QLocale::c());
    CommandLineRequest request;
    request.mode = RunMode::Process;
    request.format = format;
    request.files = QStringList{path};
    Run run;
#if defined(Q_OS_UNIX)
    // As root the file with mode 0 would simply be read and the expected refusal would not come.
    // The folder was opened to other users in initTestCase so that the unprivileged program can
    // reach the file at all.
    if (reason == QLatin1String("no_permission") && ::geteuid() == 0) {
        // Root reads any file: the program runs as an ordinary user (nobody) for this row.
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            QFAIL("setpriv is missing: install the package util-linux");
        // Indexed by the enumerator's value, so the words must stand in the order of ReportFormat:
        // text, csv, json.
        const char *formats[] = {"text", "csv", "json"};
        const ProgramRun asUser =
            RunProgram({"--reuid=65534", "--regid=65534", "--clear-groups", "--", QStringLiteral(RECTARRAYS_PROGRAM),
                        "--process", "--format", formats[int(format)], path},
                       {}, {}, setpriv);
        // An error from setpriv itself would show here, and is not confused with the program's own
        // exit code 1.
        QCOMPARE(asUser.err, QByteArray());
        run = {asUser.exitCode, asUser.out};
    } else
#endif
        run = ProcessInProcess(request);
    // Both incorrect data and a refusal give 1; a file in either state has no results.
    QCOMPARE(run.exitCode, status == QLatin1String("processed") ? 0 : 1);
    const QString report = QString::fromUtf8(run.out);
    // Splits at the first "=" and keeps the rest whole, so a value may hold further equals signs.
    // An empty detail gives an empty column, and the check of a single field is then skipped.
    const QString column = detail.section(u'=', 0, 0);
    const QString value = detail.section(u'=', 1);
    switch (format) {
    case ReportFormat::Text:
        QVERIFY2(report.startsWith(path + u'\n'), qPrintable(report));
        QVERIFY2(report.contains(textNeedle), qPrintable(report));
        QVERIFY(report.endsWith(u'\n'));
        break;
    case ReportFormat::Csv:
        QCOMPARE(CsvRecord(run.out, 2), QStringList()); // one header, one record
        QCOMPARE(CsvField(run.out, "file"), path);
        QCOMPARE(CsvField(run.out, "status"), status);
        QCOMPARE(CsvField(run.out, "reason"), reason);
        if (!column.isEmpty())
            QCOMPARE(CsvField(run.out, column), value);
        break;
    case ReportFormat::Json: {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString() + u'\n' + report));
        QCOMPARE(document.array().size(), 1);
        const QJsonObject record = document.array().at(0).toObject();
        QCOMPARE(record.value("file").toString(), path);
        QCOMPARE(record.value("status").toString(), status);
        QCOMPARE(record.value("reason").toString(), reason);
        // JSON nests what CSV spreads over columns, so the column name is translated. "mean2"
        // becomes means[1], since the name counts from 1, and "bad_row" becomes the key "row"
        // inside bad_cell. For max_cells just the number of entries is compared: "R1C1 R2C2" has
        // one space, so two are expected.
        if (column.startsWith(QLatin1String("mean")))
            QCOMPARE(record.value("means").toArray().at(column.mid(4).toInt() - 1).toDouble(), value.toDouble());
        else if (column == QLatin1String("max_cells"))
            QCOMPARE(record.value("max_cells").toArray().size(), value.count(u' ') + 1);
        else if (column.startsWith(QLatin1String("bad_")))
            QCOMPARE(record.value("bad_cell").toObject().value(column.mid(4)).toVariant().toString(), value);
        else if (!column.isEmpty())
            QCOMPARE(record.value(column).toVariant().toString(), value);
        // CSV and JSON readers get the explanation in a field of its own, and a file without
        // results must not leave it empty.
        if (status != QLatin1String("processed"))
            QVERIFY(!record.value("message").toString().isEmpty());
        break;
    }
    }
}

void TestCommandLine::reportsEachFileAsIfAlone_data()
{
    QTest::addColumn<ReportFormat>("format");
    QTest::newRow("text") << ReportFormat::Text;
    QTest::newRow("csv") << ReportFormat::Csv;
    QTest::newRow("json") << ReportFormat::Json;
}

// One call over many files reports each as a call over that file alone would: nothing of the file
// before (a wider matrix, its results, marks, bad cell or size) shows in the next one's record.
void TestCommandLine::reportsEachFileAsIfAlone()
{
    QFETCH(ReportFormat, format);
    QLocale::setDefault(QLocale::c());
    CommandLineRequest request;
    request.mode = RunMode::Process;
    request.format = format;
    // Ordered so that leftovers would show: a small matrix follows wider ones, a missing file
    // comes right after a processed one and again after one refused with its size, and a good file
    // follows a bad cell and an empty one.
    request.files = QStringList{
        Write("seq-ten.csv", Table(10, 10)),
        Write("seq-bad.csv", Table(4, 3, ',', {2, 3})),
        Write("seq-small.csv", "7\t-3\n-3\t7\n"),
        folder.filePath("seq-missing.csv"),
        Write("seq-wide.csv", Table(11, 2)),
        folder.filePath("seq-missing.csv"),
        Write("seq-bad-first.csv", Table(10, 10, ',', {1, 1})),
        Write("seq-one.csv", "-7\n"),
        Write("seq-empty.csv", ""),
        Write("seq-again.csv", Table(3, 2)),
    };
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> out(std::tmpfile(), &std::fclose);
    {
        // The expected report is built from a separate ProcessFileBytes call for each file, added
        // to one Report. The block ends the Report's life before the stream is read, so anything
        // it writes when it goes is among the expected bytes.
        Report alone(format, out.get());
        for (const QString &name : request.files)
            alone.Add(ProcessFileBytes(name, ReadNamedFile(name, stdin), alone.DecimalSeparator()));
    }
    std::rewind(out.get());
    QByteArray expected;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, out.get())) > 0;)
        expected.append(chunk, int(got));
    // Compared byte for byte, so separators between records and the frame around them count as
    // much as the fields.
    QCOMPARE(ProcessInProcess(request).out, expected);
}

// People read the means as the window shows them; scripts always get a point.
void TestCommandLine::textShowsUserDecimalSeparator()
{
    // Russian writes a decimal comma. The columns 1, 2 and 2, -5 have the means 1.5 and -1.5,
    // which text must show as "1,5; -1,5", while in CSV the comma would also clash with the
    // separator.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The format is left at its default, which has to be text, and is changed on the same request
    // for the two machine forms below.
    CommandLineRequest request;
    request.mode = RunMode::Process;
    request.files = QStringList{Write(QStringLiteral("halves.csv"), "1,2\n2,-5\n")};
    QVERIFY(QString::fromUtf8(ProcessInProcess(request).out).contains("(средние по столбцам) 1,5; -1,5\n"));
    request.format = ReportFormat::Csv;
    QCOMPARE(CsvField(ProcessInProcess(request).out, "mean1"), QStringLiteral("1.5"));
    request.format = ReportFormat::Json;
    QVERIFY(ProcessInProcess(request).out.contains("\"means\":[1.5,-1.5]"));
}

// What a file or its name holds cannot act on the terminal the text report is read in (clear it,
// ring, move back to the line's start, reverse the text) nor forge a line: each such character is
// shown as an escape. The machine forms quote them as their own rules say.
void TestCommandLine::textShowsControlsEscaped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("lines"); // the file's block in the report
    QTest::addColumn<QString>("shown");

    // Four lines are the name, the number of rows, the number of columns and the bad cell. A
    // processed file has six, with the means, MAX and MIN after the two counts, and a file that
    // was not read has two, its name and the reason.
    QTest::newRow("clearScreenAndBell") << "esc.csv" << QByteArray("1,\"\x1b[2J\x07x\"\n") << 4 << "«\\x1b[2J\\x07x»";
    QTest::newRow("returnForgesALine") << "cr.csv" << QByteArray("\"1\rMAX: 99\"\n") << 4 << "«1\\rMAX: 99»";
    QTest::newRow("lineBreakInACell") << "lf.csv" << QByteArray("\"1\nMIN: -99\"\n") << 4 << "«1\\nMIN: -99»";
    QTest::newRow("tabAndDelete") << "tab.csv" << QByteArray("\"a\tb\x7f\"\n") << 4 << "«a\\tb\\x7f»";
    // The literal is cut in two because a hex escape takes all the hex digits that follow: "\x9b2"
    // would be read as one number. The rows with "99" and "b.csv" after such an escape are cut for
    // the same reason.
    QTest::newRow("c1Control") << "c1.csv"
                               << QByteArray("\"\xc2\x9b"
                                             "2J\"\n")
                               << 4 << "«\\u009b2J»";
    QTest::newRow("bidiOverrideInACell") << "bidi.csv"
                                         << QByteArray("\"\xe2\x80\xae"
                                                       "99\xe2\x81\xa6\"\n")
                                         << 4 << "«\\u202e99\\u2066»";
    QTest::newRow("lineSeparator") << "ls.csv" << QByteArray("\"1\xe2\x80\xa8MAX\"\n") << 4 << "«1\\u2028MAX»";
    // Escaping must stop at characters that act. Letters outside ASCII stay readable, in the name
    // as well as in the cell.
    QTest::newRow("cyrillicStays") << "ж.csv" << QByteArray("\"жё\"\n") << 4 << "«жё»";
#if defined(Q_OS_UNIX) // Windows allows no control character in a name
    QTest::newRow("nameWithLineBreak") << "n\nMAX: 99.csv" << QByteArray("1\n") << 6 << "n\\nMAX: 99.csv";
    QTest::newRow("nameWithEscape") << "\x1b[2Jname.csv" << QByteArray("1\n") << 6 << "\\x1b[2Jname.csv";
    QTest::newRow("nameReversed") << QString::fromUtf8("a\u202Evsc.txt") << QByteArray("1\n") << 6 << "a\\u202evsc.txt";
    // The empty content tells the test not to create the file, so the name has to be escaped
    // inside the refusal's message too.
    QTest::newRow("missingNameWithBell") << "gone\x07.csv" << QByteArray() << 2
                                         << "«" + folder.filePath("gone\\x07.csv") + "»";
#endif
}

void TestCommandLine::textShowsControlsEscaped()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, lines);
    QFETCH(QString, shown);
    CommandLineRequest request;
    request.mode = RunMode::Process;
    // Empty bytes stand for a file that does not exist, so a row cannot use them to mean an empty
    // file.
    request.files = QStringList{bytes.isEmpty() ? folder.filePath(name) : Write(name, bytes)};
    const QByteArray out = ProcessInProcess(request).out;
    QVERIFY2(QString::fromUtf8(out).contains(shown), out.constData());
    // An unescaped line break from the name or the cell would raise this count, which is how a
    // forged line is noticed even if the needle is present.
    QCOMPARE(out.count('\n'), lines);
    const QString text = QString::fromUtf8(out);
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        // Covers the control codes below 0x20, 0x7f to 0x9f, the line and paragraph separators and
        // the characters that steer text direction. The line feed is left out because the report
        // ends its own lines with it; the count above takes care of a stray one.
        const bool acts = (code < 0x20 && code != u'\n') || (code >= 0x7f && code <= 0x9f) || code == 0x61c ||
                          code == 0x200e || code == 0x200f || code == 0x2028 || code == 0x2029 ||
                          (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069);
        QVERIFY2(!acts, qPrintable(QStringLiteral("U+%1 in %2").arg(code, 4, 16, QLatin1Char('0')).arg(text)));
    }
}

// The CSV and the JSON report are made from one table of fields: the header is the table's columns,
// each record's every field says in CSV what it says in JSON, and JSON has no field the table lacks.
void TestCommandLine::machineFormatsAgree_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("processed") << Write(QStringLiteral("agree-good.csv"), "1,-2,3\n4,5,-7\n");
    QTest::newRow("processedFull") << Write(QStringLiteral("agree-ten.csv"), Table(10, 10));
    QTest::newRow("equalExtremes") << Write(QStringLiteral("agree-equal.csv"), "9,9\n9,9\n");
    // The cell reads a,\\b" once its quotes are resolved. It holds a comma, backslashes and a
    // quote together, which CSV and JSON each protect in their own way, and both must lead back to
    // the same text.
    QTest::newRow("incorrectData") << Write(QStringLiteral("agree-bad.csv"),
                                            Table(3, 4, ',', {4, 2}, "\"a,\\\\b\"\"\""));
    // Eleven columns are refused after the size is known, so the counts are filled in and the
    // results are not. The next row has neither, which covers fields that are left out entirely.
    QTest::newRow("refusedWithSize") << Write(QStringLiteral("agree-wide.csv"), Table(2, 11));
    QTest::newRow("refusedUnread") << folder.filePath(QStringLiteral("agree-missing.csv"));
}

void TestCommandLine::machineFormatsAgree()
{
    QFETCH(QString, path);
    QLocale::setDefault(QLocale::c());
    CommandLineRequest request;
    request.mode = RunMode::Process;
    request.files = QStringList{path};
    request.format = ReportFormat::Csv;
    const QByteArray csv = ProcessInProcess(request).out;
    request.format = ReportFormat::Json;
    const QByteArray json = ProcessInProcess(request).out;
    QJsonParseError error{};
    const QJsonObject record = QJsonDocument::fromJson(json, &error).array().at(0).toObject();
    QVERIFY2(error.error == QJsonParseError::NoError, json.constData());

    QStringList columns;
    QStringList keys;
    // One field can stand for several CSV columns, as the means do, so the expected header is
    // longer than the list of JSON keys. Both lists follow the order of the table.
    for (const ReportField &field : ReportFields) {
        keys << QString::fromUtf8(field.key.data(), int(field.key.size()));
        for (const std::string &column : CsvColumns(field))
            columns << QString::fromStdString(column);
    }
    QCOMPARE(CsvRecord(csv, 0), columns);
    QCOMPARE(CsvRecord(csv, 1).size(), columns.size());
    // Checks one direction: no JSON key outside the table. A key that JSON leaves out is dealt
    // with below, where an undefined value must meet an empty CSV field.
    for (const QString &key : record.keys())
        QVERIFY2(keys.contains(key), qPrintable(key));

    // A field absent from JSON becomes an empty string, which is how CSV shows the same gap, since
    // its columns are fixed.
    const auto number = [](const QJsonValue &value) {
        return value.isUndefined() ? QString() : value.toVariant().toString();
    };
    for (const ReportField &field : ReportFields) {
        const QString key = QString::fromUtf8(field.key.data(), int(field.key.size()));
        const QJsonValue value = record.value(key);
        switch (field.shape) {
        case FieldShape::Word:
            QCOMPARE(CsvField(csv, key), value.toString());
            break;
        case FieldShape::Count:
        case FieldShape::Number:
            QCOMPARE(CsvField(csv, key), number(value));
            break;
        case FieldShape::Means:
            // Runs to the largest side and not to the matrix's width. QJsonArray::at gives an
            // undefined value past the end, so with three columns mean4 and those after it must be
            // empty in CSV.
            for (int c = 1; c <= MaxMatrixSide; ++c)
                QCOMPARE(CsvField(csv, QStringLiteral("mean%1").arg(c)), number(value.toArray().at(c - 1)));
            break;
        case FieldShape::Places: {
            QStringList places;
            for (const QJsonValue place : value.toArray())
                places << QStringLiteral("R%1C%2")
                              .arg(place[QLatin1String("row")].toInt())
                              .arg(place[QLatin1String("column")].toInt());
            // Rebuilds the CSV form from the JSON objects, for example "R1C1 R2C2". Without the
            // field the loop has nothing to walk and the text is empty.
            QCOMPARE(CsvField(csv, key), places.join(u' '));
            // An empty CSV field could hide a JSON list that is there but empty. This demands that
            // the key exists for a processed file and for no other status.
            QCOMPARE(value.isUndefined(), CsvField(csv, QStringLiteral("status")) != QLatin1String("processed"));
            break;
        }
        case FieldShape::BadCell:
            // Indexing an undefined value gives an undefined value again, so for a file without a
            // bad cell all three columns are compared with an empty string.
            QCOMPARE(CsvField(csv, QStringLiteral("bad_row")), number(value[QLatin1String("row")]));
            QCOMPARE(CsvField(csv, QStringLiteral("bad_column")), number(value[QLatin1String("column")]));
            QCOMPARE(CsvField(csv, QStringLiteral("bad_text")), value[QLatin1String("text")].toString());
            break;
        }
    }
}

void TestCommandLine::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("outNeedle");
    QTest::addColumn<QString>("errNeedle");

    const QString good = Write(QStringLiteral("ok.csv"), "1,2\n");
    const QString bad = Write(QStringLiteral("bad.csv"), "1,z\n");
    const QString missing = folder.filePath(QStringLiteral("gone.csv"));
    // The codes in use are 0 when every file was processed, 1 when at least one was not or the
    // page has no results, and 2 when the arguments were wrong and nothing was attempted.
    QTest::newRow("allProcessed") << QStringList{"--process", good, good} << 0 << "MAX: 2"
                                  << "";
    QTest::newRow("oneIncorrect") << QStringList{"--process", good, bad} << 1 << "«z»"
                                  << "";
    // A file that cannot be read does not stop the others.
    QTest::newRow("unreadableFirst") << QStringList{"--process", "--format", "csv", missing, good} << 1
                                     << good + ",processed"
                                     << "";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "--process [--format ФОРМАТ] ФАЙЛ..."
                          << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "rectarrays 1.0"
                             << "";
    QTest::newRow("unknownOption") << QStringList{"--process", "--verbose", good} << 2 << ""
                                   << "Неизвестный параметр «--verbose».\nСправка: rectarrays --help";
    QTest::newRow("noFiles") << QStringList{"--process"} << 2 << ""
                             << "ни одного файла";
    QTest::newRow("pdfOfARefusedFile") << QStringList{"--pdf", folder.filePath(QStringLiteral("out.pdf")), missing} << 1
                                       << ""
                                       << "gone.csv";
}

void TestCommandLine::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, outNeedle);
    QFETCH(QString, errNeedle);
    const ProgramRun run = RunProgram(arguments);
    QTEST(run.exitCode, "exitCode");
    QVERIFY2(QString::fromUtf8(run.out).contains(outNeedle), run.out.constData());
    QVERIFY2(QString::fromUtf8(run.err).contains(errNeedle), run.err.constData());
    // A row without an error needle demands a silent standard error, and a row with one demands an
    // empty standard output. A script can thus keep the two apart.
    if (errNeedle.isEmpty())
        QCOMPARE(run.err, QByteArray());
    else
        QCOMPARE(run.out, QByteArray()); // a usage error is no report
}

// The printed page as a PDF, from a shell with no display: the page of a bad matrix shows its bad
// entry instead of results, and is written too.
void TestCommandLine::writesThePageWithoutADisplay()
{
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    // Looks at the five bytes with which a PDF starts, so an empty or half-made file at that path
    // does not count as written.
    const auto written = [&pdf] {
        QFile file(pdf);
        return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
    };
    ProgramRun run = RunProgram({"--pdf", pdf, Write(QStringLiteral("page.csv"), "1,2\n3,-4\n")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray()); // nothing of the toolkit's own notes
    QVERIFY(written());
    // Removed so that the second check cannot be satisfied by the page of the first run.
    QVERIFY(QFile::remove(pdf));
    run = RunProgram({"--pdf", pdf, Write(QStringLiteral("bad.csv"), "1,z\n")});
    // The page exists and yet the code is 1: it reports the bad entry, not a failure to write.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(QString::fromUtf8(run.err).contains(QStringLiteral("«z»")), run.err.constData());
    QVERIFY(written());
}

void TestCommandLine::neverWritesThePageOverItsMatrix_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("input");
    QTest::newRow("the same name") << "same.csv"
                                   << "same.csv";
    QTest::newRow("through the current folder") << "./same.csv"
                                                << "same.csv";
    // The temporary folder is not known while the rows are built, so $PWD is a placeholder that
    // the test function replaces. No shell is involved.
    QTest::newRow("a path against a name") << "$PWD/same.csv"
                                           << "./same.csv";
    // A hard link shares no part of its name with the matrix and is no link that could be
    // followed, so the two can be matched only as the same file on disk.
    QTest::newRow("a hard link") << "hard.csv"
                                 << "same.csv";
#if defined(Q_OS_UNIX)
    QTest::newRow("a symbolic link as the output") << "link.csv"
                                                   << "same.csv";
    QTest::newRow("a symbolic link as the input") << "same.csv"
                                                  << "link.csv";
#endif
}

// The matrix's own file is refused as the PDF in every spelling, and stays byte for byte as it was.
void TestCommandLine::neverWritesThePageOverItsMatrix()
{
    QFETCH(QString, output);
    QFETCH(QString, input);
    // A new folder for each row, so its listing holds nothing but what this test put there.
    QTemporaryDir over;
    const QDir dir(over.path());
    output.replace(QStringLiteral("$PWD"), dir.path());
    const QByteArray matrix = "1,2\n3,4\n";
    QFile file(dir.filePath(QStringLiteral("same.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(matrix) == matrix.size());
    // Closed so that the bytes are on disk before the program looks at the file, and so that the
    // same object can be opened for reading afterwards.
    file.close();
    std::error_code error;
    // The path is passed as UTF-16, which std::filesystem converts itself, so a folder name
    // outside ASCII does not depend on the locale. With the error code given the call reports a
    // failure instead of throwing.
    std::filesystem::create_hard_link(dir.filePath(QStringLiteral("same.csv")).toStdU16String(),
                                      dir.filePath(QStringLiteral("hard.csv")).toStdU16String(), error);
    QVERIFY2(!error, error.message().c_str());
#if defined(Q_OS_UNIX)
    // The target is relative and is resolved from the link's own folder, so it points at the
    // matrix beside it.
    QVERIFY(QFile::link(QStringLiteral("same.csv"), dir.filePath(QStringLiteral("link.csv"))));
#endif
    // Hidden and system entries are listed as well, so a leftover temporary file would make the
    // comparison at the end fail.
    const QStringList before = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    // Started inside the folder, since several rows give names that make sense only from there.
    const ProgramRun run = RunProgram({"--pdf", output, input}, {}, {}, QStringLiteral(RECTARRAYS_PROGRAM), dir.path());
    QCOMPARE(run.exitCode, 2);
    // The message names the matrix as the user gave it: for the row with the link as the input it
    // has to say link.csv, not same.csv.
    QVERIFY2(QString::fromUtf8(run.err).contains(
                 QStringLiteral("это сам файл матрицы «%1»").arg(QFileInfo(input).fileName())),
             run.err.constData());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), matrix);
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
}

#if defined(Q_OS_UNIX)
namespace {

// The program run with arguments in any bytes, which QProcess would encode as UTF-8: each is handed
// to the program by the shell, made by printf from its octal escapes.
ProgramRun RunProgramWithBytes(const QList<QByteArray> &arguments)
{
    // Builds a script that sets the positional parameters one by one and then becomes the program.
    // Command substitution drops line breaks at the end, so an argument must not end with one, and
    // it cannot hold a zero byte.
    QByteArray script = "set --";
    for (const QByteArray &argument : arguments) {
        QByteArray escaped;
        // Each byte turns into a backslash, a 0 and three octal digits, the form that printf %b
        // reads: "a" becomes \0141 and the byte 0x80 becomes \0200. The cast is needed because
        // char may be signed and 0x80 would print as a negative number. With all bytes escaped, no
        // quote or space of the name reaches the shell's syntax.
        for (const char byte : argument)
            escaped += QByteArray::number(static_cast<unsigned char>(byte), 8).rightJustified(4, '0').prepend('\\');
        script += " \"$(printf %b '" + escaped + "')\"";
    }
    // The operand after the script is $0, here the program's path. exec replaces the shell, so the
    // exit code and the two outputs are the program's own.
    script += "; exec \"$0\" \"$@\"";
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QString::fromLatin1(script), QStringLiteral(RECTARRAYS_PROGRAM)});
    ProgramRun run;
    // Covers a failed start and a timeout alike; both leave the exit code at -1.
    if (!process.waitForFinished(20000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The names in a folder as the system gives them (Qt's listing leaves out a name that is no UTF-8).
QList<QByteArray> NamesIn(const QByteArray &folder)
{
    QList<QByteArray> names;
    // A folder that cannot be opened gives an empty list, which no comparison here expects.
    if (DIR *entries = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(entries))
            if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
                names << QByteArray(entry->d_name);
        ::closedir(entries);
    }
    // readdir promises no order, so the names are sorted, and a list to compare with has to be
    // sorted too.
    std::sort(names.begin(), names.end());
    return names;
}

// Removes the files by their bytes, which QTemporaryDir cannot name.
struct FilesRemoved {
    QByteArray folder;
    ~FilesRemoved()
    {
        for (const QByteArray &name : NamesIn(folder))
            ::unlink((folder + '/' + name).constData());
    }
};

} // namespace
#endif

void TestCommandLine::namesInAnyBytes_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown"); // a byte that is no UTF-8 as U+FFFD, one each
    const QString r(QChar::ReplacementCharacter);
    QTest::newRow("UTF-8") << QByteArray("матрица.csv") << QStringLiteral("матрица.csv");
    // Seven bytes that form no UTF-8 sequence must be shown as seven replacement characters. One
    // for the whole run would make names of different length look alike.
    QTest::newRow("Windows-1251") << QByteArray("\xEC\xE0\xF2\xF0\xE8\xF6\xE0.csv") << r.repeated(7) + ".csv";
    QTest::newRow("Latin-1") << QByteArray("caf\xE9.csv") << "caf" + r + ".csv";
    QTest::newRow("a lone continuation byte") << QByteArray("a\x80"
                                                            "b.csv")
                                              << "a" + r + "b.csv";
    QTest::newRow("a sequence cut short") << QByteArray("\xD0.csv") << r + ".csv";
    QTest::newRow("an overlong slash") << QByteArray("\xC0\xAF.csv") << r.repeated(2) + ".csv";
    QTest::newRow("a surrogate's bytes") << QByteArray("\xED\xA0\x80.csv") << r.repeated(3) + ".csv";
    // The one name that ends in .tsv; the test writes tabs into it and expects a tab again after
    // saving.
    QTest::newRow("UTF-8 beside a stray byte") << QByteArray("ж\xFFж.tsv") << "ж" + r + "ж.tsv";
}

// A file is opened, read and written by its name's own bytes, in the window at start, in each form
// of the report and as the PDF; the name is shown with U+FFFD where a byte is no UTF-8.
void TestCommandLine::namesInAnyBytes()
{
#if !defined(Q_OS_UNIX)
    QSKIP("Windows names files in UTF-16");
#else
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    QTemporaryDir names;
    const QByteArray dir = QFile::encodeName(names.path());
    // Declared after the temporary folder and therefore destroyed before it: the files are gone by
    // the time QTemporaryDir removes the then empty folder. This also holds when a failed check
    // leaves the function early.
    const FilesRemoved removed{dir};
    {
        const QByteArray path = dir + '/' + name;
        // Created through the C library, which takes the name as bytes. QFile would encode a
        // QString and could not produce most of these names.
        std::FILE *file = std::fopen(path.constData(), "wb");
        QVERIFY(file);
        QCOMPARE(std::fputs(name.endsWith(".tsv") ? "3\t-4\n5\t6\n" : "3,-4\n5,6\n", file) >= 0, true);
        std::fclose(file);
    }
    const QString shownPath = names.path() + u'/' + shown;
    const QByteArray path = dir + '/' + name;
    for (const char *format : {"text", "csv", "json"}) {
        const ProgramRun run = RunProgramWithBytes({"--process", "--format", format, path});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        const QString out = QString::fromUtf8(run.out);
        if (qstrcmp(format, "csv") == 0)
            QCOMPARE(CsvField(run.out, "file"), shownPath);
        else if (qstrcmp(format, "json") == 0)
            QCOMPARE(QJsonDocument::fromJson(run.out).array().at(0).toObject().value("file").toString(), shownPath);
        else
            QCOMPARE(out.section(u'\n', 0, 0), shownPath);
        QVERIFY2(out.contains(QLatin1String("6")), run.out.constData());
    }
    // The PDF goes to a name of any bytes too, and to no other.
    const QByteArray pdf = "page-" + name + ".pdf";
    // The page's name carries the same odd bytes, so the output path is tested along with the
    // input path.
    const ProgramRun run = RunProgramWithBytes({"--pdf", dir + '/' + pdf, path});
    QCOMPARE(run.exitCode, 0);
    QList<QByteArray> expected{name, pdf};
    std::sort(expected.begin(), expected.end());
    // An exact listing: a page written under the shown name, with U+FFFD encoded as UTF-8, would
    // turn up as an unexpected entry.
    QCOMPARE(NamesIn(dir), expected);
    // The window, given the name as the program's start gives it.
    char *argv[] = {const_cast<char *>("rectarrays"), const_cast<char *>(path.constData())};
    // Turns raw arguments into strings the way the program does at its start, so the window gets a
    // name from which the original bytes can still be recovered.
    const QStringList arguments = SystemArguments(2, argv);
    form->OpenStartFile(arguments);
    QCOMPARE(MatrixCell(2, 2), QStringLiteral("6"));
    // The title still contains Qt's placeholder for the modified mark, which begins with "[", so
    // the shown name must end exactly there.
    QVERIFY2(form->windowTitle().startsWith(shown + u'['), qPrintable(form->windowTitle()));
    // Ctrl+S writes the same file again, with no question: it is neither gone nor changed.
    ClickCell(1, 1);
    Type(QStringLiteral("7"));
    QTest::keyClick(OpenEditor(), Qt::Key_Return);
    // Saving is worth testing just with a real change, so the edit must have reached the table
    // before Ctrl+S is sent.
    QTRY_VERIFY(form->isWindowModified());
    {
        const MessageAnswer question(Qt::Key_Escape); // a question would be wrong; it must not hold the test
        QTest::keyClick(Matrix(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(!question->shown, qPrintable(question->text));
    }
    QVERIFY(!form->isWindowModified());
    QCOMPARE(NamesIn(dir), expected);
    std::FILE *saved = std::fopen(path.constData(), "rb");
    QVERIFY(saved);
    char head[4] = {};
    // Reads three bytes into a zeroed buffer and compares two: the new 7 and the separator after
    // it. The separator has to be the one the file had, a tab or a comma, which shows that saving
    // kept its form.
    QCOMPARE(std::fread(head, 1, 3, saved), std::size_t(3));
    std::fclose(saved);
    QCOMPARE(QByteArray(head, 2), QByteArray("7") + (name.endsWith(".tsv") ? '\t' : ','));
#endif
}

// Every mode takes a language's name by the same rule ("EN", "en_US", "en-GB" are English, from the
// option or the variable); an unknown language is said once, in Russian, and the program goes on in
// Russian: it reports, writes the page, opens the window.
void TestCommandLine::speaksTheLanguageAskedFor_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("variable"); // RECTARRAYS_LANG; empty: not set
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("unknown"); // the name said to be unknown, or empty

    const QString file = Write(QStringLiteral("lang.csv"), "1,2\n");
    const QString pdf = folder.filePath(QStringLiteral("lang.pdf"));
#if defined(Q_OS_WIN)
    // Under Wine the window and the page run as GUI programs whose standard error no test reads.
    const std::initializer_list<const char *> modes{"process"};
#else
    const std::initializer_list<const char *> modes{"process", "pdf", "window"};
#endif
    for (const char *mode : modes) {
        // A null language means that --lang is not given at all. The option and its value come
        // first, then the mode's own option, and the file last; for the window there is no mode
        // option.
        const auto row = [&](const char *name, const QString &language, const QString &variable, bool english,
                             const QString &unknown) {
            QStringList arguments;
            if (!language.isNull())
                arguments << QStringLiteral("--lang") << language;
            if (qstrcmp(mode, "process") == 0)
                arguments << QStringLiteral("--process");
            else if (qstrcmp(mode, "pdf") == 0)
                arguments << QStringLiteral("--pdf") << pdf;
            QTest::addRow("%s:%s", mode, name) << (arguments << file) << variable << english << unknown;
        };
        row("capitals", "EN", "", true, "");
        row("region", "en_US", "", true, "");
        row("britishRegion", "en-GB", "", true, "");
        row("variableWithRegion", QString(), "en-GB", true, "");
        // The option and the variable disagree here, and the option has to win. Its odd capitals
        // show that case does not matter for the language or the region.
        row("russianWithRegion", "RU_ru", "en", false, "");
        row("unknown", "xx", "", false, "xx");
        row("unknownVariable", QString(), "klingon", false, "klingon");
    }
}

void TestCommandLine::speaksTheLanguageAskedFor()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, variable);
    QFETCH(bool, english);
    QFETCH(QString, unknown);
    // The environment is built here and not by RunProgram, since the window does not end by itself
    // and has to be watched and killed. The variable is removed first so that a row without one
    // really has none.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("RECTARRAYS_LANG"));
    if (!variable.isEmpty())
        environment.insert(QStringLiteral("RECTARRAYS_LANG"), variable);
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Lets the window open without a display, where nothing needs to be seen.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The window killed below leaves its recovery copy here, not in the user's data folder, where
    // the next start would offer it.
    QTemporaryDir data;
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(RECTARRAYS_PROGRAM), arguments);
    QVERIFY(process.waitForStarted(10000));
    // Window mode has no option of its own, so it is recognised by the absence of the other two.
    const bool window =
        !arguments.contains(QStringLiteral("--process")) && !arguments.contains(QStringLiteral("--pdf"));
    QString err;
    if (window) {
        // The window stays open, whatever language was asked for.
        QVERIFY(!process.waitForFinished(1000));
        // Waiting out a full second without an exit is the proof that the window stayed open. Its
        // messages are collected before the kill.
        err = QString::fromUtf8(process.readAllStandardError());
        process.kill();
        process.waitForFinished(5000);
    } else {
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        err = QString::fromUtf8(process.readAllStandardError());
    }
    // Collects the lines that speak of a language, whether in Russian or in English, so a warning
    // in the wrong language is caught by the check of its wording and not overlooked.
    QStringList said; // about the language, in either language
    for (const QString &line : err.split(u'\n', Qt::SkipEmptyParts))
        if (line.contains(QStringLiteral("язык"), Qt::CaseInsensitive) ||
            line.contains(QStringLiteral("language"), Qt::CaseInsensitive))
            said << line;
    // For the report and the page, standard error must consist of those lines and nothing else.
    if (!window) // the window's toolkit may note its own (a missing runtime folder)
        QCOMPARE(err, said.join(u'\n') + (said.isEmpty() ? "" : "\n"));
    if (unknown.isEmpty()) {
        QCOMPARE(said, QStringList());
    } else {
        QVERIFY2(said.size() == 1, qPrintable(err)); // once
        QVERIFY2(said.front().contains(QStringLiteral("язык «%1» неизвестен").arg(unknown)), qPrintable(err));
    }
    // The exit code and the warning do not show which language was used, so the output itself is
    // searched for a phrase that exists in just one of them.
    if (arguments.contains(QStringLiteral("--process"))) {
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(out.contains(english ? QStringLiteral("Number of rows:") : QStringLiteral("Количество строк:")),
                 qPrintable(out));
    } else if (arguments.contains(QStringLiteral("--pdf"))) {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QFAIL("pdftotext is missing: install the package poppler-utils");
        QProcess text;
        // The PDF's path is the argument after --pdf, and "-" makes pdftotext print the text to
        // its standard output.
        text.start(pdftotext, {arguments.at(arguments.indexOf(QStringLiteral("--pdf")) + 1), QStringLiteral("-")});
        QVERIFY(text.waitForFinished(20000));
        const QString page = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(page.contains(english ? QStringLiteral("Processing of rectangular arrays")
                                       : QStringLiteral("Обработка прямоугольных массивов")),
                 qPrintable(page));
    }
}

void TestCommandLine::readsStandardInput()
{
    // Line ends of Windows and tabs in one input: the carriage returns must not end up in the last
    // cells, or 4 and 6 would be no numbers.
    ProgramRun run = RunProgram({"-"}, "3\t4\r\n5\t6\r\n");
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains("MAX: 6 (столбец 2, строка 2)"), run.out.constData());
    // Standard input among files, as the limit allows.
    const QString good = Write(QStringLiteral("in.csv"), "1\n");
    // Ten bytes over the limit and just digits, so size is the only reason to refuse it. The good
    // file before it must still be reported as processed, though the exit code is 1 for the call
    // as a whole.
    run = RunProgram({"--process", "--format", "json", good, "-"}, QByteArray(int(MaxTableTextBytes) + 10, '1'));
    QCOMPARE(run.exitCode, 1);
    const QJsonArray records = QJsonDocument::fromJson(run.out).array();
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).toObject().value("status").toString(), QStringLiteral("processed"));
    // The field keeps the "-" that was asked for, so a script can match it to its argument, while
    // the message below puts it into words for people.
    QCOMPARE(records.at(1).toObject().value("file").toString(), QStringLiteral("-"));
    QCOMPARE(records.at(1).toObject().value("reason").toString(), QStringLiteral("too_large"));
    QVERIFY(records.at(1).toObject().value("message").toString().contains("стандартный ввод"));
}

// A report that could not be written (a full disk) is no success, whatever the files held.
void TestCommandLine::failsWhenReportIsLost()
{
#if !defined(Q_OS_LINUX)
    QSKIP("/dev/full is Linux's");
#else
    // Every write to /dev/full fails for lack of space. A report this short fits in the stream's
    // buffer, so the failure may appear only when it is flushed: ProcessFiles has to notice it
    // before it returns its code.
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> full(std::fopen("/dev/full", "w"), &std::fclose);
    QVERIFY(full);
    CommandLineRequest request;
    request.mode = RunMode::Process;
    request.files = QStringList{Write(QStringLiteral("fine.csv"), "1\n")};
    QCOMPARE(ProcessFiles(request, stdin, full.get()), 1);
#endif
}

// The help and the version into a full device are no success either: exit 1, and say so.
void TestCommandLine::failsWhenAnswerIsLost_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("errNeedle");
    QTest::newRow("help") << QStringList{"--help"} << "стандартный вывод";
    QTest::newRow("version") << QStringList{"--version"} << "стандартный вывод";
    QTest::newRow("helpInEnglish") << QStringList{"--lang", "en", "--help"} << "standard output";
    // A lost report is named as such, while lost help or version text is described by the standard
    // output.
    QTest::newRow("report") << QStringList{"--process", Write(QStringLiteral("lost.csv"), "1\n")} << "отчёт";
}

void TestCommandLine::failsWhenAnswerIsLost()
{
#if !defined(Q_OS_LINUX)
    QSKIP("/dev/full is Linux's");
#else
    QFETCH(QStringList, arguments);
    QFETCH(QString, errNeedle);
    QProcess process;
    // Only standard output goes to the full device. Standard error stays readable, and that is
    // where the complaint must appear.
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(RECTARRAYS_PROGRAM), arguments);
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains(errNeedle), qPrintable(err));
#endif
}

// The dynamic loader's list of what it loaded: no platform plugin, so no display is ever needed.
void TestCommandLine::loadsNoGuiPlatform()
{
#if !defined(Q_OS_LINUX)
    QSKIP("the loader's trace is glibc's");
#else
    // Holds just the two additions; RunProgram lays them over the inherited environment. The
    // loader then lists on standard error the files it opens, and Qt the plugins it looks at.
    QProcessEnvironment trace;
    trace.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    trace.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
    const ProgramRun run = RunProgram({"--process", Write(QStringLiteral("p.csv"), "1\n")}, {}, trace);
    QCOMPARE(run.exitCode, 0);
    // The checks after this one look for something absent and would pass on an empty trace, so the
    // trace has to prove itself first.
    QVERIFY2(run.err.contains("file=libQt"), "the loader's trace is missing"); // the trace works
    QVERIFY2(!run.err.contains("/platforms/"), run.err.constData());
    QVERIFY2(!run.err.contains("libqxcb"), "the X platform plugin was loaded");
    // A Qt Core program: the window's and the page's libraries are not even loaded.
    for (const QStringList &arguments : {QStringList{"--version"}, QStringList{"--help"}}) {
        // Each of the two short answers gets a trace of its own, and the trace of the processing
        // run above is searched with them for the same libraries.
        const ProgramRun other = RunProgram(arguments, {}, trace);
        QCOMPARE(other.exitCode, 0);
        QVERIFY2(other.err.contains("file=libQt"), "the loader's trace is missing");
        for (const ProgramRun *each : {&run, &other})
            for (const char *library :
                 {"libQt6Gui", "libQt5Gui", "libQt6Widgets", "libQt5Widgets", "librectarrays-gui"})
                QVERIFY2(!each->err.contains(QByteArray("file=") + library), library);
    }
#endif
}

// The window and the command line give the same means, MAX and MIN, and stop at the same cell.
void TestCommandLine::answersAsTheWindow_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("locale");

    // The means are -3/4 = -0.75, 23/4 = 5.75 and -10/4 = -2.5. The row after it gives 4/3 and
    // 2/3, endless fractions that the window and the report must round alike.
    QTest::newRow("meansOfEverySign") << QByteArray("-25,26,22\n26,-3,-37\n-1,0,4\n-3,0,1\n") << "ru_RU";
    QTest::newRow("thirdsInEnglish") << QByteArray("1;2\n1;2\n2;-2\n") << "en_US";
    QTest::newRow("emptyCellsAreZero") << QByteArray("\t5\n-5\t\n") << "ru_RU";
    QTest::newRow("allEqual") << QByteArray("9,9\n9,9\n") << "en_US";
    QTest::newRow("hexAndBlanks") << QByteArray("$10, -$10\n  7,0x7FFFFFFF\n") << "ru_RU";
    QTest::newRow("fullSize") << Table(10, 10) << "ru_RU";
    QTest::newRow("stopsAtBadCell") << QByteArray("1,2,3\n4,5 ,6\n7,8,x\n") << "ru_RU";
}

void TestCommandLine::answersAsTheWindow()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, locale);
    // Set before the file is opened, because both sides take their decimal sign from it: ru_RU
    // gives a comma and en_US a point.
    QLocale::setDefault(QLocale(locale));
    const QString path = Write(QStringLiteral("same.csv"), bytes);

    form->OpenStartFile({QStringLiteral("rectarrays"), path}); // as the window opens a file named at start
    std::optional<MessageAnswer> message;
    // In place before the processing starts, because a message box waits for an answer and would
    // otherwise hold the test. It stays alive afterwards, since whether it was used and what the
    // box said are read from it below.
    message.emplace(Qt::Key_Enter);
    Process();
    QTRY_VERIFY(!QApplication::activeModalWidget());

    CommandLineRequest request;
    request.mode = RunMode::Process;
    request.files = QStringList{path};
    const QStringList lines = QString::fromUtf8(ProcessInProcess(request).out).split(u'\n');
    QCOMPARE((*message)->shown, bytes.endsWith(",x\n")); // the one row with a bad cell ends with it
    if ((*message)->shown) {
        QCOMPARE((*message)->text, Texts::IncorrectData());
        // Model indexes count from 0 and both the helpers and the report from 1, hence the added
        // ones. The window marks the bad cell by making it current, and the report must name the
        // same place and text.
        const QModelIndex current = Matrix()->currentIndex(); // the window points at the bad cell
        const QString text = MatrixCell(current.column() + 1, current.row() + 1);
        QCOMPARE(lines.value(3), CommandLineTexts::BadCell({current.column() + 1, current.row() + 1}, text));
        return;
    }
    QStringList means;
    for (int c = 1; c <= Means()->model()->columnCount(); ++c)
        means << MeanCell(c);
    QCOMPARE(lines.value(1), Texts::RowCountLabel() + u' ' + RowCountBox()->text());
    QCOMPARE(lines.value(2), Texts::ColumnCountLabel() + u' ' + ColumnCountBox()->text());
    QCOMPARE(lines.value(3), Texts::MeansLabel() + u' ' + means.join(QLatin1String("; ")));
    // The cells named are those the boxes' tooltips name.
    const auto extreme = [](const QString &label, QLineEdit *box) {
        // The tooltip lists one cell on each line; the report puts the same list on a single line,
        // separated by "; " and in brackets.
        return label + u' ' + box->text() + QLatin1String(" (") +
               ShownToolTip(box).replace(u'\n', QLatin1String("; ")) + u')';
    };
    QCOMPARE(lines.value(4), extreme(Texts::MaxLabel(), MaxBox()));
    QCOMPARE(lines.value(5), extreme(Texts::MinLabel(), MinBox()));
}

// A file the window refuses for what it holds is refused with the same message.
void TestCommandLine::refusesAsTheWindow_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("tooManyCells") << Table(3, 11);
    QTest::newRow("noCell") << QByteArray("\n\r\n");
    // The length is given because the content ends in a zero byte, which a plain literal would
    // lose, leaving a valid matrix of one cell.
    QTest::newRow("notText") << QByteArray("1\0", 2);
    // The byte 0xC3 announces a second byte and a line break follows instead, so the text is
    // broken UTF-8 although it holds no zero byte.
    QTest::newRow("notUtf8") << QByteArray("1,\xC3\n");
    QTest::newRow("tooLarge") << QByteArray(int(MaxTableTextBytes) + 100, ' ');
}

void TestCommandLine::refusesAsTheWindow()
{
    QFETCH(QByteArray, bytes);
    const QString path = Write(QStringLiteral("refused.csv"), bytes);
    std::optional<MessageAnswer> message;
    // In place before the file is opened, since the refusal can appear during that very call.
    message.emplace(Qt::Key_Enter);
    form->OpenStartFile({QStringLiteral("rectarrays"), path}); // as the window opens a file named at start
    QTRY_VERIFY((*message)->shown);
    CommandLineRequest request;
    request.mode = RunMode::Process;
    request.format = ReportFormat::Json;
    request.files = QStringList{path};
    const QJsonArray records = QJsonDocument::fromJson(ProcessInProcess(request).out).array();
    // Compared as a whole and not by a fragment, so a change to one of the two messages has to be
    // made to the other as well.
    QCOMPARE(records.at(0).toObject().value("message").toString(), (*message)->text);
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"

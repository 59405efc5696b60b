// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The program from a shell: its arguments, the report of every kind of file in each format, the
// exit codes, standard input and a run with no display, and the same results and messages as the
// real window gives for the same file.

#include "blocktext.h"
#include "commandline.h"
#include "commandlinetexts.h"
#include "formdriver.h"
#include "report.h"
#include "texts.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>
#include <utility>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#include <unistd.h>
#endif

// These let the enums be columns of the test tables and be read back by QFETCH and QTEST.
Q_DECLARE_METATYPE(RunMode)
Q_DECLARE_METATYPE(ReportFormat)

namespace {

// A rows x cols table of cells "r*10+c" (so no two are equal), with one cell replaced when asked.
QByteArray Table(int rows, int cols, char separator = ',', CellPlace badAt = {0, 0}, const QByteArray &bad = "x")
{
    // Table(2, 2) gives "11,12\n21,22\n". In a 10 x 10 table the largest cell is 110, at column
    // 10, row 10, and the last column's mean is 65; expected values further down rely on this.
    QByteArray bytes;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            if (c > 1)
                bytes += separator;
            // Places are column first, then row, both from 1, so the default {0, 0} matches no
            // cell. The replacement goes in as it is: a caller who wants a separator inside the
            // cell must add the quotes.
            bytes += (CellPlace{c, r} == badAt) ? bad : QByteArray::number(r * 10 + c);
        }
        bytes += '\n';
    }
    return bytes;
}

// The program's report of one request, run in this process.
struct Run {
    // Stays -1 until ProcessFiles returns, so it cannot be mistaken for one of the program's own
    // codes.
    int exitCode = -1;
    QByteArray out;
};

// Runs ProcessFiles on a temporary file in place of standard output and returns what it wrote.
// This is quicker than starting the program, and the locale set by the test applies to the report.
Run ProcessInProcess(const CommandLineRequest &request)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> out(std::tmpfile(), &std::fclose);
    Run run;
    run.exitCode = ProcessFiles(request, stdin, out.get());
    // A stream opened for update must be repositioned between writing and reading; this also
    // flushes the report and goes back to its start.
    std::rewind(out.get());
    char chunk[4096];
    // Appends by the count read, so a short last chunk adds no stale bytes and a zero byte would
    // not cut the report.
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, out.get())) > 0;)
        run.out.append(chunk, qsizetype(got));
    return run;
}

// The program itself, with no display to reach: a GUI platform would fail to start.
struct ProgramRun {
    // -1 means that the program did not start or that it crashed.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the built program as a child, feeds it the input and collects its exit code and both
// output streams. The variables in extra are set last and so override those chosen here.
ProgramRun RunProgram(const QStringList &arguments, const QByteArray &input = {},
                      const QProcessEnvironment &extra = QProcessEnvironment())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
#if defined(Q_OS_WIN)
    // Windows always has its desktop, and under Wine a GUI application (the PDF's) needs Wine's X
    // server for it.
    const bool withoutDisplay = !arguments.contains(QStringLiteral("--pdf"));
#else
    const bool withoutDisplay = true;
#endif
    if (withoutDisplay) { // and a platform that would need one, which must not be loaded
        // With both display variables gone and xcb named as the platform, a run that tried to
        // start the GUI platform would fail, so a successful one shows that it needed no display.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    // LC_ALL outranks LANG and the other LC_ variables, so the locale of the machine running the
    // tests does not reach the program.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    for (const QString &name : extra.keys())
        environment.insert(name, extra.value(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(RECTARRAYS_PROGRAM), arguments);
    ProgramRun run;
    // A program that does not start within ten seconds leaves the exit code at -1 and both outputs
    // empty, so the caller's comparison fails.
    if (!process.waitForStarted(10000))
        return run;
    process.write(input);
    // Gives the child the end of its input once the bytes are written; without it a run reading
    // "-" would go on waiting for more.
    process.closeWriteChannel();
    process.waitForFinished(20000);
    // The exit code has a meaning only after a normal exit, so a crash is turned into -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// A record of a CSV report, read as RFC 4180 says (wider than any matrix, so not by the block reader).
QStringList CsvRecord(const QByteArray &report, int record)
{
    // Starts with one empty record, so that back() has something to add the first field to.
    QList<QStringList> records{{}};
    QString field;
    bool quoted = false;
    const QString text = QString::fromUtf8(report);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // A doubled quote inside quotes stands for one quote. This must be tested before the
        // single quote below, which would end the quoting instead: "a""b" in quotes reads as a"b.
        if (quoted && ch == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
            field += ch;
            ++i;
        } else if (ch == u'"') {
            quoted = !quoted;
        } else if (!quoted && ch == u',') {
            // Hands the finished field over and leaves an empty one, so two commas in a row give
            // an empty field.
            records.back() << std::exchange(field, QString());
        } else if (!quoted && ch == u'\n') {
            records.back() << std::exchange(field, QString());
            // Each line feed opens a new record, so a report that ends with one leaves an empty
            // record after the last. The check for a single data record relies on that.
            records.append(QStringList());
        } else {
            field += ch;
        }
    }
    // A record past the end is an empty list and not an error, so comparisons fail with a readable
    // message.
    return record < records.size() ? records.at(record) : QStringList();
}

// Finds a field of the first data record by the name in the header, so the tests do not depend on
// column positions. An unknown column, or a record too short for it, gives a text such as "<no
// mean1>", which then shows in the failure.
QString CsvField(const QByteArray &report, const QString &column)
{
    const QStringList header = CsvRecord(report, 0);
    const QStringList record = CsvRecord(report, 1);
    const qsizetype at = header.indexOf(column);
    return at >= 0 && at < record.size() ? record.at(at) : QStringLiteral("<no %1>").arg(column);
}

} // namespace

// The tests run the code at three levels: ParseCommandLine alone, ProcessFiles in this process,
// and the built program as a child. The last two groups open the same file in the window and
// compare the answers. Qt Test calls each _data slot once, before the first row of its test.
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
    void reportsEachFileAsIfAlone_data();
    void reportsEachFileAsIfAlone();

    void exitCodes_data();
    void exitCodes();
    void readsStandardInput();
    void failsWhenReportIsLost();
    void loadsNoGuiPlatform();
    void writesThePageWithoutADisplay();

    void answersAsTheWindow_data();
    void answersAsTheWindow();
    void refusesAsTheWindow_data();
    void refusesAsTheWindow();

private:
    // Creates or replaces a file in the shared folder and returns its path. All the rows of a
    // table are prepared before the first one runs, so rows that need different contents must use
    // different names.
    QString Write(const QString &name, const QByteArray &bytes);
    // Shared by all the tests of the class and removed with it, so a file left by one test is
    // still there in the next.
    QTemporaryDir folder;
};

void TestCommandLine::initTestCase()
{
    // A failure here stops the whole run, instead of each later test failing for want of a folder
    // or a program.
    QVERIFY(folder.isValid());
    QVERIFY(QFile::exists(QStringLiteral(RECTARRAYS_PROGRAM)));
}

QString TestCommandLine::Write(const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    // Compares the count written as well, so a short write is noticed. It ends the run with qFatal
    // because a failed QVERIFY would only return from this helper and let the test go on with a
    // broken file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestCommandLine::parsesArguments_data()
{
    // Each row gives the arguments without the program's name, then every field the parser should
    // fill. An empty language or output name means that the option was not given.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<RunMode>("mode");
    QTest::addColumn<ReportFormat>("format");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("pdfOutput");

    const QStringList none;
    QTest::newRow("windowAlone") << none << RunMode::Window << ReportFormat::Text << none << ""
                                 << "";
    QTest::newRow("windowWithFile") << QStringList{"m.csv"} << RunMode::Window << ReportFormat::Text
                                    << QStringList{"m.csv"} << ""
                                    << "";
    QTest::newRow("windowInLanguage") << QStringList{"--lang", "en", "m.csv"} << RunMode::Window << ReportFormat::Text
                                      << QStringList{"m.csv"} << "en"
                                      << "";
    // "-style" and "--platform" take the next argument as their value and "-reverse" takes none.
    // If the parser did not know this, "fusion" and "offscreen" would be counted as files.
    QTest::newRow("qtOptionsLeftToWindow")
        << QStringList{"-style", "fusion", "--platform", "offscreen", "-reverse", "m.csv"} << RunMode::Window
        << ReportFormat::Text << QStringList{"m.csv"} << ""
        << "";
    QTest::newRow("process") << QStringList{"--process", "a.csv", "b.tsv"} << RunMode::Process << ReportFormat::Text
                             << QStringList{"a.csv", "b.tsv"} << ""
                             << "";
    // The value may be attached with "=" or follow as its own argument, and the format may come
    // before the mode it belongs to.
    QTest::newRow("formatBeforeAndAttached") << QStringList{"--format=json", "--process", "a.csv"} << RunMode::Process
                                             << ReportFormat::Json << QStringList{"a.csv"} << ""
                                             << "";
    // Options are still recognised after a file name, so "--lang=ru" is not a second file.
    QTest::newRow("formatCsv") << QStringList{"--process", "--format", "csv", "a.csv", "--lang=ru"} << RunMode::Process
                               << ReportFormat::Csv << QStringList{"a.csv"} << "ru"
                               << "";
    // A lone "-" is enough to choose processing without "--process".
    QTest::newRow("standardInputAlone") << QStringList{"-"} << RunMode::Process << ReportFormat::Text
                                        << QStringList{"-"} << ""
                                        << "";
    // After "--" nothing is an option any more, so even "--help" is the name of a file.
    QTest::newRow("namesAfterDoubleDash") << QStringList{"--process", "--", "--help", "-x"} << RunMode::Process
                                          << ReportFormat::Text << QStringList{"--help", "-x"} << ""
                                          << "";
    // Help wins over processing and over the version, and the file already named is dropped from
    // the request.
    QTest::newRow("helpAnswersFirst") << QStringList{"--process", "a.csv", "--help", "--version"} << RunMode::Help
                                      << ReportFormat::Text << none << ""
                                      << "";
    QTest::newRow("version") << QStringList{"--version"} << RunMode::Version << ReportFormat::Text << none << ""
                             << "";
    // The first name after "--pdf" is the page to write, and the one left over is the matrix to
    // read.
    QTest::newRow("pdf") << QStringList{"--pdf", "out.pdf", "m.csv"} << RunMode::Pdf << ReportFormat::Text
                         << QStringList{"m.csv"} << ""
                         << "out.pdf";
}

void TestCommandLine::parsesArguments()
{
    QFETCH(QStringList, arguments);
    // The parser expects the program's name first, as in argv, so the test puts one there.
    const CommandLineRequest request = ParseCommandLine(QStringList{"rectarrays"} + arguments);
    // Checked before the fields, so a refused command line fails with the parser's own reason.
    QCOMPARE(request.usageError, QString());
    QTEST(request.mode, "mode");
    QTEST(request.format, "format");
    QTEST(request.files, "files");
    QTEST(request.language, "language");
    QTEST(request.pdfOutput, "pdfOutput");
}

void TestCommandLine::rejectsArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");

    // The misspelt option itself has to be named. Taken for a file, it would have led to a
    // misleading message about a missing file.
    QTest::newRow("unknownOption") << QStringList{"--process", "--frmat", "csv", "a.csv"} << "«--frmat»";
    QTest::newRow("unknownOptionAlone") << QStringList{"--bogus"} << "«--bogus»";
    QTest::newRow("formatWithoutValue") << QStringList{"--process", "a.csv", "--format"} << "«--format»";
    QTest::newRow("unknownFormat") << QStringList{"--process", "--format", "xml", "a.csv"} << "«xml»";
    QTest::newRow("unknownLanguage") << QStringList{"--lang", "de", "a.csv"} << "«de»";
    QTest::newRow("processNothing") << QStringList{"--process"} << "ни одного файла";
    // One name or none after "--pdf" gives the same message, which asks for both names.
    QTest::newRow("pdfWithoutMatrix") << QStringList{"--pdf", "out.pdf"} << "два имени";
    QTest::newRow("pdfWithoutAnything") << QStringList{"--pdf"} << "два имени";
    QTest::newRow("pdfAndProcess") << QStringList{"--process", "--pdf", "out.pdf", "a.csv"} << "«--process» и «--pdf»";
    // A format means nothing to the window, so it is refused and not silently ignored.
    QTest::newRow("formatForWindow") << QStringList{"--format", "csv", "a.csv"} << "«--format»";
}

void TestCommandLine::rejectsArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    const CommandLineRequest request = ParseCommandLine(QStringList{"rectarrays"} + arguments);
    QCOMPARE(request.mode, RunMode::UsageError);
    // Only the telling part of the message is compared, so its other wording can change without
    // touching the table.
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

    // One kind of file, crossed with each format below. The status, reason and detail are what the
    // machine formats hold; the needle is UTF-8 text looked for in the text report only.
    struct Kind {
        const char *name;
        QString path;
        const char *status;
        const char *reason;
        QString detail;
        const char *needle;
    };
    QByteArray tooLarge = Table(2, 2);
    // Pads the 12 bytes of a good table with line feeds to 65537 bytes, one more than the limit.
    // The cells themselves are fine, so only the size can be the reason for the refusal.
    tooLarge += QByteArray(qsizetype(MaxTableTextBytes) + 1 - tooLarge.size(), '\n');
    // The folder has a name like a table's, so the name alone does not give it away.
    const QString folderPath = folder.filePath(QStringLiteral("folder.csv"));
    QDir().mkpath(folderPath);
    // Opening a FIFO for reading normally waits for a writer, and this one has none, so a reader
    // that did not recognise it would hang.
    const QString fifoPath = folder.filePath(QStringLiteral("fifo.csv"));
#if defined(Q_OS_UNIX)
    ::mkfifo(QFile::encodeName(fifoPath).constData(), 0600);
    // The file is written first and loses its permissions after that, since it could not be opened
    // for writing later.
    const QString lockedPath = Write(QStringLiteral("locked.csv"), Table(2, 2));
    ::chmod(QFile::encodeName(lockedPath).constData(), 0);
#endif
    // In "good" the second column is -2 and 5, so mean2 is 1.5. The machine formats name cells row
    // first (R1C1), the text column first. An empty cell counts as 0, which makes
    // badLastRowFirstColumn a processed table with the minimum 0. A quoted "a;b" is one cell,
    // reported without its quotes.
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
    };
#if defined(Q_OS_UNIX)
    kinds.push_back({"fifo", fifoPath, "refused", "not_regular", "", "канал"});
    kinds.push_back({"unreadable", lockedPath, "refused", "no_permission", "", "нет доступа"});
#endif
    for (const ReportFormat format : {ReportFormat::Text, ReportFormat::Csv, ReportFormat::Json}) {
        const char *formatName = format == ReportFormat::Text ? "text" : format == ReportFormat::Csv ? "csv" : "json";
        // The format is part of the row's name, as in "good:csv", so one combination can be run
        // alone.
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
#if defined(Q_OS_UNIX)
    // Permission bits do not stop root, so the locked file would be read and processed.
    if (reason == QLatin1String("no_permission") && ::geteuid() == 0)
        QSKIP("root reads any file");
#endif
    // The expected texts write means with a point, as in "2.5; 1.5"; the user's locale could make
    // it a comma.
    QLocale::setDefault(QLocale::c());
    CommandLineRequest request;
    request.mode = RunMode::Process;
    request.format = format;
    request.files = QStringList{path};
    const Run run = ProcessInProcess(request);
    // Bad data and a refused file give the same exit code 1; only the status tells them apart.
    QCOMPARE(run.exitCode, status == QLatin1String("processed") ? 0 : 1);
    const QString report = QString::fromUtf8(run.out);
    const QString column = detail.section(u'=', 0, 0);
    // Takes everything after the first "=", so a value may itself contain one. An empty detail
    // leaves both parts empty, and the checks on it are skipped.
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
        // Shows the parser's error together with the report, since the error alone would not tell
        // what was written.
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString() + u'\n' + report));
        QCOMPARE(document.array().size(), 1);
        const QJsonObject record = document.array().at(0).toObject();
        QCOMPARE(record.value("file").toString(), path);
        QCOMPARE(record.value("status").toString(), status);
        QCOMPARE(record.value("reason").toString(), reason);
        // Maps the flat column names onto the nested JSON: mean2 is means[1], and bad_row is "row"
        // inside bad_cell. For max_cells only the number of cells is compared: "R1C1 R2C2" has one
        // space, so two are expected. Going through QVariant lets numbers and strings be compared
        // as text.
        if (column.startsWith(QLatin1String("mean")))
            QCOMPARE(record.value("means").toArray().at(column.mid(4).toInt() - 1).toDouble(), value.toDouble());
        else if (column == QLatin1String("max_cells"))
            QCOMPARE(record.value("max_cells").toArray().size(), value.count(u' ') + 1);
        else if (column.startsWith(QLatin1String("bad_")))
            QCOMPARE(record.value("bad_cell").toObject().value(column.mid(4)).toVariant().toString(), value);
        else if (!column.isEmpty())
            QCOMPARE(record.value(column).toVariant().toString(), value);
        // A message is required for bad data as well as for a refused file.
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
    // Each file is followed by one that would show its leftovers: a full table before a smaller
    // one with a bad cell, that one before a good table, a refused size before a missing file. The
    // missing file comes twice, after different neighbours.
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
        // The expected report is built from separate calls, each reading and processing one file.
        // The block ends the Report's life before the file is read back, so whatever it may write
        // at its end is included.
        Report alone(format, out.get());
        for (const QString &name : request.files)
            alone.Add(ProcessFileBytes(name, ReadNamedFile(name, stdin), alone.DecimalSeparator()));
    }
    std::rewind(out.get());
    QByteArray expected;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, out.get())) > 0;)
        expected.append(chunk, qsizetype(got));
    // Compares whole reports byte for byte, so order, separators and any header count too.
    QCOMPARE(ProcessInProcess(request).out, expected);
}

// People read the means as the window shows them; scripts always get a point.
void TestCommandLine::textShowsUserDecimalSeparator()
{
    // This locale writes the decimal separator as a comma, which sets the text report apart from
    // the other two.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    CommandLineRequest request;
    request.mode = RunMode::Process;
    // The columns are 1, 2 and 2, -5, so the means are 1.5 and -1.5: both signs have a fraction to
    // show.
    request.files = QStringList{Write(QStringLiteral("halves.csv"), "1,2\n2,-5\n")};
    QVERIFY(QString::fromUtf8(ProcessInProcess(request).out).contains("(средние по столбцам) 1,5; -1,5\n"));
    request.format = ReportFormat::Csv;
    // The locale is still the Russian one; only the format of the request has changed.
    QCOMPARE(CsvField(ProcessInProcess(request).out, "mean1"), QStringLiteral("1.5"));
    request.format = ReportFormat::Json;
    QVERIFY(ProcessInProcess(request).out.contains("\"means\":[1.5,-1.5]"));
}

void TestCommandLine::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("outNeedle");
    QTest::addColumn<QString>("errNeedle");

    // The codes expected below are 0 when every file was processed, 1 when at least one was not,
    // and 2 when the command line itself is wrong.
    const QString good = Write(QStringLiteral("ok.csv"), "1,2\n");
    const QString bad = Write(QStringLiteral("bad.csv"), "1,z\n");
    const QString missing = folder.filePath(QStringLiteral("gone.csv"));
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
    // The whole message is expected here, with the line that points to the help, and nothing is
    // processed although a good file was named.
    QTest::newRow("unknownOption") << QStringList{"--process", "--verbose", good} << 2 << ""
                                   << "Неизвестный параметр «--verbose».\nСправка: rectarrays --help";
    QTest::newRow("noFiles") << QStringList{"--process"} << 2 << ""
                             << "ни одного файла";
    // With "--pdf" there is no report to carry the refusal, so it goes to standard error with the
    // file's name.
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
    // Any text contains an empty needle, so a row with an empty one checks nothing here; the
    // comparison of the silent stream follows below.
    QVERIFY2(QString::fromUtf8(run.out).contains(outNeedle), run.out.constData());
    QVERIFY2(QString::fromUtf8(run.err).contains(errNeedle), run.err.constData());
    // In the "--process" rows bad and missing files belong to the report, so standard error must
    // stay empty even when the exit code is 1.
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
    // Opens the file anew on each call and looks for the signature a PDF begins with. A missing or
    // empty file gives false.
    const auto written = [&pdf] {
        QFile file(pdf);
        return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
    };
    ProgramRun run = RunProgram({"--pdf", pdf, Write(QStringLiteral("page.csv"), "1,2\n3,-4\n")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray()); // nothing of the toolkit's own notes
    QVERIFY(written());
    // Without this the second check could pass on the page left by the first run.
    QVERIFY(QFile::remove(pdf));
    run = RunProgram({"--pdf", pdf, Write(QStringLiteral("bad.csv"), "1,z\n")});
    // The exit code and standard error tell of the bad entry, yet the page must exist: here a code
    // of 1 does not mean that nothing was written.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(QString::fromUtf8(run.err).contains(QStringLiteral("«z»")), run.err.constData());
    QVERIFY(written());
}

void TestCommandLine::readsStandardInput()
{
    // Tabs and CR LF line ends in one input: 6 is found at column 2, row 2, so the CR has not
    // become part of the cell.
    ProgramRun run = RunProgram({"-"}, "3\t4\r\n5\t6\r\n");
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains("MAX: 6 (столбец 2, строка 2)"), run.out.constData());
    // Standard input among files, as the limit allows.
    const QString good = Write(QStringLiteral("in.csv"), "1\n");
    // The input is ten bytes over the limit and comes after a good file, so the run must report
    // both: the first processed, the second refused.
    run = RunProgram({"--process", "--format", "json", good, "-"}, QByteArray(qsizetype(MaxTableTextBytes) + 10, '1'));
    QCOMPARE(run.exitCode, 1);
    // Output that is not valid JSON gives an empty array, which fails the size check below.
    const QJsonArray records = QJsonDocument::fromJson(run.out).array();
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).toObject().value("status").toString(), QStringLiteral("processed"));
    // Standard input keeps the name "-" in the field for scripts, while the message for people
    // calls it by words.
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
    // Writes to this device fail as on a full disk. A report this short fits into the stream's
    // buffer, so the failure shows only when the buffer is flushed, and that must happen before
    // the exit code is chosen.
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> full(std::fopen("/dev/full", "w"), &std::fclose);
    QVERIFY(full);
    CommandLineRequest request;
    request.mode = RunMode::Process;
    request.files = QStringList{Write(QStringLiteral("fine.csv"), "1\n")};
    QCOMPARE(ProcessFiles(request, stdin, full.get()), 1);
#endif
}

// The dynamic loader's list of what it loaded: no platform plugin, so no display is ever needed.
void TestCommandLine::loadsNoGuiPlatform()
{
#if !defined(Q_OS_LINUX)
    QSKIP("the loader's trace is glibc's");
#else
    // Both variables make the child write to standard error: the loader names each library it
    // loads, and Qt reports its search for plugins.
    QProcessEnvironment trace;
    trace.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    trace.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
    const ProgramRun run = RunProgram({"--process", Write(QStringLiteral("p.csv"), "1\n")}, {}, trace);
    QCOMPARE(run.exitCode, 0);
    // Comes before the two negative checks, which would pass on an empty trace without proving
    // anything.
    QVERIFY2(run.err.contains("file=libQt"), "the loader's trace is missing"); // the trace works
    // Qt keeps its platform plugins in a folder of this name. RunProgram asks for xcb, whose
    // plugin is libqxcb, so that is the one an attempt would load.
    QVERIFY2(!run.err.contains("/platforms/"), run.err.constData());
    QVERIFY2(!run.err.contains("libqxcb"), "the X platform plugin was loaded");
#endif
}

// The window and the command line give the same means, MAX and MIN, and stop at the same cell.
void TestCommandLine::answersAsTheWindow_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("locale");

    // The column means are -0.75, 5.75 and -2.5, so signs and fractions are both compared.
    QTest::newRow("meansOfEverySign") << QByteArray("-25,26,22\n26,-3,-37\n-1,0,4\n-3,0,1\n") << "ru_RU";
    // The means are 5/3 and 2/3, which have no finite decimal form, so both sides must round
    // alike.
    QTest::newRow("thirdsInEnglish") << QByteArray("1;2\n1;2\n2;-2\n") << "en_US";
    // The empty cells make the columns 0, -5 and 5, 0, with the means -2.5 and 2.5.
    QTest::newRow("emptyCellsAreZero") << QByteArray("\t5\n-5\t\n") << "ru_RU";
    // Every cell is both MAX and MIN, so both lists of places must name all four, in the same
    // order.
    QTest::newRow("allEqual") << QByteArray("9,9\n9,9\n") << "en_US";
    // Hexadecimal in both notations, with blanks around the numbers; 0x7FFFFFFF is the largest
    // signed 32-bit value, so the second column's sum is taken near that limit.
    QTest::newRow("hexAndBlanks") << QByteArray("$10, -$10\n  7,0x7FFFFFFF\n") << "ru_RU";
    QTest::newRow("fullSize") << Table(10, 10) << "ru_RU";
    // The blank after 5 is no error; the first bad cell is the x at column 3, row 3.
    QTest::newRow("stopsAtBadCell") << QByteArray("1,2,3\n4,5 ,6\n7,8,x\n") << "ru_RU";
}

void TestCommandLine::answersAsTheWindow()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, locale);
    // Set before the window and the report are used, since both write the means with the separator
    // of the default locale.
    QLocale::setDefault(QLocale(locale));
    const QString path = Write(QStringLiteral("same.csv"), bytes);

    form->OpenStartFile({QStringLiteral("rectarrays"), path}); // as the window opens a file named at start
    std::optional<MessageAnswer> message;
    // Set up before Process(), which may bring up a message. Opening the file comes earlier
    // because these tables are expected to open without one.
    message.emplace(Qt::Key_Enter);
    Process();
    // Waits until no dialog is left before the window's cells and boxes are read.
    QTRY_VERIFY(!QApplication::activeModalWidget());

    CommandLineRequest request;
    request.mode = RunMode::Process;
    request.files = QStringList{path};
    const QStringList lines = QString::fromUtf8(ProcessInProcess(request).out).split(u'\n');
    QCOMPARE((*message)->shown, bytes.endsWith(",x\n")); // the one row with a bad cell ends with it
    if ((*message)->shown) {
        QCOMPARE((*message)->text, Texts::IncorrectData());
        const QModelIndex current = Matrix()->currentIndex(); // the window points at the bad cell
        // The model counts from 0 and the places from 1, hence the + 1 on each; the column comes
        // first, as in CellPlace.
        const QString text = MatrixCell(current.column() + 1, current.row() + 1);
        QCOMPARE(lines.value(3), CommandLineTexts::BadCell({current.column() + 1, current.row() + 1}, text));
        // A matrix with a bad cell has no results to compare.
        return;
    }
    // Takes the means as the window displays them, so rounding and decimal separator are compared
    // along with the values.
    QStringList means;
    for (int c = 1; c <= Means()->model()->columnCount(); ++c)
        means << MeanCell(c);
    QCOMPARE(lines.value(1), Texts::RowCountLabel() + u' ' + RowCountBox()->text());
    QCOMPARE(lines.value(2), Texts::ColumnCountLabel() + u' ' + ColumnCountBox()->text());
    QCOMPARE(lines.value(3), Texts::MeansLabel() + u' ' + means.join(QLatin1String("; ")));
    // The cells named are those the boxes' tooltips name.
    const auto extreme = [](const QString &label, QLineEdit *box) {
        return label + u' ' + box->text() + QLatin1String(" (") +
               ShownToolTip(box).replace(u'\n', QLatin1String("; ")) + u')';
    };
    QCOMPARE(lines.value(4), extreme(Texts::MaxLabel(), MaxBox()));
    QCOMPARE(lines.value(5), extreme(Texts::MinLabel(), MinBox()));
}

// A file the window refuses for what it holds is refused with the same message.
void TestCommandLine::refusesAsTheWindow_data()
{
    // Each row is refused for its contents. A missing file or a folder is left to reportsEachFile.
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("tooManyCells") << Table(3, 11);
    QTest::newRow("noCell") << QByteArray("\n\r\n");
    QTest::newRow("notText") << QByteArray("1\0", 2);
    // C3 begins a two-byte UTF-8 character, and the line feed after it cannot complete one.
    QTest::newRow("notUtf8") << QByteArray("1,\xC3\n");
    // Blanks alone, 100 bytes over the limit: the size has to be the reason given, not the want of
    // numbers.
    QTest::newRow("tooLarge") << QByteArray(qsizetype(MaxTableTextBytes) + 100, ' ');
}

void TestCommandLine::refusesAsTheWindow()
{
    QFETCH(QByteArray, bytes);
    const QString path = Write(QStringLiteral("refused.csv"), bytes);
    std::optional<MessageAnswer> message;
    // Set up before the file is opened, because here it is the opening that brings up the message.
    message.emplace(Qt::Key_Enter);
    form->OpenStartFile({QStringLiteral("rectarrays"), path}); // as the window opens a file named at start
    QTRY_VERIFY((*message)->shown);
    CommandLineRequest request;
    request.mode = RunMode::Process;
    // The JSON record holds the message in a field of its own, so it can be compared whole with
    // the window's text.
    request.format = ReportFormat::Json;
    request.files = QStringList{path};
    const QJsonArray records = QJsonDocument::fromJson(ProcessInProcess(request).out).array();
    QCOMPARE(records.at(0).toObject().value("message").toString(), (*message)->text);
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"

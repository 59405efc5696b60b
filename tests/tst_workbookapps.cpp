// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// Workbooks between the program and the real spreadsheets: LibreOffice Calc and Gnumeric make
// .xlsx and .ods files from a CSV, which the window and --process read with the answers of the
// CSV itself; the window saves .xlsx and .ods, which both read back, through their own
// converters to CSV, cell for cell.

#include "blockspec.h"
#include "fileaccess.h"
#include "testsheets.h"
#include "worksheet.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

// Cells as Calc and Gnumeric give them back in a CSV: integers of either sign, a decimal, texts
// with a comma, a quote and Cyrillic, an empty cell.
const QString Matrix = QStringLiteral("-17|0|42|a,b/2.5||Ж|-3/say \"hi\"|1000|x y|7");

QByteArray Csv(const Block &block)
{
    QByteArray csv;
    for (const auto &row : block) {
        QStringList fields;
        for (const std::string &cell : row) {
            QString field = QString::fromStdString(cell);
            if (field.contains(',') || field.contains('"'))
                field = '"' + field.replace('"', "\"\"") + '"';
            fields << field;
        }
        csv += fields.join(',').toUtf8() + '\n';
    }
    return csv;
}

// The program that converts with the tool, or a failure naming its package.
QString Tool(const QString &name, const char *package)
{
    const QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        qWarning("%s is missing: install the package %s (bash scripts/install-deps.sh --tests installs what every "
                 "test needs)",
                 qPrintable(name), package);
    return found;
}

bool Run(const QString &program, const QStringList &arguments, QByteArray *out = nullptr, int highestExit = 0)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "en_US.UTF-8"); // a decimal point in the spreadsheets' CSV
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() > highestExit) {
        qWarning("%s %s: %s", qPrintable(program), qPrintable(arguments.join(' ')),
                 process.readAllStandardError().constData());
        return false;
    }
    if (out)
        *out = process.readAllStandardOutput();
    return true;
}

// tool's conversion of in into out (a suffix names the form), Calc with a profile of the test's
// own so that it neither meets nor leaves the user's.
bool Convert(const QString &tool, const QString &in, const QString &out, const QTemporaryDir &scratch)
{
    if (tool == "calc") {
        const QString soffice = Tool("soffice", "libreoffice-calc");
        if (soffice.isEmpty())
            return false;
        const QString suffix = QFileInfo(out).suffix();
        const QString filter = suffix == "csv" ? "csv:Text - txt - csv (StarCalc):44,34,76,1" : suffix;
        const QString folder = scratch.filePath("calc-out");
        if (!Run(soffice, {"-env:UserInstallation=file://" + scratch.filePath("profile"), "--headless",
                           "--infilter=CSV:44,34,76,1", "--convert-to", filter, "--outdir", folder, in}))
            return false;
        QFile::remove(out);
        return QFile::rename(folder + '/' + QFileInfo(in).completeBaseName() + '.' + suffix, out);
    }
    const QString ssconvert = Tool("ssconvert", "gnumeric");
    return !ssconvert.isEmpty() && Run(ssconvert, {in, out});
}

// --process's CSV record of the file, without its name.
QByteArray Processed(const QString &path)
{
    QByteArray out;
    if (!Run(QStringLiteral(RECTARRAYS_PROGRAM), {"--process", "--format", "csv", path}, &out, 1)) // 1: not processed
        return {};
    const QByteArray record = out.split('\n').value(1);
    return record.mid(record.indexOf(',', record.startsWith('"') ? record.indexOf('"', 1) : 0));
}

Block ReadCsv(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const TableTextReading reading = ReadTableText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    return reading.block;
}

} // namespace

class TestWorkbookApps : public QObject {
    Q_OBJECT

private slots:
    void spreadsheetsWorkbooksOpenAsTheirCsv_data();
    void spreadsheetsWorkbooksOpenAsTheirCsv();
    void savedWorkbooksReadInSpreadsheets_data();
    void savedWorkbooksReadInSpreadsheets();

private:
    QTemporaryDir scratch;
};

void TestWorkbookApps::spreadsheetsWorkbooksOpenAsTheirCsv_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("cells");
    for (const char *tool : {"calc", "gnumeric"})
        for (const char *suffix : {"xlsx", "ods"}) {
            QTest::addRow("%s-%s-mixed", tool, suffix) << tool << suffix << Matrix;
            QTest::addRow("%s-%s-integers", tool, suffix) << tool << suffix << "1|-2|3/40|0|-50";
        }
}

void TestWorkbookApps::spreadsheetsWorkbooksOpenAsTheirCsv()
{
    QFETCH(QString, tool);
    QFETCH(QString, suffix);
    QFETCH(QString, cells);
    const QString csv = scratch.filePath(QStringLiteral("%1-%2.csv").arg(tool, QTest::currentDataTag()));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(Csv(Parse(cells))) > 0);
    file.close();
    const QString workbook = QString(csv).replace(".csv", '.' + suffix);
    QVERIFY(Convert(tool, csv, workbook, scratch));
    // The window reads it as it reads the CSV.
    QWidget window;
    FileAccess files(&window);
    const std::optional<Block> opened = files.Read(workbook);
    QVERIFY(opened);
    QCOMPARE(Spec(*opened), cells);
    // And --process answers the same for both.
    const QByteArray answer = Processed(workbook);
    QVERIFY(!answer.isEmpty());
    QCOMPARE(answer, Processed(csv));
}

void TestWorkbookApps::savedWorkbooksReadInSpreadsheets_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("form");
    for (const char *tool : {"calc", "gnumeric"}) {
        QTest::addRow("%s-xlsx", tool) << tool << int(TableForm::Xlsx);
        QTest::addRow("%s-ods", tool) << tool << int(TableForm::Ods);
    }
}

void TestWorkbookApps::savedWorkbooksReadInSpreadsheets()
{
    QFETCH(QString, tool);
    QFETCH(int, form);
    Worksheet sheet = SheetHolding(Parse(Matrix));
    const QString suffix = TableForm(form) == TableForm::Xlsx ? "xlsx" : "ods";
    const QString saved = scratch.filePath(QStringLiteral("saved-%1.%2").arg(tool, suffix));
    QWidget window;
    FileAccess files(&window);
    QVERIFY(files.Write(saved, sheet, TableForm(form)));
    const QString back = QString(saved).replace('.' + suffix, QStringLiteral("-%1.csv").arg(suffix));
    QVERIFY(Convert(tool, saved, back, scratch));
    QCOMPARE(Spec(ReadCsv(back)), Matrix);
    // The numbers are numbers there: a spreadsheet's CSV leaves them unquoted, a text as it is.
    QFile csv(back);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QVERIFY2(csv.readAll().startsWith("-17,0,42,"), qPrintable(back));
}

QTEST_MAIN(TestWorkbookApps)
#include "tst_workbookapps.moc"

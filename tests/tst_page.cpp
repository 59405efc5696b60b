// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The printed page: what it says of a processed, an unprocessed and a bad matrix, and the PDF read
// back with poppler-utils (text, pages, page size, fonts, where the ink lies), and a PDF that cannot
// be written.

#include "page.h"
#include "pdfcommand.h"
#include "testsheets.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

Q_DECLARE_METATYPE(Worksheet)

namespace {

// 3 x 4: the means differ by sign and rounding, MAX twice in one column, MIN once.
Worksheet Known() { return SheetOf(3, 4, {"-25", "26", "22", "49", "-37", "49", "1", "1", "2", "-50", "0", "0"}); }

// The largest page content: 10 x 10 of the longest integers, all equal, so every cell is MAX and
// MIN and every mean's formula is at its longest.
Worksheet Longest()
{
    QStringList cells;
    for (int i = 0; i < 100; ++i)
        cells << QStringLiteral("-2147483648");
    return SheetOf(10, 10, cells);
}

// 10 x 10 with one cell's text far wider than any number, as a file may hold: in the last column,
// where a cell drawn past its width runs over the right margin.
Worksheet LongText(int col, const QString &text)
{
    QStringList cells;
    for (int i = 0; i < 100; ++i)
        cells << (i == (col - 1) * 10 + 4 ? text : QStringLiteral("-2147483648"));
    return SheetOf(10, 10, cells, nullptr);
}

Worksheet Random10()
{
    Worksheet sheet = SheetOf(10, 10, {}, nullptr);
    int next = 7;
    FillRandom(sheet, [&next](int range) { return next = (next * 37 + 11) % range; });
    ProcessMatrix(sheet, ",");
    return sheet;
}

// poppler-utils reads the PDFs back. A Windows build's tests run under Wine, which cannot start
// it: there the pages are written, and the same page code is read back by the Linux build's tests.
#if defined(Q_OS_WIN)
#define READ_BACK_WITH_POPPLER() QSKIP("poppler-utils reads the PDF back in the Linux build's tests")
#else
#define READ_BACK_WITH_POPPLER() (void)0
#endif

QString Tool(const char *name)
{
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (path.isEmpty())
        qWarning("%s is missing: install the package poppler-utils (bash scripts/install-deps.sh --tests)", name);
    return path;
}

QString Run(const char *tool, const QStringList &arguments)
{
    QProcess process;
    process.start(Tool(tool), arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        qWarning("%s failed: %s", tool, process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString WrittenPdf(const QTemporaryDir &dir, const Worksheet &sheet, QPageSize::PageSizeId size,
                   const QString &name = QStringLiteral("page.pdf"), const BadEntry &stoppedAt = {})
{
    const QString path = dir.filePath(name);
    QString failure;
    if (!WriteMatrixPdf(
            path, DescribeMatrixPage(sheet, QStringLiteral("/home/teacher/зачёт.csv"), QDate(2026, 5, 14), stoppedAt),
            QPageSize(size), &failure))
        qWarning("%s", qPrintable(failure));
    return path;
}

// pdftotext's text with its line breaks and runs of spaces as single spaces: a wrapped formula
// reads as one.
QString PlainText(const QString &pdf) { return Run("pdftotext", {pdf, QStringLiteral("-")}).simplified(); }

} // namespace

class TestPage : public QObject {
    Q_OBJECT

private slots:
    void wordsTheResults();
    void wordsWhatStandsInsteadOfResults_data();
    void wordsWhatStandsInsteadOfResults();
    void pdfHoldsEveryNumberFormulaAndMark_data();
    void pdfHoldsEveryNumberFormulaAndMark();
    void pdfIsOnePageOfItsSize_data();
    void pdfIsOnePageOfItsSize();
    void inkStaysWithinTheMargins_data();
    void inkStaysWithinTheMargins();
    void pdfThatCannotBeWrittenSaysWhy();
    void commandLineWritesAndReports();
};

void TestPage::wordsTheResults()
{
    const PageContent content = DescribeMatrixPage(Known(), QStringLiteral("/tmp/a/зачёт.csv"), QDate(2026, 5, 14));
    QCOMPARE(content.fileLine, "Файл: зачёт.csv"); // the name, not the folder
    QVERIFY(content.dateLine.contains(QLatin1String("2026")));
    QCOMPARE(content.rows, 3);
    QCOMPARE(content.cols, 4);
    QCOMPARE(content.CellText(2, 1), "49");
    QCOMPARE(content.CellMarks(2, 1), MaxMark);
    QCOMPARE(content.CellMarks(4, 1), MinMark);
    QCOMPARE(content.CellMarks(1, 1), NoMark);
    QCOMPARE(content.meanLines, QStringList({"Столбец 1: (-25 + 26 + 22) / 3 = 7,66666666666667",
                                             "Столбец 2: (49 + (-37) + 49) / 3 = 20,3333333333333",
                                             "Столбец 3: (1 + 1 + 2) / 3 = 1,33333333333333",
                                             "Столбец 4: (-50 + 0 + 0) / 3 = -16,6666666666667"}));
    QCOMPARE(content.extremeLines, QStringList({"MAX: 49 — столбец 2, строки 1, 3", "MIN: -50 — столбец 4, строка 1"}));
    QVERIFY(content.note.isEmpty());
}

void TestPage::wordsWhatStandsInsteadOfResults_data()
{
    QTest::addColumn<bool>("bad");
    QTest::addColumn<QString>("note");
    QTest::newRow("unprocessed") << false << "Матрица не обработана: средних по столбцам, MAX и MIN ещё нет.";
    QTest::newRow("badCell") << true << "Некорректные данные! Ячейка: столбец 2, строка 3, в ней «1,5».";
}

void TestPage::wordsWhatStandsInsteadOfResults()
{
    QFETCH(bool, bad);
    QFETCH(QString, note);
    Worksheet sheet = SheetOf(3, 2, {"4", "5", "6", "7", "8", "1,5"}, nullptr);
    BadEntry stoppedAt;
    if (bad) {
        stoppedAt = ProcessMatrix(sheet, ",").stoppedAt;
        QCOMPARE(stoppedAt.place, BadEntry::Place::Cell);
    }
    const PageContent content = DescribeMatrixPage(sheet, {}, QDate(2026, 5, 14), stoppedAt);
    QCOMPARE(content.note, note);
    QVERIFY(content.fileLine.isEmpty());
    QVERIFY(content.meanLines.isEmpty());
    QVERIFY(content.extremeLines.isEmpty());
    QCOMPARE(content.CellText(2, 3), "1,5"); // the matrix as it stands
}

void TestPage::pdfHoldsEveryNumberFormulaAndMark_data()
{
    QTest::addColumn<Worksheet>("sheet");
    QTest::newRow("known") << Known();
    QTest::newRow("random10x10") << Random10();
    QTest::newRow("longest10x10") << Longest();
}

void TestPage::pdfHoldsEveryNumberFormulaAndMark()
{
    READ_BACK_WITH_POPPLER();
    QFETCH(Worksheet, sheet);
    QTemporaryDir dir;
    const PageContent content =
        DescribeMatrixPage(sheet, QStringLiteral("/home/teacher/зачёт.csv"), QDate(2026, 5, 14));
    const QString text = PlainText(WrittenPdf(dir, sheet, QPageSize::A4));
    QVERIFY2(!text.isEmpty(), "no text in the PDF");
    const QStringList words = text.split(u' ');
    QStringList expected{content.title, content.fileLine, content.dateLine, content.matrixHeading,
                         content.meansHeading};
    expected += content.meanLines;
    expected += content.extremeLines;
    for (const QString &line : expected)
        QVERIFY2(text.contains(line), qPrintable(line));
    // Every cell's number, whole, as a word of its own: as often as the cells and the lines below
    // the matrix hold it together.
    const QStringList lineWords = expected.join(u' ').split(u' ');
    for (int c = 1; c <= content.cols; ++c)
        for (int r = 1; r <= content.rows; ++r) {
            const QString cell = content.CellText(c, r);
            const auto inCells = std::count(content.cells.begin(), content.cells.end(), cell);
            QVERIFY2(words.count(cell) >= inCells + lineWords.count(cell), qPrintable(cell));
        }
    for (int i = 1; i <= std::max(content.rows, content.cols); ++i)
        QVERIFY(words.contains(QString::number(i)));
    // Both marks in the cells, beside "MAX:" and "MIN:" of the results.
    QVERIFY(words.contains(QLatin1String("MAX")) || words.contains(QLatin1String("MAX,")));
    QVERIFY(words.contains(QLatin1String("MIN")));
    // Fonts embedded, every one, with their characters' Unicode (the text copies as it reads).
    const QStringList fonts = Run("pdffonts", {dir.filePath(QStringLiteral("page.pdf"))}).split(u'\n').mid(2);
    QVERIFY(!fonts.join(QString()).trimmed().isEmpty());
    for (const QString &font : fonts)
        if (!font.trimmed().isEmpty())
            QVERIFY2(
                font.contains(QRegularExpression(QStringLiteral("\\syes\\s+(yes|no)\\s+yes\\s+\\d+\\s+\\d+\\s*$"))),
                qPrintable(font));
}

void TestPage::pdfIsOnePageOfItsSize_data()
{
    QTest::addColumn<int>("size"); // QPageSize::PageSizeId
    QTest::addColumn<QString>("points");
    QTest::newRow("A4") << int(QPageSize::A4) << "595 x 842";
    QTest::newRow("Letter") << int(QPageSize::Letter) << "612 x 792";
}

void TestPage::pdfIsOnePageOfItsSize()
{
    READ_BACK_WITH_POPPLER();
    QFETCH(int, size);
    QFETCH(QString, points);
    QTemporaryDir dir;
    const QString info = Run("pdfinfo", {WrittenPdf(dir, Longest(), QPageSize::PageSizeId(size))});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+") + QRegularExpression::escape(points))),
             qPrintable(info));
}

void TestPage::inkStaysWithinTheMargins_data()
{
    QTest::addColumn<Worksheet>("sheet");
    QTest::addColumn<int>("size");               // QPageSize::PageSizeId
    QTest::addColumn<double>("leastInkedShare"); // of the area within the margins
    QTest::addColumn<int>("stoppedAtColumn");    // the bad entry the page names, in row 5; 0: none
    QTest::newRow("known A4") << Known() << int(QPageSize::A4) << 0.002 << 0;
    QTest::newRow("random10x10 A4") << Random10() << int(QPageSize::A4) << 0.01 << 0;
    QTest::newRow("longest10x10 A4") << Longest() << int(QPageSize::A4) << 0.02 << 0;
    QTest::newRow("longest10x10 Letter") << Longest() << int(QPageSize::Letter) << 0.02 << 0;
    QTest::newRow("a long word in the last column")
        << LongText(10, QString(60, u'Ж')) << int(QPageSize::A4) << 0.01 << 0;
    QTest::newRow("long words in the last column, Letter")
        << LongText(10, QStringLiteral("очень длинный текст в ячейке, которая не число ").repeated(3))
        << int(QPageSize::Letter) << 0.01 << 0;
    QTest::newRow("a long word in the first column")
        << LongText(1, QString(60, u'W')) << int(QPageSize::A4) << 0.01 << 0;
    // The note below the matrix names the bad entry with its text.
    QTest::newRow("a long word as the bad entry")
        << LongText(10, QString(60, u'Ж')) << int(QPageSize::A4) << 0.01 << 10;
    QTest::newRow("long words as the bad entry, Letter")
        << LongText(10, QStringLiteral("очень длинный текст в ячейке, которая не число ").repeated(3))
        << int(QPageSize::Letter) << 0.01 << 10;
}

void TestPage::inkStaysWithinTheMargins()
{
    READ_BACK_WITH_POPPLER();
    QFETCH(Worksheet, sheet);
    QFETCH(int, size);
    QFETCH(double, leastInkedShare);
    QFETCH(int, stoppedAtColumn);
    QTemporaryDir dir;
    const BadEntry stoppedAt =
        stoppedAtColumn ? BadEntry{BadEntry::Place::Cell, CellPlace{stoppedAtColumn, 5}} : BadEntry{};
    const QString pdf = WrittenPdf(dir, sheet, QPageSize::PageSizeId(size), QStringLiteral("page.pdf"), stoppedAt);
    const int dpi = 72;
    Run("pdftoppm", {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                     pdf, dir.filePath(QStringLiteral("page"))});
    const QImage image(dir.filePath(QStringLiteral("page.png")));
    QVERIFY(!image.isNull());
    const QSizeF pageSize = QPageSize(QPageSize::PageSizeId(size)).size(QPageSize::Point);
    QCOMPARE(image.size(), pageSize.toSize());
    const double margin = 20 / 25.4 * dpi; // 20 mm
    const QRectF inside(margin, margin, image.width() - 2 * margin, image.height() - 2 * margin);
    int inked = 0;
    QRect inkBox;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200) {
                ++inked;
                inkBox |= QRect(x, y, 1, 1);
            }
    QVERIFY2(inked > leastInkedShare * inside.width() * inside.height(), qPrintable(QString::number(inked)));
    // One pixel of antialiasing beside the margin's line.
    QVERIFY2(inside.adjusted(-1, -1, 1, 1).contains(inkBox), qPrintable(QStringLiteral("ink at %1,%2 %3 x %4")
                                                                            .arg(inkBox.x())
                                                                            .arg(inkBox.y())
                                                                            .arg(inkBox.width())
                                                                            .arg(inkBox.height())));
    // The matrix and the results take most of the page's height on the largest page.
    if (sheet == Longest())
        QVERIFY2(inkBox.height() > 0.8 * inside.height(), qPrintable(QString::number(inkBox.height())));
}

void TestPage::pdfThatCannotBeWrittenSaysWhy()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A folder that is a file: no one can write there, not even root.
    const QString path = dir.filePath(QStringLiteral("file/page.pdf"));
    QString failure;
    QVERIFY(
        !WriteMatrixPdf(path, DescribeMatrixPage(Known(), {}, QDate(2026, 5, 14)), QPageSize(QPageSize::A4), &failure));
    QVERIFY2(failure.startsWith(QStringLiteral("Не удалось записать PDF «%1»: ").arg(path)), qPrintable(failure));
    QVERIFY(failure.size() > path.size() + 30); // the system's reason follows
    QVERIFY(!QFile::exists(path));
}

void TestPage::commandLineWritesAndReports()
{
    QTemporaryDir dir;
    Worksheet good = Known();
    QString errors;
    QTextStream err(&errors);
    const QString pdf = dir.filePath(QStringLiteral("good.pdf"));
    QCOMPARE(WritePdfForCommandLine(pdf, good, {}, QStringLiteral("good.csv"), err), 0);
    QVERIFY(errors.isEmpty());

    Worksheet bad = SheetOf(3, 2, {"4", "5", "6", "7", "8", "x"}, nullptr);
    const CommandAnswer answer = ProcessMatrix(bad, ",");
    const QString badPdf = dir.filePath(QStringLiteral("bad.pdf"));
    QCOMPARE(WritePdfForCommandLine(badPdf, bad, answer, QStringLiteral("bad.csv"), err), 1);
    QCOMPARE(errors, "Некорректные данные! Ячейка: столбец 2, строка 3, в ней «x».\n");

    errors.clear();
    QCOMPARE(WritePdfForCommandLine(dir.filePath(QStringLiteral("none/x.pdf")), good, {}, {}, err), 2);
    QVERIFY2(errors.startsWith(QStringLiteral("Не удалось записать PDF")), qPrintable(errors));

    READ_BACK_WITH_POPPLER();
    QVERIFY(PlainText(pdf).contains(QLatin1String("(-25 + 26 + 22) / 3 = 7,66666666666667")));
    const QString text = PlainText(badPdf);
    QVERIFY(text.contains(QStringLiteral("Некорректные данные! Ячейка: столбец 2, строка 3, в ней «x».")));
    QVERIFY(!text.contains(QLatin1String("MAX:")));
}

QTEST_MAIN(TestPage)
#include "tst_page.moc"

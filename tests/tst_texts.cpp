// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The words the window makes of the worksheet's facts: formulas, places, marks and refusals.

#include "systempath.h"
#include "tabletext.h"
#include "testsheets.h"
#include "texts.h"

#include <QRegularExpression>
#include <QTest>

#include <optional>

namespace {} // namespace

// Checks the Russian sentences, formulas and cell places that Texts makes, against literal
// expected strings. The formula and place tests build a Worksheet with SheetOf, ask Texts about
// it, then change the sheet with its own commands and ask again, so they also pin down when a
// result outlives a change. The refusal tests feed Texts with a command's answer, a FileProblem or
// a reading's refusal. Registering FileProblem as a metatype lets it be a column of a data table
// and be fetched back by QFETCH.
Q_DECLARE_METATYPE(FileProblem)

class TestTexts : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs functions by name: the one ending in _data fills the table, then its partner
    // runs once for each row.
    void meanFormulaShowsTerms_data();
    void meanFormulaShowsTerms();
    void placesNameTheMarkedCells_data();
    void placesNameTheMarkedCells();
    void markWords();
    void pasteRefusalSaysWhy();
    void fileProblemsInOwnWords_data();
    void fileProblemsInOwnWords();
    void tooLargeNamesTheSize();
#if !defined(Q_OS_WIN)
    // The declaration stands under the same condition as the definition below; a file name that is
    // not valid UTF-8 is a matter of systems whose names are plain bytes.
    void refusalsShowTheNameAsTheTitleDoes();
#endif
};

void TestTexts::meanFormulaShowsTerms_data()
{
    QTest::addColumn<QStringList>("column");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("formula");
    // The sum is -14, and -14 / 4 = -3.5, shown with the row's separator. A negative first term
    // needs no brackets, since no plus sign stands before it.
    QTest::newRow("negativesBracketedAfterFirst") << QStringList{"-25", "26", "22", "-37"} << ","
                                                  << "(-25 + 26 + 22 + (-37)) / 4 = -3,5";
    QTest::newRow("pointSeparator") << QStringList{"-25", "26", "22", "-37"} << "."
                                    << "(-25 + 26 + 22 + (-37)) / 4 = -3.5";
    // Terms are the numbers read from the cells: $FF is hexadecimal 255, an empty cell is 0, and
    // spaces or leading zeros vanish. 255 + 0 + 7 + 7 = 269, and 269 / 4 = 67.25.
    QTest::newRow("readValuesNotTexts") << QStringList{"$FF", "", "  7", "007"} << ","
                                        << "(255 + 0 + 7 + 7) / 4 = 67,25";
    // Both ends of the signed 32-bit range appear in full; the sum is -2, so the mean is -0.5 and
    // keeps its sign although its whole part is zero.
    QTest::newRow("extremes") << QStringList{"-2147483648", "2147483647", "-1", "0"} << ","
                              << "(-2147483648 + 2147483647 + (-1) + 0) / 4 = -0,5";
}

void TestTexts::meanFormulaShowsTerms()
{
    QFETCH(QStringList, column);
    QFETCH(QString, separator);
    QFETCH(QString, formula);
    // SheetOf takes the cells column by column: the row's four texts fill column 1 and the four
    // empty ones column 2.
    Worksheet sheet = SheetOf(4, 2, column + QStringList{"", "", "", ""}, qPrintable(separator));
    QCOMPARE(Texts::MeanFormula(sheet, 1), formula);
    QCOMPARE(Texts::MeanFormula(sheet, 2), "(0 + 0 + 0 + 0) / 4 = 0");
    QCOMPARE(Texts::MeanFormula(sheet, 3), ""); // no mean there
    // The formula stays with its mean when the rows change afterwards.
    sheet.RowCountText = std::to_string(2);
    // Two rows remain now, yet the formula must still list four terms and divide by 4.
    QCOMPARE(ApplySizeEntries(sheet).outcome, Outcome::Done);
    QCOMPARE(Texts::MeanFormula(sheet, 1), formula);
    ClearMatrix(sheet);
    // Clearing the matrix is what ends the mean, and the formula goes with it.
    QCOMPARE(Texts::MeanFormula(sheet, 1), "");
}

void TestTexts::placesNameTheMarkedCells_data()
{
    // A 2 x 3 sheet given column by column.
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("maxPlaces");
    QTest::addColumn<QString>("minPlaces");
    // The columns are (5, -2), (7, 0) and (3, 1), so the maximum 7 is in column 2, row 1 and the
    // minimum -2 in column 1, row 2.
    QTest::newRow("once") << QStringList{"5", "-2", "7", "0", "3", "1"} << "столбец 2, строка 1"
                          << "столбец 1, строка 2";
    // An extreme found in several columns takes one line for each column, in column order.
    QTest::newRow("severalTimes") << QStringList{"9", "-4", "9", "-4", "1", "9"}
                                  << "столбец 1, строка 1\nстолбец 2, строка 1\nстолбец 3, строка 2"
                                  << "столбец 1, строка 2\nстолбец 2, строка 2";
    // Rows of the same column share one line, and the word for "row" turns plural: the 3 stands in
    // rows 1 and 2 of column 1.
    QTest::newRow("twiceInAColumn") << QStringList{"3", "3", "0", "1", "2", "1"} << "столбец 1, строки 1, 2"
                                    << "столбец 2, строка 1";
    // Empty cells count as 0, so 0 is both the maximum and the minimum, and both lists name the
    // whole sheet.
    QTest::newRow("allEqual") << QStringList{"", "", "", "", "", ""}
                              << "столбец 1, строки 1, 2\nстолбец 2, строки 1, 2\nстолбец 3, строки 1, 2"
                              << "столбец 1, строки 1, 2\nстолбец 2, строки 1, 2\nстолбец 3, строки 1, 2";
}

void TestTexts::placesNameTheMarkedCells()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, maxPlaces);
    QFETCH(QString, minPlaces);
    Worksheet sheet = SheetOf(2, 3, cells);
    ForgetMarks(sheet); // typing takes the marks, not the places
    QCOMPARE(Texts::ExtremePlaces(sheet, MaxMark), maxPlaces);
    QCOMPARE(Texts::ExtremePlaces(sheet, MinMark), minPlaces);
    // New contents drop the places found for the old ones; a generator that returns 0 keeps chance
    // out of the test.
    FillRandom(sheet, [](int) { return 0; });
    QCOMPARE(Texts::ExtremePlaces(sheet, MaxMark), "");
}

void TestTexts::markWords()
{
    QCOMPARE(Texts::MarkWords(NoMark), "");
    QCOMPARE(Texts::MarkWords(MaxMark), "MAX");
    QCOMPARE(Texts::MarkWords(MinMark), "MIN");
    // Marks are bit flags, so one cell can carry both; MAX is then named first.
    QCOMPARE(Texts::MarkWords(MaxMark | MinMark), "MAX, MIN");
    // The place is given as column, then row.
    QCOMPARE(Texts::CellPlaceText({3, 2}), "столбец 3, строка 2");
}

void TestTexts::pasteRefusalSaysWhy()
{
    Worksheet sheet;
    // The block is two rows by three columns. From column 9 it would need columns 9 to 11 of a
    // matrix ten wide, while its rows 2 and 3 would fit.
    CommandAnswer answer = PasteBlock(sheet, "1\t2\t3\n4\t5\t6", {9, 2});
    QCOMPARE(answer.outcome, Outcome::BlockDoesNotFit);
    QCOMPARE(Texts::PasteRefusal(answer), "Блок из буфера обмена (строк: 2, столбцов: 3) не помещается в матрицу "
                                          "10 x 10, начиная со строки 2, столбца 9.");
    // One byte over 64 KiB is enough for the refusal, which then speaks of the size and not of the
    // place.
    answer = PasteBlock(sheet, std::string(64 * 1024 + 1, '7'), {1, 1});
    QCOMPARE(Texts::PasteRefusal(answer), "Текст в буфере обмена больше 64 КиБ, его нельзя вставить.");
    // A default answer holds no refusal, so there is nothing to say.
    QCOMPARE(Texts::PasteRefusal(CommandAnswer{}), "");
}

QTEST_APPLESS_MAIN(TestTexts)
#if !defined(Q_OS_WIN)
// A name in another encoding's bytes is shown with U+FFFD in every refusal, never with the
// characters that stand for its bytes inside the program.
void TestTexts::refusalsShowTheNameAsTheTitleDoes()
{
    // The byte 0xCF opens a two-byte UTF-8 sequence and 0xF0 cannot continue it, so neither
    // decodes and each is shown as its own U+FFFD.
    const QString name = NameFromBytes("/home/u/\xcf\xf0.xlsx"); // "Пр" in Windows-1251
    const QString shown = QStringLiteral("/home/u/\uFFFD\uFFFD.xlsx");
    using Refusal = TableTextReading::Refusal;
    QStringList refusals{Texts::FileRefusal(name, FileProblem::NotFound, std::nullopt),
                         Texts::FileRefusal(name, FileProblem::TooLarge, 200000)};
    // With FileProblem::None the reason has to come from the reading, the other way into
    // FileRefusal.
    for (Refusal refusal : {Refusal::NotUtf8, Refusal::NotWorkbook, Refusal::BrokenWorkbook, Refusal::PasswordWorkbook,
                            Refusal::BinaryWorkbook, Refusal::WorkbookPartTooLarge, Refusal::WorkbookTextTooLarge,
                            Refusal::WorkbookDoctype}) {
        TableTextReading reading;
        reading.refusal = refusal;
        refusals << Texts::FileRefusal(name, FileProblem::None, std::nullopt, reading);
    }
    for (const QString &text : refusals)
        QVERIFY2(text.contains(shown), qPrintable(text));
}
#endif

#include "tst_texts.moc"

void TestTexts::fileProblemsInOwnWords_data()
{
    QTest::addColumn<FileProblem>("problem");
    QTest::addColumn<QString>("opening"); // the reason after "Не удалось прочитать файл «m.csv»: "
    QTest::addColumn<QString>("saving"); // and after "Не удалось сохранить файл «m.csv»: "
    // The two directions differ in meaning: saving makes a new file, so what can be missing is its
    // folder.
    QTest::newRow("notFound") << FileProblem::NotFound << "такого файла нет"
                              << "такой папки нет";
    QTest::newRow("noPermission") << FileProblem::NoPermission << "нет прав на его чтение"
                                  << "нет прав на запись";
    QTest::newRow("isFolder") << FileProblem::IsFolder << "это папка"
                              << "под этим именем уже есть папка";
    QTest::newRow("notRegular") << FileProblem::NotRegular << "это не обычный файл, а канал, сокет или устройство"
                                << "под этим именем уже есть канал, сокет или устройство";
    QTest::newRow("linkLoop") << FileProblem::LinkLoop << "символические ссылки на его пути ведут по кругу"
                              << "символические ссылки на его пути ведут по кругу";
    // A full disk is no reason of its own when reading, so the opening text falls back to the
    // general read error, as for Other.
    QTest::newRow("noSpace") << FileProblem::NoSpace << "ошибка при чтении с диска"
                             << "на диске нет места";
    QTest::newRow("readOnly") << FileProblem::ReadOnly << "ошибка при чтении с диска"
                              << "диск доступен только для чтения";
    // The empty opening text makes the test skip that comparison: this refusal has another
    // sentence, checked in tooLargeNamesTheSize.
    QTest::newRow("tooLarge") << FileProblem::TooLarge << QString() << "файл больше, чем система позволяет записать";
    QTest::newRow("other") << FileProblem::Other << "ошибка при чтении с диска"
                           << "ошибка при записи на диск";
}

void TestTexts::fileProblemsInOwnWords()
{
    QFETCH(FileProblem, problem);
    QFETCH(QString, opening);
    QFETCH(QString, saving);
    const QString name = QStringLiteral("/home/u/m.csv");
    const QString refusal = Texts::FileRefusal(name, problem, std::nullopt);
    if (!opening.isEmpty())
        QCOMPARE(refusal, QStringLiteral("Не удалось прочитать файл «%1»: %2.").arg(name, opening));
    QCOMPARE(Texts::SaveFailure(name, problem),
             QStringLiteral("Не удалось сохранить файл «%1»: %2.").arg(name, saving));
    // The path once, and no word of the system's English.
    for (const QString &text : {refusal, Texts::SaveFailure(name, problem)}) {
        QCOMPARE(text.count(name), 1);
        // The path has Latin letters of its own, so it is cut from a copy before the search for
        // them.
        QVERIFY2(!QString(text).remove(name).contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                 qPrintable(text));
    }
}

void TestTexts::tooLargeNamesTheSize()
{
    QCOMPARE(Texts::FileRefusal(QStringLiteral("m.csv"), FileProblem::TooLarge, 200000),
             QStringLiteral("Файл «m.csv» больше 64 КиБ (в нём 200000 байт), его нельзя открыть."));
    // A file that grew while it was read has no size to tell.
    QCOMPARE(Texts::FileRefusal(QStringLiteral("m.csv"), FileProblem::TooLarge, std::nullopt),
             QStringLiteral("Файл «m.csv» больше 64 КиБ, его нельзя открыть."));
    // Without a problem the text stays empty, even when a size is passed.
    QVERIFY(Texts::FileRefusal(QStringLiteral("m.csv"), FileProblem::None, 3).isEmpty());
    QVERIFY(Texts::SaveFailure(QStringLiteral("m.csv"), FileProblem::None).isEmpty());
}

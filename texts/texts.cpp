// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "texts.h"

#include "blocktext.h"
#include "systempath.h"
#include "workbook.h"

#include <QCoreApplication>

namespace {
// Builds the Russian sentences, labels and short explanations of the program from plain values,
// and hands each fixed wording to Qt's translation under the context "Texts". The functions keep
// no state: each looks its words up again when called, so a translator installed later takes
// effect at the next call. The source text is the lookup key, so rewording it, or changing the
// context, detaches its existing translation. Refusals and failures are chosen from an enum value
// and come back empty where there is nothing to report, while the worksheet explanations only read
// facts already stored in the sheet.
QString Tr(const char *text, const char *disambiguation = nullptr)
{
    return QCoreApplication::translate("Texts", text, disambiguation);
}
} // namespace

namespace Texts {

// The locale's name is itself a translated text, so a translation into another language can switch
// the form of dates together with the words.
QString DateLocale() { return Tr("ru_RU", "the locale dates are written in, as the texts' language"); }

QString WindowTitle() { return Tr("Прямоугольные массивы. Пример 1."); }
// Both values go into one arg call, which fills the markers in a single pass, so a file name
// holding "%2" is not taken for a marker. "[*]" has to stay in the text as it is: Qt looks for it
// in a window title.
QString DocumentTitle(const QString &fileName) { return Tr("%1[*] — %2").arg(NameAsShown(fileName), WindowTitle()); }
QString Title() { return Tr("Обработка прямоугольных массивов."); }
QString MatrixLabel() { return Tr("Исходная матрица:"); }
QString RowCountLabel() { return Tr("Количество строк:"); }
QString ColumnCountLabel() { return Tr("Количество столбцов:"); }
QString MeansLabel() { return Tr("Результирующий массив: (средние по столбцам)"); }
QString MaxLabel() { return Tr("MAX:"); }
QString MinLabel() { return Tr("MIN:"); }
QString RandomButton() { return Tr("Random"); }
QString NewButton() { return Tr("New"); }
QString ProcessButton() { return Tr("Обработка"); }
QString ExitButton() { return Tr("Выход"); }
QString MatrixCorner() { return Tr("Matr"); }

QString UndoCommand() { return Tr("Отменить"); }
QString RedoCommand() { return Tr("Повторить"); }
QString CopyCommand() { return Tr("Копировать"); }
QString PasteCommand() { return Tr("Вставить"); }
QString ClearCommand() { return Tr("Очистить"); }
QString OpenCommand() { return Tr("Открыть…"); }
QString SaveCommand() { return Tr("Сохранить"); }
QString SaveAsCommand() { return Tr("Сохранить как…"); }
QString PrintCommand() { return Tr("Печать…"); }
QString PrintingUnavailable() { return Tr("Печать недоступна: нет модуля печати программы."); }
QString PrinterFailure(const QString &printerName) { return Tr("Принтер «%1» не напечатал матрицу.").arg(printerName); }

QString OpenDialogTitle() { return Tr("Открыть"); }
QString SaveDialogTitle() { return Tr("Сохранить как"); }
QString TableFilesFilter(const QString &patterns) { return Tr("Таблицы (%1)").arg(patterns); }
QString AllFilesFilter() { return Tr("Все файлы (*)"); }

QString FormFilter(TableForm form, const QString &patterns)
{
    switch (form) { // no default: a new form without its words fails the build
    case TableForm::CommaCsv:
        return Tr("CSV, через запятую (%1)").arg(patterns);
    case TableForm::SemicolonCsv:
        return Tr("CSV, через точку с запятой (%1)").arg(patterns);
    case TableForm::TabText:
        return Tr("Текст, через табуляцию (%1)").arg(patterns);
    case TableForm::Xlsx:
        return Tr("Книга Excel (%1)").arg(patterns);
    case TableForm::Ods:
        return Tr("Таблица OpenDocument (%1)").arg(patterns);
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return {};
}

QString IncorrectData() { return Tr("Некорректные данные!"); }

// Outcomes other than the two worded here give an empty string. The block's place and size are
// used only for BlockDoesNotFit.
QString PasteRefusal(const CommandAnswer &answer)
{
    if (answer.outcome == Outcome::TextTooLong)
        return Tr("Текст в буфере обмена больше %1 КиБ, его нельзя вставить.").arg(MaxPastedTextBytes / 1024);
    if (answer.outcome != Outcome::BlockDoesNotFit)
        return {};
    // Each arg call fills the lowest marker left, so the order of the calls must follow the
    // numbers. %3 stands twice and one call fills both, which is why five calls serve six places.
    return Tr("Блок из буфера обмена (строк: %1, столбцов: %2) не помещается в матрицу %3 x %3, начиная со "
              "строки %4, столбца %5.")
        .arg(answer.block.rows)
        .arg(answer.block.cols)
        .arg(MaxMatrixSide)
        .arg(answer.block.row)
        .arg(answer.block.col);
}

QString ClipboardDidNotAnswer()
{
    return Tr("Программа, из которой копировали, не отдала текст из буфера обмена. Ничего не вставлено.");
}

namespace {
// Shared by reading (FileRefusal) and writing (WriteProblemWords), so it must fit after the colon
// in the sentences of both.
QString LinkLoopWords() { return Tr("символические ссылки на его пути ведут по кругу"); }
} // namespace

// Works in two stages: a problem with the file itself is worded first, and reading is looked at
// only when problem is None. A caller can therefore leave reading at its default when the file
// could not be read.
QString FileRefusal(const QString &fileName, FileProblem problem, std::optional<std::uint64_t> size,
                    const TableTextReading &reading)
{
    using Refusal = TableTextReading::Refusal;
    const QString shown = NameAsShown(fileName); // every refusal names the file as the title does
    // The reason is a fragment in lower case without a full stop, because this sentence supplies
    // the colon before it and the stop after it.
    const auto unreadable = [&shown](const QString &why) {
        return Tr("Не удалось прочитать файл «%1»: %2.").arg(shown, why);
    };
    switch (problem) {
    case FileProblem::None:
        break;
    case FileProblem::NotFound:
        return unreadable(Tr("такого файла нет"));
    case FileProblem::NoPermission:
        return unreadable(Tr("нет прав на его чтение"));
    case FileProblem::IsFolder:
        return unreadable(Tr("это папка"));
    case FileProblem::NotRegular:
        return unreadable(Tr("это не обычный файл, а канал, сокет или устройство"));
    case FileProblem::LinkLoop:
        return unreadable(LinkLoopWords());
    case FileProblem::TooLarge:
        // Without a known size the sentence leaves out the byte count rather than showing a false
        // one.
        if (!size)
            return Tr("Файл «%1» больше %2 КиБ, его нельзя открыть.").arg(shown).arg(MaxTableTextBytes / 1024);
        return Tr("Файл «%1» больше %2 КиБ (в нём %3 байт), его нельзя открыть.")
            .arg(shown)
            .arg(MaxTableTextBytes / 1024)
            .arg(*size);
    // The reasons that concern writing get the general words for a failed read here;
    // WriteProblemWords tells them apart.
    case FileProblem::NoSpace:
    case FileProblem::ReadOnly:
    case FileProblem::Other:
        return unreadable(Tr("ошибка при чтении с диска"));
    }
    switch (reading.refusal) {
    // Unreadable has no words of its own at this stage: the reason for it is expected in problem,
    // handled above. With problem None it gives an empty string, as None does.
    case Refusal::None:
    case Refusal::Unreadable:
        return {};
    case Refusal::TooLarge: // grew past the limit when UTF-16 became UTF-8
        // The nested call goes no deeper: TooLarge returns from the first switch, before the
        // default reading is looked at.
        return FileRefusal(fileName, FileProblem::TooLarge, size);
    case Refusal::NulByte:
        return Tr("Файл «%1» не текстовый: в нём есть нулевые байты.").arg(shown);
    case Refusal::NotUtf8:
        return Tr("Файл «%1» не текст в кодировке UTF-8 или UTF-16, его нельзя прочитать.").arg(shown);
    case Refusal::NoCell:
        return Tr("В файле «%1» нет ни одной ячейки.").arg(shown);
    case Refusal::TooManyCells:
        return Tr("Таблица из файла «%1» (строк: %2, столбцов: %3) не помещается в матрицу %4 x %4.")
            .arg(shown)
            .arg(reading.rows)
            .arg(reading.cols)
            .arg(MaxMatrixSide);
    case Refusal::NotWorkbook:
        return Tr("Файл «%1» — zip-архив, но не книга .xlsx и не таблица .ods, его нельзя открыть.").arg(shown);
    case Refusal::BrokenWorkbook:
        return Tr("Файл «%1» повреждён или обрезан: книгу из него нельзя прочитать.").arg(shown);
    case Refusal::PasswordWorkbook:
        return Tr("Файл «%1» защищён паролем, его нельзя открыть.").arg(shown);
    case Refusal::BinaryWorkbook:
        return Tr("Файл «%1» — книга старого формата Excel (.xls) или другой файл OLE2, его нельзя открыть: "
                  "сохраните её как .xlsx или .ods.")
            .arg(shown);
    case Refusal::WorkbookPartTooLarge:
        return Tr("Часть книги «%1» распаковывается больше чем в %2 МиБ, её нельзя открыть.")
            .arg(shown)
            .arg(MaxWorkbookPartBytes / (1024 * 1024));
    case Refusal::WorkbookTextTooLarge:
        return Tr("Ячейки книги «%1» содержат больше %2 КиБ текста, её нельзя открыть.")
            .arg(shown)
            .arg(MaxTableTextBytes / 1024);
    case Refusal::WorkbookDoctype:
        return Tr("В книге «%1» есть объявление типа документа (DTD), такую книгу программа не читает.").arg(shown);
    }
    return {};
}

// Returns a fragment, not a sentence: SaveFailure and RecoveryCopyFailure put it after a colon and
// add the full stop. New words here must fit both.
QString WriteProblemWords(FileProblem problem)
{
    switch (problem) {
    case FileProblem::None:
        break;
    // When writing, a missing path is worded as a missing folder, unlike in FileRefusal, where the
    // same value means that the file is missing.
    case FileProblem::NotFound:
        return Tr("такой папки нет");
    case FileProblem::NoPermission:
        return Tr("нет прав на запись");
    case FileProblem::IsFolder:
        return Tr("под этим именем уже есть папка");
    case FileProblem::NotRegular:
        return Tr("под этим именем уже есть канал, сокет или устройство");
    case FileProblem::LinkLoop:
        return LinkLoopWords();
    case FileProblem::TooLarge:
        return Tr("файл больше, чем система позволяет записать");
    case FileProblem::NoSpace:
        return Tr("на диске нет места");
    case FileProblem::ReadOnly:
        return Tr("диск доступен только для чтения");
    case FileProblem::Other:
        return Tr("ошибка при записи на диск");
    }
    return {};
}

QString SaveFailure(const QString &fileName, FileProblem problem)
{
    // Tested before the sentence is built, as WriteProblemWords gives nothing for None and the
    // colon would be followed by an empty reason.
    if (problem == FileProblem::None)
        return {};
    return Tr("Не удалось сохранить файл «%1»: %2.").arg(NameAsShown(fileName), WriteProblemWords(problem));
}

QString UnsavedChangesQuestion(const QString &fileName)
{
    return Tr("Сохранить изменения матрицы в файле «%1»?").arg(NameAsShown(fileName));
}
QString UnsavedChangesDetail() { return Tr("Если не сохранить, изменения будут потеряны."); }
// The same source text as SaveCommand, in the same context and without a disambiguation, so both
// share one translation. A language that needs two different words would need a disambiguation
// passed to Tr.
QString SaveAnswer() { return Tr("Сохранить"); }
QString DiscardAnswer() { return Tr("Не сохранять"); }
QString CancelAnswer() { return Tr("Отмена"); }

QString ChangedOnDiskQuestion(const QString &fileName)
{
    return Tr("Файл «%1» изменила другая программа после того, как он был открыт или сохранён здесь. "
              "Заменить его матрицей?")
        .arg(NameAsShown(fileName));
}
QString FileGoneQuestion(const QString &fileName)
{
    return Tr("Файла «%1» больше нет: его удалили или переименовали после того, как он был открыт или сохранён "
              "здесь. Сохранить матрицу в нём снова?")
        .arg(NameAsShown(fileName));
}
QString FolderGoneQuestion(const QString &fileName)
{
    return Tr("Папки файла «%1» больше нет: её удалили, переименовали или перенесли. Сохранить матрицу в другом "
              "месте?")
        .arg(NameAsShown(fileName));
}
QString ReplaceAnswer() { return Tr("Заменить"); }

QString RecoveryQuestion(const QString &when, int rows, int cols)
{
    return Tr("Окно программы прервало работу %1, не закрывшись, и оставило копию своей матрицы %2 x %3. "
              "Восстановить её?")
        .arg(when)
        .arg(rows)
        .arg(cols);
}
QString RecoveryDetail(const QString &fileName)
{
    // An empty name is what marks a matrix without a file. Any other name is inserted as given,
    // without NameAsShown.
    const QString tie = fileName.isEmpty() ? Tr("Матрица не была связана с файлом.")
                                           : Tr("Матрица была связана с файлом «%1».").arg(fileName);
    return tie + u' ' + Tr("«Удалить» удаляет копию; Esc оставляет её до следующего запуска.");
}
QString RestoreAnswer() { return Tr("Восстановить"); }
QString RemoveAnswer() { return Tr("Удалить"); }

// Only the first reason that applies is named, so the order of the tests decides. With tooLarge
// set and problem Other, the copy is called too large, not a disk error. The last words, about a
// damaged copy, are left for a file with no problem and neither flag set.
QString RecoveryCopyRefusal(const QString &copyName, FileProblem problem, bool tooLarge, bool newerVersion)
{
    QString why;
    if (problem == FileProblem::IsFolder || problem == FileProblem::NotRegular)
        why = Tr("это не обычный файл");
    else if (problem == FileProblem::NoPermission)
        why = Tr("нет прав на чтение");
    else if (tooLarge || problem == FileProblem::TooLarge)
        why = Tr("она слишком велика");
    else if (newerVersion)
        why = Tr("её записала более новая версия программы");
    else if (problem != FileProblem::None)
        why = Tr("ошибка при чтении с диска");
    else
        why = Tr("это не копия матрицы, или она повреждена");
    return Tr("Копию матрицы «%1» прочитать нельзя: %2. Она отложена и больше не предлагается.").arg(copyName, why);
}

// Expects a real problem: unlike SaveFailure it has no test for None, which would leave the reason
// empty.
QString RecoveryCopyFailure(const QString &folder, FileProblem problem)
{
    return Tr("Не удалось записать копию матрицы для восстановления в папку «%1»: %2. Окно работает дальше, "
              "но после сбоя восстановить матрицу будет нельзя.")
        .arg(folder, WriteProblemWords(problem));
}

QString CellPlaceText(CellPlace place) { return Tr("столбец %1, строка %2").arg(place.col).arg(place.row); }

// The cell's text can be anything, so it goes in together with the place in one arg call: a text
// such as "%1" is then shown as it is and not replaced.
QString CellChangeWords(CellPlace place, const QString &text)
{
    return Tr("%1: %2").arg(CellPlaceText(place), text.isEmpty() ? Tr("пусто") : text);
}

// The colons come from MaxLabel and MinLabel, which is why the pattern has none. All four values
// are filled in one pass.
QString ResultWords(const QString &max, const QString &min)
{
    return Tr("%1 %2, %3 %4")
        .arg(MaxLabel(), max.isEmpty() ? Tr("пусто") : max, MinLabel(), min.isEmpty() ? Tr("пусто") : min);
}

QString MarkWords(std::uint8_t marks)
{
    // The mask drops any other bits, so a cell marked for something else as well still matches its
    // case. With neither mark the value is 0 and falls to default.
    switch (marks & (MaxMark | MinMark)) {
    case MaxMark:
        return Tr("MAX");
    case MinMark:
        return Tr("MIN");
    case MaxMark | MinMark:
        return Tr("MAX, MIN");
    default:
        return {};
    }
}

QString MeanFormula(const Worksheet &sheet, int col)
{
    // The range is tested before the count, as col is an index into the arrays and a negative one
    // would become huge in the cast to size_t. A count of 0 means the column has no mean, which
    // also keeps a division by zero out of the formula.
    if (col < 1 || col > MaxMatrixSide || sheet.MeanTermCounts[std::size_t(col)] == 0)
        return {};
    // Terms are stored from index 1 up to count; they are the numbers the mean came from, not what
    // the matrix cells may hold now.
    const auto &terms = sheet.MeanTerms[std::size_t(col)];
    const int count = sheet.MeanTermCounts[std::size_t(col)];
    QString formula = QStringLiteral("(");
    for (int r = 1; r <= count; ++r) {
        const std::int32_t value = terms[std::size_t(r)];
        if (r > 1)
            formula += QLatin1String(" + ");
        // The first term follows no plus sign, so its minus needs no brackets. The terms 5 and -3
        // give "(5 + (-3)) / 2 = ", while -3 and 5 give "(-3 + 5) / 2 = ".
        formula += r > 1 && value < 0 ? QStringLiteral("(%1)").arg(value) : QString::number(value);
    }
    // The mean is copied from its cell in StringGrid2 and not computed again, so its rounding and
    // decimal separator match what the cell shows.
    return formula + QStringLiteral(") / %1 = ").arg(count) + QString::fromStdString(sheet.StringGrid2.Cell(col, 1));
}

// Goes column by column, so that all rows of one column gather in one line. Marks at column 1, row
// 4 and at column 3, rows 2 and 5 give two lines, the second in the plural form. A column without
// the mark adds no line, and with no marks at all the result is empty.
QString ExtremePlaces(const Worksheet &sheet, CellMark mark)
{
    QStringList lines;
    for (int c = 1; c <= MaxMatrixSide; ++c) {
        QStringList rows;
        for (int r = 1; r <= MaxMatrixSide; ++r)
            if (sheet.ExtremePlaces[std::size_t(c)][std::size_t(r)] & mark)
                rows << QString::number(r);
        if (rows.size() == 1)
            lines << Tr("столбец %1, строка %2").arg(c).arg(rows.front());
        else if (rows.size() > 1)
            lines << Tr("столбец %1, строки %2").arg(c).arg(rows.join(QLatin1String(", ")));
    }
    return lines.join(u'\n');
}

} // namespace Texts

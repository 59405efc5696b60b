// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "commandlinetexts.h"

#include "texts.h"

#include <QCoreApplication>

namespace {
// Looks the text up under the one context "CommandLineTexts" at every call, so the language must
// be loaded first; with no translation found, or no application object yet (as when
// CommandLineMode parses), the Russian source itself comes back.
QString Tr(const char *text) { return QCoreApplication::translate("CommandLineTexts", text); }
} // namespace

namespace CommandLineTexts {

QString Help(const QString &program)
{
    // The single arg() fills every %1, so one program name serves all three usage lines. The final
    // line end belongs to the text, because Answer writes it unchanged.
    return Tr("Использование:\n"
              "  %1 [ФАЙЛ]\n"
              "      открыть окно программы, с матрицей из ФАЙЛА\n"
              "  %1 --process [--format ФОРМАТ] ФАЙЛ...\n"
              "      обработать матрицу из каждого ФАЙЛА, как кнопка «Обработка», и вывести для каждого\n"
              "      размер, средние по столбцам, MAX и MIN с их ячейками или почему он не обработан\n"
              "  %1 --pdf ВЫХОД.pdf ФАЙЛ\n"
              "      записать напечатанную страницу матрицы из ФАЙЛА в ВЫХОД.pdf\n"
              "\n"
              "Параметры:\n"
              "  --process        обработать файлы; «-» вместо имени — стандартный ввод\n"
              "  --format ФОРМАТ  text — для чтения (по умолчанию), csv — для электронных таблиц,\n"
              "                   json — для программ\n"
              "  --lang ЯЗЫК      язык программы: ru или en\n"
              "  --help           показать эту справку\n"
              "  --version        показать версию программы\n"
              "  --               дальше только имена файлов\n"
              "\n"
              "Файл — таблица .csv, .tsv, .txt, книга .xlsx или .ods до 64 КиБ и до 10 x 10 ячеек.\n"
              "Код завершения: 0 — все файлы обработаны, 1 — хотя бы один не обработан,\n"
              "2 — ошибка в параметрах.\n")
        .arg(program);
}

// RECTARRAYS_VERSION has to be a string literal, or QStringLiteral does not compile.
QString Version() { return Tr("rectarrays %1 (%2)\n").arg(QStringLiteral(RECTARRAYS_VERSION), Texts::WindowTitle()); }

// Takes the argument whole, not only its name: "--help=1" is reported as «--help=1». Like the
// other usage errors it has no line end; RunCommandLine adds that.
QString UnknownOption(const QString &option) { return Tr("Неизвестный параметр «%1».").arg(option); }
QString MissingValue(const QString &option) { return Tr("После «%1» нужно значение.").arg(option); }
QString UnknownFormat(const QString &format)
{
    return Tr("Неизвестный формат «%1»: можно text, csv или json.").arg(format);
}
QString NoFiles() { return Tr("Не названо ни одного файла для обработки."); }
// Serves a missing or empty output name and also a matrix count other than one, as in "--pdf
// out.pdf a.csv b.csv".
QString PdfNeedsTwoNames() { return Tr("После «--pdf» нужны два имени: файл PDF и файл матрицы."); }
QString TwoRequests(const QString &first, const QString &second)
{
    return Tr("«%1» и «%2» нельзя указать вместе.").arg(first, second);
}
// "--format csv a.csv" ends here, but "--format csv -" does not, since a lone "-" has already
// switched the mode to Process.
QString FormatWithoutProcess() { return Tr("«--format» относится только к «--process»."); }
QString SeeHelp(const QString &program) { return Tr("Справка: %1 --help").arg(program); }
QString ReportNotWritten() { return Tr("Не удалось записать отчёт: стандартный вывод закрыт или диск полон."); }
QString OutputNotWritten() { return Tr("Не удалось записать в стандартный вывод: он закрыт или диск полон."); }
QString StandardInput() { return Tr("стандартный ввод"); }

QString BadCell(CellPlace place, const QString &text)
{
    // One arg() call fills all three places in a single pass, so a cell that itself holds "%1" is
    // shown as typed.
    return Tr("%1 %2: «%3»").arg(Texts::IncorrectData(), Texts::CellPlaceText(place), text);
}

} // namespace CommandLineTexts

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CommandLineTexts</name>
    <message>
        <source>rectarrays %1 (%2)
</source>
        <translation>rectarrays %1 (%2)
</translation>
    </message>
    <message>
        <source>Неизвестный параметр «%1».</source>
        <translation>Unknown option “%1”.</translation>
    </message>
    <message>
        <source>После «%1» нужно значение.</source>
        <translation>“%1” needs a value.</translation>
    </message>
    <message>
        <source>Неизвестный формат «%1»: можно text, csv или json.</source>
        <translation>Unknown format “%1”: text, csv or json.</translation>
    </message>
    <message>
        <source>Не названо ни одного файла для обработки.</source>
        <translation>No file named to process.</translation>
    </message>
    <message>
        <source>После «--pdf» нужны два имени: файл PDF и файл матрицы.</source>
        <translation>“--pdf” needs two names: the PDF file and the matrix file.</translation>
    </message>
    <message>
        <source>«%1» и «%2» нельзя указать вместе.</source>
        <translation>“%1” and “%2” cannot be given together.</translation>
    </message>
    <message>
        <source>«--format» относится только к «--process».</source>
        <translation>“--format” goes with “--process” only.</translation>
    </message>
    <message>
        <source>Справка: %1 --help</source>
        <translation>Help: %1 --help</translation>
    </message>
    <message>
        <source>Не удалось записать отчёт: стандартный вывод закрыт или диск полон.</source>
        <translation>Could not write the report: standard output is closed or the disk is full.</translation>
    </message>
    <message>
        <source>стандартный ввод</source>
        <translation>standard input</translation>
    </message>
    <message>
        <source>%1 %2: «%3»</source>
        <translation>%1 %2: “%3”</translation>
    </message>
    <message>
        <source>Не удалось записать в стандартный вывод: он закрыт или диск полон.</source>
        <translation>Could not write to standard output: it is closed or the disk is full.</translation>
    </message>
    <message>
        <source>Использование:
  %1 [ФАЙЛ]
      открыть окно программы, с матрицей из ФАЙЛА
  %1 --process [--format ФОРМАТ] ФАЙЛ...
      обработать матрицу из каждого ФАЙЛА, как кнопка «Обработка», и вывести для каждого
      размер, средние по столбцам, MAX и MIN с их ячейками или почему он не обработан
  %1 --pdf ВЫХОД.pdf ФАЙЛ
      записать напечатанную страницу матрицы из ФАЙЛА в ВЫХОД.pdf

Параметры:
  --process        обработать файлы; «-» вместо имени — стандартный ввод
  --format ФОРМАТ  text — для чтения (по умолчанию), csv — для электронных таблиц,
                   json — для программ
  --lang ЯЗЫК      язык программы: ru или en
  --help           показать эту справку
  --version        показать версию программы
  --               дальше только имена файлов

Файл — таблица .csv, .tsv, .txt, книга .xlsx или .ods до 64 КиБ и до 10 x 10 ячеек.
Код завершения: 0 — все файлы обработаны, 1 — хотя бы один не обработан,
2 — ошибка в параметрах.
</source>
        <translation></translation>
    </message>
</context>
<context>
    <name>PageTexts</name>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>%1 Ячейка: %2, в ней «%3».</source>
        <translation>%1 Cell: %2, holding “%3”.</translation>
    </message>
    <message>
        <source>%1 %2 «%3».</source>
        <translation>%1 %2 “%3”.</translation>
    </message>
    <message>
        <source>Файл: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Дата: %1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <source>Столбец %1: %2</source>
        <translation>Column %1: %2</translation>
    </message>
    <message>
        <source>Матрица не обработана: средних по столбцам, MAX и MIN ещё нет.</source>
        <translation>The matrix is not processed: there are no column means, MAX and MIN yet.</translation>
    </message>
    <message>
        <source>Не удалось записать PDF «%1»: %2.</source>
        <translation>Could not write the PDF “%1”: %2.</translation>
    </message>
    <message>
        <source>страница не создаётся</source>
        <translation>the page cannot be made</translation>
    </message>
    <message>
        <source>страница не записана</source>
        <translation>the page was not written</translation>
    </message>
    <message>
        <source>это сам файл матрицы «%1»</source>
        <translation>it is the matrix’s own file “%1”</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>ru_RU</source>
        <comment>the locale dates are written in, as the texts&apos; language</comment>
        <translation>en_US</translation>
    </message>
    <message>
        <source>Прямоугольные массивы. Пример 1.</source>
        <translation>Rectangular arrays. Example 1.</translation>
    </message>
    <message>
        <source>Обработка прямоугольных массивов.</source>
        <translation>Processing of rectangular arrays.</translation>
    </message>
    <message>
        <source>Исходная матрица:</source>
        <translation>Source matrix:</translation>
    </message>
    <message>
        <source>Количество строк:</source>
        <translation>Number of rows:</translation>
    </message>
    <message>
        <source>Количество столбцов:</source>
        <translation>Number of columns:</translation>
    </message>
    <message>
        <source>Результирующий массив: (средние по столбцам)</source>
        <translation>Resulting array: (column means)</translation>
    </message>
    <message>
        <source>MAX:</source>
        <translation>MAX:</translation>
    </message>
    <message>
        <source>MIN:</source>
        <translation>MIN:</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Обработка</source>
        <translation>Processing</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Matr</source>
        <translation>Matr</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Открыть…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить как…</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Сохранить как</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Некорректные данные!</source>
        <translation>Incorrect data!</translation>
    </message>
    <message>
        <source>Текст в буфере обмена больше %1 КиБ, его нельзя вставить.</source>
        <translation>The text on the clipboard is larger than %1 KiB and cannot be pasted.</translation>
    </message>
    <message>
        <source>Блок из буфера обмена (строк: %1, столбцов: %2) не помещается в матрицу %3 x %3, начиная со строки %4, столбца %5.</source>
        <translation>The block from the clipboard (rows: %1, columns: %2) does not fit into the %3 x %3 matrix from row %4, column %5.</translation>
    </message>
    <message>
        <source>Программа, из которой копировали, не отдала текст из буфера обмена. Ничего не вставлено.</source>
        <translation>The program the text was copied from did not hand over the clipboard&apos;s text. Nothing was pasted.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1»: %2.</source>
        <translation>Could not read the file “%1”: %2.</translation>
    </message>
    <message>
        <source>это папка</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>Файл «%1» больше %2 КиБ (в нём %3 байт), его нельзя открыть.</source>
        <translation>The file “%1” is larger than %2 KiB (it holds %3 bytes) and cannot be opened.</translation>
    </message>
    <message>
        <source>Файл «%1» не текстовый: в нём есть нулевые байты.</source>
        <translation>The file “%1” is not text: it holds zero bytes.</translation>
    </message>
    <message>
        <source>Файл «%1» не текст в кодировке UTF-8 или UTF-16, его нельзя прочитать.</source>
        <translation>The file “%1” is not text in UTF-8 or UTF-16 and cannot be read.</translation>
    </message>
    <message>
        <source>В файле «%1» нет ни одной ячейки.</source>
        <translation>The file “%1” holds no cell.</translation>
    </message>
    <message>
        <source>Таблица из файла «%1» (строк: %2, столбцов: %3) не помещается в матрицу %4 x %4.</source>
        <translation>The table from the file “%1” (rows: %2, columns: %3) does not fit into the %4 x %4 matrix.</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл «%1»: %2.</source>
        <translation>Could not save the file “%1”: %2.</translation>
    </message>
    <message>
        <source>столбец %1, строка %2</source>
        <translation>column %1, row %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>%1 %2, %3 %4</source>
        <translation>%1 %2, %3 %4</translation>
    </message>
    <message>
        <source>MAX</source>
        <translation>MAX</translation>
    </message>
    <message>
        <source>MIN</source>
        <translation>MIN</translation>
    </message>
    <message>
        <source>MAX, MIN</source>
        <translation>MAX, MIN</translation>
    </message>
    <message>
        <source>столбец %1, строки %2</source>
        <translation>column %1, rows %2</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>%1[*] — %2</source>
        <translation>%1[*] — %2</translation>
    </message>
    <message>
        <source>такого файла нет</source>
        <translation>there is no such file</translation>
    </message>
    <message>
        <source>нет прав на его чтение</source>
        <translation>there is no permission to read it</translation>
    </message>
    <message>
        <source>это не обычный файл, а канал, сокет или устройство</source>
        <translation>it is no regular file but a pipe, a socket or a device</translation>
    </message>
    <message>
        <source>Файл «%1» больше %2 КиБ, его нельзя открыть.</source>
        <translation>The file “%1” is larger than %2 KiB and cannot be opened.</translation>
    </message>
    <message>
        <source>ошибка при чтении с диска</source>
        <translation>an error reading the disk</translation>
    </message>
    <message>
        <source>такой папки нет</source>
        <translation>there is no such folder</translation>
    </message>
    <message>
        <source>нет прав на запись</source>
        <translation>there is no permission to write</translation>
    </message>
    <message>
        <source>под этим именем уже есть папка</source>
        <translation>a folder already has that name</translation>
    </message>
    <message>
        <source>под этим именем уже есть канал, сокет или устройство</source>
        <translation>a pipe, a socket or a device already has that name</translation>
    </message>
    <message>
        <source>файл больше, чем система позволяет записать</source>
        <translation>the file is larger than the system lets write</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>диск доступен только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>ошибка при записи на диск</source>
        <translation>an error writing to the disk</translation>
    </message>
    <message>
        <source>Сохранить изменения матрицы в файле «%1»?</source>
        <translation>Save the changes of the matrix in the file “%1”?</translation>
    </message>
    <message>
        <source>Если не сохранить, изменения будут потеряны.</source>
        <translation>If you do not save, the changes will be lost.</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don’t Save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Файл «%1» изменила другая программа после того, как он был открыт или сохранён здесь. Заменить его матрицей?</source>
        <translation>Another program changed the file “%1” after it was opened or saved here. Replace it with the matrix?</translation>
    </message>
    <message>
        <source>Заменить</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>символические ссылки на его пути ведут по кругу</source>
        <translation>the symbolic links on its path lead round in a circle</translation>
    </message>
    <message>
        <source>Файла «%1» больше нет: его удалили или переименовали после того, как он был открыт или сохранён здесь. Сохранить матрицу в нём снова?</source>
        <translation>The file “%1” is gone: it was deleted or renamed after it was opened or saved here. Save the matrix in it again?</translation>
    </message>
    <message>
        <source>Папки файла «%1» больше нет: её удалили, переименовали или перенесли. Сохранить матрицу в другом месте?</source>
        <translation>The folder of the file “%1” is gone: it was deleted, renamed or moved. Save the matrix somewhere else?</translation>
    </message>
    <message>
        <source>Таблицы (%1)</source>
        <translation>Tables (%1)</translation>
    </message>
    <message>
        <source>CSV, через запятую (%1)</source>
        <translation>CSV, comma-separated (%1)</translation>
    </message>
    <message>
        <source>CSV, через точку с запятой (%1)</source>
        <translation>CSV, semicolon-separated (%1)</translation>
    </message>
    <message>
        <source>Текст, через табуляцию (%1)</source>
        <translation>Text, tab-separated (%1)</translation>
    </message>
    <message>
        <source>Книга Excel (%1)</source>
        <translation>Excel workbook (%1)</translation>
    </message>
    <message>
        <source>Таблица OpenDocument (%1)</source>
        <translation>OpenDocument spreadsheet (%1)</translation>
    </message>
    <message>
        <source>Файл «%1» — zip-архив, но не книга .xlsx и не таблица .ods, его нельзя открыть.</source>
        <translation>The file “%1” is a zip archive but neither an .xlsx workbook nor an .ods spreadsheet; it cannot be opened.</translation>
    </message>
    <message>
        <source>Файл «%1» повреждён или обрезан: книгу из него нельзя прочитать.</source>
        <translation>The file “%1” is damaged or cut short: its workbook cannot be read.</translation>
    </message>
    <message>
        <source>Файл «%1» защищён паролем, его нельзя открыть.</source>
        <translation>The file “%1” is protected by a password; it cannot be opened.</translation>
    </message>
    <message>
        <source>Файл «%1» — книга старого формата Excel (.xls) или другой файл OLE2, его нельзя открыть: сохраните её как .xlsx или .ods.</source>
        <translation>The file “%1” is an old Excel workbook (.xls) or another OLE2 file; it cannot be opened: save it as .xlsx or .ods.</translation>
    </message>
    <message>
        <source>Часть книги «%1» распаковывается больше чем в %2 МиБ, её нельзя открыть.</source>
        <translation>A part of the workbook “%1” unpacks to more than %2 MiB; it cannot be opened.</translation>
    </message>
    <message>
        <source>В книге «%1» есть объявление типа документа (DTD), такую книгу программа не читает.</source>
        <translation>The workbook “%1” holds a document type declaration (DTD), which the program does not read.</translation>
    </message>
    <message>
        <source>Ячейки книги «%1» содержат больше %2 КиБ текста, её нельзя открыть.</source>
        <translation>The cells of the workbook “%1” hold more than %2 KiB of text; it cannot be opened.</translation>
    </message>
    <message>
        <source>Окно программы прервало работу %1, не закрывшись, и оставило копию своей матрицы %2 x %3. Восстановить её?</source>
        <translation>A window of the program stopped at %1 without closing and left a copy of its %2 x %3 matrix. Restore it?</translation>
    </message>
    <message>
        <source>Матрица не была связана с файлом.</source>
        <translation>The matrix was not tied to a file.</translation>
    </message>
    <message>
        <source>Матрица была связана с файлом «%1».</source>
        <translation>The matrix was tied to the file “%1”.</translation>
    </message>
    <message>
        <source>«Удалить» удаляет копию; Esc оставляет её до следующего запуска.</source>
        <translation>“Delete” removes the copy; Esc keeps it until the next start.</translation>
    </message>
    <message>
        <source>Восстановить</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>нет прав на чтение</source>
        <translation>no permission to read it</translation>
    </message>
    <message>
        <source>она слишком велика</source>
        <translation>it is too large</translation>
    </message>
    <message>
        <source>её записала более новая версия программы</source>
        <translation>a newer version of the program wrote it</translation>
    </message>
    <message>
        <source>это не копия матрицы, или она повреждена</source>
        <translation>it is no copy of a matrix, or it is damaged</translation>
    </message>
    <message>
        <source>Копию матрицы «%1» прочитать нельзя: %2. Она отложена и больше не предлагается.</source>
        <translation>The matrix copy “%1” cannot be read: %2. It has been set aside and will not be offered again.</translation>
    </message>
    <message>
        <source>Не удалось записать копию матрицы для восстановления в папку «%1»: %2. Окно работает дальше, но после сбоя восстановить матрицу будет нельзя.</source>
        <translation>Could not write the matrix&apos;s recovery copy into the folder “%1”: %2. The window goes on, but after a failure the matrix cannot be restored.</translation>
    </message>
    <message>
        <source>Принтер «%1» не напечатал матрицу.</source>
        <translation>The printer “%1” did not print the matrix.</translation>
    </message>
    <message>
        <source>Печать недоступна: нет модуля печати программы.</source>
        <translation>Printing is not available: the program’s print module is missing.</translation>
    </message>
</context>
</TS>

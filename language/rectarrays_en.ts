<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CommandLineTexts</name>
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

Файл — таблица .csv, .tsv или .txt до 64 КиБ и до 10 x 10 ячеек.
Код завершения: 0 — все файлы обработаны, 1 — хотя бы один не обработан,
2 — ошибка в параметрах.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rectarrays %1 (%2)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неизвестный параметр «%1».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>После «%1» нужно значение.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неизвестный формат «%1»: можно text, csv или json.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неизвестный язык «%1»: можно ru или en.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не названо ни одного файла для обработки.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>После «--pdf» нужны два имени: файл PDF и файл матрицы.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«%1» и «%2» нельзя указать вместе.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«--format» относится только к «--process».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Справка: %1 --help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось записать отчёт: стандартный вывод закрыт или диск полон.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>стандартный ввод</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>такого файла нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет доступа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>это не обычный файл, а канал, сокет или устройство</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет места на диске</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файловая система только для чтения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ошибка системы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2: «%3»</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>%1 — %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Ячейка: %2, в ней «%3».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 «%3».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дата: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Столбец %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Матрица не обработана: средних по столбцам, MAX и MIN ещё нет.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось записать PDF «%1»: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>страница не создаётся</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>страница не записана</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>Принтер «%1» не напечатал матрицу.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Печать недоступна: нет модуля печати программы.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Texts</name>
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
        <source>Таблицы (*.csv *.tsv *.txt)</source>
        <translation>Tables (*.csv *.tsv *.txt)</translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

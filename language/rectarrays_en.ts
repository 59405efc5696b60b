<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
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
</context>
</TS>

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "tableformats.h"

#include "tabletext.h"
#include "workbook.h"

#include <algorithm>

namespace {

// Holds the one list of file forms and picks among them by a file's name. Names are matched by
// suffix in any case of letters: the caller's preferred form is asked first, then its CSV form,
// then the list in order, and tab text is the answer when nothing fits. FormatOf finds a form's
// entry in the same list that reading by content walks.
bool HasSuffix(std::string_view fileName, std::string_view suffix)
{
    // The name must be longer than the suffix, so that there is a character before it to test for
    // the dot: "a.csv" fits "csv", while "csv" and "acsv" do not.
    if (fileName.size() <= suffix.size() || fileName[fileName.size() - suffix.size() - 1] != '.')
        return false;
    const std::string_view end = fileName.substr(fileName.size() - suffix.size());
    return std::equal(end.begin(), end.end(), suffix.begin(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b; });
}

bool NameFits(const TableFormat &format, std::string_view fileName)
{
    return std::any_of(format.suffixes.begin(), format.suffixes.end(),
                       [fileName](std::string_view suffix) { return HasSuffix(fileName, suffix); });
}

} // namespace

const std::vector<TableFormat> &TableFormats()
{
    // The order decides ties: "csv" stands in two entries and the first is found first. Both
    // workbook entries claim the same bytes, so ReadWorkbook itself tells the two kinds apart.
    static const std::vector<TableFormat> formats = {
        {TableForm::CommaCsv,
         "csv-comma",
         "text/csv",
         {"csv"},
         nullptr,
         ReadDelimitedTable,
         [](const Worksheet &sheet) { return TableTextBytes(sheet, ','); }},
        {TableForm::SemicolonCsv,
         "csv-semicolon",
         "text/csv",
         {"csv"},
         nullptr,
         ReadDelimitedTable,
         [](const Worksheet &sheet) { return TableTextBytes(sheet, ';'); }},
        {TableForm::TabText,
         "tab-text",
         "text/tab-separated-values",
         {"tsv", "txt"},
         nullptr,
         ReadDelimitedTable,
         [](const Worksheet &sheet) { return TableTextBytes(sheet, '\t'); }},
        {TableForm::Xlsx,
         "xlsx",
         "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
         {"xlsx"},
         LooksLikeWorkbook,
         ReadWorkbook,
         [](const Worksheet &sheet) { return XlsxBytes(FileBlock(sheet)); }},
        {TableForm::Ods,
         "ods",
         "application/vnd.oasis.opendocument.spreadsheet",
         {"ods"},
         LooksLikeWorkbook,
         ReadWorkbook,
         [](const Worksheet &sheet) { return OdsBytes(FileBlock(sheet)); }},
    };
    return formats;
}

const TableFormat &FormatOf(TableForm form)
{
    const std::vector<TableFormat> &formats = TableFormats();
    // Each TableForm needs an entry in the list, since the position found is dereferenced at once.
    return *std::find_if(formats.begin(), formats.end(), [form](const TableFormat &f) { return f.form == form; });
}

TableForm FormForFileName(std::string_view fileName, TableForm preferred, TableForm csvForm)
{
    for (const TableForm form : {preferred, csvForm})
        if (NameFits(FormatOf(form), fileName))
            return form;
    for (const TableFormat &format : TableFormats())
        if (NameFits(format, fileName))
            return format.form;
    return TableForm::TabText;
}

TableForm CsvFormForDecimalPoint(std::string_view decimalPoint)
{
    return decimalPoint == "," ? TableForm::SemicolonCsv : TableForm::CommaCsv;
}

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "reportfields.h"

namespace {

using Status = FileResult::Status;

// A machine word for why a file was not processed.
const char *RefusalKey(const FileResult &result)
{
    using Refusal = TableTextReading::Refusal;
    // Maps a FileResult to the values of a report through a table with one reader function for
    // each field. A reader sets present from the status or from the text it found, and points the
    // value at data in the result, at a literal such as the words chosen here, or at value.storage
    // for a string made on the spot. A filled value is therefore good only while the result lives
    // and until the next read into it. CsvColumns turns the same entries into header names.
    switch (result.reading.refusal) {
    case Refusal::None:
        // The reason field takes an empty word as absent.
        return "";
    case Refusal::Unreadable:
        // An unreadable file has its closer cause in problem. Every branch of this inner switch
        // returns, so none runs on into the next case.
        switch (result.problem) {
        case FileProblem::NotFound:
            return "not_found";
        case FileProblem::NoPermission:
            return "no_permission";
        case FileProblem::IsFolder:
            return "folder";
        case FileProblem::NotRegular:
            return "not_regular";
        default:
            return "unreadable";
        }
    case Refusal::TooLarge:
        return "too_large";
    case Refusal::NulByte:
        return "not_text";
    case Refusal::NotUtf8:
        return "not_utf8";
    case Refusal::NoCell:
        return "no_cell";
    case Refusal::TooManyCells:
        return "too_many_cells";
    case Refusal::NotWorkbook:
        return "not_workbook";
    case Refusal::BrokenWorkbook:
        return "damaged_workbook";
    case Refusal::PasswordWorkbook:
        return "password";
    case Refusal::BinaryWorkbook:
        return "binary_workbook";
    case Refusal::WorkbookPartTooLarge:
        return "part_too_large";
    case Refusal::WorkbookDoctype:
        return "doctype";
    case Refusal::WorkbookTextTooLarge:
        return "text_too_large";
    }
    return "";
}

const char *StatusKey(Status status)
{
    switch (status) {
    case Status::Processed:
        return "processed";
    case Status::IncorrectData:
        return "incorrect_data";
    case Status::Refused:
        // There is no default label, so a compiler can warn when Status gains a value that has no
        // case here.
        break;
    }
    return "refused";
}

// The table's size: the sheet's once the file was opened; a refused file's when the refusal knew it.
bool Sized(const FileResult &result) { return result.status != Status::Refused || result.reading.rows > 0; }

void Count(FieldValue &value, bool present, long long count)
{
    value.present = present;
    value.count = count;
}

// The sheet's address is stored whatever the status; present says whether its results may be used.
void Results(const FileResult &result, FieldValue &value)
{
    value.present = result.status == Status::Processed;
    value.sheet = &result.sheet;
}

// The string must belong to the result: value.text is only a view of it, and would dangle if a
// temporary were passed.
void Extreme(const FileResult &result, FieldValue &value, const std::string &text)
{
    value.present = result.status == Status::Processed;
    value.text = text;
}

// Compares each pair of keys once, 66 pairs for 12 fields. The static_assert below runs it at
// compile time, so a repeated key, which would give a JSON record two members of one name, stops
// the build.
constexpr bool KeysDiffer(const std::array<ReportField, 12> &fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        for (std::size_t j = i + 1; j < fields.size(); ++j)
            if (fields[i].key.empty() || fields[i].key == fields[j].key)
                return false;
    return true;
}

} // namespace

// The order here is the order of the CSV columns and of the JSON members, so moving an entry
// changes both outputs. A new entry needs the 12 raised here, in KeysDiffer and in both
// declarations of ReportFields.
constexpr std::array<ReportField, 12> Fields{{
    {"file", FieldShape::Word,
     [](const FileResult &result, FieldValue &value) {
         value.present = true;
         // toStdString returns a temporary, so it is stored first and the view is taken from the
         // stored string.
         value.storage = result.name.toStdString();
         value.text = value.storage;
     }},
    {"status", FieldShape::Word,
     [](const FileResult &result, FieldValue &value) {
         value.present = true;
         value.text = StatusKey(result.status);
     }},
    {"rows", FieldShape::Count,
     [](const FileResult &result, FieldValue &value) {
         Count(value, Sized(result), result.status != Status::Refused ? result.sheet.MatrixRows : result.reading.rows);
     }},
    {"columns", FieldShape::Count,
     [](const FileResult &result, FieldValue &value) {
         // Sized looks at the rows for both fields, so a refused file reports both counts or
         // neither.
         Count(value, Sized(result), result.status != Status::Refused ? result.sheet.MatrixCols : result.reading.cols);
     }},
    {"means", FieldShape::Means, Results},
    {"max", FieldShape::Number,
     [](const FileResult &result, FieldValue &value) { Extreme(result, value, result.sheet.MaxText); }},
    {"max_cells", FieldShape::Places,
     [](const FileResult &result, FieldValue &value) {
         Results(result, value);
         value.mark = MaxMark;
     }},
    {"min", FieldShape::Number,
     [](const FileResult &result, FieldValue &value) { Extreme(result, value, result.sheet.MinText); }},
    {"min_cells", FieldShape::Places,
     [](const FileResult &result, FieldValue &value) {
         Results(result, value);
         value.mark = MinMark;
     }},
    {"bad_cell", FieldShape::BadCell,
     [](const FileResult &result, FieldValue &value) {
         value.present = result.status == Status::IncorrectData;
         if (value.present) {
             value.cell = result.answer.stoppedAt.cell;
             value.text = BadCellText(result);
         }
     }},
    {"reason", FieldShape::Word,
     [](const FileResult &result, FieldValue &value) {
         value.text = RefusalKey(result);
         value.present = !value.text.empty();
     }},
    {"message", FieldShape::Word,
     [](const FileResult &result, FieldValue &value) {
         value.storage = ResultMessage(result).toStdString();
         value.text = value.storage;
         value.present = !value.text.empty();
     }},
}};
static_assert(KeysDiffer(Fields), "every field of the report has a key of its own");

// A const object at namespace scope is private to its source file by default; the extern
// declaration in the header lets the report's writers reach this one.
const std::array<ReportField, 12> ReportFields = Fields;

// Must give as many names, in the same order, as AddCsv adds cells for the shape: MaxMatrixSide
// for Means, three for BadCell, one for the others.
std::vector<std::string> CsvColumns(const ReportField &field)
{
    switch (field.shape) {
    case FieldShape::Word:
    case FieldShape::Count:
    case FieldShape::Number:
    case FieldShape::Places:
        break;
    case FieldShape::Means: {
        std::vector<std::string> columns;
        for (int c = 1; c <= MaxMatrixSide; ++c)
            columns.push_back("mean" + std::to_string(c));
        return columns;
    }
    case FieldShape::BadCell:
        return {"bad_row", "bad_column", "bad_text"};
    }
    return {std::string(field.key)};
}

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "report.h"

#include "blocktext.h"
#include "commandlinetexts.h"
#include "systempath.h"
#include "texts.h"

#include <QDir>
#include <QLocale>

#include <array>
#include <charconv>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Compared only after a whole record has been added, so the buffer can grow past it; the
// constructor reserves some room for that.
constexpr std::size_t FlushAt = 64 * 1024;

void AppendNumber(std::string &to, long long value)
{
    // The longest long long takes 20 characters with its sign, so to_chars cannot run out of room.
    // It writes no terminating zero, hence the append up to end, and no locale's digit grouping,
    // which would break the CSV and JSON numbers.
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    to.append(digits.data(), end);
}

// A machine word for why a file was not processed.
const char *RefusalKey(const FileResult &result)
{
    using Refusal = TableTextReading::Refusal;
    // These words are part of the CSV and JSON output, so renaming one breaks the scripts that
    // compare it. AddCsv asks for every record, also when nothing was refused, and then needs the
    // empty word.
    switch (result.reading.refusal) {
    case Refusal::None:
        return "";
    case Refusal::Unreadable:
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
    }
    return "";
}

const char *StatusKey(FileResult::Status status)
{
    switch (status) {
    case FileResult::Status::Processed:
        return "processed";
    case FileResult::Status::IncorrectData:
        return "incorrect_data";
    case FileResult::Status::Refused:
        break;
    }
    return "refused";
}

// The name in a message, written as the window writes it.
QString ShownName(const QString &name)
{
    // Only messages use this form; the records themselves give the name as it was typed.
    return name == QLatin1String("-") ? CommandLineTexts::StandardInput() : QDir::toNativeSeparators(name);
}

} // namespace

// Empty for a processed file, which leaves the message column of the CSV blank.
QString ResultMessage(const FileResult &result)
{
    if (result.status == FileResult::Status::IncorrectData)
        return Texts::IncorrectData();
    if (result.status != FileResult::Status::Refused)
        return {};
    return Texts::FileRefusal(ShownName(result.name), result.problem, result.size, result.reading);
}

namespace {

// Meaningful only for IncorrectData, when stoppedAt names the cell. The reference points into the
// result's sheet, so use it before that sheet is filled again.
const std::string &BadCellText(const FileResult &result)
{
    const CellPlace place = result.answer.stoppedAt.cell;
    return result.sheet.StringGrid1.Cell(place.col, place.row);
}

// The cells holding the mark, in the order Texts::ExtremePlaces names them: column by column.
template <typename Each>
void ForEachMarked(const Worksheet &sheet, CellMark mark, Each each)
{
    // Walks the largest possible matrix, with indices from 1, and not just the current one, so the
    // sheet must hold no marks outside its matrix. The marks are tested as bits: a cell carrying
    // both is reported as a maximum and as a minimum.
    for (int c = 1; c <= MaxMatrixSide; ++c)
        for (int r = 1; r <= MaxMatrixSide; ++r)
            if (sheet.ExtremePlaces[std::size_t(c)][std::size_t(r)] & mark)
                each(CellPlace{c, r});
}

// Escapes the quote, the backslash and the control characters, as JSON requires; the bytes of
// longer UTF-8 characters pass through unchanged.
void AppendJsonString(std::string &to, std::string_view text)
{
    to += '"';
    for (const char ch : text) {
        // Where char is signed, a byte such as 0xD0 is negative and would be taken for a control
        // character in the comparison below.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            to += '\\';
            to += ch;
        } else if (byte < 0x20) {
            static constexpr char hex[] = "0123456789abcdef";
            to += "\\u00";
            to += hex[byte >> 4];
            to += hex[byte & 15];
        } else {
            to += ch;
        }
    }
    to += '"';
}

void AppendJsonPlaces(std::string &to, const Worksheet &sheet, CellMark mark)
{
    to += '[';
    bool first = true;
    ForEachMarked(sheet, mark, [&](CellPlace place) {
        to += first ? "{\"column\":" : ",{\"column\":";
        first = false;
        AppendNumber(to, place.col);
        to += ",\"row\":";
        AppendNumber(to, place.row);
        to += '}';
    });
    to += ']';
}

// "R2C3 R5C3": the spreadsheets' row-and-column notation.
std::string CsvPlaces(const Worksheet &sheet, CellMark mark)
{
    std::string places;
    ForEachMarked(sheet, mark, [&](CellPlace place) {
        // The space keeps several cells within one CSV field. The order is still column by column
        // although the row is written first: row 2 of column 1 comes before row 1 of column 3, as
        // "R2C1 R1C3".
        if (!places.empty())
            places += ' ';
        places += 'R';
        AppendNumber(places, place.row);
        places += 'C';
        AppendNumber(places, place.col);
    });
    return places;
}

// AddCsv must push its fields in exactly this order. There is a mean column for each possible
// matrix column, so files of different widths share one header.
std::vector<std::string> CsvHeader()
{
    std::vector<std::string> header{"file", "status", "rows", "columns"};
    for (int c = 1; c <= MaxMatrixSide; ++c)
        header.push_back(std::string("mean").append(std::to_string(c)));
    for (const char *name :
         {"max", "max_cells", "min", "min_cells", "bad_row", "bad_column", "bad_text", "reason", "message"})
        header.emplace_back(name);
    return header;
}

} // namespace

FileBytes ReadNamedFile(const QString &name, std::FILE *in)
{
    constexpr std::size_t limit = MaxTableTextBytes + 1; // a byte past the limit is enough to refuse
    if (name != QLatin1String("-"))
        return ReadFileBytes(SystemPath(name), limit);
    FileBytes file;
    std::array<char, 16384> chunk{};
    while (file.bytes.size() < limit) {
        // The request shrinks near the end, so no more than limit bytes are ever held, however
        // long the stream is.
        const std::size_t got = std::fread(chunk.data(), 1, std::min(chunk.size(), limit - file.bytes.size()), in);
        file.bytes.append(chunk.data(), got);
        if (got == 0)
            break;
    }
    // A table cut off by a read error could pass for a complete one, so what was read is dropped
    // and the file is refused as unreadable.
    if (std::ferror(in)) {
        file.problem = FileProblem::Other;
        file.bytes.clear();
    }
    return file;
}

FileResult ProcessFileBytes(const QString &name, FileBytes bytes, std::string_view decimalSeparator)
{
    FileResult result;
    ProcessFileBytes(result, name, std::move(bytes), decimalSeparator);
    return result;
}

// Sets every field anew except the sheet, which is filled only once the text has been read. After
// a refusal the sheet may still hold the previous file's matrix, so read it only when the status
// is not Refused.
void ProcessFileBytes(FileResult &result, const QString &name, FileBytes bytes, std::string_view decimalSeparator)
{
    // Assumed until processing has run, so the early return below leaves the right status.
    result.status = FileResult::Status::Refused;
    result.name = name;
    result.reading = {};
    result.problem = bytes.problem;
    result.size = bytes.size;
    result.answer = {};
    // A file that could not be read never reaches ReadTableText; its problem is turned into a
    // refusal, so later code has one field to test.
    if (bytes.problem == FileProblem::TooLarge)
        result.reading.refusal = TableTextReading::Refusal::TooLarge;
    else if (bytes.problem != FileProblem::None)
        result.reading.refusal = TableTextReading::Refusal::Unreadable;
    else
        result.reading = ReadTableText(bytes.bytes);
    if (result.reading.refusal != TableTextReading::Refusal::None)
        return;
    OpenMatrixBlock(result.sheet, result.reading.block);
    // The sheet is what gets processed and reported from here on; the reading's block is not used
    // again.
    result.reading.block = {};
    result.answer = ProcessMatrix(result.sheet, decimalSeparator);
    result.status =
        result.answer.outcome == Outcome::Done ? FileResult::Status::Processed : FileResult::Status::IncorrectData;
}

Report::Report(ReportFormat format, std::FILE *out)
    : format(format), out(out),
      decimalSeparator(format == ReportFormat::Text ? QString(QLocale().decimalPoint()).toStdString() // a QChar in Qt 5
                                                    : std::string(1, '.'))
{
    // The separator chosen above is the locale's for text, meant for people, and a point for CSV
    // and JSON whatever the locale.
    buffer.reserve(FlushAt + 4096);
    switch (format) {
    case ReportFormat::Text:
        // Fetched once, as each text record repeats them; the other formats use fixed English
        // names.
        rowCountLabel = Texts::RowCountLabel().toStdString();
        columnCountLabel = Texts::ColumnCountLabel().toStdString();
        meansLabel = Texts::MeansLabel().toStdString();
        maxLabel = Texts::MaxLabel().toStdString();
        minLabel = Texts::MinLabel().toStdString();
        break;
    case ReportFormat::Csv:
        // Buffered before any record, so a report without files still has its header.
        buffer += DelimitedText(Block{CsvHeader()}, ',');
        break;
    case ReportFormat::Json:
        buffer += '[';
        break;
    }
}

// Closes a report that was left unfinished, but drops the outcome, so a caller that must know
// whether the writing succeeded calls Finish itself. The stream has to outlive the report.
Report::~Report() { Finish(); }

void Report::Add(const FileResult &result)
{
    switch (format) {
    case ReportFormat::Text:
        AddText(result);
        break;
    case ReportFormat::Csv:
        AddCsv(result);
        break;
    case ReportFormat::Json:
        AddJson(result);
        break;
    }
    // Counted after the record is added, because AddText and AddJson look at the number of earlier
    // records to decide on a separator.
    ++records;
    if (buffer.size() >= FlushAt)
        Flush();
}

bool Report::Finish()
{
    // The closing bracket is written once; a later call, such as the destructor's, only flushes
    // the stream and asks for its state again. With no records the "[" from the constructor
    // becomes "[]".
    if (!finished) {
        finished = true;
        if (format == ReportFormat::Json)
            buffer += records > 0 ? "\n]\n" : "]\n";
        Flush();
    }
    // Flush does not look at what fwrite returns: the stream's error mark remembers a failed
    // write. The fflush is needed as well, since a full disk may show only when the C library's
    // own buffer is written.
    return std::fflush(out) == 0 && !std::ferror(out);
}

void Report::Flush()
{
    std::fwrite(buffer.data(), 1, buffer.size(), out);
    buffer.clear();
}

void Report::AddText(const FileResult &result)
{
    if (records > 0)
        buffer += '\n';
    buffer += result.name.toStdString();
    buffer += '\n';
    if (result.status == FileResult::Status::Refused) {
        buffer += ResultMessage(result).toStdString();
        buffer += '\n';
        return;
    }
    const Worksheet &sheet = result.sheet;
    buffer.append(rowCountLabel).append(1, ' ');
    AppendNumber(buffer, sheet.MatrixRows);
    buffer.append(1, '\n').append(columnCountLabel).append(1, ' ');
    AppendNumber(buffer, sheet.MatrixCols);
    buffer += '\n';
    if (result.status == FileResult::Status::IncorrectData) {
        buffer += CommandLineTexts::BadCell(result.answer.stoppedAt.cell, QString::fromStdString(BadCellText(result)))
                      .toStdString();
        buffer += '\n';
        return;
    }
    buffer += meansLabel;
    for (int c = 1; c <= sheet.MatrixCols; ++c) {
        // Three means come out as " a; b; c" after the label. A semicolon separates them because
        // the decimal separator may be a comma.
        buffer += c == 1 ? " " : "; ";
        buffer += sheet.StringGrid2.Cell(c, 1);
    }
    // The tuples hold pointers so that the labels and values are not copied for each record.
    for (const auto &[label, text, mark] :
         {std::tuple{&maxLabel, &sheet.MaxText, MaxMark}, std::tuple{&minLabel, &sheet.MinText, MinMark}}) {
        // The line break comes first here, as the line of means has been left open; the one after
        // the loop ends the last line.
        buffer.append(1, '\n').append(*label).append(1, ' ').append(*text).append(" (");
        // The places come one to a line; joined with "; " they fit inside the brackets.
        buffer += Texts::ExtremePlaces(sheet, mark).replace(u'\n', QLatin1String("; ")).toStdString();
        buffer += ')';
    }
    buffer += '\n';
}

void Report::AddCsv(const FileResult &result)
{
    const Worksheet &sheet = result.sheet;
    std::vector<std::string> record{result.name.toStdString(), StatusKey(result.status)};
    // A refused file can still have a known size, when its text was read far enough to count the
    // rows. Otherwise both fields stay empty, not 0.
    const bool sized = result.status != FileResult::Status::Refused || result.reading.rows > 0;
    // For a refused file the sheet was not filled, so the size has to come from the reading.
    const int rows = result.status != FileResult::Status::Refused ? sheet.MatrixRows : result.reading.rows;
    const int cols = result.status != FileResult::Status::Refused ? sheet.MatrixCols : result.reading.cols;
    record.push_back(sized ? std::to_string(rows) : std::string());
    record.push_back(sized ? std::to_string(cols) : std::string());
    const bool processed = result.status == FileResult::Status::Processed;
    // The fields past the last column are left empty: with three columns, mean1 to mean3 are
    // filled and the rest only keep the later fields under their headings.
    for (int c = 1; c <= MaxMatrixSide; ++c)
        record.push_back(processed && c <= cols ? sheet.StringGrid2.Cell(c, 1) : std::string());
    record.push_back(processed ? sheet.MaxText : std::string());
    record.push_back(processed ? CsvPlaces(sheet, MaxMark) : std::string());
    record.push_back(processed ? sheet.MinText : std::string());
    record.push_back(processed ? CsvPlaces(sheet, MinMark) : std::string());
    const bool bad = result.status == FileResult::Status::IncorrectData;
    record.push_back(bad ? std::to_string(result.answer.stoppedAt.cell.row) : std::string());
    record.push_back(bad ? std::to_string(result.answer.stoppedAt.cell.col) : std::string());
    record.push_back(bad ? BadCellText(result) : std::string());
    record.push_back(RefusalKey(result));
    record.push_back(ResultMessage(result).toStdString());
    buffer += DelimitedText(Block{std::move(record)}, ',');
}

void Report::AddJson(const FileResult &result)
{
    const Worksheet &sheet = result.sheet;
    // The comma goes in front of each record but the first, so none is left before the closing
    // bracket.
    buffer += records > 0 ? ",\n{\"file\":" : "\n{\"file\":";
    AppendJsonString(buffer, result.name.toStdString());
    buffer += ",\"status\":\"";
    buffer += StatusKey(result.status);
    buffer += '"';
    if (result.status == FileResult::Status::Refused) {
        // Unlike the CSV, which leaves the fields empty, JSON leaves the size out when it is not
        // known.
        if (result.reading.rows > 0) {
            buffer += ",\"rows\":";
            AppendNumber(buffer, result.reading.rows);
            buffer += ",\"columns\":";
            AppendNumber(buffer, result.reading.cols);
        }
        buffer += ",\"reason\":\"";
        // Written without escaping, as the keys consist of letters and underscores only; the
        // message may contain a file name and needs AppendJsonString.
        buffer += RefusalKey(result);
        buffer += "\",\"message\":";
        AppendJsonString(buffer, ResultMessage(result).toStdString());
        buffer += '}';
        return;
    }
    buffer += ",\"rows\":";
    AppendNumber(buffer, sheet.MatrixRows);
    buffer += ",\"columns\":";
    AppendNumber(buffer, sheet.MatrixCols);
    if (result.status == FileResult::Status::IncorrectData) {
        buffer += ",\"bad_cell\":{\"column\":";
        AppendNumber(buffer, result.answer.stoppedAt.cell.col);
        buffer += ",\"row\":";
        AppendNumber(buffer, result.answer.stoppedAt.cell.row);
        buffer += ",\"text\":";
        // The cell's text is whatever the file held, quotes included, so it must be escaped.
        AppendJsonString(buffer, BadCellText(result));
        buffer += "},\"message\":";
        AppendJsonString(buffer, ResultMessage(result).toStdString());
        buffer += '}';
        return;
    }
    buffer += ",\"means\":[";
    for (int c = 1; c <= sheet.MatrixCols; ++c) {
        if (c > 1)
            buffer += ',';
        buffer += sheet.StringGrid2.Cell(c, 1); // a plain decimal with a point: a JSON number
    }
    // MAX and MIN go in unquoted, like the means, so the result must have been processed with this
    // report's DecimalSeparator(). With a comma, a mean of 1,5 would read as two array elements.
    buffer.append("],\"max\":").append(sheet.MaxText).append(",\"max_cells\":");
    AppendJsonPlaces(buffer, sheet, MaxMark);
    buffer.append(",\"min\":").append(sheet.MinText).append(",\"min_cells\":");
    AppendJsonPlaces(buffer, sheet, MinMark);
    buffer += '}';
}

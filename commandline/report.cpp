// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "report.h"

#include "commandlinetexts.h"
#include "localenumbers.h"
#include "texts.h"

#include <array>
#include <charconv>
#include <tuple>
#include <utility>

namespace {

// Turns each FileResult into text, CSV or JSON in one buffer and writes that buffer to the stream
// in pieces. Add picks the writer for the form, which appends a whole record, and flushes once the
// buffer holds FlushAt bytes. The CSV and JSON writers walk ReportFields and let each field's read
// fill the shared value, whereas the text writer takes what it needs from the result directly.
// Finish ends the report, and the destructor calls it as well, so the stream must outlive the
// report.
constexpr std::size_t FlushAt = 64 * 1024;

void AppendNumber(std::string &to, long long value)
{
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars has room
    // enough.
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    to.append(digits.data(), end);
}

std::string Number(long long value)
{
    std::string text;
    AppendNumber(text, value);
    return text;
}

// The cells holding the mark, in the order Texts::ExtremePlaces names them: column by column.
template <typename Each>
void ForEachMarked(const Worksheet &sheet, CellMark mark, Each each)
{
    for (int c = 1; c <= MaxMatrixSide; ++c)
        for (int r = 1; r <= MaxMatrixSide; ++r)
            if (sheet.ExtremePlaces[std::size_t(c)][std::size_t(r)] & mark)
                each(CellPlace{c, r});
}

void AppendJsonString(std::string &to, std::string_view text)
{
    to += '"';
    for (const char ch : text) {
        // Where char is signed, a UTF-8 byte such as 0xc3 would be negative and pass for a control
        // character below 0x20; the cast prevents that.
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

// Leaves the object open: the caller adds the closing brace, in the bad_cell case after one more
// member.
void AppendJsonCell(std::string &to, CellPlace place)
{
    to += "{\"column\":";
    AppendNumber(to, place.col);
    to += ",\"row\":";
    AppendNumber(to, place.row);
}

void AppendJsonPlaces(std::string &to, const Worksheet &sheet, CellMark mark)
{
    to += '[';
    bool first = true;
    ForEachMarked(sheet, mark, [&](CellPlace place) {
        if (!first)
            to += ',';
        first = false;
        AppendJsonCell(to, place);
        to += '}';
    });
    to += ']';
}

// "R2C3 R5C3": the spreadsheets' row-and-column notation.
std::string CsvPlaces(const Worksheet &sheet, CellMark mark)
{
    std::string places;
    ForEachMarked(sheet, mark, [&](CellPlace place) {
        if (!places.empty())
            places += ' ';
        // The row goes first although CellPlace holds the column first: {3, 2} gives R2C3.
        places += 'R';
        AppendNumber(places, place.row);
        places += 'C';
        AppendNumber(places, place.col);
    });
    return places;
}

// The text as a terminal shows it harmlessly: a control character (ESC, BEL, CR, a line break, a
// C1 control), a line or paragraph separator or a bidirectional override is written as an escape
// (\x1b, \r, \n, \u202e) instead of acting on the terminal, so that what a file holds can neither
// clear the screen nor forge a line of the report.
std::string VisibleText(std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    // Past the end this gives 0, so a character cut short by the end of the text can be decoded
    // without reading out of bounds; the length test below then keeps it from being escaped.
    const auto at = [&](std::size_t i) { return i < text.size() ? unsigned(static_cast<unsigned char>(text[i])) : 0u; };
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned byte = at(i);
        if (byte < 0x20 || byte == 0x7f) {
            switch (byte) {
            case '\t':
                shown += "\\t";
                break;
            case '\n':
                shown += "\\n";
                break;
            case '\r':
                shown += "\\r";
                break;
            default:
                shown.append("\\x").append(1, hex[byte >> 4]).append(1, hex[byte & 15]);
            }
            continue;
        }
        // The UTF-8 character that starts here, when it is one of the two- or three-byte ones that act.
        unsigned code = 0;
        std::size_t length = 1;
        if ((byte & 0xe0) == 0xc0) {
            code = (byte & 0x1f) << 6 | (at(i + 1) & 0x3f);
            length = 2;
        } else if ((byte & 0xf0) == 0xe0) {
            code = (byte & 0x0f) << 12 | (at(i + 1) & 0x3f) << 6 | (at(i + 2) & 0x3f);
            length = 3;
        }
        const bool acts = (code >= 0x80 && code <= 0x9f) || code == 0x61c || code == 0x200e || code == 0x200f ||
                          code == 0x2028 || code == 0x2029 || (code >= 0x202a && code <= 0x202e) ||
                          (code >= 0x2066 && code <= 0x2069);
        if (acts && i + length <= text.size()) {
            shown += "\\u";
            // The shifts 12, 8, 4 and 0 take the hex digits from the highest down; every code that
            // acts is below 0x10000, so four digits are enough.
            for (unsigned shift = 16; shift > 0; shift -= 4)
                shown += hex[(code >> (shift - 4)) & 15];
            // The loop's own increment steps over the remaining byte.
            i += length - 1;
            continue;
        }
        // Other characters are copied byte by byte; a four-byte one gets no code, so it passes
        // unchanged.
        shown += text[i];
    }
    return shown;
}

// A text a spreadsheet would read as a formula (=, +, - or @ first, or a tab or CR before one)
// gets an apostrophe before it, so that every spreadsheet shows it as the text it is.
std::string CsvText(std::string_view text)
{
    std::string field;
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        field += '\'';
    field += text;
    return field;
}

// Walks the same table in the same order as AddCsv, which is what keeps each header name above its
// cells.
std::vector<std::string> CsvHeader()
{
    std::vector<std::string> header;
    for (const ReportField &field : ReportFields)
        for (std::string &column : CsvColumns(field))
            header.push_back(std::move(column));
    return header;
}

} // namespace

// The CSV header or the opening bracket goes into the buffer at once, so a run without files still
// gives a header line or an empty array. The labels are fetched for the text form alone.
Report::Report(ReportFormat reportFormat, std::FILE *stream)
    : format(reportFormat), out(stream),
      decimalSeparator(reportFormat == ReportFormat::Text ? LocaleDecimalSeparator() : std::string(1, '.'))
{
    // The extra 4096 bytes leave room for the record that carries the buffer past FlushAt; a
    // longer one merely makes the string grow.
    buffer.reserve(FlushAt + 4096);
    switch (format) {
    case ReportFormat::Text:
        rowCountLabel = Texts::RowCountLabel().toStdString();
        columnCountLabel = Texts::ColumnCountLabel().toStdString();
        meansLabel = Texts::MeansLabel().toStdString();
        maxLabel = Texts::MaxLabel().toStdString();
        minLabel = Texts::MinLabel().toStdString();
        break;
    case ReportFormat::Csv:
        buffer += DelimitedText(Block{CsvHeader()}, ',');
        break;
    case ReportFormat::Json:
        buffer += '[';
        break;
    }
}

// The outcome is lost here, so a caller that must know of a failed write calls Finish itself
// first.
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
    // Counted after the writer has run: the writers take records as the number before theirs, and
    // 0 means that no separator goes in front.
    ++records;
    if (buffer.size() >= FlushAt)
        Flush();
}

bool Report::Finish()
{
    // A second call, such as the destructor's, must not close the array again; it still flushes
    // and checks the stream.
    if (!finished) {
        finished = true;
        if (format == ReportFormat::Json)
            buffer += records > 0 ? "\n]\n" : "]\n";
        Flush();
    }
    // fwrite's count is not looked at in Flush, but the stream's error flag stays set, so a write
    // that failed during an earlier Add is still reported here.
    return std::fflush(out) == 0 && !std::ferror(out);
}

void Report::Flush()
{
    std::fwrite(buffer.data(), 1, buffer.size(), out);
    buffer.clear();
}

// A refused file gives its name and the message; one with incorrect data gives the name, the size
// and the bad cell; a processed one gives the name, the size, the means and both extremes.
void Report::AddText(const FileResult &result)
{
    if (records > 0)
        buffer += '\n';
    buffer += VisibleText(result.name.toStdString());
    buffer += '\n';
    if (result.status == FileResult::Status::Refused) {
        buffer += VisibleText(ResultMessage(result).toStdString());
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
        buffer += CommandLineTexts::BadCell(result.answer.stoppedAt.cell,
                                            QString::fromStdString(VisibleText(BadCellText(result))))
                      .toStdString();
        buffer += '\n';
        return;
    }
    buffer += meansLabel;
    for (int c = 1; c <= sheet.MatrixCols; ++c) {
        // The decimal separator may be a comma, so a semicolon keeps the means apart: 1,5; 2,25.
        buffer += c == 1 ? " " : "; ";
        buffer += sheet.StringGrid2.Cell(c, 1);
    }
    for (const auto &[label, text, mark] :
         {std::tuple{&maxLabel, &sheet.MaxText, MaxMark}, std::tuple{&minLabel, &sheet.MinText, MinMark}}) {
        buffer.append(1, '\n').append(*label).append(1, ' ').append(*text).append(" (");
        // Line breaks in the list of places are replaced so that each extreme stays on one line.
        buffer += Texts::ExtremePlaces(sheet, mark).replace(u'\n', QLatin1String("; ")).toStdString();
        buffer += ')';
    }
    buffer += '\n';
}

// Each field adds its cells even when it is absent, so that every record is as wide as the header:
// with ten means that is 2 + 2 + 10 + 4 + 3 + 2 = 23 cells.
void Report::AddCsv(const FileResult &result)
{
    std::vector<std::string> &cells = csvRecord.front();
    cells.clear();
    for (const ReportField &field : ReportFields) {
        // value is reused, so a member this read does not set still holds what an earlier field or
        // file left there. Use only the members of the field's shape, and only when present is
        // true.
        field.read(result, value);
        const bool present = value.present;
        switch (field.shape) {
        case FieldShape::Word:
            cells.push_back(CsvText(present ? value.text : std::string_view()));
            break;
        case FieldShape::Number:
            // Not passed through CsvText: a negative extreme such as -5 would get an apostrophe
            // and no longer be a number.
            cells.emplace_back(present ? value.text : std::string_view());
            break;
        case FieldShape::Count:
            cells.push_back(present ? Number(value.count) : std::string());
            break;
        case FieldShape::Means:
            // A matrix of 3 columns fills mean1 to mean3 and leaves the rest empty.
            for (int c = 1; c <= MaxMatrixSide; ++c)
                cells.push_back(present && c <= value.sheet->MatrixCols ? value.sheet->StringGrid2.Cell(c, 1)
                                                                        : std::string());
            break;
        case FieldShape::Places:
            cells.push_back(present ? CsvPlaces(*value.sheet, value.mark) : std::string());
            break;
        case FieldShape::BadCell:
            // Row, column, text is the order of the names in CsvColumns; the two must change
            // together.
            cells.push_back(present ? Number(value.cell.row) : std::string());
            cells.push_back(present ? Number(value.cell.col) : std::string());
            cells.push_back(CsvText(present ? value.text : std::string_view()));
            break;
        }
    }
    buffer += DelimitedText(csvRecord, ',');
}

void Report::AddJson(const FileResult &result)
{
    // The comma goes in front of a record because JSON allows none after the last one, and Add
    // cannot know whether another file follows.
    buffer += records > 0 ? ",\n{" : "\n{";
    bool first = true;
    for (const ReportField &field : ReportFields) {
        field.read(result, value);
        if (!value.present)
            continue;
        if (!first)
            buffer += ',';
        first = false;
        buffer += '"';
        // The key is written without escaping, so keys in the table must hold no quote, backslash
        // or control character.
        buffer += field.key;
        buffer += "\":";
        switch (field.shape) {
        case FieldShape::Word:
            AppendJsonString(buffer, value.text);
            break;
        case FieldShape::Number:
            buffer += value.text; // a plain decimal with a point: a JSON number
            break;
        case FieldShape::Count:
            AppendNumber(buffer, value.count);
            break;
        case FieldShape::Means:
            buffer += '[';
            for (int c = 1; c <= value.sheet->MatrixCols; ++c) {
                if (c > 1)
                    buffer += ',';
                // Copied as it stands, so the array is valid JSON only if the file was processed
                // with the point that DecimalSeparator gives for this form.
                buffer += value.sheet->StringGrid2.Cell(c, 1);
            }
            buffer += ']';
            break;
        case FieldShape::Places:
            AppendJsonPlaces(buffer, *value.sheet, value.mark);
            break;
        case FieldShape::BadCell:
            AppendJsonCell(buffer, value.cell);
            buffer += ",\"text\":";
            AppendJsonString(buffer, value.text);
            buffer += '}';
            break;
        }
    }
    buffer += '}';
}

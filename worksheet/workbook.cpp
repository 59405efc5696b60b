// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "workbook.h"

#include "tabletext.h"
#include "zipmemory.h"

#include <expat.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Refusal = TableTextReading::Refusal;

// Turns the bytes of an xlsx or ods package into a block of cell texts, and a block back into such
// a package. ReadWorkbook opens the zip in memory, and Package feeds one part at a time through
// expat to a small PartReader, which notes what it needs and may set done to stop early. The sheet
// readers of both kinds collect into CellsSeen, which counts the table's size and keeps the cells
// a matrix can hold. For writing, XlsxBytes and OdsBytes build the XML as strings and PackageBytes
// zips them.
constexpr std::string_view ZipStart = "PK\x03\x04", EmptyZipStart = "PK\x05\x06";
constexpr std::string_view Ole2Start = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// A cell far out is counted, never stored: a sheet's size is at most this.
constexpr std::int64_t FarthestCounted = std::int64_t(1) << 40;

// An XML part's reader: names come as "namespace local" (expat's namespace mode), so that any
// prefix a producer chose reads the same.
class PartReader {
public:
    virtual ~PartReader() = default;
    virtual void Start(std::string_view name, const XML_Char **attributes) = 0;
    virtual void End(std::string_view) {}
    virtual void Text(std::string_view) {}
    // A reader serves one Package::Read: nothing clears this flag, and a reader that came with it
    // set would stop the parser at the first element.
    bool done = false; // all it needs is read: the rest of the part is not
};

// Splits at the last space, so "urn:x row" gives "row"; a name without a namespace has no space
// and comes back whole.
std::string_view Local(std::string_view name)
{
    const std::size_t space = name.rfind(' ');
    return space == std::string_view::npos ? name : name.substr(space + 1);
}

// The namespace is compared by its start only, so that the version at its end, such as ":1.0",
// does not matter.
bool InNamespace(std::string_view name, std::string_view namespaceStart, std::string_view local)
{
    return name.starts_with(namespaceStart) && Local(name) == local;
}

// Finds an attribute by its local name. Without a namespaceStart only an attribute that has no
// namespace matches, so asking for "id" does not find "r:id". The view points into the parser's
// memory and holds only during the callback: readers copy what they keep.
std::optional<std::string_view> Attribute(const XML_Char **attributes, std::string_view local,
                                          std::string_view namespaceStart = {})
{
    // Expat passes names and values in turn, ended by a null name.
    for (int i = 0; attributes[i]; i += 2) {
        const std::string_view name = attributes[i];
        const bool prefixed = name.find(' ') != std::string_view::npos;
        if (Local(name) == local && (namespaceStart.empty() ? !prefixed : name.starts_with(namespaceStart)))
            return std::string_view(attributes[i + 1]);
    }
    return std::nullopt;
}

// What the C callbacks get as their user data: the reader to pass events to, and the parser so
// that they can stop it.
struct Parsing {
    PartReader *reader;
    XML_Parser parser;
    bool doctype = false;
};

void XMLCALL OnStart(void *data, const XML_Char *name, const XML_Char **attributes)
{
    auto *parsing = static_cast<Parsing *>(data);
    parsing->reader->Start(name, attributes);
    // A stop that cannot be resumed makes XML_Parse return an error, so Package::Read looks at
    // done to tell a finished reader from broken XML.
    if (parsing->reader->done)
        XML_StopParser(parsing->parser, XML_FALSE);
}

void XMLCALL OnEnd(void *data, const XML_Char *name)
{
    auto *parsing = static_cast<Parsing *>(data);
    parsing->reader->End(name);
    if (parsing->reader->done)
        XML_StopParser(parsing->parser, XML_FALSE);
}

void XMLCALL OnText(void *data, const XML_Char *text, int length)
{
    // The text is not ended by a NUL, and one run of text may come in several calls, so readers
    // append rather than assign. The readers set done in Start and End alone, so there is nothing
    // to stop for here.
    static_cast<Parsing *>(data)->reader->Text(std::string_view(text, std::size_t(length)));
}

// A document type may declare entities, which could expand a small part into a huge one: a part
// with one is refused before anything in it is declared.
void XMLCALL OnDoctype(void *data, const XML_Char *, const XML_Char *, const XML_Char *, int)
{
    auto *parsing = static_cast<Parsing *>(data);
    // Set before the stop, since Package::Read sees only that XML_Parse failed and needs the flag
    // to name the reason.
    parsing->doctype = true;
    XML_StopParser(parsing->parser, XML_FALSE);
}

// How reading one part ended. Read also covers a part left early because its reader was done;
// RefusalOf turns the others into refusals.
enum class PartAnswer { Read, Missing, Broken, TooLarge, Encrypted, Doctype };

// An open package: where each entry's header is, found in one walk of the central directory
// (minizip's unzLocateFile walks and compares every name again for each part), and one XML parser
// reset for each part rather than made anew.
class Package {
public:
    explicit Package(unzFile archive) : zip(archive)
    {
        std::array<char, 512> name;
        // An entry whose header cannot be read ends the walk; the entries found until then stay
        // usable, and a part that was not reached is later answered as Missing.
        for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
            unz_file_info64 info{};
            if (unzGetCurrentFileInfo64(zip, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
                break;
            // The length comes from the header, not from a NUL in the buffer, and is cut to the
            // buffer for the long names handled next.
            std::string entryName(name.data(), std::min<std::size_t>(info.size_filename, name.size()));
            if (info.size_filename > name.size()) { // rare: asked for again at its length
                entryName.resize(info.size_filename);
                if (unzGetCurrentFileInfo64(zip, &info, entryName.data(), uLong(entryName.size()), nullptr, 0, nullptr,
                                            0) != UNZ_OK)
                    break;
            }
            unz64_file_pos position{};
            if (unzGetFilePos64(zip, &position) != UNZ_OK)
                break;
            entries.try_emplace(std::move(entryName), position); // the first of a name, as unzLocateFile
        }
    }

    bool Has(std::string_view name) const { return entries.find(name) != entries.end(); }
    PartAnswer Read(std::string_view name, PartReader &reader);

private:
    // Borrowed: ReadWorkbook owns the handle and closes it after the package is gone. It has one
    // current entry at a time, so parts are read one after the other.
    unzFile zip;
    // The transparent comparison lets Has and Read look up a string_view without making a string
    // of it.
    std::map<std::string, unz64_file_pos, std::less<>> entries;
    // The space given here is what joins namespace and local name, and what Local and Attribute
    // split at. The pointer is null when expat could not get its memory; Read tests for that.
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser{XML_ParserCreateNS(nullptr, ' '),
                                                                         XML_ParserFree};
};

// Inflates the entry piece by piece into the parser, and stops at MaxWorkbookPartBytes whatever
// the sizes the headers claim.
PartAnswer Package::Read(std::string_view name, PartReader &reader)
{
    const auto entry = entries.find(name);
    if (entry == entries.end() || unzGoToFilePos64(zip, &entry->second) != UNZ_OK)
        return PartAnswer::Missing;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return PartAnswer::Broken;
    // Bit 0 of a zip entry's flags marks it as encrypted. It is tested before the entry is opened,
    // so that the answer is a password and not a broken part.
    if (info.flag & 1)
        return PartAnswer::Encrypted;
    if (!parser || unzOpenCurrentFile(zip) != UNZ_OK)
        return PartAnswer::Broken;
    // A reset parser keeps its memory but none of its handlers.
    XML_ParserReset(parser.get(), nullptr);
    // Lives on this call's stack. The parser keeps a pointer to it, which is set anew after each
    // reset, and nothing is parsed outside this method.
    Parsing parsing{&reader, parser.get()};
    XML_SetUserData(parser.get(), &parsing);
    XML_SetElementHandler(parser.get(), OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser.get(), OnText);
    XML_SetStartDoctypeDeclHandler(parser.get(), OnDoctype);
    std::array<char, 16 * 1024> buffer;
    // Counts the bytes that really came out. The limit is tested before the parser sees the piece,
    // so at most MaxWorkbookPartBytes are ever parsed, and memory for the raw part stays at one
    // buffer.
    std::size_t inflated = 0;
    PartAnswer answer = PartAnswer::Read;
    for (;;) {
        const int count = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()));
        if (count < 0) {
            answer = PartAnswer::Broken;
            break;
        }
        inflated += std::size_t(count);
        if (inflated > MaxWorkbookPartBytes) {
            answer = PartAnswer::TooLarge;
            break;
        }
        // The read that gives 0 bytes is passed on as the final piece: only then does expat report
        // a document that ends with elements still open, or an empty one.
        if (XML_Parse(parser.get(), buffer.data(), count, count == 0) != XML_STATUS_OK) {
            // All three cases arrive as the same parser error. The doctype is asked first, then
            // whether the reader stopped by itself; what remains is XML that is not well-formed.
            answer = parsing.doctype ? PartAnswer::Doctype : reader.done ? PartAnswer::Read : PartAnswer::Broken;
            break;
        }
        if (count == 0)
            break;
    }
    // The checksum is known once the whole entry is read.
    const int closed = unzCloseCurrentFile(zip);
    // A reader that was done may have left bytes unread, and then there is no checksum to judge
    // by, so the result of closing counts only for a part read to its end.
    if (answer == PartAnswer::Read && !reader.done && closed != UNZ_OK)
        answer = PartAnswer::Broken;
    return answer;
}

// Missing and Broken become one refusal, since a package without a part it needs is as unusable as
// a damaged one. A part that may be absent, such as the manifest in ReadOds, has to be tested
// before this is called.
Refusal RefusalOf(PartAnswer answer)
{
    switch (answer) {
    case PartAnswer::Read:
        return Refusal::None;
    case PartAnswer::Missing:
    case PartAnswer::Broken:
        return Refusal::BrokenWorkbook;
    case PartAnswer::TooLarge:
        return Refusal::WorkbookPartTooLarge;
    case PartAnswer::Encrypted:
        return Refusal::PasswordWorkbook;
    case PartAnswer::Doctype:
        return Refusal::WorkbookDoctype;
    }
    return Refusal::BrokenWorkbook;
}

// A number as the program writes one: an integer as its digits, any other as its shortest text.
std::string NumberText(std::string_view value)
{
    // Most cells hold an integer already written so: a double would give back the same digits.
    const std::string_view digits = value.substr(value.starts_with('-') ? 1 : 0);
    // Up to 15 digits a double holds every integer exactly. A leading zero goes the long way, so
    // that "007" becomes "7" and "-0" becomes "0".
    if (!digits.empty() && digits.size() <= 15 && (digits[0] != '0' || value == "0") &&
        std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return std::string(value);
    double number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // What is not wholly a finite number, an empty text among it, is kept as it stands rather than
    // dropped.
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number))
        return std::string(value);
    // The bound lies below 2 to the 63rd, about 9.22e18, so the conversion to a 64-bit integer
    // cannot overflow. "1e3" becomes "1000" here.
    if (number == std::floor(number) && std::fabs(number) < 9.0e18)
        return std::to_string(std::int64_t(number) + 0); // "-0" is 0
    std::array<char, 32> text;
    // Without a precision, to_chars gives the shortest text that reads back as the same double:
    // "0.10000000000000001" comes out as "0.1". Such a text has at most 24 characters, so the
    // buffer is large enough.
    const auto written = std::to_chars(text.data(), text.data() + text.size(), number);
    return std::string(text.data(), written.ptr);
}

// The sheet's cells as they come, kept where the matrix can hold them, counted everywhere.
struct CellsSeen {
    // Indexed from 0 by row, then column, while Put and Store take places counted from 1.
    std::array<std::array<std::optional<std::string>, MaxMatrixSide>, MaxMatrixSide> cells;
    std::int64_t rows = 0, cols = 0; // the last row and column holding a value

    // Takes one cell or a repeated one. Row 3 with a rowCount of 4 raises rows to 6. The counts
    // see the whole repetition, but the loops end at MaxMatrixSide, so a cell repeated a million
    // times costs no more than the matrix. Row and col must be at least 1, as Store subtracts 1
    // for its indexes.
    void Put(std::int64_t row, std::int64_t col, std::int64_t rowCount, std::int64_t colCount, const std::string &text)
    {
        rows = std::max(rows, std::min(row + rowCount - 1, FarthestCounted));
        cols = std::max(cols, std::min(col + colCount - 1, FarthestCounted));
        for (std::int64_t r = row; r < row + rowCount && r <= MaxMatrixSide; ++r)
            for (std::int64_t c = col; c < col + colCount && c <= MaxMatrixSide; ++c)
                Store(r, c, text);
    }

    // The matrix's texts stay within what a file of delimited text could hold, however often a
    // long text is repeated or named.
    void Store(std::int64_t row, std::int64_t col, const std::string &text)
    {
        // The sum only grows, also when a cell is stored over, so once it is past the limit no
        // later text is kept and the flag stays set.
        textBytes += text.size();
        if (textBytes > MaxTableTextBytes)
            tooMuchText = true;
        else
            cells[std::size_t(row - 1)][std::size_t(col - 1)] = text;
    }
    std::size_t textBytes = 0;
    bool tooMuchText = false;

    // Judges what was collected. The order of the tests decides which refusal is told: a table
    // with too many cells is refused for that even when its text is too long as well. The block is
    // filled only when nothing is refused, and its rows all have the same length.
    TableTextReading Reading() const
    {
        TableTextReading reading;
        reading.rows = int(rows);
        reading.cols = int(cols);
        if (rows == 0) {
            reading.refusal = Refusal::NoCell;
        } else if (rows > MaxMatrixSide || cols > MaxMatrixSide) {
            reading.refusal = Refusal::TooManyCells;
        } else if (tooMuchText) {
            reading.refusal = Refusal::WorkbookTextTooLarge;
        } else {
            reading.block.assign(std::size_t(rows), std::vector<std::string>(std::size_t(cols)));
            for (std::size_t r = 0; r < std::size_t(rows); ++r)
                for (std::size_t c = 0; c < std::size_t(cols); ++c)
                    reading.block[r][c] = cells[r][c].value_or(std::string());
        }
        return reading;
    }
};

// --- Office Open XML -------------------------------------------------------------------------

constexpr std::string_view RelationshipsSpace = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// The namespace of the strict variant of the format; WorkbookReader accepts a sheet's Id in either
// one.
constexpr std::string_view StrictRelationshipsSpace = "http://purl.oclc.org/ooxml/officeDocument/relationships";

// The package's relationships: each Id's type and target.
class RelationshipsReader : public PartReader {
public:
    struct Relationship {
        std::string id, type, target;
    };
    std::vector<Relationship> relationships;

    void Start(std::string_view name, const XML_Char **attributes) override
    {
        // The cap bounds the memory a part of many tiny elements could take; relationships after
        // the first 1000 are ignored.
        if (Local(name) != "Relationship" || relationships.size() >= 1000)
            return;
        // A missing attribute is stored as an empty string, which is why ReadXlsx tests for an
        // empty Id before it trusts a match.
        relationships.push_back({std::string(Attribute(attributes, "Id").value_or("")),
                                 std::string(Attribute(attributes, "Type").value_or("")),
                                 std::string(Attribute(attributes, "Target").value_or(""))});
    }

    // Compares only the end of the type, so that the transitional and the strict namespace both
    // match. The first match in the part's order wins, and nothing is returned when there is none.
    std::optional<std::string> TargetOfType(std::string_view typeEnd) const
    {
        for (const Relationship &relationship : relationships)
            if (std::string_view(relationship.type).ends_with(typeEnd))
                return relationship.target;
        return std::nullopt;
    }
};

// A target as a name in the package: from the folder of the part that names it, or from the root;
// ".." steps out of a folder.
std::string PartName(std::string_view folder, std::string_view target)
{
    // From folder "xl/", "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml" and "../a.xml"
    // becomes "a.xml"; "/xl/a.xml" ignores the folder. The steps below are views into this string,
    // so it has to outlive them.
    const std::string path =
        target.starts_with('/') ? std::string(target.substr(1)) : std::string(folder) + std::string(target);
    std::vector<std::string_view> steps;
    // With no slash left, the step runs to the end of the path, and start then lands one past its
    // size, which ends the loop.
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view step = std::string_view(path).substr(start, slash - start);
        if (step == "..") {
            // A ".." above the root has nothing to step out of and is ignored.
            if (!steps.empty())
                steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        start = slash + 1;
    }
    std::string name;
    for (const std::string_view step : steps)
        name.append(name.empty() ? 0 : 1, '/').append(step);
    return name;
}

// Keeps the slash, so that a name can be appended directly: "xl/workbook.xml" gives "xl/", and a
// part at the root gives an empty folder.
std::string FolderOf(std::string_view name)
{
    const std::size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(name.substr(0, slash + 1));
}

// Stops at the first sheet element, since the matrix is read from the workbook's first sheet
// alone. A workbook without a sheet leaves firstSheet empty, which ReadXlsx refuses.
class WorkbookReader : public PartReader {
public:
    std::string firstSheet; // its relationship's Id
    void Start(std::string_view name, const XML_Char **attributes) override
    {
        if (Local(name) != "sheet")
            return;
        firstSheet = std::string(Attribute(attributes, "id", RelationshipsSpace)
                                     .value_or(Attribute(attributes, "id", StrictRelationshipsSpace).value_or("")));
        done = true;
    }
};

// Walks a worksheet part and hands each cell with a value to CellsSeen when its element ends.
// Texts of shared strings are not known yet: their places and indexes wait in sharedAt until
// ReadXlsx has read the strings part.
class SheetReader : public PartReader {
public:
    CellsSeen seen;
    std::vector<std::pair<CellPlace, std::size_t>> sharedAt; // cells holding a shared string

    void Start(std::string_view name, const XML_Char **attributes) override
    {
        const std::string_view local = Local(name);
        if (local == "row") {
            const std::optional<std::int64_t> given = Number(Attribute(attributes, "r"));
            // The number is optional in the file: a row without a usable one follows the row
            // before it, and likewise a cell follows the cell to its left. Both counters therefore
            // stand at 0 before the first element.
            row = given ? *given : row + 1;
            col = 0;
        } else if (local == "c") {
            const std::optional<std::string_view> place = Attribute(attributes, "r");
            const std::optional<std::int64_t> given = place ? ColumnOf(*place) : std::nullopt;
            col = given ? *given : col + 1;
            // A cell without a type holds a number.
            type = std::string(Attribute(attributes, "t").value_or("n"));
            text.clear();
            hasValue = false;
        } else if (local == "v" || local == "is") {
            // A cell with neither element, such as one that is only formatted, holds no value and
            // does not enlarge the table.
            hasValue = true;
            inValue = local == "v";
        } else if (local == "t") {
            // Each run of a rich text has its own t element; their texts are joined in the cell's
            // text, except those within a phonetic reading.
            inText = phonetic == 0;
        } else if (local == "rPh") {
            ++phonetic; // a reading aid above the text, not its text
        } else if (local == "sheetData") {
            row = 0;
        }
    }

    void End(std::string_view name) override
    {
        const std::string_view local = Local(name);
        if (local == "v") {
            inValue = false;
        } else if (local == "t") {
            inText = false;
        } else if (local == "rPh") {
            // A cell outside any row still has row 0 and is dropped by the test below, which also
            // keeps the indexes in CellsSeen from going negative.
            --phonetic;
        } else if (local == "c" && hasValue && row >= 1 && col >= 1) {
            Cell();
        } else if (local == "sheetData") {
            // What follows the cells, such as merges and formatting, is not needed.
            done = true;
        }
    }

    // Text outside v and t, a formula's for instance, is passed over. The inner min keeps the
    // subtraction from wrapping below zero, so the text grows to MaxWorkbookPartBytes at most.
    void Text(std::string_view piece) override
    {
        if (inValue || inText)
            text.append(piece.substr(0, MaxWorkbookPartBytes - std::min(text.size(), MaxWorkbookPartBytes)));
    }

private:
    static std::optional<std::int64_t> Digits(std::optional<std::string_view> digits)
    {
        std::int64_t value = 0;
        // Twelve digits stay below 2 to the 40th, the farthest place counted, so neither the value
        // nor the sums made with it can overflow.
        if (!digits || digits->empty() || digits->size() > 12)
            return std::nullopt;
        for (const char ch : *digits) {
            if (ch < '0' || ch > '9')
                return std::nullopt;
            value = value * 10 + (ch - '0');
        }
        return value;
    }
    // A row's number: 1 and up.
    static std::optional<std::int64_t> Number(std::optional<std::string_view> digits)
    {
        const std::optional<std::int64_t> value = Digits(digits);
        return value && *value >= 1 ? value : std::nullopt;
    }

    // "BC12": the column's letters, then the row's digits.
    std::optional<std::int64_t> ColumnOf(std::string_view place) const
    {
        std::int64_t column = 0;
        std::size_t i = 0;
        // Letters are digits of base 26 that start at 1: "BC" is 2 * 26 + 3 = 55. After four
        // letters the loop ends, and a fifth then fails as part of the row number.
        for (; i < place.size() && i < 4 && place[i] >= 'A' && place[i] <= 'Z'; ++i)
            column = column * 26 + (place[i] - 'A' + 1);
        // A reference whose row is not the current row is not believed, and the cell takes the
        // next column instead. An unusable number is an empty optional, which differs from any
        // row.
        if (i == 0 || Number(place.substr(i)) != row)
            return std::nullopt;
        return column;
    }

    void Cell()
    {
        if (type == "s") {
            const std::optional<std::int64_t> index = Digits(std::string_view(text));
            // Put in with an empty text so that its place counts towards the size at once;
            // ReadXlsx stores the real text later.
            seen.Put(row, col, 1, 1, {});
            // Cells beyond the matrix are counted but not noted, so sharedAt holds only places
            // that Store can index.
            if (index && row <= MaxMatrixSide && col <= MaxMatrixSide)
                sharedAt.push_back({{int(col), int(row)}, std::size_t(*index)});
            return;
        }
        if (type == "n")
            seen.Put(row, col, 1, 1, NumberText(text));
        else if (type == "b")
            seen.Put(row, col, 1, 1, text == "1" ? "TRUE" : "FALSE");
        else
            seen.Put(row, col, 1, 1, text); // a string, inline or a formula's, an error, a date
    }

    std::int64_t row = 0, col = 0;
    std::string type, text;
    bool hasValue = false, inValue = false, inText = false;
    int phonetic = 0;
};

// Only the strings the matrix's cells name are kept.
class SharedStringsReader : public PartReader {
public:
    // Filled by ReadXlsx with the indexes as keys before the part is read. It must not be empty
    // then, because End looks at its largest key. An index past the last string keeps its empty
    // text.
    std::map<std::size_t, std::string> wanted;

    void Start(std::string_view name, const XML_Char **) override
    {
        const std::string_view local = Local(name);
        if (local == "si")
            text.clear();
        else if (local == "t")
            inText = phonetic == 0;
        else if (local == "rPh")
            ++phonetic;
    }

    void End(std::string_view name) override
    {
        const std::string_view local = Local(name);
        if (local == "t") {
            inText = false;
        } else if (local == "rPh") {
            --phonetic;
        } else if (local == "si") {
            if (const auto found = wanted.find(index); found != wanted.end())
                found->second = text;
            // Every si element takes a number, wanted or not, since cells name strings by their
            // position from 0.
            ++index;
            // With 2 and 5 wanted, reading stops once string 5 has ended and index is 6; a long
            // table is not read to its end.
            done = index > wanted.rbegin()->first;
        }
    }

    void Text(std::string_view piece) override
    {
        if (inText && wanted.contains(index))
            text.append(piece.substr(0, MaxWorkbookPartBytes - std::min(text.size(), MaxWorkbookPartBytes)));
    }

private:
    std::size_t index = 0;
    std::string text;
    bool inText = false;
    int phonetic = 0;
};

TableTextReading Refused(Refusal refusal)
{
    TableTextReading reading;
    reading.refusal = refusal;
    return reading;
}

// Follows the package's own links, since its parts may have any names: the root relationships name
// the workbook, the workbook names its first sheet by Id, and the workbook's relationships turn
// that Id into a part. Shared strings are read last, when it is known which ones are needed.
TableTextReading ReadXlsx(Package &package)
{
    RelationshipsReader packageParts;
    PartAnswer answer = package.Read("_rels/.rels", packageParts);
    if (answer != PartAnswer::Read)
        return Refused(RefusalOf(answer));
    const std::optional<std::string> target = packageParts.TargetOfType("/officeDocument");
    if (!target)
        return Refused(Refusal::BrokenWorkbook);
    const std::string workbookName = PartName("", *target);
    WorkbookReader workbook;
    if ((answer = package.Read(workbookName, workbook)) != PartAnswer::Read)
        return Refused(RefusalOf(answer));
    const std::string folder = FolderOf(workbookName);
    RelationshipsReader parts;
    // The relationships of "xl/workbook.xml" are in "xl/_rels/workbook.xml.rels": folder,
    // "_rels/", bare name, ".rels".
    if ((answer = package.Read(folder + "_rels/" + workbookName.substr(folder.size()) + ".rels", parts)) !=
        PartAnswer::Read)
        return Refused(RefusalOf(answer));
    const auto sheet = std::find_if(parts.relationships.begin(), parts.relationships.end(),
                                    [&](const auto &relationship) { return relationship.id == workbook.firstSheet; });
    if (workbook.firstSheet.empty() || sheet == parts.relationships.end())
        return Refused(Refusal::BrokenWorkbook);
    SheetReader cells;
    if ((answer = package.Read(PartName(folder, sheet->target), cells)) != PartAnswer::Read)
        return Refused(RefusalOf(answer));
    // A sheet without shared strings needs no strings part, so its absence is refused only when a
    // cell refers to it.
    if (!cells.sharedAt.empty()) {
        const std::optional<std::string> stringsTarget = parts.TargetOfType("/sharedStrings");
        if (!stringsTarget)
            return Refused(Refusal::BrokenWorkbook);
        SharedStringsReader strings;
        // Only creates the key; several cells with the same string share one.
        for (const auto &[place, index] : cells.sharedAt)
            strings.wanted[index];
        if ((answer = package.Read(PartName(folder, *stringsTarget), strings)) != PartAnswer::Read)
            return Refused(RefusalOf(answer));
        // Each use counts towards the text limit, so a long string that many cells share is
        // charged once for every cell.
        for (const auto &[place, index] : cells.sharedAt)
            cells.seen.Store(place.row, place.col, strings.wanted[index]);
    }
    TableTextReading reading = cells.seen.Reading();
    if (reading.refusal == Refusal::None)
        reading.form = TableForm::Xlsx;
    return reading;
}

// --- OpenDocument ----------------------------------------------------------------------------

constexpr std::string_view OdfSpace = "urn:oasis:names:tc:opendocument:xmlns:";

// Encryption is declared in the manifest for single files of the package, so one such element is
// enough to know.
class ManifestReader : public PartReader {
public:
    bool encrypted = false;
    void Start(std::string_view name, const XML_Char **) override
    {
        if (Local(name) == "encryption-data")
            encrypted = done = true;
    }
};

// Reads the first table of content.xml. Cells carry no address there: their place follows from
// counting rows and cells with their repetitions, so empty and covered cells have to be stepped
// over as well. A cell's text is gathered between its start and end, and put into seen at the end.
class OdsContentReader : public PartReader {
public:
    CellsSeen seen;
    bool spreadsheet = false;

    void Start(std::string_view name, const XML_Char **attributes) override
    {
        if (!name.starts_with(OdfSpace))
            return;
        const std::string_view local = Local(name);
        const bool inTable = name.starts_with(TableSpace());
        if (inTable && local == "table") {
            // Counts how deep the parser is in tables, so that 1 means the first sheet itself and
            // 0 means outside any table.
            ++tables;
            return;
        }
        if (InNamespace(name, OdfSpace, "spreadsheet") && name.find(":office:") != std::string_view::npos)
            spreadsheet = true;
        if (tables != 1)
            return;
        if (inTable && local == "table-row") {
            rowRepeat = Repeat(attributes, "number-rows-repeated");
            rowCells.clear();
            col = 1;
        } else if (inTable && (local == "table-cell" || local == "covered-table-cell")) {
            // Kept until the cell's end, where it says both how many columns to fill and how far
            // col moves on.
            cellRepeat = Repeat(attributes, "number-columns-repeated");
            inCell = true;
            text.clear();
            paragraphs = 0;
            value.reset();
            const std::string_view type = Attribute(attributes, "value-type", OfficeSpace()).value_or("");
            if (type == "float" || type == "percentage" || type == "currency") {
                // The value attribute is used rather than the paragraph, which shows the number as
                // formatted: a cell displayed as "1,234.50" with the value 1234.5 reads as
                // "1234.5".
                value = NumberText(Attribute(attributes, "value", OfficeSpace()).value_or(""));
            } else if (type == "boolean") {
                value = Attribute(attributes, "boolean-value", OfficeSpace()).value_or("") == "true" ? "TRUE" : "FALSE";
            } else if (type == "string") {
                // Without this attribute the paragraphs are the text, as they are for dates and
                // other types that leave value unset.
                if (const auto given = Attribute(attributes, "string-value", OfficeSpace()))
                    value = std::string(*given);
                hasType = true;
            }
            hasType = hasType || !type.empty();
        } else if (inCell && local == "annotation") {
            ++annotation; // a comment on the cell, not its text
        } else if (inCell && annotation == 0 && name.starts_with(TextSpace())) {
            if (local == "p") {
                // Paragraphs are the lines of a cell: "a" and "b" give "a", a line feed and "b",
                // with none before the first.
                if (paragraphs++)
                    Append("\n");
            } else if (local == "s") {
                const std::int64_t spaces = Repeat(attributes, "c", TextSpace());
                // The count in the file can have ten digits, so it is capped before a string of
                // that length is made.
                Append(std::string(std::size_t(std::min<std::int64_t>(spaces, 1024)), ' '));
            } else if (local == "tab") {
                Append("\t");
            } else if (local == "line-break") {
                Append("\n");
            }
        }
    }

    void End(std::string_view name) override
    {
        if (!name.starts_with(OdfSpace))
            return;
        const std::string_view local = Local(name);
        const bool inTable = name.starts_with(TableSpace());
        if (inTable && local == "table") {
            // Ends the reading when the first table closes, so later sheets are not parsed.
            done = --tables == 0; // the first sheet only
        } else if (tables != 1) {
            return;
        } else if (inCell && local == "annotation") {
            --annotation;
        } else if (inTable && (local == "table-cell" || local == "covered-table-cell")) {
            inCell = false;
            // Spreadsheets pad a sheet with empty cells repeated up to its edge. They have neither
            // type nor paragraph, so they only move col on and do not count as the table's size.
            if (hasType || paragraphs > 0) {
                const std::string cellText = value ? *value : text;
                seen.Put(row, col, rowRepeat, cellRepeat, cellText);
            }
            hasType = false;
            // The cap keeps the sum from growing without end: a step adds less than 10 to the 10th
            // to at most 2 to the 40th, far within 64 bits.
            col = std::min(col + cellRepeat, FarthestCounted);
        } else if (inTable && local == "table-row") {
            row = std::min(row + rowRepeat, FarthestCounted);
        }
    }

    void Text(std::string_view piece) override
    {
        // The indentation between a cell's start and its first paragraph is not text of the cell.
        if (inCell && annotation == 0 && paragraphs > 0)
            Append(piece);
    }

private:
    static const std::string &TableSpace()
    {
        static const std::string space = std::string(OdfSpace) + "table:";
        return space;
    }
    static const std::string &TextSpace()
    {
        static const std::string space = std::string(OdfSpace) + "text:";
        return space;
    }
    static const std::string &OfficeSpace()
    {
        static const std::string space = std::string(OdfSpace) + "office:";
        return space;
    }

    static std::int64_t Repeat(const XML_Char **attributes, std::string_view local, std::string_view space = {})
    {
        // Without a namespace given, the attribute is looked for in the table namespace, where
        // both repeat counts are.
        const std::optional<std::string_view> given =
            Attribute(attributes, local, space.empty() ? std::string_view(TableSpaceView()) : space);
        std::int64_t count = 0;
        // A missing, overlong or malformed count means once, and so does 0, so that a cell or row
        // always moves the place on by at least one.
        if (!given || given->empty() || given->size() > 10)
            return 1;
        for (const char ch : *given) {
            if (ch < '0' || ch > '9')
                return 1;
            count = count * 10 + (ch - '0');
        }
        return std::max<std::int64_t>(count, 1);
    }
    static std::string_view TableSpaceView()
    {
        static const std::string space = TableSpace();
        return space;
    }

    void Append(std::string_view piece)
    {
        text.append(piece.substr(0, MaxWorkbookPartBytes - std::min(text.size(), MaxWorkbookPartBytes)));
    }

    int tables = 0, annotation = 0, paragraphs = 0;
    std::int64_t row = 1, col = 1, rowRepeat = 1, cellRepeat = 1;
    std::vector<std::string> rowCells;
    std::string text;
    std::optional<std::string> value;
    bool inCell = false, hasType = false;
};

// Asks the manifest first, since the content of a file with a password would only look like broken
// XML. A package without a manifest is still read, but a manifest that fails in another way
// refuses the file.
TableTextReading ReadOds(Package &package)
{
    ManifestReader manifest;
    const PartAnswer manifestAnswer = package.Read("META-INF/manifest.xml", manifest);
    if (manifest.encrypted)
        return Refused(Refusal::PasswordWorkbook);
    if (manifestAnswer != PartAnswer::Read && manifestAnswer != PartAnswer::Missing)
        return Refused(RefusalOf(manifestAnswer));
    OdsContentReader content;
    const PartAnswer answer = package.Read("content.xml", content);
    if (answer != PartAnswer::Read)
        return Refused(RefusalOf(answer));
    // Text documents and drawings have a content.xml too; only the office:spreadsheet element
    // shows that this is a table.
    if (!content.spreadsheet)
        return Refused(Refusal::NotWorkbook);
    TableTextReading reading = content.seen.Reading();
    if (reading.refusal == Refusal::None)
        reading.form = TableForm::Ods;
    return reading;
}

} // namespace

// Judges by the first bytes alone. OLE2 files are claimed as well, so that ReadWorkbook can say
// why it refuses them instead of having them read as delimited text.
bool LooksLikeWorkbook(std::string_view bytes)
{
    return bytes.starts_with(ZipStart) || bytes.starts_with(EmptyZipStart) || bytes.starts_with(Ole2Start);
}

TableTextReading ReadWorkbook(std::string_view bytes)
{
    // The size limit is the one for delimited text, and it bounds the package as it is in the
    // file; what its parts inflate to is bounded in Package::Read.
    if (bytes.size() > MaxTableTextBytes)
        return Refused(Refusal::TooLarge);
    if (bytes.starts_with(Ole2Start)) {
        // Excel keeps a workbook with a password as an OLE2 file with one stream of that name.
        constexpr std::string_view encryptedPackage{"E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32};
        // The name is searched for as its 16 letters in UTF-16, little endian. The view has its
        // length given as 32, because the first zero byte would otherwise end it.
        return Refused(bytes.find(encryptedPackage) != std::string_view::npos ? Refusal::PasswordWorkbook
                                                                              : Refusal::BinaryWorkbook);
    }
    // The order of these locals matters: they are destroyed in reverse, so the archive is closed
    // while the functions and the memory it reads through still exist.
    ZipMemory memory;
    memory.read = bytes;
    zlib_filefunc64_def functions = ZipMemoryFunctions(memory);
    const std::unique_ptr<void, int (*)(unzFile)> zip(unzOpen2_64("", &functions), unzClose);
    if (!zip)
        return Refused(Refusal::BrokenWorkbook);
    Package package(zip.get());
    // Asked first, so a package that holds both names is read as xlsx.
    if (package.Has("_rels/.rels"))
        return ReadXlsx(package);
    if (package.Has("content.xml"))
        return ReadOds(package);
    return Refused(Refusal::NotWorkbook);
}

namespace {

// Text for XML 1.0: markup escaped; a control character XML cannot hold becomes U+FFFD; a CR is a
// reference, which parsers keep rather than turn into a line feed.
std::string XmlText(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // U+FFFE and U+FFFF are no characters XML may hold either.
        if (ch == '\xEF' && text.substr(i, 3) >= "\xEF\xBF\xBE" && text.substr(i, 3) <= "\xEF\xBF\xBF") {
            escaped += "\xEF\xBF\xBD";
            // With the loop's own step this passes all three bytes of the character.
            i += 2;
            continue;
        }
        switch (ch) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\r':
            escaped += "&#13;";
            break;
        case '\t':
        case '\n':
            escaped += ch;
            break;
        default:
            // DEL is below no limit of XML 1.0 and stays as it is; the other bytes from 0x80 on
            // are parts of UTF-8 characters and are copied.
            if (std::uint8_t(ch) < 0x20 || ch == 0x7F)
                escaped += ch == 0x7F ? "\x7F" : "\xEF\xBF\xBD";
            else
                escaped += ch;
        }
    }
    return escaped;
}

// A cell written as a number: the digits of an integer as the program writes one ("007" and "+7"
// stay texts).
bool IsIntegerText(const std::string &text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Converting back and comparing catches each spelling the program would not write, such as
    // "-0". The range is that of 32 bits: 2147483647 is written as a number, 2147483648 as a text.
    // An empty text fails in from_chars.
    return error == std::errc() && end == text.data() + text.size() && std::to_string(value) == text &&
           value >= INT32_MIN && value <= INT32_MAX;
}

std::string ColumnName(std::size_t col) // 0-based, up to Z
{
    return std::string(1, char('A' + col));
}

// A package of the parts in their order, each deflated but those named stored.
std::string PackageBytes(const std::vector<std::pair<std::string, std::string>> &parts, std::string_view stored = {})
{
    ZipMemory memory;
    zlib_filefunc64_def functions = ZipMemoryFunctions(memory);
    zipFile zip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
    zip_fileinfo info{};
    // The fields are second, minute, hour, day, month from 0 and year: midnight on 1 January 1980,
    // where zip's dates begin.
    info.tmz_date = {0, 0, 0, 1, 0, 1980}; // the same bytes for the same matrix
    for (const auto &[name, content] : parts) {
        const bool store = name == stored;
        zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, store ? 0 : Z_DEFLATED,
                            store ? 0 : Z_DEFAULT_COMPRESSION);
        zipWriteInFileInZip(zip, content.data(), unsigned(content.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the central directory, without which the package cannot be opened, so the
    // bytes are taken only after it.
    zipClose(zip, nullptr);
    return std::move(memory.written);
}

// Whether the cell is the last one of a block that ends in an empty cell: it is written as an
// empty string, so that the block keeps its size.
bool KeepsSize(const Block &block, std::size_t r, std::size_t c)
{
    // One corner is enough, since a reader takes the size from the last row and the last column
    // with a value. A block of 3 by 2 with only its first cell filled would otherwise come back as
    // 1 by 1.
    return r + 1 == block.size() && c + 1 == block[r].size() && block[r][c].empty();
}

} // namespace

// Writes the smallest set of parts that leads from the root to one sheet. Texts go inline into
// their cells, so no strings part is needed. Empty cells are left out, because every written cell
// names its own place.
std::string XlsxBytes(const Block &block)
{
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    std::string sheet = declaration + "<worksheet xmlns=\"" + main + "\"><sheetData>";
    for (std::size_t r = 0; r < block.size(); ++r) {
        sheet += "<row r=\"" + std::to_string(r + 1) + "\">";
        for (std::size_t c = 0; c < block[r].size(); ++c) {
            const std::string &cell = block[r][c];
            std::string place = ColumnName(c);
            place += std::to_string(r + 1);
            // Without a t attribute the cell is a number. IsIntegerText admits only digits and a
            // minus, so the text needs no escaping.
            if (IsIntegerText(cell))
                sheet += "<c r=\"" + place + "\"><v>" + cell + "</v></c>";
            else if (!cell.empty() || KeepsSize(block, r, c))
                sheet += "<c r=\"" + place + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + XmlText(cell) +
                         "</t></is></c>";
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    const std::string relationships = "http://schemas.openxmlformats.org/package/2006/relationships";
    const std::string types = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The names, targets and Ids have to agree across the parts: the root names xl/workbook.xml,
    // whose sheet has the Id rId1, which the workbook's relationships resolve to
    // worksheets/sheet1.xml.
    return PackageBytes({
        {"[Content_Types].xml",
         declaration +
             "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
             "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
             "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/"
             "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>"},
        {"_rels/.rels", declaration + "<Relationships xmlns=\"" + relationships +
                            "\"><Relationship Id=\"rId1\" Type=\"" + types +
                            "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", declaration + "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + types +
                                "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", declaration + "<Relationships xmlns=\"" + relationships +
                                           "\"><Relationship Id=\"rId1\" Type=\"" + types +
                                           "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", sheet},
    });
}

std::string OdsBytes(const Block &block)
{
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The width comes from the first row; an empty block still declares one column.
    const std::size_t cols = block.empty() ? 1 : block.front().size();
    std::string content =
        declaration +
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\"><office:body>"
        "<office:spreadsheet><table:table table:name=\"Sheet1\"><table:table-column table:number-columns-repeated=\"" +
        std::to_string(cols) + "\"/>";
    for (std::size_t r = 0; r < block.size(); ++r) {
        content += "<table:table-row>";
        for (std::size_t c = 0; c < block[r].size(); ++c) {
            const std::string &cell = block[r][c];
            if (IsIntegerText(cell)) {
                content += "<table:table-cell office:value-type=\"float\" office:value=\"" + cell + "\"><text:p>" +
                           cell + "</text:p></table:table-cell>";
                continue;
            }
            if (cell.empty() && !KeepsSize(block, r, c)) {
                // An empty cell has to be written, unlike in xlsx, because the cells after it take
                // their column from their position.
                content += "<table:table-cell/>";
                continue;
            }
            // Paragraphs for lines; spaces that XML's whitespace rules would fold as text:s.
            content += "<table:table-cell office:value-type=\"string\"><text:p>";
            // Starts as true because a space at the start of a paragraph would be dropped. "a  b "
            // becomes a, a plain space, a text:s, b, and a text:s for the last space.
            bool afterSpace = true;
            for (std::size_t i = 0; i < cell.size(); ++i) {
                const char ch = cell[i];
                if (ch == '\n') {
                    content += "</text:p><text:p>";
                    afterSpace = true;
                } else if (ch == '\t') {
                    content += "<text:tab/>";
                    afterSpace = false;
                } else if (ch == ' ') {
                    content += afterSpace || i + 1 == cell.size() ? "<text:s/>" : " ";
                    afterSpace = true;
                } else {
                    // Takes the whole run up to the next line feed, tab or space at once. The run
                    // has at least one byte, and i is left on its last one for the loop to step
                    // past.
                    const std::size_t end = std::min(cell.find_first_of("\n\t ", i), cell.size());
                    content += XmlText(std::string_view(cell).substr(i, end - i)); // whole characters
                    i = end - 1;
                    afterSpace = false;
                }
            }
            content += "</text:p></table:table-cell>";
        }
        content += "</table:table-row>";
    }
    content += "</table:table></office:spreadsheet></office:body></office:document-content>";
    // The mimetype part comes first and uncompressed, as OpenDocument asks, so that a program can
    // tell the file's type from bytes at a fixed place near its start.
    return PackageBytes(
        {
            {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
            {"META-INF/manifest.xml",
             declaration +
                 "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
                 "manifest:version=\"1.2\"><manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
                 "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
                 "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
                 "</manifest:manifest>"},
            {"content.xml", content},
        },
        "mimetype");
}

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "workbook.h"

#include "blockspec.h"
#include "tabletext.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <minizip/zip.h>

#include <string>
#include <utility>
#include <vector>

using Refusal = TableTextReading::Refusal;
using Parts = std::vector<std::pair<std::string, std::string>>;

namespace {

// Feeds ReadTableText with workbook bytes made in memory and checks either the cells and the
// recognised form, or the refusal and an empty block. Xlsx and Ods lay out the XML parts, with
// Table, Row, Number and Text supplying ODS markup, and Zip packs them into a real archive, so a
// test can bend one detail of an otherwise ordinary file. A second path writes a Block with
// XlsxBytes and OdsBytes and reads it back. Expected cells are written with | between cells and /
// between rows. View only borrows its bytes, so the QByteArray must outlive the view.
std::string_view View(const QByteArray &bytes) { return {bytes.constData(), std::size_t(bytes.size())}; }

// A package written by minizip itself, as any producer would write one; password encrypts every
// entry.
QByteArray Zip(const Parts &parts, const char *password = nullptr)
{
    // minizip is given a path to write to here, so the archive passes through a temporary folder,
    // which is deleted when the function returns; the bytes are read before that.
    QTemporaryDir folder;
    const QByteArray path = folder.filePath("package.zip").toLocal8Bit();
    zipFile zip = zipOpen(path.constData(), APPEND_STATUS_CREATE);
    for (const auto &[name, content] : parts) {
        zip_fileinfo info{};
        // The checksum is needed before any data is written, because minizip puts part of it into
        // the header of an encrypted entry.
        const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(content.data()), uInt(content.size()));
        // The negative window size asks for raw deflate without a zlib header, the form a ZIP
        // entry holds. A null password leaves the entry unencrypted.
        zipOpenNewFileInZip3(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 0, -MAX_WBITS,
                             DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, password, crc);
        zipWriteInFileInZip(zip, content.data(), unsigned(content.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the central directory at the end of the archive, so the file must not be read
    // back earlier.
    zipClose(zip, nullptr);
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const std::string Main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Used in two roles: as the start of each relationship's Type, and as the namespace bound to the
// prefix r in workbook.xml.
const std::string Rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string PackageRel = "http://schemas.openxmlformats.org/package/2006/relationships";

// An .xlsx as Excel lays it out; sheets are the <sheet> elements in the workbook's order, each
// rIdN leading to sheetN.xml.
Parts Xlsx(const std::vector<std::string> &sheets, const std::string &sheetsInOrder = "",
           const std::string &sharedStrings = "")
{
    // These two parts always come first, so the first sheet is at index 2; the entityExpansion row
    // relies on that position.
    Parts parts = {
        {"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"_rels/.rels", "<Relationships xmlns=\"" + PackageRel + "\"><Relationship Id=\"rId1\" Type=\"" + Rel +
                            "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
    };
    std::string relationships = "<Relationships xmlns=\"" + PackageRel + "\">";
    // A caller's own list replaces the generated <sheet> elements, while the relationships still
    // follow the order of sheets. That lets a test reorder the sheets or name an rId that leads
    // nowhere.
    std::string order = sheetsInOrder;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        // The target is relative to the folder of workbook.xml, so worksheets/sheet1.xml means the
        // part xl/worksheets/sheet1.xml.
        relationships += "<Relationship Id=\"rId" + n + "\" Type=\"" + Rel + "/worksheet\" Target=\"worksheets/sheet" +
                         n + ".xml\"/>";
        if (sheetsInOrder.empty())
            order += "<sheet name=\"S" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        parts.push_back({"xl/worksheets/sheet" + n + ".xml",
                         "<worksheet xmlns=\"" + Main + "\"><sheetData>" + sheets[i] + "</sheetData></worksheet>"});
    }
    // Without shared strings neither the part nor its relationship is written, so a cell of type
    // "s" then points at a table that does not exist. The leading slash of the target counts from
    // the package root, unlike the sheets' relative targets.
    if (!sharedStrings.empty()) {
        relationships +=
            "<Relationship Id=\"rIdS\" Type=\"" + Rel + "/sharedStrings\" Target=\"/xl/sharedStrings.xml\"/>";
        parts.push_back({"xl/sharedStrings.xml", "<sst xmlns=\"" + Main + "\">" + sharedStrings + "</sst>"});
    }
    parts.push_back({"xl/_rels/workbook.xml.rels", relationships + "</Relationships>"});
    parts.push_back({"xl/workbook.xml", "<workbook xmlns=\"" + Main + "\" xmlns:r=\"" + Rel + "\"><sheets>" + order +
                                            "</sheets></workbook>"});
    return parts;
}

// An .ods whose first table holds the rows.
Parts Ods(const std::string &tables, const std::string &manifestExtra = "")
{
    // The office namespace is bound to the prefix o, so the reader must go by the namespace and
    // not by the customary prefix. manifestExtra lands inside the entry for content.xml, where an
    // encryption-data element marks that part as encrypted.
    return {
        {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
        {"META-INF/manifest.xml",
         "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
         "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\">" +
             manifestExtra + "</manifest:file-entry></manifest:manifest>"},
        {"content.xml", "<o:document-content xmlns:o=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><o:body><o:spreadsheet>" +
                            tables + "</o:spreadsheet></o:body></o:document-content>"},
    };
}

std::string Table(const std::string &rows) { return "<table:table table:name=\"T\">" + rows + "</table:table>"; }

std::string Row(const std::string &cells) { return "<table:table-row>" + cells + "</table:table-row>"; }

// The displayed paragraph deliberately differs from the value: a reader that took the text would
// return "shown" instead of the number.
std::string Number(const std::string &value)
{
    return "<table:table-cell o:value-type=\"float\" o:value=\"" + value +
           "\"><text:p>shown</text:p></table:table-cell>";
}

// Takes ready paragraph markup, not plain text, so a caller can pass several paragraphs or nested
// elements.
std::string Text(const std::string &paragraphs)
{
    return "<table:table-cell o:value-type=\"string\">" + paragraphs + "</table:table-cell>";
}

} // namespace

class TestWorkbook : public QObject {
    Q_OBJECT

private slots:
    void readsCells_data();
    void readsCells();
    void savedWorkbookReadsBack_data();
    void savedWorkbookReadsBack();
    void savedPackageIsWhatTheStandardsAsk();
    void refusesHostileWorkbook_data();
    void refusesHostileWorkbook();
};

void TestWorkbook::readsCells_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("form");
    // The enums travel through the data table as int, which needs no metatype registration.
    const int xlsx = int(TableForm::Xlsx), ods = int(TableForm::Ods);
    const auto x = [](const std::vector<std::string> &sheets, const std::string &order = "",
                      const std::string &strings = "") { return Zip(Xlsx(sheets, order, strings)); };
    // Numbers come out in their shortest exact form: 1E+2 becomes 100 and 0.1 stays 0.1, while
    // 2.0000000000000004, the next double above 2, must keep all 17 digits.
    QTest::newRow("xlsxNumbers") << x({"<row r=\"1\"><c r=\"A1\"><v>42</v></c><c r=\"B1\"><v>-3</v></c>"
                                       "<c r=\"C1\"><v>1.5</v></c><c r=\"D1\"><v>2.0000000000000004</v></c>"
                                       "<c r=\"E1\"><v>1E+2</v></c><c r=\"F1\"><v>0.1</v></c></row>"})
                                 << "42|-3|1.5|2.0000000000000004|100|0.1" << xlsx;
    // Integers as the program writes them pass as they are; any other digits are read as a number.
    QTest::newRow("xlsxIntegerDigits") << x({"<row><c><v>0</v></c><c><v>-0</v></c><c><v>007</v></c><c><v>-012</v></c>"
                                             "<c><v>-</v></c><c><v>123456789012345</v></c>"
                                             "<c><v>1234567890123456</v></c><c><v>12345678901234567890</v></c></row>"})
                                       << "0|0|7|-12|-|123456789012345|1234567890123456|12345678901234567168" << xlsx;
    // The block starts at A1 wherever the first value is. For a lone 7 in C2 that gives an empty
    // first row of three cells, then two empty cells and the 7.
    QTest::newRow("xlsxFromA1WithGaps") << x({"<row r=\"2\"><c r=\"C2\"><v>7</v></c></row>"}) << "||/||7" << xlsx;
    // The cells name entries 1, 0 and 2 of the table. Entry 1 joins its two runs into one text and
    // leaves out the phonetic rPh, entry 0 stays the text 007, and entry 2 is empty.
    QTest::newRow("xlsxSharedRichPhonetic")
        << x({"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\" t=\"s\"><v>0</v></c>"
              "<c r=\"C1\" t=\"s\"><v>2</v></c></row>"},
             "",
             "<si><t>007</t></si><si><r><t>Жи</t></r><r><t xml:space=\"preserve\"> ши</t></r><rPh><t>X</t></rPh></si>"
             "<si><t/></si>")
        << "Жи ши|007|" << xlsx;
    // Cells without a reference follow one another. A formula cell gives its stored result and not
    // the formula, and booleans become TRUE and FALSE.
    QTest::newRow("xlsxInlineFormulaBoolean")
        << x({"<row><c t=\"inlineStr\"><is><t>a&lt;b</t></is></c><c><f>1+1</f><v>2</v></c>"
              "<c t=\"str\"><f>A1</f><v>a&lt;b</v></c><c t=\"b\"><v>1</v></c><c t=\"b\"><v>0</v></c>"
              "<c t=\"inlineStr\"><is><r><t>漢</t></r><rPh><t>かん</t></rPh></is></c></row>"})
        << "a<b|2|a<b|TRUE|FALSE|漢" << xlsx;
    // Z1 and A40 carry only a style. Were they counted, the block would grow to 26 columns and 40
    // rows instead of one cell.
    QTest::newRow("xlsxStyledEmptyCellsHoldNoValue")
        << x({"<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"Z1\" s=\"3\"/></row><row r=\"40\"><c r=\"A40\" s=\"1\"/></row>"})
        << "1" << xlsx;
    // The list puts rId2 first, so the value comes from sheet2.xml although sheet1.xml has the
    // lower number.
    QTest::newRow("xlsxFirstInWorkbookOrder")
        << x({"<row><c><v>1</v></c></row>", "<row><c><v>2</v></c></row>"},
             "<sheet name=\"Zweite\" sheetId=\"2\" r:id=\"rId2\"/><sheet name=\"Erste\" sheetId=\"1\" r:id=\"rId1\"/>")
        << "2" << xlsx;
    // The boolean's shown text is a localised word; the result TRUE comes from its value
    // attribute.
    QTest::newRow("odsValuesNotShownTexts")
        << Zip(Ods(
               Table(Row(Number("3") + Number("-0.25") + Text("<text:p>007</text:p>") +
                         "<table:table-cell o:value-type=\"boolean\" o:boolean-value=\"true\"><text:p>ИСТИНА</text:p>"
                         "</table:table-cell>"))))
        << "3|-0.25|007|TRUE" << ods;
    // Repeats are expanded only as far as a value reaches: the first row counts twice, giving ||5
    // twice, while the 16380 empty cells after the 5 and the 1048574 empty rows below add nothing.
    QTest::newRow("odsRepeatedCellsAndRows")
        << Zip(Ods(Table("<table:table-row table:number-rows-repeated=\"2\"><table:table-cell "
                         "table:number-columns-repeated=\"2\"/>" +
                         Number("5") + "<table:table-cell table:number-columns-repeated=\"16380\"/></table:table-row>" +
                         "<table:table-row table:number-rows-repeated=\"1048574\"><table:table-cell "
                         "table:number-columns-repeated=\"16384\"/></table:table-row>")))
        << "||5/||5" << ods;
    // The element text:s with a count of 2 gives two spaces, text:tab a tab, and a new paragraph a
    // line break. The note is a paragraph too, but inside an annotation, so it must not join the
    // cell's text.
    QTest::newRow("odsParagraphsSpacesTabs")
        << Zip(Ods(
               Table(Row(Text("<text:p>a<text:s text:c=\"2\"/>b<text:tab/>c</text:p><text:p><text:span>d</text:span>"
                              "<office:annotation xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\">"
                              "<text:p>note</text:p></office:annotation></text:p>")))))
        << "a  b\tc\nd" << ods;
    QTest::newRow("odsFirstTableOnly") << Zip(Ods(Table(Row(Number("1"))) + Table(Row(Number("2") + Number("3")))))
                                       << "1" << ods;
    // A part is found by its whole name however long, and of two entries of one name the first is read.
    const auto renamedSheet = [](const std::string &name, bool twice) {
        Parts parts = Xlsx({"<row><c><v>1</v></c></row>"});
        // The part and the relationship target that leads to it have to change together, or the
        // sheet could not be found.
        for (auto &[partName, content] : parts) {
            if (partName == "xl/worksheets/sheet1.xml")
                partName = "xl/" + name;
            else if (const std::size_t at = content.find("worksheets/sheet1.xml"); at != std::string::npos)
                content.replace(at, std::string("worksheets/sheet1.xml").size(), name);
        }
        // The second entry holds 2 and the first 1, so the result tells which of them was read.
        if (twice)
            parts.push_back({"xl/" + name, "<worksheet xmlns=\"" + Main +
                                               "\"><sheetData><row><c><v>2</v></c></row>"
                                               "</sheetData></worksheet>"});
        return Zip(parts);
    };
    // The name has 607 characters with its folder, more than a small fixed buffer would hold.
    QTest::newRow("xlsxLongPartName") << renamedSheet(std::string(600, 's') + ".xml", false) << "1" << xlsx;
    QTest::newRow("xlsxPartNamedTwice") << renamedSheet("sheet.xml", true) << "1" << xlsx;
    // ReadTableText gets bytes and no file name, so the form has to be recognised from the
    // content: here a semicolon CSV, through the same call.
    QTest::newRow("csvNamedAnything") << QByteArray("1;2\n") << "1|2" << int(TableForm::SemicolonCsv);
}

void TestWorkbook::readsCells()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, cells);
    QFETCH(int, form);
    const TableTextReading reading = ReadTableText(View(bytes));
    QCOMPARE(int(reading.refusal), int(Refusal::None));
    QCOMPARE(Spec(reading.block), cells);
    // The form is optional, so it is checked before it is dereferenced.
    QVERIFY(reading.form);
    QCOMPARE(int(*reading.form), form);
}

void TestWorkbook::savedWorkbookReadsBack_data()
{
    QTest::addColumn<QString>("cells");
    QTest::newRow("integers") << "1|-2|3/40|0|-50";
    // One empty cell must come back as a block of one cell, not as the NoCell refusal that a sheet
    // without values gets.
    QTest::newRow("oneEmptyCell") << "";
    // The last cell is empty, and the reader ignores cells that hold only a style, so the saved
    // file must record the empty texts in a way that still counts towards the 2 x 3 size.
    QTest::newRow("emptyLastCellKeepsSize") << "1||/||";
    QTest::newRow("emptyFirstRow") << "|/1|2";
    // Nine times "r|" and a last "r" make ten cells, and the row is then repeated ten times; ten
    // columns is the widest that fits, as an eleventh is refused.
    QString tenByTen = QString("r|").repeated(9) + "r";
    QTest::newRow("tenByTen") << (tenByTen + '/').repeated(9) + tenByTen;
    // These must return character for character. Saved as numbers, 007 would come back as 7 and +7
    // would lose its sign; 2147483648 is one above the largest signed 32-bit integer.
    QTest::newRow("textsThatLookLikeNumbers") << "007|+7|-0|1.5|1e3|2147483648| 5";
    // Markup characters need escaping. An XML parser turns a raw CR LF into a single LF, so the
    // carriage return survives only as a character reference.
    QTest::newRow("markupAndLines") << "<a & \"b\">|x\ny|a\r\nb|\tt\t";
    // Leading, double and trailing spaces are what ODF collapses in plain paragraph text, so they
    // need their own markup there.
    QTest::newRow("spaces") << "  two  |a  b| ";
    // The second cell is one character outside the Basic Multilingual Plane: four bytes in UTF-8
    // and a surrogate pair in QString.
    QTest::newRow("cyrillicAndBeyond") << QString::fromUtf8("Привет|\xF0\x9F\x98\x80");
}

void TestWorkbook::savedWorkbookReadsBack()
{
    QFETCH(QString, cells);
    const Block block = Parse(cells);
    for (const auto &[form, bytes] :
         {std::pair(TableForm::Xlsx, XlsxBytes(block)), std::pair(TableForm::Ods, OdsBytes(block))}) {
        const TableTextReading reading = ReadTableText(bytes);
        QCOMPARE(int(reading.refusal), int(Refusal::None));
        QCOMPARE(Spec(reading.block), cells);
        // A missing form is replaced by CommaCsv, which neither case expects, so the comparison
        // fails instead of reading an empty optional.
        QCOMPARE(int(reading.form.value_or(TableForm::CommaCsv)), int(form));
    }
}

void TestWorkbook::savedPackageIsWhatTheStandardsAsk()
{
    const Block block = Parse("1|x");
    // ODF: "mimetype" first, stored, with no extra field, so that its name and type sit at fixed
    // offsets a file manager can read.
    const std::string ods = OdsBytes(block);
    // The offsets are those of a ZIP local file header: signature at 0, compression method at 8,
    // name length at 26, extra length at 28 and the name at 30.
    QCOMPARE(QByteArray::fromStdString(ods.substr(0, 4)), QByteArray("PK\x03\x04"));
    QCOMPARE(int(std::uint8_t(ods[8])), 0);                                              // stored
    // The explicit length of 4 keeps the zero bytes, at which the literal would otherwise end.
    // Both lengths are little-endian 16-bit numbers.
    QCOMPARE(QByteArray::fromStdString(ods.substr(26, 4)), QByteArray("\x08\0\0\0", 4)); // name 8, no extra
    // The name takes 8 bytes and the media type 46, so the type starts at offset 38 with nothing
    // in between.
    QCOMPARE(QByteArray::fromStdString(ods.substr(30, 8 + 46)),
             QByteArray("mimetypeapplication/vnd.oasis.opendocument.spreadsheet"));
    // ECMA-376: the content types, the package's relationships, the workbook and its sheet.
    const QByteArray xlsx = QByteArray::fromStdString(XlsxBytes(block));
    // ZIP headers keep entry names uncompressed, so a search of the raw bytes finds them.
    for (const char *part : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                             "xl/worksheets/sheet1.xml"})
        QVERIFY2(xlsx.contains(part), part);
    // Entries stamped with the current time could differ between two calls.
    QCOMPARE(XlsxBytes(block), XlsxBytes(block)); // the same matrix, the same bytes
}

void TestWorkbook::refusesHostileWorkbook_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("refusal");
    const QByteArray good = QByteArray::fromStdString(XlsxBytes(Parse("1|2/3|4")));
    // Spaces inflate a thousandfold: 8 MiB of them fit in a few kilobytes.
    const std::string bomb = "<row><c><v>1</v></c></row>" + std::string(MaxWorkbookPartBytes + 1, ' ');
    // The package itself is small; the limit concerns the inflated part, which the padding alone
    // exceeds by one byte.
    QTest::newRow("zipBomb") << Zip(Xlsx({bomb})) << int(Refusal::WorkbookPartTooLarge);
    // Each entity repeats the one before it, so a short reference grows at every level. The
    // expected refusal is for the DOCTYPE itself, whatever size the text would reach.
    const std::string laughs = "<!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
                               "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]>";
    Parts entities = Xlsx({"<row><c t=\"inlineStr\"><is><t>&d;</t></is></c></row>"});
    // Index 2 is the first sheet's part. It has no XML declaration, so the DOCTYPE can simply be
    // put before its root element.
    entities[2].second = laughs + entities[2].second;
    QTest::newRow("entityExpansion") << Zip(entities) << int(Refusal::WorkbookDoctype);
    // Half the file lacks the central directory at the end, but it still begins as a ZIP, so it is
    // reported as broken and not as some other kind of file.
    QTest::newRow("truncated") << good.left(good.size() / 2) << int(Refusal::BrokenWorkbook);
    QByteArray corrupt = good;
    // The name is 24 characters long, so the changed bytes start 6 bytes past its end.
    const int sheetData = int(corrupt.indexOf("xl/worksheets/sheet1.xml")) + 30;
    // XOR with a non-zero value changes each of the 20 bytes, whatever they held.
    for (int i = sheetData; i < sheetData + 20; ++i)
        corrupt[i] = char(corrupt.at(i) ^ 0x5A);
    QTest::newRow("corruptEntry") << corrupt << int(Refusal::BrokenWorkbook);
    QTest::newRow("encryptedEntries") << Zip(Xlsx({"<row><c><v>1</v></c></row>"}), "secret")
                                      << int(Refusal::PasswordWorkbook);
    // The signature and 504 zero bytes make up a 512-byte header of an OLE2 compound file. What
    // follows it decides between the next two rows.
    QByteArray ole2("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    ole2.append(QByteArray(504, '\0'));
    // The stream name stands in UTF-16LE, so each letter is followed by a zero byte and the length
    // must be given: 8 letters, 16 bytes.
    QTest::newRow("oldXls") << ole2 + QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16) << int(Refusal::BinaryWorkbook);
    // The same container with another stream name: Excel wraps a password-protected .xlsx in an
    // OLE2 file, so this is a password refusal and not an old binary workbook.
    QTest::newRow("excelWithPassword") << ole2 + QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32)
                                       << int(Refusal::PasswordWorkbook);
    // The ZIP entries are not encrypted here; only the manifest tells of the password.
    QTest::newRow("odsWithPassword") << Zip(Ods(Table(Row(Number("1"))), "<manifest:encryption-data/>"))
                                     << int(Refusal::PasswordWorkbook);
    QTest::newRow("zipOfSomethingElse") << Zip({{"readme.txt", "1,2"}}) << int(Refusal::NotWorkbook);
    // An end-of-central-directory record alone, 22 bytes with every count at zero: a valid archive
    // with no entries.
    QTest::newRow("emptyZip") << QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0') << int(Refusal::BrokenWorkbook);
    QTest::newRow("odsOfNoSpreadsheet") << Zip({{"content.xml", "<x/>"}}) << int(Refusal::NotWorkbook);
    QTest::newRow("notWellFormed") << Zip(Xlsx({"<row><c><v>1</c></row>"})) << int(Refusal::BrokenWorkbook);
    // No sheet part is written and rId7 has no relationship, so the workbook names a sheet that
    // cannot be reached.
    QTest::newRow("sheetMissing") << Zip(Xlsx({}, "<sheet name=\"A\" sheetId=\"1\" r:id=\"rId7\"/>"))
                                  << int(Refusal::BrokenWorkbook);
    // No shared strings are passed, so Xlsx leaves the table out and index 0 has nothing to name.
    QTest::newRow("sharedStringsMissing")
        << Zip(Xlsx({"<row><c t=\"s\"><v>0</v></c></row>"})) << int(Refusal::BrokenWorkbook);
    // K is the eleventh column; one value there would make the block wider than allowed.
    QTest::newRow("tooManyColumns") << Zip(Xlsx({"<row><c r=\"K1\"><v>1</v></c></row>"})) << int(Refusal::TooManyCells);
    // Unlike empty repeated rows, these hold a value and cannot be dropped, so the repeat count
    // has to be refused.
    QTest::newRow("repeatedValueTooFar") << Zip(Ods(Table("<table:table-row table:number-rows-repeated=\"1048576\">" +
                                                          Number("1") + "</table:table-row>")))
                                         << int(Refusal::TooManyCells);
    // One copy of the text is as long as the limit; the second cell naming it doubles the total,
    // while the package stores the text once.
    const std::string longText = "<si><t>" + std::string(MaxTableTextBytes, 'x') + "</t></si>";
    QTest::newRow("longTextNamedByManyCells")
        << Zip(Xlsx({"<row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>0</v></c></row>"}, "", longText))
        << int(Refusal::WorkbookTextTooLarge);
    // Ten copies of a quarter of the limit make two and a half times the limit, from a single cell
    // element.
    QTest::newRow("longTextRepeated")
        << Zip(Ods(Table(Row("<table:table-cell table:number-columns-repeated=\"10\" o:value-type=\"string\"><text:p>" +
                             std::string(MaxTableTextBytes / 4, 'x') + "</text:p></table:table-cell>"))))
        << int(Refusal::WorkbookTextTooLarge);
    // A style is not a value, so the sheet counts as having no cell at all.
    QTest::newRow("noValue") << Zip(Xlsx({"<row><c r=\"A1\" s=\"1\"/></row>"})) << int(Refusal::NoCell);
    QTest::newRow("emptyFile") << QByteArray() << int(Refusal::NoCell);
}

void TestWorkbook::refusesHostileWorkbook()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, refusal);
    // The compressed file must itself be within the limit, so that the refusal under test comes
    // from its content.
    QVERIFY(std::size_t(bytes.size()) <= MaxTableTextBytes); // what a file may bring
    QElapsedTimer clock;
    clock.start();
    const TableTextReading reading = ReadTableText(View(bytes));
    // A second is ample for an early refusal, while expanding the repeats or entities first would
    // risk exceeding it.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(int(reading.refusal), refusal);
    // A refusal must leave no partly read cells behind.
    QVERIFY(reading.block.empty());
}

// Reading and writing work on bytes in memory, so the tests run without an application object.
QTEST_APPLESS_MAIN(TestWorkbook)
#include "tst_workbook.moc"

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// A matrix in a file: what spreadsheets and editors write opens as cells or is refused with the
// reason, a saved matrix opens back cell for cell, a failed save keeps the old file, and the real
// window opens and saves through its keys, menu, dialogs, a dropped file and its command line.

#include "blockspec.h"
#include "desktopentry.h"
#include "fileaccess.h"
#include "formdriver.h"
#include "tabletext.h"
#include "testfiles.h"
#include "testsheets.h"
#include "workbook.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>

#if defined(Q_OS_LINUX)
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using Refusal = TableTextReading::Refusal;

// These names have to match the dialog's own list character for character: DialogAnswer picks a
// filter by its name, and the tests compare the name the dialog reports as selected with them.
const QString CommaFilter = QStringLiteral("CSV, через запятую (*.csv)");
const QString SemicolonFilter = QStringLiteral("CSV, через точку с запятой (*.csv)");
const QString TabFilter = QStringLiteral("Текст, через табуляцию (*.tsv *.txt)");

// Encodes the text as UTF-16 with its byte-order mark in front. It goes through the QString's code
// units one by one, so an unpaired surrogate comes out as it is, which the refusal rows need. For
// example "я" (U+044F) becomes 4F 04 in little-endian order and 04 4F in big-endian order.
QByteArray Utf16(const QString &text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar ch : text) {
        const char high = char(ch.unicode() >> 8), low = char(ch.unicode() & 0xFF);
        // The length of 1 is given because the high byte of an ASCII character is zero, and a zero
        // taken as the end of a C string would be lost.
        bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1} : QByteArray{&low, 1} + QByteArray{&high, 1};
    }
    return bytes;
}

// A rows x cols block whose cells name their place: "r1c1|r1c2/...".
QString PlacesSpec(int rows, int cols)
{
    QStringList lines;
    for (int r = 1; r <= rows; ++r) {
        QStringList cells;
        for (int c = 1; c <= cols; ++c)
            cells << QStringLiteral("r%1c%2").arg(r).arg(c);
        lines << cells.join('|');
    }
    return lines.join('/');
}

// Turns a spec into the bytes of a file: "1|2/3" with ';' gives "1;2\n3\n". Nothing is quoted, so
// the cells must not hold the separator, quotes or line breaks. The last row gets its line end
// too.
QByteArray Delimited(const QString &spec, char separator, const char *lineEnd = "\n")
{
    QByteArray text;
    for (const QString &row : spec.split('/'))
        text += row.toUtf8().replace('|', separator) + lineEnd;
    return text;
}

// What a file dialog offered, taken before the answer changes anything in it. When no dialog came
// up, shown stays false and the other members stay empty.
struct DialogSeen {
    bool shown = false;
    bool saving = false;
    QString title;
    QStringList filters;
    QString folder;
    QString selectedFilter; // when it showed
};

// While it lives, answers the next file dialog: records what it offered, then chooses the path
// (relative to the dialog's folder), or cancels when the path is empty. A safety timer closes any
// modal window left open, so that a failing test cannot hang.
class DialogAnswer {
public:
    explicit DialogAnswer(QString chosen, QString chosenFilter = {})
        : path(std::move(chosen)), filter(std::move(chosenFilter))
    {
        // With an interval of zero the timer fires whenever the event loop is idle. That includes
        // the loop the modal dialog runs for itself, so the answer gets in while the call that
        // opened the dialog is still waiting.
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, &poll, [this] {
            // The cast gives null both when nothing modal is open and when the modal window is of
            // another kind, such as a message box. Polling then goes on and that window is left
            // alone.
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped before the dialog is touched, so that one object answers one dialog. A
            // second one would stay open until the safety timer closes it.
            poll.stop();
            // The fields follow the order of DialogSeen. They are read before the filter and the
            // file are chosen, because those calls would change the folder and the selected
            // filter.
            seen = {true,
                    dialog->acceptMode() == QFileDialog::AcceptSave,
                    dialog->windowTitle(),
                    dialog->nameFilters(),
                    dialog->directory().absolutePath(),
                    dialog->selectedNameFilter()};
            if (this->path.isEmpty()) {
                dialog->reject();
                return;
            }
            if (!this->filter.isEmpty()) { // as the user picks it in the dialog's list
                // Selecting a filter from code does not send the signal that a user's choice in
                // the list sends, so the signal is emitted by hand for whoever listens to it.
                dialog->selectNameFilter(this->filter);
                emit dialog->filterSelected(this->filter);
            }
            dialog->selectFile(this->path);
            // QFileDialog makes accept() protected while QDialog has it public, hence the cast.
            // The call is virtual, so QFileDialog's own handling of the chosen name still runs.
            static_cast<QDialog *>(dialog)->accept(); // as the dialog's button does
        });
        poll.start();
        // The five seconds count from the construction of this object, not from the moment a
        // dialog opens. Both timers end with the object, so it must live as long as the call that
        // opens the dialog.
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, &safety, [] {
            if (QWidget *open = QApplication::activeModalWidget()) {
                qWarning("closing a modal %s left open", open->metaObject()->className());
                open->close();
            }
        });
        safety.start(5000);
    }
    // Lets a test write answer->title. The record is filled in by the timer, so it is read after
    // the call that opened the dialog has returned.
    const DialogSeen *operator->() const { return &seen; }

private:
    // The timers are declared last and so are destroyed first: their handlers cannot run once the
    // record and the strings they use are gone.
    DialogSeen seen;
    QString path;
    QString filter;
    QTimer poll;
    QTimer safety;
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a "_data" partner
// once for each row of it. Tests of the bytes alone need no window; those of the real window open
// it with OpenForm() and drive it by keys, so shortcuts, focus and dialogs take part in what is
// checked.
class TestMatrixFile : public QObject, private FormDriver {
    Q_OBJECT

public:
    // Qt Test calls this before it creates the application object, which is the place for settings
    // that have to be made that early.
    static void initMain() { PrepareApplicationStart(); } // as the program starts

private slots:
    void initTestCase();
    void cleanup();

    // The core: bytes to cells or a refusal, cells to bytes.
    void readsFile_data();
    void readsFile();
    void separatorFollowsName_data();
    void separatorFollowsName();
    void readingTellsForm_data();
    void readingTellsForm();
    void desktopEntryDeclaresEveryForm();
    void savedBytesReadBack_data();
    void savedBytesReadBack();
    void savesPlainUtf8WithLineFeeds();
    void openReplacesMatrixAsPasteDoes();

    // The window's file unit.
    void refusalSaysWhich_data();
    void refusalSaysWhich();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void dialogsOfferTablesInLastFolder();

    // The real window.
    void keysOpenAndSave();
    void saveAsOffersBothCsvForms_data();
    void saveAsOffersBothCsvForms();
    void saveAsWorkbookKeepsItsForm_data();
    void saveAsWorkbookKeepsItsForm();
    void fileKeepsTheFormItsBytesShow_data();
    void fileKeepsTheFormItsBytesShow();
    void openEditorIsCommittedFirst_data();
    void openEditorIsCommittedFirst();
    void undoTakesOpenBack();
    void refusedFileChangesNothing();
    void failedSaveChangesNothing();
    void savedMatrixOpensInNewWindow();
    void fileNamedAtStartOpens();
    void droppedFileOpens();

private:
    QStringList Look() const;
    // Presses the key on the target and answers the file dialog it opens with the path (empty:
    // cancel); what the dialog offered, or nothing when none opened.
    std::optional<DialogSeen> Choose(QWidget *target, int key, Qt::KeyboardModifiers modifiers, const QString &path,
                                     const QString &filter = {});
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(Matrix(), Qt::Key(key), modifiers); }
    // Shared by the tests and kept until the test object goes, so files of earlier tests are still
    // there. Tests and rows that save through a dialog use names of their own, since a save dialog
    // may ask before it replaces an existing file.
    QTemporaryDir folder;
};

void TestMatrixFile::initTestCase()
{
    // Qt's own dialogs everywhere, which a test can answer; a Windows build would show the
    // platform's.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

// Qt Test calls this after each test function and each data row, also after a failed one. The next
// test therefore starts without a window, and nothing typed, undone or remembered about a file
// carries over.
void TestMatrixFile::cleanup() { form.reset(); }

// Cells are written as a spec: '|' parts the cells of a row and '/' parts rows, so "1|2/3|4" is a
// 2 x 2 block. The two lambdas fill the columns that do not apply with neutral values, which
// readsFile() then leaves unchecked.
void TestMatrixFile::readsFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("cells"); // when read
    QTest::addColumn<int>("refusal");
    QTest::addColumn<int>("rows"); // when refused for its size
    QTest::addColumn<int>("cols");
    const auto read = [](const char *name, const QByteArray &bytes, const QString &cells) {
        QTest::newRow(name) << bytes << cells << int(Refusal::None) << 0 << 0;
    };
    const auto refused = [](const char *name, const QByteArray &bytes, Refusal refusal, int rows = 0, int cols = 0) {
        QTest::newRow(name) << bytes << QString() << int(refusal) << rows << cols;
    };

    read("commasLineFeeds", "1,2,3\n4,5,6\n", "1|2|3/4|5|6");
    read("semicolonsCrLf", "1;2\r\n3;4\r\n", "1|2/3|4");
    read("tabsLoneCr", "1\t2\r3\t4\r", "1|2/3|4");
    read("noFinalLineEnd", "1,2\n3,4", "1|2/3|4");
    // A single tab outside quotes wins over the semicolon, which then is plain text: the first
    // cell is "1;2".
    read("tabOutsideQuotesChoosesTabs", "1;2\t3\n", "1;2|3");
    // A semicolon wins over commas, so a number with a decimal comma stays in one piece: two
    // cells, "1,5" and "2", rather than three.
    read("semicolonBeatsComma", "1,5;2\n", "1,5|2");
    // The semicolon stands inside quotes and does not vote, which leaves the comma as the
    // separator.
    read("separatorInsideQuotesDoesNotCount", "\"a;b\",c\n", "a;b|c");
    // Within quotes a tab and a line feed belong to the cell, and a doubled quote stands for one:
    // "e""f" reads as e"f.
    read("quotedTabLineFeedAndQuote", "\"a\tb\",\"c\nd\",\"e\"\"f\"\n", "a\tb|c\nd|e\"f");
    read("quotedCrLfInsideCell", "\"x\r\ny\",2\r\n", "x\r\ny|2");
    // The widest row sets the width, here 3, and shorter rows get empty cells at their end: "4"
    // becomes "4||" and "5,6" becomes "5|6|".
    read("raggedRowsPadded", "1,2,3\n4\n5,6\n", "1|2|3/4||/5|6|");
    read("emptyFieldsAreEmptyCells", ",5,\n", "|5|");
    read("trailingBlankLinesIgnored", "1,2\n\n\r\n\n", "1|2");
    read("oneByOne", "7", "7");
    read("tenByTen", Delimited(PlacesSpec(10, 10), ','), PlacesSpec(10, 10));
    read("tenByTenTabsCrLf", Delimited(PlacesSpec(10, 10), '\t', "\r\n"), PlacesSpec(10, 10));
    read("textsKeptAsTyped", "abc,1.5,$FF,-0\n", "abc|1.5|$FF|-0");
    read("cyrillic", "Привет,мир\n", "Привет|мир");
    // The literal is split after the mark because a hexadecimal escape takes as many hex digits as
    // follow: "\xBF1" would be one escape, not the byte BF and the digit 1.
    read("utf8WithMark",
         "\xEF\xBB\xBF"
         "1,2\n",
         "1|2");
    read("utf16LittleEndianExcelUnicodeText", Utf16("1\t-2\r\nя\t3\r\n", false), "1|-2/я|3");
    read("utf16BigEndian", Utf16("1;2\n3;4\n", true), "1|2/3|4");
    // The character lies beyond U+FFFF, so UTF-16 holds it as two code units. They have to be
    // joined into one four-byte UTF-8 sequence, not converted one at a time.
    read("utf16SurrogatePair", Utf16(QString::fromUtf8("\xF0\x9F\x98\x80,1"), false), "\xF0\x9F\x98\x80|1");
    // The line feed is the last byte that fits, so the file is exactly MaxTableTextBytes long. The
    // limit itself is still accepted; oneByteOverSizeLimit below is the first size that is not.
    read("exactlyAtSizeLimit", QByteArray(int(MaxTableTextBytes) - 1, 'x') + '\n',
         QString(int(MaxTableTextBytes) - 1, 'x'));

    refused("elevenRows", Delimited(PlacesSpec(11, 1), ','), Refusal::TooManyCells, 11, 1);
    refused("elevenColumns", Delimited(PlacesSpec(1, 11), ';'), Refusal::TooManyCells, 1, 11);
    // The size reported is that of the padded block: two rows, and the 11 columns of the second
    // one, though the first row has a single cell.
    refused("raggedRowTooWide", "1\n1,2,3,4,5,6,7,8,9,10,11\n", Refusal::TooManyCells, 2, 11);
    refused("empty", "", Refusal::NoCell);
    refused("onlyLineEnds", "\r\n\n\r", Refusal::NoCell);
    // Separators alone do not make a table. An empty cell written as "" does count, which is how a
    // saved matrix of empty cells still reads back in savedBytesReadBack().
    refused("onlyEmptyFields", ",,\n,\n", Refusal::NoCell);
    refused("oneTab", "\t", Refusal::NoCell);
    refused("onlyByteOrderMark", "\xEF\xBB\xBF", Refusal::NoCell);
    refused("onlyUtf16Mark", "\xFF\xFE", Refusal::NoCell);
    // The length is passed because the literal has a zero byte inside: without it the array would
    // end after "1,2" and the row would test a valid file.
    refused("nulByte", QByteArray("1,2\0\n", 5), Refusal::NulByte);
    refused("binaryProgram",
            QByteArray("\x7F"
                       "ELF\x02\x01\x01\0\0\0",
                       10),
            Refusal::NulByte);
    // UTF-16 is recognised by its mark. Without one the text is taken as bytes, and the zero high
    // bytes of "1,2" get it refused.
    refused("utf16WithoutMark",
            QByteArray("1\0,\0"
                       "2\0",
                       6),
            Refusal::NulByte);
    // Here the mark is present, so zero high bytes are normal; what is refused is the character
    // U+0000 between the two digits.
    refused("utf16Nul", Utf16(QString("1") + QChar(0) + "2", false), Refusal::NulByte);
    // CF opens a two-byte sequence, but the F0 after it is no continuation byte, as those lie
    // between 80 and BF.
    refused("windows1251", "\xCF\xF0\xE8\xE2\xE5\xF2,1\n", Refusal::NotUtf8);
    refused("pictureHeader", "\x89PNG\r\n\x1A\n", Refusal::NotUtf8);
    // Decoded without a check these two bytes would give "/" (2F), which has to be written as one
    // byte. The three bytes of the next row are a longer spelling of the same character.
    refused("overlongUtf8", "\xC0\xAF", Refusal::NotUtf8);
    refused("overlongThreeBytes", "\xE0\x80\xAF", Refusal::NotUtf8);
    // The three bytes spell U+D800, half of a surrogate pair, which is no character of its own and
    // has no place in UTF-8.
    refused("surrogateInUtf8", "\xED\xA0\x80", Refusal::NotUtf8);
    refused("cutUtf8Sequence", "1,\xD0", Refusal::NotUtf8);
    // The bytes decode to 110000 hexadecimal, one past the last Unicode code point, 10FFFF.
    refused("beyondUnicode", "\xF4\x90\x80\x80", Refusal::NotUtf8);
    // After the mark come the two bytes of "1" and a single byte, so the last code unit is cut in
    // half.
    refused("utf16OddLength",
            QByteArray("\xFF\xFE"
                       "1\0"
                       "2",
                       5),
            Refusal::NotUtf8);
    refused("utf16LoneSurrogate", Utf16(QString(QChar(0xD800)) + "1", false), Refusal::NotUtf8);
    refused("utf16TrailingSurrogateFirst", Utf16(QString(QChar(0xDC00)), true), Refusal::NotUtf8);
    refused("oneByteOverSizeLimit", QByteArray(int(MaxTableTextBytes) + 1, '1'), Refusal::TooLarge);
    // The mark's three bytes and MaxTableTextBytes - 2 more make one byte over the limit, although
    // the text without the mark would fit.
    refused("byteOrderMarkCountsToSize", "\xEF\xBB\xBF" + QByteArray(int(MaxTableTextBytes) - 2, 'x'),
            Refusal::TooLarge);
    // 30 000 characters in 60 002 bytes become 90 000 bytes of UTF-8.
    refused("utf16GrowsOverSizeLimit", Utf16(QString(30000, QChar(0x4E00)), false), Refusal::TooLarge);
}

// A file that is read must give exactly the expected cells; a refused one must give its reason and
// no cells, so that a caller cannot take over half a table.
void TestMatrixFile::readsFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, cells);
    QFETCH(int, refusal);
    // The view gets its length from the array instead of looking for a terminating zero, so rows
    // with zero bytes reach the reader whole.
    const TableTextReading reading = ReadTableText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    QCOMPARE(int(reading.refusal), refusal);
    if (reading.refusal == Refusal::None) {
        QCOMPARE(Spec(reading.block), cells);
        return;
    }
    QVERIFY(reading.block.empty());
    // A size is promised for this refusal alone, as the message to the user names the rows and
    // columns. For the others the values are not checked.
    if (reading.refusal == Refusal::TooManyCells) {
        QTEST(reading.rows, "rows");
        QTEST(reading.cols, "cols");
    }
}

// The last argument of FormForFileName() is the CSV form of the locale. The test fixes it to the
// semicolon form, so a row that expects a semicolon shows when that argument decides.
void TestMatrixFile::separatorFollowsName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("preferred"); // the form the dialog's filter names
    QTest::addColumn<int>("readAs");
    const int comma = int(TableForm::CommaCsv), semicolon = int(TableForm::SemicolonCsv), tab = int(TableForm::TabText);
    QTest::newRow("csv") << "m.csv" << comma << comma;
    QTest::newRow("csvAnyCase") << "M.CsV" << comma << comma;
    // The name ".csv" fits both CSV forms, so the filter the user picked settles which of them it
    // is.
    QTest::newRow("csvKeepsSemicolonFilter") << "m.csv" << semicolon << semicolon;
    // The tab filter says nothing about which CSV form is meant, so the locale's form is taken.
    QTest::newRow("csvUnderTabFilterTakesLocale") << "m.csv" << tab << semicolon;
    QTest::newRow("tsv") << "m.tsv" << comma << tab;
    QTest::newRow("txt") << "m.txt" << semicolon << tab;
    // Without a dot there is no extension, even if the whole name is "csv"; such a name gets tabs.
    QTest::newRow("noExtension") << "csv" << comma << tab;
    // Only the last extension counts: ".bak" is not a known one, and the ".csv" before it has no
    // say.
    QTest::newRow("otherExtension") << "m.csv.bak" << comma << tab;
}

void TestMatrixFile::separatorFollowsName()
{
    QFETCH(QString, name);
    QFETCH(int, preferred);
    QFETCH(int, readAs);
    QCOMPARE(int(FormForFileName(name.toStdString(), TableForm(preferred), TableForm::SemicolonCsv)), readAs);
}

// The form is known only when a separator stood outside quotes. A single column looks the same in
// each text form, so the reader leaves the form open rather than pick one.
void TestMatrixFile::readingTellsForm_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("readAs"); // -1: the content does not tell, the name decides
    QTest::newRow("commas") << QByteArray("1,2\n") << int(TableForm::CommaCsv);
    QTest::newRow("semicolons") << QByteArray("1;2\n3,5;4\n") << int(TableForm::SemicolonCsv);
    QTest::newRow("tabs") << QByteArray("1\t2;3\n") << int(TableForm::TabText);
    QTest::newRow("oneColumn") << QByteArray("1\n2\n") << -1;
    QTest::newRow("quotedSeparatorOnly") << QByteArray("\"1,2\"\n") << -1;
}

void TestMatrixFile::readingTellsForm()
{
    // Ctrl+S writes the file in the form it was read in.
    QFETCH(QByteArray, bytes);
    QFETCH(int, readAs);
    const TableTextReading reading = ReadTableText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    QCOMPARE(int(reading.refusal), int(Refusal::None));
    // The form is optional; -1 stands for "not told", a value the data rows use for the same case.
    QCOMPARE(reading.form ? int(*reading.form) : -1, readAs);
}

// Compares the MIME types of the desktop entry with those in TableFormats(). The comparison is of
// lists, so the order counts as well as the content: a format added to the table needs its type in
// the entry at the same place.
void TestMatrixFile::desktopEntryDeclaresEveryForm()
{
    // A file manager offers the program for exactly the types it reads.
    const QString line = QStringLiteral(RECTARRAYS_DESKTOP_MIME_TYPES);
    QVERIFY2(line.startsWith("MimeType="), qPrintable(line));
    // The nine characters of "MimeType=" are cut off, and an empty part left by a separator at the
    // end of the line is dropped.
    const QStringList declared = line.mid(9).split(':', Qt::SkipEmptyParts); // ';' in the file
    QStringList read;
    for (const TableFormat &format : TableFormats()) {
        // The type is a view with a length, not a C string, so its size is passed along.
        const QString type = QString::fromUtf8(format.mimeType.data(), int(format.mimeType.size()));
        // A type used by more than one format is listed once, at the place where it first appears.
        if (!read.contains(type))
            read << type;
    }
    QCOMPARE(declared, read);
}

// Blocks whose text form could be misread: empty cells that look like blank lines, separators and
// line breaks inside cells, and quotes. Each must come back with the same size and the same texts.
void TestMatrixFile::savedBytesReadBack_data()
{
    QTest::addColumn<QString>("cells");
    QTest::newRow("integers") << "1|-2|3/40|0|-50";
    QTest::newRow("oneCell") << "7";
    QTest::newRow("oneEmptyCell") << "";
    // The last row is one empty cell. Written as a bare line end it would count as a trailing
    // blank line and the block would come back with two rows instead of three.
    QTest::newRow("emptyLastRowOfOneColumn") << "1/2/";
    QTest::newRow("emptyFirstRow") << "|/1|2";
    // Nine bars make a row of ten empty cells. Ten such rows are joined by '/', and the last '/'
    // is cut off because it would begin an eleventh row.
    QTest::newRow("allEmptyTenByTen") << (QString(9, '|') + '/').repeated(10).chopped(1);
    QTest::newRow("tenByTen") << PlacesSpec(10, 10);
    QTest::newRow("badEntriesAsTyped") << "1.5|abc/ 7 |$FF";
    QTest::newRow("separatorsInCells") << "a,b|c;d/e\tf|g";
    QTest::newRow("separatorsInOneColumn") << "a,b/c;d/1,5"; // no tab says the file has tabs
    QTest::newRow("lineBreaksInCells") << "a\nb|c\r\nd/e\rf|";
    QTest::newRow("quotes") << "\"|a\"b/\"\"|\"x";
    QTest::newRow("cyrillicAndBeyond") << QString::fromUtf8("Привет|\xF0\x9F\x98\x80");
    QTest::newRow("blanksAtEdges") << "  |\t/ x | ";
    // The first cell begins with the four bytes that open a zip archive, which is what workbooks
    // are. The saved text must still be read as text and not taken for a workbook.
    QTest::newRow("firstCellLikeAZip") << QString::fromLatin1("PK\x03\x04|x");
}

void TestMatrixFile::savedBytesReadBack()
{
    QFETCH(QString, cells);
    const Worksheet sheet = SheetHolding(Parse(cells));
    for (const char separator : {',', '\t'}) {
        const std::string bytes = TableTextBytes(sheet, separator);
        const TableTextReading reading = ReadTableText(bytes);
        QCOMPARE(int(reading.refusal), int(Refusal::None));
        QCOMPARE(Spec(reading.block), cells);
    }
}

void TestMatrixFile::savesPlainUtf8WithLineFeeds()
{
    // One number, one non-ASCII letter and one empty cell show the plain form: UTF-8 without a
    // mark, line feeds alone, and no quotes where none are needed.
    Worksheet sheet = SheetHolding(Parse("1|я/-3|"));
    QCOMPARE(QByteArray::fromStdString(TableTextBytes(sheet, ',')), QByteArray("1,я\n-3,\n"));
    QCOMPARE(QByteArray::fromStdString(TableTextBytes(sheet, '\t')), QByteArray("1\tя\n-3\t\n"));

    // A first cell that starts with a byte-order mark keeps it: the file gets one of its own first.
    // (QString drops a leading mark, so this is checked on the bytes.)
    const std::string marked = "\xEF\xBB\xBF"
                               "1";
    // Grid cells are addressed column first and count from 1.
    sheet.StringGrid1.SetCell(1, 1, marked);
    const std::string bytes = TableTextBytes(sheet, ',');
    // The first mark belongs to the file and is dropped on reading; the second is the start of the
    // cell. With a single mark the cell would come back as "1".
    QVERIFY(bytes.starts_with("\xEF\xBB\xBF\xEF\xBB\xBF"));
    const TableTextReading reading = ReadTableText(bytes);
    QCOMPARE(int(reading.refusal), int(Refusal::None));
    QVERIFY(reading.block.front().front() == marked);
}

// Opening is held against two references: a new worksheet made from the same block, for the matrix
// and its hidden cells, and a paste of that block over the same worksheet, for the results.
void TestMatrixFile::openReplacesMatrixAsPasteDoes()
{
    // A 5 x 5 worksheet with results and marks, and hidden texts beyond its counts.
    Worksheet before = SheetHolding(Parse(PlacesSpec(7, 7)));
    before.RowCountText.assign(1, '5'); // assigning "5" trips g++ 12's -Wrestrict
    before.ColumnCountText.assign(1, '5');
    ApplySizeEntries(before);
    // The products give values from -6 (1 * 1 - 7) to 18 (5 * 5 - 7), so the matrix has negative
    // and positive numbers to compute results and marks from.
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 5; ++r)
            before.StringGrid1.SetCell(c, r, std::to_string(c * r - 7));
    QCOMPARE(ProcessMatrix(before, ",").outcome, Outcome::Done);

    // Works on a copy, because the paste further down has to start from the same worksheet.
    Worksheet opened = before;
    OpenMatrixBlock(opened, Parse("1|2|3/4|5|6"));
    QCOMPARE(int(opened.MatrixRows), 2);
    QCOMPARE(int(opened.MatrixCols), 3);
    QCOMPARE(opened.RowCountText, "2");
    QCOMPARE(opened.ColumnCountText, "3");
    // The grids are one larger than the matrix in each direction, since cells count from 1: 2 rows
    // give 3, and 3 columns give 4.
    QCOMPARE(opened.StringGrid1.RowCount(), 3);
    QCOMPARE(opened.StringGrid1.ColCount(), 4);
    QCOMPARE(opened.StringGrid2.ColCount(), 4);
    QCOMPARE(Spec(CopyBlock(opened.StringGrid1, {1, 1, 3, 2})), "1|2|3/4|5|6");
    QCOMPARE(opened.Marks, decltype(opened.Marks){});
    // Nothing of the old matrix comes back when the counts grow again.
    QCOMPARE(Spec(CopyBlock(opened.StringGrid1, {1, 1, 10, 10})),
             Spec(CopyBlock(SheetHolding(Parse("1|2|3/4|5|6")).StringGrid1, {1, 1, 10, 10})));

    // The results stay as a paste over the whole matrix leaves them.
    Worksheet pasted = before;
    QCOMPARE(PasteBlock(pasted, "1\t2\t3\n4\t5\t6\n", {1, 1}).outcome, Outcome::Done);
    // Makes sure there is a result to compare. Without it the lines below would also pass if both
    // worksheets had lost their results.
    QVERIFY(!pasted.MaxText.empty());
    QCOMPARE(opened.MaxText, pasted.MaxText);
    QCOMPARE(opened.MinText, pasted.MinText);
    QCOMPARE(opened.ColumnMeans, pasted.ColumnMeans);
    QCOMPARE(opened.MeanTerms, pasted.MeanTerms);
    QCOMPARE(opened.MeanTermCounts, pasted.MeanTermCounts);
    QCOMPARE(opened.ExtremePlaces, pasted.ExtremePlaces);
    QCOMPARE(Spec(CopyBlock(opened.StringGrid2, {1, 1, 10, 1})), Spec(CopyBlock(pasted.StringGrid2, {1, 1, 10, 1})));
    QCOMPARE(opened.Matrix, pasted.Matrix);
}

// The whole message is compared, so a changed wording, number or file name in it shows up here.
// Rows in parentheses are not contents but tell refusalSaysWhich() what to put at the path.
void TestMatrixFile::refusalSaysWhich_data()
{
    QTest::addColumn<QByteArray>("bytes"); // "(folder)" and "(missing)" stand for no file to read
    QTest::addColumn<QString>("message");  // %1 is the file's name
    QTest::newRow("tooManyRows") << Delimited(PlacesSpec(11, 2), ',')
                                 << "Таблица из файла «%1» (строк: 11, столбцов: 2) не помещается в матрицу 10 x 10.";
    QTest::newRow("empty") << QByteArray() << "В файле «%1» нет ни одной ячейки.";
    QTest::newRow("nul") << QByteArray("1\0", 2) << "Файл «%1» не текстовый: в нём есть нулевые байты.";
    QTest::newRow("notUtf8") << QByteArray("\xCF\xF0\xE8")
                             << "Файл «%1» не текст в кодировке UTF-8 или UTF-16, его нельзя прочитать.";
    QTest::newRow("tooLarge") << QByteArray(200000, '1')
                              << "Файл «%1» больше 64 КиБ (в нём 200000 байт), его нельзя открыть.";
    QTest::newRow("folder") << QByteArray("(folder)") << "Не удалось прочитать файл «%1»: это папка.";
    QTest::newRow("missing") << QByteArray("(missing)") << "Не удалось прочитать файл «%1»: такого файла нет.";
#if !defined(Q_OS_WIN)
    // Nobody ever writes into it: the refusal comes at once, before anything is read.
    QTest::newRow("fifo") << QByteArray("(fifo)")
                          << "Не удалось прочитать файл «%1»: это не обычный файл, а канал, сокет или устройство.";
#endif
}

void TestMatrixFile::refusalSaysWhich()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // A new folder for each row, as the rows put different things under the same name m.csv.
    QTemporaryDir scratch;
    QString path = scratch.filePath(QStringLiteral("m.csv"));
    if (bytes == "(folder)")
        QVERIFY(QDir(scratch.path()).mkdir(QStringLiteral("m.csv")));
#if !defined(Q_OS_WIN)
    else if (bytes == "(fifo)")
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    else if (bytes != "(missing)")
        QVERIFY(WriteFile(path, bytes));
    // The message shows the path as the platform writes it, so on Windows the expected text needs
    // backslashes too.
    message = message.arg(QDir::toNativeSeparators(path));

    QWidget window;
    FileAccess files(&window);
    // Has to exist before Read() is called: the message is shown and answered while that call is
    // still running.
    const MessageAnswer seen(Qt::Key_Return);
    // Opening a pipe for reading can block until somebody writes to it. The time limit turns a
    // refusal that comes late into a failure.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!files.Read(path));
    QVERIFY(seen->shown);
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(seen->text, message);
    // A refused file does not become the current one; otherwise the next save would go to it.
    QVERIFY(files.CurrentPath().isEmpty());
}

void TestMatrixFile::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("folderGone") << "folderGone";
#if defined(Q_OS_LINUX)
    // A full disk, as far as the writing process can tell: writes past the limit fail.
    QTest::newRow("noRoomLeft") << "noRoomLeft";
    // The condition has no braces and reaches across the #endif: on Linux it governs the row
    // below, elsewhere the row is added in any case.
    if (geteuid() != 0) // permissions do not hold the superuser back
#endif
        QTest::newRow("readOnlyFile") << "readOnlyFile";
}

// Each row makes writing fail in another way, then checks that the user is told, that the current
// file stays the same and, where the folder still exists, that the old contents are untouched.
void TestMatrixFile::failedSaveKeepsOldFile()
{
    QFETCH(QString, how);
    QTemporaryDir scratch;
    const QString subfolder = scratch.filePath(QStringLiteral("kept"));
    QVERIFY(QDir().mkdir(subfolder));
    const QString path = subfolder + QStringLiteral("/m.csv");
    const QByteArray old("old,file\n");
    QVERIFY(WriteFile(path, old));

    QWidget window;
    FileAccess files(&window);
    QVERIFY(files.Read(path)); // the file last opened stays that
    const Worksheet sheet = SheetHolding(Parse(PlacesSpec(10, 10)));
    // Puts back what a row changed outside the test's folder or in the file's permissions. It
    // starts as a function that does nothing, so it can be called for each row.
    std::function<void()> undo = [] {};
    if (how == "folderGone") {
        QVERIFY(QDir(subfolder).removeRecursively());
    } else if (how == "readOnlyFile") {
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        undo = [path] { QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner); };
    }
#if defined(Q_OS_LINUX)
    if (how == "noRoomLeft") {
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
        // Lets a file grow to the size of the old one, 9 bytes, which the 10 x 10 table exceeds by
        // far. Only the soft limit is lowered; the hard one is kept, so that the process may raise
        // the soft one again.
        const rlimit small{std::size_t(old.size()), limit.rlim_max};
        // Writing past the limit sends this signal, which ends the process by default. Ignored, it
        // leaves the write to fail with an error, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        undo = [limit] { setrlimit(RLIMIT_FSIZE, &limit); };
    }
#endif
    const MessageAnswer seen(Qt::Key_Return);
    const bool written = files.Write(path, sheet);
    // Comes before the checks, because a failing QVERIFY leaves the function at once and the
    // lowered limit would then hold for the rest of the run.
    undo();
    QVERIFY(!written);
    QVERIFY(seen->shown);
    QVERIFY2(
        seen->text.startsWith(QStringLiteral("Не удалось сохранить файл «%1»: ").arg(QDir::toNativeSeparators(path))),
        qPrintable(seen->text));
    QVERIFY2(!seen->text.contains(QStringLiteral("Unknown error")), qPrintable(seen->text)); // a real reason
    QCOMPARE(files.CurrentPath(), QFileInfo(path).absoluteFilePath());
    if (how != "folderGone") {
        QCOMPARE(BytesOnDisk(path), old);
        // The old file must be the only one in the folder. Hidden files are listed too, so that a
        // temporary file left behind by the failed save is noticed.
        QCOMPARE(QDir(subfolder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("m.csv")});
    }
}

// Follows the folder a dialog starts in through three dialogs: first that of the file last read,
// then that of the path last chosen, and for saving that of the current file.
void TestMatrixFile::dialogsOfferTablesInLastFolder()
{
    const QString path = folder.filePath(QStringLiteral("m.tsv"));
    QVERIFY(WriteFile(path, "1\t2\n"));
    QWidget window;
    FileAccess files(&window);
    // A file opened without the dialog (dropped, or named at start) makes its folder the last used.
    QTemporaryDir other;
    const QString elsewhere = other.filePath(QStringLiteral("m.csv"));
    QVERIFY(WriteFile(elsewhere, "1\n"));
    QVERIFY(files.Read(elsewhere));
    // Opening has one filter for the tables of each kind, as the bytes tell the form; saving has a
    // filter for each form, as there the user chooses it.
    const QStringList filters{QStringLiteral("Таблицы (*.csv *.tsv *.txt *.xlsx *.ods)"),
                              QStringLiteral("Все файлы (*)")};
    const QStringList saveFilters{
        QStringLiteral("CSV, через запятую (*.csv)"),           QStringLiteral("CSV, через точку с запятой (*.csv)"),
        QStringLiteral("Текст, через табуляцию (*.tsv *.txt)"), QStringLiteral("Книга Excel (*.xlsx)"),
        QStringLiteral("Таблица OpenDocument (*.ods)"),         QStringLiteral("Все файлы (*)")};
    {
        DialogAnswer answer(path);
        QCOMPARE(files.AskOpenPath(), path);
        QVERIFY(answer->shown);
        QVERIFY(!answer->saving);
        QCOMPARE(answer->title, QStringLiteral("Открыть"));
        QCOMPARE(answer->filters, filters);
        QCOMPARE(answer->folder, other.path());
    }
    {
        // The folder of the path last chosen, though no file was opened from it.
        DialogAnswer cancelled{QString()};
        QVERIFY(files.AskOpenPath().isEmpty());
        QCOMPARE(cancelled->folder, folder.path());
    }
    // Saving under a new name starts from the file last opened.
    DialogAnswer answer(QStringLiteral("saved"));
#if defined(Q_OS_WIN)
    QCOMPARE(files.AskSavePath(), other.filePath(QStringLiteral("saved"))); // as Windows' own dialog gives it
#else
    QCOMPARE(files.AskSavePath(), other.filePath(QStringLiteral("saved.csv"))); // a bare name is a table
#endif
    QVERIFY(answer->saving);
    QCOMPARE(answer->title, QStringLiteral("Сохранить как"));
    QCOMPARE(answer->filters, saveFilters);
    QCOMPARE(answer->folder, other.path());
}

// Returns text and tooltip pairs in a fixed order: matrix cells column by column, the means, then
// the four boxes. Two results are equal only if the sizes agree as well, so a test can compare the
// window before and after a step with one check.
QStringList TestMatrixFile::Look() const
{
    // Everything the user sees of the worksheet, marks and explanations included.
    QStringList seen;
    const QAbstractItemModel *matrix = Matrix()->model();
    for (int c = 0; c < matrix->columnCount(); ++c)
        for (int r = 0; r < matrix->rowCount(); ++r)
            seen << matrix->index(r, c).data().toString() + "|" + matrix->index(r, c).data(Qt::ToolTipRole).toString();
    const QAbstractItemModel *means = Means()->model();
    for (int c = 0; c < means->columnCount(); ++c)
        seen << means->index(0, c).data().toString() + "|" + means->index(0, c).data(Qt::ToolTipRole).toString();
    for (const QLineEdit *box : {RowCountBox(), ColumnCountBox(), MaxBox(), MinBox()})
        seen << box->text() + "|" + box->toolTip();
    return seen;
}

void TestMatrixFile::keysOpenAndSave()
{
    const QString opened = folder.filePath(QStringLiteral("keys.csv"));
    // The file uses semicolons, and its quoted cell holds a tab. If that tab counted as a
    // separator, both the cells and the form kept for saving would be wrong.
    QVERIFY(WriteFile(opened, "1;-2;3\n\"a\tb\";5;\n"));
    QVERIFY(OpenForm());
    SetCount(RowCountBox(), "7"); // typed, not applied: the file's size replaces it
    // The key goes to the box that is being edited, so the shortcut has to work there and not just
    // in the matrix.
    QVERIFY(Choose(RowCountBox(), Qt::Key_O, Qt::ControlModifier, opened));
    QCOMPARE(RowCountBox()->text(), "2");
    QCOMPARE(ColumnCountBox()->text(), "3");
    QCOMPARE(Matrix()->model()->rowCount(), 2);
    QCOMPARE(Matrix()->model()->columnCount(), 3);
    QCOMPARE(MatrixCell(1, 2), "a\tb");
    QCOMPARE(MatrixCell(3, 2), "");

    // Ctrl+S writes the file last opened, in the form it was read in.
    ClickCell(3, 2);
    Type("9");
    QTRY_VERIFY(OpenEditor()); // under Wine a key can lag behind the click
    QTest::keyClick(OpenEditor(), Qt::Key_Return);
    // Where the file would land if Ctrl+S asked for a name after all. That it does not exist is
    // checked further down.
    const QString unexpected = folder.filePath(QStringLiteral("unexpected.csv"));
    QVERIFY(!Choose(Matrix(), Qt::Key_S, Qt::ControlModifier, unexpected));
    // The new cell is there and the rest is byte for byte as before: semicolons as read, and
    // quotes around the cell with the tab.
    QCOMPARE(BytesOnDisk(opened), QByteArray("1;-2;3\n\"a\tb\";5;9\n"));

    // Ctrl+Shift+S asks, from a button too; the name it gives then stays for Ctrl+S.
    const QString renamed = folder.filePath(QStringLiteral("keys.tsv"));
    const std::optional<DialogSeen> saveAs =
        Choose(ProcessButton(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, renamed);
    QVERIFY(saveAs);
    QVERIFY(saveAs->saving);
    QCOMPARE(BytesOnDisk(renamed), QByteArray("1\t-2\t3\n\"a\tb\"\t5\t9\n"));
    // Empties the cells but keeps the size and the file's name, so the next Ctrl+S writes a 2 x 3
    // block of empty cells to the same file.
    New();
    QVERIFY(!Choose(Matrix(), Qt::Key_S, Qt::ControlModifier, unexpected));
    QCOMPARE(BytesOnDisk(renamed), QByteArray("\t\t\n\"\"\t\t\n")); // a last row of empty cells is no blank line
    QVERIFY(!QFileInfo::exists(unexpected));

    // The boxes show the file's size also when it is the size the worksheet had.
    SetCount(ColumnCountBox(), "9");
    QVERIFY(Choose(ColumnCountBox(), Qt::Key_O, Qt::ControlModifier, opened));
    QCOMPARE(ColumnCountBox()->text(), "3");
}

void TestMatrixFile::saveAsOffersBothCsvForms_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("filter"); // the one picked, or empty for the one the dialog offers
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QByteArray>("bytes");
    const QString comma = CommaFilter, semicolon = SemicolonFilter, tab = TabFilter, all = "Все файлы (*)";
    // Excel splits a ".csv" at the locale's list separator: ';' where the decimal separator is ','.
    QTest::newRow("ruDefault") << "ru_RU" << QString() << "ru.csv" << semicolon << QByteArray("1;2\n");
    QTest::newRow("deDefault") << "de_DE" << QString() << "de.csv" << semicolon << QByteArray("1;2\n");
    QTest::newRow("enDefault") << "en_US" << QString() << "en.csv" << comma << QByteArray("1,2\n");
    QTest::newRow("ruPicksComma") << "ru_RU" << comma << "ru-comma.csv" << semicolon << QByteArray("1,2\n");
    QTest::newRow("enPicksSemicolon") << "en_US" << semicolon << "en-semicolon.csv" << comma << QByteArray("1;2\n");
    QTest::newRow("tsvNameTakesTabs") << "ru_RU" << semicolon << "named.tsv" << semicolon << QByteArray("1\t2\n");
    QTest::newRow("allFilesCsvByLocale") << "ru_RU" << all << "any.csv" << semicolon << QByteArray("1;2\n");
#if !defined(Q_OS_WIN)
    // The dialog adds the extension of the chosen filter to a bare name. On Windows the path comes
    // back without one, so the row is left out there.
    QTest::newRow("tabFilterBareName") << "en_US" << tab << "bare" << comma << QByteArray("1\t2\n");
#endif
}

void TestMatrixFile::saveAsOffersBothCsvForms()
{
    QFETCH(QString, locale);
    QFETCH(QString, filter);
    QFETCH(QString, name);
    QFETCH(QString, offered);
    QFETCH(QByteArray, bytes);
    QLocale::setDefault(QLocale(locale));
    // Restores the locale also when a failed check leaves the function early; otherwise the tests
    // that follow would run under this row's locale.
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
    QVERIFY(OpenForm());
    ApplySize(1, 2);
    FillCells(1, {"1", "2"});
    const std::optional<DialogSeen> seen =
        Choose(Matrix(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, folder.filePath(name), filter);
    QVERIFY(seen);
    QCOMPARE(seen->selectedFilter, offered);
    // The one row with a bare name finds its file under the extension the tab filter adds.
    const QString path = name == "bare" ? folder.filePath("bare.tsv") : folder.filePath(name);
    QCOMPARE(BytesOnDisk(path), bytes);
    // Ctrl+S keeps the form, whatever the locale says now.
    QLocale::setDefault(QLocale(locale == "en_US" ? "ru_RU" : "en_US"));
    FillCells(1, {"3"});
    QVERIFY(!Choose(Matrix(), Qt::Key_S, Qt::ControlModifier, QString()));
    // The expected bytes are the old ones with the first cell changed: "1;2\n" becomes "3;2\n".
    // This works because '1' occurs once in each row's bytes.
    QCOMPARE(BytesOnDisk(path), QByteArray(bytes).replace('1', '3'));
    // Save As again offers the form the file has.
    const QString separator = QString(QChar(bytes.at(1)));
    const std::optional<DialogSeen> again =
        Choose(Matrix(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, QString());
    QVERIFY(again);
    QCOMPARE(again->selectedFilter, separator == "\t" ? TabFilter : separator == ";" ? SemicolonFilter : CommaFilter);
}

void TestMatrixFile::saveAsWorkbookKeepsItsForm_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("saved"); // where the file lands
    QTest::addColumn<int>("readAs");
    QTest::newRow("xlsx") << "Книга Excel (*.xlsx)"
                          << "m.xlsx"
                          << "m.xlsx" << int(TableForm::Xlsx);
    QTest::newRow("ods") << "Таблица OpenDocument (*.ods)"
                         << "m.ods"
                         << "m.ods" << int(TableForm::Ods);
    // A workbook extension in the name wins over the CSV filter that is selected in the dialog.
    QTest::newRow("odsNameUnderCsvFilter") << CommaFilter << "n.ods"
                                           << "n.ods" << int(TableForm::Ods);
#if !defined(Q_OS_WIN)
    QTest::newRow("xlsxFilterBareName") << "Книга Excel (*.xlsx)"
                                        << "bare"
                                        << "bare.xlsx" << int(TableForm::Xlsx);
#endif
}

void TestMatrixFile::saveAsWorkbookKeepsItsForm()
{
    QFETCH(QString, filter);
    QFETCH(QString, name);
    QFETCH(QString, saved);
    QFETCH(int, readAs);
    QVERIFY(OpenForm());
    ApplySize(2, 2);
    // "007" has to come back with its zeros. A workbook that stored it as a number would return 7.
    FillCells(1, {"1", "007"});
    QVERIFY(Choose(Matrix(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, folder.filePath(name), filter));
    const QString path = folder.filePath(saved);
    // Reads the file from disk again at each call, so the same check serves after each save.
    const auto reading = [&path] {
        const QByteArray bytes = BytesOnDisk(path);
        return ReadTableText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    };
    // The fallback is a form that none of the rows expects, so a reading that does not tell its
    // form fails the comparison.
    QCOMPARE(int(reading().form.value_or(TableForm::CommaCsv)), readAs);
    QCOMPARE(Spec(reading().block), "1|007/|");
    // Ctrl+S keeps the form, and so does opening the file again.
    FillCells(1, {"-5"});
    QVERIFY(!Choose(Matrix(), Qt::Key_S, Qt::ControlModifier, QString()));
    QCOMPARE(Spec(reading().block), "-5|007/|");
    QCOMPARE(int(reading().form.value_or(TableForm::CommaCsv)), readAs);
    QVERIFY(Choose(Matrix(), Qt::Key_O, Qt::ControlModifier, path));
    FillCells(1, {"2"});
    QVERIFY(!Choose(Matrix(), Qt::Key_S, Qt::ControlModifier, QString()));
    QCOMPARE(int(reading().form.value_or(TableForm::CommaCsv)), readAs);
    QCOMPARE(Spec(reading().block), "2|007/|");
}

void TestMatrixFile::fileKeepsTheFormItsBytesShow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("readAs");
    const Block block = Parse("1|x");
    // The contents and the extensions disagree on purpose. Opening has to go by the bytes, and
    // saving must not switch to the form the name suggests.
    QTest::newRow("odsNamedCsv") << "w.csv" << QByteArray::fromStdString(OdsBytes(block)) << int(TableForm::Ods);
    QTest::newRow("xlsxNamedOds") << "w.ods" << QByteArray::fromStdString(XlsxBytes(block)) << int(TableForm::Xlsx);
    QTest::newRow("csvNamedXlsx") << "c.xlsx" << QByteArray("1;x\n") << int(TableForm::SemicolonCsv);
}

void TestMatrixFile::fileKeepsTheFormItsBytesShow()
{
    // Ctrl+S writes a file in the form it was read in, whatever its name says.
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, readAs);
    const QString path = folder.filePath(name);
    QVERIFY(WriteFile(path, bytes));
    QVERIFY(OpenForm());
    QVERIFY(Choose(Matrix(), Qt::Key_O, Qt::ControlModifier, path));
    FillCells(1, {"2"});
    QVERIFY(!Choose(Matrix(), Qt::Key_S, Qt::ControlModifier, QString()));
    const QByteArray saved = BytesOnDisk(path);
    const TableTextReading reading = ReadTableText(std::string_view(saved.constData(), std::size_t(saved.size())));
    // Falls back to tabs, which no row expects, so a form that could not be told counts as a
    // failure.
    QCOMPARE(int(reading.form.value_or(TableForm::TabText)), readAs);
    QCOMPARE(Spec(reading.block), "2|x");
}

void TestMatrixFile::openEditorIsCommittedFirst_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("save") << "save"; // to the file last saved: no dialog takes the focus
    QTest::newRow("saveAs") << "saveAs";
    QTest::newRow("openCancelled") << "openCancelled";
}

// Text still being typed in a cell has to be part of what is saved, and must not get lost when the
// user cancels an open dialog.
void TestMatrixFile::openEditorIsCommittedFirst()
{
    QFETCH(QString, how);
    const QString path = folder.filePath(QStringLiteral("typed-%1.csv").arg(how));
    QVERIFY(OpenForm());
    ApplySize(1, 2);
    // The first save asks for a name. After it the file is known, and the Ctrl+S below runs
    // without a dialog that would close the editor by taking the focus.
    if (how == "save")
        QVERIFY(Choose(Matrix(), Qt::Key_S, Qt::ControlModifier, path));
    ClickCell(2, 1);
    Type("42");
    QTRY_VERIFY(OpenEditor());
    // Shows that the text is still in the editor and not yet committed, without which the rest
    // would prove nothing.
    QCOMPARE(OpenEditor()->text(), "42");
    if (how == "save")
        QVERIFY(!Choose(OpenEditor(), Qt::Key_S, Qt::ControlModifier, QString()));
    else if (how == "saveAs")
        QVERIFY(Choose(OpenEditor(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, path));
    else
        QVERIFY(Choose(OpenEditor(), Qt::Key_O, Qt::ControlModifier, QString()));
    QVERIFY(!OpenEditor());
    QCOMPARE(MatrixCell(2, 1), "42");
    if (how != "openCancelled")
        QCOMPARE(BytesOnDisk(path), QByteArray(",42\n"));
    // The typed cell is a step of its own, as after Enter.
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(MatrixCell(2, 1), "");
}

// Opening is a single step: one undo brings back the cells, the size, the results and the marks
// together, and one redo returns to the opened file.
void TestMatrixFile::undoTakesOpenBack()
{
    const QString path = folder.filePath(QStringLiteral("undo.csv"));
    QVERIFY(WriteFile(path, Delimited(PlacesSpec(10, 10), ',')));
    QVERIFY(OpenForm());
    Random();
    Process(); // results and marks
    const QStringList before = Look();
    QVERIFY(Choose(Matrix(), Qt::Key_O, Qt::ControlModifier, path));
    QCOMPARE(MatrixCell(10, 10), "r10c10");
    const QStringList opened = Look();
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Look(), before);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Look(), opened);
}

void TestMatrixFile::refusedFileChangesNothing()
{
    const QString path = folder.filePath(QStringLiteral("wide.csv"));
    QVERIFY(WriteFile(path, Delimited(PlacesSpec(3, 11), ',')));
    QVERIFY(OpenForm());
    Random();
    const QStringList before = Look();
    // Two answers are at work here: Choose() answers the file dialog, and this one the message
    // that follows it. Each of them lets the other's window pass.
    const MessageAnswer seen(Qt::Key_Return);
    QVERIFY(Choose(Matrix(), Qt::Key_O, Qt::ControlModifier, path));
    QVERIFY(seen->shown);
    QCOMPARE(seen->text,
             QStringLiteral("Таблица из файла «%1» (строк: 3, столбцов: 11) не помещается в матрицу 10 x 10.")
                 .arg(QDir::toNativeSeparators(path)));
    QCOMPARE(Look(), before);
    Key(Qt::Key_Z, Qt::ControlModifier); // the last step is still Random
    // The cell is empty again, so the undo took back Random. Had the refused file left a step of
    // its own, the random number would still be there.
    QCOMPARE(MatrixCell(1, 1), "");
}

void TestMatrixFile::failedSaveChangesNothing()
{
    const QString kept = folder.filePath(QStringLiteral("kept.csv"));
    QVERIFY(OpenForm());
    Random();
    QVERIFY(Choose(Matrix(), Qt::Key_S, Qt::ControlModifier, kept)); // the first time it asks
    const QByteArray saved = BytesOnDisk(kept);
    const QStringList before = Look();
    // The folder "gone" is never created, so the dialog can name the file but nothing can be
    // written there.
    const QString gone = folder.filePath(QStringLiteral("gone/m.csv"));
    {
        const MessageAnswer seen(Qt::Key_Return);
        QVERIFY(Choose(Matrix(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, gone));
        QVERIFY(seen->shown);
        QVERIFY(seen->text.startsWith(
            QStringLiteral("Не удалось сохранить файл «%1»: ").arg(QDir::toNativeSeparators(gone))));
    }
    QCOMPARE(Look(), before);
    // Ctrl+S still writes the file last saved.
    New();
    // No dialog may open: the failed save must not have replaced the current file, nor have made
    // the window forget it.
    QVERIFY(!Choose(Matrix(), Qt::Key_S, Qt::ControlModifier, gone));
    QVERIFY(BytesOnDisk(kept) != saved);
    // The matrix is 4 x 4 and empty. The last row begins with a quoted empty cell, which keeps it
    // apart from a blank line.
    QCOMPARE(BytesOnDisk(kept), QByteArray(",,,\n,,,\n,,,\n\"\",,,\n"));
}

void TestMatrixFile::savedMatrixOpensInNewWindow()
{
    // Texts a spreadsheet quotes, bad entries and empty cells, at 10 x 10.
    QStringList cells;
    // None of the texts holds '|' or '/', as the rows are joined into a spec with these below.
    const QStringList texts{"-7", "a,b", "c;d", "e\"f", "x\ny", "", " 5 ", "1,5", "Ж", "\"", "$FF", "z\r\n"};
    // Twelve texts over rows of ten cells shift from row to row, so a text meets different
    // neighbours and columns. Every 13th cell gets its index appended: cell 13 is "a,b" with 13
    // added, "a,b13".
    for (int i = 0; i < 100; ++i)
        cells << texts[i % texts.size()] + (i % 13 == 0 ? QString::number(i) : QString());
    QStringList rows;
    for (int r = 0; r < 10; ++r)
        rows << QStringList(cells.mid(r * 10, 10)).join('|');
    const Worksheet sheet = SheetHolding(Parse(rows.join('/')));
    const QString typed = folder.filePath(QStringLiteral("typed.tsv"));
    QVERIFY(WriteFile(typed, QByteArray::fromStdString(TableTextBytes(sheet, '\t'))));

    // The two names lead to a CSV form and to tabs, so each cell is quoted and read back under
    // different separators.
    for (const char *name : {"again.csv", "again.txt"}) {
        QVERIFY(OpenForm());
        {
            const MessageAnswer refusal(Qt::Key_Return);
            // The list has the shape of the command line: the program's name comes first, and the
            // file is the argument after it.
            form->OpenStartFile({QStringLiteral("rectarrays"), typed});
            QVERIFY2(!refusal->shown, qPrintable(refusal->text));
        }
        const QString again = folder.filePath(QString::fromLatin1(name));
        QVERIFY(Choose(Matrix(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, again));
        // The second window must know nothing of the first, so what it shows can only come from
        // the file.
        form.reset();
        QVERIFY(OpenForm());
        form->OpenStartFile({QStringLiteral("rectarrays"), again});
        // The list runs row by row while MatrixCell() takes the column first: column 3 of row 2 is
        // index (2 - 1) * 10 + 3 - 1 = 12.
        for (int c = 1; c <= 10; ++c)
            for (int r = 1; r <= 10; ++r)
                QCOMPARE(MatrixCell(c, r), cells[(r - 1) * 10 + c - 1]);
    }
}

void TestMatrixFile::fileNamedAtStartOpens()
{
    const QString path = folder.filePath(QStringLiteral("start.txt"));
    QVERIFY(WriteFile(path, Utf16("1\t2\r\n3\t4\r\n", false)));
    QVERIFY(OpenForm());
    const QStringList fresh = Look();
    // With the program's name alone there is nothing to open, and the window stays as it was.
    form->OpenStartFile({QStringLiteral("rectarrays")});
    QCOMPARE(Look(), fresh);
    form->OpenStartFile({QStringLiteral("rectarrays"), path});
    QCOMPARE(RowCountBox()->text(), "2");
    QCOMPARE(MatrixCell(2, 2), "4");
    const QStringList opened = Look();
    Key(Qt::Key_Z, Qt::ControlModifier); // part of the start: no step to take back
    QCOMPARE(Look(), opened);

    form.reset();
    QVERIFY(OpenForm());
    const MessageAnswer seen(Qt::Key_Return);
    // A missing file is reported, and the window then looks like a fresh one. The first window's
    // look serves as the reference, as a new window starts in the same state.
    form->OpenStartFile({QStringLiteral("rectarrays"), folder.filePath(QStringLiteral("missing.csv"))});
    QVERIFY(seen->shown);
    QCOMPARE(Look(), fresh);
}

void TestMatrixFile::droppedFileOpens()
{
    const QString path = folder.filePath(QStringLiteral("dropped.csv"));
    QVERIFY(WriteFile(path, "8,9\n"));
    QVERIFY(OpenForm());
    QWidget *viewport = Matrix()->viewport();
    // Sends the two events of a drag by hand, and the drop only if the entry was accepted, as Qt
    // does. Returns whether the window took the data, which still belongs to the caller.
    const auto drop = [viewport](QMimeData &data) {
        const QPoint at = viewport->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &dropped);
        return dropped.isAccepted();
    };
    QMimeData text;
    text.setText(QStringLiteral("1,2"));
    QVERIFY(!drop(text));
    QMimeData two;
    // Two files cannot both become the matrix, so the drop is refused as a whole instead of taking
    // the first.
    two.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
    QVERIFY(!drop(two));
    QCOMPARE(MatrixCell(1, 1), "");

    // An open editor is committed first.
    ClickCell(3, 3);
    Type("5");
    QTRY_VERIFY(OpenEditor()); // under Wine a key can lag behind the click
    QCOMPARE(OpenEditor()->text(), "5");
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(path)});
    QVERIFY(drop(file));
    // The file may be opened after the drop event has returned, so the check waits for the cell to
    // change.
    QTRY_COMPARE(MatrixCell(2, 1), "9");
    QCOMPARE(RowCountBox()->text(), "1");
    QVERIFY(!OpenEditor());
    Key(Qt::Key_Z, Qt::ControlModifier);
    // One undo takes back the opened file and leaves the typed cell, which shows that committing
    // the editor was a step before it.
    QCOMPARE(MatrixCell(3, 3), "5");
}

std::optional<DialogSeen> TestMatrixFile::Choose(QWidget *target, int key, Qt::KeyboardModifiers modifiers,
                                                 const QString &path, const QString &filter)
{
    std::optional<DialogSeen> seen;
    {
        // The inner scope ends the answer and its timers before the window is activated again, so
        // they cannot act on a window opened later.
        DialogAnswer answer(path, filter);
        QTest::keyClick(target, Qt::Key(key), modifiers);
        // Copied because the record dies with the answer. When no dialog came up the result stays
        // empty, which is what tests of a plain Ctrl+S rely on.
        if (answer->shown)
            seen = *answer.operator->();
    }
    if (!Reactivate()) // as a window manager gives the focus back
        qWarning("the window did not come back");
    return seen;
}

// Makes a main function with a QApplication, which the widgets need. The class is defined in a
// source file, so the meta-object code generated for it has to be included after it.
QTEST_MAIN(TestMatrixFile)
#include "tst_matrixfile.moc"

// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The recovery copy's text: every matrix and tie comes back exactly as written, and anything that
// is not such a copy is refused whole, by its kind, never read in part.

#include "recoverycopy.h"

#include <QTest>

#include <string>

// Checks that a recovery copy survives being written to bytes and read back, and that damaged
// bytes are refused by kind. Both tests start from the copy TiedCopy() builds: one alters its
// fields and compares the whole copy after the round trip, the other alters its written bytes
// through Replaced() and expects a refusal with an empty copy. The edits search for exact pieces
// of the written text, so a change to the sample values or to the format has to be carried into
// the refusal table. Declaring the two types to Qt's meta-type system lets them serve as table
// columns.
Q_DECLARE_METATYPE(RecoveryCopyReading::Refusal)
Q_DECLARE_METATYPE(std::string)

namespace {

// A 2 x 3 matrix tied to a file that held a 1 x 2 one, with texts a line-based reader would break.
RecoveryCopy TiedCopy()
{
    RecoveryCopy copy;
    // The last text is 71,680 bytes long, and the empty one must come back as a cell of its own,
    // not vanish.
    copy.cells = {{"1", "-22", "a\nb"}, {"", "\"q\" ;,\t", std::string(70 * 1024, '9')}};
    copy.tiedFile = "/home/ученик/marks 7.csv";
    copy.form = TableForm::SemicolonCsv;
    // The last number is odd and far past 2^53, so a reader that passed it through a double would
    // change it and fail the comparison.
    copy.stamp = FileStamp{2049, 1234567, 20, 1767225600123456789};
    // One row of two, unlike the 2 x 3 matrix, so a mix-up of the two blocks shows.
    copy.fileCells = {{"5", "6"}};
    return copy;
}

std::string Bytes(const RecoveryCopy &copy) { return RecoveryCopyBytes(copy); }

// Changes the first occurrence only. A piece that is not found ends the run at once, for the row
// would otherwise test an undamaged copy.
std::string Replaced(std::string text, const std::string &what, const std::string &with)
{
    const std::size_t at = text.find(what);
    if (at == std::string::npos)
        qFatal("no %s in the copy", what.c_str());
    return text.replace(at, what.size(), with);
}

} // namespace

class TestRecoveryCopy : public QObject {
    Q_OBJECT

private slots:
    void readsBackWhatItWrote_data();
    void readsBackWhatItWrote();
    void refusesWhatIsNoCopy_data();
    void refusesWhatIsNoCopy();
};

void TestRecoveryCopy::readsBackWhatItWrote_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("tied, odd texts, a stamp") << 0;
    QTest::newRow("no file") << 1;
    QTest::newRow("a file with no stamp") << 2;
    QTest::newRow("10 x 10, a workbook") << 3;
    QTest::newRow("a file named in Windows-1251's bytes") << 4;
}

void TestRecoveryCopy::readsBackWhatItWrote()
{
    QFETCH(int, which);
    RecoveryCopy copy = TiedCopy();
    // A copy without a file drops what belongs to the tie as well: the stamp and the cells the
    // file held.
    if (which == 1) {
        copy.tiedFile.clear();
        copy.stamp.reset();
        copy.fileCells.clear();
        copy.form = TableForm::CommaCsv;
    } else if (which == 2) {
        copy.stamp.reset();
    } else if (which == 3) {
        // Ten by ten is accepted here, and eleven rows are refused in the other table. The held
        // cells are assigned afterwards, so both blocks have the full size.
        copy.cells.assign(10, std::vector<std::string>(10, "-50"));
        copy.fileCells = copy.cells;
        copy.form = TableForm::Xlsx;
    } else if (which == 4) {
        // EE opens a three-byte UTF-8 sequence that F6 cannot continue, so the name must pass
        // without the UTF-8 check that cells undergo.
        copy.tiedFile = "/media/usb/\xEE\xF6\xE5\xED\xEA\xE8.csv"; // «оценки»: a system's name is any bytes
    }
    const RecoveryCopyReading read = ReadRecoveryCopy(Bytes(copy));
    QCOMPARE(read.refusal, RecoveryCopyReading::Refusal::None);
    QVERIFY(read.copy == copy);
}

void TestRecoveryCopy::refusesWhatIsNoCopy_data()
{
    using Refusal = RecoveryCopyReading::Refusal;
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<Refusal>("refusal");
    const std::string good = Bytes(TiedCopy());
    QTest::newRow("empty") << std::string() << Refusal::Unreadable;
    QTest::newRow("another program's text") << std::string("1,2\n3,4\n") << Refusal::Unreadable;
    QTest::newRow("cut in the heading") << good.substr(0, 10) << Refusal::Unreadable;
    QTest::newRow("cut in a cell") << good.substr(0, good.size() / 2) << Refusal::Unreadable;
    QTest::newRow("cut before its end") << good.substr(0, good.size() - 1) << Refusal::Unreadable;
    QTest::newRow("bytes after its end") << good + "x" << Refusal::Unreadable;
    QTest::newRow("a newer version") << Replaced(good, "version 1\n", "version 2\n") << Refusal::NewerVersion;
    // The version decides before the body is looked at: "sheets" is no known section, yet the
    // answer is a newer version, not damage.
    QTest::newRow("a newer version, unknown inside")
        << Replaced(good, "version 1\nmatrix", "version 3\nsheets") << Refusal::NewerVersion;
    QTest::newRow("version zero, garbage after")
        << Replaced(good, "version 1\nmatrix", "version 0\nzz") << Refusal::Unreadable;
    QTest::newRow("a negative version") << Replaced(good, "version 1", "version -1") << Refusal::Unreadable;
    QTest::newRow("eleven rows") << Replaced(good, "matrix 2 3", "matrix 11 3") << Refusal::Unreadable;
    QTest::newRow("no cell") << Replaced(good, "matrix 2 3", "matrix 0 0") << Refusal::Unreadable;
    QTest::newRow("rows but no column") << Replaced(good, "matrix 2 3", "matrix 2 0") << Refusal::Unreadable;
    // Six cells are written and nine are announced, so the seventh has no length to read.
    QTest::newRow("more rows than cells") << Replaced(good, "matrix 2 3", "matrix 3 3") << Refusal::Unreadable;
    QTest::newRow("a length past the end") << Replaced(good, "\n1\n1\n", "\n99999999\n1\n") << Refusal::Unreadable;
    QTest::newRow("a length past 64 bits")
        << Replaced(good, "\n1\n1\n", "\n99999999999999999999999\n1\n") << Refusal::Unreadable;
    // With length 2 the cell would be "-2", and the byte after it is a "2" where the line break
    // belongs.
    QTest::newRow("a length one short") << Replaced(good, "\n3\n-22\n", "\n2\n-22\n") << Refusal::Unreadable;
    // The value is the same, but a number has one accepted spelling.
    QTest::newRow("a leading zero") << Replaced(good, "stamp 2049 ", "stamp 02049 ") << Refusal::Unreadable;
    QTest::newRow("a form no table has") << Replaced(good, "form csv-semicolon", "form csv") << Refusal::Unreadable;
    QTest::newRow("a file without what it held")
        << Replaced(good, "held 1 2\n1\n5\n1\n6\n", "held 0 0\n") << Refusal::Unreadable;
    QTest::newRow("a stamp cut short") << Replaced(good, " 20 1767225600123456789\n", " 20\n") << Refusal::Unreadable;
    // This is the largest unsigned 64-bit number; it is refused because the time must fit a signed
    // one, which ends at 9223372036854775807.
    QTest::newRow("a time past 64 bits") << Replaced(good, "1767225600123456789", "18446744073709551615")
                                         << Refusal::Unreadable;
    // Three bytes as announced, so the length is right and only the encoding is wrong: D1 needs a
    // continuation byte after it, not another D1.
    QTest::newRow("a cell not UTF-8") << Replaced(good, "\n3\n-22\n", "\n3\n\xD1\xD1\xD1\n") << Refusal::Unreadable;
    // The explicit 5 keeps the bytes after the NUL, where a plain literal would end, and leaves
    // the name as long as it was.
    QTest::newRow("a NUL in the file's name")
        << Replaced(good, "marks", std::string("ma\0ks", 5)) << Refusal::Unreadable;
    QTest::newRow("a NUL byte") << Replaced(good, "\n1\n1\n", std::string("\n1\n\0\n", 5)) << Refusal::Unreadable;
    // The bytes are no copy either, so TooLarge shows that the size is judged before the content.
    QTest::newRow("too large") << std::string(MaxRecoveryCopyBytes + 1, 'r') << Refusal::TooLarge;
}

void TestRecoveryCopy::refusesWhatIsNoCopy()
{
    QFETCH(std::string, bytes);
    QFETCH(RecoveryCopyReading::Refusal, refusal);
    const RecoveryCopyReading read = ReadRecoveryCopy(bytes);
    QCOMPARE(read.refusal, refusal);
    if (refusal != RecoveryCopyReading::Refusal::None)
        QVERIFY(read.copy == RecoveryCopy());
}

QTEST_APPLESS_MAIN(TestRecoveryCopy)
#include "tst_recoverycopy.moc"

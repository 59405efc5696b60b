// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// Random use of the real window: typed counts with and without Enter, Random, New, typed cells,
// processing, pasted, copied and cleared blocks, undo and redo, message boxes answered with Enter
// or Esc. After every step the window is compared with what a user must see; at the end of each
// seed, undoing every step must give the start and redoing them the end again. A failure names the seed and step;
// replay one seed with RANDOMUSE_SEED=<seed> and RANDOMUSE_STEPS=<steps>, adding RANDOMUSE_TRACE=1 to list the steps.

#include "blocktext.h"
#include "formdriver.h"
#include "gridmodel.h"
#include "integertext.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Keeps a model of the window in `expected`, and the step methods both act on the window and apply
// the effect it should have to that model. Compare then checks the two against each other, and
// KeepHistory files the model under the undo stack's index, which is where UndoOrRedo and
// UndoAndRedoAll find the state to expect. An edit left open in a cell is filed one step later,
// once the next action has closed it. The first failure is kept and ends the run. Side is the
// largest row and column count, and the count used for one out of range.
constexpr int Side = 10;

// What the window must show, kept for every cell so that hidden cells can be checked when
// they come back into view.
struct Expected {
    // The size the form must have at the start of a run, before any step.
    int rows = 4;
    int cols = 4;
    // Indexed as [column][row] from 1, like the numbers in the headers; index 0 is unused, hence
    // Side + 1.
    QString cells[Side + 1][Side + 1];
    QString means[Side + 1];
    QString max, min;
};

std::optional<std::int32_t> Parse(const QString &text) { return ParseInteger(text.toStdString()); }

// Anything outside 1 to 10 gives 10, not the nearest limit: 256 gives 10, and so do 0 and -3.
int CountWithinLimits(std::int32_t count) { return count >= 1 && count <= Side ? count : Side; }

} // namespace

// The choices in the steps are drawn from `random`, so adding, removing or reordering a draw
// changes what a given seed does from that point on.
class TestRandomUse : public WindowTest {
    Q_OBJECT

private slots:
    void staysConsistent_data();
    void staysConsistent();

private:
    // The list must not be empty, as an index is taken from it whatever its size.
    QString Pick(const QStringList &choices) { return choices[int(random.bounded(quint32(choices.size())))]; }
    // The draw is 0 to 99, so Chance(3) holds for 0, 1 and 2.
    bool Chance(int percent) { return int(random.bounded(100u)) < percent; }
    Qt::Key AnswerKey() { return Chance(50) ? Qt::Key_Return : Qt::Key_Escape; }

    void TypeCount();
    void TypeCell();
    void TypeResultBox();
    void Paste();
    QRect SelectRandomBlock(const char *what); // within the current size
    void ClearBlock();
    void CopyBlock();
    void UndoOrRedo(bool undo);
    void KeepHistory(int action);
    void UndoAndRedoAll();
    void FillOrClear(bool fill);
    void ProcessAndCheck();
    void Compare();
    void Fail(const QString &what);
    void Trace(const QString &what) const
    {
        // Tracing can't change the run, because it takes nothing from `random`.
        if (qEnvironmentVariableIsSet("RANDOMUSE_TRACE"))
            qDebug("step %d: %s (undo index %d of %d)", step, qPrintable(what), steps ? steps->index() : -1,
                   steps ? steps->count() : -1);
    }

    QRandomGenerator random;
    Expected expected;
    quint32 seed = 0;
    int step = 0;
    QString failure;
    // Set by a Random step for the comparison that follows it; the next step clears it, since
    // later edits may put other values in the cells.
    bool checkRandomRange = false;

    // What the window showed at each index of its undo stack.
    QUndoStack *steps = nullptr;
    // Entry 0 is the start and entry i the state after i undoable steps. Entries past the current
    // index are the states that redo can reach.
    std::vector<Expected> history;
    // The stack index the test counts on before a step, with an edit that was left open already
    // included.
    int lastIndex = 0;
    bool pendingEdit = false; // a cell editor left open with a changed text
    // The index an undo or redo must land on, or -1 when the step is something else.
    int undoTarget = -1;
};

// Later failures are dropped, as they often follow from the first. This doesn't leave the calling
// method, so callers that can't go on return by themselves.
void TestRandomUse::Fail(const QString &what)
{
    if (failure.isEmpty())
        failure = QStringLiteral("seed %1 step %2: %3").arg(seed).arg(step).arg(what);
}

// Types into one count box and, in 60 of 100 cases, presses Enter. Without Enter the model keeps
// its size, and the typed text stays in the box for a later step to apply.
void TestRandomUse::TypeCount()
{
    static const QStringList texts{"1",   "2",   "3",          "5",    "7",   "10",          "0",   "-3",
                                   "11",  "256", "2147483647", "  6",  "$A",  "x3",          "0x2", "",
                                   "abc", "7 ",  "7.5",        "- 7",  "$",   "99999999999", "+4",  "008",
                                   "-0",  "4",   "$FFFF",      "0x0A", "1e1", "--1"};
    QLineEdit *box = Chance(50) ? RowCountBox() : ColumnCountBox();
    SetCount(box, Pick(texts));
    Trace(QStringLiteral("%1 \"%2\"").arg(box->objectName(), box->text()));
    if (!Chance(60))
        return; // no Enter: nothing may change
    // Both boxes are read, because Enter in one applies both and the other may still hold text
    // from an earlier step.
    const std::optional<std::int32_t> rows = Parse(RowCountBox()->text());
    const std::optional<std::int32_t> cols = Parse(ColumnCountBox()->text());
    const QString rowsText = RowCountBox()->text();
    const QString colsText = ColumnCountBox()->text();
    // Set up before the key press, so that it is there when a message box comes up during it.
    const MessageAnswer seen(AnswerKey());
    QTest::keyClick(box, Chance(80) ? Qt::Key_Return : Qt::Key_Enter);
    // A message is due exactly when a count is not a number. A number out of range, such as 256,
    // is replaced without one.
    if (seen->shown != !(rows && cols))
        Fail(QStringLiteral("message for counts \"%1\" x \"%2\": %3").arg(rowsText, colsText).arg(seen->shown));
    if (!rows || !cols) {
        if (RowCountBox()->text() != rowsText || ColumnCountBox()->text() != colsText)
            Fail(QStringLiteral("a rejected count changed a box"));
        return;
    }
    expected.rows = CountWithinLimits(*rows);
    expected.cols = CountWithinLimits(*cols);
    // A count within the limits keeps the text as typed, and one outside them is replaced: "5"
    // stays "5", while "256" becomes "10".
    const QString rowsShown = expected.rows == *rows ? rowsText : QStringLiteral("10");
    const QString colsShown = expected.cols == *cols ? colsText : QStringLiteral("10");
    if (RowCountBox()->text() != rowsShown || ColumnCountBox()->text() != colsShown)
        Fail(QStringLiteral("count boxes show \"%1\" x \"%2\"").arg(RowCountBox()->text(), ColumnCountBox()->text()));
}

// Types into a random visible cell and ends the edit with Esc, Enter, Tab or not at all. Texts
// that are no number are as welcome as others, since a cell holds what was typed until processing
// reads it.
void TestRandomUse::TypeCell()
{
    static const QStringList texts{"5",           "-12",        "100", "0",   "$FF",       "0x1f", "  7", "007",
                                   "+3",          "-$10",       "x7",  "abc", "   ",       "7 ",   "1.5", "2147483648",
                                   "-2147483648", "2147483647", "Z",   "-",   "$FFFFFFFF", "12a"};
    const int col = 1 + int(random.bounded(quint32(expected.cols)));
    const int row = 1 + int(random.bounded(quint32(expected.rows)));
    ClickCell(col, row);
    const QString text = Pick(texts);
    Type(text);
    QLineEdit *editor = OpenEditor();
    if (!editor) {
        Fail(QStringLiteral("typing \"%1\" on cell (%2, %3) opened no editor").arg(text).arg(col).arg(row));
        return;
    }
    // Taken before the model changes, to tell below whether an editor left open holds an edit:
    // retyping the same text makes no undo step.
    const QString before = expected.cells[col][row];
    const int ending = int(random.bounded(4u));
    Trace(QStringLiteral("cell (%1, %2) \"%3\" ending %4").arg(col).arg(row).arg(text).arg(ending));
    if (ending == 0) {
        QTest::keyClick(editor, Qt::Key_Escape);
    } else {
        // Entered in the model even if the editor stays open, so Compare expects the cell to read
        // as the typed text already.
        expected.cells[col][row] = text;
        if (ending == 1)
            QTest::keyClick(editor, Qt::Key_Return);
        else if (ending == 2)
            QTest::keyClick(editor, Qt::Key_Tab);
        else // left open, as a user who goes straight to a button
            pendingEdit = text != before;
    }
    // Lets events queued by the key press run before the window is compared.
    QCoreApplication::processEvents();
}

// Typing here makes no undo step, so KeepHistory replaces the state stored at the current index.
// Undoing past this point and redoing must then bring the typed text back.
void TestRandomUse::TypeResultBox()
{
    QLineEdit *box = Chance(50) ? MaxBox() : MinBox();
    const QString text = Pick({"1", "abc", "", "-5"});
    SetCount(box, text);
    (box == MaxBox() ? expected.max : expected.min) = text;
}

void TestRandomUse::FillOrClear(bool fill)
{
    Trace(fill ? QStringLiteral("Random") : QStringLiteral("New"));
    if (fill)
        Random();
    else
        New();
    // Random's values can't be predicted, so they are read from the window and judged by their
    // range in Compare. Cells and means outside the current size stay as they are in the model, as
    // they must in the window.
    for (int c = 1; c <= expected.cols; ++c) {
        expected.means[c].clear();
        for (int r = 1; r <= expected.rows; ++r)
            expected.cells[c][r] = fill ? MatrixCell(c, r) : QString();
    }
    checkRandomRange = fill;
    expected.max.clear();
    expected.min.clear();
}

// Builds a block of fields, writes it out as clipboard text in one of several styles, and pastes
// it at a random visible cell. The model receives the fields themselves, so the window has to undo
// the quoting and find the same rows and columns.
void TestRandomUse::Paste()
{
    // The last five only paste as one cell when quoted, as spreadsheets write them.
    static const QStringList fields{"5",   "-12", "100",        "0",      "$FF",  "abc",  "1.5",       "",  "-",
                                    "007", "Z",   "2147483648", "a\tb 1", "x\ny", "1\r2", "say \"5\"", "\""};
    // A space needs quotes only where spaces separate the cells; with tabs, "say 5" would be one
    // cell as it stands.
    const auto mustQuote = [](const QString &field, bool onBlanks) {
        return field.contains(u'\t') || field.contains(u'\n') || field.contains(u'\r') || field.contains(u'"') ||
               (onBlanks && field.contains(u' '));
    };
    const bool tooLong = Chance(3);
    // Eleven rows or columns can't fit from any cell, which makes sure that refusals come up.
    const int rows = Chance(5) ? 11 : 1 + int(random.bounded(4u));
    const int cols = Chance(5) ? 11 : 1 + int(random.bounded(4u));
    std::vector<QStringList> block;
    bool anyEmpty = false;
    for (int r = 0; r < rows; ++r) {
        QStringList &line = block.emplace_back();
        for (int c = 0; c < cols; ++c) {
            line << Pick(fields);
            anyEmpty = anyEmpty || line.back().isEmpty();
        }
    }
    // Tabs, as spreadsheets copy, or spaces, as a text editor's line reads, where no cell is empty.
    const bool onBlanks = !anyEmpty && Chance(25);
    const QString lineEnd = Pick({"\n", "\n", "\r\n", "\r"});
    QStringList lines;
    int blockRows = 0; // the rows up to the last that holds something: trailing blank lines make none
    for (int r = 0; r < rows; ++r) {
        QStringList quoted;
        bool blank = true;
        // The field is a copy, as doubling its quotes changes it in place and the block must keep
        // the plain text for the model.
        for (QString field : block[r]) {
            const bool quote = mustQuote(field, onBlanks) || Chance(10);
            // A quoted empty field counts as content, so its row is kept even at the end of the
            // block.
            blank = blank && field.isEmpty() && !quote;
            quoted << (quote ? u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"' : field);
        }
        lines << quoted.join(onBlanks ? QStringLiteral(" ") : QStringLiteral("\t"));
        // Blank rows count only when something follows: the one-column rows "5", "", "" give 1,
        // while "5", "", "7" give 3.
        blockRows = blank ? blockRows : r + 1;
    }
    QString text = lines.join(lineEnd);
    if (Chance(50))
        text += lineEnd;
    if (Chance(20))
        text += lineEnd + lineEnd; // as an editor's selection often ends
    if (tooLong)
        text = QString(70000, u'7');
    // An empty clipboard text must change nothing and bring no message.
    const bool noText = text.isEmpty();

    const int col = 1 + int(random.bounded(quint32(expected.cols)));
    const int row = 1 + int(random.bounded(quint32(expected.rows)));
    ClickCell(col, row);
    QGuiApplication::clipboard()->setText(text);
    // Measured against the largest size, not the current one, since a paste may enlarge the
    // matrix. Four columns at column 8 would end at 8 + 4 - 1 = 11, so they don't fit.
    const bool fits = !tooLong && col + cols - 1 <= Side && row + blockRows - 1 <= Side;
    Trace(QStringLiteral("paste %1 x %2 at (%3, %4)%5")
              .arg(blockRows)
              .arg(cols)
              .arg(col)
              .arg(row)
              .arg(tooLong ? " too long" : ""));
    const MessageAnswer seen(AnswerKey());
    if (Chance(50))
        QTest::keyClick(Matrix(), Qt::Key_V, Qt::ControlModifier);
    else
        QTest::keyClick(Matrix(), Qt::Key_Insert, Qt::ShiftModifier);
    if (seen->shown != (!fits && !noText))
        Fail(QStringLiteral("message after a paste: %1").arg(seen->shown));
    // A refused paste must leave the matrix whole, with no part of the block entered. Text made of
    // blank lines alone changes nothing either, but without a message.
    if (!fits || noText || blockRows == 0)
        return;
    // The matrix grows to hold the block and doesn't shrink: three rows pasted at row 3 of 4 end
    // at 3 + 3 - 1 = 5. Cells that come into view beside the block keep their old texts, which
    // Compare checks.
    expected.rows = std::max(expected.rows, row + blockRows - 1);
    expected.cols = std::max(expected.cols, col + cols - 1);
    for (int r = 0; r < blockRows; ++r)
        for (int c = 0; c < cols; ++c)
            expected.cells[col + c][row + r] = block[r][c];
}

// The rectangle counts cells, not pixels: x and y are the first column and row, from 1, and the
// width and height are numbers of columns and rows.
QRect TestRandomUse::SelectRandomBlock(const char *what)
{
    const int col = 1 + int(random.bounded(quint32(expected.cols)));
    const int row = 1 + int(random.bounded(quint32(expected.rows)));
    // Keeps the block inside the matrix: from column 3 of 4 the width is 1 or 2.
    const int cols = 1 + int(random.bounded(quint32(expected.cols - col + 1)));
    const int rows = 1 + int(random.bounded(quint32(expected.rows - row + 1)));
    Trace(QStringLiteral("%1 %2 x %3 at (%4, %5)").arg(what).arg(rows).arg(cols).arg(col).arg(row));
    SelectBlock({col, row, cols, rows});
    return {col, row, cols, rows};
}

void TestRandomUse::ClearBlock()
{
    const QRect block = SelectRandomBlock("clear");
    const int col = block.x(), row = block.y(), cols = block.width(), rows = block.height();
    QTest::keyClick(Matrix(), Qt::Key_Delete);
    // Only the cells change; the means, MAX and MIN keep their last results until something else
    // replaces them.
    for (int c = col; c < col + cols; ++c)
        for (int r = row; r < row + rows; ++r)
            expected.cells[c][r].clear();
}

// Copying must leave the matrix alone, so the model is read here and not changed. The clipboard is
// checked by reading it back as a block and, where no quoting is involved, by its exact text.
void TestRandomUse::CopyBlock()
{
    const QRect block = SelectRandomBlock("copy");
    const int col = block.x(), row = block.y(), cols = block.width(), rows = block.height();
    QTest::keyClick(Matrix(), Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    // Pasted back it gives every cell exactly, whatever the cells hold.
    Block cells;
    QString plain; // the text where no cell needs quotes: tab-separated lines
    bool plainEnough = true;
    for (int r = row; r < row + rows; ++r) {
        QStringList line;
        std::vector<std::string> &texts = cells.emplace_back();
        for (int c = col; c < col + cols; ++c) {
            line << expected.cells[c][r];
            texts.push_back(expected.cells[c][r].toStdString());
            plainEnough = plainEnough && !expected.cells[c][r].contains(QRegularExpression("[\t\r\n\" ]"));
        }
        plain += line.join(u'\t') + u'\n';
        // A last line with nothing in it would be lost as a trailing blank line when pasted, so
        // its exact text isn't predicted here.
        plainEnough = plainEnough && (r + 1 < row + rows || !line.join(QString()).isEmpty());
    }
    // A single cell is copied without a line end.
    if (rows == 1 && cols == 1)
        plain.chop(1);
    if (ReadBlock(copied.toStdString()).block != cells || (plainEnough && copied != plain))
        Fail(QStringLiteral("copied \"%1\" for \"%2\"").arg(copied, plain));
}

void TestRandomUse::UndoOrRedo(bool undo)
{
    // One step either way from the last known index. With three states stored and index 2 current,
    // redo aims at 3, which doesn't exist, and the key must do nothing.
    undoTarget = lastIndex + (undo ? -1 : 1);
    Trace(undo ? QStringLiteral("undo") : QStringLiteral("redo"));
    QPushButton *button = NewButton(); // the keys work window-wide, outside text fields
    // Taking the focus also closes an editor left open. Its edit is already counted in lastIndex,
    // so undo takes back that edit first.
    button->setFocus();
    if (undo)
        QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier);
    else if (Chance(50))
        QTest::keyClick(button, Qt::Key_Y, Qt::ControlModifier);
    else
        QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    if (undoTarget < 0 || undoTarget >= int(history.size())) {
        // The current index stays the target, so KeepHistory still checks that the stack didn't
        // move.
        undoTarget = lastIndex; // nothing to undo or redo
        return;
    }
    expected = history[std::size_t(undoTarget)];
}

// The undo stack's index after each step tells whether it was a step of its own.
void TestRandomUse::KeepHistory(int action)
{
    const int index = steps->index();
    // An undo or redo moves between stored states and stores none, which keeps the later ones for
    // redo.
    if (undoTarget >= 0) {
        if (index != undoTarget)
            Fail(QStringLiteral("undo stack at %1 after undo or redo, expected %2").arg(index).arg(undoTarget));
        lastIndex = index;
        undoTarget = -1;
        return;
    }
    if (index == lastIndex + 1) {
        // A new step discards what could be redone, here as in the stack. After undoing from 5 to
        // 3, a new step gives index 4: entries 0 to 3 stay and the new state becomes entry 4.
        history.resize(std::size_t(index));
        history.push_back(expected);
    } else if (index != lastIndex) {
        // One step of the user must be one step to undo, however many cells it changed.
        Fail(QStringLiteral("undo stack moved from %1 to %2 in one step (action %3)")
                 .arg(lastIndex)
                 .arg(index)
                 .arg(action));
    } else if (!pendingEdit) {
        // Skipped while an edit is pending: the model already holds the new text, but this index
        // still stands for the state before it.
        history[std::size_t(index)] = expected; // e.g. typed into the MAX box, which no step owns
    }
    lastIndex = index;
}

void TestRandomUse::UndoAndRedoAll()
{
    QPushButton *button = NewButton();
    button->setFocus();
    // The states compared below are older ones, whose cells may hold any text.
    checkRandomRange = false;
    while (steps->canUndo())
        QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier);
    expected = history.front();
    Compare();
    if (!failure.isEmpty())
        failure += QStringLiteral(" (after undoing every step)");
    while (steps->canRedo())
        QTest::keyClick(button, Qt::Key_Y, Qt::ControlModifier);
    expected = history[std::size_t(steps->index())]; // the last step done, undone at the end or not
    Compare();
    // The closing bracket shows a failure already labelled in the undo half, which must keep that
    // label.
    if (!failure.isEmpty() && !failure.endsWith(')'))
        failure += QStringLiteral(" (after redoing every step)");
}

// Works out the results from the model, then runs the command and compares. An empty cell is read
// as 0 and must show "0" afterwards, but only up to the first cell that is no number: a column "",
// "abc", "" becomes "0", "abc", "".
void TestRandomUse::ProcessAndCheck()
{
    // Read in the order the command reads: column by column, top to bottom.
    bool bad = false;
    // Ten cells of 2147483647 add up to 21474836470, more than 32 bits hold.
    std::int64_t sums[Side + 1] = {};
    std::int64_t largest = 0, smallest = 0;
    for (int c = 1; c <= expected.cols && !bad; ++c) {
        for (int r = 1; r <= expected.rows && !bad; ++r) {
            QString &text = expected.cells[c][r];
            if (text.isEmpty())
                text = QStringLiteral("0");
            const std::optional<std::int32_t> value = Parse(text);
            bad = !value;
            if (bad)
                break;
            sums[c] += *value;
            // Starting from the first cell instead of 0 keeps MAX right when all the values are
            // negative.
            if (c == 1 && r == 1)
                largest = smallest = *value;
            largest = std::max<std::int64_t>(largest, *value);
            smallest = std::min<std::int64_t>(smallest, *value);
        }
    }
    Trace(QStringLiteral("processing"));
    const MessageAnswer seen(AnswerKey());
    FormDriver::Process();
    if (seen->shown != bad)
        Fail(QStringLiteral("message after processing: %1, expected %2").arg(seen->shown).arg(bad));
    if (seen->shown && seen->text != QStringLiteral("Некорректные данные!"))
        Fail(QStringLiteral("message text \"%1\"").arg(seen->text));
    // After bad data the earlier means, MAX and MIN must still stand, while the zeros filled in
    // above stay in the model.
    if (bad)
        return;

    const QString point = QLocale().decimalPoint();
    for (int c = 1; c <= expected.cols; ++c) {
        const QString shown = MeanCell(c);
        const double mean = double(sums[c]) / expected.rows;
        bool ok = false;
        const double read = QString(shown).replace(point, QStringLiteral(".")).toDouble(&ok);
        // The tolerance is relative for means above 1 in size and absolute below that, so a mean
        // of 0 or close to it doesn't demand an exact match.
        if (!ok || std::fabs(read - mean) > 1e-14 * std::max(1.0, std::fabs(mean)))
            Fail(QStringLiteral("mean of column %1 shows \"%2\", expected %3").arg(c).arg(shown).arg(mean, 0, 'g', 17));
        // The text as shown goes into the model, so later steps, undo and redo must give back
        // exactly the same digits.
        expected.means[c] = shown;
    }
    expected.max = QString::number(largest);
    expected.min = QString::number(smallest);
}

// Checks everything visible against the model and changes neither. Hidden cells are not looked at
// here; a wrong one is found when the matrix grows over it again.
void TestRandomUse::Compare()
{
    const auto *matrix = qobject_cast<const GridModel *>(Matrix()->model());
    const QAbstractItemModel *means = Means()->model();
    if (matrix->rowCount() != expected.rows || matrix->columnCount() != expected.cols ||
        means->columnCount() != expected.cols || means->rowCount() != 1) {
        Fail(QStringLiteral("grid size %1 x %2, expected %3 x %4")
                 .arg(matrix->rowCount())
                 .arg(matrix->columnCount())
                 .arg(expected.rows)
                 .arg(expected.cols));
        // With another size the loops below would ask for cells the window doesn't have.
        return;
    }
    if (matrix->CornerText() != QStringLiteral("Matr"))
        Fail(QStringLiteral("corner shows \"%1\"").arg(matrix->CornerText()));
    for (int r = 1; r <= expected.rows; ++r)
        if (matrix->headerData(r - 1, Qt::Vertical).toString() != QString::number(r))
            Fail(QStringLiteral("row header %1").arg(r));
    for (int c = 1; c <= expected.cols; ++c) {
        if (matrix->headerData(c - 1, Qt::Horizontal).toString() != QString::number(c) ||
            means->headerData(c - 1, Qt::Horizontal).toString() != QString::number(c))
            Fail(QStringLiteral("column header %1").arg(c));
        if (MeanCell(c) != expected.means[c])
            Fail(QStringLiteral("mean %1 shows \"%2\", expected \"%3\"").arg(c).arg(MeanCell(c), expected.means[c]));
        for (int r = 1; r <= expected.rows; ++r) {
            const QString shown = MatrixCell(c, r);
            if (shown != expected.cells[c][r])
                Fail(QStringLiteral("cell (%1, %2) shows \"%3\", expected \"%4\"")
                         .arg(c)
                         .arg(r)
                         .arg(shown, expected.cells[c][r]));
            // The last condition catches text that is no plain number: "abc" converts to 0, which
            // is within the range, but "0" differs from "abc".
            if (checkRandomRange &&
                (shown.toInt() < -50 || shown.toInt() > 49 || shown != QString::number(shown.toInt())))
                Fail(QStringLiteral("random cell (%1, %2) holds \"%3\"").arg(c).arg(r).arg(shown));
        }
    }
    if (MaxBox()->text() != expected.max || MinBox()->text() != expected.min)
        Fail(QStringLiteral("MAX/MIN show \"%1\"/\"%2\", expected \"%3\"/\"%4\"")
                 .arg(MaxBox()->text(), MinBox()->text(), expected.max, expected.min));
    // By the end of a step any message box must have been answered.
    if (QApplication::activeModalWidget())
        Fail(QStringLiteral("a modal window is still open"));
}

void TestRandomUse::staysConsistent_data()
{
    QTest::addColumn<quint32>("runSeed");
    QTest::addColumn<int>("stepCount");
    const QByteArray replaySeed = qgetenv("RANDOMUSE_SEED");
    const int stepCount =
        qEnvironmentVariableIsSet("RANDOMUSE_STEPS") ? qEnvironmentVariableIntValue("RANDOMUSE_STEPS") : 2000;
    if (!replaySeed.isEmpty()) {
        QTest::newRow("replay") << replaySeed.toUInt() << stepCount;
        return;
    }
    // Fixed seeds make an ordinary run the same every time.
    for (const quint32 each : {1u, 2u, 3u, 4u, 5u})
        QTest::addRow("seed%u", each) << each << stepCount;
}

void TestRandomUse::staysConsistent()
{
    QFETCH(quint32, runSeed);
    QFETCH(int, stepCount);
    seed = runSeed;
    random.seed(runSeed);
    expected = Expected{};
    failure.clear();
    steps = form->findChild<QUndoStack *>();
    // The stack must be empty for the next line too, as QUndoStack accepts a new limit only then.
    QVERIFY(steps && steps->count() == 0);
    steps->setUndoLimit(0); // every step of the run can be undone, to check the whole way back
    // The start is entry 0, matching the index of an empty undo stack.
    history = {expected};
    lastIndex = 0;
    pendingEdit = false;
    undoTarget = -1;
    // The counter is a member so that Fail and Trace can name the current step.
    for (step = 1; step <= stepCount && failure.isEmpty(); ++step) {
        checkRandomRange = false;
        // Whatever this step does first closes a cell editor left open: that edit is a step.
        if (pendingEdit) {
            // Stored before the action changes the model, or the two steps would be mixed in one
            // state. Moving lastIndex on lets KeepHistory see the action itself as one step at
            // most.
            history.resize(std::size_t(++lastIndex));
            history.push_back(expected);
            pendingEdit = false;
        }
        // The limits below are running totals of percentages: 40 is past 37 but under 45, so it
        // means Random, which has 8 chances in 100.
        const int action = int(random.bounded(100u));
        if (action < 15)
            TypeCount();
        else if (action < 37)
            TypeCell();
        else if (action < 45)
            FillOrClear(true);
        else if (action < 50)
            FillOrClear(false);
        else if (action < 65)
            ProcessAndCheck();
        else if (action < 70)
            TypeResultBox();
        else if (action < 80)
            Paste();
        else if (action < 85)
            ClearBlock();
        else if (action < 88)
            CopyBlock();
        else if (action < 96)
            UndoOrRedo(true);
        else
            UndoOrRedo(false);
        // A failed check in a driver function leaves only that function, so without this the run
        // would go on with a model that no longer fits the window.
        if (QTest::currentTestFailed())
            Fail(QStringLiteral("a driver step failed"));
        // After a message box closes, a window manager activates the form again; the offscreen
        // platform has none, so do its part.
        if (!form->isActiveWindow()) {
            form->activateWindow();
            if (!QTest::qWaitForWindowActive(form.get()))
                Fail(QStringLiteral("the form did not become active again"));
        }
        Compare();
        KeepHistory(action);
    }
    if (failure.isEmpty()) {
        // The last step may leave an editor open, and UndoAndRedoAll closes it by moving the
        // focus, so its edit is counted first.
        if (pendingEdit) {
            history.resize(std::size_t(++lastIndex));
            history.push_back(expected);
            pendingEdit = false;
        }
        UndoAndRedoAll();
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(TestRandomUse)
#include "tst_randomuse.moc"

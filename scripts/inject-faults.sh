#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Faults made on purpose, to see the tests catch them. Each fault in the list at the end is a small
# edit of the kind a developer makes by mistake. The tree as it stands (tracked files of the working
# copy) is copied to a scratch folder and built once; then each fault is applied, the tree rebuilt
# and the whole suite run, and the file put back. A fault counts as caught only when a test aimed
# at its behaviour fails (the fault's "aimed" line, a regular expression over CTest names): one
# that only the random-use test notices, or none, survives. Prints the table of faults and the
# tests that caught them; exits 1 when a fault survives, no longer applies or does not build.
# usage: scripts/inject-faults.sh [--list] [--keep] [PATTERN]
#   INJECT_CTEST_ARGS (environment) passes more arguments to ctest, e.g. -E 'spreadsheets|orca' to
#   leave out the slow entries no fault is aimed at
#   PATTERN  only the faults whose name matches it (grep -E)
#   --list   print the faults and stop;  --keep  leave the scratch folder for a look
# Needs: what the build needs, perl.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
list=false keep=false pattern=""
for arg in "$@"; do
    case "$arg" in
    --list) list=true ;;
    --keep) keep=true ;;
    -*) echo "unknown option $arg" >&2; exit 2 ;;
    *) pattern=$arg ;;
    esac
done

# The fault list: "@@ area: what goes wrong", then "file:", "aimed:", and the edit as lines of the
# text to find ("- ", exactly once in the file) and of its replacement ("+ "; none deletes it).
faults_text=$(sed -n '/^__FAULTS__$/,$p' "$0" | tail -n +2)
names=() files=() aims=() froms=() tos=()
while IFS= read -r line; do
    case "$line" in
    "@@ "*) names+=("${line#@@ }") files+=("") aims+=("") froms+=("") tos+=("") ;;
    "file: "*) files[-1]=${line#file: } ;;
    "aimed: "*) aims[-1]=${line#aimed: } ;;
    "- "*) froms[-1]+="${froms[-1]:+$'\n'}${line#- }" ;;
    "+ "*) tos[-1]+="${tos[-1]:+$'\n'}${line#+ }" ;;
    "+") tos[-1]+=$'\n' ;;
    "" | "#"*) ;;
    *) echo "fault list: cannot read: $line" >&2; exit 2 ;;
    esac
done <<<"$faults_text"

selected=()
for i in "${!names[@]}"; do
    [[ -z "$pattern" ]] || grep -qE -- "$pattern" <<<"${names[$i]}" || continue
    selected+=("$i")
done
if $list; then
    for i in "${selected[@]}"; do printf '%s  (%s; aimed: %s)\n' "${names[$i]}" "${files[$i]}" "${aims[$i]}"; done
    exit 0
fi
[[ ${#selected[@]} -gt 0 ]] || { echo "no fault matches $pattern" >&2; exit 2; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/inject-faults.XXXXXX")
$keep || trap 'rm -rf "$scratch"' EXIT
echo "scratch copy: $scratch" >&2
(cd "$root" && git ls-files -z | tar --null -T - -cf -) | tar -xf - -C "$scratch/"
mkdir -p "$scratch/pristine"
cmake -S "$scratch" -B "$scratch/build" -DCMAKE_BUILD_TYPE=Release >"$scratch/configure.log" 2>&1 ||
    { cat "$scratch/configure.log" >&2; exit 1; }

# Replaces the text exactly once, literally; exit 3 when it is not there exactly once.
replace() {
    FROM=$2 TO=$3 perl -e '
        my $file = shift; local $/; open my $in, "<", $file or die "$file: $!"; my $text = <$in>; close $in;
        my $count = () = $text =~ /\Q$ENV{FROM}\E/g;
        exit 3 if $count != 1;
        $text =~ s/\Q$ENV{FROM}\E/$ENV{TO}/;
        open my $out, ">", $file or die "$file: $!"; print $out $text; close $out;' "$1"
}

# Builds and runs the suite; prints the names of the tests that did not pass.
run_suite() {
    cmake --build "$scratch/build" -j"$jobs" >"$scratch/build.log" 2>&1 || return 2
    # shellcheck disable=SC2086 # the extra arguments are words on purpose
    ctest --test-dir "$scratch/build" -j"$jobs" --timeout 120 ${INJECT_CTEST_ARGS:-} >"$scratch/test.log" 2>&1 || true
    sed -nE "s/^[[:space:]]*[0-9]+ - ([^ ]+) \\(.*/\\1/p" "$scratch/test.log" | sort -u
}

echo "building the tree as it is and running the suite once" >&2
status=0
if ! failing=$(run_suite) || [[ -n "$failing" ]]; then
    echo "the tree itself does not build or pass:" >&2
    echo "${failing:-$(tail -n 30 "$scratch/build.log")}" >&2
    exit 1
fi

printf '| fault | caught by |\n| --- | --- |\n'
for i in "${selected[@]}"; do
    file=$scratch/${files[$i]}
    cp "$file" "$scratch/pristine/current"
    verdict=""
    if ! replace "$file" "${froms[$i]}" "${tos[$i]}"; then
        verdict="DOES NOT APPLY (the text to change is not in ${files[$i]} exactly once)"
    elif ! failing=$(run_suite); then
        verdict="DOES NOT BUILD"
        tail -n 20 "$scratch/build.log" >&2
    else
        caught=$(tr '\n' ' ' <<<"$failing" | sed 's/ $//; s/ /, /g')
        if [[ -z "$failing" ]]; then
            verdict="SURVIVES"
        elif ! grep -qE -- "${aims[$i]}" <<<"$failing"; then
            verdict="SURVIVES its tests (${aims[$i]}); only $caught"
        else
            verdict=$caught
        fi
    fi
    cp "$scratch/pristine/current" "$file"
    touch "$file" # newer than the faulty build's object
    [[ "$verdict" =~ ^(SURVIVES|DOES) ]] && status=1
    printf '| %s | %s |\n' "${names[$i]}" "$verdict"
done
exit "$status"

__FAULTS__
# The block reader: pasted text (and a file's) to a block of cells.
@@ reader: a quote after a lone CR opens no field, so its tab or semicolon parts the text
file: worksheet/blocktext.cpp
aimed: tst_blocktext
-     kind[static_cast<unsigned char>('\r')] |= Parting;
+     (void)0;

@@ reader: blank lines at the end are kept, so a block from a spreadsheet gets an empty last row
file: worksheet/blocktext.cpp
aimed: tst_blocktext
- while (!rows.empty() && rows.back().blank)
-         rows.pop_back();
+ (void)0;

@@ reader: a field keeps the blanks after it
file: worksheet/blocktext.cpp
aimed: tst_blocktext
- while (rules.trimmed && !rest.empty() && IsBlank(rest.back(), rules))
+ while (false && !rest.empty() && IsBlank(rest.back(), rules))

@@ reader: short rows are not filled up to the widest
file: worksheet/blocktext.cpp
aimed: tst_blocktext
- row.fields.resize(std::size_t(reading.cols));
+ row.fields.shrink_to_fit();

@@ reader: a doubled quote in a quoted field stays doubled
file: worksheet/blocktext.cpp
aimed: tst_blocktext
- i += text[i] == '"'; // the second quote of a doubled one
+ i += 0;

@@ reader: a Windows line end reads as two, leaving blank rows between the rows
file: worksheet/blocktext.cpp
aimed: tst_blocktext
- pos += text.compare(pos, 2, "\r\n") == 0 ? 2 : 1;
+ pos += 1;

@@ reader: a text of exactly the paste limit is refused
file: worksheet/blocktext.cpp
aimed: tst_blocktext
- if (text.size() > MaxPastedTextBytes) {
+ if (text.size() >= MaxPastedTextBytes) {

@@ reader: a block of eleven columns is not refused for its size
file: worksheet/blocktext.cpp
aimed: tst_blocktext
- if (reading.rows > MaxBlockSide || reading.cols > MaxBlockSide) {
+ if (reading.rows > MaxBlockSide) {

# The block writers: text and delimited text, SYLK and Gnumeric's XML for the spreadsheets, HTML
# and RTF.
@@ writers: a single cell is written with a line end
file: worksheet/blocktext.cpp
aimed: tst_blocktext|tst_editing
- if (block.size() == 1 && block.front().size() == 1)
+ if (block.size() == 1 && block.front().size() == 0)

@@ writers: delimited text leaves a cell holding the separator unquoted
file: worksheet/blocktext.cpp
aimed: tst_blocktext|tst_matrixfile
- cell.find_first_of(std::string{'"', '\n', '\r', separator})
+ cell.find_first_of(std::string{'"', '\n', '\r'})

@@ writers: delimited text leaves a quote in a quoted cell single
file: worksheet/blocktext.cpp
aimed: tst_blocktext|tst_matrixfile
- text += ch == '"' ? std::string_view("\"\"") : std::string_view(&ch, 1);
+ text += std::string_view(&ch, 1);

@@ writers: SYLK leaves a ";" in a text single
file: worksheet/clipboardformats.cpp
aimed: tst_blocktext
- sylk += ";;";
+ sylk += ";";

@@ writers: SYLK swaps rows and columns
file: worksheet/clipboardformats.cpp
aimed: tst_blocktext|wayland_calc|spreadsheets_roundtrip
- sylk += "C;Y" + std::to_string(r + 1) + ";X" + std::to_string(c + 1) + ";K";
+ sylk += "C;Y" + std::to_string(c + 1) + ";X" + std::to_string(r + 1) + ";K";

@@ writers: SYLK writes every number as a text, which a spreadsheet does not sum
file: worksheet/clipboardformats.cpp
aimed: tst_blocktext|wayland_calc|spreadsheets_roundtrip
- if (const std::optional<std::string> value = NumberValue(cell, decimalSeparator)) {
+ if (const std::optional<std::string> value = std::nullopt) {

@@ writers: Gnumeric's XML numbers the rows from 1
file: worksheet/clipboardformats.cpp
aimed: tst_blocktext
- xml += "<gnm:Cell Row=\"" + std::to_string(r) + "\" Col=\""
+ xml += "<gnm:Cell Row=\"" + std::to_string(r + 1) + "\" Col=\""

@@ writers: HTML leaves "<" unescaped
file: worksheet/clipboardformats.cpp
aimed: tst_blocktext
- html += "&lt;";
+ html += "<";

@@ writers: RTF writes UTF-16 units from U+8000 on unsigned
file: worksheet/clipboardformats.cpp
aimed: tst_blocktext
- std::to_string(static_cast<std::int16_t>(unit))
+ std::to_string(unit)

@@ writers: RTF leaves "}" unescaped
file: worksheet/clipboardformats.cpp
aimed: tst_blocktext
- if (ch == '\\' || ch == '{' || ch == '}') {
+ if (ch == '\\' || ch == '{') {

@@ writers: copy reads the cells one row down
file: worksheet/blocktext.cpp
aimed: tst_blocktext|tst_editing
- cells.push_back(grid.Cell(c, r));
+ cells.push_back(grid.Cell(c, r + 1));

# Outside text: the encoding of a file's and another program's clipboard bytes.
@@ decoding: UTF-16 without a mark is read in the byte order its zero bytes rule out
file: worksheet/textdecoding.cpp
aimed: tst_textdecoding|tst_clipboard
- return evenZeros > oddZeros;
+ return evenZeros < oddZeros;

@@ decoding: Cyrillic in UTF-16 without a mark, which has no zero byte, is read as UTF-8 controls
file: worksheet/textdecoding.cpp
aimed: tst_textdecoding|tst_clipboard
- if (asUtf8.refusal == Refusal::None && !HoldsStrayControl(asUtf8.text))
+ if (asUtf8.refusal == Refusal::None)

@@ decoding: a charset named in capitals is not read
file: worksheet/textdecoding.cpp
aimed: tst_textdecoding
- [](unsigned char ch) { return char(std::tolower(ch)); });
+ [](unsigned char ch) { return char(ch); });

@@ decoding: an overlong UTF-8 form is taken for a character
file: worksheet/textdecoding.cpp
aimed: tst_textdecoding|tst_matrixfile
- low = lead == 0xE0 ? 0xA0 : 0x80;
+ low = 0x80;

@@ paste: Calc's quoted text is read as UTF-8 whatever its bytes show (nothing pastes from GTK 3 Calc)
file: window/clipboard.cpp
aimed: tst_clipboard
- EncodingOfMimeType(format.toStdString()));
+ TextEncoding::Utf8);

@@ paste: a text one byte over the limit is cut to the limit and pastes
file: window/clipboard.cpp
aimed: tst_clipboard
- text->resize(std::min(text->size(), MaxPastedTextBytes + 1));
+ text->resize(std::min(text->size(), MaxPastedTextBytes));

# Paste and clear.
@@ paste: growing the columns leaves the column count box as it was
file: worksheet/worksheet.cpp
aimed: tst_worksheet|tst_editing
- std::pair{&sheet.RowCountText, rows}, std::pair{&sheet.ColumnCountText, cols}
+ std::pair{&sheet.RowCountText, rows}

# Sizes and opening a file.
@@ sizes: Enter shows only the row count box again, "11" stays in the column box at ten
file: window/Unit1.cpp
aimed: tst_form
- history->Perform(applyTyped, CountBoxes);
+ history->Perform(applyTyped, RowCountBox);

@@ open: the count boxes keep what was typed instead of the file's size
file: window/document.cpp
aimed: tst_matrixfile
- OpenMatrixBlock(sheet, *block); }, CountBoxes,
+ OpenMatrixBlock(sheet, *block); }, NoShow,

@@ open: a count typed as "04" stays so when a file of four rows opens
file: worksheet/worksheet.cpp
aimed: tst_worksheet
- sheet.RowCountText.clear();
+ (void)0;

@@ history: a command that fails still shows the count boxes anyway
file: window/sheethistory.h
aimed: tst_sheethistory|tst_form
- answer.outcome == Outcome::Done ? shownAnyway : NoShow
+ shownAnyway

@@ paste: a block reaching one column past the matrix is taken
file: worksheet/worksheet.cpp
aimed: tst_worksheet|tst_editing
- lastCol > MaxMatrixSide ||
+ lastCol > MaxMatrixSide + 1 ||

@@ paste: the marks stay on pasted cells
file: worksheet/worksheet.cpp
aimed: tst_worksheet|tst_pointing|tst_editing
- ForgetMarks(sheet);
-     return {Outcome::Done, {}, block};
+ return {Outcome::Done, {}, block};

@@ paste: a refused paste says nothing
file: window/Unit1.cpp
aimed: tst_editing
- ShowMessage(this, Texts::PasteRefusal(answer));
+ (void)answer;

@@ clear: cells beyond the shown size are emptied too
file: worksheet/worksheet.cpp
aimed: tst_worksheet|tst_editing
- const int lastCol = std::min<int>(range.col + range.cols - 1, sheet.MatrixCols);
+ const int lastCol = range.col + range.cols - 1;

@@ clear: the selection's last row is left as it was
file: worksheet/worksheet.cpp
aimed: tst_worksheet|tst_editing
- for (int r = std::max(range.row, 1); r <= lastRow; ++r) {
+ for (int r = std::max(range.row, 1); r < lastRow; ++r) {

@@ clear: the selection's first column is left as it was
file: worksheet/worksheet.cpp
aimed: tst_worksheet|tst_editing
- for (int c = std::max(range.col, 1); c <= lastCol; ++c) {
+ for (int c = std::max(range.col + 1, 1); c <= lastCol; ++c) {

# The marks and their roles: tint, bold, tooltip.
@@ marks: MAX is tinted blue and MIN orange
file: window/formcolours.cpp
aimed: tst_pointing
- if (marks == MaxMark)
+ if (marks == MinMark)

@@ marks: a cell holding both MAX and MIN is tinted as MIN
file: window/formcolours.cpp
aimed: tst_pointing
- return marks == MinMark ? QColor(166, 206, 255) : QColor(214, 196, 240);
+ return marks != MaxMark ? QColor(166, 206, 255) : QColor(214, 196, 240);

@@ marks: only MAX cells are bold
file: window/gridmodel.cpp
aimed: tst_pointing
- return marks && marks(place) != NoMark ? QVariant(markFont) : QVariant();
+ return marks && marks(place) == MaxMark ? QVariant(markFont) : QVariant();

@@ marks: the explanation reaches the tooltip but not a screen reader
file: window/gridmodel.cpp
aimed: tst_pointing
- case Qt::ToolTipRole:
-     case Qt::AccessibleDescriptionRole: {
+ case Qt::ToolTipRole: {

@@ marks: every cell holding MAX is also marked MIN
file: worksheet/worksheet.cpp
aimed: tst_worksheet|tst_pointing
- (value == minimum ? MinMark : NoMark)
+ (value == maximum ? MinMark : NoMark)

@@ marks: typing into a marked cell keeps the marks
file: window/sheethistory.cpp
aimed: tst_pointing|tst_sheethistory
- ForgetMarks(sheet);
-     screen.matrix->ShowNewCells();
+ screen.matrix->ShowNewCells();

@@ marks: a cell holding both is named "MAX" alone
file: texts/texts.cpp
aimed: tst_texts|tst_pointing
- return Tr("MAX, MIN");
+ return Tr("MAX");

# The history and the announcements of what changed.
@@ history: a change of the marks is kept but not announced
file: window/sheethistory.cpp
aimed: tst_sheethistory
- IfChanged<&Worksheet::Marks, MatrixCells>,
+ IfChanged<&Worksheet::Marks, KeptOnly>,

@@ history: a new MAX text shows in the MIN box
file: window/sheethistory.cpp
aimed: tst_sheethistory
- {&Boxes::max, &Worksheet::MaxText,
+ {&Boxes::min, &Worksheet::MaxText,

@@ history: redo after an undo shows nothing
file: window/sheethistory.cpp
aimed: tst_sheethistory|tst_editing
- if (done) {
+ if (!done) {

@@ history: a new size of the matrix is announced to the means grid
file: window/sheethistory.cpp
aimed: tst_sheethistory|tst_editing
- screen.matrix->ShowNewSize();
+ screen.means->ShowNewSize();

@@ history: a cell typed and put back becomes a step
file: window/sheethistory.cpp
aimed: tst_sheethistory|tst_editing
- if (sheet.StringGrid1 == shown->StringGrid1) {
+ if (false) {

@@ history: what was typed into MAX stays when the results come out the same
file: window/sheethistory.cpp
aimed: tst_form|tst_editing|tst_sheethistory
- {&Boxes::max, &Worksheet::MaxText, MaxBox, true}
+ {&Boxes::max, &Worksheet::MaxText, MaxBox, false}

@@ history: what was typed into MAX is lost on undo and redo
file: window/sheethistory.cpp
aimed: tst_editing|tst_sheethistory
- (*shown).*row.text = typed;
+ (void)typed;

@@ history: new cells are announced for the first row only
file: window/gridmodel.cpp
aimed: tst_sheethistory|tst_pointing|tst_gridmodel
- emit dataChanged(index(0, 0), index(shownRows - 1, shownCols - 1));
+ emit dataChanged(index(0, 0), index(0, shownCols - 1));

@@ history: new row numbers are not announced
file: window/gridmodel.cpp
aimed: tst_sheethistory|tst_pointing|tst_gridmodel
- emit headerDataChanged(Qt::Vertical, 0, shownRows - 1);
+ (void)0;

@@ history: a copy of a grid writes into the cells it shares
file: worksheet/stringgrid.cpp
aimed: tst_stringgrid
- else if (cells.use_count() != 1)
+ else if (false)

@@ history: grids of different sizes compare equal
file: worksheet/stringgrid.cpp
aimed: tst_stringgrid
- if (colCount != other.colCount || rowCount != other.rowCount)
-         return false;
-     if (cells == other.cells)
+ if (cells == other.cells)

# The context menu's enabled states.
@@ menu: "Очистить" looks at the selection's first column only
file: window/Unit1.cpp
aimed: tst_menustates
- for (int c = range.col; c < range.col + range.cols; ++c)
+ for (int c = range.col; c < range.col + 1; ++c)

@@ menu: "Вставить" is enabled for an empty text of this program's own
file: window/clipboard.cpp
aimed: tst_menustates
- (data->hasText() && !data->text().isEmpty())
+ data->hasText()

@@ menu: "Вставить" is enabled for a copied empty cell
file: window/clipboard.cpp
aimed: tst_menustates
- return block->OffersText();
+ return true;

@@ menu: another program's clipboard disables "Вставить"
file: window/clipboard.cpp
aimed: tst_menustates|tst_stuckclipboard
- if (!clipboard->ownsClipboard())
-         return true;
+ if (!clipboard->ownsClipboard())
+         return false;

@@ menu: Ctrl+V stays disabled after a menu that had nothing to paste
file: window/Unit1.cpp
aimed: tst_menustates
- for (QAction *action : {copyAction, pasteAction, clearAction})
+ for (QAction *action : {copyAction, clearAction})

@@ menu: "Повторить" follows whether there is a step to undo
file: window/Unit1.cpp
aimed: tst_menustates|tst_editing
- &QUndoStack::canRedoChanged, redoAction
+ &QUndoStack::canUndoChanged, redoAction

# The printed page and the printer.
@@ page: the marks are dropped, so MAX and MIN are not shown in the cells
file: page/page.cpp
aimed: tst_page
- content.marks.push_back(sheet.Marks[std::size_t(c)][std::size_t(r)]);
+ content.marks.push_back(NoMark);

@@ page: the PDF's page is placed from the margins again, so it runs past them
file: page/page.cpp
aimed: tst_page
- PaintMatrixPage(painter, QRectF(QPointF(0, 0), writer.pageLayout().paintRectPixels(writer.resolution()).size()),
+ PaintMatrixPage(painter, writer.pageLayout().paintRectPixels(writer.resolution()),

@@ page: long numbers lose digits instead of shrinking to fit their cells
file: page/page.cpp
aimed: tst_page
- std::clamp(widest / needed, 0.5, 1.0)
+ std::clamp(widest / needed, 1.0, 1.0)

@@ printing: a printer that fails is not worded, so the message is empty
file: window/printdialog.cpp
aimed: tst_printdialog
-     if (!printed && failure)
+     if (false && failure)
@@ command line: a file with an incorrect cell counts as processed in the exit code
file: commandline/commandline.cpp
aimed: tst_commandline
- allProcessed = allProcessed && result.status == FileResult::Status::Processed;
+ allProcessed = allProcessed && result.status != FileResult::Status::Refused;

@@ command line: CSV writes the means with the user's decimal separator
file: commandline/report.cpp
aimed: tst_commandline
- decimalSeparator(reportFormat == ReportFormat::Text ?
+ decimalSeparator(reportFormat != ReportFormat::Json ?

@@ command line: CSV gives the bad cell's row as its column
file: commandline/report.cpp
aimed: tst_commandline
- cells.push_back(present ? Number(value.cell.col) : std::string());
+ cells.push_back(present ? Number(value.cell.row) : std::string());

@@ command line: JSON leaves out the bad cell, so the two machine forms differ
file: commandline/report.cpp
aimed: tst_commandline
- if (!value.present)
+ if (!value.present || field.shape == FieldShape::BadCell)

@@ command line: a CSV text that begins with = is read by a spreadsheet as a formula
file: commandline/report.cpp
aimed: spreadsheets_csvreport
- std::string_view("=+-@\t\r")
+ std::string_view("+-@\t\r")

@@ command line: JSON leaves a backslash unescaped
file: commandline/report.cpp
aimed: tst_commandline
- if (ch == '"' || ch == '\\') {
+ if (ch == '"') {

@@ command line: an ESC or a CR from a file reaches the terminal in the text report
file: commandline/report.cpp
aimed: tst_commandline
- if (byte < 0x20 || byte == 0x7f) {
+ if (byte < 0x20 && byte != 0x1b && byte != '\r') {

@@ command line: a bidirectional override from a file reverses the text report's line
file: commandline/report.cpp
aimed: tst_commandline
- (code >= 0x202a && code <= 0x202e) ||
+ false ||

@@ command line: --help into a full device counts as done
file: commandline/commandline.cpp
aimed: tst_commandline
- return std::fflush(to) == 0 && !std::ferror(to);
+ return std::fflush(to) == 0 || true;

@@ command line: standard input is read only up to the limit, so a larger one is not refused
file: commandline/namedfile.cpp
aimed: tst_commandline
- constexpr std::size_t limit = MaxTableTextBytes + 1;
+ constexpr std::size_t limit = MaxTableTextBytes;

@@ command line: a flag of Qt's takes the file name after it
file: commandline/commandline.cpp
aimed: tst_commandline
- if (key == flag)
-             return 1;
+ if (key == flag)
+             return 2;
# The language: Russian unless English is asked for, Qt's own texts too.
@@ language: Qt's own texts are Russian only where the locale is Russian
file: language/language.cpp
aimed: tst_language
- if (chosen == Russian) {
+ if (chosen == Russian && QLocale::system().language() == QLocale::Russian) {

@@ language: the locale chooses the language when none is asked for
file: language/language.cpp
aimed: tst_language
- requested = Russian;
+ requested = QLocale::system().name();

@@ language: the name after --lang is left for a file to open
file: commandline/commandline.cpp
aimed: tst_language|tst_commandline
- if (!value())
+ if (false)

@@ language: a region after a hyphen is not dropped, so "en-GB" is no English
file: language/language.cpp
aimed: tst_language|tst_commandline
- language.at(i) == u'_' || language.at(i) == u'-' ||
+ language.at(i) == u'_' ||

@@ language: the command line refuses a language name with a region, which the window takes
file: commandline/commandline.cpp
aimed: tst_commandline
- if (!value())
+ if (!value() || arguments.at(i).contains(u'_'))
@@ language: the program's English is not linked into the program
file: language/language.cpp
aimed: tst_language
- Q_INIT_RESOURCE(translations);
+ (void)0;
@@ document: a save leaves the title marked as changed
file: window/document.cpp
aimed: tst_document
- saved = FileCellsOf(history->Sheet());
+ saved = FileCells();

@@ document: closing goes on though the question was cancelled
file: window/Unit1.cpp
aimed: tst_document
- event->setAccepted(document->MayClose());
+ document->MayClose();

@@ document: a save forgets its own stamp and takes its write for another program's
file: window/fileaccess.cpp
aimed: tst_document
- Remember(path, *form, written.stamp);
+ Remember(path, *form, currentStamp);

@@ document: Ctrl+S writes a .csv with commas whatever form it was read in
file: window/document.cpp
aimed: tst_matrixfile
- TableForm form = files->CurrentForm();
+ TableForm form = TableForm::CommaCsv;

@@ files: a save gives the file the default mode
file: worksheet/filebytes_posix.cpp
aimed: tst_filebytes|tst_document
- if (fchmod(fd, mode & 07777) != 0)
+ if (fchmod(fd, 0644) != 0)

# Workbooks: a hostile package must stay small and be refused; cells must read as they are.
@@ workbook: a part is inflated past the limit, so a zip bomb is opened
file: worksheet/workbook.cpp
aimed: tst_workbook
- if (inflated > MaxWorkbookPartBytes) {
+ if (false) {

@@ workbook: a document type is read, so a part may declare entities
file: worksheet/workbook.cpp
aimed: tst_workbook
- XML_SetStartDoctypeDeclHandler(parser.get(), OnDoctype);
+ (void)OnDoctype;

@@ workbook: ODF's repeated cells count once
file: worksheet/workbook.cpp
aimed: tst_workbook
- return std::max<std::int64_t>(count, 1);
+ return std::min<std::int64_t>(count, 1);

@@ workbook: "007" is saved as the number 7
file: worksheet/workbook.cpp
aimed: tst_workbook
- return error == std::errc() && end == text.data() + text.size() && std::to_string(value) == text &&
+ return error == std::errc() && end == text.data() + text.size() &&

@@ workbook: an encrypted entry is read as if it were not
file: worksheet/workbook.cpp
aimed: tst_workbook
- if (info.flag & 1)
-         return PartAnswer::Encrypted;

@@ formats: a file read by its content is saved in the form its name calls for
file: window/fileaccess.cpp
aimed: tst_matrixfile
- reading.form ? *reading.form : FormForFileName(QFileInfo(path).fileName().toStdString(), csv, csv);
+ FormForFileName(QFileInfo(path).fileName().toStdString(), csv, csv);

# Recovery: a dead window's matrix comes back; a window that ends without a loss leaves no copy.
@@ recovery: undoing an open keeps the opened file's tie
file: window/sheethistory.cpp
aimed: tst_document
- showTie(ties->before);
+ showTie(ties->after);

@@ recovery: a window closed without a loss leaves its copy behind
file: window/document.cpp
aimed: tst_recovery
- recovery->Discard();
+ (void)recovery;

@@ recovery: a copy from a newer version is read as this version's
file: worksheet/recoverycopy.cpp
aimed: tst_recoverycopy
- if (reader.Ok() && version > RecoveryCopyVersion)
+ if (reader.Ok() && version > RecoveryCopyVersion + 1)

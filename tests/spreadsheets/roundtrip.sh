#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# The program beside LibreOffice Calc and Gnumeric, as users have them: every pairing of en_US and
# ru_RU between the program and the spreadsheets, and Calc under each desktop integration a user
# may have (X11, GTK 3 as GNOME, Xfce, Cinnamon and MATE install it, KF5 as KDE does), each of
# which puts its text on the clipboard in forms of its own. A matrix and its means copied here
# arrive in each spreadsheet as the same numbers, in the sheet's own font; a block copied there
# pastes here cell for cell; cells holding a tab or a line break stay one cell each through both
# (and back through Calc); text with CR line ends or trailing blank lines pastes as its lines.
# Then, in each locale, the matrix files of tests/spreadsheets/matrixfiles.sh: saved here and
# opened there, written there and opened here.
# usage: roundtrip.sh PROGRAM CLIPBOARDTOOL [LANE]
#   Without LANE every lane runs side by side, each on a private Xvfb with cwm of its own. A LANE
#   runs alone, on DISPLAY when it is set: calc-x11, calc-gtk3 or calc-kf5 (Calc under that
#   integration, which is checked to be the one that runs), gnumeric (and an editor's text), or
#   files.
# Needs: xvfb, cwm, x11-utils, xdotool, libreoffice-calc, libreoffice-gtk3, libreoffice-kf5,
# gnumeric, python3, locales (localedef).
# Each check is a function check_*(sheet window, program window) run for every pairing by the
# loop at the end; a new check is one more function and its name in that list.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/need.sh"
lanes=(calc-x11 calc-gtk3 calc-kf5 gnumeric files)

# Calc's integration of a lane: the VCL plug-in LibreOffice loads, and the package that brings it.
vcl_plugin() { case $1 in calc-x11) echo gen ;; calc-gtk3) echo gtk3 ;; calc-kf5) echo kf5 ;; esac; }
vcl_package() { case $1 in gen) echo libreoffice-core ;; *) echo "libreoffice-$1" ;; esac; }
need_vcl_plugin() { # PLUGIN
    local library
    library="$(dirname "$(realpath "$(command -v soffice)")")/libvclplug_$1lo.so"
    [[ -f "$library" ]] && return
    echo "$(basename "$0"): Calc's integration $1 is missing: install the package $(vcl_package "$1")" \
        "(bash scripts/install-deps.sh --tests installs what every test needs)" >&2
    exit 1
}
need_tools() { # LANE...
    local lane
    need xdotool xdotool
    need python3 python3
    need localedef locales
    for lane in "$@"; do
        case $lane in
        calc-*) need soffice libreoffice-calc && need_vcl_plugin "$(vcl_plugin "$lane")" ;;
        gnumeric) need gnumeric gnumeric && need ssconvert gnumeric ;;
        files) need soffice libreoffice-calc && need ssconvert gnumeric ;;
        *) echo "unknown lane $lane (one of ${lanes[*]})" >&2 && exit 2 ;;
        esac
    done
}
# Locales of its own, so that the machine needs none generated.
make_locales() { # FOLDER
    local locale
    mkdir -p "$1"
    for locale in en_US ru_RU; do
        localedef -i "$locale" -f UTF-8 "$1/$locale.UTF-8" 2>/dev/null || [[ -d "$1/$locale.UTF-8" ]]
    done
}

if [[ $# -eq 2 ]]; then
    # Every lane side by side, each on its own X server: they share no focus and no clipboard.
    need_tools "${lanes[@]}"
    lanes_work=$(mktemp -d)
    lane_pids=()
    end_lanes() {
        local pid
        for pid in "${lane_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
        wait 2>/dev/null || true
        rm -rf "$lanes_work"
    }
    trap end_lanes EXIT
    make_locales "$lanes_work/locale"
    for lane in "${lanes[@]}"; do
        env -u DISPLAY ROUNDTRIP_LOCPATH="$lanes_work/locale" bash "${BASH_SOURCE[0]}" "$1" "$2" "$lane" \
            >"$lanes_work/$lane.log" 2>&1 &
        lane_pids+=($!)
    done
    failed=()
    for i in "${!lanes[@]}"; do
        status=0
        wait "${lane_pids[$i]}" || status=$?
        sed "s/^/[${lanes[$i]}] /" "$lanes_work/${lanes[$i]}.log"
        [[ $status -eq 0 ]] || failed+=("${lanes[$i]}")
    done
    echo "-- all lanes in $SECONDS s"
    [[ ${#failed[@]} -eq 0 ]] || { echo "failed lanes: ${failed[*]}" >&2; exit 1; }
    echo "every check passed"
    exit 0
fi
[[ $# -eq 3 ]] || { echo "usage: roundtrip.sh PROGRAM CLIPBOARDTOOL [LANE]" >&2; exit 2; }
lane=$3
need_tools "$lane"
if [[ -z "${DISPLAY:-}" ]]; then
    exec bash "$here/../../scripts/with-xvfb.sh" --window-manager bash "${BASH_SOURCE[0]}" "$@"
fi
program=$(realpath "$1")
tool=$(realpath "$2")
work=$(mktemp -d)
# Every lasting process started here, also from subshells, with its start time, so that a number
# another process has taken since is left alone; each is ended with the processes it started
# (soffice runs soffice.bin under a launcher), children first.
start_time() { awk '{ print $22 }' "/proc/$1/stat" 2>/dev/null; }
started() { echo "$1 $(start_time "$1")" >>"$work/pids"; }
end_tree() {
    local child
    for child in $(pgrep -P "$1" || true); do end_tree "$child"; done
    kill "$1" 2>/dev/null || true
}
end_started() { # PID TIME
    [[ "$(start_time "$1")" == "$2" ]] && end_tree "$1"
}
cleanup() {
    local pid time
    if [[ -f "$work/pids" ]]; then
        while read -r pid time; do end_started "$pid" "$time" || true; done < <(tac "$work/pids")
    fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

export LOCPATH="${ROUNDTRIP_LOCPATH:-$work/locale}"
[[ -n "${ROUNDTRIP_LOCPATH:-}" ]] || make_locales "$LOCPATH"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

clipboard() { QT_QPA_PLATFORM=xcb "$tool" "$@" 2>/dev/null; }

# Offers FILE's bytes as each TYPE=FILE until another program takes the clipboard, when the tool
# ends by itself (at the latest with the X server).
offer() {
    QT_QPA_PLATFORM=xcb "$tool" offer "$@" >"$work/offer.out" 2>/dev/null &
    for _ in $(seq 100); do grep -q offered "$work/offer.out" 2>/dev/null && return; sleep 0.05; done
    echo "clipboardtool did not take the clipboard" >&2
    return 1
}

# Runs the keys that copy, then waits until the clipboard has a new owner.
copy_with() {
    : >"$work/sentinel"
    offer application/x-rectarrays-sentinel="$work/sentinel"
    "$@"
    for _ in $(seq 200); do
        clipboard formats | grep -q x-rectarrays-sentinel || { sleep 0.2; return 0; }
        sleep 0.05
    done
    echo "nothing was copied" >&2
    return 1
}

# The first visible window that xdotool search finds with these options, waiting up to 90 s for it
# to map. A search fails outright when a window it looks at goes away meanwhile: it is tried again.
window_of() {
    local window
    for _ in $(seq 450); do
        window=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1) || true
        [[ -n "$window" ]] && { echo "$window"; return 0; }
        sleep 0.2
    done
    echo "no window for $*" >&2
    return 1
}
focus() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
    sleep 0.3
}
keys() { xdotool key --delay 30 "$@"; }
repeat() { # COUNT KEY
    local i presses=()
    for ((i = 0; i < $1; i++)); do presses+=("$2"); done
    [[ $1 -eq 0 ]] || keys "${presses[@]}"
}

# --- the spreadsheets: Calc and Gnumeric take the same keys for moving, selecting and copying
start_calc() { # LOCALE -> window
    local profile="$work/calc-$1" document="$work/calc-$1.fods"
    mkdir -p "$profile/user"
    cp "$here/calc-settings.xcu" "$profile/user/registrymodifications.xcu"
    cat >"$document" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet><table:table table:name="Sheet1"><table:table-row><table:table-cell/></table:table-row></table:table></office:spreadsheet></office:body>
</office:document>
EOF
    # The integration is chosen as a desktop session chooses it; KF5's draws through Qt on X11.
    LC_ALL="$1.UTF-8" LANG="$1.UTF-8" SAL_USE_VCLPLUGIN="$plugin" QT_QPA_PLATFORM=xcb \
        soffice -env:UserInstallation="file://$profile" --norestore --nologo "$document" >"$work/calc-$1.log" 2>&1 &
    local launcher=$!
    started "$launcher"
    window_of --name "calc-$1.fods" || return 1
    calc_runs_with "$launcher" "$plugin"
}
# LibreOffice falls back to another integration when the chosen one does not load: the one that
# runs is the plug-in its process has mapped.
descendants() { # PID
    local child
    for child in $(pgrep -P "$1" || true); do
        echo "$child"
        descendants "$child"
    done
}
calc_runs_with() { # LAUNCHER-PID PLUGIN
    local loaded pid
    loaded=$(for pid in $(descendants "$1"); do cat "/proc/$pid/maps" 2>/dev/null; done |
        grep -o 'libvclplug_[a-z0-9]*lo\.so' | sed 's/^libvclplug_//; s/lo\.so$//' | sort -u | tr '\n' ' ')
    if [[ " $loaded" != *" $2 "* ]]; then
        echo "FAIL: Calc runs with the integration '${loaded% }' instead of $2 (package $(vcl_package "$2"))" >&2
        return 1
    fi
    echo "-- Calc runs with its $2 integration (loaded: ${loaded% })" >&2
}

start_gnumeric() { # LOCALE -> window
    local document="$work/gnumeric-$1.gnumeric"
    echo 0 >"$work/zero.csv"
    LC_ALL=C ssconvert "$work/zero.csv" "$document" >/dev/null 2>&1
    LC_ALL="$1.UTF-8" LANG="$1.UTF-8" gnumeric --no-splash "$document" >"$work/gnumeric-$1.log" 2>&1 &
    started $!
    window_of --name "gnumeric-$1.gnumeric"
}

sheet_select() { # WINDOW COL ROW COLS ROWS
    focus "$1"
    keys Escape ctrl+Home
    repeat $(($3 - 1)) Down
    repeat $(($2 - 1)) Right
    repeat $(($5 - 1)) shift+Down
    repeat $(($4 - 1)) shift+Right
}
# A spreadsheet maps its window before its document takes keys: ready once a copy there works.
sheet_ready() { # WINDOW
    for _ in $(seq 30); do
        sheet_select "$1" 1 30 1 1
        copy_with keys ctrl+c 2>/dev/null && return 0
    done
    echo "the spreadsheet in window $1 takes no keys" >&2
    return 1
}
sheet_paste() { # WINDOW COL ROW
    sheet_select "$1" "$2" "$3" 1 1
    keys ctrl+v
    sleep 1
}
sheet_cells() { # WINDOW COL ROW COLS ROWS: "row col N value" or "row col T text" lines
    sheet_select "$@"
    copy_with keys ctrl+c
    clipboard cells
}
sheet_type() { # WINDOW COL ROW TEXT...: one cell a text, rightwards
    local window=$1 col=$2 row=$3 text
    shift 3
    for text in "$@"; do
        sheet_select "$window" "$col" "$row" 1 1
        xdotool type --delay 30 -- "$text"
        keys Return
        col=$((col + 1))
    done
}

# --- the program: the keys follow its tab order from the matrix, which has the focus at start
start_program() { # LOCALE -> window
    # Each start a data folder of its own: a window ended here leaves its recovery copy, which the
    # next start would offer before its window.
    LC_ALL="$1.UTF-8" LANG="$1.UTF-8" QT_QPA_PLATFORM=xcb XDG_DATA_HOME="$(mktemp -d -p "$work")" \
        "$program" >"$work/program-$1.log" 2>&1 &
    started $!
    window_of --pid "$!"
}
stop_program() {
    local pid
    pid=$(xdotool getwindowpid "$1")
    end_started "$pid" "$(grep "^$pid " "$work/pids" | cut -d' ' -f2)"
}
program_random() { # WINDOW ROWS COLS: sizes, fills at random and processes; the matrix has the focus
    focus "$1"
    keys Tab ctrl+a
    xdotool type "$2"
    keys Tab ctrl+a
    xdotool type "$3"
    keys Return Tab space Tab Tab space # Random, then Обработка
    repeat 5 shift+Tab
}
program_copy_matrix() { # WINDOW: the whole matrix, as the program's text
    focus "$1"
    copy_with keys ctrl+a ctrl+c
    clipboard get text/plain
}
program_copy_means() { # WINDOW
    focus "$1"
    repeat 6 Tab
    copy_with keys ctrl+a ctrl+c
    repeat 6 shift+Tab
    clipboard get text/plain
}
program_paste() { # WINDOW COL ROW: pastes there and answers the program's copy of the pasted block
    focus "$1"
    keys ctrl+Home
    repeat $(($3 - 1)) Down
    repeat $(($2 - 1)) Right
    keys ctrl+v
    sleep 0.5
    copy_with keys ctrl+c # the pasted block is selected
    clipboard get text/plain
}

# The numbers of a program's text: one a line, "," read as the decimal point.
numbers_of() { tr '\t' '\n' | grep -v '^$' | tr ',' '.'; }
same_numbers() { # EXPECTED-FILE ACTUAL-FILE
    paste "$1" "$2" | awk -F'\t' '
        { d = $1 - $2; if (d < 0) d = -d; m = $1 < 0 ? -$1 : $1; if (m < 1) m = 1
          if ($2 == "" || d > 1e-12 * m) { bad = 1; print "  expected " $1 ", found " $2 } }
        END { exit bad }'
}
values_of() { # the cells' values in row order; a text cell shows as "text:..."
    # A ru_RU Calc writes the sdval of its own copies with a decimal comma.
    sort -n -k1,1 -k2,2 | awk '{ if ($3 == "N") { gsub(",", ".", $4); print $4 } else print "text:" $4 }'
}

# --- the checks
check_matrix_arrives() { # SHEET-WINDOW PROGRAM-WINDOW
    program_copy_matrix "$2" | numbers_of >"$work/expected"
    sheet_paste "$1" 1 1
    sheet_cells "$1" 1 1 10 3 | values_of >"$work/actual"
    same_numbers "$work/expected" "$work/actual" || fail "$pairing: the matrix in $sheet"
}

check_means_arrive() {
    program_copy_means "$2" | numbers_of >"$work/expected"
    sheet_paste "$1" 1 5
    sheet_cells "$1" 1 5 10 1 | values_of >"$work/actual"
    same_numbers "$work/expected" "$work/actual" || fail "$pairing: the means in $sheet"
    if [[ $sheet == Calc ]] && clipboard get text/html | grep -q 'face='; then
        fail "$pairing: the means in Calc are not in the sheet's own font"
    fi
}

check_block_comes_back() {
    local numbers=(-5 17 0 42 -1 100) typed
    # A spreadsheet busy with its own window may drop a key of the typing: the block is typed again
    # until the sheet holds it, so that what is checked is the paste, not the typing.
    for _ in 1 2 3; do
        sheet_type "$1" 1 8 "${numbers[@]:0:3}"
        sheet_type "$1" 1 9 "${numbers[@]:3:3}"
        typed=$(sheet_cells "$1" 1 8 3 2 | values_of | tr '\n' ' ')
        [[ "$typed" == "${numbers[*]} " ]] && break
        echo "   the block typed into $sheet reads: $typed; typing it again"
    done
    sheet_select "$1" 1 8 3 2
    copy_with keys ctrl+c
    local pasted
    pasted=$(program_paste "$2" 1 1)
    [[ "$pasted" == $'-5\t17\t0\n42\t-1\t100' ]] || fail "$pairing: a block from $sheet pasted as: $pasted"
}

check_quoted_cells_stay_cells() {
    # A tab or a line break reaches a cell through an open editor's own paste.
    local cell text col=0
    for cell in $'x\ny' $'a\tb'; do
        printf '%s' "$cell" >"$work/cell"
        offer text/plain="$work/cell"
        focus "$2"
        keys ctrl+Home
        repeat "$col" Right
        keys Delete F2 ctrl+v Return
        col=$((col + 1))
    done
    focus "$2"
    keys ctrl+Home shift+Right
    copy_with keys ctrl+c
    text=$(clipboard get text/plain)
    [[ "$text" == $'"x\ny"\t"a\tb"' ]] || fail "$pairing: two cells copied as: $text"
    sheet_paste "$1" 1 12
    sheet_cells "$1" 1 12 2 1 | sort -n -k2,2 >"$work/actual"
    printf '1 1 T x\\ny\n1 2 T a\\tb\n' >"$work/expected"
    cmp -s "$work/expected" "$work/actual" || fail "$pairing: two cells in $sheet: $(cat "$work/actual")"
    if [[ $sheet == Calc ]]; then # Gnumeric's text does not quote them, Calc's quoted text does
        sheet_select "$1" 1 12 2 1
        copy_with keys ctrl+c
        text=$(program_paste "$2" 1 2)
        [[ "$text" == $'"x\ny"\t"a\tb"' ]] || fail "$pairing: two cells back from Calc: $text"
    fi
}

check_editor_text_pastes() { # the text of an editor, once per program locale
    local pasted
    printf '1\t2\r3\t4\r' >"$work/text"
    offer text/plain="$work/text"
    pasted=$(program_paste "$2" 1 1)
    [[ "$pasted" == $'1\t2\n3\t4' ]] || fail "$pairing: CR-only text pasted as: $pasted"
    printf '7 8\n\n' >"$work/text"
    offer text/plain="$work/text"
    pasted=$(program_paste "$2" 1 3)
    [[ "$pasted" == $'7\t8' ]] || fail "$pairing: text ending in a blank line pasted as: $pasted"
}

# The files' checks, run with the program and a folder of their own.
source "$here/matrixfiles.sh"
export RECTARRAYS="$program" FILES_WORK="$work/files"
mkdir -p "$FILES_WORK"

# One lane: its spreadsheet in each locale, started once and kept for both program locales.
lane_started=$SECONDS
case $lane in
calc-*) sheet=Calc plugin=$(vcl_plugin "$lane") ;;
gnumeric) sheet=Gnumeric plugin="" ;;
files) sheet="" plugin="" ;;
esac
for sheet_locale in en_US ru_RU; do
    if [[ $lane == files ]]; then
        pairing="files in $sheet_locale"
        echo "-- $pairing"
        started=$SECONDS
        files_saved_here_open_in_spreadsheets "$sheet_locale.UTF-8" || fail "$pairing: saved here, opened there"
        files_from_spreadsheets_open_here "$sheet_locale.UTF-8" || fail "$pairing: written there, opened here"
        echo "   files: $((SECONDS - started)) s"
        continue
    fi
    started=$SECONDS
    if [[ $sheet == Calc ]]; then
        sheet_window=$(start_calc "$sheet_locale")
    else
        sheet_window=$(start_gnumeric "$sheet_locale")
    fi
    sheet_ready "$sheet_window"
    echo "-- $sheet in $sheet_locale started in $((SECONDS - started)) s"
    for program_locale in en_US ru_RU; do
        window=$(start_program "$program_locale")
        pairing="program $program_locale, $sheet${plugin:+ ($plugin)} $sheet_locale"
        echo "-- $pairing"
        program_random "$window" 3 10 # means of three rows: thirds, with 15 digits
        for check in check_matrix_arrives check_means_arrive check_block_comes_back check_quoted_cells_stay_cells; do
            started=$SECONDS
            "$check" "$sheet_window" "$window"
            echo "   $check: $((SECONDS - started)) s"
        done
        if [[ $sheet == Gnumeric && $sheet_locale == en_US ]]; then
            pairing="program $program_locale"
            check_editor_text_pastes "" "$window"
        fi
        stop_program "$window"
    done
done
echo "-- lane $lane in $((SECONDS - lane_started)) s"
[[ $failures -eq 0 ]] || { echo "$failures checks failed" >&2; exit 1; }
echo "every check passed"

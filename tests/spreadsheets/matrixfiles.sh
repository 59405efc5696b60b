#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Matrix files between the program and the real spreadsheets, LibreOffice Calc and Gnumeric, in
# en_US and ru_RU: a matrix the program saves (CSV and TSV) opens in each with the same values,
# and the CSV and TSV files each of them writes (Calc's UTF-16 "Unicode text" too) open in the
# program with the same values. The program is the real one on a private X server, driven with
# keys: `rectarrays FILE` opens a file and Ctrl+Shift+S saves it through its dialog.
#
# A runner can source this file and call, on its X server (DISPLAY set):
#   files_saved_here_open_in_spreadsheets LOCALE   a saved matrix, read back by Calc and Gnumeric
#   files_from_spreadsheets_open_here LOCALE       their CSV and TSV, read back by the program
# with RECTARRAYS set to the program and FILES_WORK to a scratch folder. Run directly, it starts
# its own Xvfb and runs both in both locales.
# usage: tests/spreadsheets/matrixfiles.sh PROGRAM
# Needs: xvfb, xdotool, libreoffice-calc, gnumeric, python3, locales (en_US and ru_RU UTF-8 are made).

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The matrix both ways: 3 x 4, integers of either sign, a decimal, texts a spreadsheet must quote,
# Cyrillic and an empty cell. Cells are "n:VALUE" (a number) or "t:TEXT" (a text); "t:" is empty.
# With "written", the text holding a semicolon holds a blank instead: Calc and Gnumeric leave a
# semicolon unquoted in a comma-separated file, and then the separator rule (a semicolon outside
# quotes means semicolons) splits the file at it.
files_matrix() { # [written]
    local other='x;y'
    [[ "${1:-}" == written ]] && other='x y'
    printf '%s\n' 'n:-17	n:0	n:42	t:a,b' 'n:2.5	t:	t:Ж	n:-3' "t:say \"hi\"	n:1000	t:$other	n:7"
}

# Writes the matrix as a user of the locale types it (decimal comma in ru_RU) as UTF-8 TSV.
files_typed_tsv() { # LOCALE OUT
    files_matrix | python3 "$here/matrixvalues.py" typed "$1" >"$2"
}

# The visible window of the process with exactly that title, waiting up to SECONDS for it (xdotool's
# own name search also matches other windows of the program).
files_window_titled() { # PID TITLE SECONDS
    local window tries=$(($3 * 10))
    for ((; tries > 0; --tries)); do
        for window in $(xdotool search --onlyvisible --pid "$1" --class rectarrays 2>/dev/null); do
            [[ "$(xdotool getwindowname "$window")" == "$2" ]] && { echo "$window"; return 0; }
        done
        sleep 0.1
    done
    return 1
}

# The program opens IN (as `rectarrays IN`) and saves it through Ctrl+Shift+S and its dialog as OUT.
files_program_resave() { # IN OUT LOCALE
    local in=$1 out=$2 pid window dialog
    rm -f "$out"
    # A data folder of its own: the window killed below leaves its recovery copy, which the next
    # start would offer before its window.
    LC_ALL=$3 LANG=$3 QT_QPA_PLATFORM=xcb XDG_DATA_HOME="$(mktemp -d -p "$FILES_WORK")" \
        "$RECTARRAYS" "$in" >"$FILES_WORK/program.log" 2>&1 &
    pid=$!
    # The title names the file opened at start.
    if ! window=$(files_window_titled "$pid" "$(basename "$in") — Прямоугольные массивы. Пример 1." 20); then
        echo "FAIL: the program showed no window for $in" >&2
        kill "$pid" 2>/dev/null
        return 1
    fi
    xdotool windowfocus --sync "$window" && sleep 0.3
    if files_window_titled "$pid" Rectarrays 1 >/dev/null; then # a refusal's message box
        echo "FAIL: the program refused $in" >&2
        kill "$pid" 2>/dev/null
        return 1
    fi
    xdotool key ctrl+shift+s
    if ! dialog=$(files_window_titled "$pid" 'Сохранить как' 10); then
        echo "FAIL: Ctrl+Shift+S opened no dialog" >&2
        kill "$pid" 2>/dev/null
        return 1
    fi
    xdotool windowfocus --sync "$dialog" && sleep 0.3
    xdotool type --delay 2 "$out"
    xdotool key Return
    for _ in $(seq 100); do [[ -s "$out" ]] && break; sleep 0.1; done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [[ -s "$out" ]] || { echo "FAIL: the program saved nothing to $out" >&2; return 1; }
}

# Calc and Gnumeric each read FILE into a spreadsheet document, FILE's values compared with the matrix.
files_spreadsheets_read() { # FILE LOCALE
    # The program's Save As offers a ".csv" with semicolons where the decimal separator is a comma,
    # as Excel there reads it.
    local file=$1 locale=$2 separator=44 status=0
    [[ "$locale" == ru_RU* ]] && separator=59
    [[ "$file" == *.csv ]] || separator=9
    LC_ALL=$locale LANG=$locale soffice -env:UserInstallation="file://$FILES_WORK/calc-$locale" --headless \
        --infilter="Text - txt - csv (StarCalc):$separator,34,76,1" --convert-to ods --outdir "$FILES_WORK/calc" \
        "$file" >"$FILES_WORK/calc.log" 2>&1
    local calc="$FILES_WORK/calc/$(basename "${file%.*}").ods"
    files_matrix | python3 "$here/matrixvalues.py" ods "$locale" "$calc" "Calc read $(basename "$file")" || status=1
    LC_ALL=$locale LANG=$locale ssconvert "$file" "$FILES_WORK/gnumeric.ods" >"$FILES_WORK/gnumeric.log" 2>&1
    files_matrix | python3 "$here/matrixvalues.py" ods "$locale" "$FILES_WORK/gnumeric.ods" \
        "Gnumeric read $(basename "$file")" || status=1
    return $status
}

files_saved_here_open_in_spreadsheets() { # LOCALE
    local locale=$1 status=0 name
    files_typed_tsv "$locale" "$FILES_WORK/typed.tsv"
    for name in saved.csv saved.tsv; do
        files_program_resave "$FILES_WORK/typed.tsv" "$FILES_WORK/$locale-$name" "$locale" || { status=1; continue; }
        files_spreadsheets_read "$FILES_WORK/$locale-$name" "$locale" || status=1
    done
    return $status
}

files_from_spreadsheets_open_here() { # LOCALE
    local locale=$1 status=0 written
    # The document both write from: the matrix's values, read by Calc from an exact UTF-8 file.
    files_matrix written | python3 "$here/matrixvalues.py" typed en_US.UTF-8 >"$FILES_WORK/source.tsv"
    LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 soffice -env:UserInstallation="file://$FILES_WORK/calc-source" --headless \
        --infilter="Text - txt - csv (StarCalc):9,34,76,1" --convert-to ods --outdir "$FILES_WORK" \
        "$FILES_WORK/source.tsv" >"$FILES_WORK/calc.log" 2>&1
    local source="$FILES_WORK/source.ods" out="$FILES_WORK/$locale-written"
    rm -rf "$out" && mkdir -p "$out"
    # Calc as its dialog saves a CSV (in UTF-8: headless it would write ASCII, a "?" for every other
    # character), with tabs, and as UTF-16 "Unicode text".
    local calc=(env LC_ALL="$locale" LANG="$locale" soffice -env:UserInstallation="file://$FILES_WORK/calc-$locale"
        --headless)
    "${calc[@]}" --convert-to "csv:Text - txt - csv (StarCalc):44,34,76" --outdir "$out" "$source" \
        >>"$FILES_WORK/calc.log" 2>&1
    mv "$out/source.csv" "$out/calc.csv"
    "${calc[@]}" --convert-to "tsv:Text - txt - csv (StarCalc):9,34,76" --outdir "$out" "$source" \
        >>"$FILES_WORK/calc.log" 2>&1
    mv "$out/source.tsv" "$out/calc.tsv"
    "${calc[@]}" --convert-to "txt:Text - txt - csv (StarCalc):9,34,65535" --outdir "$out" "$source" \
        >>"$FILES_WORK/calc.log" 2>&1
    mv "$out/source.txt" "$out/calc-unicode.txt"
    # Gnumeric as it saves by default, and with tabs (and CR LF, its text export's default).
    LC_ALL=$locale LANG=$locale ssconvert "$source" "$out/gnumeric.csv" >"$FILES_WORK/gnumeric.log" 2>&1
    LC_ALL=$locale LANG=$locale ssconvert --export-type=Gnumeric_stf:stf_assistant -O "separator='$(printf '\t')'" \
        "$source" "$out/gnumeric.tsv" >>"$FILES_WORK/gnumeric.log" 2>&1
    for written in calc.csv calc.tsv calc-unicode.txt gnumeric.csv gnumeric.tsv; do
        if [[ ! -s "$out/$written" ]]; then
            echo "FAIL: no $written was written in $locale" >&2
            status=1
            continue
        fi
        files_program_resave "$out/$written" "$out/$written.here.tsv" "$locale" || { status=1; continue; }
        files_matrix written | python3 "$here/matrixvalues.py" tsv "$locale" "$out/$written.here.tsv" \
            "the program opened ${written} ($locale)" || status=1
    done
    return $status
}

# Run directly: both checks in both locales on a private X server.
if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
    set -uo pipefail
    RECTARRAYS=$(realpath "${1:?usage: $0 PROGRAM}")
    source "$here/../../scripts/need.sh"
    need Xvfb xvfb
    need xdotool xdotool
    need soffice libreoffice-calc
    need ssconvert gnumeric
    need python3 python3
    need localedef locales
    for locale in en_US.UTF-8 ru_RU.UTF-8; do
        # Generated here when missing, as the locales package's own tool does it.
        locale -a | grep -qix "${locale/UTF-8/utf8}" || localedef -i "${locale%.*}" -f UTF-8 "$locale" 2>/dev/null ||
            {
                echo "FAIL: the locale $locale could not be made: localedef -i ${locale%.*} -f UTF-8 $locale" >&2
                exit 1
            }
    done
    if [[ -z "${FILES_INNER:-}" ]]; then
        FILES_INNER=1 exec bash "$here/../../scripts/with-xvfb.sh" bash "${BASH_SOURCE[0]}" "$RECTARRAYS"
    fi
    FILES_WORK=$(mktemp -d)
    export RECTARRAYS FILES_WORK
    trap 'rm -rf "$FILES_WORK"' EXIT
    failed=0
    for locale in en_US.UTF-8 ru_RU.UTF-8; do
        files_saved_here_open_in_spreadsheets "$locale" || failed=$((failed + 1))
        files_from_spreadsheets_open_here "$locale" || failed=$((failed + 1))
    done
    [[ $failed -eq 0 ]] && echo "matrix files: every check passed" || echo "matrix files: $failed checks failed"
    exit $((failed > 0))
fi

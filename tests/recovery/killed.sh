#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# The real program killed (SIGKILL) at several moments on a private X server, then started again
# with the same private HOME and XDG folders: the copy is offered, Enter restores what the window
# showed (saved with Ctrl+S and read back), "Удалить" removes it, Esc keeps it; a living window's
# copy is not offered to a second one; after a clean close no box comes.
# usage: tests/recovery/killed.sh PROGRAM      (run under scripts/with-xvfb.sh --window-manager)
# Needs: xdotool.
set -euo pipefail
source "$(dirname "$0")/../../scripts/need.sh"
need xdotool xdotool
program=$(realpath "$1")
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
export XDG_RUNTIME_DIR=$work/runtime LC_ALL=C.UTF-8
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
copies=$XDG_DATA_HOME/rectarrays/recovery
title='Прямоугольные массивы. Пример 1.'
fail() { echo "FAIL: $*" >&2; exit 1; }

start() { # the program with the arguments, in the background; pid in $pid
    "$program" "$@" >>"$work/program.log" 2>&1 &
    pid=$!
    pids+=("$pid")
}
main_window() { xdotool search --all --sync --onlyvisible --pid "$pid" --name 'Пример 1' | head -n 1; }
focus() { xdotool windowfocus --sync "$(main_window)"; sleep 0.2; }
keys() { xdotool key --delay 60 "$@"; sleep 0.3; }
# A box of the program (its title is the program's name) is shown, or none within a second.
box_shown() {
    for _ in $(seq 20); do
        # Qt's own 1 x 1 window bears the program's name too.
        for window in $(xdotool search --all --onlyvisible --pid "$pid" --name '^rectarrays$' 2>/dev/null); do
            xdotool getwindowgeometry "$window" | grep -q "Geometry: 1x1" || return 0
        done
        sleep 0.05
    done
    return 1
}
answer_box() { box_shown || fail "no box came"; sleep 0.3; keys "$@"; }
shown_title() { xdotool getwindowname "$(main_window)"; }
copy_holds() { # waits up to 1.5 s for a copy holding the text (its lines joined by "|")
    for _ in $(seq 30); do
        for copy in "$copies"/*.copy; do
            [[ -f "$copy" ]] && tr '\n' '|' <"$copy" | grep -qF -- "$1" && return 0
        done
        sleep 0.05
    done
    fail "no copy holds $1: $(cat "$copies"/*.copy 2>/dev/null | tr '\n' '|')"
}
killed() { kill -9 "$pid"; wait "$pid" 2>/dev/null || true; }
closed() { # "Выход" clicked
    xdotool mousemove --window "$(main_window)" 421 188 click 1
    wait "$pid" || fail "the program failed on close"
}
expect() { [[ "$2" == "$3" ]] || fail "$1: got '$2', expected '$3'"; }
count() { ls "$copies" 2>/dev/null | grep -c "\.$1\$" || true; }

echo "typing into a cell, killed; restored exactly; then a clean close leaves nothing"
printf '1,2\n3,4\n' >"$work/m.csv"
start "$work/m.csv"
focus
keys F2 7 7 # over the cell's text; the editor stays open
copy_holds '|matrix 2 2|2|77|1|2|1|3|1|4|'
killed
start
answer_box Return
expect title "$(shown_title)" "m.csv* — $title"
focus
keys ctrl+s
expect file "$(cat "$work/m.csv")" $'77,2\n3,4'
closed
expect copies "$(count copy)$(count lock)" 00
start
! box_shown || fail "a box after a clean close"
closed

echo "a paste, killed; restored"
start "$work/m.csv"
focus
keys ctrl+c Down ctrl+v # (1, 1) into (1, 2)
copy_holds '|2|77|1|2|2|77|1|4|'
killed
start
answer_box Return
focus
keys ctrl+s
expect file "$(cat "$work/m.csv")" $'77,2\n77,4'
closed

echo "an open, killed; restored with its tie"
printf '5;6;7\n' >"$work/o.csv"
start
focus
keys ctrl+o
sleep 0.5
xdotool type --delay 20 "$work/o.csv"
keys Return
copy_holds "/o.csv|form csv-semicolon|"
killed
start
answer_box Return
expect title "$(shown_title)" "o.csv — $title"
closed
expect copies "$(count copy)" 0

echo "killed during a save: the file is old or new, never cut; the copy is offered"
printf '77,2\n77,4\n' >"$work/m.csv"
start "$work/m.csv"
focus
keys F2 8 Return
copy_holds '|matrix 2 2|1|8|'
xdotool key ctrl+s
sleep 0.01
killed
case "$(cat "$work/m.csv")" in $'77,2\n77,4' | $'8,2\n77,4') ;; *) fail "a cut file: $(cat "$work/m.csv")" ;; esac
start
answer_box Return
# The copy was written before the save: the matrix differs from what the window last knew of the file.
expect title "$(shown_title)" "m.csv* — $title"
killed
rm -rf "$copies"

echo "Esc keeps the copy for the next start, Удалить removes it"
start "$work/m.csv"
focus
keys F2 9
copy_holds '|matrix 2 2|1|9|'
killed
start
answer_box Escape
expect title "$(shown_title)" "$title"
closed
expect copies "$(count copy)" 1
start
answer_box Tab space # from Восстановить to Удалить
expect title "$(shown_title)" "$title"
closed
expect copies "$(count copy)$(count lock)" 00

echo "two windows at once: a living window's copy is offered to no other"
start "$work/m.csv"
first=$pid
focus
keys F2 5
copy_holds '|matrix 2 2|1|5|'
start
! box_shown || fail "a living window's copy was offered"
second=$pid
pid=$first
killed
start
answer_box Return
expect title "$(shown_title)" "m.csv* — $title"
killed
pid=$second
closed
echo "all passed"

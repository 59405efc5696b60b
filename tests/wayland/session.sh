#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# The window on Wayland, natively and through XWayland, under a headless wlroots compositor (sway)
# with real keys (one wtype kept running as the keyboard, a fresh one per call) and clicks (a
# virtual pointer): it starts, takes keys, shows "Некорректные данные!" over a bad cell and keeps
# the box reachable after a click on the window, gives the keys back to the window when the box
# closes, and asks before unsaved changes are lost, the same way (the clicks natively only). The
# lane calc pastes from and copies to LibreOffice Calc running natively on Wayland (GTK 3), its
# UTF-16 text among the forms, the clipboard read through wl-clipboard.
# usage: tests/wayland/session.sh PROGRAM VIRTUALPOINTER [wayland|wayland-scale2|xwayland|calc]
#   Without a lane the first three run, each under a compositor of its own.
# Needs: sway, wtype, xwayland, xdotool, qt6-wayland (Qt 5: qtwayland5); for calc libreoffice-calc,
# libreoffice-gtk3 and wl-clipboard. sway refuses to run as root: as root the compositor and the
# program run as the user nobody.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/need.sh"
program=$(realpath "$1")
pointer=$(realpath "$2")
lane=${3:-}
if [[ -z "$lane" ]]; then
    # Each lane under a compositor of its own. A lane whose compositor died (sway 1.7 has crashed
    # under load), not the program, runs once more.
    for lane in wayland wayland-scale2 xwayland; do
        status=0
        bash "$0" "$1" "$2" "$lane" || status=$?
        if [[ $status -eq 3 ]]; then
            echo "$lane: the compositor crashed; once more" >&2
            status=0
            bash "$0" "$1" "$2" "$lane" || status=$?
        fi
        [[ $status -eq 0 ]] || exit 1
    done
    exit 0
fi
need sway sway
need swaymsg sway
need wtype wtype
need Xwayland xwayland
need setpriv util-linux
need xdotool xdotool
if [[ "$lane" == calc ]]; then
    need soffice libreoffice-calc
    need wl-copy wl-clipboard
    need wl-paste wl-clipboard
    [[ -f "$(dirname "$(realpath "$(command -v soffice)")")/libvclplug_gtk3lo.so" ]] ||
        { echo "$(basename "$0"): Calc's GTK 3 integration is missing: install the package libreoffice-gtk3" >&2; exit 1; }
fi
qt=$(ldd "$program" | grep -o 'libQt[56]Core' | head -1 | tr -dc 56)
if [[ "$qt" == 6 ]]; then plugin=qt6/plugins/platforms/libqwayland-generic.so package=qt6-wayland
else plugin=qt5/plugins/platforms/libqwayland-generic.so package=qtwayland5; fi
compgen -G "/usr/lib/*/$plugin" >/dev/null || { echo "$(basename "$0"): Qt's Wayland platform is missing: install the package $package" >&2; exit 1; }

work=$(mktemp -d)
chmod 755 "$work"
cleanup() {
    for pid in ${pids:-}; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# The session's user runs in the work folder: the caller's may be closed to it (soffice's
# launcher changes into the current folder and gives up where it cannot).
cd "$work"
# The program and its modules, where an unprivileged user can read them.
mkdir "$work/bin"
cp "$program" "$pointer" "$work/bin/"
cp "$(dirname "$program")"/librectarrays-*.so "$work/bin/" 2>/dev/null || true # the modules it loads
chmod -R a+rX "$work/bin"
mkdir -m 700 "$work/run"
as_user=(env)
if [[ "$(id -u)" -eq 0 ]]; then
    chown nobody "$work/run"
    chmod 777 "$work"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups env)
fi
session=("${as_user[@]}" -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$work/run" LANG=C.UTF-8)
# The compositor's buffers are shared memory: in a root without a tmpfs on /dev/shm (a bare
# chroot) it allocates none and the window never starts.
if ! "${session[@]}" sh -c 'f=/dev/shm/boxes-$$ && : >"$f" && rm -f "$f"' 2>/dev/null; then
    echo "FAIL: /dev/shm takes no file of the compositor's user: mount a tmpfs there (mount -t tmpfs -o mode=1777 tmpfs /dev/shm)" >&2
    exit 1
fi

# At scale 2 the screen is 512 x 384 in the layout: the clicks, given in 1024 x 768, land at the
# same places of the window.
scale=1
[[ "$lane" == wayland-scale2 ]] && scale=2
cat >"$work/sway.conf" <<CONF
output HEADLESS-1 resolution 1024x768 scale $scale
xwayland enable
# The box asks for the keys when its window is clicked; sway's default only marks it urgent.
focus_on_window_activation focus
CONF
"${session[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
compositor=$!
pids="$compositor"
for _ in $(seq 100); do
    [[ -S "$work/run/wayland-1" ]] && compgen -G "$work/run/sway-ipc.*.sock" >/dev/null && break
    sleep 0.1
done
[[ -S "$work/run/wayland-1" ]] || { echo "sway did not start:" >&2; cat "$work/sway.log" >&2; exit 1; }
wl=("${session[@]}" WAYLAND_DISPLAY=wayland-1 SWAYSOCK="$(compgen -G "$work/run/sway-ipc.*.sock" | head -1)")

# A wtype that stays keeps the compositor's keymap: a fresh one per call then loses no key.
"${wl[@]}" wtype -s 3600000 &
pids+=" $!"
keys() { "${wl[@]}" wtype "$@"; sleep 0.4; }
click() { "${wl[@]}" "$work/bin/$(basename "$pointer")" "$1" "$2" 1024 768; sleep 0.4; }
# The windows shown, one a line: "focused|name". Through XWayland they are read from the X server:
# sway 1.7 may crash describing an X window that maps or unmaps during a get_tree.
windows() {
    if [[ -n "${x_display:-}" ]]; then
        local focus window
        focus=$("${wl[@]}" DISPLAY="$x_display" xdotool getwindowfocus 2>/dev/null || true)
        for window in $("${wl[@]}" DISPLAY="$x_display" xdotool search --onlyvisible --name . 2>/dev/null); do
            printf '%s|%s\n' "$([[ "$window" == "$focus" ]] && echo focused || echo -)" \
                "$("${wl[@]}" DISPLAY="$x_display" xdotool getwindowname "$window")"
        done
        return
    fi
    "${wl[@]}" swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("type") in ("con", "floating_con") and node.get("pid"):
        print("%s|%s" % ("focused" if node.get("focused") else "-", node.get("name") or ""))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}
title="Прямоугольные массивы. Пример 1."
fail() {
    echo "FAIL ($lane): $*" >&2
    windows >&2 || true
    tail -n 20 "$work/sway.log" "$work/$lane.log" $([[ -f "$work/soffice.log" ]] && echo "$work/soffice.log") >&2
    kill -0 "$compositor" 2>/dev/null || exit 3 # the compositor died, not the program
    exit 1
}
focused() { windows | grep "^focused|" | cut -d'|' -f2; }
expect_focus() { # NAME-PATTERN WHAT
    for _ in $(seq 20); do focused | grep -q -- "$1" && return; sleep 0.2; done
    fail "$2 (focused: $(focused))"
}
expect_box_focus() { # WHAT: a box (any window but the main one) has the keys
    for _ in $(seq 20); do
        local name
        name=$(focused)
        [[ -n "$name" && "$name" != *"$title"* ]] && return
        sleep 0.2
    done
    fail "$1 (focused: $(focused))"
}
box_open() { windows | cut -d'|' -f2 | grep -qv -- "$title"; }

printf 'abc;2\n3;4\n' >"$work/marks.csv"
chmod 644 "$work/marks.csv"
run_lane() { # LANE ENVIRONMENT...
    lane=$1
    shift
    "${wl[@]}" "$@" "$work/bin/$(basename "$program")" "$work/marks.csv" >"$work/$lane.log" 2>&1 &
    local app=$!
    pids+=" $app"
    expect_focus "marks.csv — $title" "the window did not start"
    # Tab from the grid to "Обработка" (Edit1, Edit2, Random, New, Обработка) and press it.
    keys -k Tab -k Tab -k Tab -k Tab -k Tab -k space
    box_open || fail "no message over the bad cell"
    expect_box_focus "the message has not the keys"
    # A click on the window, away from the box: the box stays reachable and gets the keys back.
    # Not through XWayland: there sway 1.7 itself crashes (SIGSEGV) on such clicks under load.
    if [[ "$lane" == wayland* ]]; then
        click 150 120
        box_open || fail "the message was hidden by a click on the window"
        if [[ "$qt" == 5 ]]; then
            # Qt 5's Wayland platform cannot ask for the keys (it has no xdg-activation): the box
            # stays above the window, and a click on it gives it the keys.
            click 440 362
        fi
        expect_box_focus "after a click on the window the message has not the keys"
    fi
    keys -k Return
    box_open && fail "Enter did not close the message"
    # The keys go to the bad cell at once, without a click: typing over it marks the change.
    expect_focus "$title" "the window has not the keys after the message"
    keys 7 -k Return
    expect_focus "\*" "the keys after the message did not reach the bad cell"
    # Closing asks first; a click on the window keeps the question reachable; Esc cancels.
    "${wl[@]}" swaymsg "[pid=$app] kill" >/dev/null
    sleep 0.5
    box_open || fail "closing with unsaved changes did not ask"
    expect_box_focus "the question has not the keys"
    if [[ "$lane" == wayland* ]]; then
        click 150 120
        box_open || fail "the question was hidden by a click on the window"
        [[ "$qt" == 5 ]] && click 440 362
        expect_box_focus "after a click on the window the question has not the keys"
    fi
    keys -k Escape
    box_open && fail "Esc did not cancel the question"
    kill -0 "$app" 2>/dev/null || fail "the window closed although the question was cancelled"
    kill "$app"
    wait "$app" 2>/dev/null || true
    echo "$lane: passed"
}

# --- Calc and the program side by side, both native Wayland clients
# The clipboard as the compositor has it: wl-clipboard reads it through wlr-data-control, with no
# window of its own and without the keys.
clipboard_types() { "${wl[@]}" wl-paste --list-types 2>/dev/null || true; }
# Runs the keys that copy, then waits until the clipboard has a new owner.
copy_with() { # KEYS...
    echo sentinel | "${wl[@]}" wl-copy -t application/x-rectarrays-sentinel
    "$@"
    for _ in $(seq 50); do
        clipboard_types | grep -q x-rectarrays-sentinel || { sleep 0.3; return 0; }
        sleep 0.1
    done
    echo "nothing was copied" >&2
    return 1
}
# The program's matrix as saved into its file by Ctrl+S: what its cells hold, in its own form.
saved_matrix() { # EXPECTED WHAT
    "${wl[@]}" swaymsg "[pid=$app] focus" >/dev/null
    keys -M ctrl -k s -m ctrl
    for _ in $(seq 30); do
        [[ "$(cat "$work/marks.csv")" == "$1" ]] && return
        sleep 0.2
    done
    fail "$2: the matrix is $(tr '\n' '|' <"$work/marks.csv"), not $(tr '\n' '|' <<<"$1")"
}
program_paste() {
    "${wl[@]}" swaymsg "[pid=$app] focus" >/dev/null
    keys -M ctrl -k Home -k v -m ctrl
}
calc_focus() { "${wl[@]}" swaymsg "[app_id=libreoffice-calc] focus" >/dev/null; sleep 0.3; }
calc_select() { # ROW ROWS COLS, from column A
    local presses=(-k Escape -M ctrl -k Home -m ctrl) i
    for ((i = 1; i < $1; i++)); do presses+=(-k Down); done
    presses+=(-M shift)
    for ((i = 1; i < $2; i++)); do presses+=(-k Down); done
    for ((i = 1; i < $3; i++)); do presses+=(-k Right); done
    keys "${presses[@]}" -m shift
}
calc_cells() { # ROW ROWS COLS: the cells' texts, as Calc copies them
    calc_focus
    calc_select "$@"
    copy_with keys -M ctrl -k c -m ctrl || return 1
    "${wl[@]}" wl-paste -n -t 'text/plain;charset=utf-8'
}
calc_lane() {
    lane=calc
    local profile="$work/calc-profile" document="$work/calc.fods" window
    mkdir -p "$profile/user"
    cp "$here/../spreadsheets/calc-settings.xcu" "$profile/user/registrymodifications.xcu"
    # Numbers, a negative one and a text in Cyrillic, which each form must carry.
    cat >"$document" <<'FODS'
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet><table:table table:name="Sheet1">
<table:table-row><table:table-cell office:value-type="float" office:value="1"/><table:table-cell office:value-type="float" office:value="-22"/><table:table-cell office:value-type="float" office:value="33"/></table:table-row>
<table:table-row><table:table-cell office:value-type="float" office:value="4"/><table:table-cell office:value-type="string"><text:p>пять</text:p></table:table-cell><table:table-cell office:value-type="float" office:value="6"/></table:table-row>
</table:table></office:spreadsheet></office:body>
</office:document>
FODS
    printf '0;0;0\n0;0;0\n' >"$work/marks.csv"
    chmod -R a+rwX "$profile" "$document" "$work/marks.csv"
    # Calc as GNOME runs it on Wayland: its GTK 3 integration, drawing natively.
    "${wl[@]}" SAL_USE_VCLPLUGIN=gtk3 GDK_BACKEND=wayland GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 \
        soffice -env:UserInstallation="file://$profile" --norestore --nologo "$document" >"$work/soffice.log" 2>&1 &
    pids+=" $!"
    for _ in $(seq 300); do windows | grep -q "|calc.fods" && break; sleep 0.2; done
    windows | grep -q "|calc.fods" || fail "Calc did not start"
    # Calc maps its window before its document takes keys: ready once a copy there works.
    local expected=$'1\t-22\t33\n4\tпять\t6' ready=
    for _ in $(seq 20); do
        [[ "$(calc_cells 1 2 3 2>/dev/null)" == "$expected" ]] && { ready=1; break; }
        sleep 0.5
    done
    [[ -n "$ready" ]] || fail "Calc's copy of A1:C2 is not $expected"
    clipboard_types | grep -qx 'text/plain;charset=utf-16' || fail "Calc offers no UTF-16 text: $(clipboard_types | tr '\n' ' ')"
    "${wl[@]}" wl-paste -n -t 'text/plain;charset=utf-16' >"$work/calc.utf16"

    "${wl[@]}" QT_QPA_PLATFORM=wayland "$work/bin/$(basename "$program")" "$work/marks.csv" >"$work/$lane.log" 2>&1 &
    app=$!
    pids+=" $app"
    expect_focus "marks.csv — $title" "the window did not start"
    # Calc's UTF-16 text alone (each of wl-copy's text types then carries those bytes).
    "${wl[@]}" wl-copy -t 'text/plain;charset=utf-16' <"$work/calc.utf16"
    program_paste
    saved_matrix $'1;-22;33\n4;пять;6' "Calc's UTF-16 text pasted"
    # Straight from Calc, in whichever form the program prefers of those Calc offers.
    calc_focus
    keys -k Escape -M ctrl -k Home -m ctrl
    keys 100 -k Return
    [[ "$(calc_cells 1 2 3 || true)" == $'100\t-22\t33\n4\tпять\t6' ]] || fail "Calc did not take 100 into A1"
    program_paste
    saved_matrix $'100;-22;33\n4;пять;6' "Calc's cells pasted"
    # The program's matrix into Calc at A5: numbers arrive as numbers, which a formula sums.
    "${wl[@]}" swaymsg "[pid=$app] focus" >/dev/null
    copy_with keys -M ctrl -k a -k c -m ctrl || fail "the program copied nothing"
    calc_focus
    calc_select 5 1 1
    keys -M ctrl -k v -m ctrl
    # Calc fetches the clipboard while it goes on taking keys: the block is there before the sum.
    local found expected=$'100\t-22\t33\n4\tпять\t6'
    for _ in $(seq 20); do
        found=$(calc_cells 5 2 3 || true)
        [[ "$found" == "$expected" ]] && break
        sleep 0.5
    done
    [[ "$found" == "$expected" ]] || fail "the program's matrix in Calc reads $(cat -A <<<"$found"), not $(cat -A <<<"$expected")"
    calc_select 8 1 1
    keys '=SUM(A5:C6)' -k Return
    found=$(calc_cells 8 1 1) || fail "Calc copied nothing"
    [[ "$found" == 121 ]] || fail "Calc sums the pasted block to $found, not 121: its numbers did not arrive as numbers"
    echo "calc: passed"
}

if [[ "$lane" == calc ]]; then
    calc_lane
elif [[ "$lane" == wayland* ]]; then
    run_lane "$lane" QT_QPA_PLATFORM=wayland
else
    # XWayland's display is the compositor's to say: it may not be :0 when another X server runs.
    "${wl[@]}" swaymsg exec "printenv DISPLAY > $work/display" >/dev/null
    for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
    [[ -s "$work/display" ]] || { echo "sway did not say XWayland's display" >&2; exit 1; }
    x_display=$(cat "$work/display")
    run_lane xwayland QT_QPA_PLATFORM=xcb DISPLAY="$x_display"
fi

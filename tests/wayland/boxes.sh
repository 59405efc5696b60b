#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# The window on Wayland, natively and through XWayland, under a headless wlroots compositor (sway)
# with real keys (one wtype kept running as the keyboard, a fresh one per call) and clicks (a
# virtual pointer): it starts, takes keys, shows "Некорректные данные!" over a bad cell and keeps
# the box reachable after a click on the window, gives the keys back to the window when the box
# closes, and asks before unsaved changes are lost, the same way (the clicks natively only).
# usage: tests/wayland/boxes.sh PROGRAM VIRTUALPOINTER [wayland|wayland-scale2|xwayland]
# Needs: sway, wtype, xwayland, xdotool, qt6-wayland (Qt 5: qtwayland5). sway refuses to run as root: as
# root the compositor and the program run as the user nobody.
set -euo pipefail
source "$(dirname "$0")/../../scripts/need.sh"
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
    tail -n 20 "$work/sway.log" "$work/$lane.log" >&2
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

if [[ "$lane" == wayland* ]]; then
    run_lane "$lane" QT_QPA_PLATFORM=wayland
else
    # XWayland's display is the compositor's to say: it may not be :0 when another X server runs.
    "${wl[@]}" swaymsg exec "printenv DISPLAY > $work/display" >/dev/null
    for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
    [[ -s "$work/display" ]] || { echo "sway did not say XWayland's display" >&2; exit 1; }
    x_display=$(cat "$work/display")
    run_lane xwayland QT_QPA_PLATFORM=xcb DISPLAY="$x_display"
fi

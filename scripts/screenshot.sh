#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Starts the program on a private X server and saves its window as a PNG; fails when no window
# appears within 10 s. With --filled, clicks "Random" and then "Обработка" first (needs xdotool).
# With --scheme FILE, the window runs under that qt6ct colour scheme (as tests/colourschemes/*.conf),
# handed over by the qt6ct platform theme as on a user's desktop (needs qt6ct).
# Usage: scripts/screenshot.sh [--filled] [--scheme FILE] OUT.png [PROGRAM]
#        (default PROGRAM: build/window/rectarrays)
# Needs: xvfb x11-utils imagemagick. Extra environment (QT_SCALE_FACTOR=2, LC_ALL=...) passes on.
set -euo pipefail

if [[ -z "${SCREENSHOT_ON_XVFB:-}" ]]; then
    SCREENSHOT_ON_XVFB=1 exec bash "$(dirname "$0")/with-xvfb.sh" bash "$0" "$@"
fi

filled=false
scheme=""
while [[ "${1:-}" == --* ]]; do
    case "$1" in
    --filled) filled=true; shift ;;
    --scheme) scheme=$(realpath "${2:?--scheme needs a file}"); shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
out=${1:?usage: scripts/screenshot.sh [--filled] [--scheme FILE] OUT.png [PROGRAM]}
program=${2:-build/window/rectarrays}
scale=${QT_SCALE_FACTOR:-1}

work=$(mktemp -d)
cleanup() {
    [[ -n "${app:-}" ]] && kill "$app" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

if [[ -n "$scheme" ]]; then
    compgen -G "/usr/lib/*/qt6/plugins/platformthemes/libqt6ct.so" >/dev/null ||
        { echo "$(basename "$0"): qt6ct is missing: install the package qt6ct" >&2; exit 1; }
    mkdir -p "$work/config/qt6ct"
    printf '[Appearance]\ncustom_palette=true\ncolor_scheme_path=%s\nstyle=Fusion\n' "$scheme" >"$work/config/qt6ct/qt6ct.conf"
    export XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORMTHEME=qt6ct
fi

"$program" >"$work/program.log" 2>&1 &
app=$!
window=""
for _ in $(seq 200); do
    for candidate in $(xwininfo -root -children 2>/dev/null | awk '/^ +0x/ && !/has no name/ {print $1}'); do
        if xwininfo -id "$candidate" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            window=$candidate
            break 2
        fi
    done
    kill -0 "$app" 2>/dev/null || { echo "the program ended without a window:" >&2; cat "$work/program.log" >&2; exit 1; }
    sleep 0.05
done
[[ -n "$window" ]] || { echo "no window within 10 s" >&2; exit 1; }
sleep 0.5

if $filled; then
    # The scale may be fractional (1.5): shell arithmetic would refuse it.
    scaled() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }
    click() { xdotool mousemove --window "$window" "$(scaled "$1")" "$(scaled "$2")" click 1; sleep 0.3; }
    click 421 68  # Random
    click 421 148 # Обработка
fi
import -window "$window" "$out"
echo "saved $out: $(xwininfo -id "$window" | awk '/Width:|Height:/ {printf "%s ", $2}')"

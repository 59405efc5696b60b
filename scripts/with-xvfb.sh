#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Runs a command with DISPLAY set to a private Xvfb server (1280 x 1024, 96 dpi), which ends with it.
# The server keeps its resources when a client leaves (-noreset), so that xrdb can set them first.
# With --window-manager a small window manager runs on it as well, as on a desktop, started and
# ended here by its process id: Wine waits up to 2 s for one each time a window hides.
# usage: scripts/with-xvfb.sh [--window-manager] COMMAND [ARGS...]
#        Needs: xvfb; with --window-manager also cwm and x11-utils.
set -euo pipefail
source "$(dirname "$0")/need.sh"
window_manager=false
if [[ "${1:-}" == "--window-manager" ]]; then
    window_manager=true
    shift
fi
need Xvfb xvfb
if $window_manager; then
    need cwm cwm
    need xprop x11-utils
fi
work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xserver=$!
manager=""
cleanup() {
    for process in $manager $xserver; do
        kill "$process" 2>/dev/null && wait "$process" 2>/dev/null
    done
    rm -rf "$work"
}
trap 'cleanup || true' EXIT
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
[[ -s "$work/display" ]] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
exec 3>&-
export DISPLAY=":$(head -n 1 "$work/display")"
# A private data folder as well: a program ended here leaves its recovery copy in it, not in the
# user's own, where the next start would offer it.
export XDG_DATA_HOME="$work/data"
if $window_manager; then
    # cwm: small, leaves sizes and places to the program and here takes no key or button from it.
    printf 'unbind-key all\nunbind-mouse all\n' >"$work/cwmrc"
    cwm -c "$work/cwmrc" >"$work/manager.log" 2>&1 &
    manager=$!
    # Ready once it names itself on the root window; a window mapped before would stay unmanaged.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
        { echo "the window manager did not start:" >&2; cat "$work/manager.log" >&2; exit 1; }
fi
"$@"

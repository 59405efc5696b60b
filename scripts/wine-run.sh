#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Runs a Windows program of the cross build under Wine on a private X server with a small window
# manager; CTest uses it as the emulator, so that ctest runs each .exe through it. Wine passes no
# QT_ variable on to the program, so RECTARRAYS_PLATFORM, when set, becomes -platform (without it
# the program chooses the windows platform with FreeType itself). Qt Test prints nothing to Wine's
# console: a test writes its report to a file, printed here.
# usage: scripts/wine-run.sh PROGRAM.exe [ARGS...]
#        Needs: wine64, xvfb, cwm, x11-utils. The Wine prefix is ~/.cache/rectarrays/wine.
set -euo pipefail
export WINEPREFIX=${WINEPREFIX:-${RECTARRAYS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rectarrays}/wine}
if [[ -z "${WINE_RUN_ON_XVFB:-}" ]]; then
    # One wineserver serves all programs of a prefix, and its desktop process lives on the X server
    # of the program that started it: a program that joins from another X server is killed when
    # that one ends. So the prefix serves one run at a time, from before its X server starts to
    # after it ends (another test of the suite, another checkout's run, wait here).
    mkdir -p "$(dirname "$WINEPREFIX")"
    exec 9>"$WINEPREFIX.lock"
    flock 9
    WINE_RUN_ON_XVFB=1 exec bash "$(dirname "$0")/with-xvfb.sh" --window-manager bash "$0" "$@"
fi
source "$(dirname "$0")/need.sh"
program=$1
shift
wine=/usr/lib/wine/wine64 # Debian's loader, which puts neither wine nor wine64 on the PATH
[[ -x "$wine" ]] || wine=$(command -v wine64 || command -v wine || echo wine64)
need "$wine" wine64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko installer on first start
wineserver=$(dirname "$wine")/wineserver
[[ -x "$wineserver" ]] || wineserver=$(command -v wineserver || echo wineserver)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The private server holds no X resources, and then Xlib reads ~/.Xdefaults anew at every look-up
# (Xcursor makes some for each pixmap Wine creates: over a hundred a random-use step). A resource
# file of its own, read once, stops that.
echo '! the private X server of a Wine test' >"$work/Xresources"
export XENVIRONMENT=$work/Xresources
arguments=("$@")
[[ -z "${RECTARRAYS_PLATFORM:-}" ]] || arguments+=(-platform "$RECTARRAYS_PLATFORM")
report=""
if [[ "$(basename "$program")" == tst_* ]]; then
    report=$work/report.txt
    arguments+=(-o "$(winepath -w "$report" 2>/dev/null || echo "Z:$report" | tr / '\\'),txt")
fi
# Wine's own messages go to a file, not to CTest's pipe, which a process Wine leaves behind would
# hold open (CTest waits for it).
status=0
"$wine" "$program" "${arguments[@]}" >"$work/wine.log" 2>&1 9>&- || status=$?
# The wineserver and its desktop process end now, while their X server runs, not seconds later
# under the next run.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
cat "$work/wine.log"
[[ -z "$report" ]] || cat "$report" 2>/dev/null || echo "wine-run.sh: $program wrote no test report" >&2
exit "$status"

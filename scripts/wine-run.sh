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
if [[ -z "${WINE_RUN_ON_XVFB:-}" ]]; then
    WINE_RUN_ON_XVFB=1 exec bash "$(dirname "$0")/with-xvfb.sh" --window-manager bash "$0" "$@"
fi
source "$(dirname "$0")/need.sh"
program=$1
shift
wine=/usr/lib/wine/wine64 # Debian's loader, which puts neither wine nor wine64 on the PATH
[[ -x "$wine" ]] || wine=$(command -v wine64 || command -v wine || echo wine64)
need "$wine" wine64
export WINEPREFIX=${WINEPREFIX:-${RECTARRAYS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rectarrays}/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko installer on first start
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
# Wine's own messages go to a file, not to CTest's pipe: the wineserver that the program starts
# keeps what it inherits open for a while after the program ends, and CTest would wait for it.
status=0
"$wine" "$program" "${arguments[@]}" >"$work/wine.log" 2>&1 || status=$?
cat "$work/wine.log"
[[ -z "$report" ]] || cat "$report" 2>/dev/null || echo "wine-run.sh: $program wrote no test report" >&2
exit "$status"

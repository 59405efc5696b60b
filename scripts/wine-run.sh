#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Runs a Windows program of the cross build under Wine on a private X server; CTest uses it as the
# emulator, so that ctest runs each .exe through it. Wine passes no QT_ variable on to the program,
# so RECTARRAYS_PLATFORM, when set, becomes -platform ("windows" has the FreeType font engine added,
# which renders Wine's bitmap fonts whole). Qt Test prints nothing to Wine's console: a test writes
# its report to a file, printed here.
# usage: scripts/wine-run.sh PROGRAM.exe [ARGS...]     Needs: wine64, xvfb.
set -euo pipefail
if [[ -z "${WINE_RUN_ON_XVFB:-}" ]]; then
    WINE_RUN_ON_XVFB=1 exec bash "$(dirname "$0")/with-xvfb.sh" bash "$0" "$@"
fi
program=$1
shift
wine=/usr/lib/wine/wine64
[[ -x "$wine" ]] || wine=$(command -v wine64 || command -v wine)
export WINEPREFIX=${WINEPREFIX:-${RECTARRAYS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rectarrays}/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko installer on first start
arguments=("$@")
case "${RECTARRAYS_PLATFORM:-}" in
"") ;;
windows) arguments+=(-platform windows:fontengine=freetype) ;;
*) arguments+=(-platform "$RECTARRAYS_PLATFORM") ;;
esac
report=""
if [[ "$(basename "$program")" == tst_* ]]; then
    report=$(mktemp --suffix=.txt)
    arguments+=(-o "$(winepath -w "$report" 2>/dev/null || echo "Z:$report" | tr / '\\'),txt")
fi
status=0
"$wine" "$program" "${arguments[@]}" || status=$?
if [[ -n "$report" ]]; then
    cat "$report"
    rm -f "$report"
fi
exit "$status"

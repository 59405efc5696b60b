#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Start-up and click latency of the program against an empty Qt window of the same size, on a real
# X server (Xvfb) with a private D-Bus session bus. The two programs run alternately; xwatch times
# each from exec to its window mapped and to painted (last damage before 100 ms of quiet), reads
# the peak resident memory (VmHWM) at that point, and for the program clicks "Random" and
# "Обработка" in turn, timing each click to the last repaint.
# usage: bench/startup.sh [RUNS] [BUILD_DIR] [PROGRAM_ARGUMENTS...]     (defaults: 30, build, none;
#        e.g. bench/startup.sh 20 build --lang en)
# Needs: xvfb, dbus (dbus-run-session), and the build's bench/xwatch and bench/emptywindow.
set -euo pipefail

runs=${1:-30}
build=${2:-build}
arguments=("${@:3}")
program=$build/window/rectarrays
baseline=$build/bench/emptywindow
xwatch=$build/bench/xwatch
for file in "$program" "$baseline" "$xwatch"; do
    [[ -x "$file" ]] || { echo "missing $file: build first (xwatch needs libx11-dev, libxdamage-dev, libxtst-dev)" >&2; exit 2; }
done

if [[ -z "${STARTUP_INNER:-}" ]]; then
    runtime=$(mktemp -d) # a private runtime folder, as a desktop session has one
    trap 'rm -rf "$runtime"' EXIT
    XDG_RUNTIME_DIR="$runtime" STARTUP_INNER=1 bash "$(dirname "$0")/../scripts/with-xvfb.sh" \
        dbus-run-session -- bash "$0" "$runs" "$build" "${arguments[@]}" 2> >(grep -v 'Failed to set fd limit' >&2)
    exit
fi

median() { sort -g | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
field() { sed -n "s/.*$1=\([-0-9.]*\).*/\1/p"; }

results=$(mktemp -d)
"$xwatch" -l -- "$program" "${arguments[@]}" | head -n 1 | sed 's/.* libs=[0-9]* //' | tr ',' '\n' >"$results/program-libs"
"$xwatch" -l -- "$baseline" | head -n 1 | sed 's/.* libs=[0-9]* //' | tr ',' '\n' >"$results/baseline-libs"
# A private data folder, emptied before each start: each run starts with no recovery copy, as a
# program that was closed, although xwatch ends it after its clicks.
export XDG_DATA_HOME="$results/data"
for ((i = 0; i < runs; ++i)); do
    rm -rf "$XDG_DATA_HOME"
    "$xwatch" -- "$baseline" | head -n 1 >>"$results/baseline"
    "$xwatch" -n 20 -c 421,68 -c 421,148 -- "$program" "${arguments[@]}" >"$results/one"
    head -n 1 "$results/one" >>"$results/program"
    field click_ms <"$results/one" >>"$results/clicks"
done

program_paint=$(field painted_ms <"$results/program" | median)
baseline_paint=$(field painted_ms <"$results/baseline" | median)
program_map=$(field mapped_ms <"$results/program" | median)
baseline_map=$(field mapped_ms <"$results/baseline" | median)
program_hwm=$(field vmhwm_kib <"$results/program" | median)
baseline_hwm=$(field vmhwm_kib <"$results/baseline" | median)
click=$(median <"$results/clicks")
click_high=$(sort -g "$results/clicks" | awk '{v[NR] = $1} END {print v[int(NR * 0.9)]}')

echo "cores: $(nproc); runs: $runs of each, alternating; medians"
printf '%-22s %10s %10s %12s\n' "" "mapped ms" "painted ms" "VmHWM KiB"
printf '%-22s %10s %10s %12s\n' "rectarrays${arguments[*]:+ ${arguments[*]}}" "$program_map" "$program_paint" "$program_hwm"
printf '%-22s %10s %10s %12s\n' "empty Qt window" "$baseline_map" "$baseline_paint" "$baseline_hwm"
awk -v p="$program_paint" -v b="$baseline_paint" -v ph="$program_hwm" -v bh="$baseline_hwm" \
    'BEGIN {printf "ratio program/empty: start to painted %.2f x, peak RSS +%.1f MiB\n", p / b, (ph - bh) / 1024}'
echo "click to repainted (Random, Обработка; $(wc -l <"$results/clicks") clicks): median $click ms, 90th percentile $click_high ms"
extra=$(comm -23 <(sort -u "$results/program-libs") <(sort -u "$results/baseline-libs") | tr '\n' ' ')
echo "shared libraries beyond the empty window's: ${extra:-none}"
rm -rf "$results"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Runs a command with DISPLAY set to a private Xvfb server (1280 x 1024, 96 dpi), which ends with it.
# The server keeps its resources when a client leaves (-noreset), so that xrdb can set them first.
# usage: scripts/with-xvfb.sh COMMAND [ARGS...]     Needs: xvfb.
set -euo pipefail
source "$(dirname "$0")/need.sh"
need Xvfb xvfb
work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xserver=$!
trap 'kill "$xserver" 2>/dev/null; wait "$xserver" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
[[ -s "$work/display" ]] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
exec 3>&-
DISPLAY=":$(head -n 1 "$work/display")" "$@"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Sets the desktop's scale as desktops do, through the X resource Xft.dpi (96 is 100 %), then runs
# the command. Needs a display of its own (run it inside scripts/with-xvfb.sh) and xrdb.
# usage: scripts/with-xft-dpi.sh DPI COMMAND [ARGS...]
set -euo pipefail
source "$(dirname "$0")/need.sh"
need xrdb x11-xserver-utils
dpi=${1:?usage: scripts/with-xft-dpi.sh DPI COMMAND [ARGS...]}
shift
printf 'Xft.dpi: %s\n' "$dpi" | xrdb -nocpp -merge
exec "$@"

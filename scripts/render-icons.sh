#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Renders the scalable icon into the PNG sizes that the window and the icon theme use.
# Needs rsvg-convert (Debian librsvg2-bin). Run after changing the SVG; the PNGs are committed.
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
svg=io.github.rectarrays.RectArrays.svg
for size in 16 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$svg" -o "rectarrays-$size.png"
done

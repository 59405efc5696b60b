#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Renders the scalable icon into the PNG sizes that the window and the icon theme use.
# Needs rsvg-convert (Debian librsvg2-bin) and convert (imagemagick). Run after changing the SVG;
# the PNGs and the .ico are committed.
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
svg=io.github.rectarrays.RectArrays.svg
for size in 16 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$svg" -o "rectarrays-$size.png"
done
# The Windows program's icon, one file holding several sizes (Debian imagemagick).
convert rectarrays-16.png rectarrays-32.png rectarrays-48.png rectarrays-256.png rectarrays.ico

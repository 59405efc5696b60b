#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# The Windows package installed, used, upgraded, repaired and removed in a fresh Wine prefix of its
# own (not the one the other Wine tests share), on a private X server with a window manager.
# usage: tests/windows/msi-install.sh BUILD_DIR   (BUILD_DIR/rectarrays.msi, from scripts/build-windows.sh)
#        Needs: wine64, msitools, wixl, python3, xdotool, imagemagick, xvfb, cwm, x11-utils.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
project=$(cd "$here/../.." && pwd)
if [[ -z "${MSI_INSTALL_ON_XVFB:-}" ]]; then
    MSI_INSTALL_ON_XVFB=1 exec bash "$project/scripts/with-xvfb.sh" --window-manager bash "$0" "$@"
fi
source "$project/scripts/need.sh"
[[ -x /usr/lib/wine/wine64 ]] || need wine64 wine64
need msiinfo msitools
need wixl wixl
need python3 python3
need xdotool xdotool
need import imagemagick
PYTHONPATH=$here exec python3 "$here/msi_install.py" "$project" "${1:?usage: $0 BUILD_DIR}"

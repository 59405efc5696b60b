#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Installs what building, running and testing the program needs from the Debian/Ubuntu archive;
# does nothing when every package is already there.
# Options for CI and development: --fuzz (clang with its libFuzzer runtime), --package (building,
# validating and trying out the .deb under a private X server), --bench (what bench/ needs),
# --desktop (a private X server, xrdb for its scale and the accessibility bus, for the widget tests
# on a real display), --qt5 (Qt 5.15's development packages, for the second build), --licence
# (reuse, which checks that every file says its licence, and clang-format, which checks the style).
set -euo pipefail

packages=(cmake g++ make qt6-base-dev libfontconfig-dev fonts-liberation)
for option in "$@"; do
    case "$option" in
    --fuzz) packages+=(clang libclang-rt-dev) ;;
    --package) packages+=(dpkg-dev file desktop-file-utils appstream xvfb x11-utils imagemagick) ;;
    --desktop) packages+=(xvfb x11-xserver-utils dbus at-spi2-core) ;;
    --qt5) packages+=(qtbase5-dev) ;;
    --licence) packages+=(reuse clang-format) ;;
    --bench) packages+=(libbenchmark-dev libx11-dev libxdamage-dev libxtst-dev xvfb dbus) ;;
    *) echo "unknown option $option" >&2; exit 2 ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
[[ "$(id -u)" -eq 0 ]] || as_root=(sudo)
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Installs from the Debian/Ubuntu archive what building and running the program needs, and with
# --tests what every Linux test needs too; does nothing when every package is already there.
# Options for CI and development: --tests (the tools the tests drive: every CTest entry runs),
# --fuzz (clang with its libFuzzer runtime), --package (building, validating and trying out the
# .deb under a private X server, and man with groff, which check the manual page), --bench (what bench/ needs), --qt5 (Qt 5.15's development
# packages, for the second build), --licence (reuse, which checks that every file says its licence,
# and clang-format, which checks the style).
set -euo pipefail

packages=(cmake g++ make qt6-base-dev libfontconfig-dev fonts-liberation
    libminizip-dev libexpat1-dev zlib1g-dev # workbooks: the zip container (linked in) and their XML
    qt6-tools-dev qt6-l10n-tools  # lrelease and its CMake package: the translations in language/
    qt6-translations-l10n)        # Qt's own texts in Russian: the file dialog, a text field's menu
# One line a tool, named by what needs it, so that a new test adds its own line. A test whose tool
# is missing fails and names the package: nothing is left out in silence.
tests=(
    xvfb                      # a private X server for each test on a real display (with-xvfb.sh)
    x11-utils                 # xprop, which sees the window manager on that server start
    cwm                       # a small window manager for that server (Wine waits for one)
    x11-xserver-utils         # xrdb: the desktop's scale through Xft.dpi (with-xft-dpi.sh)
    dbus at-spi2-core         # a session bus with the accessibility bus (with-atspi.sh)
    orca python3-pyatspi      # the screen reader, and what reads the accessibility tree over AT-SPI
    xdotool                   # real keys and clicks for the walk Orca follows (tests/orca/walk.py)
    libreoffice-calc gnumeric # the spreadsheets the clipboard tests copy to and from
    libreoffice-gtk3 libreoffice-kf5 # Calc under GNOME's and KDE's integrations, whose clipboards differ
    poppler-utils             # pdftotext, pdfinfo, pdffonts, pdftoppm: the printed page read back (tst_page)
    strace                    # a save's system calls seen in order (tst_filebytes)
    util-linux                # setpriv: tst_commandline's unreadable file, read as an ordinary user when run as root
    python3                   # reads the spreadsheets' documents back (tests/spreadsheets/*.py)
    locales                   # en_US and ru_RU for the file checks with them (tests/spreadsheets/matrixfiles.sh)
    qt6ct                     # the platform theme that hands a colour scheme to the window (tst_contrast)
    sway wtype xwayland qt6-wayland # a headless Wayland compositor, its keys, XWayland, Qt on Wayland (tests/wayland)
    libwayland-dev libwayland-bin   # the virtual pointer that clicks there, and wayland-scanner for it
    wl-clipboard              # the Wayland clipboard read and offered beside Calc there
)
for option in "$@"; do
    case "$option" in
    --tests | --desktop) packages+=("${tests[@]}") ;; # --desktop: the former name
    --fuzz) packages+=(clang libclang-rt-dev) ;;
    --package) packages+=(dpkg-dev file desktop-file-utils appstream xvfb x11-utils imagemagick man-db groff-base) ;;
    --qt5) packages+=(qtbase5-dev qttools5-dev qttools5-dev-tools qttranslations5-l10n qt5ct qtwayland5) ;;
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
echo "installing: ${missing[*]}"
install=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends)
# The package lists are read only when they lack a package (a fresh machine has none) or are too
# old to fetch from, so that CI's several calls read them once.
if ! "${install[@]}" --simulate "${missing[@]}" >/dev/null 2>&1; then
    "${as_root[@]}" apt-get update
fi
"${install[@]}" "${missing[@]}" || { "${as_root[@]}" apt-get update && "${install[@]}" "${missing[@]}"; }

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Builds the Windows program, rectarrays.exe, from nothing on a Debian machine: MinGW-w64 and a
# static, minimal Qt made from Debian's own qt6-base source (windows/qt-options.cmake), then the
# program against it, linked statically (no DLL beside it), and its Windows Installer package. The
# Qt is kept in a cache outside the checkout, keyed by Qt's version and the Qt options, and reused. With --test, also runs the whole
# CTest suite under Wine, the package's tests among them.
# usage: scripts/build-windows.sh [--test] [BUILD_DIR]   (default build-windows; the program lands
#        in BUILD_DIR/window/rectarrays.exe, the package in BUILD_DIR/rectarrays.msi).
#        RECTARRAYS_CACHE moves the cache (~/.cache/rectarrays).
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD
run_tests=false
if [[ "${1:-}" == "--test" ]]; then
    run_tests=true
    shift
fi
build=${1:-build-windows}
cache=${RECTARRAYS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rectarrays}
jobs=$(nproc)
as_root=()
[[ "$(id -u)" -eq 0 ]] || as_root=(sudo)
step() { printf '\n--- %s (%s)\n' "$1" "$(date -u +%H:%M:%S)"; }

step "packages"
packages=(cmake ninja-build dpkg-dev g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine64 xvfb
          cwm x11-utils qt6-base-dev qt6-base-dev-tools fonts-liberation
          qt6-l10n-tools qt6-translations-l10n # the host's lrelease; Qt's Russian, carried in the program
          wixl msitools man-db groff-base      # the package, rectarrays.msi, with the manual's text
          python3 xdotool imagemagick          # its tests: the registry and the shortcut read, the window seen
          zlib1g-dev libexpat1-dev)            # the versions whose sources the workbooks' libraries are built from
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
# Debian's Qt source comes through deb-src entries: made from the deb entries already there when none exist.
sources=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
if ! grep -qsE '^(Types:.*deb-src|deb-src )' "${sources[@]}"; then
    for file in "${sources[@]}"; do
        [[ -f "$file" ]] || continue
        case "$file" in
        *.sources) sed -n '/^Types:.*\bdeb\b/,/^$/p' "$file" | sed 's/^Types:.*/Types: deb-src/' ;;
        *) sed -n 's/^deb \(.*\)/deb-src \1/p' "$file" ;;
        esac
    done | "${as_root[@]}" tee /etc/apt/sources.list.d/rectarrays-deb-src."$([[ -f /etc/apt/sources.list.d/debian.sources ]] && echo sources || echo list)" >/dev/null
    need_update=true
fi
if [[ ${#missing[@]} -gt 0 || -n "${need_update:-}" ]]; then
    "${as_root[@]}" apt-get update
    [[ ${#missing[@]} -eq 0 ]] ||
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
key=$(cat windows/qt-options.cmake windows/mingw-toolchain.cmake | sha256sum | cut -c1-12)
qt=$cache/qt-${qt_version//[^A-Za-z0-9.+-]/_}-mingw64-static-$key
logs=$cache/logs
# Shows why a step failed: the log from its first error (ninja goes on with the steps under way, so
# the error is seldom at the end), then its last lines.
failed() {
    local log=$1
    grep -m 1 -A 60 -E '^(FAILED: |CMake Error)' "$log" | head -n 60 || true
    echo ...
    tail -n 10 "$log"
    echo "$2 failed; the whole log: $log" >&2
    exit 1
}
if [[ -f "$qt/lib/cmake/Qt6/qt.toolchain.cmake" ]]; then
    step "static Qt $qt_version: reusing $qt"
else
    step "static Qt $qt_version: source"
    mkdir -p "$cache" "$logs"
    work=$(mktemp -d "$cache/qt-build.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    (cd "$work" && apt-get source -qq "qt6-base=$qt_version" >/dev/null)
    source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
    # The logs stay in the cache, beside the Qt, after the build tree is gone.
    log=$logs/$(basename "$qt")
    step "static Qt $qt_version: configure (log: $log-configure.log)"
    mkdir -p "$qt"
    cp windows/mingw-toolchain.cmake "$qt/mingw-toolchain.cmake" # the Qt remembers the path it was built with
    cmake -G Ninja -S "$source_dir" -B "$work/build" -C windows/qt-options.cmake \
        -DCMAKE_TOOLCHAIN_FILE="$qt/mingw-toolchain.cmake" -DCMAKE_INSTALL_PREFIX="$qt" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >"$log-configure.log" 2>&1 ||
        failed "$log-configure.log" "configuring Qt"
    step "static Qt $qt_version: build on $jobs cores (log: $log-build.log)"
    cmake --build "$work/build" --parallel "$jobs" >"$log-build.log" 2>&1 &
    builder=$!
    # Ninja writes "[done/all]" before each step: a line every 5 % or 30 s, so that the minutes are not silent.
    started=$SECONDS shown_at=$SECONDS shown_percent=0
    while kill -0 "$builder" 2>/dev/null; do
        sleep 2
        progress=$(tail -c 65536 "$log-build.log" | grep -oE '^\[[0-9]+/[0-9]+\]' | tail -n 1 | tr -d '[]') || true
        percent=$shown_percent
        [[ -z "$progress" ]] || percent=$((100 * ${progress%/*} / ${progress#*/}))
        if ((percent >= shown_percent + 5 || SECONDS - shown_at >= 30)); then
            printf '  %3d %%  %s steps  %d s\n' "$percent" "${progress:-no}" $((SECONDS - started))
            shown_at=$SECONDS shown_percent=$percent
        fi
    done
    wait "$builder" || failed "$log-build.log" "building Qt"
    cmake --install "$work/build" >"$log-install.log" 2>&1 || failed "$log-install.log" "installing Qt"
    rm -rf "$work" # the build tree is some gigabytes
    trap - EXIT
    echo "static Qt built in $((SECONDS - started)) s: $qt"
fi

# The workbooks' libraries, static, from the Debian sources of the versions the Linux build uses:
# zlib with its contrib minizip, and expat.
zlib_version=$(dpkg-query -W -f='${Version}' zlib1g-dev)
expat_version=$(dpkg-query -W -f='${Version}' libexpat1-dev)
workbook_libraries=$cache/workbook-libraries-${zlib_version//[^A-Za-z0-9.+-]/_}-${expat_version//[^A-Za-z0-9.+-]/_}-$key
if [[ -f "$workbook_libraries/lib/libexpat.a" ]]; then
    step "zlib, minizip and expat: reusing $workbook_libraries"
else
    step "zlib $zlib_version, minizip and expat $expat_version: source and build"
    mkdir -p "$logs"
    work=$(mktemp -d "$cache/workbook-build.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    log=$logs/$(basename "$workbook_libraries").log
    # A subshell tested by || runs without set -e: each step says its own failure.
    (
        cd "$work" || exit 1
        for package in "zlib=$zlib_version" "expat=$expat_version"; do
            # The installed version's source, or the archive's newest when that one is gone.
            apt-get source -qq "$package" || apt-get source -qq "${package%%=*}" || exit 1
        done
        mkdir -p out/lib out/include/minizip objects || exit 1
        zlib=$(find . -mindepth 1 -maxdepth 1 -type d -name 'zlib-[0-9]*')
        for unit in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
            x86_64-w64-mingw32-gcc-posix -O2 -c "$zlib/$unit.c" -o "objects/zlib-$unit.o" || exit 1
        done
        for unit in ioapi unzip zip; do
            x86_64-w64-mingw32-gcc-posix -O2 -I"$zlib" -c "$zlib/contrib/minizip/$unit.c" -o "objects/minizip-$unit.o" ||
                exit 1
        done
        x86_64-w64-mingw32-ar rcs out/lib/libz.a objects/zlib-*.o || exit 1
        x86_64-w64-mingw32-ar rcs out/lib/libminizip.a objects/minizip-*.o || exit 1
        cp "$zlib/zlib.h" "$zlib/zconf.h" out/include/ || exit 1
        cp "$zlib"/contrib/minizip/{ioapi,unzip,zip,crypt}.h out/include/minizip/ || exit 1
        expat=$(find . -mindepth 1 -maxdepth 1 -type d -name 'expat-[0-9]*')/expat
        cmake -G Ninja -S "$expat" -B expat-build -DCMAKE_TOOLCHAIN_FILE="$project/windows/mingw-toolchain.cmake" \
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$work/out" -DEXPAT_SHARED_LIBS=OFF \
            -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF \
            -DEXPAT_BUILD_PKGCONFIG=OFF || exit 1
        # Debian's security fixes test "#if XML_DTD == 1", which the configured "#define XML_DTD"
        # cannot answer; Debian's own build defines it as 1.
        sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' expat-build/expat_config.h || exit 1
        cmake --build expat-build && cmake --install expat-build
    ) >"$log" 2>&1 || failed "$log" "building the workbooks' libraries"
    rm -rf "$workbook_libraries"
    mv "$work/out" "$workbook_libraries"
    rm -rf "$work"
    trap - EXIT
fi

step "rectarrays.exe"
cmake -G Ninja -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DRECTARRAYS_WORKBOOK_LIBRARIES="$workbook_libraries" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS=-static \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$project/scripts/wine-run.sh" >/dev/null
cmake --build "$build" --parallel "$jobs"
x86_64-w64-mingw32-strip "$build/window/rectarrays.exe"
echo "built $build/window/rectarrays.exe ($(du -h "$build/window/rectarrays.exe" | cut -f1)), imports: $(
    x86_64-w64-mingw32-objdump -p "$build/window/rectarrays.exe" | sed -n 's/^\tDLL Name: //p' | tr '\n' ' ')"

step "rectarrays.msi"
bash scripts/build-msi.sh "$build"

if $run_tests; then
    step "tests under Wine"
    # Each takes seconds; one that hangs fails after two minutes instead of CTest's 25.
    ctest --test-dir "$build" --output-on-failure --timeout 120
fi

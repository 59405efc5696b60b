#!/usr/bin/env bash
# Installs what building, running and testing the program needs from the Debian/Ubuntu archive;
# does nothing when every package is already there. --fuzz adds clang with its libFuzzer runtime.
set -euo pipefail

packages=(cmake g++ make qt6-base-dev fonts-liberation)
if [[ "${1:-}" == "--fuzz" ]]; then
    packages+=(clang libclang-rt-dev)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
[[ "$(id -u)" -eq 0 ]] || as_root=(sudo)
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"

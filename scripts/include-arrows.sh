#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Every #include "..." of a folder names a header of its own or of a folder it may include (the
# README's layout): none beside it or above it. Fails naming each include against the list.
# usage: scripts/include-arrows.sh
set -uo pipefail
cd "$(dirname "$0")/.."
declare -A allowed=(
    [program]="window commandline page language texts worksheet"
    [window]="page texts worksheet"
    [commandline]="language texts worksheet"
    [page]="texts worksheet"
    [language]=""
    [texts]="worksheet"
    [worksheet]=""
)
status=0
for folder in "${!allowed[@]}"; do
    for file in "$folder"/*.h "$folder"/*.cpp; do
        [[ -e "$file" ]] || continue
        while IFS= read -r header; do
            [[ -e "$folder/$header" ]] && continue
            owner=""
            for other in "${!allowed[@]}"; do
                [[ -e "$other/$header" ]] && owner=$other
            done
            [[ -z "$owner" ]] && continue # generated (a moc file) or a system header in quotes
            if [[ " ${allowed[$folder]} " != *" $owner "* ]]; then
                echo "FAIL: $file includes $owner/$header: $folder/ may include ${allowed[$folder]:-no other folder}" >&2
                status=1
            fi
        done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
    done
done
[[ $status == 0 ]] && echo "ok: every folder includes only the folders below it"
exit $status

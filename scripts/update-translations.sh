#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Brings every translation file (language/rectarrays_*.ts) up to date with the texts in the
# sources: a new text comes in unfinished, to be translated with Qt Linguist (or in the file), and
# a text no longer in the sources goes. With --check, changes nothing and fails when a file is not
# what the sources make of it or holds a text that is unfinished, obsolete or vanished (CI runs it).
# A text reaches the files through QCoreApplication::translate("Context", "text") or, within a
# namespace Context, a one-argument Tr("text") (as texts/texts.cpp has it).
# usage: scripts/update-translations.sh [--check]      Needs: qt6-l10n-tools (lupdate).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/need.sh

check=false
case "${1:-}" in
"") ;;
--check) check=true ;;
*) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
lupdate=/usr/lib/qt6/bin/lupdate
need "$lupdate" qt6-l10n-tools

sources=()
for folder in texts window page language commandline program; do
    [[ -d "$folder" ]] && sources+=("$folder")
done
# No line numbers in the files: moving a text does not change its translation.
options=(-silent -locations none -source-language ru -tr-function-alias tr+=Tr)

status=0
for ts in language/rectarrays_*.ts; do
    language=$(basename "$ts" .ts)
    language=${language#rectarrays_}
    if ! $check; then
        "$lupdate" "${options[@]}" -no-obsolete -target-language "$language" "${sources[@]}" -ts "$ts" 2>&1 |
            { grep -v "lacks Q_OBJECT macro" || true; } >&2
        echo "updated $ts: $(grep -c '<message' "$ts") texts, $(grep -c 'type="unfinished"' "$ts") to translate"
        continue
    fi
    fresh=$(mktemp --suffix=.ts)
    cp "$ts" "$fresh"
    "$lupdate" "${options[@]}" -target-language "$language" "${sources[@]}" -ts "$fresh" 2>&1 |
        { grep -v "lacks Q_OBJECT macro" || true; } >&2
    if ! diff -u "$ts" "$fresh"; then
        echo "$ts is not what the sources make of it (above: what lupdate changes); run $0" >&2
        status=1
    fi
    if grep -E 'type="(unfinished|obsolete|vanished)"' "$fresh"; then
        echo "$ts holds texts unfinished, obsolete or gone from the sources (above)" >&2
        status=1
    fi
    rm -f "$fresh"
done
# The hand-kept ones too: nothing unfinished.
if $check && grep -H 'type="unfinished"' language/*.ts; then
    echo "a translation above is unfinished" >&2
    status=1
fi
exit "$status"

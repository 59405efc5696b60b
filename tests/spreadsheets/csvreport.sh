#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# The CSV report as LibreOffice Calc and Gnumeric read it: names of files and cells' texts that a
# spreadsheet would take for a formula (=, +, -, @, a tab or CR first) read back as the texts they
# are, and the numbers (negative means among them) as numbers, compared field by field with the
# JSON report of the same files.
# usage: tests/spreadsheets/csvreport.sh PROGRAM
# Needs: libreoffice-calc, gnumeric, python3.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/need.sh"
need soffice libreoffice-calc
need ssconvert gnumeric
need python3 python3
program=$(realpath "${1:?usage: $0 PROGRAM}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
files="$work/files"
mkdir -p "$files"
cd "$files" || exit 1

printf '1,2\n' >'=1+1.csv'
printf '1\n' >'+5.csv'
printf '7\n' >'-3.csv'
printf '4,-4\n' >'@SUM(A1).csv'
printf '=2+3,1\n' >'formula.csv'
printf '1,-x\n' >'minus.csv'
printf '@A1\n' >'at.csv'
printf '"\t=1+1"\n' >'tab.csv'
printf '"\r=1+1"\n' >'cr.csv'
printf -- '-25,26,22\n26,-3,-37\n' >'negative.csv'
printf '1,2\n' >'=HYPERLINK("x";"y").tsv'
printf '3\n' >'+1'
printf '3\n' >'-1'
printf '+1+1\n' >'plus.csv'
printf '"-1-1"\n' >'minuses.csv'
printf '@1\n' >'@2'
names=(*)
names+=('=missing.csv')

LC_ALL=C.UTF-8 "$program" --process --format csv -- "${names[@]}" >"$work/report.csv"
LC_ALL=C.UTF-8 "$program" --process --format json -- "${names[@]}" >"$work/report.json"

# The document a spreadsheet made of the report, read back against the JSON report.
read_back() { # DOCUMENT LOG NAME
    if [[ -s "$1" ]]; then
        (cd "$here" && python3 csvreport.py "$work/report.json" "$1" "$3") || status=1
    else
        echo "FAIL: $3 wrote no document:" >&2
        cat "$2" >&2
        status=1
    fi
}
status=0
LC_ALL=C.UTF-8 soffice -env:UserInstallation="file://$work/calc-profile" --headless \
    --infilter="Text - txt - csv (StarCalc):44,34,76,1" --convert-to ods --outdir "$work/calc" \
    "$work/report.csv" >"$work/calc.log" 2>&1
read_back "$work/calc/report.ods" "$work/calc.log" Calc
LC_ALL=C.UTF-8 ssconvert "$work/report.csv" "$work/gnumeric.ods" >"$work/gnumeric.log" 2>&1
read_back "$work/gnumeric.ods" "$work/gnumeric.log" Gnumeric
exit $status

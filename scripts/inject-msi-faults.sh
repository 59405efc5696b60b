#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Faults made on purpose in the Windows package, to see its tests catch them (scripts/inject-faults.sh
# does the same for the program). The tree as it stands (tracked files) is copied to a scratch
# folder for each fault in the list at the end; the fault's edits are applied, the package is made
# from the program already built in BUILD_DIR, and both package tests run (tests/windows/). A fault
# counts as caught when a test fails. Prints what each test said; exits 1 when a fault survives or
# no longer applies. About 50 s a fault.
# usage: scripts/inject-msi-faults.sh [--list] BUILD_DIR [PATTERN]   (BUILD_DIR from scripts/build-windows.sh)
# Needs: what the package's tests need (scripts/build-windows.sh installs it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
list=false
if [[ "${1:-}" == "--list" ]]; then
    list=true
    shift
fi
build=$(cd "${1:?usage: $0 [--list] BUILD_DIR [PATTERN]}" && pwd)
pattern=${2:-}
version=$(sed -n 's/^project(rectarrays VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")

# The fault list: "@@ name: what goes wrong", then for each edit "file:" and the lines of the text
# to find ("- ", exactly once) and of its replacement ("+ "; none deletes it). "version: program"
# makes the package take the program's own version, as build-windows.sh does (else VERSION).
faults_text=$(sed -n '/^__FAULTS__$/,$p' "$0" | tail -n +2)
names=() specs=()
while IFS= read -r line; do
    case "$line" in
    "@@ "*) names+=("${line#@@ }") specs+=("") ;;
    "file: "* | "version: "* | "- "* | "+ "* | "+") specs[-1]+="$line"$'\n' ;;
    "" | "#"*) ;;
    *) echo "fault list: cannot read: $line" >&2; exit 2 ;;
    esac
done <<<"$faults_text"

survived=0
for i in "${!names[@]}"; do
    [[ -z "$pattern" ]] || grep -qE -- "$pattern" <<<"${names[$i]}" || continue
    if $list; then
        echo "${names[$i]}"
        continue
    fi
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/inject-msi-faults.XXXXXX")
    (cd "$root" && git ls-files -z | xargs -0 cp --parents -t "$scratch")
    mkdir -p "$scratch/build/window"
    cp "$build/window/rectarrays.exe" "$scratch/build/window/"
    version_args=(--version "$version")
    grep -q '^version: program$' <<<"${specs[$i]}" && version_args=()
    printf '%s' "${specs[$i]}" >"$scratch/fault.txt"
    if ! python3 - "$scratch" "$scratch/fault.txt" 2>"$scratch/apply.log" <<'PYTHON'; then
import sys
root = sys.argv[1]
edits, current = [], None
for line in open(sys.argv[2]).read().splitlines():
    if line.startswith('file: '):
        current = [line[6:], [], []]
        edits.append(current)
    elif line.startswith('- '):
        current[1].append(line[2:])
    elif line.startswith('+'):
        current[2].append(line[2:])
for file, old, new in edits:
    path = f'{root}/{file}'
    text = open(path).read()
    old, new = '\n'.join(old), '\n'.join(new)
    if text.count(old) != 1:
        sys.exit(f'{file}: the text to change is not there once:\n{old}')
    open(path, 'w').write(text.replace(old, new))
PYTHON
        echo "== ${names[$i]}: NO LONGER APPLIES"; cat "$scratch/apply.log"
        survived=$((survived + 1))
        rm -rf "$scratch"
        continue
    fi
    caught=""
    if ! bash "$scratch/scripts/build-msi.sh" "${version_args[@]}" "$scratch/build" >"$scratch/build.log" 2>&1; then
        caught="the package is not made: $(tail -n 3 "$scratch/build.log")"
    else
        tables=$(bash "$scratch/tests/windows/msi-tables.sh" "$scratch/build/rectarrays.msi" "$version" 2>&1 | grep '^FAIL' || true)
        install=$(bash "$scratch/tests/windows/msi-install.sh" "$scratch/build" 2>&1 | grep '^FAIL' || true)
        [[ -z "$tables" ]] || caught+="msi_tables: ${tables//$'\n'/$'\n'            }"$'\n'
        [[ -z "$install" ]] || caught+="msi_install: ${install//$'\n'/$'\n'             }"
    fi
    if [[ -n "$caught" ]]; then
        echo "== ${names[$i]}: caught"
        cut -c1-200 <<<"$caught"
    else
        echo "== ${names[$i]}: SURVIVED"
        survived=$((survived + 1))
    fi
    rm -rf "$scratch"
done
$list || echo "$survived fault(s) survived"
[[ "$survived" -eq 0 ]]
exit

__FAULTS__
@@ default taken: the package makes itself the default program of each type
file: scripts/build-msi.sh
- Key="Software\\Classes\\$type\\OpenWithProgids" Name="\$(var.ProgId)" Type="string" Value=""
+ Key="Software\\Classes\\$type" Type="string" Value="\$(var.ProgId)"

@@ no major upgrade: the older product is not removed first
file: windows/rectarrays.wxs
-       <RemoveExistingProducts After="InstallValidate"/>
+       <!-- none -->

@@ upgrade code per build: a new upgrade code every time
file: windows/rectarrays.wxs
- <?define UpgradeCode = "4BA8BC02-479E-49A9-B5FE-752988CBC3CF" ?>
+ <?define UpgradeCode = "*" ?>

@@ same version twice: another build of this version is not replaced
file: scripts/build-msi.sh
-             VALUES ('$upgrade_code', '0.0.0', '$version', 768, 'REPLACEDPRODUCTS')"
+             VALUES ('$upgrade_code', '0.0.0', '$version', 256, 'REPLACEDPRODUCTS')"

@@ verb without the file: "Open with" starts the program without the file
file: windows/rectarrays.wxs
- <RegistryValue Root="HKLM" Key="Software\Classes\$(var.ProgId)\shell\open\command" Type="string"
-                            Value="&quot;[#rectarrays.exe]&quot; &quot;%1&quot;"/>
+ <RegistryValue Root="HKLM" Key="Software\Classes\$(var.ProgId)\shell\open\command" Type="string"
+                            Value="&quot;[#rectarrays.exe]&quot;"/>

@@ per-user value: a ProgID value written for the installing user only
file: windows/rectarrays.wxs
- <RegistryValue Root="HKLM" Key="Software\Classes\$(var.ProgId)\DefaultIcon"
+ <RegistryValue Root="HKCU" Key="Software\Classes\$(var.ProgId)\DefaultIcon"

@@ per-user install: the package installs for one user
file: windows/rectarrays.wxs
- InstallScope="perMachine"
+ InstallScope="perUser"

@@ shortcut folder left: the shortcut in a Start menu folder of its own that removal leaves
file: windows/rectarrays.wxs
-       <Directory Id="ProgramMenuFolder"/>
+       <Directory Id="ProgramMenuFolder"><Directory Id="ProgramMenuSub" Name="Rectarrays"/></Directory>
file: windows/rectarrays.wxs
- <Shortcut Id="StartMenuShortcut" Directory="ProgramMenuFolder"
+ <Shortcut Id="StartMenuShortcut" Directory="ProgramMenuSub"

@@ advertised shortcut: the shortcut names the feature, not the program
file: windows/rectarrays.wxs
-                       Target="[#rectarrays.exe]" Description="$(var.Comments)" WorkingDirectory="INSTALLDIR"
+                       Description="$(var.Comments)" WorkingDirectory="INSTALLDIR"

@@ no repair: the same package installed again changes nothing
file: windows/rectarrays.wxs
-       <Custom Action="RepairWhenInstalledAgain" Sequence="990">Installed AND NOT REMOVE AND NOT REINSTALL</Custom>
+       <!-- none -->

@@ no code page: the Russian texts are lost
file: scripts/build-msi.sh
-     msibuild package.msi -i _ForceCodepage.idt
+     : no code page

@@ version not the program's: the package has a version of its own
version: program
file: scripts/build-msi.sh
-     version=$(sed -n 's/^rectarrays \([0-9][0-9.]*\) .*/\1/p' <<<"$answer" | head -n 1)
+     version=1.0.0

@@ 32-bit folder: the program goes into the 32-bit Program Files
file: windows/rectarrays.wxs
-       <Directory Id="ProgramFiles64Folder">
+       <Directory Id="ProgramFilesFolder">

@@ no licence: the program's licence is not installed
file: windows/rectarrays.wxs
-             <File Id="LICENSE.txt" Name="LICENSE.txt" Source="LICENSE.txt" KeyPath="yes"/>
-             <File Id="THIRD_PARTY.txt" Name="THIRD-PARTY.txt" Source="THIRD-PARTY.txt"/>
+             <File Id="THIRD_PARTY.txt" Name="THIRD-PARTY.txt" Source="THIRD-PARTY.txt" KeyPath="yes"/>

@@ type left out: .tsv is not offered
file: windows/file-types
- .tsv
+ # .tsv

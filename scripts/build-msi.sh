#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Makes the Windows Installer package, rectarrays.msi, from the Windows program with msitools'
# wixl (windows/rectarrays.wxs): the program, its licence texts and its manual's text, the Start
# menu shortcut and "Open with" for each type in windows/file-types. The version is the program's
# own, as `rectarrays.exe --version` says it under Wine.
# usage: scripts/build-msi.sh [--version VERSION] [--exe EXE] [--output MSI] BUILD_DIR
#        (defaults: the program's version, BUILD_DIR/window/rectarrays.exe, BUILD_DIR/rectarrays.msi).
#        Needs: wixl, msitools, man-db, groff-base, and for the version wine64 (scripts/wine-run.sh).
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
source "$project/scripts/need.sh"
version="" exe="" output=""
while [[ $# -gt 1 ]]; do
    case "$1" in
    --version) version=$2 ;;
    --exe) exe=$2 ;;
    --output) output=$2 ;;
    *) echo "usage: $0 [--version VERSION] [--exe EXE] [--output MSI] BUILD_DIR" >&2; exit 2 ;;
    esac
    shift 2
done
[[ $# -eq 1 ]] || { echo "usage: $0 [--version VERSION] [--exe EXE] [--output MSI] BUILD_DIR" >&2; exit 2; }
build=$(cd "$1" && pwd)
exe=${exe:-$build/window/rectarrays.exe}
output=${output:-$build/rectarrays.msi}
need wixl wixl
need msibuild msitools
need man man-db
[[ -f "$exe" ]] || { echo "$0: no program at $exe (scripts/build-windows.sh builds it)" >&2; exit 1; }

if [[ -z "$version" ]]; then
    # "rectarrays 1.0 (Прямоугольные массивы. Пример 1.)"
    answer=$(bash "$project/scripts/wine-run.sh" "$exe" --version | tr -d '\r')
    version=$(sed -n 's/^rectarrays \([0-9][0-9.]*\) .*/\1/p' <<<"$answer" | head -n 1)
    [[ -n "$version" ]] || { echo "$0: no version in the program's answer to --version: $answer" >&2; exit 1; }
fi
# Windows Installer compares major.minor.build, each part a number (at most 255.255.65535).
[[ "$version" =~ ^[0-9]+(\.[0-9]+){1,2}$ ]] || { echo "$0: $version is no package version" >&2; exit 1; }

stage=$(mktemp -d "$build/msi-stage.XXXXXX")
trap 'rm -rf "$stage"' EXIT
# The texts in the folder are for Notepad: CR LF line ends, and UTF-8 with a byte-order mark.
windows_text() { printf '\xef\xbb\xbf'; sed 's/$/\r/' "$1"; }
windows_text "$project/LICENSE" >"$stage/LICENSE.txt"
windows_text /usr/share/common-licenses/LGPL-3 >"$stage/LGPL-3.0.txt"
windows_text /usr/share/common-licenses/GPL-3 >"$stage/GPL-3.0.txt"
windows_text /usr/share/doc/fonts-liberation/copyright >"$stage/LiberationSans-LICENSE.txt"
windows_text /usr/share/doc/qt6-translations-l10n/copyright >"$stage/QtTranslations-LICENSE.txt"
LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING='' man -E UTF-8 -l "$project/data/rectarrays.1" 2>/dev/null |
    sed 's/.\x08//g' >"$stage/manual"
windows_text "$stage/manual" >"$stage/rectarrays-manual.txt"
cat >"$stage/THIRD-PARTY" <<TEXT
rectarrays.exe is released under the MIT licence (LICENSE.txt). It carries, linked statically:

- Qt $(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || echo 6), under the GNU Lesser General Public License
  version 3 (LGPL-3.0.txt, which adds to GPL-3.0.txt). Its source is Debian's source package qt6-base of that
  version (apt-get source qt6-base, or https://sources.debian.org/src/qt6-base/); the program can be
  relinked against a changed Qt from this project's source.
- Qt's Russian translation (qtbase_ru.qm, Debian's qt6-translations-l10n): GPL-3.0 with the Qt GPL
  exception 1.0 (QtTranslations-LICENSE.txt).
- The font Liberation Sans: SIL Open Font License 1.1 (LiberationSans-LICENSE.txt).
TEXT
windows_text "$stage/THIRD-PARTY" >"$stage/THIRD-PARTY.txt"

# One component a file type (filetypes.wxi), each in the one feature (filetypes-feature.wxi), its
# GUID made from the extension so that it stays the same in every version.
{
    echo '<Include>'
    echo '  <DirectoryRef Id="INSTALLDIR">'
    types=()
    while read -r type; do
        [[ -n "$type" && "$type" != \#* ]] || continue
        [[ "$type" =~ ^\.[a-z0-9]+$ ]] || { echo "$0: windows/file-types: $type is no extension" >&2; exit 1; }
        types+=("$type")
        id=FileType_${type#.}
        guid=$(printf 'rectarrays file type %s' "$type" | md5sum | tr a-f A-F |
            sed -E 's/^(.{8})(.{4}).(.{3}).(.{3})(.{12}).*/\1-\2-4\3-8\4-\5/')
        cat <<XML
    <Component Id="$id" Guid="$guid" Win64="yes">
      <RegistryValue Root="HKLM" Key="Software\\Classes\\$type\\OpenWithProgids" Name="\$(var.ProgId)" Type="string" Value="" KeyPath="yes"/>
      <RegistryValue Root="HKLM" Key="Software\\Classes\\Applications\\rectarrays.exe\\SupportedTypes" Name="$type" Type="string" Value=""/>
      <RegistryValue Root="HKLM" Key="Software\\Rectarrays\\Capabilities\\FileAssociations" Name="$type" Type="string" Value="\$(var.ProgId)"/>
    </Component>
XML
    done <"$project/windows/file-types"
    echo '  </DirectoryRef>'
    echo '</Include>'
} >"$stage/filetypes.wxi"
{
    echo '<Include>'
    for type in "${types[@]}"; do echo "  <ComponentRef Id=\"FileType_${type#.}\"/>"; done
    echo '</Include>'
} >"$stage/filetypes-feature.wxi"

# wixl finds each file by its name relative to the source: all in one folder.
cp "$exe" "$stage/rectarrays.exe"
cp "$project/data/icons/rectarrays.ico" "$project/windows/rectarrays.wxs" "$stage/"
# wixl writes the database's strings in the code page of WINDOWS_LANGUAGE (else of the locale,
# Latin-1 in C) but marks the database with none; the Russian texts need 1251, and so does Windows,
# which reads an unmarked database in its own code page. msibuild marks it.
printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$stage/_ForceCodepage.idt"
(
    cd "$stage"
    export WINDOWS_LANGUAGE=ru
    wixl --arch x64 -D Version="$version" -o package.msi rectarrays.wxs
    msibuild package.msi -i _ForceCodepage.idt
    # A package replaces the other builds of its own version too, as one entry: the row again with
    # the maximum inclusive (the attributes are part of the row's key, so no UPDATE).
    upgrade_code=$(msiinfo export package.msi Property | sed -n 's/^UpgradeCode\t\(.*\)\r$/\1/p')
    msibuild package.msi -q "DELETE FROM \`Upgrade\` WHERE \`ActionProperty\` = 'REPLACEDPRODUCTS'" \
        -q "INSERT INTO \`Upgrade\` (\`UpgradeCode\`, \`VersionMin\`, \`VersionMax\`, \`Attributes\`, \`ActionProperty\`)
            VALUES ('$upgrade_code', '0.0.0', '$version', 768, 'REPLACEDPRODUCTS')"
)
mv "$stage/package.msi" "$output"
echo "built $output (version $version, $(du -h "$output" | cut -f1))"

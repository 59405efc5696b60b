# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
"""The tables of rectarrays.msi as msitools' msiinfo reads them: what Windows Installer will do on
any machine, also where Wine's msiexec is lenient. The version and the upgrade code, the per-machine
folder, the upgrade rules, the shortcut, the ProgID and "Open with" without a default taken.
usage: python3 msi_tables.py PROJECT_DIR MSI VERSION"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

PRODUCT_NAME = 'Прямоугольные массивы. Пример 1.'
# Fixed for every version: a package finds the ones it replaces by it. Never change it.
UPGRADE_CODE = '{4BA8BC02-479E-49A9-B5FE-752988CBC3CF}'
PROGID = 'Rectarrays.Matrix'
HKLM = '2'

project, msi, version = pathlib.Path(sys.argv[1]), str(pathlib.Path(sys.argv[2]).resolve()), sys.argv[3]
if not shutil.which('msiinfo'):
    sys.exit('msi_tables.py: msiinfo is missing: install the package msitools')
if not pathlib.Path(msi).is_file():
    sys.exit(f'msi_tables.py: no {msi}: scripts/build-windows.sh builds it')
failures = []
# msiinfo writes a table's binary cells (the Icon table's) as files into the current folder.
scratch = tempfile.TemporaryDirectory()


def check(condition, what):
    print(('ok   ' if condition else 'FAIL ') + what, flush=True)
    if not condition:
        failures.append(what)


def table(name):
    """The rows of a table, each a dict by column name."""
    text = subprocess.run(['msiinfo', 'export', msi, name], stdout=subprocess.PIPE, check=True,
                          cwd=scratch.name).stdout.decode()
    lines = text.split('\r\n')
    columns = lines[0].split('\t')
    return [dict(zip(columns, line.split('\t'))) for line in lines[3:] if line]


properties = {row['Property']: row['Value'] for row in table('Property')}
check(properties.get('ProductName') == PRODUCT_NAME, f'the product is named {PRODUCT_NAME}: {properties.get("ProductName")}')
check(properties.get('ProductVersion') == version, f'its version is the program\'s, {version}: {properties.get("ProductVersion")}')
check(properties.get('UpgradeCode') == UPGRADE_CODE, f'the upgrade code is the fixed one: {properties.get("UpgradeCode")}')
check(re.fullmatch(r'\{[0-9A-F-]{36}\}', properties.get('ProductCode', '')) and properties['ProductCode'] != UPGRADE_CODE,
      'a product code of its own')
check(properties.get('ALLUSERS') == '1', 'installed for all users (ALLUSERS=1)')
check(properties.get('ARPPRODUCTICON') in {row['Name'] for row in table('Icon')}, 'Apps & features has the icon')
check(properties.get('Manufacturer') == 'Rectarrays developers', 'the publisher is named')
codepage = subprocess.run(['msiinfo', 'export', msi, '_ForceCodepage'], stdout=subprocess.PIPE).stdout.decode()
check(codepage.split('\r\n')[2].split('\t')[0] == '1251', f'the database holds its Russian in code page 1251: {codepage!r}')
summary = subprocess.run(['msiinfo', 'suminfo', msi], stdout=subprocess.PIPE).stdout.decode()
check('Template: x64;' in summary, 'a 64-bit package (it installs into the 64-bit Program Files)')

directories = {row['Directory']: row for row in table('Directory')}
install = directories.get('INSTALLDIR', {})
check(install.get('Directory_Parent') == 'ProgramFiles64Folder' and install.get('DefaultDir') == 'Rectarrays',
      f'into Program Files\\Rectarrays: {install}')
files = {row['FileName'].split('|')[-1] for row in table('File')}
check({'rectarrays.exe', 'LICENSE.txt'} <= files, f'the program and its licence: {sorted(files)}')
components = table('Component')
check(all(int(row['Attributes']) & 256 for row in components), 'every component is 64-bit')

# A newer package removes older ones and other builds of its own version (the maximum
# inclusive); an older package is refused over a newer one.
upgrade = {row['ActionProperty']: row for row in table('Upgrade')}
replaced = next((row for row in upgrade.values() if not int(row['Attributes']) & 2), None)
check(replaced is not None and replaced['UpgradeCode'] == UPGRADE_CODE and replaced['VersionMax'] == version
      and int(replaced['Attributes']) & 512, f'older versions and this one\'s other builds are replaced: {replaced}')
newer = next((row for row in upgrade.values() if int(row['Attributes']) & 2), None)
check(newer is not None and newer['VersionMin'] == version and not int(newer['Attributes']) & 256,
      f'a newer version is found: {newer}')
conditions = {row['Condition'] for row in table('LaunchCondition')}
check(newer is not None and f'NOT {newer["ActionProperty"]}' in conditions, 'and then this one is refused')
sequence = {row['Action']: int(row['Sequence']) for row in table('InstallExecuteSequence')}
check(sequence.get('FindRelatedProducts', 9999) < sequence.get('LaunchConditions', 0), 'older and newer are found first')
check(sequence['InstallValidate'] < sequence.get('RemoveExistingProducts', 0) < sequence['InstallInitialize'],
      'the older one is removed before this one is installed: one entry')
check(sequence.get('RepairWhenInstalledAgain', 9999) < sequence['CostFinalize'],
      'installed again, the same package repairs (REINSTALL set before CostFinalize)')
check(sequence['CostFinalize'] < sequence.get('SetInstallLocation', 0) < sequence['InstallValidate'],
      'Apps & features learns the folder')

shortcuts = table('Shortcut')
check(len(shortcuts) == 1 and shortcuts[0]['Directory_'] == 'ProgramMenuFolder'
      and shortcuts[0]['Name'].split('|')[-1] == PRODUCT_NAME and shortcuts[0]['Target'] == '[#rectarrays.exe]'
      and shortcuts[0]['Icon_'] == properties.get('ARPPRODUCTICON'),
      f'one Start menu shortcut named {PRODUCT_NAME} to the program, with its icon: {shortcuts}')

registry = table('Registry')
check(all(row['Root'] == HKLM for row in registry), 'every registry value is the machine\'s (HKLM)')
types = [line.strip() for line in (project / 'windows/file-types').read_text().splitlines()
         if line.strip() and not line.startswith('#')]
check({'.csv', '.tsv', '.txt', '.xlsx', '.ods'} <= set(types), f'the table types: {types}')
for type in types:
    check(any(row['Key'] == rf'Software\Classes\{type}\OpenWithProgids' and row['Name'] == PROGID for row in registry),
          f'"Open with" offers the program for {type}')
# A type's default program is its key's default value (or a per-user choice): never written here.
takers = [row for row in registry if re.fullmatch(r'Software\\Classes\\\.[^\\]+', row['Key'])]
check(not takers, f'no type\'s default program is taken: {takers}')
check(not any(re.match(r'Software\\Classes\\\.[^\\]+\\shell', row['Key']) for row in registry),
      'no verb is added to a type itself')
check(any(row['Key'] == rf'Software\Classes\{PROGID}\shell\open\command' and row['Value'] == '"[#rectarrays.exe]" "%1"'
          for row in registry), 'the ProgID opens a file with the installed program')

if failures:
    print(f'{len(failures)} check(s) failed')
sys.exit(1 if failures else 0)

# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
"""rectarrays.msi as a school's IT uses it, in a fresh Wine prefix with Wine's own msiexec: an
older version installed, another build of this version over it and this package over that, each
silently (one entry, the new program), the files, the shortcut and the registry where they must
be, the program started from the shortcut's target and a .csv opened through the registered verb,
the same package again as a repair, an older package refused, and a silent removal that leaves
the prefix as it was before the first install (the user's file stays). Run by tests/windows/msi-install.sh on a private X server.
usage: python3 msi_install.py PROJECT_DIR BUILD_DIR"""
import hashlib
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time

import winefiles

PRODUCT_NAME = 'Прямоугольные массивы. Пример 1.'
PUBLISHER = 'Rectarrays developers'
PROGID = 'Rectarrays.Matrix'
INSTALL_DIR = r'C:\Program Files\Rectarrays'
PROGRAM = INSTALL_DIR + r'\rectarrays.exe'
# What the folder holds: the program, its licence, the licences of what it carries, its manual.
INSTALLED_FILES = {'rectarrays.exe', 'LICENSE.txt', 'THIRD-PARTY.txt', 'LGPL-3.0.txt', 'GPL-3.0.txt',
                   'LiberationSans-LICENSE.txt', 'QtTranslations-LICENSE.txt', 'rectarrays-manual.txt'}
UNINSTALL = r'software\microsoft\windows\currentversion\uninstall'
# Keys that Wine itself writes at a start (devices, network cards) or when a program first draws
# (the display's and the fonts' settings), whatever is installed.
VOLATILE = ('system\\', 'hardware\\', r'software\microsoft\windows nt\currentversion\networkcards',
            r'software\microsoft\avalon.graphics', r'software\microsoft\windows nt\currentversion\fonts')
# The containers Windows Installer keeps its own records in once it has installed anything.
INSTALLER_RECORDS = (r'software\classes\installer', r'software\microsoft\windows\currentversion\installer')

project = pathlib.Path(sys.argv[1]).resolve()
build = pathlib.Path(sys.argv[2]).resolve()
msi = build / 'rectarrays.msi'
exe = build / 'window' / 'rectarrays.exe'
failures = []


def check(condition, what):
    print(('ok   ' if condition else 'FAIL ') + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def require(condition, what):
    if not check(condition, what):
        finish()


def finish():
    if failures:
        print(f'{len(failures)} check(s) failed:\n  ' + '\n  '.join(failures))
    sys.exit(1 if failures else 0)


work = pathlib.Path(tempfile.mkdtemp(prefix='rectarrays-msi-'))
prefix = work / 'prefix'
# Wine links the user's folders into a new prefix and writes menu entries under $HOME: a home of
# its own keeps the test's traces out of the real one.
env = dict(os.environ, WINEPREFIX=str(prefix), HOME=str(work / 'home'), WINEDEBUG='-all',
           WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d')
for variable in ('XDG_CONFIG_HOME', 'XDG_DATA_HOME', 'XDG_CACHE_HOME', 'XDG_DESKTOP_DIR'):
    env.pop(variable, None)
(work / 'home').mkdir()
wine = '/usr/lib/wine/wine64' if os.access('/usr/lib/wine/wine64', os.X_OK) else shutil.which('wine64')
wineserver = str(pathlib.Path(wine).parent / 'wineserver')
if not os.access(wineserver, os.X_OK):
    wineserver = shutil.which('wineserver')


def run_wine(*arguments, cwd=None, timeout=300):
    result = subprocess.run([wine, *arguments], env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
    return result.returncode, result.stdout.decode('utf-8', 'replace')


def settle():
    """Ends the prefix's programs and its server, which then writes the registry files."""
    subprocess.run([wineserver, '-k'], env=env, stderr=subprocess.DEVNULL)
    subprocess.run([wineserver, '-w'], env=env)


def msiexec(*arguments):
    status, output = run_wine('msiexec', *arguments)
    settle()
    return status, output


def windows_path(path):
    return 'Z:' + str(path).replace('/', '\\')


def unix_path(path):
    assert path[1:3] == ':\\', path
    return prefix / ('drive_' + path[0].lower()) / path[3:].replace('\\', '/')


def sha256(path):
    return hashlib.sha256(pathlib.Path(path).read_bytes()).hexdigest()


def files():
    """Every path under drive_c, folders marked with a slash."""
    root = prefix / 'drive_c'
    found = set()
    for folder, folders, names in os.walk(root):
        relative = pathlib.Path(folder).relative_to(root)
        found.update(str(relative / name) + '/' for name in folders)
        found.update(str(relative / name) for name in names)
    return found


def registry():
    return {'HKLM': winefiles.read_registry(prefix / 'system.reg'),
            'HKCU': winefiles.read_registry(prefix / 'user.reg')}


def value(hive, key, name=''):
    entry = registry()[hive].get(key.lower())
    return winefiles.string_value(entry[1].get(name.lower())) if entry else None


def our_entries():
    """The Apps & features entries of this program: (key, its values)."""
    entries = []
    for key, (_, values) in registry()['HKLM'].items():
        if key.startswith(UNINSTALL + '\\') and winefiles.string_value(values.get('displayname')) == PRODUCT_NAME:
            entries.append((key, values))
    return entries


def start_menu_links():
    found = []
    for programs in (prefix / 'drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs',
                     *prefix.glob('drive_c/users/*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs')):
        found.extend(programs.glob('*.lnk'))
    return found


def windows_titled(title):
    result = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '^' + title + '$'],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return result.stdout.split()


def started_window(command, title, cwd=None):
    """Starts a Windows program and returns a picture of its window once it shows, or None."""
    program = subprocess.Popen([wine, *command], env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    picture = None
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and program.poll() is None and picture is None:
        time.sleep(0.5)
        for window in windows_titled(title):
            time.sleep(1.5)  # the first paint after mapping
            shot = work / 'window.png'
            subprocess.run(['import', '-window', window.decode(), str(shot)], stderr=subprocess.DEVNULL)
            if shot.exists():
                picture = shot.read_bytes()
                colours = subprocess.run(['identify', '-format', '%k', str(shot)],
                                         stdout=subprocess.PIPE).stdout.decode()
                picture = (picture, int(colours or 0))
            break
    settle()
    program.wait()
    return picture


def split_command(line):
    """A command line split as Windows splits it, for the quoted forms a verb holds."""
    arguments, current, quoted, started = [], '', False, False
    for character in line:
        if character == '"':
            quoted, started = not quoted, True
        elif character in ' \t' and not quoted:
            if started:
                arguments.append(current)
            current, started = '', False
        else:
            current, started = current + character, True
    if started:
        arguments.append(current)
    return arguments


def file_types():
    lines = (project / 'windows/file-types').read_text().splitlines()
    return [line.strip() for line in lines if line.strip() and not line.startswith('#')]


def registry_changes(before, after):
    """What changed between two registries, but Wine's own device keys and the installer's empty
    record containers."""
    changes = []
    for hive in before:
        old, new = before[hive], after[hive]
        for key in sorted(set(old) | set(new)):
            if key.startswith(VOLATILE):
                continue
            if key not in new:
                changes.append(f'{hive}\\{old[key][0]} removed')
            elif key not in old:
                empty_record = key.startswith(INSTALLER_RECORDS) and not new[key][1]
                if not empty_record:
                    changes.append(f'{hive}\\{new[key][0]} left behind: {new[key][1]}')
            elif old[key][1] != new[key][1]:
                changes.append(f'{hive}\\{new[key][0]}: {old[key][1]} -> {new[key][1]}')
    return changes


try:
    require(msi.is_file(), f'the package is there ({msi}; scripts/build-windows.sh builds it)')
    status, output = run_wine('wineboot', '--init')
    settle()
    require(status == 0, f'a fresh Wine prefix is made ({output.strip()[-300:]})')
    users = [path for path in (prefix / 'drive_c/users').iterdir() if path.name != 'Public']
    documents = users[0] / 'Documents'
    documents.mkdir(parents=True, exist_ok=True)
    # The user's own file, and a default program another one set for .csv: both must stay.
    marks = documents / 'marks.csv'
    marks.write_text('1;2;3\r\n4;5;6\r\n')
    status, _ = run_wine('reg', 'add', r'HKLM\Software\Classes\.csv', '/ve', '/d', 'OtherEditor.csv', '/f')
    settle()
    require(status == 0, 'another program is the default for .csv')
    files_before, registry_before = files(), registry()
    defaults_before = {type: value('HKLM', 'Software\\Classes\\' + type) for type in file_types()}
    version = subprocess.run(['msiinfo', 'export', str(msi), 'Property'], stdout=subprocess.PIPE,
                             check=True).stdout.decode()
    version = next(line.split('\t')[1].strip() for line in version.splitlines() if line.startswith('ProductVersion\t'))

    def other_build(name, mark, package_version):
        """The same program with a mark at its end, packaged on its own (a product code of its own)."""
        other_exe = work / name / 'rectarrays.exe'
        other_exe.parent.mkdir()
        other_exe.write_bytes(exe.read_bytes() + mark)
        other_msi = work / (name + '.msi')
        subprocess.run(['bash', str(project / 'scripts/build-msi.sh'), '--version', package_version, '--exe',
                        str(other_exe), '--output', str(other_msi), str(work)], check=True, stdout=subprocess.DEVNULL)
        return other_exe, other_msi

    older_exe, older_msi = other_build('older', b'an older build', '0.9')
    status, output = msiexec('/i', windows_path(older_msi), '/qn')
    require(status == 0, f'an older package (0.9) installs silently (exit {status}) {output[-300:]}')
    require(sha256(unix_path(PROGRAM)) == sha256(older_exe), 'the older program is installed')
    # Another build of this version, as CI makes one for every commit, over the older one.
    sibling_exe, sibling_msi = other_build('sibling', b'another build of this version', version)
    status, output = msiexec('/i', windows_path(sibling_msi), '/qn')
    require(status == 0, f'another build of this version installs over it (exit {status}) {output[-300:]}')
    entries = our_entries()
    check(len(entries) == 1, f'one Apps & features entry, not one a version: {[key for key, _ in entries]}')
    check(sha256(unix_path(PROGRAM)) == sha256(sibling_exe), 'the newer program replaced the older one')

    status, output = msiexec('/i', windows_path(msi), '/qn')
    require(status == 0, f'this package installs silently over the other build (exit {status}) {output[-300:]}')
    entries = our_entries()
    check(len(entries) == 1, f'one Apps & features entry, not one a build: {[key for key, _ in entries]}')
    check(sha256(unix_path(PROGRAM)) == sha256(exe), 'this program replaced the other build\'s')
    installed = {path.name for path in unix_path(INSTALL_DIR).iterdir()}
    check(installed == INSTALLED_FILES, f'the folder holds the program and its texts: {sorted(installed)}')
    check(b'Permission is hereby granted' in (unix_path(INSTALL_DIR) / 'LICENSE.txt').read_bytes(),
          'LICENSE.txt is the program\'s licence')

    if entries:
        key, values = entries[0]
        product_code = key.rsplit('\\', 1)[1].upper()
        check(winefiles.string_value(values.get('displayversion')) == version,
              f'the entry shows version {version}: {values.get("displayversion")}')
        check(winefiles.string_value(values.get('publisher')) == PUBLISHER, 'the entry names the publisher')
        check(product_code in (winefiles.string_value(values.get('uninstallstring')) or '').upper(),
              'the entry removes this product')
        check((winefiles.string_value(values.get('installlocation')) or '').rstrip('\\') == INSTALL_DIR,
              f'the entry names the folder: {values.get("installlocation")}')
        # Apps & features shows an MSI product's icon from the installer's record of it.
        packed = product_code.strip('{}').split('-')
        packed = (packed[0][::-1] + packed[1][::-1] + packed[2][::-1] +
                  ''.join(packed[3][i:i + 2][::-1] for i in (0, 2)) +
                  ''.join(packed[4][i:i + 2][::-1] for i in range(0, 12, 2)))
        icon = value('HKLM', r'Software\Classes\Installer\Products' + '\\' + packed, 'ProductIcon')
        check(icon is not None and unix_path(icon).read_bytes() == (project / 'data/icons/rectarrays.ico').read_bytes(),
              f'the entry shows the program\'s icon: {icon}')

    links = start_menu_links()
    check([link.name for link in links] == [PRODUCT_NAME + '.lnk'], f'one Start menu shortcut: {links}')
    link = winefiles.read_shell_link(links[0]) if links else {}
    check(link.get('target') == PROGRAM, f'the shortcut starts the installed program: {link.get("target")}')
    check(link.get('working_dir', '').rstrip('\\') == INSTALL_DIR, 'the shortcut starts it in its folder')
    check(link.get('icon') is not None and unix_path(link['icon']).is_file() and
          unix_path(link['icon']).read_bytes() == (project / 'data/icons/rectarrays.ico').read_bytes(),
          f'the shortcut shows the program\'s icon: {link.get("icon")}')

    command = value('HKLM', rf'Software\Classes\{PROGID}\shell\open\command')
    check(command == f'"{PROGRAM}" "%1"', f'the ProgID opens a file with the program: {command}')
    check(value('HKLM', rf'Software\Classes\{PROGID}\DefaultIcon') == f'"{PROGRAM}",0', 'the ProgID has the icon')
    check(value('HKLM', rf'Software\Classes\Applications\rectarrays.exe', 'FriendlyAppName') == PRODUCT_NAME,
          '"Open with" names the program')
    check(value('HKLM', r'Software\RegisteredApplications', 'Rectarrays') == r'Software\Rectarrays\Capabilities',
          'Default Programs knows the program')
    for type in file_types():
        check(value('HKLM', rf'Software\Classes\{type}\OpenWithProgids', PROGID) is not None,
              f'"Open with" offers the program for {type}')
        check(value('HKLM', rf'Software\Classes\Applications\rectarrays.exe\SupportedTypes', type) is not None,
              f'the program says it opens {type}')
        check(value('HKLM', 'Software\\Classes\\' + type) == defaults_before[type],
              f'{type} keeps its default program: {defaults_before[type]}')
    check(not registry_changes({'HKCU': registry_before['HKCU']}, {'HKCU': registry()['HKCU']}),
          'nothing is written for one user only')

    # The program from the shortcut's target, and a .csv through the registered verb.
    plain = started_window([link.get('target', PROGRAM)], PRODUCT_NAME,
                           cwd=unix_path(link.get('working_dir', INSTALL_DIR)))
    check(plain is not None and plain[1] > 8, f'the program starts from the shortcut and paints its window '
          f'({plain[1] if plain else "no window"} colours)')
    verb = [windows_path(marks) if argument == '%1' else argument for argument in split_command(command or '')]
    opened = started_window(verb, 'marks.csv — ' + PRODUCT_NAME) if verb else None
    check(opened is not None and opened[1] > 8 and (plain is None or opened[0] != plain[0]),
          'a .csv opened through the verb shows its matrix in a window named after the file')

    # The same package again repairs: a lost program and a lost value come back.
    unix_path(PROGRAM).unlink()
    run_wine('reg', 'delete', rf'HKLM\Software\Classes\{PROGID}\shell\open\command', '/f')
    settle()
    status, output = msiexec('/i', windows_path(msi), '/qn')
    check(status == 0, f'the same package installs again (exit {status}) {output[-300:]}')
    check(unix_path(PROGRAM).is_file() and sha256(unix_path(PROGRAM)) == sha256(exe), 'which brings the program back')
    check(value('HKLM', rf'Software\Classes\{PROGID}\shell\open\command') == command, 'and the verb')
    check(len(our_entries()) == 1, 'still one entry')

    status, _ = msiexec('/i', windows_path(older_msi), '/qn')
    check(status != 0, f'an older package is refused over this one (exit {status})')
    check(sha256(unix_path(PROGRAM)) == sha256(exe) and len(our_entries()) == 1, 'and changes nothing')

    status, output = msiexec('/x', windows_path(msi), '/qn')
    check(status == 0, f'the package removes silently (exit {status}) {output[-300:]}')
    check(marks.is_file(), 'the user\'s file stays')
    files_after = files()
    # Windows Installer's cache folder stays, empty, as on Windows; so does the program's per-user
    # data (the recovery copy of the window opened through the verb, which was killed), as the
    # user's own files do.
    per_user_data = re.compile(r'users/[^/]+/AppData/Local/rectarrays/')
    left = sorted(path for path in files_after - files_before
                  if path != 'windows/Installer/' and not per_user_data.match(path))
    check(not left, f'no file or folder is left behind: {left}')
    gone = sorted(files_before - files_after)
    check(not gone, f'no file that was there before is gone: {gone}')
    changes = registry_changes(registry_before, registry())
    check(not changes, 'the registry is as before the install:\n    ' + '\n    '.join(changes))
finally:
    settle()
    shutil.rmtree(work, ignore_errors=True)
finish()

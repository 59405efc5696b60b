# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
"""Wine's registry files (system.reg: HKEY_LOCAL_MACHINE, user.reg: HKEY_CURRENT_USER) and Windows'
shell links (.lnk, MS-SHLLINK), read without Wine, so that a test sees exactly what an install left."""
import re
import struct

_ESCAPE = re.compile(r'\\(x[0-9a-fA-F]{1,4}|.)')


def _unescape(text):
    def one(match):
        code = match.group(1)
        if code[0] == 'x' and len(code) > 1:
            return chr(int(code[1:], 16))
        return {'n': '\n', 'r': '\r', 't': '\t', '0': '\0'}.get(code, code)
    return _ESCAPE.sub(one, text)


def read_registry(path):
    """{key in lower case: (key as written, {value name in lower case ('' the default): raw data})}"""
    keys = {}
    current = None
    pending = ''
    with open(path, encoding='utf-8', errors='surrogateescape') as file:
        for line in file:
            line = line.rstrip('\n')
            if pending:
                line = pending + line.lstrip()
                pending = ''
            if line.endswith('\\') and current is not None and not line.startswith('['):
                pending = line[:-1]
                continue
            if line.startswith('['):
                name = _unescape(line[1:line.rindex(']')])
                current = keys.setdefault(name.lower(), (name, {}))[1]
            elif current is not None and (line.startswith('"') or line.startswith('@')):
                if line.startswith('@'):
                    value_name, data = '', line[2:]
                else:
                    match = re.match(r'"((?:[^"\\]|\\.)*)"=(.*)$', line)
                    value_name, data = _unescape(match.group(1)), match.group(2)
                current[value_name.lower()] = data
    return keys


def string_value(data):
    """The text of a REG_SZ or REG_EXPAND_SZ value as Wine writes it, or None for other types."""
    match = re.match(r'(?:str\(2\):)?"((?:[^"\\]|\\.)*)"$', data or '')
    return _unescape(match.group(1)) if match else None


def read_shell_link(path):
    """{'target': local path, 'working_dir': ..., 'icon': ..., 'arguments': ...} of a .lnk file."""
    data = open(path, 'rb').read()
    if data[:4] != b'L\0\0\0':
        raise ValueError(f'{path} is no shell link')
    flags = struct.unpack_from('<I', data, 0x14)[0]
    offset = 0x4C
    if flags & 0x01:  # HasLinkTargetIDList
        offset += 2 + struct.unpack_from('<H', data, offset)[0]
    link = {}
    if flags & 0x02:  # HasLinkInfo: the target's local path
        size, _, info_flags, _, base_offset = struct.unpack_from('<IIIII', data, offset)
        if info_flags & 1:
            end = data.index(b'\0', offset + base_offset)
            link['target'] = data[offset + base_offset:end].decode('latin-1')  # ANSI; the tests' paths are ASCII
        offset += size
    unicode = bool(flags & 0x80)
    for bit, name in ((0x04, 'name'), (0x08, 'relative_path'), (0x10, 'working_dir'),
                      (0x20, 'arguments'), (0x40, 'icon')):
        if flags & bit:
            count = struct.unpack_from('<H', data, offset)[0]
            offset += 2
            width = 2 if unicode else 1
            raw = data[offset:offset + count * width]
            link[name] = raw.decode('utf-16-le' if unicode else 'latin-1').rstrip('\0')  # Wine counts the NUL
            offset += count * width
    return link

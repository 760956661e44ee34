"""Checks that each .pyd is what the host's 32-bit python27.dll can load, from its PE headers:

- PE32 for i386, a DLL, with base relocations (it may be loaded anywhere);
- exactly one export, init<module name>;
- imports only from python27.dll, KERNEL32.dll and the C runtime msvcrt.dll (never a mingw
  runtime DLL, which the host's machine does not have), and from python27.dll only names on the
  reviewed list of python_api.py.

    python check_pyd.py FILE.pyd...

Prints what is wrong and exits 1. Runs under Python 2.7 and 3.
"""
from __future__ import print_function

import os
import struct
import sys

import python_api

ALLOWED_DLLS = ('python27.dll', 'kernel32.dll', 'msvcrt.dll')
MACHINE_I386 = 0x14c
PE32_MAGIC = 0x10b
FILE_RELOCS_STRIPPED = 0x0001
FILE_DLL = 0x2000
EXPORT, IMPORT, BASERELOC = 0, 1, 5


class Image(object):
    """The parts of a PE file that the check reads."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b'MZ':
            raise ValueError('not a PE file')
        pe = self.u32(0x3c)
        if data[pe:pe + 4] != b'PE\0\0':
            raise ValueError('not a PE file')
        (self.machine, sections, _, _, _, optional_size,
         self.characteristics) = struct.unpack_from('<HHIIIHH', data, pe + 4)
        optional = pe + 24
        self.magic = self.u16(optional)
        self.directories = []
        if self.magic == PE32_MAGIC:
            count = self.u32(optional + 92)
            self.directories = [struct.unpack_from('<II', data, optional + 96 + 8 * i)
                                for i in range(count)]
        table = optional + optional_size
        self.sections = [struct.unpack_from('<IIII', data, table + 40 * i + 8)
                         for i in range(sections)]

    def u16(self, offset):
        return struct.unpack_from('<H', self.data, offset)[0]

    def u32(self, offset):
        return struct.unpack_from('<I', self.data, offset)[0]

    def offset(self, rva):
        for size, address, raw_size, raw in self.sections:
            if address <= rva < address + max(size, raw_size):
                return rva - address + raw
        raise ValueError('address %#x outside every section' % rva)

    def text(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b'\0', start)].decode('ascii')

    def directory(self, index):
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def exports(self):
        """Names of the exports, '#ordinal' for one exported by number only."""
        rva, size = self.directory(EXPORT)
        if not size:
            return []
        (base, functions, count, addresses, names,
         ordinals) = struct.unpack_from('<IIIIII', self.data, self.offset(rva) + 16)
        named = {}
        for i in range(count):
            named[self.u16(self.offset(ordinals) + 2 * i)] = self.text(
                self.u32(self.offset(names) + 4 * i))
        return [named.get(i, '#%d' % (base + i)) for i in range(functions)
                if self.u32(self.offset(addresses) + 4 * i)]

    def imports(self):
        """[(dll, [name or '#ordinal', ...]), ...]"""
        rva, size = self.directory(IMPORT)
        result = []
        entry = self.offset(rva) if size else None
        while entry is not None:
            lookup, _, _, name, thunks = struct.unpack_from('<IIIII', self.data, entry)
            if not name:
                break
            names, thunk = [], self.offset(lookup or thunks)
            while self.u32(thunk):
                value = self.u32(thunk)
                names.append('#%d' % (value & 0xffff) if value & 0x80000000
                             else self.text(value + 2))
                thunk += 4
            result.append((self.text(name), names))
            entry += 20
        return result


def problems(path, api):
    """What keeps the host's interpreter from loading the file, as sentences."""
    with open(path, 'rb') as f:
        data = f.read()
    try:
        return image_problems(Image(data), os.path.basename(path), api)
    except (ValueError, struct.error) as error:
        return ['unreadable: %s' % error]


def image_problems(image, file_name, api):
    found = []
    if image.machine != MACHINE_I386:
        found.append('machine %#x, not i386' % image.machine)
    if image.magic != PE32_MAGIC:
        found.append('optional header %#x, not PE32' % image.magic)
        return found
    if not image.characteristics & FILE_DLL:
        found.append('not a DLL')
    if image.characteristics & FILE_RELOCS_STRIPPED or not image.directory(BASERELOC)[1]:
        found.append('no base relocations')

    expected = 'init' + file_name.split('.')[0]
    exports = image.exports()
    if exports != [expected]:
        found.append('exports %s, not only %s' % (', '.join(exports) or 'nothing', expected))

    for dll, names in image.imports():
        if dll.lower() not in ALLOWED_DLLS:
            found.append('imports from %s (allowed: %s)' % (dll, ', '.join(ALLOWED_DLLS)))
        elif dll.lower() == 'python27.dll':
            found.extend(r for r in (python_api.refusal(n, api) for n in names) if r)
    return found


def main(paths):
    api = python_api.load()
    failed = False
    for path in paths:
        for problem in problems(path, api):
            print('%s: %s' % (path, problem), file=sys.stderr)
            failed = True
    return 1 if failed or not paths else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))

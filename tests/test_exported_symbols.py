# -*- coding: utf-8 -*-
"""Each built module exports exactly one symbol of its own, its init function, and needs no C++
runtime library when it is loaded: the host has none of its own."""
import os
import subprocess
import unittest

BUILD = os.environ.get('NORVANE_BUILD_DIR', '')
MODULES = [os.path.join('python', 'catalogoEquipos.so'),
           os.path.join('python', 'Norvane', 'panelesComunes', 'rotuladorMedidas.so')]


def needed(path):
    out = subprocess.check_output(['readelf', '-d', path])
    return [line.split('[', 1)[1].rstrip(']') for line in out.splitlines() if '(NEEDED)' in line]


def exported(path):
    out = subprocess.check_output(['nm', '-D', '--defined-only', path])
    return [line.split()[-1] for line in out.splitlines() if line.strip()]


@unittest.skipUnless(os.name == 'posix', 'the dynamic symbol table is read with nm')
class ExportedSymbolsTest(unittest.TestCase):

    def test_one_init_function_each(self):
        for relative in MODULES:
            path = os.path.join(BUILD, relative)
            name = os.path.splitext(os.path.basename(path))[0]
            self.assertEqual(exported(path), ['init' + name], path)

    def test_no_cxx_runtime_needed(self):
        for relative in MODULES:
            path = os.path.join(BUILD, relative)
            libraries = needed(path)
            self.assertTrue(libraries, path)
            for library in libraries:
                self.assertFalse(library.startswith(('libstdc++', 'libgcc_s')), (path, libraries))


if __name__ == '__main__':
    unittest.main()

# -*- coding: utf-8 -*-
"""How the build finds its Python 2.7, and what the docs tell a user to run: a PYTHON2 that
names no file, or one given to a build folder that already has an interpreter, is said to be so;
no documented command runs the `python2.7` on PATH (a pyenv shim that fails here)."""
import glob
import os
import re
import shutil
import subprocess
import tempfile
import unittest

import child

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir)
PYTHON = child.interpreter()


def cmake_command():
    """The cmake of this build (from its cache), or None."""
    cache = os.path.join(os.environ.get('NORVANE_BUILD_DIR', ''), 'CMakeCache.txt')
    try:
        with open(cache) as stream:
            for line in stream:
                if line.startswith('CMAKE_COMMAND:'):
                    return line.split('=', 1)[1].strip()
    except IOError:
        pass
    return None


class Interpreter(unittest.TestCase):
    def configure(self, folder, python2, *options):
        environment = dict(os.environ)
        environment.pop('PYTHON2', None)
        if python2 is not None:
            environment['PYTHON2'] = python2
        command = [self.cmake, '-S', ROOT, '-B', folder, '-DNORVANE_CATALOGUE=OFF',
                   '-DNORVANE_DIALOG=OFF', '-DBUILD_TESTING=OFF'] + list(options)
        child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                 env=environment)
        out, err = child.communicate()
        return child.returncode, ' '.join((out + err).split())

    def setUp(self):
        self.cmake = cmake_command()
        if self.cmake is None or not os.path.exists(self.cmake):
            self.skipTest("no cmake of this build")
        self.folder = tempfile.mkdtemp(dir=os.environ.get('NORVANE_TEST_WORK'))
        self.addCleanup(shutil.rmtree, self.folder)

    def test_a_python2_that_names_no_file_is_named(self):
        missing = os.path.join(self.folder, 'no_python2.7')
        status, said = self.configure(os.path.join(self.folder, 'build'), missing)
        self.assertNotEqual(status, 0)
        self.assertIn("'%s' (the Python 2.7 interpreter: -DPython2_EXECUTABLE, PYTHON2 or this "
                      "build folder's cache) names no file" % missing, said)

    def test_a_later_python2_is_said_to_be_unused_and_how_to_change_it(self):
        build = os.path.join(self.folder, 'build')
        self.assertEqual(self.configure(build, None, '-DPython2_EXECUTABLE=' + PYTHON)[0], 0)
        other = os.path.join(self.folder, 'otro_python2.7')
        status, said = self.configure(build, other)
        self.assertEqual(status, 0, said)
        self.assertIn('PYTHON2=%s is not used: this build folder keeps the interpreter it was '
                      'configured with, %s.' % (other, PYTHON), said)
        self.assertIn('delete %s/CMakeCache.txt first' % build, said)


# Documented commands: indented code lines and `...` spans.
_CODE = re.compile(r'^(?: {4}|\t)(.*)$|`([^`]+)`', re.M)
# `python2.7` run as a command (with its arguments after it), not a path that ends in it nor a
# mention of the name.
_SHIM = re.compile(r'(?:^|[\s;&|(])python2\.7\s')


class Documentation(unittest.TestCase):
    def test_no_documented_command_runs_the_python2_7_on_path(self):
        files = [os.path.join(ROOT, 'README.md'), os.path.join(ROOT, 'host', 'CATALOGO.md')]
        files += glob.glob(os.path.join(ROOT, 'docs', '*.md'))
        files += glob.glob(os.path.join(ROOT, 'host', 'catalogo*.py'))
        found = []
        for path in files:
            with open(path) as stream:
                text = stream.read()
            for match in _CODE.finditer(text):
                code = match.group(1) or match.group(2)
                if _SHIM.search(code):
                    found.append('%s: %s' % (os.path.relpath(path, ROOT), code.strip()))
        self.assertEqual(found, [])


if __name__ == '__main__':
    unittest.main()

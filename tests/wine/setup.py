"""Sets up what the Windows suites run in: the official 32-bit interpreter and a wine prefix.

    python setup.py runtime INTERPRETER_FILES STANDARD_LIBRARY LAUNCHER FOLDER
    python setup.py prefix WINE WINESERVER PREFIX

`runtime` lays out FOLDER as the interpreter's home: every file of INTERPRETER_FILES
(python27.dll, DLLs\\ with _sqlite3.pyd, sqlite3.dll, _ctypes.pyd), the launcher as python.exe
beside it, and in Lib\\ the .py files of STANDARD_LIBRARY, the build machine's 2.7 library, less
its tests and what only Linux or a development tree uses. python.exe finds Lib beside it. Files
are copied byte for byte, and only when they changed.

`prefix` makes PREFIX a 32-bit wine prefix (once), without the Mono and Gecko installers, with
wine drawing the window frames itself (there is no window manager under Xvfb), and waits until
wine has written it.

Runs under Python 2.7 and 3.
"""
from __future__ import print_function

import os
import shutil
import subprocess
import sys

# Folders of the standard library left out at any depth, and at the top only.
LEFT_OUT_ANYWHERE = ('test', 'tests')
LEFT_OUT_AT_TOP = ('site-packages', 'lib-dynload', 'idlelib', 'lib-tk', 'lib2to3', 'ensurepip')
LEFT_OUT_FILES = ('_sysconfigdata.py',)


def copy(source, target):
    """source to target, unless target already has its size and time; writable afterwards."""
    if os.path.isfile(target):
        a, b = os.stat(source), os.stat(target)
        if a.st_size == b.st_size and int(a.st_mtime) == int(b.st_mtime):
            return
        os.chmod(target, 0o644)
    folder = os.path.dirname(target)
    if not os.path.isdir(folder):
        os.makedirs(folder)
    shutil.copyfile(source, target)
    os.chmod(target, 0o644)
    shutil.copystat(source, target)
    os.chmod(target, 0o644)


def standard_library(root):
    """The relative paths of the .py files the runtime takes from the library at root."""
    for folder, subfolders, files in os.walk(root):
        top = folder == root
        subfolders[:] = sorted(
            d for d in subfolders if d not in LEFT_OUT_ANYWHERE and not (top and (
                d in LEFT_OUT_AT_TOP or d.startswith(('plat-', 'config')))))
        for name in sorted(files):
            if name.endswith('.py') and name not in LEFT_OUT_FILES:
                yield os.path.relpath(os.path.join(folder, name), root)


def runtime(interpreter_files, library, launcher, home):
    for folder, _, files in os.walk(interpreter_files):
        for name in files:
            source = os.path.join(folder, name)
            copy(source, os.path.join(home, os.path.relpath(source, interpreter_files)))
    copy(launcher, os.path.join(home, 'python.exe'))
    for relative in standard_library(library):
        copy(os.path.join(library, relative), os.path.join(home, 'Lib', relative))
    if not os.path.isfile(os.path.join(home, 'python27.dll')):
        sys.exit('%s has no python27.dll' % interpreter_files)
    return 0


X11_DRIVER = r'HKCU\Software\Wine\X11 Driver'


def prefix(wine, wineserver, folder):
    if os.path.isfile(os.path.join(folder, 'system.reg')):
        return 0
    environment = dict(os.environ, WINEPREFIX=folder, WINEARCH='win32', WINEDEBUG='-all',
                       WINEDLLOVERRIDES='mscoree,mshtml=')
    environment.pop('DISPLAY', None)
    subprocess.check_call([wine, 'wineboot', '-i'], env=environment)
    for value in ('Managed', 'Decorated'):
        subprocess.check_call([wine, 'reg', 'add', X11_DRIVER, '/v', value, '/t', 'REG_SZ',
                               '/d', 'N', '/f'], env=environment)
    # The registry reaches its files when the prefix's wineserver ends.
    subprocess.check_call([wineserver, '-w'], env=environment)
    return 0


if __name__ == '__main__':
    if sys.argv[1:2] == ['runtime'] and len(sys.argv) == 6:
        sys.exit(runtime(*sys.argv[2:]))
    if sys.argv[1:2] == ['prefix'] and len(sys.argv) == 5:
        sys.exit(prefix(*sys.argv[2:]))
    sys.exit(__doc__)

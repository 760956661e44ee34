"""The interpreter's C API as python27.dll offers it to our modules, and the checks on it.

python27-api.txt, beside this file, lists every function and every data item that the Python
2.7 headers declare (PyAPI_FUNC, PyAPI_DATA) under our 32-bit Windows configuration
(pyconfig.h): one name a line, data marked DATA. It is made by

    python python_api.py generate CROSS_CXX INCLUDE_DIR > python27-api.txt

and reviewed by hand before it is committed: under that configuration the unicode API is
PyUnicodeUCS2_*, module creation is Py_InitModule4, and no debug-build name is declared.

The headers declare names that no real python27.dll exports, and later releases export names
that earlier ones lack. Export tables of real DLLs (a folder of python27-2.7.N.txt files, one
exported name a line) say which releases offer a name: see load_exports and unexported.
Runs under Python 2.7 and 3.
"""
from __future__ import print_function

import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
API_LIST = os.path.join(HERE, 'python27-api.txt')
PYCONFIG = os.path.join(HERE, 'pyconfig.h')

# Headers of other platforms, which the Windows interpreter does not install.
FOREIGN_HEADERS = ('py_curses.h', 'pymactoolbox.h', 'pyconfig.h')

# Names a module built for another interpreter would ask for. Never on the list; named in the
# refusal so that the wrong setting is found at once.
WRONG_BUILDS = (
    (re.compile(r'^_?PyUnicodeUCS4_'), 'a wide-unicode (UCS4) name'),
    (re.compile(r'_64$'), 'a 64-bit name'),
    (re.compile(r'TraceRefs|RefTotal|^_Py_NegativeRefcount$|^_Py_Dealloc$|^_Py_AddToAllObjects$|'
                r'^_Py_(Forget|New|Print)Reference|^_Py(Object|Mem)_Debug'),
     'a debug-build name'),
)

# Everything python27.dll exports starts so; anything else an object needs comes from the C
# and C++ runtimes.
INTERPRETER_NAME = re.compile(r'^_?Py')


def load(path=API_LIST):
    """{name: 'DATA' or 'FUNC'} of the reviewed list."""
    api = {}
    with open(path) as listing:
        for line in listing:
            words = line.split('#', 1)[0].split()
            if words:
                api[words[0]] = 'DATA' if words[1:] == ['DATA'] else 'FUNC'
    return api


def refusal(name, api):
    """Why an interpreter name may not be imported, or None when it is on the list."""
    for pattern, what in WRONG_BUILDS:
        if pattern.search(name):
            return '%s is %s, not of the 32-bit release narrow-unicode interpreter' % (name, what)
    if name not in api:
        return '%s is not declared by the Python 2.7 headers for this interpreter' % name
    return None


EXPORT_TABLE = re.compile(r'^python27-(2\.7\.\d+)\.txt$')


def load_exports(folder):
    """[(release, set of exported names), ...] of the tables in folder, oldest release first."""
    tables = []
    for name in os.listdir(folder):
        match = EXPORT_TABLE.match(name)
        if match:
            with open(os.path.join(folder, name)) as table:
                tables.append((match.group(1), set(table.read().split())))
    return sorted(tables, key=lambda table: [int(n) for n in table[0].split('.')])


def unexported(name, tables):
    """Why python27.dll may lack `name`, naming the releases of `tables` that do not export it,
    or None when every one does."""
    missing = [release for release, names in tables if name not in names]
    if not missing:
        return None
    if len(missing) == len(tables):
        return '%s is exported by no python27.dll of the export tables (%s)' % (
            name, ', '.join(release for release, _ in tables))
    return '%s is not exported by python27.dll %s' % (name, ', '.join(missing))


def top_level_parts(text):
    """text split at the commas outside parentheses."""
    parts, depth, start = [], 0, 0
    for i, c in enumerate(text):
        depth += {'(': 1, ')': -1}.get(c, 0)
        if c == ',' and depth == 0:
            parts.append(text[start:i])
            start = i + 1
    return parts + [text[start:]]


def declarations(text, include_dir):
    """(name, kind) of each dllimport declaration of the interpreter's headers in preprocessed
    text; the C runtime's own headers declare theirs the same way."""
    ours, current = [], None
    for line in text.splitlines():
        marker = re.match(r'^# \d+ "([^"]*)"', line)
        if marker:
            current = os.path.dirname(os.path.abspath(marker.group(1)))
        elif current == include_dir:
            ours.append(line)
    text = ' '.join(ours)
    dllimport = r'(?:__declspec|__attribute__)\s*\(\(?\s*(?:__)?dllimport(?:__)?\s*\)\)?'
    found = []
    for match in re.finditer(r'(\bextern\s+)?' + dllimport + r'([^;{]*)', text):
        body = re.sub(r'\s+', ' ', match.group(2)).strip()
        if match.group(1):
            # data, perhaps several declarators: the name of each, past any array bounds
            # and a function pointer's parameters
            body = re.sub(r'\[[^\]]*\]', '', body)
            for declarator in top_level_parts(body):
                pointer = re.search(r'\(\s*\*\s*(\w+)\s*\)\s*\(', declarator)
                name = pointer.group(1) if pointer else re.findall(r'\w+', declarator)[-1]
                found.append((name, 'DATA'))
        else:
            found.append((re.match(r'[^(]*?(\w+)\s*\(', body).group(1), 'FUNC'))
    return found


def generate(cxx, include_dir):
    headers = sorted(h for h in os.listdir(include_dir)
                     if h.endswith('.h') and h not in FOREIGN_HEADERS)
    source = ''.join('#include <%s>\n' % h for h in ['Python.h'] + headers)
    text = subprocess.Popen(
        [cxx, '-x', 'c++', '-E', '-include', PYCONFIG, '-isystem', include_dir, '-'],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, universal_newlines=True,
    ).communicate(source)[0]
    api = dict(declarations(text, os.path.abspath(include_dir)))
    lines = ['# Python 2.7 C API of the 32-bit release narrow-unicode interpreter (python27.dll),',
             '# from the headers under cmake/windows/pyconfig.h: see python_api.py.']
    lines += ['%s DATA' % n if api[n] == 'DATA' else n for n in sorted(api)]
    return '\n'.join(lines) + '\n'


if __name__ == '__main__':
    if sys.argv[1:2] == ['generate'] and len(sys.argv) == 4:
        sys.stdout.write(generate(sys.argv[2], sys.argv[3]))
    else:
        sys.exit('usage: python_api.py generate CROSS_CXX INCLUDE_DIR')

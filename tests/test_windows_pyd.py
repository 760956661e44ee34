# -*- coding: utf-8 -*-
"""The modules in the form the host loads: 32-bit Windows .pyd files linked against a
python27.dll that is not here. The cross build of both modules must pass the check of their PE
headers, and every deliberately wrong build, made here from a tiny module, must fail it."""
import os
import shutil
import struct
import subprocess
import sys
import unittest
from distutils import spawn, sysconfig

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, os.pardir))
WINDOWS = os.path.join(SOURCE, 'cmake', 'windows')
TOOLCHAIN = os.path.join(WINDOWS, 'toolchain-i686-w64-mingw32.cmake')
sys.path.insert(0, WINDOWS)
import check_pyd  # noqa: E402
import child  # noqa: E402
import python_api  # noqa: E402

WORK = os.path.abspath(os.environ.get('NORVANE_TEST_WORK', '.'))
PYTHON = child.interpreter()
CXX = (spawn.find_executable('i686-w64-mingw32-g++-win32')
       or spawn.find_executable('i686-w64-mingw32-g++'))
NM, DLLTOOL = 'i686-w64-mingw32-nm', 'i686-w64-mingw32-dlltool'
SKIPPED = 77  # this suite's SKIP_RETURN_CODE in CTest
API = python_api.load()

# A module the way ours are built: the C++ runtime at work (an exception thrown and caught),
# interpreter functions, data and module creation.
MODULE = r'''
#include <Python.h>
#include <stdexcept>

static PyObject* saludo(PyObject*, PyObject*)
{
    try {
        throw std::runtime_error("hola");
    } catch (const std::exception& e) {
        return PyUnicode_FromString(e.what());
    }
}

static PyMethodDef methods[] = {{"saludo", saludo, METH_NOARGS, nullptr}, {}};

PyMODINIT_FUNC initmuestra(void)
{
    PyObject* module = Py_InitModule("muestra", methods);
    if (module && PyModule_AddObject(module, "nada", Py_None) == 0)
        Py_INCREF(Py_None);
    else
        PyErr_SetString(PyExc_TypeError, "muestra");
}
'''
SECOND_EXPORT = 'extern "C" __declspec(dllexport) int otra(void) { return 1; }\n'
UCS4_NAME = ('extern "C" __declspec(dllimport) PyObject* PyUnicodeUCS4_FromString(const char*);\n'
             'PyObject* ancha() { return PyUnicodeUCS4_FromString("x"); }\n')
STATIC_RUNTIMES = ['-static-libgcc', '-static-libstdc++']


def scratch(name):
    path = os.path.join(WORK, name)
    if os.path.isdir(path):
        shutil.rmtree(path)
    os.makedirs(path)
    return path


def compile_module(folder, source):
    with open(os.path.join(folder, 'muestra.cpp'), 'w') as f:
        f.write(source)
    subprocess.check_call([CXX, '-std=c++20', '-O2', '-include', python_api.PYCONFIG,
                           '-isystem', sysconfig.get_python_inc(), '-c', 'muestra.cpp',
                           '-o', 'muestra.obj'], cwd=folder)


def link_module(folder, pyd, flags=STATIC_RUNTIMES, exports=None):
    """(exit status, standard error) of the link through the build's launcher; `exports`, a
    folder of export tables."""
    command = [PYTHON, os.path.join(WINDOWS, 'link_module.py'), '--nm', NM,
               '--dlltool', DLLTOOL, '--work', folder]
    command += ['--exports', exports] if exports else []
    command += ['--', CXX, '-shared'] + flags + ['-o', pyd, 'muestra.obj']
    child = subprocess.Popen(command, cwd=folder, stderr=subprocess.PIPE)
    err = child.communicate()[1].decode('utf-8')
    return child.returncode, err


def built(name, source=MODULE, pyd='muestra.pyd', flags=STATIC_RUNTIMES, exports=None):
    """(folder, .pyd) of a module linked through the build's launcher; `exports`, a module
    definition of its own to link with."""
    folder = scratch(name)
    compile_module(folder, source)
    if exports:
        with open(os.path.join(folder, 'exports.def'), 'w') as f:
            f.write(exports)
        flags = flags + ['exports.def']
    status, err = link_module(folder, pyd, flags)
    if status:
        raise AssertionError('link failed: ' + err)
    return folder, os.path.join(folder, pyd)


class LinkTest(unittest.TestCase):

    def test_import_library_holds_exactly_the_interpreter_names_data_marked(self):
        folder, pyd = built('right')
        with open(os.path.join(folder, 'muestra.def')) as f:
            definition = f.read().split('\n')
        self.assertEqual(definition[:2], ['LIBRARY python27.dll', 'EXPORTS'])
        self.assertEqual(sorted(line.strip() for line in definition[2:] if line.strip()), sorted([
            'PyExc_TypeError DATA', 'PyErr_SetString', 'PyModule_AddObject',
            'PyUnicodeUCS2_FromString', 'Py_InitModule4', '_Py_NoneStruct DATA']))
        self.assertEqual(check_pyd.problems(pyd, API), [])

    def test_a_name_off_the_list_stops_the_link(self):
        folder = scratch('ucs4-link')
        compile_module(folder, MODULE + UCS4_NAME)
        status, err = link_module(folder, 'muestra.pyd')
        self.assertEqual(status, 1)
        self.assertIn('PyUnicodeUCS4_FromString is a wide-unicode (UCS4) name', err)
        self.assertFalse(os.path.exists(os.path.join(folder, 'muestra.pyd')))

    def test_a_name_some_real_interpreter_lacks_stops_the_link(self):
        # Declared by the headers, so on the list: exported from 2.7.12 on, and by none.
        uses = ('PyObject* nueva(PyObject* d) { return _PyDict_GetItemWithError(d, d); }\n'
                'int pila(PyFrameObject* f) { return PyFrame_ExtendStack(f, 0, 0) != 0; }\n')
        folder = scratch('exports-link')
        compile_module(folder, MODULE + '#include <frameobject.h>\n' + uses)
        tables = os.path.join(folder, 'exports')
        os.makedirs(tables)
        needed = ['PyErr_SetString', 'PyModule_AddObject', 'PyUnicodeUCS2_FromString',
                  'Py_InitModule4', '_Py_NoneStruct', 'PyExc_TypeError']
        for release, names in [('2.7.3', needed), ('2.7.11', needed),
                               ('2.7.14', needed + ['_PyDict_GetItemWithError'])]:
            with open(os.path.join(tables, 'python27-%s.txt' % release), 'w') as f:
                f.write('\n'.join(sorted(names)) + '\n')
        status, err = link_module(folder, 'muestra.pyd', exports=tables)
        self.assertEqual(status, 1)
        self.assertIn('_PyDict_GetItemWithError is not exported by python27.dll 2.7.3, 2.7.11\n',
                      err)
        self.assertIn('PyFrame_ExtendStack is exported by no python27.dll of the export tables '
                      '(2.7.3, 2.7.11, 2.7.14)\n', err)
        self.assertFalse(os.path.exists(os.path.join(folder, 'muestra.pyd')))
        # without the two names, the same tables let it through
        folder = scratch('exports-right')
        compile_module(folder, MODULE)
        self.assertEqual(link_module(folder, 'muestra.pyd', exports=tables), (0, u''))

    def test_names_of_other_interpreters_are_refused(self):
        for name, reason in [('PyUnicodeUCS4_FromString', 'wide-unicode (UCS4)'),
                             ('_PyUnicodeUCS4_AsDefaultEncodedString', 'wide-unicode (UCS4)'),
                             ('Py_InitModule4_64', '64-bit'),
                             ('Py_InitModule4TraceRefs', 'debug-build'),
                             ('_Py_RefTotal', 'debug-build'),
                             ('_Py_NegativeRefcount', 'debug-build'),
                             ('_Py_Dealloc', 'debug-build'),
                             ('PyObject_GetAttrAndAnother', 'not declared')]:
            self.assertIn(reason, python_api.refusal(name, API) or 'accepted', name)
        for name, kind in [('PyUnicodeUCS2_FromString', 'FUNC'), ('Py_InitModule4', 'FUNC'),
                           ('_Py_NoneStruct', 'DATA'), ('_Py_ZeroStruct', 'DATA'),
                           ('PyExc_TypeError', 'DATA'), ('PyType_Type', 'DATA')]:
            self.assertIsNone(python_api.refusal(name, API), name)
            self.assertEqual(API[name], kind, name)

    def test_reviewed_list_is_what_the_headers_declare(self):
        with open(python_api.API_LIST) as f:
            committed = f.read()
        self.assertTrue(committed == python_api.generate(CXX, sysconfig.get_python_inc()),
                        'python27-api.txt differs from the headers: regenerate it, review the '
                        'difference (python_api.py)')


class WrongBuildTest(unittest.TestCase):

    def assertProblem(self, pyd, *expected):
        problems = check_pyd.problems(pyd, API)
        for text in expected:
            self.assertTrue(any(text in p for p in problems), (text, problems))
        saved, sys.stderr = sys.stderr, open(os.devnull, 'w')
        try:
            self.assertEqual(check_pyd.main([pyd]), 1)
        finally:
            sys.stderr.close()
            sys.stderr = saved

    def test_wrong_links(self):
        for name, source, pyd, flags, exports, expected in [
                ('second-export', MODULE + SECOND_EXPORT, 'muestra.pyd', STATIC_RUNTIMES, None,
                 'exports initmuestra, otra, not only initmuestra'),
                ('by-number', MODULE + SECOND_EXPORT, 'muestra.pyd', STATIC_RUNTIMES,
                 'EXPORTS\n    initmuestra @1\n    otra @2 NONAME\n',
                 'exports initmuestra, #2, not only initmuestra'),
                ('file-name', MODULE, 'otro.pyd', STATIC_RUNTIMES, None,
                 'exports initmuestra, not only initotro'),
                ('shared-runtimes', MODULE, 'muestra.pyd', [], None,
                 ('imports from libstdc++-6.dll', 'imports from libgcc_s_dw2-1.dll')),
                # with nothing marked for export, the linker exports every symbol
                ('unmarked-init', MODULE.replace('PyMODINIT_FUNC', 'extern "C" void'),
                 'muestra.pyd', STATIC_RUNTIMES, None, 'not only initmuestra')]:
            if not isinstance(expected, tuple):
                expected = (expected,)
            self.assertProblem(built(name, source, pyd, flags, exports)[1], *expected)

    def test_wrong_interpreter_name_imported(self):
        # what a module linked without our list would carry
        folder = scratch('ucs4-pe')
        compile_module(folder, MODULE + UCS4_NAME)
        with open(os.path.join(folder, 'python27.def'), 'w') as f:
            f.write('LIBRARY python27.dll\nEXPORTS\n    PyUnicodeUCS4_FromString\n'
                    '    PyUnicodeUCS2_FromString\n    Py_InitModule4\n    PyModule_AddObject\n'
                    '    PyErr_SetString\n    _Py_NoneStruct DATA\n    PyExc_TypeError DATA\n')
        subprocess.check_call([DLLTOOL, '--dllname', 'python27.dll', '--input-def',
                               'python27.def', '--output-lib', 'python27.a'], cwd=folder)
        subprocess.check_call([CXX, '-shared'] + STATIC_RUNTIMES + [
            '-o', 'muestra.pyd', 'muestra.obj', 'python27.a'], cwd=folder)
        self.assertProblem(os.path.join(folder, 'muestra.pyd'),
                           'PyUnicodeUCS4_FromString is a wide-unicode (UCS4) name')

    def test_wrong_headers(self):
        folder, right = built('headers')
        with open(right, 'rb') as f:
            data = f.read()
        pe = struct.unpack_from('<I', data, 0x3c)[0]
        characteristics = struct.unpack_from('<H', data, pe + 22)[0]

        def patched(offset, layout, value):
            path = os.path.join(folder, 'muestra.pyd')
            with open(path, 'wb') as f:
                f.write(data[:offset] + struct.pack(layout, value)
                        + data[offset + struct.calcsize(layout):])
            return path

        for offset, layout, value, expected in [
                (pe + 4, '<H', 0x8664, 'machine 0x8664, not i386'),
                (pe + 24, '<H', 0x20b, 'not PE32'),
                (pe + 22, '<H', characteristics & ~0x2000, 'not a DLL'),
                (pe + 22, '<H', characteristics | 0x0001, 'no base relocations'),
                (pe + 24 + 96 + 5 * 8 + 4, '<I', 0, 'no base relocations'),
                (0, '<H', 0, 'not a PE file')]:
            self.assertProblem(patched(offset, layout, value), expected)


class ModulesTest(unittest.TestCase):
    """The cross build of the two modules, as a maintainer runs it."""

    def test_build_lays_out_both_modules_and_they_pass(self):
        build = scratch('build-win')
        with open(os.devnull, 'w') as quiet:
            # the modules only: the suites under wine are the Windows build's own tests
            subprocess.check_call(['cmake', '-S', SOURCE, '-B', build, '--toolchain', TOOLCHAIN,
                                   '-DPython2_EXECUTABLE=' + PYTHON, '-DBUILD_TESTING=OFF'],
                                  stdout=quiet)
            subprocess.check_call(['cmake', '--build', build, '-j4'], stdout=quiet)
        layout = os.path.join(build, 'python')
        found = sorted(os.path.relpath(os.path.join(d, f), layout)
                       for d, _, files in os.walk(layout) for f in files)
        self.assertEqual(found, ['Norvane/panelesComunes/rotuladorMedidas.pyd',
                                 'catalogoEquipos.pyd'])
        for relative in found:
            self.assertEqual(check_pyd.problems(os.path.join(layout, relative), API), [], relative)


if __name__ == '__main__':
    if not CXX:
        sys.stderr.write('i686-w64-mingw32-g++ is not installed (Debian package '
                         'g++-mingw-w64-i686): the Windows modules are not checked\n')
        sys.exit(SKIPPED)
    unittest.main()

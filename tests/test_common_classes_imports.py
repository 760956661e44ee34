# -*- coding: utf-8 -*-
"""Class building and imports of the interpreter glue, held against what the interpreter's
own class statement, `type()` and import statements do."""
import __builtin__
import os
import shutil
import sys
import tempfile
import unittest

import common_probe

CALLS = []


class MetaMeta(type):
    """The metaclass of a metaclass: sees a call of the metaclass itself."""

    def __call__(cls, name, bases, ns):
        CALLS.append((cls.__name__, name, bases, dict(ns)))
        return super(MetaMeta, cls).__call__(name, bases, ns)


class Meta(type):
    __metaclass__ = MetaMeta


class SubMeta(Meta):
    pass


class OtherMeta(type):
    pass


Base = Meta('Base', (object,), {})
SubBase = SubMeta('SubBase', (object,), {})
Other = OtherMeta('Other', (object,), {})


class Plain(object):
    pass


class Classic:
    pass


class TextRaisingMeta(type):
    def __new__(meta, name, bases, ns):
        return len(1)               # a TypeError set from C: its value is still a text


class ObjectRaisingMeta(type):
    def __new__(meta, name, bases, ns):
        raise TypeError('refused')  # an exception object from the start


class ValueRaisingMeta(type):
    def __new__(meta, name, bases, ns):
        return int('x')             # set from C, but no TypeError


# Bases of those metaclasses, made without their refusing __new__.
RaisingText, RaisingObject, RaisingOther = (
    type.__new__(meta, name, (object,), {}) for meta, name in (
        (TextRaisingMeta, 'RaisingText'), (ObjectRaisingMeta, 'RaisingObject'),
        (ValueRaisingMeta, 'RaisingOther')))


def outcome(action, *args):
    try:
        action(*args)
    except Exception as error:
        return type(error), str(error)


def class_statement(bases):
    """`class X(<bases>): pass`, run by the interpreter."""
    names = ['b%d' % i for i in range(len(bases))]
    exec 'class X(%s): pass' % ', '.join(names) in dict(zip(names, bases))


def build(name, bases, items=(), doc=None):
    return common_probe.build_class(name, bases, 'pyx.mod', 'Q.' + name, doc, list(items))


class ClassBuildingTest(unittest.TestCase):

    def setUp(self):
        del CALLS[:]

    def test_the_most_derived_metaclass_is_called_itself(self):
        cls = build('K', (Plain, Base), [('x', 1)])
        self.assertIs(type(cls), Meta)
        self.assertEqual(CALLS, [('Meta', 'K', (Plain, Base),
                                  {'__module__': 'pyx.mod', '__qualname__': 'Q.K', 'x': 1})])
        # A class statement calls type(Plain), which only hands over: Meta's own metaclass
        # never sees that call. The host can tell the two apart.
        del CALLS[:]
        class Statement(Plain, Base):
            pass
        self.assertEqual(CALLS, [])

    def test_namespace_header_and_docstring(self):
        cls = build('K', (object,), doc='\n    K\n    ')
        self.assertEqual((cls.__module__, cls.__qualname__, cls.__doc__),
                         ('pyx.mod', 'Q.K', '\n    K\n    '))
        self.assertIs(type(cls), type)
        build('L', (Base,))
        self.assertNotIn('__doc__', CALLS[0][3])
        build('M', (Base,), doc='d')
        self.assertEqual(CALLS[1][3]['__doc__'], 'd')

    def test_metaclass_choice(self):
        self.assertIs(type(build('A', (Base, SubBase))), SubMeta)
        self.assertIs(type(build('B', (SubBase, Base))), SubMeta)
        self.assertIs(type(build('C', (Classic, Base))), Meta)
        self.assertIs(type(build('D', (Base,), [('__metaclass__', SubMeta)])), SubMeta)

    def test_metaclass_errors_read_as_a_class_statements(self):
        # A TypeError set from C (a plain text) gets the class statement's preface; one raised as
        # an exception object, or another error, stays as it was.
        for bases in [(Base, Other), (object, 1), (RaisingText,), (RaisingObject,),
                      (RaisingOther,)]:
            self.assertEqual(outcome(build, 'X', bases), outcome(class_statement, bases), bases)
        self.assertTrue(outcome(build, 'X', (Base, Other))[1].startswith(
            'Error when calling the metaclass bases\n    metaclass conflict'))
        self.assertEqual(outcome(build, 'X', (RaisingObject,)), (TypeError, 'refused'))
        # The conflict is found before any metaclass is called.
        del CALLS[:]
        outcome(build, 'X', (Base, Other))
        self.assertEqual(CALLS, [])

    def test_body_failure_propagates_and_makes_no_class(self):
        self.assertRaises(TypeError, build, 'K', (Base,), [('x', 1), (1,)])
        self.assertEqual(CALLS, [])


class ImportTest(unittest.TestCase):

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        package = os.path.join(self.folder, 'paquete')
        os.mkdir(package)
        open(os.path.join(package, '__init__.py'), 'w').close()
        with open(os.path.join(package, 'os.py'), 'w') as module:
            module.write('SOY = "paquete.os"\n')
        sys.path.insert(0, self.folder)
        self.imports = []
        self.original = __builtin__.__import__

        def recording_import(name, globals=None, locals=None, fromlist=None, level=-1):
            self.imports.append((name, globals.get('__name__') if globals else None,
                                 locals is globals, fromlist, level))
            return self.original(name, globals, locals, fromlist, level)
        __builtin__.__import__ = recording_import

    def tearDown(self):
        __builtin__.__import__ = self.original
        sys.path.remove(self.folder)
        shutil.rmtree(self.folder)
        for name in list(sys.modules):
            if name.startswith('paquete'):
                del sys.modules[name]

    def test_imports_go_through_the_builtin_with_the_module_globals(self):
        globals_ = {'__name__': 'fuera', '__builtins__': __builtin__}
        common_probe.import_module(globals_, 'os.path', None)
        common_probe.import_from(globals_, 'os.path', ('join', 'basename'))
        common_probe.import_module(globals_, 'os.path', 'camino')
        self.assertEqual(self.imports, [('os.path', 'fuera', True, None, -1),
                                        ('os.path', 'fuera', True, ('join', 'basename'), -1),
                                        ('os.path', 'fuera', True, None, -1)])
        self.assertIs(globals_['os'], os)
        self.assertIs(globals_['join'], os.path.join)
        self.assertIs(globals_['basename'], os.path.basename)
        self.assertIs(globals_['camino'], os.path)

    def test_the_importing_modules_package_is_tried_first(self):
        import paquete
        inside = {'__name__': 'paquete.modulo', '__builtins__': __builtin__}
        common_probe.import_module(inside, 'os', None)
        self.assertEqual(inside['os'].SOY, 'paquete.os')
        outside = {'__name__': 'modulo', '__builtins__': vars(__builtin__)}
        common_probe.import_module(outside, 'os', None)
        self.assertIs(outside['os'], os)

    def test_missing_names_raise_as_an_import_statement_does(self):
        globals_ = {'__name__': 'fuera', '__builtins__': __builtin__}
        with self.assertRaises(ImportError) as glue:
            common_probe.import_from(globals_, 'os', ('path', 'noHay', 'sep'))
        try:
            exec 'from os import path, noHay, sep' in {}
        except ImportError as interpreter:
            self.assertEqual(str(glue.exception), str(interpreter))
        self.assertIn('path', globals_)
        self.assertNotIn('sep', globals_)
        self.assertRaises(ImportError, common_probe.import_module, globals_, 'noExiste', None)

    def test_without_an_import_builtin(self):
        del __builtin__.__import__
        try:
            with self.assertRaises(ImportError) as raised:
                common_probe.import_module({'__name__': 'x', '__builtins__': __builtin__}, 'os',
                                           None)
        finally:
            __builtin__.__import__ = self.original
        self.assertEqual(str(raised.exception), '__import__ not found')

    def test_the_import_builtin_is_the_modules_own(self):
        # The module's `__builtins__` (a module or a dictionary) decides, as for the frame of a
        # module body; the builtins of the code that runs the import do not.
        own = []

        def importer(name, globals=None, locals=None, fromlist=None, level=-1):
            own.append(name)
            return self.original(name, globals, locals, fromlist, level)
        for builtins, expected in [({'__import__': importer}, ['os']), ({}, 'ImportError'),
                                   (None, 'ImportError'), (5, 'ImportError')]:
            del own[:], self.imports[:]
            globals_ = {'__name__': 'x'}
            if builtins is not None:
                globals_['__builtins__'] = builtins
            try:
                exec 'common_probe.import_module(g, "os", None)' in {
                    '__builtins__': {'__import__': self.original}, 'common_probe': common_probe,
                    'g': globals_}
            except ImportError as error:
                got = type(error).__name__
                self.assertEqual(str(error), '__import__ not found')
            else:
                got = own
            self.assertEqual(got, expected, builtins)
            self.assertEqual(self.imports, [])


if __name__ == '__main__':
    unittest.main()

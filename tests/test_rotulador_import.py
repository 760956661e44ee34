# -*- coding: utf-8 -*-
"""Importing the naming dialog's module: its thirteen imports in order, through the builtins'
__import__ with Python 2 rules; its globals; the class and its five methods as the interpreter's
own would be; what a missing or failing host module does to the import (in child interpreters,
since the module can be initialised only once per process)."""
import datetime
import os
import sys
import textwrap
import types
import unittest

import wx

import allocation_faults
import child
import dialog_log as dl
import signatures

dl.install()
with dl.ImportRecorder() as IMPORTS:
    MOD = dl.import_dialog()
D = MOD.DialogCambioNombreProducto

# (name, fromlist of a from-import or None for a plain import, names bound)
STATEMENTS = [
    ('wx', None, ['wx']),
    ('Norvane.miWx.miFrame', ('MiFrame',), ['MiFrame']),
    ('Norvane.miWx.miStaticText', ('MiStaticText',), ['MiStaticText']),
    ('Norvane.miWx.miTextCtrl', ('MiTextCtrl',), ['MiTextCtrl']),
    ('Norvane.miWx.miBitmapButton', ('MiBitmapButton',), ['MiBitmapButton']),
    ('Norvane.otrasFunciones', ('OnComprobarNombresConjuntosOAlternativas',),
     ['OnComprobarNombresConjuntosOAlternativas']),
    ('Norvane.leerDatosFijos', ('DirectorioImagenes',), ['DirectorioImagenes']),
    ('os', None, ['os']),
    ('Norvane.variablesGlobales', None, ['vg']),
    ('Norvane.idiomaComplemento', ('_C',), ['_C']),
    ('Norvane.modelsNuevos', ('Alternativa',), ['Alternativa']),
    ('datetime', ('datetime',), ['datetime']),
    ('Norvane.funcionesRelacionRQ7V', ('cargarAlternativasZULM', 'actualizarPanelesAlternativas'),
     ['cargarAlternativasZULM', 'actualizarPanelesAlternativas']),
]
METHODS = ['__init__', '_init_ctrls', 'OnCloseWindow', 'OnAceptar', 'OnCancelar']
native_only = unittest.skipIf(dl.reference_selected(),
                              'the plain Python reference has no qualified method names')


class ModuleTest(unittest.TestCase):
    def test_thirteen_imports_in_order(self):
        self.assertIs(IMPORTS.globals, MOD.__dict__)
        self.assertEqual([call[0] for call in IMPORTS.calls], [s[0] for s in STATEMENTS])
        for (name, fromlist, level), (_, expected, _) in zip(IMPORTS.calls, STATEMENTS):
            self.assertEqual((type(level), level), (int, -1), name)
            if expected is not None:
                self.assertEqual(fromlist, expected, name)
            elif name != 'Norvane.variablesGlobales':
                # (how the submodule itself is reached is the module's affair)
                self.assertFalse(fromlist, name)

    def test_globals(self):
        relacion = sys.modules['Norvane.funcionesRelacionRQ7V']
        expected = {
            'wx': wx,
            'MiFrame': dl.host_class('MiFrame'),
            'MiStaticText': dl.host_class('MiStaticText'),
            'MiTextCtrl': dl.host_class('MiTextCtrl'),
            'MiBitmapButton': dl.host_class('MiBitmapButton'),
            'OnComprobarNombresConjuntosOAlternativas':
                sys.modules['Norvane.otrasFunciones'].OnComprobarNombresConjuntosOAlternativas,
            'DirectorioImagenes': sys.modules['Norvane.leerDatosFijos'].DirectorioImagenes,
            'os': os,
            'vg': dl.vg(),
            '_C': sys.modules['Norvane.idiomaComplemento']._C,
            'Alternativa': dl.host_class('Alternativa'),
            'datetime': datetime.datetime,
            'cargarAlternativasZULM': relacion.cargarAlternativasZULM,
            'actualizarPanelesAlternativas': relacion.actualizarPanelesAlternativas,
            'DialogCambioNombreProducto': D,
        }
        names = dict((k, v) for k, v in vars(MOD).items() if not k.startswith('__'))
        self.assertEqual(sorted(names), sorted(expected))
        for name, value in expected.items():
            self.assertIs(names[name], value, name)
        self.assertIsNone(MOD.__doc__)


    def test_code_run_over_the_module_globals_finds_the_builtins(self):
        self.assertEqual(eval('len(x)', vars(MOD), {'x': 'abc'}), 3)
        code = compile('def g(): return len(os.sep)', '<host>', 'exec').co_consts[0]
        self.assertEqual(types.FunctionType(code, vars(MOD))(), 1)


class ClassTest(unittest.TestCase):
    def setUp(self):
        dl.reset()

    tearDown = setUp

    def test_made_by_calling_the_metaclass_of_its_base(self):
        calls = dl.metaclass_calls('DialogCambioNombreProducto')
        self.assertEqual(len(calls), 1)
        metaclass, name, bases, namespace = calls[0]
        self.assertIs(metaclass, dl.FrameMeta)
        self.assertEqual(bases, (dl.host_class('MiFrame'),))
        self.assertEqual(sorted(namespace), sorted(['__module__', '__qualname__'] + METHODS))
        self.assertEqual(namespace['__module__'], dl.QUALIFIED_MODULE)
        self.assertEqual(namespace['__qualname__'], 'DialogCambioNombreProducto')
        self.assertIs(type(D), dl.FrameMeta)
        self.assertEqual(D.__bases__, (dl.host_class('MiFrame'),))
        self.assertEqual(D.__name__, 'DialogCambioNombreProducto')
        self.assertEqual(D.__module__, dl.QUALIFIED_MODULE)
        self.assertEqual(D.__qualname__, 'DialogCambioNombreProducto')
        self.assertIsNone(D.__doc__)
        self.assertEqual(sorted(set(D.__dict__) - set(['__doc__'])),
                         sorted(['__module__', '__qualname__'] + METHODS))

    def test_methods_behave_as_functions(self):
        dialog = D(dl.Opener(), [])
        defaults = {'__init__': (None, u'', False, False)}
        for name in METHODS:
            function = D.__dict__[name]
            self.assertEqual(function.__name__, name)
            self.assertIsNone(function.__doc__, name)
            self.assertEqual(dl.typed(function.__defaults__), dl.typed(defaults.get(name)), name)
            unbound, bound = getattr(D, name), getattr(dialog, name)
            self.assertIsNone(unbound.im_self, name)
            self.assertIs(unbound.im_func, function, name)
            self.assertIs(bound.im_self, dialog, name)
            self.assertIs(bound.im_func, function, name)

    def test_every_methods_code_object_gives_its_signature(self):
        self.assertEqual(signatures.code_signatures(MOD, ['DialogCambioNombreProducto']),
                         signatures.reference_signatures('rotuladorMedidas.py'))

    @native_only
    def test_methods_report_their_qualified_names(self):
        for name in METHODS:
            function = D.__dict__[name]
            self.assertEqual(function.__module__, dl.QUALIFIED_MODULE, name)
            self.assertEqual(function.__qualname__, 'DialogCambioNombreProducto.' + name, name)
            self.assertEqual(getattr(D, name).__qualname__, function.__qualname__, name)

    def test_wrong_calls_raise_what_a_def_would(self):
        class Ref(object):
            def __init__(self, parent, listadoObjetos, conjuntoOAlternativa=None, nombre=u'',
                         esProyecto=False, aplicandoProyecto=False):
                pass

            def _init_ctrls(self, parent):
                pass

            def OnCloseWindow(self, event):
                pass

            def OnAceptar(self, event):
                pass

            def OnCancelar(self, event):
                pass

        init_calls = [
            ((), {}), ((1,), {}), ((1,), {'nombre': u'x'}), ((1, 2, 3, 4, 5, 6, 7), {}),
            ((1, 2, 3, 4, 5, 6, 7), {'nombre': 3}), ((1,), {'parent': 2}),
            ((1, 2), {'bogus': 3}), ((1, 2), {u'bogus': 3}), ((1, 2), {u'ñandú': 3}),
            ((1, 2), {1: 2}), ((), {'listadoObjetos': 1, 'nombre': 2}),
            ((1, 2, 3), {'conjuntoOAlternativa': 3}),
        ]
        method_calls = [((), {}), ((1, 2), {}), ((1,), {'event': 2}), ((), {'evento': 1}),
                        ((), {'event': 1, 'bogus': 2}), ((), {1: 2}), ((1, 2, 3), {})]
        init_ctrls_calls = [((), {}), ((1, 2), {}), ((), {'parente': 1}), ((1,), {'parent': 1})]

        opener = dl.Opener()
        dialog = D(opener, [])
        reference = Ref.__new__(Ref)
        cases = [(None, call) for call in init_calls]
        cases += [('_init_ctrls', call) for call in init_ctrls_calls]
        cases += [(name, call) for name in METHODS[2:] for call in method_calls]
        for name, (args, kwargs) in cases:
            dl.LOG.clear()
            windows = wx.GetTopLevelWindows()
            with self.assertRaises(TypeError) as expected:
                (Ref if name is None else getattr(reference, name))(*args, **kwargs)
            with self.assertRaises(TypeError) as actual:
                (D if name is None else getattr(dialog, name))(*args, **kwargs)
            self.assertEqual(str(actual.exception), str(expected.exception),
                             (name, args, kwargs))
            self.assertEqual(dl.LOG.entries, [], (name, args, kwargs))
            self.assertEqual(wx.GetTopLevelWindows(), windows)
        # through the class, with the instance given explicitly
        with self.assertRaises(TypeError) as actual:
            D.OnAceptar(dialog)
        self.assertEqual(str(actual.exception), 'OnAceptar() takes exactly 2 arguments (1 given)')


CHILD_IMPORT = '''
import sys
import dialog_log as dl
dl.install(omit=%(omit)r, raising=%(raising)s)
with dl.ImportRecorder() as imports:
    try:
        dl.import_dialog()
        error = None
    except BaseException as e:
        error = (type(e).__name__, str(e))
module = sys.modules.get(dl.DIALOG_MODULE)
result = {
    'error': error,
    'imports': [call[0] for call in imports.calls],
    'bound': sorted(k for k in (imports.globals or {}) if not k.startswith('__')),
    'class': module is not None and hasattr(module, 'DialogCambioNombreProducto'),
}
'''


class FailedImportTest(unittest.TestCase):
    def test_a_failing_statement_stops_the_body(self):
        cases = [
            # (omit, raising, failing statement (1-based), error, names bound by it)
            ({'wx': None}, None, 1, ('ImportError', 'No module named wx'), []),
            ({'Norvane.miWx.miTextCtrl': ['MiTextCtrl']}, None, 4,
             ('ImportError', 'cannot import name MiTextCtrl'), []),
            ({'Norvane.otrasFunciones': ['OnComprobarNombresConjuntosOAlternativas']}, None, 6,
             ('ImportError', 'cannot import name OnComprobarNombresConjuntosOAlternativas'), []),
            ({'Norvane.leerDatosFijos': ['DirectorioImagenes']}, None, 7,
             ('ImportError', 'cannot import name DirectorioImagenes'), []),
            ({'Norvane.variablesGlobales': None}, None, 9,
             ('ImportError', 'No module named variablesGlobales'), []),
            (None, "{'Norvane.idiomaComplemento': ValueError('idioma roto')}", 10,
             ('ValueError', 'idioma roto'), []),
            ({'Norvane.modelsNuevos': None}, None, 11,
             ('ImportError', 'No module named modelsNuevos'), []),
            ({'Norvane.funcionesRelacionRQ7V': ['actualizarPanelesAlternativas']}, None, 13,
             ('ImportError', 'cannot import name actualizarPanelesAlternativas'),
             ['cargarAlternativasZULM']),
        ]
        for omit, raising, failing, error, partly in cases:
            result = child.run_for_result(CHILD_IMPORT % {'omit': omit, 'raising': raising})
            label = (omit, raising)
            self.assertEqual(result['error'], error, label)
            self.assertEqual(result['imports'], [s[0] for s in STATEMENTS[:failing]], label)
            bound = sum((s[2] for s in STATEMENTS[:failing - 1]), []) + partly
            self.assertEqual(result['bound'], sorted(bound), label)
            self.assertFalse(result['class'], label)

    @unittest.skipUnless(allocation_faults.available(),
                         'needs the failing allocator (Linux, outside the sanitizer build)')
    @unittest.skipIf(dl.reference_selected(), "the reference is compiled from source, and the "
                     "interpreter's compiler does not survive every failed allocation")
    def test_a_failed_allocation_at_any_step_leaves_nothing_behind(self):
        # Each allocation of the start made to fail in turn: the import raises or absorbs it;
        # either way sys.modules holds the whole module or none, and the next import gives it.
        check = ("%r in sys.modules and hasattr(sys.modules[%r], 'DialogCambioNombreProducto')"
                 % (dl.DIALOG_MODULE, dl.DIALOG_MODULE))
        clean, outcomes = allocation_faults.sweep('''
            import imp
            import dialog_log as dl
            import Norvane.panelesComunes
            dl.install()
            path = imp.find_module('rotuladorMedidas', Norvane.panelesComunes.__path__)[1]
        ''', 'imp.load_dynamic(%r, path)' % dl.DIALOG_MODULE, check,
            '__import__(%r)' % dl.DIALOG_MODULE)
        self.assertEqual(clean[::2], ('ok', True))
        self.assertGreater(len(outcomes), 10)
        for allocation, attempt, left, again in outcomes:
            self.assertIn(left, (False, True), (allocation, attempt, left, again))
            self.assertIs(again, True, (allocation, attempt, left, again))
            if attempt == 'ok':
                self.assertIs(left, True, allocation)
        self.assertIn('MemoryError', [outcome[1] for outcome in outcomes])

    def test_a_module_of_the_package_comes_before_a_top_level_one(self):
        result = child.run_for_result('''
            import os
            import dialog_log as dl
            folder = os.path.join(os.environ.get('NORVANE_TEST_WORK', os.getcwd()), 'paquete')
            if not os.path.isdir(folder):
                os.makedirs(folder)
            with open(os.path.join(folder, 'datetime.py'), 'w') as f:
                f.write(%r)
            dl.install()
            import Norvane.panelesComunes
            Norvane.panelesComunes.__path__.append(folder)
            module = dl.import_dialog()
            dl.set_vg(obraNueva=True)
            dialog = module.DialogCambioNombreProducto(dl.Opener(), [])
            result = (module.datetime.__module__, dialog.nombreCuadro.GetValue())
        ''' % textwrap.dedent('''
            from __future__ import absolute_import
            import datetime as _estandar


            class datetime(_estandar.datetime):
                @classmethod
                def now(cls, tz=None):
                    return cls(2024, 3, 5, 9, 7, 2)
        '''))
        self.assertEqual(result, ('Norvane.panelesComunes.datetime', dl.FIXED_NAME))


if __name__ == '__main__':
    unittest.main()

# -*- coding: utf-8 -*-
"""Importing catalogoEquipos: the module object, its imports in order, the class statements
(through the library's metaclass itself), the names every class and method reports, and the
failures of the module body. Host configurations other than the default run in a child."""
import __builtin__
import os
import textwrap
import types
import unittest

import allocation_faults
import child
import recording_host
import signatures

LOG = recording_host.install()
import catalogoEquipos as cat  # noqa: E402  (after the recording host)

MODULE = 'pyx.Norvane.catalogoEquipos'
CLASSES = ('VersionActual', 'Fabricante', 'Equipo', 'Caldera', 'CalderaGasNatural',
           'CalderaBiomasa', 'CalderaGasoil', 'Bdc', 'BombaDeCalor', 'Aerotermia',
           'AerotermiaACS', 'Ventilacion', 'SistemaHibrido', 'SolarTermica')
IMPORTED = ('os', 'Model', 'Manager', 'ForeignKey', 'CharField', 'FloatField', 'BooleanField',
            'rutaBD', 'fabricante')


def present_classes():
    return [name for name in CLASSES if hasattr(cat, name)]


class ModuleObjectTest(unittest.TestCase):

    def test_module_object(self):
        self.assertEqual(cat.__name__, 'catalogoEquipos')
        self.assertEqual(cat.__doc__, '\nCreated on 24 mar 2026\n')
        own = [name for name, value in vars(cat).items()
               if isinstance(value, (types.FunctionType, types.BuiltinFunctionType))]
        self.assertEqual(own, [])

    def test_globals(self):
        import Norvane.leerDatosFijos as datos
        self.assertIs(cat.os, os)
        library = recording_host._library_module()
        for name in IMPORTED[1:7]:
            self.assertIs(getattr(cat, name), getattr(library, name))
        self.assertIs(cat.rutaBD, datos.rutaBD)
        self.assertIs(cat.fabricante, datos.fabricante)
        names = set(name for name in vars(cat) if not name.startswith('__'))
        self.assertEqual(names, set(IMPORTED) | set(present_classes()))

    def test_code_run_over_the_module_globals_finds_the_builtins(self):
        self.assertIs(vars(cat)['__builtins__'], __builtin__)
        self.assertEqual(eval('len(x)', vars(cat), {'x': 'abc'}), 3)
        code = compile('def g(): return len(fabricante)', '<host>', 'exec').co_consts[0]
        self.assertEqual(types.FunctionType(code, vars(cat))(), len(cat.fabricante))


class ClassStatementTest(unittest.TestCase):

    def test_record_classes_are_made_by_calling_the_library_metaclass_itself(self):
        made = [entry[1][0] for entry in LOG.of('ModelBase')]
        records = [name for name in present_classes() if name not in ('Equipo', 'Caldera', 'Bdc')]
        self.assertEqual(made, records)
        # Nothing reached the metaclass other than through that call.
        self.assertEqual([entry[1][0] for entry in LOG.of('ModelBase.__new__')], records)

    def test_namespaces_the_metaclass_receives(self):
        namespaces = dict((entry[1][0], entry[1][2]) for entry in LOG.of('ModelBase'))
        version = namespaces['VersionActual']
        self.assertEqual(sorted(version), sorted([
            '__module__', '__qualname__', 'objects', 'version', 'descripcion', 'rutaBaseDatos',
            'nombreTabla', '__init__']))
        fabricante = namespaces['Fabricante']
        self.assertEqual(sorted(fabricante), sorted([
            '__module__', '__qualname__', '__doc__', 'objects', 'nombre', 'imagen',
            'rutaBaseDatos', 'nombreTabla', '__unicode__', '__init__', 'diccionarioTablaSqlite']))
        self.assertEqual((fabricante['__module__'], fabricante['__qualname__'],
                          fabricante['__doc__']), (MODULE, 'Fabricante', '\n    Fabricante\n    '))
        self.assertIsInstance(fabricante['diccionarioTablaSqlite'], property)
        self.assertEqual(LOG.of('ModelBase')[0][1][1], (cat.Model,))

    def test_declarations_of_the_core_classes_in_order(self):
        declarations = LOG.declarations()
        T = recording_host.mark
        expected = [
            ('Manager', (), {}),
            ('FloatField', (), {}),
            ('CharField', (), {'max_length': 500, 'default': '', 'verbose_name': u'Descripcion'}),
            ('Manager', (), {}),
            ('CharField', (), {'max_length': 500, 'default': '', 'verbose_name': u'Nombre'}),
            ('CharField', (), {'max_length': 5000, 'default': '',
                               'verbose_name': u'Imagen del fabricante'}),
            ('ForeignKey', (cat.Fabricante,), {'verbose_name': T(u'Fabricante'),
                                               'related_name': '%(class)s'}),
        ]
        self.assertEqual(declarations[:len(expected)], expected)
        for kwargs in (declarations[2][2], declarations[4][2], declarations[5][2]):
            self.assertIs(type(kwargs['default']), str)
            self.assertIs(type(kwargs['verbose_name']), unicode)

    def test_equipo_fields_and_labels(self):
        T = recording_host.mark
        labels = [
            ('nombreEquipo', 500, u'Nombre del equipo'),
            ('modelo', 500, u'Modelo del equipo'),
            ('codigoAS400', 500, u'Codigo AS400 del equipo'),
            ('descripcion', 1000, u'Descripción del equipo'),
            ('descripcionBreve', 1000, u'Descripción breve del equipo'),
            ('descripcionUsuarioFinal', 1000, u'Descripción usuario final del equipo'),
            ('descripcionGamaProducto', 1000, u'Descripción gama producto del equipo'),
            ('descripcionCatalan', 1000, u'Descripción del equipo en catalán'),
            ('descripcionBreveCatalan', 1000, u'Descripción breve del equipo en catalán'),
            ('descripcionUsuarioFinalCatalan', 1000,
             u'Descripción usuario final del equipo en catalán'),
            ('descripcionGamaProductoCatalan', 1000,
             u'Descripción gama producto del equipo en catalán'),
            ('fichaTecnica', 1000, u'Enlace ficha técnica'),
            ('fichaHomologacion', 1000, u'Enlace ficha homologación'),
        ]
        fields = vars(cat.Equipo)
        self.assertIs(type(cat.Equipo), type)
        self.assertEqual(cat.Equipo.__bases__, (object,))
        self.assertIsNone(cat.Equipo.__doc__)
        for name, length, label in labels:
            made = [entry for entry in LOG.of('CharField') if entry.obj is fields[name]]
            self.assertEqual(made, [('CharField', (), {'max_length': length,
                                                       'verbose_name': T(label)})], name)
        for name, label in (('precio', u'Precio (€)'), ('orden', u'Orden')):
            made = [entry for entry in LOG.of('FloatField') if entry.obj is fields[name]]
            self.assertEqual(made, [('FloatField', (), {'verbose_name': T(label)})], name)
        translated = [entry[1] for entry in LOG.of('_')][:16]
        self.assertEqual(translated, [u'Fabricante'] + [label for _, _, label in labels] +
                         [u'Precio (€)', u'Orden'])
        self.assertEqual(sorted(name for name in fields if not name.startswith('__')),
                         sorted(['fabricante', 'precio', 'orden'] + [n for n, _, _ in labels]))

    def test_names_of_classes_and_methods(self):
        for name in present_classes():
            cls = getattr(cat, name)
            self.assertEqual((cls.__module__, cls.__qualname__), (MODULE, name))
            for attribute, value in vars(cls).items():
                function = value.fget if isinstance(value, property) else value
                if hasattr(function, '__qualname__') and callable(function):
                    self.assertEqual((function.__module__, function.__qualname__,
                                      function.__doc__), (MODULE, name + '.' + attribute, None))
        self.assertIsNone(cat.VersionActual.__doc__)
        self.assertEqual(cat.Fabricante.__init__.__qualname__, 'Fabricante.__init__')

    def test_names_are_interned_as_a_class_statement_makes_them(self):
        def interned(text):
            return intern(text) is text
        for name in present_classes():
            cls = getattr(cat, name)
            self.assertTrue(interned(cls.__name__), name)
            for attribute, value in vars(cls).items():
                self.assertTrue(interned(attribute), (name, attribute))
                function = value.fget if isinstance(value, property) else value
                if callable(function) and hasattr(function, 'func_code'):
                    self.assertTrue(interned(function.__name__), (name, attribute))
                    for parameter in function.func_code.co_varnames:
                        self.assertTrue(interned(parameter), (name, attribute, parameter))

    def test_every_methods_code_object_gives_its_signature(self):
        self.assertEqual(signatures.code_signatures(cat, present_classes()),
                         signatures.reference_signatures('catalogoEquipos.py'))

    def test_record_class_attributes(self):
        import Norvane.leerDatosFijos as datos
        for name in present_classes():
            cls = getattr(cat, name)
            if name in ('Equipo', 'Caldera', 'Bdc'):
                for attribute in ('objects', 'rutaBaseDatos', 'nombreTabla'):
                    self.assertNotIn(attribute, vars(cls))
                continue
            self.assertIs(cls.rutaBaseDatos, datos.rutaBD)
            self.assertEqual(cls.nombreTabla, u'%s_%s' % (datos.fabricante, name))
            self.assertIs(type(cls.nombreTabla), unicode)
            self.assertIsInstance(vars(cls)['objects'], cat.Manager)


def child_import(code, **options):
    """Imports the module in a child whose recording host is installed with `options`;
    `code` then fills `result`. `made` lists the classes the library's metaclass made."""
    return child.run_for_result(textwrap.dedent('''
        import sys
        import recording_host
        log = recording_host.install(**%r)
        try:
            import catalogoEquipos
            error = None
        except Exception as e:
            error = (type(e).__name__, str(e))
        made = [entry.obj.__name__ for entry in log.of('ModelBase.__new__')]
    ''') % (options,) + textwrap.dedent(code))


class ModuleBodyTest(unittest.TestCase):

    def test_imports_run_in_order_through_the_builtin_import(self):
        result = child.run_for_result('''
            import __builtin__
            seen = []
            real = __builtin__.__import__
            def hook(name, globals=None, locals=None, fromlist=None, level=-1):
                if globals and globals.get('__name__') == 'catalogoEquipos':
                    seen.append((name, fromlist, level, locals is globals))
                return real(name, globals, locals, fromlist, level)
            __builtin__.__import__ = hook
            __builtin__._ = lambda text: text
            import catalogoEquipos
            result = seen
        ''')
        self.assertEqual(result, [
            ('os', None, -1, True),
            ('Norvane.librerias.miDjangoModel_v124.models',
             ('Model', 'Manager', 'ForeignKey', 'CharField', 'FloatField', 'BooleanField'), -1,
             True),
            ('Norvane.leerDatosFijos', ('rutaBD', 'fabricante'), -1, True),
        ])

    def test_missing_translation_function(self):
        result = child_import('''
            fields = log.names().count('ForeignKey')
            first = sys.modules.get('catalogoEquipos')
            import __builtin__
            __builtin__._ = lambda text: text
            import catalogoEquipos
            result = (error, made, fields, first, hasattr(catalogoEquipos, 'Equipo'))
        ''', omit_builtin_underscore=True)
        self.assertEqual(result, (('NameError', "name '_' is not defined"),
                                  ['VersionActual', 'Fabricante'], 0, None, True))

    def test_a_failing_body_leaves_its_entry_in_the_traceback(self):
        result = child_import('''
            import traceback
            result = (error, [entry[:3] for entry in traceback.extract_tb(sys.exc_info()[2])])
        ''', omit_builtin_underscore=True)
        self.assertEqual(result[0], ('NameError', "name '_' is not defined"))
        self.assertEqual(result[1][1:], [('<pyx.Norvane.catalogoEquipos>', 1, '<module>')])

    @unittest.skipUnless(allocation_faults.available(),
                         'needs the failing allocator (Linux, outside the sanitizer build)')
    def test_a_failed_allocation_at_any_step_leaves_nothing_behind(self):
        # Each allocation of the start made to fail in turn: the import raises or absorbs it;
        # either way sys.modules holds the whole module or none, and the next import gives it.
        check = ('"catalogoEquipos" in sys.modules and len([name for name in %r '
                 'if hasattr(sys.modules["catalogoEquipos"], name)])')
        clean, outcomes = allocation_faults.sweep('''
            import imp, os
            import Norvane.arranque, Norvane.leerDatosFijos
            import Norvane.librerias.miDjangoModel_v124.models
            Norvane.arranque.instalarTraduccion()
            path = imp.find_module('catalogoEquipos')[1]
        ''', 'imp.load_dynamic("catalogoEquipos", path)', check % (CLASSES,),
            'import catalogoEquipos')
        self.assertEqual(clean[::2], ('ok', len(CLASSES)))
        self.assertGreater(len(outcomes), 100)
        for allocation, attempt, left, again in outcomes:
            self.assertIn(left, (False, len(CLASSES)), (allocation, attempt, left, again))
            self.assertEqual(again, len(CLASSES), (allocation, attempt, left, again))
            if attempt == 'ok':
                self.assertEqual(left, len(CLASSES), allocation)
        self.assertIn('MemoryError', [outcome[1] for outcome in outcomes])

    def test_missing_host_value(self):
        result = child_import('''
            result = (error, made, 'catalogoEquipos' in sys.modules)
        ''', leer_datos_fijos={'omit': ('fabricante',)})
        self.assertEqual(result, (('ImportError', 'cannot import name fabricante'), [], False))

    def test_missing_library_name(self):
        result = child.run_for_result('''
            import __builtin__
            __builtin__._ = lambda text: text
            from Norvane.librerias.miDjangoModel_v124 import models
            del models.BooleanField
            try:
                import catalogoEquipos
                result = None
            except ImportError as e:
                result = str(e)
        ''')
        self.assertEqual(result, 'cannot import name BooleanField')

    def test_table_names_follow_the_host_prefix_at_import(self):
        result = child.run_for_result('''
            import __builtin__
            __builtin__._ = lambda text: text
            import catalogoEquipos, Norvane.leerDatosFijos as datos
            datos.fabricante = 'otro'
            result = (catalogoEquipos.Fabricante.nombreTabla,
                      catalogoEquipos.CalderaGasoil.nombreTabla)
        ''', env={'NORVANE_FABRICANTE': 'abc'})
        self.assertEqual(result, (u'abc_Fabricante', u'abc_CalderaGasoil'))

    def test_table_names_for_every_kind_of_host_prefix(self):
        # Whatever the prefix is, and whatever default encoding the host has set, the table name
        # is what the reference's format call makes of it, or the same exception.
        code = '''
            import sys
            if %(reference)r:
                sys.path.insert(0, %(folder)r)
            if %(encoding)r:
                reload(sys)
                sys.setdefaultencoding(%(encoding)r)
            import __builtin__
            __builtin__._ = lambda text: text
            import Norvane.leerDatosFijos as datos

            class Prefix(object):
                def __format__(self, spec):
                    return u'own' + spec

            datos.fabricante = %(prefix)s
            try:
                import catalogoEquipos
                assert catalogoEquipos.__file__.endswith('.py') == %(reference)r
                name = catalogoEquipos.CalderaGasoil.nombreTabla
                result = (type(name).__name__, name)
            except Exception as e:
                result = (type(e).__name__, str(e))
        '''
        cases = [(prefix, None) for prefix in (
            r"u'cat\xe1logo'", "'abc'", "''", r"'caf\xc3\xa9'", '7', 'Prefix()',
            "type('Text', (unicode,), {})(u'sub')")]
        cases += [("'abc'", 'utf-8'), (r"'caf\xc3\xa9'", 'utf-8'), ("'abc'", 'cp037'),
                  ("u'abc'", 'cp037')]
        for prefix, encoding in cases:
            reference, ours = [
                child.run_for_result(code % dict(reference=reference, prefix=prefix,
                                                 encoding=encoding,
                                                 folder=signatures.REFERENCE_DIR))
                for reference in (True, False)]
            self.assertEqual(ours, reference, (prefix, encoding))

    def test_reported_module_name_whatever_the_import_name(self):
        result = child.run_for_result('''
            import __builtin__, imp, os
            __builtin__._ = lambda text: text
            suffix = [s for s, _, kind in imp.get_suffixes() if kind == imp.C_EXTENSION][0]
            name = 'catalogoEquipos' + suffix
            path = os.path.join(os.environ['NORVANE_BUILD_DIR'], 'python', name)
            module = imp.load_dynamic('otroNombre.catalogoEquipos', path)
            result = (module.__name__, module.Fabricante.__module__,
                      module.VersionActual.__init__.__module__)
        ''')
        self.assertEqual(result, ('otroNombre.catalogoEquipos', MODULE, MODULE))


if __name__ == '__main__':
    unittest.main()

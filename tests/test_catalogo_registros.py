# -*- coding: utf-8 -*-
"""The record protocol of the catalogue: the version record's constructor, the manufacturer
(image path cut, display text, column dictionary), the common equipment constructor with its
manufacturer conversion, display text and column dictionary, and a real SQLite round trip."""
import ntpath
import os
import sys
import traceback
import types
import unittest

import catalogue_case
import child
import recording_host
from signatures import REFERENCE_DIR

LOG = recording_host.install(translate=lambda text: text)
import catalogoEquipos as cat  # noqa: E402
from Norvane.librerias.miDjangoModel_v124 import models  # noqa: E402

DATABASE = os.path.join(os.environ.get('NORVANE_TEST_WORK', '.'), 'registros.sqlite')
for record_class in (cat.Fabricante, cat.VersionActual, cat.CalderaGasoil):
    record_class.rutaBaseDatos = DATABASE


def base_calls(action):
    return catalogue_case.base_calls(LOG, action)


def fresh_database():
    if os.path.exists(DATABASE):
        os.remove(DATABASE)


class VersionActualTest(unittest.TestCase):

    def test_which_mapping_reaches_the_base_constructor(self):
        pairs = [('version', 3.0)]
        cases = [
            (({'version': 2.0},), {'descripcion': u'x'}, {'version': 2.0}),
            ((), {'args': {'version': 2.0}, 'descripcion': u'x'}, {'version': 2.0}),
            (({},), {'descripcion': u'x'}, {'descripcion': u'x'}),
            ((None,), {'descripcion': u'x'}, {'descripcion': u'x'}),
            ((), {'version': 1.5}, {'version': 1.5}),
            ((), {}, {}),
            ((pairs,), {'descripcion': u'x'}, {'version': 3.0}),
        ]
        for args, kwargs, expected in cases:
            self.assertEqual(base_calls(lambda: cat.VersionActual(*args, **kwargs)), [expected],
                             (args, kwargs))

    def test_a_given_dictionary_is_copied_and_the_default_stays_shared_and_empty(self):
        given = {'version': 2.0}
        record = cat.VersionActual(given)
        self.assertEqual(given, {'version': 2.0})
        self.assertEqual((record.version, record.descripcion), (2.0, ''))
        default = cat.VersionActual.__init__.__defaults__[0]
        cat.VersionActual(descripcion=u'y')
        cat.VersionActual()
        self.assertIs(cat.VersionActual.__init__.__defaults__[0], default)
        self.assertEqual(default, {})

    def test_errors(self):
        self.assertRaises(TypeError, cat.VersionActual, [1])
        self.assertRaises(ValueError, cat.VersionActual, [(1, 2, 3)])
        with self.assertRaises(TypeError) as raised:
            cat.VersionActual({}, 2)
        self.assertEqual(str(raised.exception), '__init__() takes at most 2 arguments (3 given)')
        self.assertEqual(base_calls(lambda: self.assertRaises(TypeError, cat.VersionActual,
                                                              {'bogus': 1})), [{'bogus': 1}])


class FabricanteTest(unittest.TestCase):

    def test_image_keeps_only_its_file_name(self):
        cases = [('/srv/imagenes/marcas/acme.png', 'acme.png'), ('acme.png', 'acme.png'),
                 ('', ''), (u'/a/ñandú.png', u'ñandú.png')]
        for given, kept in cases:
            self.assertEqual(base_calls(lambda: cat.Fabricante(imagen=given, nombre=u'A')),
                             [{'imagen': kept, 'nombre': u'A'}])

    def test_the_platforms_basename_read_at_each_call(self):
        windows = types.ModuleType('os')
        windows.path = ntpath
        real = cat.os
        cat.os = windows
        try:
            record = cat.Fabricante(imagen='C:\\Imagenes\\marcas/acme.png')
        finally:
            cat.os = real
        self.assertEqual(record.imagen, 'acme.png')

    def test_no_image_no_arguments_and_errors(self):
        self.assertEqual(base_calls(lambda: cat.Fabricante()), [{}])
        self.assertEqual(base_calls(lambda: cat.Fabricante(nombre=u'B')), [{'nombre': u'B'}])
        # A number fails in the platform's basename: AttributeError from posixpath, TypeError
        # from ntpath.
        try:
            os.path.basename(5)
        except (AttributeError, TypeError) as error:
            refused = type(error)
        self.assertEqual(base_calls(
            lambda: self.assertRaises(refused, cat.Fabricante, imagen=5)), [])
        with self.assertRaises(TypeError) as raised:
            cat.Fabricante(u'B')
        self.assertEqual(str(raised.exception), '__init__() takes exactly 1 argument (2 given)')

    def test_display_text(self):
        for nombre, shown in ((u'Calefacción Ñ', u'Calefacción Ñ'), (None, u'None'),
                              ('abc', u'abc'), (12, u'12')):
            text = unicode(cat.Fabricante(nombre=nombre))
            self.assertEqual((text, type(text)), (shown, unicode))

    def test_column_dictionary_is_the_librarys_own_with_the_id(self):
        record = cat.Fabricante(nombre=u'A', imagen='a.png')
        record.id = 7
        LOG.clear()
        columns = record.diccionarioTablaSqlite
        self.assertIs(columns, LOG.of('Model.diccionarioTablaSqlite')[0].obj)
        self.assertEqual(columns, {'id': 7, 'nombre': u'A', 'imagen': 'a.png'})
        with self.assertRaises(AttributeError):
            record.diccionarioTablaSqlite = {}


class EquipmentConstructorTest(catalogue_case.ManufacturerCase):
    """The common constructor, on one concrete class; the families' suites cover all nine."""

    catalogue = cat

    def test_manufacturer_values(self):
        cases = [
            (None, None, []), (0, 0, []), ('', '', []), (u'', u'', []), (0.0, 0.0, []),
            (False, False, []), (7, 7, [{'id': 7}]), ('0', 0, [{'id': 0}]),
            (' 12 ', 12, [{'id': 12}]), (u'12', 12, [{'id': 12}]), (12.9, 12, [{'id': 12}]),
            (12L, 12, [{'id': 12}]),
        ]
        for given, stored, lookups in cases:
            del self.lookups[:]
            passed = base_calls(lambda: cat.CalderaGasoil(fabricante=given, nombreEquipo=u'x'))
            value = passed[0]['fabricante']
            self.assertEqual(getattr(value, 'id', value), stored, repr(given))
            self.assertEqual(type(getattr(value, 'id', value)), type(stored), repr(given))
            self.assertEqual(self.lookups, lookups, repr(given))
            self.assertIs(type(self.lookups[0]['id']) if lookups else int, int)

    def test_conversion_failures_stop_before_the_base_constructor(self):
        for given, error in (('abc', ValueError), (object(), TypeError),
                             (404, models.ObjectDoesNotExist)):
            self.assertEqual(base_calls(lambda: self.assertRaises(
                error, cat.CalderaGasoil, fabricante=given)), [], repr(given))

    def test_a_failure_leaves_the_constructors_entry_in_the_traceback(self):
        for name in ('CalderaGasNatural', 'CalderaBiomasa', 'CalderaGasoil', 'BombaDeCalor',
                     'Aerotermia', 'AerotermiaACS', 'Ventilacion', 'SistemaHibrido',
                     'SolarTermica'):
            try:
                getattr(cat, name)(fabricante=catalogue_case.ManufacturerLookups.MISSING)
            except models.ObjectDoesNotExist:
                entries = traceback.extract_tb(sys.exc_info()[2])
            self.assertEqual([entry[2] for entry in entries[1:]], [name + '.__init__', 'get'])
            self.assertEqual(entries[1][:2], ('<pyx.Norvane.catalogoEquipos>', 1))

    def test_other_arguments_pass_unchanged(self):
        kwargs = {'nombreEquipo': u'Caldera ñ', 'imagen': '/a/b/c.png', 'potencia': 24.0}
        self.assertEqual(base_calls(lambda: cat.CalderaGasoil(**kwargs)), [kwargs])
        self.assertEqual(base_calls(lambda: cat.CalderaGasoil()), [{}])
        self.assertEqual(self.lookups, [])
        with self.assertRaises(TypeError) as raised:
            cat.CalderaGasoil(1)
        self.assertEqual(str(raised.exception), '__init__() takes exactly 1 argument (2 given)')

    def test_display_text_is_the_names_percent_format(self):
        class Shown(unicode):
            def __unicode__(self):
                return u'shown'

        class Reflected(unicode):      # takes `%` over with its own __rmod__
            def __rmod__(self, other):
                return u'reflected'

        class Foreign(object):         # its __rmod__ is never asked: the format goes first
            def __rmod__(self, other):
                return u'never asked'

            def __unicode__(self):
                return u'foreign'
        for name in [u'', u'ñ', u'Tórrida', Shown(u'x'), Reflected(u'r'), Foreign(), 'bytes', 7]:
            text = unicode(cat.CalderaGasoil(nombreEquipo=name))
            expected = u'%s' % name
            # Empty text is the interpreter's shared one; any other is a text of its own.
            self.assertEqual((type(text), text, text is name),
                             (unicode, expected, expected is name))

    def test_display_text_and_column_dictionary(self):
        record = cat.CalderaGasoil(fabricante=5, nombreEquipo=u'Tórrida')
        record.id = 3
        self.assertEqual(unicode(record), u'Tórrida')
        self.assertEqual(unicode(cat.CalderaGasoil()), u'None')
        LOG.clear()
        columns = record.diccionarioTablaSqlite
        self.assertIs(columns, LOG.of('Model.diccionarioTablaSqlite')[0].obj)
        self.assertEqual((columns['id'], columns['fabricante'], columns['nombreEquipo']),
                         (3, 5, u'Tórrida'))
        self.assertRaises(AttributeError, lambda: cat.CalderaGasoil().diccionarioTablaSqlite)
        with self.assertRaises(AttributeError):
            record.diccionarioTablaSqlite = {}

    def test_methods_look_their_class_up_at_each_call(self):
        real = cat.CalderaGasoil
        record = real(nombreEquipo=u'x')
        cat.CalderaGasoil = None
        try:
            self.assertRaises(TypeError, lambda: record.diccionarioTablaSqlite)
            del cat.CalderaGasoil
            with self.assertRaises(NameError) as raised:
                real()
            self.assertEqual(str(raised.exception), "global name 'CalderaGasoil' is not defined")
        finally:
            cat.CalderaGasoil = real


# A recursion through each method, run in a child against the module or its plain-Python
# reference: the host's base constructor builds another record, the library's column
# dictionary reads another record's, a name's display text shows the record again. Gives the
# levels reached and how it ended.
RECURSION = '''
import sys
if %(reference)r:
    sys.path.insert(0, %(folder)r)
import Norvane.arranque
Norvane.arranque.instalarTraduccion()
import catalogoEquipos as cat
from Norvane.librerias.miDjangoModel_v124 import models

depth = [0]


def nested(self, **kwargs):
    depth[0] += 1
    type(self)(**kwargs)


def columns(self):
    depth[0] += 1
    return record.diccionarioTablaSqlite


class Name(object):
    def __unicode__(self):
        depth[0] += 1
        return unicode(record)


chain = %(chain)r
if chain in ('Fabricante', 'CalderaGasoil'):
    models.Model.__init__ = nested
    action = lambda: getattr(cat, chain)(nombre=u'x')
elif chain == 'diccionarioTablaSqlite':
    record = cat.Fabricante(nombre=u'x')
    record.id = 1
    models.Model.diccionarioTablaSqlite = property(columns)
    action = lambda: record.diccionarioTablaSqlite
else:
    record = cat.CalderaGasoil(nombreEquipo=Name())
    action = lambda: unicode(record)
import child
child.limit_main_stack(8 << 20)
sys.setrecursionlimit(%(limit)d)
try:
    action()
    outcome = 'returned'
except RuntimeError as error:
    outcome = str(error)
result = (outcome, depth[0])
'''
CHAINS = ('Fabricante', 'CalderaGasoil', 'diccionarioTablaSqlite', '__unicode__')


def recursion(reference, chain, limit):
    return child.run_for_result(RECURSION % {'reference': reference, 'folder': REFERENCE_DIR,
                                             'chain': chain, 'limit': limit})


class RecursionTest(unittest.TestCase):
    """A recursion through our methods is counted where the interpreter counts it through the
    reference's defs, so that it reaches the same depth at the same limit, and each level takes
    no more stack than a def's does: the limit, not the stack, ends a deep recursion."""

    def test_the_same_depth_at_each_limit(self):
        for chain in CHAINS:
            for limit in (100, 400, 1000):
                expected = recursion(True, chain, limit)
                self.assertTrue(expected[0].startswith('maximum recursion depth'), expected)
                self.assertEqual(recursion(False, chain, limit), expected, (chain, limit))

    @unittest.skipIf('ASAN_OPTIONS' in os.environ, 'needs the frames of an uninstrumented build')
    def test_a_deep_recursion_ends_at_the_limit(self):
        # Where the reference's frames still fit in the main stack: 20,000 levels of the
        # interpreter's count in 8 MB (Linux, set by the child), 5,000 in the 2 MB that
        # Windows interpreters take (the official python.exe's, and our launcher's).
        limit = 5000 if os.name == 'nt' else 20000
        for chain in ('Fabricante', 'CalderaGasoil'):
            expected = recursion(True, chain, limit)
            self.assertTrue(expected[0].startswith('maximum recursion depth'), expected)
            self.assertEqual(recursion(False, chain, limit), expected, chain)


class SqliteRoundTripTest(unittest.TestCase):

    def setUp(self):
        fresh_database()

    def test_manufacturer_and_equipment_through_the_database(self):
        acme = cat.Fabricante(nombre=u'Calderas Ñandú', imagen='/fotos/ñandu.png')
        acme.save()
        fetched = cat.Fabricante.objects.get(id=acme.id)
        self.assertEqual((fetched.id, fetched.nombre, fetched.imagen),
                         (acme.id, u'Calderas Ñandú', 'ñandu.png'.decode('utf-8')))

        boiler = cat.CalderaGasoil(fabricante=str(acme.id), nombreEquipo=u'Gasóleo 24',
                                   potencia=24.5, imagen='C:\\x\\y.png')
        self.assertEqual(boiler.fabricante.nombre, u'Calderas Ñandú')
        boiler.save()
        LOG.clear()
        again = cat.CalderaGasoil.objects.get(id=boiler.id)
        stored = [entry[2] for entry in LOG.of('Model.__init__')
                  if isinstance(entry.obj, cat.CalderaGasoil)][0]
        self.assertEqual(stored['fabricante'].id, acme.id)   # the number came back a record
        self.assertEqual((again.fabricante.id, again.fabricante.nombre, again.nombreEquipo,
                          again.potencia, again.imagen, again.tipoCaldera),
                         (acme.id, u'Calderas Ñandú', u'Gasóleo 24', 24.5, u'C:\\x\\y.png',
                          u'calefaccion'))
        self.assertEqual(again.diccionarioTablaSqlite['fabricante'], acme.id)

    def test_missing_rows(self):
        self.assertRaises(cat.Fabricante.DoesNotExist, cat.Fabricante.objects.get, id=99)
        self.assertRaises(models.ObjectDoesNotExist, cat.CalderaGasoil, fabricante=99)

    def test_version_record(self):
        cat.VersionActual({'version': 4.0, 'descripcion': u'Catálogo'}).save()
        stored = cat.VersionActual.objects.get(id=1)
        self.assertEqual((stored.version, stored.descripcion), (4.0, u'Catálogo'))


if __name__ == '__main__':
    unittest.main()

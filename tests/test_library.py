# -*- coding: utf-8 -*-
"""The stand-in host: the record-mapping library on a small model of its own, the fixed
values, the start-up translation and the recording variant used by the catalogue's tests."""
import __builtin__
import os
import sqlite3
import tempfile
import unittest

import child
from Norvane import arranque
from Norvane.librerias.miDjangoModel_v124.models import (
    BooleanField, CharField, FloatField, ForeignKey, Manager, Model, ObjectDoesNotExist,
    transaccion)

WORK = os.environ.get('NORVANE_TEST_WORK') or tempfile.mkdtemp()
DB = os.path.join(WORK, 'library.sqlite')
SIX_ZEROS = [0.0, 0.0, 0.0, 0.0, 0.0, 0.0]
NASTY_TABLE = u'aparato "uno"; DROP TABLE marca; -- \' º'


class Marca(Model):
    objects = Manager()
    nombre = CharField(max_length=500, default='', verbose_name=u'Nombre')
    rutaBaseDatos = DB
    nombreTabla = u'marca'


class Holder(object):
    """A plain field-holder base, as the catalogue's Equipo."""
    marca = ForeignKey(Marca, verbose_name=u'Marca', related_name='%(class)s')
    nombre = CharField(max_length=500, verbose_name=u'Nombre')
    lista = CharField(max_length=500, verbose_name=u'Lista', default=[0.0, 0.0, 0.0, 0.0, 0.0, 0.0])
    potencia = FloatField(verbose_name=u'Potencia')
    activo = BooleanField(verbose_name=u'Activo', default=False)


class Aparato(Holder, Model):
    objects = Manager()
    imagen = CharField(max_length=5000, default='', verbose_name=u'Imagen')
    rutaBaseDatos = DB
    nombreTabla = NASTY_TABLE


class Otro(Model, Holder):
    objects = Manager()
    nombre = CharField(max_length=50, default=u'sin nombre', verbose_name=u'Nombre propio')
    rutaBaseDatos = DB
    nombreTabla = u'otro'


class Pieza(Holder, Model):
    """Turns a stored manufacturer number back into the record, as the catalogue does."""
    objects = Manager()
    rutaBaseDatos = DB
    nombreTabla = u'pieza'
    llamadas = []

    def __init__(self, **kwargs):
        Pieza.llamadas.append(dict(kwargs))
        if kwargs.get('marca'):
            kwargs['marca'] = Marca.objects.get(id=int(kwargs['marca']))
        super(Pieza, self).__init__(**kwargs)

    @property
    def diccionarioTablaSqlite(self):
        fila = super(Pieza, self).diccionarioTablaSqlite
        fila['nombre'] = fila['nombre'].upper()
        return fila


def raw_rows(table, database=DB):
    """The rows of a table as another connection sees them (None: no such table)."""
    conexion = sqlite3.connect(database)
    try:
        if not conexion.execute("SELECT 1 FROM sqlite_master WHERE name = ?", [table]).fetchone():
            return None
        return conexion.execute(u'SELECT * FROM "%s" ORDER BY id'
                                % table.replace(u'"', u'""')).fetchall()
    finally:
        conexion.close()


class FreshDatabase(unittest.TestCase):
    def setUp(self):
        if os.path.exists(DB):
            os.remove(DB)


class Columns(unittest.TestCase):
    def test_fields_of_plain_bases_count_in_creation_order_with_either_base_order(self):
        self.assertEqual(list(Aparato._meta.campos),
                         ['marca', 'nombre', 'lista', 'potencia', 'activo', 'imagen'])
        # The class's own nombre replaces the holder's and takes its own place.
        self.assertEqual(list(Otro._meta.campos),
                         ['marca', 'lista', 'potencia', 'activo', 'nombre'])
        self.assertIs(Otro._meta.campos['nombre'], Otro.__dict__['nombre'])
        self.assertIs(Aparato._meta.campos['marca'], Otro._meta.campos['marca'])

    def test_related_name_placeholder_is_formatted_per_class(self):
        self.assertEqual(Aparato._meta.nombreRelacionado('marca'), 'aparato')
        self.assertEqual(Otro._meta.nombreRelacionado('marca'), 'otro')
        self.assertEqual(Holder.marca.related_name, '%(class)s')

    def test_managers_are_bound_and_classes_without_table_have_none(self):
        self.assertIs(Aparato.objects.model, Aparato)
        self.assertIs(Otro.objects.model, Otro)
        self.assertEqual(list(Model._meta.campos), [])
        self.assertFalse(Model._meta.tieneTabla)
        self.assertRaises(TypeError, Model().save)

    def test_field_arguments_are_kept(self):
        campo = Otro._meta.campos['nombre']
        self.assertEqual((campo.max_length, campo.default, campo.verbose_name),
                         (50, u'sin nombre', u'Nombre propio'))
        self.assertIs(Holder.marca.to, Marca)
        self.assertFalse(Holder.potencia.has_default())
        self.assertLess(Holder.marca.creation_counter, Holder.nombre.creation_counter)


class Records(unittest.TestCase):
    def test_defaults_are_copied_per_record(self):
        a, b = Aparato(), Aparato()
        self.assertEqual((a.id, a.nombre, a.potencia, a.activo, a.imagen, a.lista),
                         (None, None, None, False, '', SIX_ZEROS))
        a.lista[0] = 9.0
        self.assertEqual(b.lista, SIX_ZEROS)
        self.assertEqual(Holder.lista.default, SIX_ZEROS)
        self.assertIsInstance(Aparato.nombre, CharField)  # the instance shadows the field

    def test_keyword_values_and_unknown_keyword(self):
        marca = Marca(nombre='m')
        a = Aparato(id=4, nombre=u'x', marca=marca, activo=True)
        self.assertEqual((a.id, a.nombre, a.activo), (4, u'x', True))
        self.assertIs(a.marca, marca)
        with self.assertRaises(TypeError) as error:
            Aparato(nombre=u'x', color=u'rojo')
        self.assertIn('color', str(error.exception))

    def test_column_dictionary_is_new_at_each_read_and_holds_related_ids(self):
        marca = Marca(id=7)
        a = Aparato(id=3, nombre=u'x', marca=marca)
        fila = a.diccionarioTablaSqlite
        self.assertEqual(fila, {'id': 3, 'marca': 7, 'nombre': u'x', 'lista': SIX_ZEROS,
                                'potencia': None, 'activo': False, 'imagen': ''})
        fila['nombre'] = u'cambiado'
        self.assertEqual(a.diccionarioTablaSqlite['nombre'], u'x')
        self.assertIsNot(a.diccionarioTablaSqlite, a.diccionarioTablaSqlite)
        self.assertEqual(Aparato(marca=12).diccionarioTablaSqlite['marca'], 12)
        with self.assertRaises(AttributeError):
            a.diccionarioTablaSqlite = {}


class Storage(FreshDatabase):
    def test_each_kind_of_value_comes_back_as_it_was_given(self):
        cases = [
            ('nombre', 'bytes', u'bytes'),
            ('nombre', u'Efi. Cale 30% 50-30º  (PCI)Î· (%) ', None),
            ('nombre', u'[0.0, 1.5]', None),        # looks like JSON, is a text
            ('nombre', u'', None),
            ('nombre', None, None),
            ('lista', [0.0, 1.5, -2.25, 0.0, 0.0, 1e-9], None),
            ('imagen', [1, u'dos'], None),           # a list in a column whose default is text
            ('potencia', 24.5, None),
            ('potencia', 3, 3.0),
            ('activo', True, None),
            ('activo', False, None),
            ('activo', '1', True),
        ]
        for columna, valor, esperado in cases:
            esperado = valor if esperado is None else esperado
            registro = Aparato(**{columna: valor})
            registro.save()
            leido = getattr(Aparato.objects.get(id=registro.id), columna)
            message = '%s=%r came back as %r' % (columna, valor, leido)
            self.assertEqual(leido, esperado, message)
            self.assertIs(type(leido) in (str, unicode), isinstance(esperado, basestring), message)
            if isinstance(esperado, (bool, list, float)):
                self.assertIs(type(leido), type(esperado), message)

    def test_related_record_is_stored_as_its_id(self):
        marca = Marca(nombre=u'Marca uno')
        marca.save()
        Aparato(marca=marca).save()
        self.assertEqual(Aparato.objects.get(id=1).marca, marca.id)

    def test_saving_again_replaces_the_row_and_all_is_in_id_order(self):
        a, b = Aparato(nombre=u'a'), Aparato(nombre=u'b')
        a.save()
        b.save()
        a.nombre = u'a2'
        a.save()
        Aparato(id=10, nombre=u'diez').save()
        self.assertEqual([(r.id, r.nombre) for r in Aparato.objects.all()],
                         [(1, u'a2'), (2, u'b'), (10, u'diez')])
        self.assertEqual(Aparato.objects.count(), 3)
        self.assertEqual([r.id for r in Aparato.objects.filter(nombre=u'b')], [2])
        self.assertEqual([r.id for r in Aparato.objects.filter(potencia=None)], [1, 2, 10])

    def test_save_writes_the_column_dictionary_of_the_class_and_get_calls_the_class(self):
        marca = Marca(nombre=u'Marca uno')
        marca.save()
        pieza = Pieza(nombre=u'tornillo', marca=marca.id)
        pieza.save()
        del Pieza.llamadas[:]
        leida = Pieza.objects.get(id=pieza.id)
        self.assertEqual(leida.nombre, u'TORNILLO')
        self.assertEqual(len(Pieza.llamadas), 1)
        self.assertEqual(Pieza.llamadas[0]['id'], pieza.id)
        self.assertEqual(set(Pieza.llamadas[0]), set(['id'] + list(Pieza._meta.campos)))
        self.assertIsInstance(leida.marca, Marca)
        self.assertEqual((leida.marca.id, leida.marca.nombre), (marca.id, u'Marca uno'))

    def test_no_matching_row_raises_the_class_own_does_not_exist(self):
        self.assertEqual((Aparato.objects.all(), Aparato.objects.count()), ([], 0))
        self.assertFalse(os.path.exists(DB))  # reading made no database
        self.assertRaises(Aparato.DoesNotExist, Aparato.objects.get, id=1)
        Aparato(nombre=u'a').save()
        with self.assertRaises(ObjectDoesNotExist) as error:
            Aparato.objects.get(id=2)
        self.assertIsInstance(error.exception, Aparato.DoesNotExist)
        self.assertNotIsInstance(error.exception, Otro.DoesNotExist)
        Aparato(nombre=u'b').save()
        self.assertRaises(Aparato.MultipleObjectsReturned, Aparato.objects.get, potencia=None)

    def test_table_name_with_quotes_is_one_identifier(self):
        Marca(nombre=u'queda').save()
        registro = Aparato(nombre=u'x')
        registro.save()
        self.assertEqual(Aparato.objects.get(id=registro.id).nombre, u'x')
        self.assertEqual(len(raw_rows(NASTY_TABLE)), 1)
        self.assertEqual(len(raw_rows(u'marca')), 1)

    def test_an_older_table_gains_the_missing_columns(self):
        conexion = sqlite3.connect(DB)
        conexion.execute('CREATE TABLE otro (id INTEGER PRIMARY KEY, nombre TEXT)')
        conexion.execute("INSERT INTO otro VALUES (1, 'viejo')")
        conexion.commit()
        conexion.close()
        self.assertEqual(Otro.objects.get(id=1).lista, SIX_ZEROS)  # the default, as never stored
        Otro(nombre=u'nuevo', potencia=2.0).save()
        self.assertEqual([(r.nombre, r.potencia) for r in Otro.objects.all()],
                         [(u'viejo', None), (u'nuevo', 2.0)])


    def test_iterator_makes_each_record_as_the_cursor_reaches_it_and_then_lets_go(self):
        self.assertEqual(list(Pieza.objects.iterator()), [])   # no table yet: nothing read
        for nombre in (u'a', u'b', u'c'):
            Pieza(nombre=nombre).save()
        del Pieza.llamadas[:]
        registros = Pieza.objects.iterator()
        self.assertEqual(Pieza.llamadas, [])
        self.assertEqual(next(registros).id, 1)
        self.assertEqual(len(Pieza.llamadas), 1)
        registros.close()
        # The read has let the database go: another connection writes without waiting.
        otra = sqlite3.connect(DB, timeout=0)
        otra.execute(u'DELETE FROM pieza WHERE id = 3')
        otra.commit()
        otra.close()
        self.assertEqual([(r.id, r.nombre) for r in Pieza.objects.iterator()],
                         [(1, u'A'), (2, u'B')])
        self.assertEqual([r.id for r in Pieza.objects.iterator(nombre=u'B')], [2])


class Fault(Exception):
    pass


class Transactions(FreshDatabase):
    def test_block_commits_once_at_its_end(self):
        Marca(nombre=u'antes').save()
        self.assertEqual(len(raw_rows(u'marca')), 1)  # outside a block each save commits
        with transaccion(DB):
            Marca(nombre=u'uno').save()
            Aparato(nombre=u'dos').save()
            self.assertEqual(Marca.objects.count(), 2)  # the block sees its own writes
            self.assertEqual(len(raw_rows(u'marca')), 1)  # others do not, yet
        self.assertEqual(len(raw_rows(u'marca')), 2)
        self.assertEqual(len(raw_rows(NASTY_TABLE)), 1)

    def test_exception_rolls_back_every_write_of_the_block(self):
        Marca(nombre=u'antes').save()
        with self.assertRaises(Fault):
            with transaccion(DB):
                Marca(nombre=u'uno').save()
                Aparato(nombre=u'dos').save()  # its table is made inside the block
                registro = Marca.objects.get(id=1)
                registro.nombre = u'cambiado'
                registro.save()
                raise Fault()
        self.assertEqual(raw_rows(u'marca'), [(1, u'antes')])
        self.assertIsNone(raw_rows(NASTY_TABLE))
        Aparato(nombre=u'despues').save()  # the table is made again after the rollback
        self.assertEqual(Aparato.objects.count(), 1)

    def test_inner_block_failure_undoes_only_its_own_writes(self):
        with transaccion(DB):
            Marca(nombre=u'exterior').save()
            try:
                with transaccion(DB):
                    Marca(nombre=u'interior').save()
                    Otro().save()
                    raise Fault()
            except Fault:
                pass
            Otro(nombre=u'otro').save()
        self.assertEqual([m.nombre for m in Marca.objects.all()], [u'exterior'])
        self.assertEqual([o.nombre for o in Otro.objects.all()], [u'otro'])


class FixedValuesAndStartUp(unittest.TestCase):
    SNIPPET = '''
        import os
        from Norvane import leerDatosFijos as d
        result = (d.rutaBD, d.fabricante, type(d.fabricante).__name__, d.DirectorioImagenes,
                  os.getcwd())
    '''

    def test_fixed_values_come_from_settings_or_defaults(self):
        unset = dict.fromkeys(['NORVANE_RUTA_BD', 'NORVANE_FABRICANTE',
                               'NORVANE_DIRECTORIO_IMAGENES'])
        ruta, fabricante, tipo, imagenes, cwd = child.run_for_result(self.SNIPPET, env=unset)
        self.assertEqual((ruta, fabricante, tipo), (os.path.join(cwd, 'catalogo.sqlite'),
                                                    'catalogo', 'str'))
        self.assertEqual(imagenes, os.path.join(os.path.dirname(os.path.abspath(arranque.__file__)),
                                                'imagenes'))
        chosen = {'NORVANE_RUTA_BD': '/x/c.sqlite', 'NORVANE_FABRICANTE': 'abc',
                  'NORVANE_DIRECTORIO_IMAGENES': '/x/img'}
        self.assertEqual(child.run_for_result(self.SNIPPET, env=chosen)[:4],
                         ('/x/c.sqlite', 'abc', 'str', '/x/img'))

    def test_translation_is_installed_among_the_builtins(self):
        self.addCleanup(arranque.quitarTraduccion)
        self.addCleanup(arranque.catalogo.clear)
        arranque.instalarTraduccion()
        self.assertEqual(eval('_(u"Potencia kW")'), u'Potencia kW')
        arranque.instalarTraduccion(textos={u'Potencia kW': u'Power kW'})
        arranque.instalarTraduccion()
        self.assertIs(__builtin__._, arranque.traducir)
        self.assertEqual(eval('_(u"Potencia kW")'), u'Power kW')
        mine = lambda texto: texto.upper()
        arranque.instalarTraduccion(mine)
        self.assertIs(__builtin__._, mine)


class RecordingHost(unittest.TestCase):
    """Each case runs in a child: the recording host replaces modules process-wide."""

    def test_metaclass_call_is_logged_apart_from_a_plain_type_call(self):
        result = child.run_for_result('''
            import recording_host
            log = recording_host.install()
            from Norvane.librerias.miDjangoModel_v124.models import Model, ModelBase, CharField
            class Holder(object):
                nombre = CharField(max_length=5, verbose_name=_(u'Nombre'))
            made = log.declarations()[0].obj
            del log[:]
            A = type('A', (Holder, Model), {'x': 1})
            plain = log.names()
            del log[:]
            B = ModelBase('B', (Holder, Model), {'x': 1})
            direct = [(e[0], e[1][0], sorted(e[1][2]), e.obj is B) for e in log]
            del log[:]
            class C(Model, Holder):
                pass
            statement = log.names()
            result = (plain, direct, statement, B._meta.campos['nombre'] is made)
        ''')
        plain, direct, statement, same_field = result
        self.assertEqual(plain, ['ModelBase.__new__'])
        self.assertEqual(direct, [('ModelBase', 'B', ['x'], True),
                                  ('ModelBase.__new__', 'B', ['x'], True)])
        self.assertEqual(statement, ['ModelBase', 'ModelBase.__new__'])
        self.assertTrue(same_field)

    def test_calls_are_logged_in_order_and_records_still_save(self):
        result = child.run_for_result('''
            import os, recording_host
            log = recording_host.install(translate=lambda t: u'<' + t + u'>')
            from Norvane.librerias.miDjangoModel_v124 import models
            class Marca(models.Model):
                objects = models.Manager()
                nombre = models.CharField(max_length=50, verbose_name=_(u'Nombre'), default='')
                rutaBaseDatos = os.path.abspath('recording.sqlite')
                nombreTabla = u'marca'
            if os.path.exists(Marca.rutaBaseDatos):
                os.remove(Marca.rutaBaseDatos)
            declared = [e if e[0] != 'ModelBase' else (e[0], e[1][0]) for e in log][:4]
            del log[:]
            Marca(nombre=u'uno').save()
            leida = Marca.objects.get(id=1)
            result = (declared, [(e[0], e[1], e[2]) for e in log], leida.nombre)
        ''')
        declared, calls, nombre = result
        self.assertEqual(declared[0], ('Manager', (), {}))
        self.assertEqual(declared[1], ('_', u'Nombre'))
        self.assertEqual(declared[2], ('CharField', (), {'max_length': 50, 'default': '',
                                                         'verbose_name': u'<Nombre>'}))
        self.assertEqual(declared[3], ('ModelBase', 'Marca'))
        self.assertEqual(calls, [
            ('Model.__init__', (), {'nombre': u'uno'}),
            ('Model.diccionarioTablaSqlite', (), {}),
            ('Manager.get', (), {'id': 1}),
            ('Model.__init__', (), {'id': 1, 'nombre': u'uno'}),
        ])
        self.assertEqual(nombre, u'uno')

    def test_names_can_be_left_out(self):
        result = child.run_for_result('''
            import recording_host
            recording_host.install(omit_builtin_underscore=True,
                                   leer_datos_fijos=dict(omit=('fabricante',), extra=1))
            outcome = []
            try:
                _(u'x')
            except NameError:
                outcome.append('no _')
            try:
                from Norvane.leerDatosFijos import rutaBD, fabricante
            except ImportError:
                outcome.append('no fabricante')
            from Norvane.leerDatosFijos import rutaBD, DirectorioImagenes, extra
            outcome.append(extra)
            result = outcome
        ''')
        self.assertEqual(result, ['no _', 'no fabricante', 1])


if __name__ == '__main__':
    unittest.main()

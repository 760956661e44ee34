# -*- coding: utf-8 -*-
"""Record classes kept in SQLite tables.

A record class derives from `Model` and names its database file (`rutaBaseDatos`) and its
table (`nombreTabla`). Its columns are the field objects found on the class and on all its
bases, plain field-holder classes (bases `object`) included, in the order in which the field
objects were made; where two classes of the hierarchy declare the same name, the one nearer to
the class wins, as for any attribute. A class without `nombreTabla` (`Model` itself, an
intermediate base) has no table.

    class Equipo(object):
        nombre = CharField(max_length=50, default='')

    class Caldera(Equipo, Model):
        objects = Manager()
        potencia = FloatField(verbose_name=u'Potencia')
        rutaBaseDatos = 'catalogo.sqlite'
        nombreTabla = u'catalogo_Caldera'

    caldera = Caldera(nombre='C1', potencia=24.0)
    caldera.save()                          # INSERT; caldera.id is set
    Caldera.objects.get(id=caldera.id)      # calls Caldera(id=..., nombre=..., potencia=...)

Tables are made, and missing columns added, when a class is first written. A row is written
from the record's `diccionarioTablaSqlite` (read as an attribute, so that a record class may
override it). Values are always bound as parameters. A text column keeps texts as SQLite
texts and keeps any other value (the lists of figures of the catalogue, numbers) as JSON in a
BLOB, so that every value comes back as it was given and a text that looks like JSON stays a
text.

Outside a `transaccion` block each save commits on its own; inside one, every save and read
of that database goes through the block's connection and is committed when the block ends, or
rolled back entirely if an exception leaves it. Blocks on the same database nest (the inner
one is a savepoint).
"""
from __future__ import absolute_import

import collections
import itertools
import json
import os
import sqlite3
import threading

__all__ = [
    'ObjectDoesNotExist', 'MultipleObjectsReturned', 'Field', 'CharField', 'FloatField',
    'BooleanField', 'ForeignKey', 'ModelBase', 'Model', 'Manager', 'transaccion',
]


class ObjectDoesNotExist(Exception):
    """No record matches a query that expects one; each record class has its own subclass,
    `Cls.DoesNotExist`."""


class MultipleObjectsReturned(Exception):
    """More than one record matches a query that expects one (`Cls.MultipleObjectsReturned`)."""


# ---------------------------------------------------------------------------------------------
# Fields

_SIN_DEFECTO = object()
_contadorCampos = itertools.count()
_TEXTOS = (str, unicode)


class Field(object):
    """A column of a record class. Each field object takes a number when it is made, which
    orders the columns of every class that inherits it."""

    tipoSqlite = u''

    def __init__(self, verbose_name=None, max_length=None, default=_SIN_DEFECTO):
        self.verbose_name = verbose_name
        self.max_length = max_length
        self.default = default
        self.creation_counter = next(_contadorCampos)

    def has_default(self):
        return self.default is not _SIN_DEFECTO

    def valorInicial(self):
        """The value of a new record that is given none: the default, copied if it can change
        (each record gets a list of its own), else None."""
        if self.default is _SIN_DEFECTO:
            return None
        if isinstance(self.default, (list, dict, set)):
            return _copiaProfunda(self.default)
        return self.default

    def valorDeColumna(self, valor):
        """The value of the record's attribute as it goes into the column dictionary."""
        return valor

    def aSqlite(self, valor):
        """The column value bound for SQLite."""
        return valor

    def deSqlite(self, valor):
        """The record's value for what SQLite gives back."""
        return valor

    def __repr__(self):
        return '<%s #%d>' % (type(self).__name__, self.creation_counter)


class CharField(Field):
    """A text. A value that is not a text is kept as JSON and comes back as it was given."""

    tipoSqlite = u'TEXT'

    def aSqlite(self, valor):
        if valor is None or isinstance(valor, _TEXTOS):
            return valor
        return buffer(json.dumps(valor))

    def deSqlite(self, valor):
        if isinstance(valor, buffer):
            return json.loads(str(valor))
        return valor


class FloatField(Field):
    """A number (SQLite REAL)."""

    tipoSqlite = u'REAL'


class BooleanField(Field):
    """A yes/no value, stored as 0 or 1 and given back as a bool."""

    tipoSqlite = u'INTEGER'
    _SI = frozenset([u'1', u'true', u't'])
    _NO = frozenset([u'0', u'false', u'f', u''])

    def aSqlite(self, valor):
        if valor is None:
            return None
        if isinstance(valor, _TEXTOS):
            texto = valor.strip().lower()
            if texto in self._SI:
                return 1
            if texto in self._NO:
                return 0
            raise ValueError("%r is not a yes/no value" % (valor,))
        return 1 if valor else 0

    def deSqlite(self, valor):
        return None if valor is None else bool(valor)


class ForeignKey(Field):
    """A link to a record of the class `to`. The record's attribute holds the related record as
    it was given; the column holds that record's `id`. `related_name` may hold the placeholder
    "%(class)s", replaced by the name (lower case) of each class that inherits the field."""

    tipoSqlite = u'INTEGER'

    def __init__(self, to, verbose_name=None, related_name=None, default=_SIN_DEFECTO):
        super(ForeignKey, self).__init__(verbose_name=verbose_name, default=default)
        self.to = to
        self.related_name = related_name

    def nombreRelacionado(self, cls):
        """The name under which the records of `cls` relate to their `to` record."""
        if self.related_name is None:
            return cls.__name__.lower() + '_set'
        return self.related_name % {'class': cls.__name__.lower()}

    def valorDeColumna(self, valor):
        return valor.id if isinstance(valor, Model) else valor

    def aSqlite(self, valor):
        return self.valorDeColumna(valor)


def _copiaProfunda(valor):
    if isinstance(valor, list):
        return [_copiaProfunda(v) for v in valor]
    if isinstance(valor, dict):
        return dict((k, _copiaProfunda(v)) for k, v in valor.iteritems())
    if isinstance(valor, set):
        return set(valor)
    return valor


# ---------------------------------------------------------------------------------------------
# Record classes

class Opciones(object):
    """What the library knows of one record class (`Cls._meta`)."""

    def __init__(self, modelo, campos):
        self.modelo = modelo
        self.campos = campos  # OrderedDict: column name -> field, in column order

    @property
    def tieneTabla(self):
        return getattr(self.modelo, 'nombreTabla', None) is not None

    def nombreRelacionado(self, nombreCampo):
        return self.campos[nombreCampo].nombreRelacionado(self.modelo)

    def tabla(self):
        """(database path, table name), or TypeError for a class without a table."""
        if not self.tieneTabla or getattr(self.modelo, 'rutaBaseDatos', None) is None:
            raise TypeError("%s has no table: it needs rutaBaseDatos and nombreTabla"
                            % self.modelo.__name__)
        return self.modelo.rutaBaseDatos, self.modelo.nombreTabla


def _camposDe(cls):
    """The fields of `cls` as attribute lookup sees them: the nearest class of the method
    resolution order that has the name wins, fields of plain bases included."""
    vistos = {}
    for clase in cls.__mro__:
        for nombre, valor in vars(clase).iteritems():
            vistos.setdefault(nombre, valor)
    campos = [(n, v) for n, v in vistos.iteritems() if isinstance(v, Field) and n != 'id']
    campos.sort(key=lambda par: par[1].creation_counter)
    return collections.OrderedDict(campos)


class Manager(object):
    """Fetches the records of the class in whose body it is made (`objects = Manager()`)."""

    def __init__(self):
        self.model = None
        self.name = None

    def enlazar(self, cls, nombre):
        self.model = cls
        self.name = nombre

    def all(self):
        """Every record, in `id` order."""
        return list(self._consulta({}))

    def filter(self, **iguales):
        """The records whose columns equal the values given (None matches an empty column)."""
        return list(self._consulta(iguales))

    def get(self, **iguales):
        """The one record that matches; Cls.DoesNotExist if none does."""
        registros = list(self._consulta(iguales, limite=2))
        if not registros:
            raise self._modelo().DoesNotExist(
                "No %s record with %s" % (self.model.__name__, _describir(iguales)))
        if len(registros) > 1:
            raise self.model.MultipleObjectsReturned(
                "More than one %s record with %s" % (self.model.__name__, _describir(iguales)))
        return registros[0]

    def count(self):
        ruta, tabla = self._modelo()._meta.tabla()
        with _lectura(ruta) as conexion:
            if conexion is None or not _existeTabla(conexion, tabla):
                return 0
            sql = u'SELECT COUNT(*) FROM %s' % _identificador(tabla)
            return conexion.execute(sql).fetchone()[0]

    def create(self, **kwargs):
        registro = self._modelo()(**kwargs)
        registro.save()
        return registro

    def _modelo(self):
        if self.model is None:
            raise TypeError("this Manager belongs to no record class")
        return self.model

    def iterator(self, **iguales):
        """The records of `filter(**iguales)` one by one, each made as the cursor reaches its
        row: reading a large table holds one record at a time. The read ends (its connection is
        closed) when the iteration does."""
        return self._consulta(iguales)

    def _consulta(self, iguales, limite=None):
        cls = self._modelo()
        ruta, tabla = cls._meta.tabla()
        campos = cls._meta.campos
        for nombre in iguales:
            if nombre != 'id' and nombre not in campos:
                raise TypeError("%s has no column %r" % (cls.__name__, nombre))
        return self._registros(cls, ruta, tabla, campos, iguales, limite)

    def _registros(self, cls, ruta, tabla, campos, iguales, limite):
        # A generator: nothing is read until the first record is asked for.
        with _lectura(ruta) as conexion:
            if conexion is None or not _existeTabla(conexion, tabla):
                return
            enTabla = _columnasDe(conexion, tabla)
            condiciones, valores = [], []
            for nombre, valor in sorted(iguales.iteritems()):
                if nombre not in enTabla:
                    if valor is None:
                        continue  # a column the table lacks is empty in every row
                    return
                if valor is None:
                    condiciones.append(u'%s IS NULL' % _identificador(nombre))
                else:
                    campo = campos.get(nombre)
                    condiciones.append(u'%s = ?' % _identificador(nombre))
                    valores.append(campo.aSqlite(valor) if campo is not None else valor)
            nombres = ['id'] + [n for n in campos if n in enTabla]
            sql = u'SELECT %s FROM %s' % (_listaIdentificadores(nombres), _identificador(tabla))
            if condiciones:
                sql += u' WHERE ' + u' AND '.join(condiciones)
            sql += u' ORDER BY "id"'
            if limite is not None:
                sql += u' LIMIT %d' % limite
            for fila in conexion.execute(sql, valores):
                argumentos = {'id': fila[0]}
                for nombre, valor in zip(nombres[1:], fila[1:]):
                    argumentos[nombre] = campos[nombre].deSqlite(valor)
                yield cls(**argumentos)


class ModelBase(type):
    """Metaclass of record classes: collects the fields, binds the managers of the class body
    and gives the class its own DoesNotExist and MultipleObjectsReturned."""

    def __new__(mcs, name, bases, attrs):
        cls = super(ModelBase, mcs).__new__(mcs, name, bases, attrs)
        cls._meta = Opciones(cls, _camposDe(cls))
        for excepcion, raiz in (('DoesNotExist', ObjectDoesNotExist),
                                ('MultipleObjectsReturned', MultipleObjectsReturned)):
            padres = tuple(getattr(b, excepcion) for b in bases
                           if isinstance(b, ModelBase) and hasattr(b, excepcion))
            setattr(cls, excepcion, type(excepcion, padres or (raiz,),
                                         {'__module__': cls.__module__}))
        for nombre, valor in attrs.items():
            if isinstance(valor, Manager):
                valor.enlazar(cls, nombre)
        return cls


class Model(object):
    """Base of every record class."""

    __metaclass__ = ModelBase

    def __init__(self, **kwargs):
        campos = type(self)._meta.campos
        for nombre in kwargs:
            if nombre != 'id' and nombre not in campos:
                raise TypeError("'%s' is an invalid keyword argument for %s()"
                                % (nombre, type(self).__name__))
        self.id = kwargs.get('id')
        for nombre, campo in campos.iteritems():
            setattr(self, nombre, kwargs[nombre] if nombre in kwargs else campo.valorInicial())

    @property
    def diccionarioTablaSqlite(self):
        """A new dictionary of every column to the record's value, "id" included."""
        fila = {}
        for nombre, campo in type(self)._meta.campos.iteritems():
            fila[nombre] = campo.valorDeColumna(getattr(self, nombre))
        fila['id'] = self.id
        return fila

    def save(self):
        """Writes the record's row: a new row while `id` is None (then `id` is set), else the
        row of that `id`, replaced whole."""
        cls = type(self)
        ruta, tabla = cls._meta.tabla()
        fila = self.diccionarioTablaSqlite
        clave = fila.get('id', self.id)
        campos = cls._meta.campos
        nombres = [n for n in campos if n in fila]
        nombres += sorted(n for n in fila if n not in campos and n != 'id')
        valores = [campos[n].aSqlite(fila[n]) if n in campos else fila[n] for n in nombres]
        with _escritura(ruta) as (conexion, tablasListas):
            _asegurarTabla(conexion, tablasListas, tabla, campos)
            if clave is None:
                if nombres:
                    sql = u'INSERT INTO %s (%s) VALUES (%s)' % (
                        _identificador(tabla), _listaIdentificadores(nombres),
                        u', '.join(u'?' * len(nombres)))
                else:
                    sql = u'INSERT INTO %s DEFAULT VALUES' % _identificador(tabla)
                self.id = conexion.execute(sql, valores).lastrowid
            else:
                sql = u'INSERT OR REPLACE INTO %s (%s) VALUES (%s)' % (
                    _identificador(tabla), _listaIdentificadores(['id'] + nombres),
                    u', '.join(u'?' * (len(nombres) + 1)))
                conexion.execute(sql, [clave] + valores)
                self.id = clave

    def delete(self):
        """Removes the record's row; `id` becomes None."""
        if self.id is None:
            raise ValueError("%s record has no id: it was never saved" % type(self).__name__)
        ruta, tabla = type(self)._meta.tabla()
        with _escritura(ruta) as (conexion, tablasListas):
            if _existeTabla(conexion, tabla):
                conexion.execute(u'DELETE FROM %s WHERE "id" = ?' % _identificador(tabla),
                                 [self.id])
        self.id = None

    def __repr__(self):
        return '<%s id=%r>' % (type(self).__name__, self.id)


def _describir(iguales):
    return ', '.join('%s=%r' % par for par in sorted(iguales.iteritems())) or 'no condition'


# ---------------------------------------------------------------------------------------------
# SQL text: identifiers are always quoted, values always bound

def _identificador(nombre):
    if isinstance(nombre, str):
        nombre = nombre.decode('utf-8')
    if u'\x00' in nombre:
        raise ValueError("a table or column name cannot hold a NUL character: %r" % (nombre,))
    return u'"' + nombre.replace(u'"', u'""') + u'"'


def _listaIdentificadores(nombres):
    return u', '.join(_identificador(n) for n in nombres)


def _existeTabla(conexion, tabla):
    if isinstance(tabla, str):
        tabla = tabla.decode('utf-8')
    return conexion.execute(u"SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?",
                            [tabla]).fetchone() is not None


def _columnasDe(conexion, tabla):
    return set(fila[1] for fila in
               conexion.execute(u'PRAGMA table_info(%s)' % _identificador(tabla)))


def _asegurarTabla(conexion, tablasListas, tabla, campos):
    """Makes the table, or adds the columns it lacks, once per connection."""
    clave = (tabla, tuple(campos))
    if clave in tablasListas:
        return
    columnas = [u'"id" INTEGER PRIMARY KEY']
    columnas += [u'%s %s' % (_identificador(n), c.tipoSqlite) for n, c in campos.iteritems()]
    conexion.execute(u'CREATE TABLE IF NOT EXISTS %s (%s)'
                     % (_identificador(tabla), u', '.join(columnas)))
    existentes = _columnasDe(conexion, tabla)
    for nombre, campo in campos.iteritems():
        if nombre not in existentes:
            conexion.execute(u'ALTER TABLE %s ADD COLUMN %s %s' % (
                _identificador(tabla), _identificador(nombre), campo.tipoSqlite))
    tablasListas.add(clave)


# ---------------------------------------------------------------------------------------------
# Connections and transactions

_hilo = threading.local()


def _abiertas():
    """The transactions open in this thread: database key -> transaccion."""
    try:
        return _hilo.abiertas
    except AttributeError:
        _hilo.abiertas = {}
        return _hilo.abiertas


def _claveBaseDatos(ruta):
    if ruta == ':memory:' or ruta == u':memory:' or ruta == '':
        return ruta
    return os.path.normcase(os.path.abspath(ruta))


def _texto(datos):
    # Texts come back as unicode; bytes that were never UTF-8 come back as they went in.
    try:
        return datos.decode('utf-8')
    except UnicodeDecodeError:
        return datos


def _abrir(ruta):
    # No implicit transactions: the library says where each one begins and ends (the default
    # mode would also commit halfway when a table is made inside a transaction).
    conexion = sqlite3.connect(ruta, isolation_level=None)
    conexion.text_factory = _texto
    return conexion


class _Acceso(object):
    """One use of the database at `ruta`: the open transaction's connection, or one of its own
    (`conexion`) that the use opens and closes."""

    def __init__(self, ruta):
        self.ruta = ruta
        self.conexion = None

    def abierta(self):
        """The transaction open on this database, or None."""
        return _abiertas().get(_claveBaseDatos(self.ruta))


class _Escritura(_Acceso):
    def __enter__(self):
        abierta = self.abierta()
        if abierta is not None:
            return abierta.conexion, abierta.tablasListas
        self.conexion = _abrir(self.ruta)
        self.conexion.execute('BEGIN')
        return self.conexion, set()

    def __exit__(self, tipo, valor, traza):
        if self.conexion is None:
            return False
        try:
            _terminar(self.conexion, tipo is None)
        finally:
            self.conexion.close()
        return False


def _escritura(ruta):
    """(connection, tables made) for one write: the open transaction's, or a connection of
    its own that commits when the write succeeds."""
    return _Escritura(ruta)


class _Lectura(_Acceso):
    def __enter__(self):
        abierta = self.abierta()
        if abierta is not None:
            return abierta.conexion
        if _claveBaseDatos(self.ruta) not in ('', ':memory:') and not os.path.exists(self.ruta):
            return None  # no database yet: every table is empty
        self.conexion = _abrir(self.ruta)
        return self.conexion

    def __exit__(self, tipo, valor, traza):
        if self.conexion is not None:
            self.conexion.close()
        return False


def _lectura(ruta):
    """The connection for one read (None when the database does not exist yet)."""
    return _Lectura(ruta)


def _terminar(conexion, confirmar, savepoint=None):
    """Commits, or rolls back. A failed rollback is not reported: the exception that is
    leaving the block is the one that matters, and closing the connection undoes the rest."""
    if confirmar:
        conexion.execute(('RELEASE ' + savepoint) if savepoint else 'COMMIT')
        return
    try:
        if savepoint:
            conexion.execute('ROLLBACK TO ' + savepoint)
            conexion.execute('RELEASE ' + savepoint)
        else:
            conexion.execute('ROLLBACK')
    except sqlite3.Error:
        pass


class transaccion(object):
    """`with transaccion(rutaBaseDatos):` every save to that database, and every read of it,
    goes through one connection; the whole is committed when the block ends, or rolled back
    if an exception leaves it. A block inside another on the same database is a savepoint:
    its failure undoes only its own writes (if the outer block catches the exception)."""

    def __init__(self, rutaBaseDatos):
        self.rutaBaseDatos = rutaBaseDatos
        self.conexion = None
        self.tablasListas = None
        self._exterior = None
        self._savepoint = None

    def __enter__(self):
        if self.conexion is not None:
            raise RuntimeError("this transaccion is already open")
        clave = _claveBaseDatos(self.rutaBaseDatos)
        abiertas = _abiertas()
        self._exterior = abiertas.get(clave)
        if self._exterior is not None:
            self.conexion = self._exterior.conexion
            self.tablasListas = set(self._exterior.tablasListas)
            self._savepoint = 'nivel%d' % id(self)
            self.conexion.execute('SAVEPOINT ' + self._savepoint)
        else:
            self.conexion = _abrir(self.rutaBaseDatos)
            self.tablasListas = set()
            self.conexion.execute('BEGIN')
        abiertas[clave] = self
        return self

    def __exit__(self, tipo, valor, traza):
        clave = _claveBaseDatos(self.rutaBaseDatos)
        abiertas = _abiertas()
        conexion, exterior, savepoint = self.conexion, self._exterior, self._savepoint
        self.conexion = self._exterior = self._savepoint = None
        if exterior is not None:
            abiertas[clave] = exterior
            _terminar(conexion, tipo is None, savepoint)
            if tipo is None:
                exterior.tablasListas.update(self.tablasListas)
            return False
        del abiertas[clave]
        try:
            _terminar(conexion, tipo is None)
        finally:
            conexion.close()
        return False

# -*- coding: utf-8 -*-
"""Stored records of one class, read through the class one at a time, in id order.

The library's cursor makes each record by calling its class with the row's values; a row that
the class cannot rebuild (a manufacturer that is gone, a flag column the table lacks, a value the
class refuses) ends that cursor. Such a row is named by its id, and the rows after it are read
one by one. Only the rows' ids, and the stored values of the columns that an import's file
lacks, are read here without the library, from the table of the class (`nombreTabla`, whose row
key is `id`), through the library's fields.
"""


class Unreadable(Exception):
    """The stored row `id` of `cls` cannot be made into a record, or a record into a row."""

    def __init__(self, cls, id, reason):
        Exception.__init__(self, cls, id, reason)
        self.cls, self.id, self.reason = cls, id, reason

    def message(self, doing=u'read'):
        return u"%s id %s cannot be %s: %s" % (self.cls.__name__, self.id, doing, self.reason)


def describe(error):
    """The message of an exception as unicode, whatever its arguments hold."""
    try:
        return unicode(error)
    except UnicodeError:
        return str(error).decode('utf-8', 'replace')


def why(error):
    """What an exception from rebuilding a record says, with its kind."""
    if isinstance(error, UnicodeDecodeError):
        return u"a text of it is not UTF-8 (%s)" % describe(error)
    return u"%s: %s" % (type(error).__name__, describe(error))


def rebuild_errors(library):
    """What a class or the library raises for a row it cannot rebuild; anything else (the
    database failing, a stop) is not the row's fault."""
    return (library.ObjectDoesNotExist, LookupError, TypeError, ValueError, AttributeError,
            ArithmeticError)


def _quoted(name):
    if isinstance(name, str):
        name = name.decode('utf-8')
    return u'"' + name.replace(u'"', u'""') + u'"'


def _table(cls):
    return _quoted(cls.nombreTabla)


def _ids(connection, cls, after):
    sql = u'SELECT "id" FROM %s' % _table(cls)
    if after is not None:
        return connection.execute(sql + u' WHERE "id" > ? ORDER BY "id"', [after])
    return connection.execute(sql + u' ORDER BY "id"')


def records(cls, connection, library):
    """Every record of `cls` in id order, one at a time; an `Unreadable` in the place of each row
    the class cannot rebuild. `connection` is the open transaction's (the same snapshot)."""
    faults = rebuild_errors(library)
    last = None
    try:
        for record in cls.objects.iterator():
            last = record.id
            yield record
        return
    except faults as e:
        failed = e
    ids = (row[0] for row in _ids(connection, cls, last))
    first = next(ids, None)
    if first is None:
        raise failed                    # not a row's fault: there is no row after the last read
    yield Unreadable(cls, first, why(failed))
    for number in ids:
        try:
            record = cls.objects.get(id=number)
        except faults as e:
            yield Unreadable(cls, number, why(e))
        else:
            yield record


def column_values(record, library):
    """The column dictionary of a record; Unreadable when the record cannot give it (equipment
    without a manufacturer)."""
    try:
        return record.diccionarioTablaSqlite
    except rebuild_errors(library) as e:
        cls = type(record)
        manufacturer = getattr(record, 'fabricante', None)
        if isinstance(e, AttributeError) and 'fabricante' in cls._meta.campos and not manufacturer:
            reason = u"it has no manufacturer (fabricante is %s)" % (
                u'NULL' if manufacturer is None else repr(manufacturer))
        else:
            reason = why(e)
        raise Unreadable(cls, record.id, reason)


class StoredValues(object):
    """Some columns of a class's stored rows, as the library's cursor gives them to the class
    (each field's value from SQLite): a file that lacks those columns keeps them. A column that
    the table lacks is left out, as the cursor leaves it out."""

    def __init__(self, connection, cls, names):
        present = set(row[1] for row in connection.execute(u'PRAGMA table_info(%s)' % _table(cls)))
        fields = cls._meta.campos
        self.connection = connection
        self.names = [name for name in names if name in present]
        self.fields = [fields[name] for name in self.names]
        self.sql = u'SELECT 1%s FROM %s WHERE "id" = ?' % (
            u''.join(u', ' + _quoted(name) for name in self.names), _table(cls))

    def of(self, number):
        """{column: value} of the stored row `number`; None when there is none."""
        row = self.connection.execute(self.sql, [number]).fetchone()
        if row is None:
            return None
        return dict((name, field.deSqlite(value))
                    for name, field, value in zip(self.names, self.fields, row[1:]))


def has_table(connection, cls):
    name = cls.nombreTabla
    if isinstance(name, str):
        name = name.decode('utf-8')
    return connection.execute(u"SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?",
                              [name]).fetchone() is not None


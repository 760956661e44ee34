# -*- coding: utf-8 -*-
"""Loads, exports and lists the equipment catalogue without the host.

The catalogue travels as CSV files, one per record class (UTF-8, a header row of column names,
the class named by the file name: Fabricante.csv, CalderaGasNatural.csv, ...). Every record is
built by calling its class of the catalogue module with the row's values as keyword arguments,
and stored and read back through the record-mapping library, exactly as the host does it.
host/CATALOGO.md says what each command does with each kind of input.

    PYTHONPATH=host:build/python python2.7 host/catalogo.py importar host/muestras
    PYTHONPATH=host:build/python python2.7 host/catalogo.py listar
    PYTHONPATH=host:build/python python2.7 host/catalogo.py exportar Fabricante -o Fabricante.csv
"""
import argparse
import errno
import math
import os
import sqlite3
import sys

import catalogo_csv
from catalogo_output import CannotWrite, as_text, replacing
from catalogo_table import Table, terminal_width

# Record classes in the order the catalogue module creates them; files are imported in this
# order too, so that the manufacturers exist before the equipment that names them.
CLASSES = (
    'VersionActual', 'Fabricante',
    'CalderaGasNatural', 'CalderaBiomasa', 'CalderaGasoil',
    'BombaDeCalor', 'Aerotermia', 'AerotermiaACS',
    'Ventilacion', 'SistemaHibrido', 'SolarTermica',
)

EXIT_OK, EXIT_REJECTED, EXIT_USAGE, EXIT_INTERRUPTED, EXIT_BROKEN_PIPE = 0, 1, 2, 130, 141

# Rows between two progress lines on a terminal.
PROGRESS_EVERY = 250

# SQLite keeps integers in 64 bits: ids and manufacturer numbers outside this range cannot be
# stored or looked up.
SQLITE_INTEGERS = (-2 ** 63, 2 ** 63 - 1)


class UsageError(Exception):
    """A command that cannot start: nothing has been read or written."""


class RowError(Exception):
    """A row that cannot become a record; the message says why."""


class FileFault(Exception):
    """A fault of a whole file (its header, an unclosed quote): nothing of the file is written.
    `line` is where the fault is, `reason` what it is, `short` the word for its summary line."""

    def __init__(self, line, reason, short):
        Exception.__init__(self, reason)
        self.line, self.reason, self.short = line, reason, short


class Catalogue(object):
    """The catalogue module and the library it stands on, loaded for one run."""

    def __init__(self, module, library):
        self.module = module
        self.library = library
        self.classes = [(name, getattr(module, name)) for name in CLASSES
                        if hasattr(module, name)]

    def cls(self, name):
        for known, cls in self.classes:
            if known == name:
                return cls
        for known, cls in self.classes:
            if known.lower() == name.lower():
                return cls
        raise UsageError(u"no catalogue class is named '%s' (known: %s)"
                         % (as_text(name), u', '.join(n for n, _ in self.classes)))

    def transaction(self, path):
        return self.library.transaccion(path)


# --- settings and the database ------------------------------------------------------------------

def database_path(option=None):
    """The database of this run: --bd, else the host's setting NORVANE_RUTA_BD, else
    catalogo.sqlite in the working folder. An empty option or setting counts as not given (an
    empty path would be SQLite's temporary database, gone when the run ends)."""
    path = option or os.environ.get('NORVANE_RUTA_BD') or 'catalogo.sqlite'
    return os.path.abspath(path)


def check_table_prefix():
    """The catalogue module builds its table names by formatting the prefix, a byte string,
    into a unicode text: only ASCII can be decoded there."""
    prefix = os.environ.get('NORVANE_FABRICANTE')
    if prefix is None:
        return
    try:
        prefix.decode('ascii')
    except UnicodeDecodeError:
        raise UsageError(u"the table prefix NORVANE_FABRICANTE='%s' is not ASCII: the catalogue "
                         u"module makes its table names from it as a byte string; choose one "
                         u"of ASCII letters, digits and '_'" % as_text(prefix))


def check_database(path, writing):
    """A command that writes needs the database's folder; one that reads needs the database
    itself, and never makes one."""
    folder = os.path.dirname(path)
    if writing:
        if not os.path.isdir(folder):
            raise UsageError(u"the database '%s' cannot be made: there is no folder '%s'"
                             % (as_text(path), as_text(folder)))
    elif not os.path.isfile(path):
        raise UsageError(u"there is no catalogue database '%s' ('importar' makes one; --bd or "
                         u"NORVANE_RUTA_BD names another)" % as_text(path))


def use_write_ahead_log(path):
    """Puts the database in write-ahead-log mode (kept in the file), in which readers are not
    blocked by the one writer nor the writer by them. A database that cannot be opened is left
    to the import, which reports it."""
    try:
        connection = sqlite3.connect(path)
        try:
            connection.execute('PRAGMA journal_mode=WAL')
        finally:
            connection.close()
    except sqlite3.Error:
        pass


def load_catalogue(database=None):
    """Imports the catalogue module the way the host does: settings first, then the translation
    function among the builtins, then the module. `database` overrides the host's setting."""
    os.environ['NORVANE_RUTA_BD'] = database_path(database)
    check_table_prefix()
    from Norvane import arranque
    arranque.instalarTraduccion()
    try:
        import catalogoEquipos
    except ImportError as e:
        raise UsageError(u"cannot import the catalogue module (%s); build it with "
                         u"'cmake --build build' and put build/python on PYTHONPATH"
                         % describe(e))
    from Norvane.librerias.miDjangoModel_v124 import models
    return Catalogue(catalogoEquipos, models)


# --- columns ------------------------------------------------------------------------------------

def fields_of(cls):
    """(column name, field object) of a record class, in the library's column order."""
    return list(cls._meta.campos.items())


def column_kind(field, library):
    """'number', 'list', 'flag', 'record' or 'text': how a column travels as CSV text."""
    if isinstance(field, library.FloatField):
        return 'number'
    if isinstance(field, library.BooleanField):
        return 'flag'
    if isinstance(field, library.ForeignKey):
        return 'record'
    if isinstance(getattr(field, 'default', None), list):
        return 'list'
    return 'text'


def format_number(value):
    """The shortest text that reads back as the same float ('24' for 24.0)."""
    text = repr(float(value))
    return text[:-2] if text.endswith('.0') else text


def parse_number(text):
    """A finite float: nan and infinity read as floats but no column can mean them."""
    try:
        value = float(text)
    except ValueError:
        raise RowError(u"'%s' is not a number (a point for decimals: 92.5)" % text)
    if math.isnan(value) or math.isinf(value):
        raise RowError(u"'%s' is not a finite number" % text)
    return value


def format_list(values):
    return u'[' + u', '.join(format_number(v) for v in values) + u']'


def parse_list(text, length):
    inner = text.strip()
    example = u', '.join([u'0'] * length)
    if not (inner.startswith(u'[') and inner.endswith(u']')):
        raise RowError(u"'%s' is not a list of %d numbers such as [%s]" % (text, length, example))
    inner = inner[1:-1].strip()
    values = [parse_number(item.strip()) for item in inner.split(u',')] if inner else []
    if len(values) != length:
        raise RowError(u"'%s' has %d values, the column holds %d" % (text, len(values), length))
    return values


def parse_integer(text, what):
    try:
        value = int(text)
    except ValueError:
        raise RowError(u"'%s' is not %s" % (text, what))
    if not SQLITE_INTEGERS[0] <= value <= SQLITE_INTEGERS[1]:
        raise RowError(u"'%s' is too large for %s: SQLite keeps at most %d"
                       % (text, what, SQLITE_INTEGERS[1]))
    return value


def value_to_cell(kind, value):
    if value is None:
        return u''
    if kind == 'flag' or isinstance(value, bool):
        return u'1' if value else u'0'
    if isinstance(value, list):
        return format_list(value)
    if isinstance(value, float):
        return format_number(value)
    if isinstance(value, str):
        return value.decode('utf-8')
    return unicode(value)


class Columns(object):
    """The columns of one record class and how each of them is read from text."""

    def __init__(self, cls, library):
        self.cls, self.library = cls, library
        fields = fields_of(cls)
        self.names = ['id'] + [name for name, _ in fields]
        self.kinds = dict((name, column_kind(field, library)) for name, field in fields)
        self.kinds['id'] = 'id'
        self.lengths = dict((name, len(field.default)) for name, field in fields
                            if self.kinds[name] == 'list')

    def header(self, line, cells):
        """The column names of a header row; FileFault for a header no row can be read by."""
        def fault(reason):
            return FileFault(line, reason + u"; nothing of this file is written", u'header fault')

        try:
            names = [cell.decode('utf-8') for cell in cells]
        except UnicodeDecodeError:
            raise fault(u"the header is not UTF-8 text")
        if len(names) == 1 and u';' in names[0]:
            raise fault(u"the columns are separated by semicolons; write the file with commas "
                        u"(in a spreadsheet: CSV, comma-separated, UTF-8), decimals with a point")
        for name in names:
            if name not in self.kinds:
                raise fault(u"unknown column '%s' (%s has: %s)"
                            % (name, self.cls.__name__, u', '.join(self.names)))
            if names.count(name) > 1:
                raise fault(u"column '%s' appears twice" % name)
        return [name.encode('utf-8') for name in names]

    def keywords(self, header, cells):
        """The keyword arguments of the class for one row."""
        if len(cells) != len(header):
            raise RowError(u"the row has %d cells, the header %d columns" % (len(cells), len(header)))
        keywords = {}
        for name, raw in zip(header, cells):
            kind = self.kinds[name]
            try:
                text = raw.decode('utf-8')
            except UnicodeDecodeError:
                raise RowError(u"column '%s' is not UTF-8 text" % name)
            if kind == 'flag':
                keywords[name] = text          # an empty flag is a no, not a missing column
            elif text == u'':
                continue                       # the field's default
            else:
                try:
                    keywords[name] = self.value(name, kind, text)
                except RowError as e:
                    raise RowError(u"column '%s': %s" % (name, e.args[0]))
        if self.kinds.get('fabricante') == 'record' and not keywords.get('fabricante'):
            raise RowError(u"column 'fabricante' is empty: equipment needs a manufacturer number")
        return keywords

    def value(self, name, kind, text):
        """The keyword value of a non-empty cell. Manufacturer numbers stay text: the class
        converts them; the tool only makes sure that they are numbers."""
        if kind == 'id':
            return parse_integer(text, u'a record number')
        if kind == 'record':
            parse_integer(text, u"a manufacturer number (a Fabricante id)")
            return text
        if kind == 'number':
            return parse_number(text)
        if kind == 'list':
            return parse_list(text, self.lengths[name])
        return text


# --- import -------------------------------------------------------------------------------------

class Result(object):
    """What became of one file: rows read, written and rejected; `refused` (a word) when
    nothing of the file was written."""

    def __init__(self, path):
        self.path = path
        self.read = self.written = self.rejected = 0
        self.refused = None
        self.files_refused = 0      # of a total

    def refuse(self, short):
        self.refused = short
        self.read = self.written = self.rejected = 0

    def add(self, result):
        self.read += result.read
        self.written += result.written
        self.rejected += result.rejected
        self.files_refused += 1 if result.refused else 0

    def summary(self):
        if self.refused:
            return u"%s: nothing written (%s)" % (as_text(self.path), self.refused)
        text = u"%s: %d row%s read, %d written, %d rejected" % (
            as_text(self.path), self.read, u'' if self.read == 1 else u's', self.written,
            self.rejected)
        if self.files_refused:
            text += u", %d file%s not written" % (self.files_refused,
                                                  u'' if self.files_refused == 1 else u's')
        return text


def describe(error):
    """The message of an exception as unicode, whatever its arguments hold."""
    try:
        return unicode(error)
    except UnicodeError:
        return str(error).decode('utf-8', 'replace')


def build_record(cls, keywords, catalogue):
    """Calls the class with the row's values and reads its column dictionary, as the library
    will when it writes the row. Whatever the class refuses becomes a RowError; a flag column
    that the class needs and the header lacks is a fault of the file."""
    try:
        record = cls(**keywords)
        record.diccionarioTablaSqlite
    except catalogue.library.ObjectDoesNotExist:
        raise RowError(u"no manufacturer has the number %s" % keywords.get('fabricante'))
    except KeyError as e:
        if e.args and e.args[0] not in keywords:
            raise FileFault(None, u"missing column '%s' (a yes/no flag that %s needs); nothing of "
                               u"this file is written" % (e.args[0], cls.__name__), u'header fault')
        raise RowError(u"%s rejects the row: %s" % (cls.__name__, describe(e)))
    except (TypeError, ValueError, AttributeError, OverflowError) as e:
        raise RowError(u"%s rejects the row: %s" % (cls.__name__, describe(e)))
    return record


def import_file(path, cls, catalogue, errors, progress=None):
    """Imports one CSV file into the table of `cls`, in one transaction: every row that becomes
    a record is written, every other row is reported to `errors` as 'FILE:LINE: reason'. A fault
    of the whole file writes nothing of it and is reported once. An exception that is not the
    file's fault rolls the whole file back and propagates."""
    result = Result(path)
    columns = Columns(cls, catalogue.library)
    shown_path = as_text(path)

    def reject(line, reason):
        result.rejected += 1
        errors(u"%s:%d: %s" % (shown_path, line, reason))

    header_line = 1
    try:
        with open(path, 'rb') as stream:
            rows = catalogo_csv.rows(stream)
            first = next(rows, None)
            if first is None:
                raise FileFault(1, u"empty file, no header row", u'empty file')
            if isinstance(first[1], catalogo_csv.BadRow):
                raise FileFault(first[0], u"header: %s; nothing of this file is written"
                                % first[1].reason, u'header fault')
            header_line = first[0]
            header = columns.header(*first)
            with catalogue.transaction(cls.rutaBaseDatos):
                import_rows(rows, header, columns, cls, catalogue, result, reject, progress)
    except catalogo_csv.OpenQuote as e:
        result.refuse(u'unclosed quote')
        errors(u"%s:%d: the quoted cell that begins on this line is not closed by the end of the "
               u"file; nothing of this file is written" % (shown_path, e.line))
    except FileFault as e:
        result.refuse(e.short)
        errors(u"%s:%d: %s" % (shown_path, e.line or header_line, e.reason))
    return result


def import_rows(rows, header, columns, cls, catalogue, result, reject, progress):
    first_line = {}        # id -> line where the file first gave it
    for line, cells in rows:
        result.read += 1
        try:
            if isinstance(cells, catalogo_csv.BadRow):
                raise RowError(cells.reason)
            keywords = columns.keywords(header, cells)
            number = keywords.get('id')
            if number is not None and number in first_line:
                raise RowError(u"id %d is given twice in this file (first on line %d); only the "
                               u"first is written" % (number, first_line[number]))
            record = build_record(cls, keywords, catalogue)
        except RowError as e:
            reject(line, e.args[0])
        else:
            try:
                record.save()
            except (TypeError, ValueError, OverflowError) as e:
                # The library refuses a value before it writes anything.
                reject(line, u"not written: %s" % describe(e))
            else:
                result.written += 1
                if number is not None:
                    first_line[number] = line
        if progress:
            progress(result)


class Progress(object):
    """A line on the terminal that counts the rows of a long run, rewritten in place."""

    def __init__(self, stream):
        self.stream = stream
        self.shown = False

    def show(self, label, count, total=None):
        if count % PROGRESS_EVERY:
            return
        self.shown = True
        of = u'' if total is None else u' of %d' % total
        self.stream.write((u"\r%s: %d%s rows..." % (as_text(label), count, of)).encode('utf-8'))
        self.stream.flush()

    def clear(self):
        if self.shown:
            self.stream.write('\r\033[K')
            self.stream.flush()
            self.shown = False


def progress_on(stream):
    """A Progress on a terminal; None elsewhere (a file or pipe gets no progress lines)."""
    isatty = getattr(stream, 'isatty', None)
    return Progress(stream) if isatty is not None and isatty() else None


def csv_files(arguments):
    """The CSV files named, a folder standing for every *.csv in it, in import order."""
    files = []
    for argument in arguments:
        if os.path.isdir(argument):
            found = sorted(os.path.join(argument, name) for name in os.listdir(argument)
                           if name.lower().endswith('.csv'))
            if not found:
                raise UsageError(u"the folder '%s' holds no .csv file" % as_text(argument))
            files.extend(found)
        elif os.path.isfile(argument):
            files.append(argument)
        else:
            raise UsageError(u"no such file: '%s'" % as_text(argument))
    return files


def class_name_of(path):
    return os.path.splitext(os.path.basename(path))[0]


def command_import(catalogue, arguments, out, err):
    files = [(path, catalogue.cls(class_name_of(path))) for path in csv_files(arguments.files)]
    files.sort(key=lambda item: CLASSES.index(item[1].__name__))
    use_write_ahead_log(os.environ['NORVANE_RUTA_BD'])
    progress = progress_on(err)
    say = lambda text: write_line(err, text)

    def errors(text):
        if progress:
            progress.clear()
        say(text)

    def counting(result):
        if progress:
            progress.show(result.path, result.read)

    total, complete = Result('total'), True
    for index, (path, cls) in enumerate(files):
        try:
            result = import_file(path, cls, catalogue, errors, counting)
        except BaseException as e:
            # Not the file's fault (the database cannot be written, Ctrl-C, ...): the file's
            # transaction has been rolled back; the files after it are not tried.
            if not isinstance(e, KeyboardInterrupt):
                errors(u"%s: import stopped, nothing of this file written: %s: %s"
                       % (as_text(path), type(e).__name__, describe(e)))
            stopped = Result(path)
            stopped.refused = u'interrupted' if isinstance(e, KeyboardInterrupt) else u'stopped'
            write_line(out, stopped.summary())
            for later, _ in files[index + 1:]:
                write_line(out, u"%s: not tried (an earlier file stopped the import)"
                           % as_text(later))
            if isinstance(e, Exception):
                return EXIT_REJECTED
            raise
        finally:
            if progress:
                progress.clear()
        write_line(out, result.summary())
        total.add(result)
        complete = complete and not result.refused and result.read == result.written
    if len(files) > 1:
        write_line(out, total.summary())
    return EXIT_OK if complete else EXIT_REJECTED


# --- export and listing -------------------------------------------------------------------------

def records_of(cls, progress, total=None):
    """Every record of `cls` in id order, one at a time, the progress line counting them."""
    if progress and total is None:
        total = cls.objects.count()
    count = 0
    for record in cls.objects.iterator():
        yield record
        count += 1
        if progress:
            progress.show(cls.__name__, count, total)
    if progress:
        progress.clear()


def export_class(cls, catalogue, stream, progress=None):
    """Writes every record of `cls` as CSV: a header of its columns, a row per record in id order,
    each value taken from the record's column dictionary."""
    columns = Columns(cls, catalogue.library)
    stream.write(catalogo_csv.row_text(columns.names).encode('utf-8'))
    for record in records_of(cls, progress):
        values = record.diccionarioTablaSqlite
        stream.write(catalogo_csv.row_text(
            [value_to_cell(columns.kinds[name], values.get(name)) for name in columns.names]
        ).encode('utf-8'))


def command_export(catalogue, arguments, out, err):
    cls = catalogue.cls(arguments.clase)
    progress = progress_on(err)
    with catalogue.transaction(cls.rutaBaseDatos):     # one snapshot, one connection
        if arguments.salida:
            try:
                output = replacing(arguments.salida)
            except CannotWrite as e:
                raise UsageError(e.args[0])
            with output as stream:
                export_class(cls, catalogue, stream, progress)
        else:
            export_class(cls, catalogue, out, progress)
    return EXIT_OK


def display_text(record):
    """The record's own display text; for a class without one (the version record), its
    values."""
    if getattr(type(record), '__unicode__', None) is None:
        values = record.diccionarioTablaSqlite
        return u' '.join(value_to_cell(None, values.get(name))
                         for name, _ in fields_of(type(record)))
    return unicode(record)


# What a maintainer reviewing the catalogue looks at first, class by class: the display text,
# the manufacturer and the main rated values of each family.
_BOILER = ('potencia', 'rendimientoCalefaccionPCS', 'rendimientoACS', 'tipoCaldera')
LISTED = {
    'VersionActual': ('version', 'descripcion'),
    'Fabricante': ('texto',),
    'CalderaGasNatural': ('texto', 'fabricante') + _BOILER,
    'CalderaBiomasa': ('texto', 'fabricante') + _BOILER,
    'CalderaGasoil': ('texto', 'fabricante') + _BOILER,
    'BombaDeCalor': ('texto', 'fabricante', 'potenciaCal', 'potenciaRef', 'cop_35', 'eer_357'),
    'Aerotermia': ('texto', 'fabricante', 'potenciaCal', 'cop_35', 'copACS_55'),
    'AerotermiaACS': ('texto', 'fabricante', 'volumen', 'scopDhw', 'copACS_55'),
    'Ventilacion': ('texto', 'fabricante', 'caudalNominal', 'rendNominal', 'potenciaSFI'),
    'SistemaHibrido': ('texto', 'fabricante', 'caldera_potencia', 'bdc_potencia', 'bdc_cop',
                       'rendimientoTotalCalefaccion'),
    'SolarTermica': ('texto', 'fabricante', 'areaUtilSolar', 'rendimientoOptico',
                     'coeficienteA1', 'volumenAcumulacion'),
}


def listed_columns(columns, chosen):
    """The columns listed for one class: id first, then the chosen ones that the class has
    ('texto' is the display text), else the class's usual ones."""
    known = ['texto'] + columns.names[1:]
    names = [name for name in (chosen or LISTED.get(columns.cls.__name__, ('texto',)))
             if name in known]
    return ['id'] + [name for name in names if name != 'id']


def listed_value(record, values, name, columns):
    if name == 'texto':
        return display_text(record)
    if name == 'id':
        return unicode(record.id)
    related = getattr(record, name, None)
    if columns.kinds[name] == 'record' and isinstance(related, columns.library.Model):
        return display_text(related)        # the manufacturer by name
    return value_to_cell(columns.kinds[name], values.get(name))


def command_list(catalogue, arguments, out, err):
    if arguments.clase:
        classes = [(arguments.clase, catalogue.cls(arguments.clase))]
    else:
        classes = catalogue.classes
    chosen = None
    if arguments.columnas:
        chosen = [name.strip() for name in arguments.columnas.split(',') if name.strip()]
        known = set(['id', 'texto'])
        for _, cls in classes:
            known.update(Columns(cls, catalogue.library).names)
        unknown = [name for name in chosen if name not in known]
        if unknown:
            raise UsageError(u"--columnas: no listed class has the column '%s' (columns: %s)"
                             % (as_text(unknown[0]), u', '.join(sorted(known))))
    progress = progress_on(err)
    width = terminal_width(out)
    first = True
    with catalogue.transaction(catalogue.classes[0][1].rutaBaseDatos):
        for _, cls in classes:
            count = cls.objects.count()
            if not count and not arguments.clase:
                continue
            if not first:
                write_line(out, u'')
            first = False
            write_line(out, u"%s (%d)" % (cls.__name__, count))
            columns = Columns(cls, catalogue.library)
            names = listed_columns(columns, chosen)
            right = [name == 'id' or columns.kinds.get(name) == 'number' for name in names]
            # Ids grow down the table: the widest is at least as wide as the count.
            table = Table(names, right, out, width, {0: len(str(count))})
            for record in records_of(cls, progress, count):
                values = record.diccionarioTablaSqlite
                table.add([listed_value(record, values, name, columns) for name in names])
            table.flush()
    return EXIT_OK


def write_line(stream, text):
    stream.write(text.encode('utf-8') + '\n')


# --- command line -------------------------------------------------------------------------------

def parser():
    top = argparse.ArgumentParser(
        prog='catalogo.py',
        description="Loads, exports and lists the equipment catalogue through the catalogue "
                    "module and the record-mapping library, without the host.",
        epilog="The database is --bd, else the host's setting NORVANE_RUTA_BD, else "
               "catalogo.sqlite in the working folder (an empty value counts as none). The "
               "table prefix is the setting NORVANE_FABRICANTE (ASCII). Options of a command "
               "go after it: catalogo.py --bd FILE listar --columnas id,texto CLASS.")
    top.add_argument('--bd', metavar='FILE',
                     help="SQLite database of the catalogue ('importar' makes it if missing)")
    commands = top.add_subparsers(dest='command', metavar='COMMAND')

    importar = commands.add_parser(
        'importar', help="load CSV files into the catalogue",
        description="Loads CSV files into the catalogue, one file per record class, named after "
                    "the class (Fabricante.csv, CalderaGasNatural.csv, ...); a folder stands for "
                    "the .csv files in it. Each file is UTF-8, comma-separated, with a header row "
                    "of column names; each row becomes a record by calling its class with the "
                    "row's values, and is saved. A row with an 'id' replaces the record with that "
                    "number; a row without one is added as a new record. Blanks around a cell "
                    "are dropped (keep them inside quotes). An empty cell leaves the field's "
                    "default; flags are 1 for yes; manufacturers are given by number; six-value "
                    "lists are written [1.5, 2, 0, 0, 0, 0]. Rows that cannot become records are "
                    "reported as FILE:LINE: reason and skipped; the other rows are written. A "
                    "fault of the whole file (its header, a quote never closed) writes nothing "
                    "of it. Each file is written in one transaction: an interrupted import "
                    "leaves the database as it was. Exit status 0 when every row went in, 1 when "
                    "some did not, 2 when nothing could be started, 130 when interrupted.")
    importar.add_argument('files', nargs='+', metavar='FILE.csv', help="CSV file or folder")
    importar.set_defaults(run=command_import)

    exportar = commands.add_parser(
        'exportar', help="write one class's records as CSV",
        description="Writes every record of CLASS as CSV (to standard output, or to -o FILE), "
                    "in the form that 'importar' reads back unchanged. FILE is replaced only "
                    "when the export is complete. Exit status 0 when written, 1 when the "
                    "database cannot be read, 2 when nothing could be started, 130 when "
                    "interrupted.")
    exportar.add_argument('clase', metavar='CLASS', help="record class, e.g. Fabricante")
    exportar.add_argument('-o', dest='salida', metavar='FILE', help="write to FILE")
    exportar.set_defaults(run=command_export)

    listar = commands.add_parser(
        'listar', help="show records by class",
        description="Shows the records class by class (only the classes that have records, "
                    "unless CLASS is named): id, display text, manufacturer and the main rated "
                    "values of each family, fitted to the terminal. Exit status as 'exportar'.")
    listar.add_argument('clase', nargs='?', metavar='CLASS', help="only this record class")
    listar.add_argument('--columnas', metavar='A,B,...',
                        help="the columns to show after id: 'texto' (the display text) and "
                             "column names, e.g. texto,fabricante,potencia")
    listar.set_defaults(run=command_list)
    return top


INTERRUPTED = {
    'importar': u"the file being imported was not written",
    'exportar': u"nothing was exported; an -o FILE is left as it was",
    'listar': u"the listing is incomplete",
}


def main(argv=None, out=None, err=None):
    out = out or sys.stdout
    err = err or sys.stderr
    arguments = parser().parse_args(argv)
    path = database_path(arguments.bd)
    try:
        check_database(path, writing=arguments.command == 'importar')
        catalogue = load_catalogue(path)
        return arguments.run(catalogue, arguments, out, err)
    except UsageError as e:
        write_line(err, u"catalogo.py: error: %s" % e.args[0])
        return EXIT_USAGE
    except sqlite3.Error as e:
        write_line(err, u"catalogo.py: error: the database '%s' cannot be used: %s"
                   % (as_text(path), describe(e)))
        return EXIT_REJECTED
    except KeyboardInterrupt:
        write_line(err, u"catalogo.py: interrupted; %s" % INTERRUPTED[arguments.command])
        return EXIT_INTERRUPTED
    except IOError as e:
        if e.errno != errno.EPIPE:
            raise
        # The reader of the output has gone (`listar | head`): stop quietly, as a tool that the
        # closed pipe stops does; what is still buffered goes nowhere.
        try:
            quiet = os.open(os.devnull, os.O_WRONLY)
            os.dup2(quiet, out.fileno())
            os.close(quiet)
        except (AttributeError, EnvironmentError, ValueError):
            pass                           # not a file of the system: nothing is buffered
        return EXIT_BROKEN_PIPE


if __name__ == '__main__':
    sys.exit(main())

# -*- coding: utf-8 -*-
"""Loads, exports and lists the equipment catalogue without the host.

The catalogue travels as CSV files, one per record class (UTF-8, a header row of column names,
the class named by the file name: Fabricante.csv, CalderaGasNatural.csv, ...). Every record is
built by calling its class of the catalogue module with the row's values as keyword arguments,
and stored and read back through the record-mapping library, exactly as the host does it.

    python2.7 host/catalogo.py importar host/muestras
    python2.7 host/catalogo.py listar
    python2.7 host/catalogo.py exportar Fabricante > Fabricante.csv
"""
import argparse
import codecs
import csv
import os
import sqlite3
import sys

# Record classes in the order the catalogue module creates them; files are imported in this
# order too, so that the manufacturers exist before the equipment that names them.
CLASSES = (
    'VersionActual', 'Fabricante',
    'CalderaGasNatural', 'CalderaBiomasa', 'CalderaGasoil',
    'BombaDeCalor', 'Aerotermia', 'AerotermiaACS',
    'Ventilacion', 'SistemaHibrido', 'SolarTermica',
)

EXIT_OK, EXIT_REJECTED, EXIT_USAGE = 0, 1, 2

# Rows between two progress lines on a terminal.
PROGRESS_EVERY = 250


class UsageError(Exception):
    """A command that cannot start: nothing has been read or written."""


class RowError(Exception):
    """A row that cannot become a record; the message says why."""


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


def load_catalogue(database=None):
    """Imports the catalogue module the way the host does: settings first, then the translation
    function among the builtins, then the module. `database` overrides the host's setting."""
    if database:
        os.environ['NORVANE_RUTA_BD'] = os.path.abspath(database)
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
    try:
        return float(text)
    except ValueError:
        raise RowError(u"'%s' is not a number" % text)


def format_list(values):
    return u'[' + u', '.join(format_number(v) for v in values) + u']'


def parse_list(text):
    inner = text.strip()
    if not (inner.startswith(u'[') and inner.endswith(u']')):
        raise RowError(u"'%s' is not a list of numbers such as [1.5, 2, 0]" % text)
    inner = inner[1:-1].strip()
    if not inner:
        return []
    try:
        return [float(item) for item in inner.split(u',')]
    except ValueError:
        raise RowError(u"'%s' is not a list of numbers such as [1.5, 2, 0]" % text)


def cell_to_value(kind, text):
    """The keyword value for a non-empty cell. Flags and manufacturer numbers stay text: the
    catalogue's constructors convert them."""
    if kind == 'number':
        return parse_number(text)
    if kind == 'list':
        return parse_list(text)
    return text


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
        self.names = ['id'] + [name for name, _ in fields_of(cls)]
        self.kinds = dict((name, column_kind(field, library)) for name, field in fields_of(cls))
        self.kinds['id'] = 'id'

    def keywords(self, header, cells):
        """The keyword arguments of the class for one row."""
        if len(cells) != len(header):
            raise RowError(u"the row has %d cells, the header %d columns" % (len(cells), len(header)))
        keywords = {}
        for name, raw in zip(header, cells):
            kind = self.kinds.get(name)
            if kind is None:
                raise RowError(u"unknown column '%s'" % name.decode('utf-8', 'replace'))
            try:
                text = raw.decode('utf-8')
            except UnicodeDecodeError:
                raise RowError(u"column '%s' is not UTF-8 text" % name)
            if kind == 'flag':
                keywords[name] = text          # an empty flag is a no, not a missing column
            elif text == u'':
                continue                       # the field's default
            elif kind == 'id':
                try:
                    keywords[name] = int(text)
                except ValueError:
                    raise RowError(u"column 'id': '%s' is not a record number" % text)
            else:
                try:
                    keywords[name] = cell_to_value(kind, text)
                except RowError as e:
                    raise RowError(u"column '%s': %s" % (name, e.args[0]))
        if self.kinds.get('fabricante') == 'record' and not keywords.get('fabricante'):
            raise RowError(u"column 'fabricante' is empty: equipment needs a manufacturer number")
        return keywords


# --- import -------------------------------------------------------------------------------------

class Result(object):
    def __init__(self, path):
        self.path = path
        self.read = self.written = self.rejected = 0

    def summary(self):
        return u"%s: %d row%s read, %d written, %d rejected" % (
            as_text(self.path), self.read, u'' if self.read == 1 else u's',
            self.written, self.rejected)


def read_rows(stream):
    """(line where the row starts, cells) of each non-blank row; the header row first."""
    reader = csv.reader(stream)
    end = 0
    for cells in reader:
        start, end = end + 1, reader.line_num
        if cells:
            yield start, cells


def describe(error):
    """The message of an exception as unicode, whatever its arguments hold."""
    try:
        return unicode(error)
    except UnicodeError:
        return str(error).decode('utf-8', 'replace')


def build_record(cls, keywords, catalogue):
    """Calls the class with the row's values and reads its column dictionary, as the library
    will when it writes the row. Whatever the class refuses becomes a RowError."""
    try:
        record = cls(**keywords)
        record.diccionarioTablaSqlite
    except catalogue.library.ObjectDoesNotExist:
        raise RowError(u"no manufacturer has the number %s" % keywords.get('fabricante'))
    except KeyError as e:
        raise RowError(u"missing column '%s' (a yes/no flag of %s)" % (e.args[0], cls.__name__))
    except (TypeError, ValueError, AttributeError) as e:
        raise RowError(u"%s rejects the row: %s" % (cls.__name__, describe(e)))
    return record


def import_file(path, cls, catalogue, errors, progress=None):
    """Imports one CSV file into the table of `cls`, in one transaction: every row that becomes
    a record is written, every other row is reported to `errors` as 'FILE:LINE: reason'. An
    exception that is not a row's fault rolls the whole file back and propagates."""
    result = Result(path)
    columns = Columns(cls, catalogue.library)
    shown_path = as_text(path)

    def reject(line, reason):
        result.rejected += 1
        errors(u"%s:%d: %s" % (shown_path, line, reason))

    with open(path, 'rb') as stream:
        rows = read_rows(stream)
        first = next(rows, None)
        if first is None:
            errors(u"%s: empty file, no header row" % shown_path)
            return None
        header = [name.strip() for name in first[1]]
        if header and header[0].startswith(codecs.BOM_UTF8):
            header[0] = header[0][len(codecs.BOM_UTF8):]
        for name in header:
            if header.count(name) > 1:
                errors(u"%s:%d: column '%s' appears twice; nothing of this file is read"
                       % (shown_path, first[0], name.decode('utf-8', 'replace')))
                return None
        with catalogue.transaction(cls.rutaBaseDatos):
            for line, cells in rows:
                result.read += 1
                try:
                    record = build_record(cls, columns.keywords(header, cells), catalogue)
                except RowError as e:
                    reject(line, e.args[0])
                else:
                    try:
                        record.save()
                    except (TypeError, ValueError) as e:
                        # The library refuses a value before it writes anything.
                        reject(line, u"not written: %s" % describe(e))
                    else:
                        result.written += 1
                if progress:
                    progress(result)
    return result


class Progress(object):
    """A line on the terminal that counts the rows of a long import, rewritten in place."""

    def __init__(self, stream):
        self.stream = stream
        self.shown = False

    def __call__(self, result):
        if result.read % PROGRESS_EVERY == 0:
            self.shown = True
            self.stream.write((u"\r%s: %d rows..." % (as_text(result.path),
                                                       result.read)).encode('utf-8'))
            self.stream.flush()

    def clear(self):
        if self.shown:
            self.stream.write('\r\033[K')
            self.stream.flush()
            self.shown = False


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
    progress = Progress(err) if err.isatty() else None
    say = lambda text: write_line(err, text)

    def errors(text):
        if progress:
            progress.clear()
        say(text)

    total, complete = Result('total'), True
    for path, cls in files:
        try:
            result = import_file(path, cls, catalogue, errors, progress)
        except Exception as e:
            # Not a row's fault (the database cannot be written, ...): the file's transaction
            # has been rolled back; the files after it are not tried.
            errors(u"%s: import stopped, nothing of this file written: %s: %s"
                   % (as_text(path), type(e).__name__, describe(e)))
            return EXIT_REJECTED
        finally:
            if progress:
                progress.clear()
        if result is None:
            complete = False
            continue
        write_line(out, result.summary())
        total.read += result.read
        total.written += result.written
        total.rejected += result.rejected
        complete = complete and result.rejected == 0 and result.read == result.written
    if len(files) > 1:
        write_line(out, total.summary())
    return EXIT_OK if complete else EXIT_REJECTED


# --- export and listing -------------------------------------------------------------------------

def export_class(cls, catalogue, stream):
    """Writes every record of `cls` as CSV: a header of its columns, a row per record in id order,
    each value taken from the record's column dictionary."""
    columns = Columns(cls, catalogue.library)
    writer = csv.writer(stream, lineterminator='\n')
    writer.writerow(columns.names)
    for record in cls.objects.all():
        values = record.diccionarioTablaSqlite
        writer.writerow([value_to_cell(columns.kinds[name], values.get(name)).encode('utf-8')
                         for name in columns.names])


def display_text(record):
    """The record's own display text; for a class without one (the version record), its
    values."""
    if getattr(type(record), '__unicode__', None) is None:
        values = record.diccionarioTablaSqlite
        return u' '.join(value_to_cell(None, values.get(name))
                         for name, _ in fields_of(type(record)))
    return unicode(record)


def command_list(catalogue, arguments, out, err):
    if arguments.clase:
        classes = [(arguments.clase, catalogue.cls(arguments.clase))]
    else:
        classes = catalogue.classes
    first = True
    for _, cls in classes:
        records = list(cls.objects.all())
        if not records and not arguments.clase:
            continue
        if not first:
            write_line(out, u'')
        first = False
        write_line(out, u"%s (%d)" % (cls.__name__, len(records)))
        rows = [(unicode(record.id), display_text(record)) for record in records]
        width = max([len(u'id')] + [len(number) for number, _ in rows])
        write_line(out, u"  %s  %s" % (u'id'.rjust(width), u'text'))
        for number, text in rows:
            write_line(out, u"  %s  %s" % (number.rjust(width), text))
    return EXIT_OK


def command_export(catalogue, arguments, out, err):
    cls = catalogue.cls(arguments.clase)
    if arguments.salida:
        with open(arguments.salida, 'wb') as stream:
            export_class(cls, catalogue, stream)
    else:
        export_class(cls, catalogue, out)
    return EXIT_OK


def as_text(name):
    return name.decode('utf-8', 'replace') if isinstance(name, str) else name


def write_line(stream, text):
    stream.write(text.encode('utf-8') + '\n')


# --- command line -------------------------------------------------------------------------------

def parser():
    top = argparse.ArgumentParser(
        prog='catalogo.py',
        description="Loads, exports and lists the equipment catalogue through the catalogue "
                    "module and the record-mapping library, without the host.",
        epilog="The database is the host's setting NORVANE_RUTA_BD, or catalogo.sqlite in the "
               "working folder; --bd overrides both. The table prefix is the setting "
               "NORVANE_FABRICANTE.")
    top.add_argument('--bd', metavar='FILE',
                     help="SQLite database of the catalogue (created if missing)")
    commands = top.add_subparsers(dest='command', metavar='COMMAND')

    importar = commands.add_parser(
        'importar', help="load CSV files into the catalogue",
        description="Loads CSV files into the catalogue, one file per record class, named after "
                    "the class (Fabricante.csv, CalderaGasNatural.csv, ...); a folder stands for "
                    "the .csv files in it. Each file is UTF-8 with a header row of column names; "
                    "each row becomes a record by calling its class with the row's values, and "
                    "is saved. A row with an 'id' replaces the record with that number; a row "
                    "without one is added as a new record. An empty cell leaves the field's "
                    "default; flags are 1 for yes; manufacturers are given by number; six-value "
                    "lists are written [1.5, 2, 0, 0, 0, 0]. Rows that cannot become records are "
                    "reported as FILE:LINE: reason and skipped; the other rows are written. Each "
                    "file is written in one transaction: an interrupted import leaves the "
                    "database as it was. Exit status 0 when every row went in, 1 when some did "
                    "not, 2 when nothing could be started.")
    importar.add_argument('files', nargs='+', metavar='FILE.csv', help="CSV file or folder")
    importar.set_defaults(run=command_import)

    exportar = commands.add_parser(
        'exportar', help="write one class's records as CSV",
        description="Writes every record of CLASS as CSV (to standard output, or to -o FILE), "
                    "in the form that 'importar' reads back unchanged.")
    exportar.add_argument('clase', metavar='CLASS', help="record class, e.g. Fabricante")
    exportar.add_argument('-o', dest='salida', metavar='FILE', help="write to FILE")
    exportar.set_defaults(run=command_export)

    listar = commands.add_parser(
        'listar', help="show records by class",
        description="Shows each record's id and display text, class by class (only the classes "
                    "that have records, unless CLASS is named).")
    listar.add_argument('clase', nargs='?', metavar='CLASS', help="only this record class")
    listar.set_defaults(run=command_list)
    return top


def main(argv=None, out=None, err=None):
    out = out or sys.stdout
    err = err or sys.stderr
    arguments = parser().parse_args(argv)
    try:
        catalogue = load_catalogue(arguments.bd)
        return arguments.run(catalogue, arguments, out, err)
    except UsageError as e:
        write_line(err, u"catalogo.py: error: %s" % e.args[0])
        return EXIT_USAGE
    except sqlite3.Error as e:
        write_line(err, u"catalogo.py: error: the database cannot be used: %s" % describe(e))
        return EXIT_REJECTED
    except KeyboardInterrupt:
        write_line(err, u"catalogo.py: interrupted; the file being imported was not written")
        return 130


if __name__ == '__main__':
    sys.exit(main())

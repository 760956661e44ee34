# -*- coding: utf-8 -*-
"""Loads, exports and lists the equipment catalogue without the host.

The catalogue travels as CSV files, one per record class (UTF-8, a header row of column names,
the class named by the file name: Fabricante.csv, CalderaGasNatural.csv, ...). Every record is
built by calling its class of the catalogue module with the row's values as keyword arguments,
and stored and read back through the record-mapping library, exactly as the host does it.
host/CATALOGO.md says what each command does with each kind of input.

    PY="$(pyenv prefix 2.7.18)/bin/python2.7"     # or the interpreter the build found
    PYTHONPATH=host:build/python $PY host/catalogo.py importar host/muestras
    PYTHONPATH=host:build/python $PY host/catalogo.py listar
    PYTHONPATH=host:build/python $PY host/catalogo.py exportar Fabricante -o Fabricante.csv

Each command has a file of its own (catalogo_import, catalogo_export, catalogo_listing); this
one loads the catalogue as the host does and runs the command named.
"""
import argparse
import os
import sqlite3
import sys

from catalogo_common import (CLASSES, EXIT_CLOSED, EXIT_FAILED, EXIT_USAGE, Catalogue, Lines,
                             UsageError, stopped)
from catalogo_database import check_database, check_table_prefix, database_path
from catalogo_export import command_export
from catalogo_import import Result, command_import, import_file
from catalogo_listing import command_list
from catalogo_output import Output, WriteFailed, as_text
from catalogo_records import describe
from catalogo_stops import STOPS, exit_status

__all__ = ['CLASSES', 'Result', 'import_file', 'load_catalogue', 'main']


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
    from Norvane import leerDatosFijos
    from Norvane.librerias.miDjangoModel_v124 import models
    return Catalogue(catalogoEquipos, models, leerDatosFijos.fabricante)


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
                    "default; flags are 1 for yes and 0 for no; "
                    "manufacturers are given by number; six-value lists are written "
                    "[1.5, 2, 0, 0, 0, 0]; \"\" is an empty text and \\N a missing value (NULL). A "
                    "file that lacks some columns changes only the columns it has of the records "
                    "it names by id. Rows that cannot become records are "
                    "reported as FILE:LINE: reason and skipped; the other rows are written. A "
                    "fault of the whole file (its header, a quote never closed) writes nothing "
                    "of it. Each file is written in one transaction: an interrupted import "
                    "leaves the database as it was before the file. Exit status 0 when every row "
                    "went in, 1 when some did not, 2 when nothing could be started, 130 when "
                    "interrupted (143 for SIGTERM, 129 for SIGHUP), 141 when standard output was "
                    "closed (the import goes on to its end).")
    importar.add_argument('files', nargs='+', metavar='FILE.csv', help="CSV file or folder")
    importar.set_defaults(run=command_import)

    exportar = commands.add_parser(
        'exportar', help="write one class's records as CSV",
        description="Writes every record of CLASS as CSV (to standard output, or to -o FILE), "
                    "in the form that 'importar' reads back unchanged. FILE is replaced only "
                    "when the export is complete (a named pipe or a device is written straight "
                    "through). Exit status 0 when written, 1 when the database or a record "
                    "cannot be read or the output cannot be written, 2 when nothing could be "
                    "started, 130 when interrupted (143, 129), 141 when standard output was "
                    "closed.")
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
    'exportar': u"the export is incomplete; an -o FILE is left as it was",
    'listar': u"the listing is incomplete",
}

STANDARD_OUTPUT = u'standard output'


def silence(stream):
    """Points the file of `stream` at the null device: what is still buffered for an output that
    failed goes nowhere, rather than failing again when the interpreter ends."""
    try:
        quiet = os.open(os.devnull, os.O_WRONLY)
        os.dup2(quiet, stream.fileno())
        os.close(quiet)
    except (AttributeError, EnvironmentError, ValueError):
        pass                           # not a file of the system: nothing is buffered


def main(argv=None, out=None, err=None):
    raw_out = out or sys.stdout
    out = Output(raw_out, STANDARD_OUTPUT)
    err = Lines(err or sys.stderr)
    arguments = parser().parse_args(argv)
    path = database_path(arguments.bd)
    with STOPS:
        try:
            check_database(path, writing=arguments.command == 'importar')
            catalogue = load_catalogue(path)
            status = arguments.run(catalogue, arguments, out, err)
            out.flush()
            if out.failed is not None:
                silence(raw_out)            # told by the command (an import goes on)
            return status
        except UsageError as e:
            err.line(u"catalogo.py: error: %s" % e.args[0])
            return EXIT_USAGE
        except sqlite3.Error as e:
            err.line(u"catalogo.py: error: the database '%s' cannot be used: %s"
                     % (as_text(path), describe(e)))
            return EXIT_FAILED
        except WriteFailed as e:
            if e.name == STANDARD_OUTPUT:
                silence(raw_out)
                if e.closed:
                    # The reader of the output has gone (`listar | head`): stop quietly, as a
                    # tool that the closed pipe stops does.
                    return EXIT_CLOSED
            err.line(u"catalogo.py: error: cannot write %s: %s"
                     % (e.name if e.name == STANDARD_OUTPUT else u"'%s'" % e.name, e.reason()))
            return EXIT_FAILED
        except KeyboardInterrupt as e:
            err.line(u"catalogo.py: %s; %s" % (stopped(e), INTERRUPTED[arguments.command]))
            return exit_status(e)


if __name__ == '__main__':
    sys.exit(main())
